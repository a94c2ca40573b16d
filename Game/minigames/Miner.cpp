/*
 * Runs a mine-field game in two parts: MinerRules holds the cells and all timing, and Miner
 * supplies the hit shape, plays sounds and draws. A press selects a cell and starts the flag
 * countdown; its release starts the cell sinking, unless the hold already toggled a flag. Update
 * then does the work over time: it lowers sinking cells, spreads from those that finish, and
 * reports an outcome once no safe cell has earth left. A failure takes the same road, with the
 * spreading widened to the whole field, before Miner asks for a new one.
 */
#include "minigames/Miner.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Color.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

#include <cstdlib>

namespace Fenwix
{

namespace
{

// A press held this long flags its cell; the field is judged this long after its end.
const float kFlagDelay = 0.5f;
const float kEndDelay = 1.0f;

// Column and row steps, clockwise from the left neighbour.
const int kAround[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

} // namespace

MinerRules::MinerRules()
{
	ReloadLevel();
}

// Column and row are checked separately, so cell 8 at the right edge does not take cell 9 of the
// next row for a neighbour. Cell 0 visits 1, 10 and 9, in that order.
template <typename Visit> void MinerRules::ForNeighbours(int theIndex, Visit theVisit)
{
	int aColumn = theIndex % kW;
	int aRow = theIndex / kW;
	for (const auto& anOffset : kAround)
	{
		int aNextColumn = aColumn + anOffset[0];
		int aNextRow = aRow + anOffset[1];
		if (aNextColumn >= 0 && aNextColumn < kW && aNextRow >= 0 && aNextRow < kH)
			theVisit(aNextColumn + aNextRow * kW);
	}
}

// Resets the whole round but leaves mClock running, as it only turns the twirls.
void MinerRules::ReloadLevel()
{
	bReset = true;
	mCells.assign(kW * kH, MinerCell());
	for (MinerCell& aCell : mCells)
		aCell.mEarthID = rand() % 4;
	// A draw that hits a cell with a twirl is repeated without counting, so exactly 17 different
	// cells get one.
	for (int aPlaced = 0; aPlaced < kTwirls;)
	{
		MinerCell& aCell = mCells[rand() % (kW * kH)];
		if (!aCell.bTwirl)
		{
			aCell.bTwirl = true;
			++aPlaced;
		}
	}
	RecalcTwirls();
	mSelectedID = -1;
	mSelectedX = -1;
	mSelectedY = -1;
	bMouseDown = false;
	mFlagDelay.Stop();
	bFailed = false;
	// Without this reset the next field's end would be reported with no pause, as the time of the
	// last one would still count.
	mEndWait.Reset();
}

// Must follow any change of bTwirl, because both the drawn numbers and the spreading rely on
// mTwirls. A cell's own twirl is not part of its count.
void MinerRules::RecalcTwirls()
{
	for (int anIndex = 0; anIndex < kW * kH; ++anIndex)
	{
		int aCount = 0;
		ForNeighbours(anIndex, [&](int theNext) { aCount += mCells[theNext].bTwirl ? 1 : 0; });
		mCells[anIndex].mTwirls = aCount;
	}
}

void MinerRules::VerifySelected(int theX, int theY, const EarthAlpha& theAlpha)
{
	mSelectedID = -1;
	mSelectedX = -1;
	mSelectedY = -1;
	for (int anIndex = 0; anIndex < kW * kH; ++anIndex)
	{
		const MinerCell& aCell = mCells[anIndex];
		// Flagged cells are not skipped here: they must stay selectable so that a hold can lift
		// the flag.
		if (!aCell.bEarth || aCell.fSink > 0.0f)
			continue;
		int aColumn = anIndex % kW;
		int aRow = anIndex / kW;
		// The shape gets the point's distance from the cell centre; column 2, for example, is
		// centred at 90 + 142 + 35 = 267. Where shapes overlap, the lower index wins.
		if (theAlpha(theX - CentreX(aColumn), theY - CentreY(aRow)) > 0)
		{
			mSelectedID = anIndex;
			mSelectedX = aColumn;
			mSelectedY = aRow;
			return;
		}
	}
}

void MinerRules::MouseMove(int theX, int theY, const EarthAlpha& theAlpha)
{
	// During a press the held cell stays selected, wherever the mouse goes.
	if (!bMouseDown)
		VerifySelected(theX, theY, theAlpha);
}

void MinerRules::MouseDown(int theX, int theY, const EarthAlpha& theAlpha)
{
	mFlagDelay.Start(kFlagDelay);
	bMouseDown = true;
	if (!bFailed)
		VerifySelected(theX, theY, theAlpha);
}

bool MinerRules::MouseUp()
{
	// Update ends the press when a hold toggles a flag, so that release stops here and does not
	// uncover the cell.
	if (!bMouseDown)
		return false;
	bMouseDown = false;
	// A flag protects its cell from a plain click.
	if (mSelectedID < 0 || mCells[mSelectedID].bFlag)
		return false;
	if (bReset)
	{
		// The first cell uncovered on a field is safe and opens an area; the twirls taken away are
		// not placed elsewhere.
		mCells[mSelectedID].bTwirl = false;
		// Up to nine twirls go, so 17 can shrink to as few as 8. The recount then gives the
		// clicked cell 0, which is what lets Update spread from it.
		ForNeighbours(mSelectedID, [&](int theNext) { mCells[theNext].bTwirl = false; });
		RecalcTwirls();
		bReset = false;
	}
	MinerCell& aCell = mCells[mSelectedID];
	// The earth is not gone yet: bEarth stays set until Update has run the sinking down to 0.
	aCell.fSink = 1.0f;
	if (aCell.bTwirl)
	{
		mSelectedID = -1;
		mSelectedX = -1;
		mSelectedY = -1;
		bFailed = true;
	}
	return true;
}

// Flags do not stop the spreading; in a failed field it reaches every cell, twirls included.
void MinerRules::StartNeighboursSinking(int theIndex)
{
	// Cells already sinking are left alone, or their run would start over. In a failed field cells
	// without earth take part too, so the wave crosses open ground to reach covered cells beyond
	// it.
	ForNeighbours(theIndex, [&](int theNext) {
		MinerCell& aNext = mCells[theNext];
		if (aNext.fSink == 0.0f && (bFailed || (aNext.bEarth && !aNext.bTwirl)))
			aNext.fSink = 1.0f;
	});
}

MinerRules::Step_t MinerRules::Update(float theStep, bool theIsMessageBox)
{
	Step_t aStep;
	mClock.Advance(theStep);
	// The countdown runs only while a cell is held; a press that hit nothing never toggles a flag.
	if (bMouseDown && mSelectedID >= 0 && mFlagDelay.RunDown(theStep))
	{
		mCells[mSelectedID].bFlag = !mCells[mSelectedID].bFlag;
		bMouseDown = false; // the release of this press does nothing
		aStep.bFlagToggled = true;
	}
	// Scanned by index, so a later neighbour that starts sinking here sinks once in this same step.
	int aSafeCovered = 0;
	for (int anIndex = 0; anIndex < kW * kH; ++anIndex)
	{
		// Counted before the sinking below, so a cell that loses its earth in this step still
		// counts as covered, and the end wait starts with the next step at the earliest.
		MinerCell& aCell = mCells[anIndex];
		if (aCell.bEarth && !aCell.bTwirl)
			++aSafeCovered;
		if (aCell.fSink <= 0.0f)
			continue;
		// Sinking takes steps that add up to 2: with a step of 0.25 the value falls by 0.125 a
		// call and reaches 0 on the eighth.
		aCell.fSink -= 0.5 * theStep;
		if (aCell.fSink > 0.0f)
			continue;
		aCell.fSink = 0.0f;
		aCell.bEarth = false;
		// A cell with a twirl beside it stops the spreading, which gives an opened area its border
		// of numbers.
		if (aCell.mTwirls == 0 || bFailed)
			StartNeighboursSinking(anIndex);
	}
	// This holds for a failure as well: the message has to wait until the reveal has taken the
	// earth off each safe cell.
	if (theIsMessageBox || aSafeCovered > 0)
		return aStep;
	mEndWait.Advance(theStep);
	if (mEndWait.IsPast(kEndDelay))
		aStep.mOutcome = bFailed ? OUTCOME_FAILED : OUTCOME_WON;
	return aStep;
}

// A sinking cell shrinks and fades at full scale; only a resting one shows the selection, at 90
// percent, or 80 while pressed. Half sunk, at 0.5, the inset is 20 - 10 = 10 and the alpha 127.
MinerEarthLook_t MinerRules::EarthLook(int theIndex) const
{
	const MinerCell& aCell = mCells[theIndex];
	MinerEarthLook_t aLook = {100, 0, 255, CentreX(theIndex % kW), CentreY(theIndex / kW)};
	if (aCell.fSink > 0.0f)
	{
		// The shrinking picture is moved by its inset to stay centred.
		aLook.mInset = 20 - static_cast<int>(aCell.fSink * 20);
		aLook.mAlpha = static_cast<int>(aCell.fSink * 255);
		aLook.mX += aLook.mInset;
		aLook.mY += aLook.mInset;
	}
	else if (theIndex == mSelectedID)
		aLook.mScale = bMouseDown ? 80 : 90;
	return aLook;
}

// The neighbour counts are left out because Load can work them out again; the earth pictures, the
// selection and the timers are not stored either.
void MinerRules::Save(CSerialization& theStore) const
{
	theStore.WriteB("miner_bFailed", bFailed);
	theStore.WriteB("miner_bReset", bReset);
	for (int anIndex = 0; anIndex < kW * kH; ++anIndex)
	{
		const MinerCell& aCell = mCells[anIndex];
		theStore.WriteB(CSerialization::IP("miner_Twirl_", anIndex), aCell.bTwirl);
		theStore.WriteB(CSerialization::IP("miner_Earth_", anIndex), aCell.bEarth);
		theStore.WriteB(CSerialization::IP("miner_Flag_", anIndex), aCell.bFlag);
		theStore.WriteF(CSerialization::IP("miner_Sink_", anIndex), aCell.fSink);
	}
}

bool MinerRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	// Starts from a copy of the current field, so what is not stored, such as each cell's earth
	// picture, carries over. Nothing reaches this object until all checks have passed.
	MinerRules aLoaded(*this);
	aLoaded.bFailed = aReader.Bool("miner_bFailed");
	aLoaded.bReset = aReader.Bool("miner_bReset");
	int aTwirls = 0;
	for (int anIndex = 0; anIndex < kW * kH; ++anIndex)
	{
		MinerCell& aCell = aLoaded.mCells[anIndex];
		aCell.bTwirl = aReader.Bool(CSerialization::IP("miner_Twirl_", anIndex));
		aCell.bEarth = aReader.Bool(CSerialization::IP("miner_Earth_", anIndex));
		aCell.bFlag = aReader.Bool(CSerialization::IP("miner_Flag_", anIndex));
		aCell.fSink = aReader.Float(CSerialization::IP("miner_Sink_", anIndex), 0.0f, 1.0f);
		aTwirls += aCell.bTwirl ? 1 : 0;
	}
	// Fewer than 17 is valid, since the first uncovered cell may have taken some away.
	if (aTwirls > kTwirls)
		aReader.Fail("the field holds " + std::to_string(aTwirls) + " twirls");
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	aLoaded.RecalcTwirls();
	aLoaded.mSelectedID = -1;
	aLoaded.mSelectedX = -1;
	aLoaded.mSelectedY = -1;
	// With no press active, a flag countdown copied from the current field cannot run on.
	aLoaded.bMouseDown = false;
	aLoaded.mLoadError.clear();
	*this = aLoaded;
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

const int kScreenWidth = 1024;
const int kScreenHeight = 768;
// The count of a cell stands this far above its bottom edge; the flag this far above its centre.
const int kCountRise = 20;
const int kFlagRise = 10;
// The twirls of a failed field turn this many degrees a second.
const float kTwirlTurn = -100.0f;

} // namespace

Miner::Miner(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<MinerRules>(LISTENER_MINER, "miner", theApp, theHost, "miner", true)
{
	GameObjects anObjects(*this);
	for (int anEarth = 0; anEarth < 4; anEarth++)
		mEarth[anEarth] = anObjects.Find(StrFormat("EARTH_%d", anEarth + 1));
	mFlag = anObjects.Find("FLAG");
	mTwirl = anObjects.Find("TWIRL");
	bBroken = anObjects.IsBroken();
	// The lines below write through these pointers, so they must not run when a picture was not
	// found.
	if (bBroken)
		return;
	for (ScnObject* anObject : {mEarth[0], mEarth[1], mEarth[2], mEarth[3], mFlag, mTwirl})
		anObject->bOffscreen = true;
	// Keeps the turning star's sector edges, where a neighbour may bleed in, off the screen.
	mTwirl->cropTop = 1;
	mTwirl->cropBottom = 1;
	mTwirl->cropLeft = 1;
	mTwirl->cropRight = 1;
}

// The returned function refers to this object and is used only during the call it is passed to.
MinerRules::EarthAlpha Miner::HitShape()
{
	// Every cell is hit by the first earth's shape at full size, whichever picture covers it.
	return [this](int theDX, int theDY) { return AlphaFromCentre(*this, mEarth[0], theDX, theDY); };
}

void Miner::Step(float theFrac)
{
	MinerRules::Step_t aStep = mRules.Update(theFrac, mApp->IsMessageBox());
	if (aStep.bFlagToggled)
		PlaySFX(1);
	if (aStep.mOutcome == MinerRules::OUTCOME_WON)
		Win();
	else if (aStep.mOutcome == MinerRules::OUTCOME_FAILED)
	{
		Fail(MinerRules::kFailedText, MinerRules::kFailedHeader);
		// Deals only after the failure has been reported; this also clears the failed state and
		// the end wait, so the outcome does not come again on the next step.
		mRules.ReloadLevel();
	}
}

void Miner::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken)
		return;
	// Limits drawing to the 639 by 639 field; the full screen is restored at the end so that later
	// drawing is not cut off.
	g->SetClipRect(MinerRules::kX, MinerRules::kY, MinerRules::kDX * MinerRules::kW, MinerRules::kDY * MinerRules::kH);
	g->SetColor(Color(128, 128, 128, mGlobalAlpha));
	// What lies under the earth first, for every cell, then the earth over all of it.
	const int aCells = MinerRules::kW * MinerRules::kH;
	// A failed field shows its twirls in place of the numbers.
	if (mRules.IsFailed())
		for (int anIndex = 0; anIndex < aCells; anIndex++)
			DrawTwirl(g, anIndex);
	else
	{
		g->SetFont(FONT_CORVANE);
		for (int anIndex = 0; anIndex < aCells; anIndex++)
			DrawCount(g, anIndex);
	}
	for (int anIndex = 0; anIndex < aCells; anIndex++)
		DrawEarth(g, anIndex);
	g->SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

// A sinking cell counts as open, so what lies beneath shows through the fading earth.
bool Miner::IsOpen(int theIndex) const
{
	const MinerCell& aCell = mRules.Cells()[theIndex];
	return !aCell.bEarth || aCell.fSink > 0.0f;
}

void Miner::DrawTwirl(Graphics* g, int theIndex)
{
	if (!IsOpen(theIndex) || !mRules.Cells()[theIndex].bTwirl)
		return;
	mTwirl->x = static_cast<float>(MinerRules::CentreX(theIndex % MinerRules::kW));
	mTwirl->y = static_cast<float>(MinerRules::CentreY(theIndex / MinerRules::kW));
	// The angle comes from the shared clock, so all twirls turn together.
	mTwirl->rotation = kTwirlTurn * mRules.Time();
	mTwirl->Draw(g, img.get(), this);
}

void Miner::DrawCount(Graphics* g, int theIndex)
{
	const int aCount = mRules.Cells()[theIndex].mTwirls;
	if (!IsOpen(theIndex) || aCount == 0)
		return;
	// The cell height is 71, so half of it is cut to 35 and the bottom lies 36 below the centre.
	// In row 0 the centre is 100, the bottom 136 and the text stands at 116.
	const int aBottom = MinerRules::CentreY(theIndex / MinerRules::kW) - MinerRules::kDY / 2 + MinerRules::kDY;
	// There are at most eight neighbours, so one digit is enough.
	g->WriteString(std::string(1, static_cast<char>('0' + aCount)), MinerRules::CentreX(theIndex % MinerRules::kW),
				   aBottom - kCountRise, -1, 0, true, 0, -1, -1);
}

void Miner::DrawEarth(Graphics* g, int theIndex)
{
	const MinerCell& aCell = mRules.Cells()[theIndex];
	if (!aCell.bEarth)
		return;
	const MinerEarthLook_t aLook = mRules.EarthLook(theIndex);
	// Cells with the same mEarthID share one picture object, so scale, alpha, crop and place must
	// all be set again for each cell, or one cell's sinking would show on the next.
	ScnObject* anEarth = mEarth[aCell.mEarthID];
	anEarth->scale = static_cast<float>(aLook.mScale);
	anEarth->mAlpha = static_cast<float>(aLook.mAlpha);
	anEarth->cropTop = aLook.mInset;
	anEarth->cropBottom = aLook.mInset;
	anEarth->cropLeft = aLook.mInset;
	anEarth->cropRight = aLook.mInset;
	anEarth->x = static_cast<float>(aLook.mX);
	anEarth->y = static_cast<float>(aLook.mY);
	anEarth->Draw(g, img.get(), this);
	// A flag is drawn only along with its earth and goes when that is gone; it does not shrink
	// while the cell sinks.
	if (aCell.bFlag)
	{
		mFlag->x = static_cast<float>(MinerRules::CentreX(theIndex % MinerRules::kW));
		mFlag->y = static_cast<float>(MinerRules::CentreY(theIndex / MinerRules::kW) - kFlagRise);
		mFlag->Draw(g, img.get(), this);
	}
}

void Miner::MouseMove(int x, int y)
{
	// The hit shape reads the first earth picture, which a broken scene may lack.
	if (!bBroken)
		mRules.MouseMove(x, y, HitShape());
}

void Miner::MouseDown(int x, int y, int theClickCount)
{
	if (!bBroken)
		mRules.MouseDown(x, y, HitShape());
}

void Miner::MouseUp(int x, int y, int theClickCount)
{
	// The sound belongs to a cell that starts sinking; releases that uncover nothing stay silent.
	if (!bBroken && mRules.MouseUp())
		PlaySFX(0);
}

} // namespace Fenwix
