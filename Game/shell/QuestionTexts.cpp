/*
 * Holds a fixed table of question wordings and looks them up by id. ShellApp::QuestionText turns
 * to it when the string table gives an empty text.
 */
#include "shell/QuestionTexts.h"

namespace Fenwix
{

namespace
{

struct QuestionText_s
{
	const char* mId;
	const char* mText;
};

// Captions and texts share this one list, so each id must be unique: the search stops at the first
// match.
const QuestionText_s QUESTION_TEXTS[] = {
	{"QUIT", "Quit"},
	{"TIPQUIT_TEXT", "Do you really want to quit?"},
	{"SAVEFAILED_HEADER", "Not saved"},
	{"SAVEFAILED_TEXT", "Your progress could not be saved. OK tries again. Cancel goes on without saving: what "
	                    "you did since the last save will be lost."},
	{"TIP36_HEADER", "Delete profile"},
	{"TIP36_TEXT", "Delete this profile and all its progress?"},
	{"GAMEEXIST_HEADER", "Profile exists"},
	{"GAMEEXIST", "A profile of this name exists already. Play it?"},
	{"STARTOVER_HEADER", "Start over"},
	{"STARTOVER_TEXT", "You have solved the whole case. Start again from the first chapter?"},
	{"STARTOVER_TEXT_1", "You have solved the whole case. Play this chapter again?"},
	{"TIP37_HEADER", "Case files"},
	{"TIP37_TEXT", "Another chapter is in progress. Leave it and start this one?"},
	{"TIP37A_TEXT", "This chapter is in progress. Start it again from its beginning?"},
	{"TIP32_HEADER", "Skip puzzle"},
	{"TIP32_TEXT", "Skip this puzzle? It costs ten minutes."},
	{"TIP32_TEXT_NOTIMER", "Skip this puzzle?"},
	{"TIP33_HEADER", "Reset puzzle"},
	{"TIP33_TEXT", "Start this puzzle again from the beginning?"},
};

} // namespace

// The comparison is exact, case included. The result points at a string literal, so the caller
// must not free it and may keep it.
const char* BuiltInQuestionText(const std::string& theId)
{
	for (const QuestionText_s& aText : QUESTION_TEXTS)
		if (theId == aText.mId)
			return aText.mText;
	// An empty string rather than null, because the caller builds a FenwixString straight from the
	// result.
	return "";
}

} // namespace Fenwix
