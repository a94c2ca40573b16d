/*
 * Lays out and paints the diary, and while doing so records what the mouse can act on. Draw
 * empties mActiveListeners and mActiveButton, then DrawPageContent fills them for the left page
 * and after it the right, so between draws they describe the pages last shown. Each page is set
 * from top to bottom in a flow rectangle that shrinks as markup tokens use up its height. PageCurl
 * and TurnTo change the page through mPageID and mPrevPageID, which differ while a turn is
 * pending.
 */
#include "diary/Diary.h"

#include "common/Corvane.h"
#include "diary/DiaryHost.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "journal/DiaryMarkup.h"
#include "platform/CaseCompare.h"
#include "play/Player.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"
#include "shell/TextWrap.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

const Color INK(0, 0, 0, 255);
const Color RED(255, 0, 0, 255);
const Color WHITE(255, 255, 255, 255);
const int VEIL_ALPHA = 100;
// Text may run this far beyond the page frame before it has faded out.
const int FADE_MARGIN = 32;
// Where a tab's title stands left of the tab's centre: the shown section's tab lies fully out,
// the hovered one 10 pixels in, the others 20.
const int TAB_TITLE_SHIFT[] = {5, 12, 18};
// Indexed like TAB_TITLE_SHIFT by aLook in DrawTabs: 0 the current section, 1 the hovered tab, 2
// the others.
const int TAB_CROP[] = {0, 10, 20};
const char* const PICTURE_FOLDER = "Data/Pics/";

// Text wraps this far inside the page frame on each side: the left page's frame ends at the
// book's gutter, where a full line would touch it.
const int TEXT_MARGIN = 16;

// Takes theHeight off the top and leaves the bottom edge where it was: top 84 and height 546,
// moved by 40, become 124 and 506, and both end at 630. DrawPageFooter finds the page bottom from
// that sum, which holds even if the height turns negative.
void MoveFlow(TRect<int>* theFlow, int theHeight)
{
	theFlow->mY += theHeight;
	theFlow->mHeight -= theHeight;
}

TRect<int> TextArea(const TRect<int>& theFlow)
{
	// Only the sides move in, 386 wide becoming 354. The top stays, so the height of text set here
	// can be taken straight off the flow.
	return TRect<int>(theFlow.mX + TEXT_MARGIN, theFlow.mY, theFlow.mWidth - 2 * TEXT_MARGIN, theFlow.mHeight);
}

Font* FontOf(DiaryFont theFont)
{
	switch (theFont)
	{
	case DiaryFont::Large:
		return FONT_CORVANE;
	case DiaryFont::Small:
		return FONT_CORVANESMALL;
	case DiaryFont::Medium:
		break;
	}
	// Medium leaves the switch to end here, so a value outside the enumerators would also get this
	// font.
	return FONT_CORVANEMEDIUM;
}

int LineHeightOf(Font* theFont, DiaryFont theKind)
{
	if (theFont == nullptr)
		return 0;
	// Large lines are set closer than the font's height: 40 gives 32.
	if (theKind == DiaryFont::Large)
		return static_cast<int>(theFont->GetHeight() * 0.8);
	return theFont->GetHeight();
}

} // namespace

TPoint<int> Diary::BookCorner() const
{
	// The same frame that DrawBook draws centred on (x2, y2), so the pages stay on the book
	// wherever it is placed.
	int aBook = GetFrame(0, 1);
	return TPoint<int>(static_cast<int>(x2 - GetTileWidth(aBook) / 2), static_cast<int>(y2 - GetTileHeight(aBook) / 2));
}

TRect<int> Diary::PageFrame(bool bRight) const
{
	TPoint<int> aCorner = BookCorner();
	// With the book's corner at (40, 50) the left page starts at (96, 84) and the right one at
	// (506, 84).
	return TRect<int>(aCorner.mX + PAGE_LEFT + (bRight ? RIGHT_PAGE_SHIFT : 0), aCorner.mY + PAGE_TOP, PAGE_WIDTH,
					  PAGE_HEIGHT);
}

Player* Diary::ThePlayer() const
{
	return mHost != nullptr ? mHost->DiaryPlayer() : nullptr;
}

