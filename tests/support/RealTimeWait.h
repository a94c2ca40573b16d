#ifndef TESTS_SUPPORT_REALTIMEWAIT_H
#define TESTS_SUPPORT_REALTIMEWAIT_H

// Work that runs in real time beside a test (another thread, the mixer playing a sound, the display
// server) is waited for on the clock: a loaded machine takes longer in seconds, never in polls.

#include <chrono>
#include <functional>

namespace Fenwix
{
namespace Test
{

// Polls theCondition about every millisecond until it holds or theLimit has passed; whether it held.
bool WaitInRealTime(const std::function<bool()>& theCondition, std::chrono::milliseconds theLimit);

} // namespace Test
} // namespace Fenwix

#endif
