/*
 * Keeps at most one message box and one tooltip open and reports both to the observer, if there is
 * one. ShowMessage blocks inside DoModal, while ShowTooltip returns at once and leaves the bubble
 * to the widget manager.
 */
#include "shell/ShellApp.h"

#include "common/Corvane.h"
#include "shell/BigMessage.h"
#include "shell/QuestionTexts.h"
#include "shell/ShellObserver.h"
#include "shell/Tooltip.h"
#include "widgets/WidgetManager.h"

namespace Fenwix
{

ShellApp::~ShellApp()
{
}

bool ShellApp::ShowMessage(const FenwixString& theMessage, const FenwixString& theCaption, bool bShowCancel,
						   bool* wasShown)
{
	// Set before the early return, so that a caller can tell a refused call from a Cancel.
	if (wasShown != nullptr)
		*wasShown = mMessageBox == nullptr;
	if (mMessageBox != nullptr)
		return false;
	if (!theMessage.empty())
		PlaySample(SOUND_MESSAGE_BOX);
	// The dialog registry deletes the box when its wait ends.
	mMessageBox = new BigMessage(*this, theMessage, theCaption, bShowCancel);
	if (gShellObserver != nullptr)
		gShellObserver->MessageBoxShown(*mMessageBox);
	// The pointer stays set during this wait, which is what makes IsMessageBox true and turns
	// nested calls away.
	bool isOk = mMessageBox->DoModal();
	// The box is already deleted here, so the pointer is cleared before the observer or the caller
	// can use it.
	mMessageBox = nullptr;
	if (gShellObserver != nullptr)
		gShellObserver->MessageBoxClosed(isOk);
	return isOk;
}

bool ShellApp::Ask(const std::string& theTextId, const std::string& theCaptionId, bool* wasShown)
{
	return ShowMessage(QuestionText(theTextId), QuestionText(theCaptionId), true, wasShown);
}

FenwixString ShellApp::QuestionText(const std::string& theId)
{
	FenwixString aText = GetString(theId);
	return aText.empty() ? FenwixString(BuiltInQuestionText(theId)) : aText;
}

void ShellApp::ShowTooltip(const FenwixString& theTooltip, const FenwixString& theCaption, int x, int y)
{
	if (mTooltip != nullptr)
		return;
	PlaySample(SOUND_MESSAGE_BOX);
	mTooltip = new Tooltip(*this, theTooltip, theCaption, x, y, false);
	Widgets()->AddWidget(mTooltip);
	if (gShellObserver != nullptr)
		gShellObserver->TooltipShown(*mTooltip);
}

void ShellApp::TooltipGone(Tooltip* theTooltip)
{
	// The comparison keeps a late call for an old bubble from clearing the pointer to a newer one.
	if (mTooltip == theTooltip)
		mTooltip = nullptr;
}

void ShellApp::DeleteTooltip()
{
	if (mTooltip == nullptr || mTooltip->mWidgetManager == nullptr)
		return;
	// The manager must let go of the bubble before it is deleted.
	Widgets()->RemoveWidget(mTooltip);
	delete mTooltip;
}

} // namespace Fenwix
