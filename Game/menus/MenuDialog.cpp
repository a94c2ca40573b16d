/*
 * Loads a named scene and gives the derived dialogs their common look and mouse handling. Mouse
 * moves store the object under the pointer in mHighlightID, and drawing and the button tests then
 * read that index. A button's state is kept only in the bOffscreen flags of its objects: Show
 * changes it and IsShown reads it. Opacity comes from fPosY alone, for objects and texts alike.
 */
#include "menus/MenuDialog.h"

#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/DrawMode.h"
#include "platform/CaseCompare.h"
#include "scenes/ScnObject.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

namespace
{

const float HOVER_SHARE = 0.25f;
const int PRESSED_SHIFT = 2;

} // namespace

MenuDialog::MenuDialog(int theListenerID, ShellApp* theApp, const char* theScene, const char* theBackground,
					   int theOffsetX)
	: CEventListener(theListenerID), ScnFile(theApp, theScene, false, false, false)
{
	mOffsetX = theOffsetX;
	mBackgroundID = FindObjByNameID(theBackground);
}

void MenuDialog::Draw(Graphics* g)
{
	int anAlpha = Alpha();
	// This has to come before the highlight pass, which reads the object's mAlpha back.
	for (std::unique_ptr<ScnObject>& anObject : objects)
		anObject->mAlpha = static_cast<float>(anAlpha);
	ScnFile::Draw(g, 0);
	if (mHighlightID < 0 || mHighlightID >= static_cast<int>(objects.size()))
		return;
	ScnObject& aHighlight = *objects[static_cast<size_t>(mHighlightID)];
	g->SetDrawMode(DRAWMODE_ADDITIVE);
	g->SetColorizeImages(true);
	// At full opacity this is 255 * 0.25, cut to 63, and it fades along with the dialog.
	g->SetColor(Color(255, 255, 255, static_cast<int>(aHighlight.mAlpha * HOVER_SHARE)));
	aHighlight.Draw(g, img.get(), this);
	// Both settings go back before the derived dialogs write their texts with the same context.
	g->SetDrawMode(DRAWMODE_NORMAL);
	g->SetColorizeImages(false);
}

void MenuDialog::MouseMove(int x, int y)
{
	mHighlightID = HitTest(x, y);
}

void MenuDialog::MouseDrag(int x, int y)
{
	// The call is virtual, so an override that moves a slider knob also runs for drags.
	MouseMove(x, y);
}

int MenuDialog::HitTest(int x, int y)
{
	return GetObjectAt(x, y, mBackgroundID, false);
}

bool MenuDialog::IsHighlighted(const char* theName)
{
	// A name the scene lacks gives -1, which without the first test would match the -1 of no
	// highlight.
	return mHighlightID >= 0 && mHighlightID == FindObjByNameID(theName);
}

ScnObject* MenuDialog::Object(const char* theName)
{
	return FindObjByName(theName);
}

bool MenuDialog::IsShown(const char* theName)
{
	ScnObject* anObject = Object(theName);
	return anObject != nullptr && !anObject->bOffscreen;
}

void MenuDialog::Show(const char* theName, bool isShown)
{
	if (ScnObject* anObject = Object(theName))
		anObject->bOffscreen = !isShown;
}

void MenuDialog::ResetButton(const Button_t& theButton)
{
	Show(theButton.mUnpressed, true);
	Show(theButton.mPressed, false);
	Show(theButton.mMouseOn, false);
}

bool MenuDialog::PressButton(const Button_t& theButton)
{
	if (!IsHighlighted(theButton.mUnpressed) || !IsShown(theButton.mUnpressed))
		return false;
	mApp->PlaySample(SOUND_BUTTON);
	// The highlight still points at the object hidden here, so NewGame and Profile hit-test again
	// after pressing; their mouse-up looks for the "_Pressed" object.
	Show(theButton.mUnpressed, false);
	Show(theButton.mPressed, true);
	return true;
}

bool MenuDialog::IsPressed(const Button_t& theButton)
{
	return IsShown(theButton.mPressed);
}

int MenuDialog::Alpha() const
{
	// For example, fPosY 250 gives 255 - 127 = 128. The result stays within 0 to 255 only while
	// fPosY is within 0 to HIDDEN_POS_Y.
	return 255 - static_cast<int>(fPosY * 255 / HIDDEN_POS_Y);
}

Color MenuDialog::TextColor() const
{
	return Color(255, 255, 200, Alpha());
}

int MenuDialog::BackgroundTop()
{
	if (mBackgroundID < 0)
		return 0;
	const ScnObject& aBackground = *objects[static_cast<size_t>(mBackgroundID)];
	return static_cast<int>(aBackground.y - GetTileHeight(aBackground.frameID) / 2);
}

int MenuDialog::BackgroundCentreX()
{
	if (mBackgroundID < 0)
		return mOffsetX;
	return static_cast<int>(objects[static_cast<size_t>(mBackgroundID)]->x + mOffsetX);
}

void MenuDialog::DrawTitle(Graphics* g, Font* theFont, const std::string& theText, int theBaseline, int theUnderlineY,
						   int theUnderlineHeight, int theShiftX)
{
	if (theFont == nullptr)
		return;
	g->SetFont(theFont);
	g->SetColor(TextColor());
	int aCentre = BackgroundCentreX() + theShiftX;
	WriteCentred(g, theText, aCentre, theBaseline);
	int aWidth = theFont->StringWidth(theText);
	g->FillRect(aCentre - aWidth / 2, theUnderlineY, aWidth, theUnderlineHeight);
}

void MenuDialog::DrawButtonLabel(Graphics* g, const Button_t& theButton, const char* theAnchor,
								 const std::string& theText, int theBaseline)
{
	ScnObject* anAnchor = Object(theAnchor);
	if (anAnchor == nullptr)
		return;
	int aShift = IsPressed(theButton) ? PRESSED_SHIFT : 0;
	g->SetColor(TextColor());
	WriteCentred(g, theText, static_cast<int>(anAnchor->x + mOffsetX) + aShift, theBaseline + aShift);
}

} // namespace Fenwix
