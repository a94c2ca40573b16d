/*
 * Runs a pair-removal tile game in two parts: MahjongRules keeps the board in one flat array and
 * knows nothing of pictures or sound, while Mahjong passes it mouse presses and paints what it
 * holds. A press goes to HitTest, which asks a callback for the picture's alpha, and the place
 * found goes to Click, whose result picks the sounds. Single places are written through setAt, so
 * countPieces stays in step with the array and zero means solved. Each kind occurs an even number
 * of times after a deal, a removal, a shuffle or an accepted load.
 */
#include "minigames/Mahjong.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "minigames/MiniGameFrame.h"
#include "shell/GameApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Fenwix
{

namespace
{

// Swapping only reorders the kinds, so their even counts survive any number of swaps.
const int kMixSwaps = 10000;
// Shuffled tiles go to rows 1 to 9 and to the lowest free place of layers 0 to 2.
const int kFirstTargetRow = 1;
const int kTargetRows = 9;
// A shuffle can take tiles from layers 3 to 5 but never adds one there.
const int kTargetLayers = 3;

} // namespace

MahjongRules::MahjongRules() : countPieces(0), mSelected(-1)
{
	Clear();
}

void MahjongRules::Clear()
{
	std::fill(data, data + kPlaces, 0);
	countPieces = 0;
	mSelected = -1;
}

// There is no range check: row 12 would name row 0 of the next column. Row 8, column 2, layer 2
// gives 168 + 24 + 8 = 200.
int MahjongRules::calcPos(int theY, int theX, int theL)
{
	return theL * kColumns * kRows + theX * kRows + theY;
}

int MahjongRules::getAt(int theY, int theX, int theL) const
{
	// Lookups of neighbours and of the layer above may step off the board, so callers can pass
	// such coordinates unchecked.
	if (theY < 0 || theY >= kRows || theX < 0 || theX >= kColumns || theL < 0 || theL >= kLayers)
		return 0;
	return data[calcPos(theY, theX, theL)];
}

int MahjongRules::getAt(int thePlace) const
{
	return thePlace >= 0 && thePlace < kPlaces ? data[thePlace] : 0;
}

// Adds the change in occupancy to the count: +1 for filling an empty place, -1 for emptying one, 0
// for replacing a kind. The place must be in range, as it is used unchecked.
void MahjongRules::setAt(int thePlace, int theValue)
{
	countPieces += (theValue != 0 ? 1 : 0) - (data[thePlace] != 0 ? 1 : 0);
	data[thePlace] = theValue;
}

void MahjongRules::setAt(int theY, int theX, int theL, int theValue)
{
	setAt(calcPos(theY, theX, theL), theValue);
}

void MahjongRules::Restart(const std::string* theLayout)
{
	Clear();
	std::vector<int> aPlaces;
	// A null layout counts as zero bytes, and the cap keeps each index inside data.
	size_t aLength = theLayout != nullptr ? std::min(theLayout->size(), static_cast<size_t>(kPlaces)) : 0;
	for (size_t aPlace = 0; aPlace < aLength; aPlace++)
		if ((*theLayout)[aPlace] != 0)
			aPlaces.push_back(static_cast<int>(aPlace));
	// Tiles come in pairs: an odd last place would get no kind.
	if (aPlaces.size() % 2 != 0)
		aPlaces.pop_back();

	int aCount = static_cast<int>(aPlaces.size());
	// Neighbouring entries share a kind: indexes 0 and 1 get 0, 22 and 23 get 11, and 24 starts at
	// 0 again. The value stored on the board is one higher, because 0 means empty.
	std::vector<int> aKinds(aCount);
	for (int anIndex = 0; anIndex < aCount; anIndex++)
		aKinds[anIndex] = (anIndex / 2) % kKinds;
	// An empty board must skip the mixing, since rand() % 0 is undefined.
	if (aCount >= 2)
		for (int aSwap = 0; aSwap < kMixSwaps; aSwap++)
		{
			int anA = rand() % aCount;
			int aB = rand() % aCount;
			std::swap(aKinds[anA], aKinds[aB]);
		}
	for (int anIndex = 0; anIndex < aCount; anIndex++)
		setAt(aPlaces[anIndex], aKinds[anIndex] + 1);
}

bool MahjongRules::pieceSelectable(int theY, int theX, int theL) const
{
	if (getAt(theY, theX, theL) == 0 || getAt(theY, theX, theL + 1) != 0)
		return false;
	return theX == 0 || theX == kColumns - 1 || getAt(theY, theX - 1, theL) == 0 || getAt(theY, theX + 1, theL) == 0;
}

// Each layer is shifted up and to the left, so a stack looks raised. Row 1, column 2, layer 3
// gives 48 - 18 + 88 = 118 and -2 - 15 + 53 = 36.
void MahjongRules::BodyCentre(int theY, int theX, int theL, int* theCentreX, int* theCentreY)
{
	*theCentreX = 48 - 6 * theL + 44 * theX;
	*theCentreY = -2 - 5 * theL + 53 * theY;
}

void MahjongRules::FaceCentre(int theY, int theX, int theL, int* theCentreX, int* theCentreY)
{
	BodyCentre(theY, theX, theL, theCentreX, theCentreY);
	--*theCentreX;
}

// Lower layers are darker. Layer 4 reaches exactly 255; layer 5 would give 275 and is capped.
int MahjongRules::Tint(int theL)
{
	return std::min(255, 175 + 20 * theL);
}

// The search goes on after a hit: the loops run in the order of Mahjong::Draw, so the last match
// is the tile painted over the others. The two orders must be changed together.
int MahjongRules::HitTest(const BodyHit& theHit) const
{
	int aHit = -1;
	for (int aL = 0; aL < kLayers; aL++)
		for (int anX = 0; anX < kColumns; anX++)
			for (int aY = 0; aY < kRows; aY++)
			{
				int aCentreX = 0;
				int aCentreY = 0;
				BodyCentre(aY, anX, aL, &aCentreX, &aCentreY);
				if (getAt(aY, anX, aL) != 0 && theHit(aCentreX, aCentreY))
					aHit = calcPos(aY, anX, aL);
			}
	return aHit;
}

MahjongRules::Click_t MahjongRules::Click(int thePlace)
{
	// The -1 of HitTest reads as empty too, so a press beside the tiles drops the selection.
	if (getAt(thePlace) == 0)
	{
		mSelected = -1;
		return kCleared;
	}
	// Undoes calcPos: 200 gives row 200 % 12 = 8, column 16 % 7 = 2 and layer 200 / 84 = 2.
	int aY = thePlace % kRows;
	int anX = thePlace / kRows % kColumns;
	int aL = thePlace / (kRows * kColumns);
	// A blocked tile leaves an earlier selection in place.
	if (!pieceSelectable(aY, anX, aL))
		return kCovered;
	// Every change of the board drops the selection, so a selected tile is still there and still
	// free. Clicking it again must not pair it with itself: it stays selected, while a free tile
	// of another kind takes the selection over.
	if (mSelected >= 0 && mSelected != thePlace && data[mSelected] == data[thePlace])
	{
		setAt(mSelected, 0);
		setAt(thePlace, 0);
		mSelected = -1;
		return kRemoved;
	}
	mSelected = thePlace;
	return kSelected;
}

void MahjongRules::SolvePuzzle()
{
	if (countPieces > 0)
		Clear();
}

// The place itself or one of its four side neighbours must hold a tile in some layer; diagonal
// neighbours do not count.
bool MahjongRules::IsSupported(int theY, int theX) const
{
	for (int aL = kLayers - 1; aL >= 0; aL--)
		if (getAt(theY, theX, aL) != 0 || getAt(theY + 1, theX, aL) != 0 || getAt(theY - 1, theX, aL) != 0 ||
			getAt(theY, theX + 1, aL) != 0 || getAt(theY, theX - 1, aL) != 0)
			return true;
	// Two tiles that lie apart would otherwise never meet.
	return countPieces == 2;
}

void MahjongRules::ShuffleStack(int theY, int theX)
{
	int aTop = kLayers - 1;
	while (aTop >= 0 && getAt(theY, theX, aTop) == 0)
		aTop--;
	if (aTop < 0)
		return;
	int aTargetY = 0;
	int aTargetX = 0;
	// Draws again only for the stack's own place. A stack in row 0, 10 or 11 cannot be drawn, so
	// its first draw stands.
	do
	{
		aTargetY = rand() % kTargetRows + kFirstTargetRow;
		aTargetX = rand() % kColumns;
	} while (aTargetY == theY && aTargetX == theX);
	if (!IsSupported(aTargetY, aTargetX))
		return;
	// When all three layers are taken, the tile stays where it was.
	for (int aL = 0; aL < kTargetLayers; aL++)
		if (getAt(aTargetY, aTargetX, aL) == 0)
		{
			// The kind is copied before its old place is emptied; the count rises by one and falls
			// back.
			setAt(aTargetY, aTargetX, aL, getAt(theY, theX, aTop));
			setAt(theY, theX, aTop, 0);
			return;
		}
}

// Tiles move: a selection would name a place that is empty now or holds another tile.
void MahjongRules::Shuffle()
{
	mSelected = -1;
	// A tile moved to a stack that is visited later can move again in the same pass.
	for (int anX = 0; anX < kColumns; anX++)
		for (int aY = 0; aY < kRows; aY++)
			ShuffleStack(aY, anX);
}

void MahjongRules::Save(CSerialization& theStore) const
{
	for (int aPlace = 0; aPlace < kPlaces; aPlace++)
		theStore.WriteI(CSerialization::IP("Mahjong", aPlace), data[aPlace]);
}

bool MahjongRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	// Filling a separate board keeps the current one intact when a bad entry turns up late. Its
	// setAt calls build the count, and it starts with no selection and no error text.
	MahjongRules aLoaded;
	int aKindCounts[kKinds + 1] = {};
	for (int aPlace = 0; aPlace < kPlaces; aPlace++)
	{
		int aKind = aReader.Int(CSerialization::IP("Mahjong", aPlace), 0, kKinds);
		aLoaded.setAt(aPlace, aKind);
		aKindCounts[aKind]++;
	}
	// Slot 0 counts the empty places and is not checked; an odd count of a real kind would leave a
	// tile without a partner.
	for (int aKind = 1; aKind <= kKinds; aKind++)
		if (aKindCounts[aKind] % 2 != 0)
			aReader.Fail("kind " + std::to_string(aKind) + " occurs an odd number of times");
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	*this = aLoaded;
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

// The layout's bytes, at most one per place; false when the file cannot be opened.
bool ReadLayout(std::string* theBytes)
{
	FILE* aFile = OpenDataFile(MahjongRules::kLayoutPath);
	if (aFile == nullptr)
		return false;
	char aBuffer[MahjongRules::kPlaces];
	size_t aRead = fread(aBuffer, 1, sizeof(aBuffer), aFile);
	fclose(aFile);
	// The length is passed explicitly because zero bytes mark places without a tile and would end
	// a C string.
	theBytes->assign(aBuffer, aRead);
	return true;
}

// The selected tile keeps its red and loses this much of its green and blue.
const int kSelectedShade = 50;

} // namespace

