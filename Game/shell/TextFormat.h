#ifndef GAME_SHELL_TEXTFORMAT_H
#define GAME_SHELL_TEXTFORMAT_H

// String-table texts that carry numbers ("%d" in a header such as "findobjects") are filled in by
// hand: a text comes from the data, so it never reaches printf as a format.

#include "core/Common.h"

namespace Fenwix
{

// theFormat with its first "%d" replaced by theFirst (and, in the second form, its next "%d" by
// theSecond), "%%" written as "%", and every other "%" sequence, a "%d" beyond the numbers
// included, written as it stands.
FenwixString FormatTextNumbers(const FenwixString& theFormat, int theFirst);
FenwixString FormatTextNumbers(const FenwixString& theFormat, int theFirst, int theSecond);

} // namespace Fenwix

#endif
