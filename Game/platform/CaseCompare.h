#ifndef GAME_PLATFORM_CASECOMPARE_H
#define GAME_PLATFORM_CASECOMPARE_H

namespace Fenwix
{

// Comparisons of scene object names and profile names without regard to ASCII case, as the
// platform's C library of the data's origin gave them; both strings must not be null.
int stricmp(const char* a, const char* b);
int strnicmp(const char* a, const char* b, int count);

} // namespace Fenwix

#endif
