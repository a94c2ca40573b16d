#include "menus/CheatCode.h"

#include "common/CheatMode.h"
#include "play/Player.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

class CheatCodeTest : public ::testing::Test
{
protected:
	void SetUp() override { gCheatMode = 0; }
	void TearDown() override { gCheatMode = 0; }

	// Types theText and gives the positions at which the code was completed.
	std::vector<size_t> Completions(const std::string& theText)
	{
		std::vector<size_t> aPositions;
		for (size_t i = 0; i < theText.size(); i++)
			if (mMatcher.Type(theText[i]))
				aPositions.push_back(i);
		return aPositions;
	}

	CheatMatcher mMatcher;
};

TEST_F(CheatCodeTest, Inputs)
{
	const struct
	{
		const char* mTyped;
		std::vector<size_t> mCompleted;
	} aCases[] = {
		{"qazmer", {5}},
		{"qqazmer", {}},      // the wrong q empties the count but does not start again
		{"qazmeqazmer", {}},
		{"QAZMER", {}},       // shifted letters are other characters
		{"qAzmer", {}},
		{"xqazmer", {6}},     // the character after a wrong one starts afresh
		{"qazme\rqazmer", {11}},
		{"qazmerqazmer", {5, 11}}, // the caller sets the flag; here it stays off
		{"qazm", {}},
	};
	for (const auto& aCase : aCases)
	{
		CheatMatcher aFresh;
		mMatcher = aFresh;
		EXPECT_EQ(Completions(aCase.mTyped), aCase.mCompleted) << aCase.mTyped;
	}
}

TEST_F(CheatCodeTest, NothingIsCollectedWhileTheCheatIsOn)
{
	gCheatMode = 1;
	EXPECT_EQ(Completions("qazmer"), std::vector<size_t>{});
	EXPECT_EQ(Completions("qaz"), std::vector<size_t>{});
	gCheatMode = 0;
	EXPECT_EQ(Completions("qazmer"), std::vector<size_t>{5}) << "the letters typed while on were not kept";
}

} // namespace
