#ifndef TESTS_SUPPORT_FILEFAULTS_H
#define TESTS_SUPPORT_FILEFAULTS_H

// Faults in writing files: writes that fail part-way, and faults at the rename that puts a replaced
// file in place. Every rename() of a test program passes through tests/support: it renames unless
// a test asks for a fault.

#include <cstddef>
#include <functional>

namespace Fenwix
{
namespace Test
{

// Runs theWrite with writes to files limited to theBytes per file: a write beyond fails (EFBIG)
// rather than raising the signal. Returns what theWrite returns.
bool WithFileSizeLimit(size_t theBytes, const std::function<bool()>& theWrite);

// Runs theWrite in a child process that is killed (SIGKILL) at its first rename, as a crash after
// the new file is written and before it is renamed over the old one would; true when the child
// died that way.
bool KilledAtRename(const std::function<void()>& theWrite);

// While one lives, every rename fails (EIO) and changes nothing.
class FailingRenames
{
public:
	FailingRenames();
	~FailingRenames();
	FailingRenames(const FailingRenames&) = delete;
	FailingRenames& operator=(const FailingRenames&) = delete;
};

} // namespace Test
} // namespace Fenwix

#endif
