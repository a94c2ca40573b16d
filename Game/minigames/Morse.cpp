/*
 * Runs a Morse decoding puzzle: MorseRules holds the text and the player's letters as two arrays
 * of equal length, and Morse draws them with scene pictures. Mouse events only change indexes and
 * blank letters in the rules; Draw calls Layout, which works out what lies under the mouse and
 * writes an armed letter into the text. The next click acts on what that Layout found, so clicks
 * and draws must take turns. The puzzle is solved once both arrays match.
 */
#include "minigames/Morse.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "shell/MenuText.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

namespace
{

const int kSymbolsPerCode = 4;
const int kSmallStep = 10;
const int kLargeStep = 20;
const int kLargeCodeWidth = kSymbolsPerCode * kLargeStep;
// A letter takes its large code's width and this much more on the paper.
const int kLetterGap = 30;
const int kFirstPaperY = 30;
const int kStripPitch = 50;
const int kEvenPaperX = 180;
const int kOddPaperX = 230;
const int kLegendPerLine = 5;

bool IsLetter(unsigned char theCharacter)
{
	return (theCharacter >= 'A' && theCharacter <= 'Z') || (theCharacter >= 'a' && theCharacter <= 'z');
}

// Row numbers stand for letters throughout, row 0 for A and row 25 for Z, so the codes must stay
// in alphabetical order. Each is padded to four symbols: the code of A becomes a dot, a dash and
// two blanks.
std::vector<MorseCode> MakeLegend()
{
	static const char* const kCodes[] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
										 ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
										 "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
	std::vector<MorseCode> aLegend;
	for (int aRow = 0; aRow < 26; aRow++)
	{
		std::string aCode = kCodes[aRow];
		aCode.resize(kSymbolsPerCode, ' ');
		aLegend.push_back({static_cast<char>('A' + aRow), aCode});
	}
	return aLegend;
}

} // namespace

// Characters that are not ASCII letters are filled in from the start and so count as right; only
// letters start as 0. "SOS 1" begins as 0, 0, 0, a blank and the character 1, and a text without
// letters is solved at once.
MorseRules::MorseRules(const std::string& theText)
	: mSelectedSymbol(-1), mPutDownSymbol(-1), mHighlightSymbol(-1), mHighlightText(-1),
	  mMorseText(UpperCase(theText)), mMouseX(0), mMouseY(0)
{
	for (char aCharacter : mMorseText)
		mMorseRefText.push_back(IsLetter(static_cast<unsigned char>(aCharacter)) ? 0 : aCharacter);
}

std::string MorseRules::UpperCase(std::string theText)
{
	for (char& aCharacter : theText)
		if (aCharacter >= 'a' && aCharacter <= 'z')
			aCharacter = static_cast<char>(aCharacter - 'a' + 'A');
	return theText;
}

const std::vector<MorseCode>& MorseRules::Legend()
{
	static const std::vector<MorseCode> gLegend = MakeLegend();
	return gLegend;
}

const char* MorseRules::CodeOf(unsigned char theLetter)
{
	for (const MorseCode& aRow : Legend())
		if (static_cast<unsigned char>(aRow.mSymbol) == theLetter)
			return aRow.mMorseCode.c_str();
	return nullptr;
}

int MorseRules::CodeWidth(unsigned char theLetter, bool isLarge)
{
	if (CodeOf(theLetter) == nullptr)
		return 0;
	return isLarge ? kLargeCodeWidth : kSymbolsPerCode * kSmallStep;
}

// Row 7, the H, falls in column 2 of the second line: x is 15 + 160 = 175 and y is theNextPaperY +
// 50.
void MorseRules::LegendPosition(int theRow, int theNextPaperY, int* theX, int* theY)
{
	*theX = 15 + 80 * (theRow % kLegendPerLine);
	*theY = theNextPaperY + 30 + 20 * (theRow / kLegendPerLine);
}

void MorseRules::MouseMove(int theX, int theY)
{
	mMouseX = theX;
	mMouseY = theY;
	long long aRight = static_cast<long long>(mClipRect.mX) + mClipRect.mWidth;
	long long aBottom = static_cast<long long>(mClipRect.mY) + mClipRect.mHeight;
	if (theX < mClipRect.mX || theX > aRight || theY < mClipRect.mY || theY > aBottom)
		mSelectedSymbol = -1;
}

// The order matters: the carried letter must be armed before the legend row replaces it. Say row
// 4, the E, is carried over a blank letter: the click clears that letter, sets mPutDownSymbol to 4
// and mSelectedSymbol to -1, and the next Layout writes the E. With nothing carried, a click on a
// wrong letter just blanks it.
void MorseRules::Click()
{
	if (mHighlightText >= 0)
	{
		mMorseRefText[mHighlightText] = 0;
		mHighlightText = -1;
	}
	mPutDownSymbol = mSelectedSymbol;
	mSelectedSymbol = mHighlightSymbol;
}