Mahjong::Mahjong(GameApp* theApp, Player* thePlayer)
	: CEventListener(LISTENER_MAHJONG), ScnFile(theApp, "mahjong", false, false, false), mPlayer(thePlayer)
{
	mIDName = "mahjong";
	GameObjects anObjects(*this);
	mTiles[0] = anObjects.Find("tile_empty");
	for (int aKind = 1; aKind <= MahjongRules::kKinds; aKind++)
		mTiles[aKind] = anObjects.Find(StrFormat("tile_%d", aKind));
	bBroken = anObjects.IsBroken();
	Restart();
}

void Mahjong::Restart()
{
	std::string aLayout;
	mRules.Restart(ReadLayout(&aLayout) ? &aLayout : nullptr);
}

void Mahjong::Shuffle()
{
	mRules.Shuffle();
}

void Mahjong::SolvePuzzle()
{
	mRules.SolvePuzzle();
}

bool Mahjong::IsPuzzleSolved()
{
	return bBroken || mRules.IsPuzzleSolved();
}

void Mahjong::Draw(Graphics* g)
{
	// Loads the atlas only: the game draws nothing of the scene but its tiles.
	ScnFile::Draw(nullptr, 0);
	if (bBroken || g == nullptr)
		return;
	// The bottom layer comes first so that upper tiles paint over it, and each face follows its
	// own body for the same reason.
	for (int aL = 0; aL < MahjongRules::kLayers; aL++)
		for (int anX = 0; anX < MahjongRules::kColumns; anX++)
			for (int aY = 0; aY < MahjongRules::kRows; aY++)
			{
				int aKind = mRules.getAt(aY, anX, aL);
				if (aKind == 0)
					continue;
				bool isSelected = mRules.Selected() == MahjongRules::calcPos(aY, anX, aL);
				int aCentreX = 0;
				int aCentreY = 0;
				MahjongRules::BodyCentre(aY, anX, aL, &aCentreX, &aCentreY);
				DrawTile(g, mTiles[0], aCentreX, aCentreY, MahjongRules::Tint(aL), isSelected);
				MahjongRules::FaceCentre(aY, anX, aL, &aCentreX, &aCentreY);
				DrawTile(g, mTiles[aKind], aCentreX, aCentreY, MahjongRules::Tint(aL), isSelected);
			}
}

