#include "common/CheatMode.h"

namespace Fenwix
{

int gCheatMode = 0;

} // namespace Fenwix
