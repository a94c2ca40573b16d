/*
 * Checks that SavedStateReader is stricter than the typed reads of CSerialization: a value must be
 * present, parse as a whole and lie within the caller's limits. Each test fills a store, wraps a
 * reader round it and looks at Ok() and Error(). A failure sticks to its reader, so the float and
 * boolean test gives each refused value a reader of its own.
 */
#include "common/SavedStateReader.h"
#include "common/Serialize.h"

#include <gtest/gtest.h>

namespace
{

using Fenwix::CSerialization;
using Fenwix::SavedStateReader;

struct IntCase
{
	const char* mValue; // null: the key is absent
	bool mIsAccepted;
	// Compared only when mIsAccepted is true; the refused cases leave it at 0.
	int mExpected;
};

TEST(SavedStateReaderTest, IntegersParseCompletelyAndStayInRange)
{
	const IntCase aCases[] = {
		{"7", true, 7},       {"-3", true, -3},   {"0", true, 0},    {"10", true, 10},
		{"11", false, 0},     {"-4", false, 0},   {"", false, 0},    {"7x", false, 0},
		{" 7", false, 0},     {"+7", false, 0},   {"-", false, 0},   {"1.0", false, 0},
		{"99999999999999999999", false, 0},        {nullptr, false, 0},
	};
	for (const IntCase& aCase : aCases)
	{
		CSerialization aStore;
		if (aCase.mValue != nullptr)
			aStore.Write("k", aCase.mValue);
		SavedStateReader aReader(aStore);
		// Both limits are inclusive: -3 and 10 pass, -4 and 11 are refused.
		int aValue = aReader.Int("k", -3, 10);
		SCOPED_TRACE(aCase.mValue != nullptr ? aCase.mValue : "(absent)");
		EXPECT_EQ(aReader.Ok(), aCase.mIsAccepted);
		if (aCase.mIsAccepted)
			EXPECT_EQ(aValue, aCase.mExpected);
		else
			EXPECT_NE(aReader.Error().find("\"k\""), std::string::npos);
	}
}

TEST(SavedStateReaderTest, BooleansAndFloatsAsTheStoreWritesThem)
{
	CSerialization aStore;
	aStore.WriteB("yes", true);
	aStore.WriteB("no", false);
	aStore.WriteF("f", 1.5f);
	aStore.Write("two", "2");
	aStore.Write("nan", "nan");
	aStore.Write("text", "");

	SavedStateReader aReader(aStore);
	EXPECT_TRUE(aReader.Bool("yes"));
	EXPECT_FALSE(aReader.Bool("no"));
	EXPECT_FLOAT_EQ(aReader.Float("f", 0.0f, 2.0f), 1.5f);
	EXPECT_EQ(aReader.Text("text"), "");
	EXPECT_TRUE(aReader.Ok());

	SavedStateReader aBadBool(aStore);
	aBadBool.Bool("two");
	EXPECT_FALSE(aBadBool.Ok());
	SavedStateReader aBadFloat(aStore);
	aBadFloat.Float("nan", -1.0f, 1.0f);
	EXPECT_FALSE(aBadFloat.Ok());
	SavedStateReader aFloatRange(aStore);
	aFloatRange.Float("f", 0.0f, 1.0f);
	EXPECT_FALSE(aFloatRange.Ok());
}

TEST(SavedStateReaderTest, KeepsTheFirstFailure)
{
	CSerialization aStore;
	aStore.WriteI("a", 5);
	SavedStateReader aReader(aStore);
	aReader.Int("missing", 0, 1);
	aReader.Fail("second");
	// The stored 5 lies outside 0 to 1, so this is a further failure, and it too must not replace
	// the first message.
	aReader.Int("a", 0, 1);
	EXPECT_EQ(aReader.Error(), "key \"missing\" is missing");
}

} // namespace