// With nothing carried or armed, only a wrong letter reacts to the mouse, so that it can be
// cleared; while a letter is carried, right ones react too and can be overwritten.
bool MorseRules::IsSensitive(int thePosition) const
{
	char aPlaced = mMorseRefText[thePosition];
	bool isWrong = aPlaced != 0 && aPlaced != mMorseText[thePosition];
	return mSelectedSymbol >= 0 || mPutDownSymbol >= 0 || isWrong;
}

bool MorseRules::IsMouseIn(int theLeft, int theTop, int theRight, int theBottom) const
{
	return mMouseX > theLeft && mMouseX < theRight && mMouseY > theTop && mMouseY < theBottom;
}

// Fills one strip from *thePosition on, which must lie inside the text, and leaves it at the first
// character not yet laid out. With paper 600 wide centred at 180, the cursor starts at -100 and
// anEnd is 410; letters 110 apart land at -100, 10, 120, 230 and 340, and 450 ends the strip.
void MorseRules::LayOutStrip(MorseStrip_t& theStrip, int* thePosition, int theOffsetX, int theOffsetY,
							 int thePaperWidth, MorseLayout_t& theLayout)
{
	int aCursor = theStrip.mPaperX - thePaperWidth / 2 + 20;
	int anEnd = theStrip.mPaperX + thePaperWidth / 2 - 70;
	int aTop = theStrip.mPaperY + theOffsetY;
	// Testing at the end makes each strip take at least one character; otherwise paper that is too
	// narrow would keep Layout looping for ever.
	do
	{
		int aPosition = (*thePosition)++;
		unsigned char aLetter = static_cast<unsigned char>(mMorseText[aPosition]);
		char& aPlaced = mMorseRefText[aPosition];
		if (!IsLetter(aLetter) && !IsLetter(static_cast<unsigned char>(aPlaced)))
			continue;
		int aLeft = aCursor + theOffsetX;
		// Boxes are 90 wide for letters 110 apart and 40 high for strips 50 apart, so the mouse is
		// in one at most.
		bool isHighlighted = IsSensitive(aPosition) && IsMouseIn(aLeft - 5, aTop - 20, aLeft + 85, aTop + 20);
		if (isHighlighted)
		{
			if (mPutDownSymbol >= 0)
			{
				aPlaced = Legend()[mPutDownSymbol].mSymbol;
				mPutDownSymbol = -1;
				theLayout.bPutDown = true;
			}
			mHighlightText = aPosition;
		}
		theStrip.mLetters.push_back({aPosition, aCursor, isHighlighted});
		// A placed letter keeps the room of its code.
		aCursor += kLetterGap + (aPlaced != 0 ? kLargeCodeWidth : CodeWidth(aLetter, true));
	} while (aCursor <= anEnd && *thePosition < static_cast<int>(mMorseText.size()));
}

MorseLayout_t MorseRules::Layout(int theOffsetX, int theOffsetY, int thePaperWidth)
{
	MorseLayout_t aLayout;
	mHighlightSymbol = -1;
	mHighlightText = -1;
	int aPaperY = kFirstPaperY;
	int aPosition = 0;
	while (aPosition < static_cast<int>(mMorseText.size()))
	{
		MorseStrip_t aStrip;
		aStrip.mPaperX = aLayout.mStrips.size() % 2 == 0 ? kEvenPaperX : kOddPaperX;
		aStrip.mPaperY = aPaperY;
		LayOutStrip(aStrip, &aPosition, theOffsetX, theOffsetY, thePaperWidth, aLayout);
		aLayout.mStrips.push_back(aStrip);
		aPaperY += kStripPitch;
	}
	aLayout.mNextPaperY = aPaperY;

	// Tested after the strips, since the last letter may just have been put down; once solved, no
	// legend row can be picked up.
	if (!IsPuzzleSolved())
		for (int aRow = 0; aRow < static_cast<int>(Legend().size()); aRow++)
		{
			int anX = 0;
			int aY = 0;
			LegendPosition(aRow, aPaperY, &anX, &aY);
			if (IsMouseIn(anX + theOffsetX - 10, aY + theOffsetY - 20, anX + theOffsetX + 70, aY + theOffsetY))
				mHighlightSymbol = aRow;
		}
	// A letter armed by the last click and not put down now is lost.
	mPutDownSymbol = -1;
	return aLayout;
}

bool MorseRules::IsPuzzleSolved() const
{
	for (size_t aPosition = 0; aPosition < mMorseText.size(); aPosition++)
		if (mMorseRefText[aPosition] != mMorseText[aPosition])
			return false;
	return true;
}

