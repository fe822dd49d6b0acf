#pragma once

#include <QLocale>
#include <QString>

namespace Kestrova::Shared::Diagnostics {

// The symbols a culture writes numbers with, read once from its QLocale:
// number text is written (NumberFormatter) and read (NumberParser) with the
// same ones.
struct NumberSymbols
{
    QString Decimal;
    QString Group;
    QString Negative;
    QString Positive;
    QString Percent;
    // A no-break space as group separator, which readers also accept as a
    // plain space since users type one.
    bool GroupIsSpace = false;

    explicit NumberSymbols(const QLocale& locale);
};

} // namespace Kestrova::Shared::Diagnostics