void Diary::Draw(Graphics* g)
{
	// While the menu is shown, each draw goes back to the last bookmark but one. Both page numbers
	// are set alike so that no turn is left pending, and the size test keeps the index from
	// wrapping.
	if (mHost != nullptr && mHost->IsMenuShown() && !bClose && mBookmarks.size() >= 2)
		mPageID = mPrevPageID = mBookmarks[mBookmarks.size() - 2].mPageID;
	// Reset once for both pages: the right page adds to what the left one recorded, and clearing
	// in DrawPageContent would lose the left page's puzzles.
	mActiveListeners.clear();
	mActiveButton = Diary_button_t();
	// t is 0 or 1 after an Update, so the veil is either absent or at its full 100.
	g->SetColor(Color(0, 0, 0, static_cast<int>(t * VEIL_ALPHA)));
	g->FillRect(0, 0, 1024, 768);
	ScnFile::Draw(g, 0);
	DrawBook(g);
	DrawTabs(g);
	DrawPageContent(g, mPageID, false);
	DrawPageContent(g, mPageID + 1, true);
}

void Diary::DrawBook(Graphics* g)
{
	if (img == nullptr)
		return;
	ScnObject aBook;
	aBook.frameID = GetFrame(0, 1);
	aBook.x = x2;
	aBook.y = y2;
	aBook.mAlpha = 255;
	aBook.Draw(g, img.get(), this);
}

std::vector<Diary::Tab_s> Diary::ShownTabs() const
{
	std::vector<Tab_s> aTabs;
	int aY = TAB_Y;
	for (size_t i = 0; i < mBookmarks.size(); i++)
	{
		// Keeps the last two bookmarks, of six the indices 4 and 5. Adding to i avoids the
		// unsigned wrap that size() - 2 would have with fewer than two.
		if (bMenu && i + 2 < mBookmarks.size())
			continue;
		int aFirst = mBookmarks[i].mPageID;
		// A bookmark with page -1 has no pages to test and is kept.
		if (aFirst != -1 && IsPageEmpty(aFirst) && IsPageEmpty(aFirst + 1))
			continue;
		aTabs.push_back({i, aY});
		// Moves on only after a tab is shown, so a skipped section leaves no gap: the second shown
		// tab lies at 230.
		aY += TAB_STEP;
	}
	return aTabs;
}

bool Diary::IsCurrentSection(size_t theIndex) const
{
	// The last bookmark is never current, since a section is bounded by the one after it.
	if (theIndex + 1 >= mBookmarks.size() || mPageID < mBookmarks[theIndex].mPageID)
		return false;
	int aNext = mBookmarks[theIndex + 1].mPageID;
	// A next bookmark of -1 sets no upper limit. With bookmarks at 0, 10 and -1, page 12 belongs
	// to the second.
	return mPageID < aNext || aNext == -1;
}

void Diary::DrawTabs(Graphics* g)
{
	if (img == nullptr)
		return;
	g->SetFont(FONT_CORVANESMALL);
	for (const Tab_s& aTab : ShownTabs())
	{
		// The current section's look wins over hovering. The index is cast to int because
		// mHighlightBookmark is -1 when no tab is hovered.
		int aLook = IsCurrentSection(aTab.mBookmark) ? 0 : static_cast<int>(aTab.mBookmark) == mHighlightBookmark ? 1 : 2;
		ScnObject aTabObject;
		aTabObject.frameID = GetFrame(0, 0);
		aTabObject.x = TAB_X;
		aTabObject.y = static_cast<float>(aTab.mY);
		aTabObject.cropLeft = TAB_CROP[aLook];
		aTabObject.Draw(g, img.get(), this);
		g->SetColor(aLook == 0 ? RED : WHITE);
		WriteCentred(g, mApp->GetString(mBookmarks[aTab.mBookmark].mTitle), TAB_X - TAB_TITLE_SHIFT[aLook], aTab.mY);
	}
}

std::string Diary::PageText(int thePageID) const
{
	// Draw asks for mPageID + 1 without checking it, so a number past the end has to give an empty
	// text here.
	if (thePageID < 0 || static_cast<size_t>(thePageID) >= mPages.size())
		return std::string();
	const std::string& aPage = mPages[static_cast<size_t>(thePageID)];
	std::string aText = mApp != nullptr ? mApp->GetString(aPage) : std::string();
	return aText.empty() ? aPage : aText;
}

