/*
 * Defines the observer pointer, which callers must test for null.
 */
#include "shell/ShellObserver.h"

namespace Fenwix
{

ShellObserver* gShellObserver = nullptr;

} // namespace Fenwix