// One picture object serves all tiles of its kind, so position and colour are set afresh before
// each draw. A selected tile in layer 0 gets red 175, green and blue 125.
void Mahjong::DrawTile(Graphics* g, ScnObject* theObject, int theCentreX, int theCentreY, int theTint,
					   bool isSelected)
{
	int aShade = isSelected ? kSelectedShade : 0;
	theObject->x = static_cast<float>(theCentreX);
	theObject->y = static_cast<float>(theCentreY);
	theObject->mR = theTint;
	theObject->mG = theTint - aShade;
	theObject->mB = theTint - aShade;
	theObject->Draw(g, img.get(), this);
}

void Mahjong::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// The scene offsets are taken off first, since tile centres are relative to the game's origin.
	// Where a body is transparent, the press can still find a tile below.
	int aHit = mRules.HitTest([&](int theCentreX, int theCentreY) {
		return AlphaFromCentre(*this, mTiles[0], x - mOffsetX - theCentreX, y - mOffsetY - theCentreY) > 0;
	});
	MahjongRules::Click_t aClick = mRules.Click(aHit);
	if (aClick == MahjongRules::kCleared)
		return;
	mApp->PlaySample(SOUND_BTN);
	if (aClick == MahjongRules::kRemoved)
		mApp->PlaySample(SOUND_FOUND);
}

void Mahjong::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Mahjong::KeyChar(char theChar)
{
	if (IsCheatKey(theChar))
		SolvePuzzle();
}

bool Mahjong::save(CSerialization* theStore)
{
	mRules.Save(*theStore);
	return true;
}

bool Mahjong::load(CSerialization* theStore)
{
	if (!mRules.Load(*theStore))
		ReportRefusedState(mIDName, mRules.LoadError());
	return true;
}

} // namespace Fenwix