bool Diary::IsSolved(const std::string& theName)
{
	Player* aPlayer = ThePlayer();
	CEventListener* aGame = aPlayer != nullptr ? aPlayer->FindPuzzle(theName) : nullptr;
	// A puzzle that is not found, or a missing player, counts as unsolved.
	return aGame != nullptr && aGame->IsPuzzleSolved();
}

void Diary::DrawPageContent(Graphics* g, int thePageID, bool bRight)
{
	const TRect<int> aFrame = PageFrame(bRight);
	// The flow is used up as the page is laid out; aFrame stays whole for the fading limits and
	// for placing pictures and puzzles.
	TRect<int> aFlow = aFrame;
	g->SetFont(FONT_CORVANEMEDIUM);
	int aLineHeight = LineHeightOf(FONT_CORVANEMEDIUM, DiaryFont::Medium);
	// The left page's puzzles are already in the list when the right page is drawn; starting from
	// this index keeps them from being drawn twice.
	size_t aFirstPlaced = mActiveListeners.size();
	DiaryMarkup aMarkup(
		PageText(thePageID), [this](const FenwixString& theId) { return mApp->GetString(theId); },
		[this](const FenwixString& theName) { return IsSolved(theName); });
	DiaryToken_t aToken;
	while (aMarkup.Next(&aToken))
	{
		switch (aToken.mType)
		{
		case DiaryTokenType::Text:
		{
			g->SetColor(INK);
			const TRect<int> aText = TextArea(aFlow);
			int aHeight = GWriteWordWrapped(g, aText, aToken.mText, aLineHeight, 0, 1.0f, aFrame.mY - FADE_MARGIN,
											aFrame.mY + aFrame.mHeight + FADE_MARGIN, nullptr, -1, nullptr);
			if (aToken.bInButton)
			{
				// Text wider than the area wraps, so the active width is capped at the area's.
				// Text 100 wide in an area 354 wide from 112 has its middle at 289 and answers for
				// mouse columns 240 to 338.
				int aWidth = std::min(g->StringWidth(aToken.mText), aText.mWidth);
				int aMiddle = aText.mX + aText.mWidth / 2;
				if (mMouseX > aMiddle - aWidth / 2 && mMouseX < aMiddle + aWidth / 2 && mMouseY > aText.mY &&
					mMouseY < aText.mY + aHeight)
				{
					mActiveButton.bHighlight = true;
					g->SetColor(RED);
					// The height needed for the hit test is known only after the text has been
					// drawn, so a hovered button is drawn a second time in red.
					g->WriteWordWrapped(aText, aToken.mText, aLineHeight, 0, nullptr, -1, nullptr);
				}
			}
			MoveFlow(&aFlow, aHeight);
			break;
		}
		case DiaryTokenType::Font:
			g->SetFont(FontOf(aToken.mFont));
			aLineHeight = LineHeightOf(FontOf(aToken.mFont), aToken.mFont);
			break;
		case DiaryTokenType::Break:
			MoveFlow(&aFlow, aLineHeight);
			break;
		case DiaryTokenType::Image:
			DrawPicture(g, aToken.mText, aFrame, &aFlow);
			break;
		case DiaryTokenType::Button:
			// The token that opens a button comes before its text, so the action is noted before
			// the hit test. Once a button is hovered, later ones no longer overwrite it; without a
			// hover the last action remains, so only bHighlight tells that a button is under the
			// mouse.
			if (aToken.bOpensButton && !mActiveButton.bHighlight)
			{
				mActiveButton.mAction = aToken.mAction;
				mActiveButton.mParam = aToken.mText;
			}
			break;
		case DiaryTokenType::Puzzle:
			PlacePuzzle(aToken.mPuzzleID, aFrame, &aFlow);
			break;
		}
	}
	if (thePageID >= 0 && static_cast<size_t>(thePageID) < mPagesAlpha.size())
		mPagesAlpha[static_cast<size_t>(thePageID)] = 1.0f;
	if (!bMenu)
		DrawPageFooter(g, thePageID, bRight, aFlow);
	// The puzzles come last and so lie above the page's text and footer.
	for (size_t i = aFirstPlaced; i < mActiveListeners.size(); i++)
		mActiveListeners[i]->Draw(g);
}

