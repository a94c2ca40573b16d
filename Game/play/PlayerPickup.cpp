#include "play/Player.h"

#include "diary/DiaryPages.h"
#include "platform/CaseCompare.h"
#include "play/PlayHost.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"

namespace Fenwix
{

namespace
{

// Whether every other object of theFile sharing the object's original name (decorations aside) is
// picked up and gone.
bool IsGroupComplete(ScnFile& theFile, int theIndex)
{
	const std::string& aGroup = theFile.objects[static_cast<size_t>(theIndex)]->mOriginalObjectName;
	for (size_t i = 0; i < theFile.objects.size(); i++)
	{
		const ScnObject& anObject = *theFile.objects[i];
		if (static_cast<int>(i) == theIndex || (anObject.flags & ScnObject::FLAG_EFFECT) != 0 ||
		    stricmp(anObject.mOriginalObjectName.c_str(), aGroup.c_str()) != 0)
			continue;
		if (!anObject.bPickedup || !anObject.bOffscreen)
			return false;
	}
	return true;
}

} // namespace

// A found object whose clue id "<type>_at_<scene>" has a text becomes a clue; otherwise the last
// found of a group gives the group's clue "all_<original name>_at_<scene>".
void Player::OnPickup(ScnFile* theFile, int theIndex)
{
	if (mHost == nullptr || theFile == nullptr || theIndex < 0 ||
	    theIndex >= static_cast<int>(theFile->objects.size()))
		return;
	std::string aClue = StringToLower(std::string(theFile->GetObjectName(theIndex)) + "_at_" + theFile->name);
	FenwixString aText = mApp->GetString(aClue);
	if (!aText.empty())
	{
		GiveClue(aClue, aText);
		return;
	}
	const ScnObject& anObject = *theFile->objects[static_cast<size_t>(theIndex)];
	aClue = StringToLower("all_" + anObject.mOriginalObjectName + "_at_" + theFile->name);
	aText = mApp->GetString(aClue);
	if (!aText.empty() && IsGroupComplete(*theFile, theIndex))
		GiveClue(aClue, aText);
}

void Player::GiveClue(const std::string& theClue, const std::string& theText)
{
	mHost->Journal()->InsertClue(theClue);
	BigMessage::showMessageDialog(theText, mApp->GetString("foundclue"), false);
	if (TipShown("TIP_DIARY") || mScreenSelect == nullptr)
		return;
	int aJournalX = 0;
	int aJournalY = 0;
	mScreenSelect->JournalPoint(&aJournalX, &aJournalY);
	Tip("TIP_DIARY", aJournalX, aJournalY, 0.1f);
}

} // namespace Fenwix
