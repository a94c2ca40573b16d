#include "minigames/Morse.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"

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

void MorseRules::LayOutStrip(MorseStrip_t& theStrip, int* thePosition, int theOffsetX, int theOffsetY,
							 int thePaperWidth, MorseLayout_t& theLayout)
{
	int aCursor = theStrip.mPaperX - thePaperWidth / 2 + 20;
	int anEnd = theStrip.mPaperX + thePaperWidth / 2 - 70;
	int aTop = theStrip.mPaperY + theOffsetY;
	do
	{
		int aPosition = (*thePosition)++;
		unsigned char aLetter = static_cast<unsigned char>(mMorseText[aPosition]);
		char& aPlaced = mMorseRefText[aPosition];
		if (!IsLetter(aLetter) && !IsLetter(static_cast<unsigned char>(aPlaced)))
			continue;
		int aLeft = aCursor + theOffsetX;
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
	for (size_t aPosition = 0; aPosition < mMorseRefText.size(); aPosition++)
		theStore.WriteI(CSerialization::IP("morse_reftext", static_cast<int>(aPosition)),
						static_cast<unsigned char>(mMorseRefText[aPosition]));
}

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
	aLoaded.mClipRect = mClipRect;
	aLoaded.mMouseX = mMouseX;
	aLoaded.mMouseY = mMouseY;
	*this = aLoaded;
	return true;
}

} // namespace Fenwix
