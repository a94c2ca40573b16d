/*
 * Polls a condition against the steady clock, which changes to the system time do not move.
 */
#include "support/RealTimeWait.h"

#include <thread>

namespace Fenwix
{
namespace Test
{

bool WaitInRealTime(const std::function<bool()>& theCondition, std::chrono::milliseconds theLimit)
{
	const std::chrono::steady_clock::time_point anEnd = std::chrono::steady_clock::now() + theLimit;
	while (!theCondition())
	{
		// A last look, since the condition may have come true since the loop's test.
		if (std::chrono::steady_clock::now() > anEnd)
			return theCondition();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return true;
}

} // namespace Test
} // namespace Fenwix
