#ifndef FENWIX_CORE_REPLACEFILE_H
#define FENWIX_CORE_REPLACEFILE_H

#include <string>

namespace Fenwix
{

// Replaces the file at thePath by theBytes through a temporary file beside it, written in full,
// synced and renamed over the old one: the path holds either the old file or the whole new one.
// A rewritten file keeps its permissions. False on any failure, with the old file untouched.
bool ReplaceFileContents(const std::string& thePath, const std::string& theBytes);

} // namespace Fenwix

#endif
