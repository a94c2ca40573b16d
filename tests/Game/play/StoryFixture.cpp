/*
 * Defines two static members, which start out null and false.
 */
#include "StoryFixture.h"

namespace PlayTest
{

std::unique_ptr<::TempFolder> StoryFixture::gData;
bool StoryFixture::gWritten = false;

} // namespace PlayTest