void MorseRules::SolvePuzzle()
{
	mMorseRefText.assign(mMorseText.begin(), mMorseText.end());
	// A letter still carried could otherwise be dropped on a solved text and clear a letter.
	mSelectedSymbol = -1;
	mPutDownSymbol = -1;
}

void MorseRules::Save(CSerialization& theStore) const
{
	theStore.Write("morse_text", mMorseText);
	// The cast to unsigned stores a byte above 127 as 128 to 255; a negative value would fall
	// outside the range Load accepts.
	for (size_t aPosition = 0; aPosition < mMorseRefText.size(); aPosition++)
		theStore.WriteI(CSerialization::IP("morse_reftext", static_cast<int>(aPosition)),
						static_cast<unsigned char>(mMorseRefText[aPosition]));
}

// Everything is read into a second object and copied over only at the end, so a refused store
// changes nothing but mLoadError. The constructor upper-cases the saved text first, which is why a
// placed letter is checked against A to Z alone.
bool MorseRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	MorseRules aLoaded(aReader.Text("morse_text"));
	if (aReader.Ok() && aLoaded.mMorseText.empty())
		aReader.Fail("key \"morse_text\" is empty");
	for (size_t aPosition = 0; aPosition < aLoaded.mMorseText.size() && aReader.Ok(); aPosition++)
	{
		unsigned char aCharacter = static_cast<unsigned char>(aLoaded.mMorseText[aPosition]);
		std::string aKey = CSerialization::IP("morse_reftext", static_cast<int>(aPosition));
		int aPlaced = aReader.Int(aKey, 0, 255);
		bool isValid = IsLetter(aCharacter) ? aPlaced == 0 || (aPlaced >= 'A' && aPlaced <= 'Z')
											: aPlaced == aCharacter;
		if (aReader.Ok() && !isValid)
			aReader.Fail("key \"" + aKey + "\" does not fit the text");
		aLoaded.mMorseRefText[aPosition] = static_cast<char>(aPlaced);
	}
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	// These belong to the page and not to the saved game; without them the copy would lose the
	// page area and put the mouse at 0, 0.
	aLoaded.mClipRect = mClipRect;
	aLoaded.mMouseX = mMouseX;
	aLoaded.mMouseY = mMouseY;
	*this = aLoaded;
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

const Color kHighlightBox(0, 0, 0, 32);
const Color kRightLetter(0, 0, 0, 255);
const Color kWrongLetter(255, 0, 0, 255);
const Color kLegendInk(0, 0, 0, 200);

} // namespace

Morse::Morse(ShellApp* theApp, MiniGameHost* theHost, const std::string& theText)
	: CEventListener(LISTENER_MORSE), ScnFile(theApp, "morse", false, false, false), mRules(theText),
	  mHost(theHost)
{
	mIDName = "morse";
	GameObjects anObjects(*this);
	mDot = anObjects.Find("dot");
	mLine = anObjects.Find("line");
	mPaper = anObjects.Find("paper");
	bBroken = anObjects.IsBroken();
	// Only the game draws them, where its text and legend need them.
	for (ScnObject* anObject : {mDot, mLine, mPaper})
		if (anObject != nullptr)
			anObject->bOffscreen = true;
}

void Morse::Update(float theFrac)
{
	ScnFile::Update(theFrac);
}

// The dot and line objects serve both text and legend, so their look must be set before each of
// the two is drawn. Both must exist: Draw returns early for a broken scene, before it gets here.
void Morse::SetMarks(int theAlpha, int theScale, int theGrey)
{
	for (ScnObject* aMark : {mDot, mLine})
	{
		aMark->mAlpha = static_cast<float>(theAlpha);
		aMark->scale = static_cast<float>(theScale);
		aMark->mR = aMark->mG = aMark->mB = theGrey;
	}
}

int Morse::DrawSymbol(Graphics* g, char theLetter, int x, int y, bool isSmall)
{
	const char* aCode = MorseRules::CodeOf(static_cast<unsigned char>(theLetter));
	if (aCode == nullptr || bBroken)
		return 0;
	int aStep = isSmall ? 10 : 20;
	// Padding blanks draw nothing but still move x on. An E in large size is thus one column of
	// three dots, yet the returned width is 80.
	for (const char* aSymbol = aCode; *aSymbol != 0; aSymbol++, x += aStep)
	{
		ScnObject* aMark = *aSymbol == '-' ? mLine : *aSymbol == '.' ? mDot : nullptr;
		if (aMark == nullptr)
			continue;
		for (int aRow = isSmall ? 0 : -1; aRow <= (isSmall ? 0 : 1); aRow++)
		{
			aMark->x = static_cast<float>(x);
			aMark->y = static_cast<float>(y + 10 * aRow);
			aMark->Draw(g, img.get(), this);
		}
	}
	return MorseRules::CodeWidth(static_cast<unsigned char>(theLetter), !isSmall);
}

