#ifndef GAME_SHELL_QUESTIONTEXTS_H
#define GAME_SHELL_QUESTIONTEXTS_H

// The built-in English wording of the questions the player must answer with OK or Cancel, for a
// string table that lacks their texts: an empty box is a pause that answers OK by itself, so a
// question without words would answer itself (ShellApp::Ask).

#include <string>

namespace Fenwix
{

// The built-in text of theId, a question's text or caption id; empty for any other id.
const char* BuiltInQuestionText(const std::string& theId);

} // namespace Fenwix

#endif
