// The suite's skip check runs this program's entries (SkipCheck.cmake): a test that passes and one
// that is skipped, as a test is when what it needs is missing.
#include <gtest/gtest.h>

namespace
{

TEST(SkipProbeTest, Passes)
{
	SUCCEED();
}

TEST(SkipProbeTest, IsSkipped)
{
	GTEST_SKIP() << "skipped, as a test is without what it needs";
}

} // namespace
