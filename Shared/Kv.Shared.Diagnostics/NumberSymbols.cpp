/*
 * Takes all the symbols from one locale up front.
 */
#include "Kv.Shared.Diagnostics/NumberSymbols.h"

namespace Kestrova::Shared::Diagnostics {

// GroupIsSpace reads Group, so Group must stay declared before it: members initialise in
// declaration order.
NumberSymbols::NumberSymbols(const QLocale& locale)
    : Decimal(locale.decimalPoint())
    , Group(locale.groupSeparator())
    , Negative(locale.negativeSign())
    , Positive(locale.positiveSign())
    , Percent(locale.percent())
    , GroupIsSpace(Group == u"\u00A0" || Group == u"\u202F")
{
}

} // namespace Kestrova::Shared::Diagnostics