bool Diary::IsPageEmpty(int thePageID) const
{
	return thePageID < 0 || static_cast<size_t>(thePageID) >= mPages.size() || mPages[static_cast<size_t>(thePageID)].empty();
}

void Diary::DrawPageFooter(Graphics* g, int thePageID, bool bRight, const TRect<int>& theFlow)
{
	g->SetFont(FONT_CORVANEMEDIUM);
	g->SetColor(INK);
	int aBottom = theFlow.mY + theFlow.mHeight;
	// Pages are numbered from 0 but shown from 1: page 4 reads "- 5 -".
	WriteCentred(g, StrFormat("- %d -", thePageID + 1), theFlow.mX + theFlow.mWidth / 2, aBottom);
	// The size is cast before subtracting, so an empty list gives -2 and not a huge unsigned
	// number. Of ten pages, right page 7 gets the arrow if page 8 has text, and page 9 gets none.
	if (bRight && thePageID < static_cast<int>(mPages.size()) - 2 && !IsPageEmpty(thePageID + 1))
	{
		g->SetColor(bRightHighlight ? RED : INK);
		WriteCentred(g, ">>", theFlow.mX + theFlow.mWidth - 10, aBottom);
	}
	if (!bRight && thePageID > 1)
	{
		g->SetColor(bLeftHighlight ? RED : INK);
		WriteCentred(g, "<<", theFlow.mX + 10, aBottom);
	}
}

Image* Diary::Picture(const std::string& theName)
{
	// Names are compared without regard to case, so two spellings share one entry. The pointer
	// returned stays valid while mPictures holds that entry.
	for (const Picture_t& aPicture : mPictures)
		if (stricmp(aPicture.mTitle.c_str(), theName.c_str()) == 0)
			return aPicture.mImage.get();
	std::shared_ptr<Image> anImage(mApp->GetImage(PICTURE_FOLDER + theName, true));
	if (anImage == nullptr)
		return nullptr;
	mPictures.push_back({theName, anImage});
	return anImage.get();
}

void Diary::DrawPicture(Graphics* g, const std::string& theName, const TRect<int>& theFrame, TRect<int>* theFlow)
{
	Image* aPicture = Picture(theName);
	// A picture without height is left out, so FadeAlpha is never given 0 as its last argument.
	if (aPicture == nullptr || aPicture->GetHeight() <= 0)
		return;
	int aHeight = aPicture->GetHeight();
	int anAlpha = FadeAlpha(static_cast<float>(theFlow->mY),
							static_cast<float>(theFrame.mY + theFrame.mHeight + aHeight), static_cast<float>(aHeight));
	g->SetColorizeImages(true);
	g->SetColor(Color(255, 255, 255, anAlpha));
	g->DrawImage(aPicture, theFlow->mX + theFlow->mWidth / 2 - aPicture->GetWidth() / 2, theFlow->mY);
	g->SetColorizeImages(false);
	MoveFlow(theFlow, aHeight);
}

void Diary::PageCurl(int theNextPageID)
{
	// The two numbers differ from a turn until Update makes them equal, so a second call before
	// that is ignored, closing included.
	if (mPrevPageID != mPageID)
		return;
	mApp->PlaySample(SOUND_PAGETURN);
	if (theNextPageID == -1)
	{
		if (Player* aPlayer = ThePlayer())
			aPlayer->SetTipShown("TIP_CLOSEDIARY");
		std::fill(mPagesAlpha.begin(), mPagesAlpha.end(), 1.0f);
		bClose = true;
		if (bMenu)
			InsertCredits(true);
		return;
	}
	for (int aPage : {mPageID, mPageID + 1})
		if (aPage >= 0 && static_cast<size_t>(aPage) < mPagesAlpha.size())
			mPagesAlpha[static_cast<size_t>(aPage)] = 1.0f;
	// The old number is kept before the new one is set, which marks the turn as pending; the next
	// Draw already shows the new pair.
	mPrevPageID = mPageID;
	mPageID = theNextPageID;
}

void Diary::TurnTo(int thePageID)
{
	// The exact comparison holds because t is only ever assigned 0 or 1 in SetTrajectory and
	// Update.
	if (t == 1.0f)
		PageCurl(thePageID);
	else
		DiaryPages::TurnTo(thePageID);
}

} // namespace Fenwix
