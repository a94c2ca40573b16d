/*
 * Checks that resource ids, their string names and the global variables stay in step, in both
 * directions. The refusals can be tested with a null resource manager and no running game. The
 * fixture tests first run the game up to the board, because the variables are filled by the
 * extractions on the way there.
 */
#include "common/Corvane.h"

#include "gamesupport/GameFixture.h"
#include "images/MemoryImage.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Fenwix;
using Fenwix::Test::GameFixture;

namespace
{

TEST(CorvaneTest, StringIdsAndIdsMatchBothWays)
{
	for (int i = 0; i < RESOURCE_ID_MAX; i++)
		EXPECT_EQ(GetIdByStringId(GetStringIdById(i)), i) << GetStringIdById(i);
	EXPECT_EQ(GetIdByStringId("SOUND_WALL"), SOUND_WALL_ID);
	EXPECT_EQ(SOUND_WALL_ID, 30);
	// Names are matched with regard to case, and RESOURCE_ID_MAX doubles as the answer for not
	// found.
	EXPECT_EQ(GetIdByStringId("sound_wall"), RESOURCE_ID_MAX);
	EXPECT_EQ(GetIdByStringId(""), RESOURCE_ID_MAX);
	EXPECT_STREQ(GetStringIdById(RESOURCE_ID_MAX), "");
	EXPECT_STREQ(GetStringIdById(-1), "");
	// The table has one entry past the last id, and it is null. The others hold the address of a
	// variable, not the resource itself.
	EXPECT_EQ(gResources[RESOURCE_ID_MAX], nullptr);
	EXPECT_EQ(gResources[IMAGE_MESSAGE_BOX_ID], &IMAGE_MESSAGE_BOX);
}

// Ids outside 0 to 31, or of another kind, give nothing instead of reading past the table.
TEST(CorvaneTest, LookupsRefuseIdsOutOfRangeOrOfAnotherKind)
{
	// One below the range, the first past it, and one far past it.
	const int BAD_IDS[] = {-1, RESOURCE_ID_MAX, 1000};
	for (int anId : BAD_IDS)
	{
		EXPECT_EQ(GetImageById(anId), nullptr);
		EXPECT_EQ(GetFontById(anId), nullptr);
		EXPECT_EQ(GetSoundById(anId), -1);
		EXPECT_EQ(GetImageRefById(anId), nullptr);
		EXPECT_EQ(GetFontRefById(anId), nullptr);
		EXPECT_EQ(GetSoundRefById(anId), nullptr);
		EXPECT_EQ(LoadImageById(nullptr, anId), nullptr);
		EXPECT_FALSE(ReplaceImageById(nullptr, anId, nullptr));
	}
	EXPECT_EQ(GetImageById(FONT_CORVANE_ID), nullptr);
	EXPECT_EQ(GetFontById(SOUND_FOUND_ID), nullptr);
	EXPECT_EQ(GetSoundById(IMAGE_ARROW_ID), -1);
	// The address of a variable is available even before anything has been extracted into it.
	EXPECT_EQ(GetSoundRefById(SOUND_FOUND_ID), &SOUND_FOUND);
	EXPECT_EQ(GetFontRefById(FONT_CORVANE_ID), &FONT_CORVANE);
}

TEST(CorvaneTest, ExtractionByNameKnowsOnlyTheThreeGroupsExactly)
{
	EXPECT_FALSE(ExtractResourcesByName(nullptr, "init"));
	EXPECT_FALSE(ExtractResourcesByName(nullptr, "Game"));
	EXPECT_FALSE(ExtractResourcesByName(nullptr, ""));
}

TEST_F(GameFixture, ExtractedGroupsFillEveryVariableAndLookupsFindThem)
{
	RunUntilBoard();
	for (int i = 0; i < RESOURCE_ID_MAX; i++)
	{
		// Zero is a valid sound number, so an empty sound is told by a negative value.
		bool isFilled = GetImageById(i) != nullptr || GetFontById(i) != nullptr || GetSoundById(i) >= 0;
		EXPECT_TRUE(isFilled) << GetStringIdById(i);
	}
	EXPECT_EQ(GetIdByImage(IMAGE_MESSAGE_BOX), IMAGE_MESSAGE_BOX_ID);
	EXPECT_EQ(GetIdByFont(FONT_CORVANEMEDIUM), FONT_CORVANEMEDIUM_ID);
	EXPECT_EQ(GetIdBySound(SOUND_WALL), SOUND_WALL_ID);
	MemoryImage aStranger;
	EXPECT_EQ(GetIdByImage(&aStranger), RESOURCE_ID_MAX);
	EXPECT_EQ(GetImageById(IMAGE_TOOLTIP_ARROWS_ID)->mNumCols, 6);
	// Loading an image that is already present gives back the same one.
	EXPECT_EQ(LoadImageById(mApp->mResourceManager, IMAGE_FLAME_ID), IMAGE_FLAME);
}

TEST_F(GameFixture, ReplacedImageIsHeldByTheManagerAndFoundById)
{
	RunUntilBoard();
	MemoryImage* anImage = new MemoryImage();
	// Both the variable and the manager's own entry have to change, or a later fetch by name would
	// bring back the old image.
	ASSERT_TRUE(ReplaceImageById(mApp->mResourceManager, IMAGE_BIGFLARE_ID, anImage));
	EXPECT_EQ(IMAGE_BIGFLARE, anImage);
	EXPECT_EQ(static_cast<MemoryImage*>(mApp->mResourceManager->GetImage("IMAGE_BIGFLARE")), anImage);
	// The lookup map follows the variables only after an extraction asks for it.
	gNeedRecalcVariableToIdMap = true;
	EXPECT_EQ(GetIdByImage(anImage), IMAGE_BIGFLARE_ID);
}

TEST_F(GameFixture, FailedExtractionKeepsTheVariablesFetchedBeforeIt)
{
	Font* aCorvane = FONT_CORVANE;
	mApp->mResourceManager->DeleteFont("FONT_CORVANEMEDIUM");
	// Cleared by hand, so that the last check shows the failed fetch put no font here.
	FONT_CORVANEMEDIUM = nullptr;
	EXPECT_FALSE(ExtractInitResources(mApp->mResourceManager));
	EXPECT_EQ(FONT_CORVANE, aCorvane);
	EXPECT_EQ(FONT_CORVANEMEDIUM, nullptr);
}

} // namespace

namespace
{

// Runs in a fresh process, where no extraction has touched the variables yet.
TEST(CorvaneDeathTest, VariablesStartEmptyAndSoundsAtMinusOne)
{
	// This style starts the test program again for the child. A plain fork would inherit variables
	// that earlier tests had filled.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child reports through its exit code, 0 when all the variables are empty.
	EXPECT_EXIT(
		{
			bool isEmpty = true;
			for (int i = 0; i < RESOURCE_ID_MAX; i++)
				isEmpty = isEmpty && GetImageById(i) == nullptr && GetFontById(i) == nullptr && GetSoundById(i) <= -1;
			exit(isEmpty && SOUND_FOUND == -1 ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}

} // namespace