void Morse::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken || g == nullptr)
		return;
	SetMarks(255, 100, 100);
	MorseLayout_t aLayout = mRules.Layout(mOffsetX, mOffsetY, GetTileWidth(mPaper->frameID));
	DrawStrips(g, aLayout);
	if (aLayout.bPutDown)
		mApp->PlaySample(SOUND_PAPER);
	if (mRules.IsPuzzleSolved())
		return;
	const TRect<int>& aClip = mRules.GetClipRect();
	g->SetFont(FONT_CORVANESMALL);
	g->SetColor(kLegendInk);
	WriteCentred(g, mApp->GetString("morse_tip"), aClip.mX + aClip.mWidth / 2, aLayout.mNextPaperY + mOffsetY);
	DrawLegend(g, aLayout.mNextPaperY);
	if (mRules.SelectedSymbol() >= 0)
	{
		g->SetFont(FONT_CORVANE);
		g->SetColor(kRightLetter);
		WriteCentred(g, std::string(1, MorseRules::Legend()[mRules.SelectedSymbol()].mSymbol), mRules.MouseX(),
					 mRules.MouseY() + 10);
	}
}

void Morse::DrawStrips(Graphics* g, const MorseLayout_t& theLayout)
{
	for (const MorseStrip_t& aStrip : theLayout.mStrips)
	{
		// Scene objects take positions relative to the game's origin, while boxes and text go to
		// the screen and need the offsets added.
		mPaper->x = static_cast<float>(aStrip.mPaperX);
		mPaper->y = static_cast<float>(aStrip.mPaperY);
		mPaper->Draw(g, img.get(), this);
		int aTop = aStrip.mPaperY + mOffsetY;
		for (const MorseLetter_t& aLetter : aStrip.mLetters)
		{
			int aLeft = aLetter.mX + mOffsetX;
			if (aLetter.bHighlighted)
			{
				g->SetColor(kHighlightBox);
				g->FillRect(aLeft - 15, aTop - 18, 85, 35);
			}
			char aPlaced = mRules.RefChar(aLetter.mPosition);
			if (aPlaced == 0)
			{
				DrawSymbol(g, mRules.Text()[aLetter.mPosition], aLetter.mX, aStrip.mPaperY, false);
				continue;
			}
			g->SetFont(FONT_CORVANE);
			g->SetColor(mRules.IsRight(aLetter.mPosition) ? kRightLetter : kWrongLetter);
			WriteCentred(g, std::string(1, aPlaced), aLeft + 30, aTop + 13);
		}
	}
}

void Morse::DrawLegend(Graphics* g, int theNextPaperY)
{
	g->SetFont(FONT_CORVANEMEDIUM);
	SetMarks(200, 50, 0);
	const std::vector<MorseCode>& aLegend = MorseRules::Legend();
	for (int aRow = 0; aRow < static_cast<int>(aLegend.size()); aRow++)
	{
		int anX = 0;
		int aY = 0;
		MorseRules::LegendPosition(aRow, theNextPaperY, &anX, &aY);
		if (aRow == mRules.HighlightSymbol())
		{
			g->SetColor(kHighlightBox);
			g->FillRect(anX + mOffsetX - 10, aY + mOffsetY - 18, 70, 20);
		}
		g->SetColor(kLegendInk);
		WriteCentred(g, std::string(1, aLegend[static_cast<size_t>(aRow)].mSymbol), anX + mOffsetX, aY + mOffsetY);
		DrawSymbol(g, aLegend[static_cast<size_t>(aRow)].mSymbol, anX + 20, aY - 10, true);
	}
}

void Morse::MouseMove(int x, int y)
{
	mRules.MouseMove(x, y);
}

void Morse::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

// The click's own position is not used: the last Layout has settled what lies under the mouse,
// from the last move.
void Morse::MouseDown(int x, int y, int theClickCount)
{
	mRules.Click();
}

void Morse::KeyChar(char theChar)
{
	if (IsCheatKey(theChar))
		SolvePuzzle();
}

bool Morse::IsPuzzleSolved()
{
	return bBroken || mRules.IsPuzzleSolved();
}

void Morse::SolvePuzzle()
{
	mRules.SolvePuzzle();
}

bool Morse::save(CSerialization* theStore)
{
	mRules.Save(*theStore);
	return true;
}

bool Morse::load(CSerialization* theStore)
{
	if (!mRules.Load(*theStore))
		ReportRefusedState(mIDName, mRules.LoadError());
	return true;
}

} // namespace Fenwix
