/*
 * Checks a formatter that fills numbered placeholders, with optional width and number format, from
 * arguments of mixed types. The locale passed first decides the number signs, and malformed input
 * throws instead of yielding partial text.
 */
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <gtest/gtest.h>

namespace composite_formatter_test {

using namespace Kestrova::Shared::Types::Numerics;
using Kestrova::Shared::Types::Geometry::Enumerations::LineJoin;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// Stands for a user type that the formatter can print through its ToString member.
struct Labelled {
    QString ToString() const { return QStringLiteral("labelled"); }
};

} // namespace

TEST(CompositeFormatter, FillsItemsInOrderWithFormats)
{
    EXPECT_EQ(CompositeFormatter::Format(English, u"{0} items", 3), "3 items");
    EXPECT_EQ(CompositeFormatter::Format(English, u"{0}: {1:F3}{2}", QStringLiteral("Angle"), 180.0, u"\u00B0"),
              QStringLiteral(u"Angle: 180.000\u00B0"));
    EXPECT_EQ(CompositeFormatter::Format(German, u"{0}: {1:F3}", "x", 1.5), "x: 1,500");
    EXPECT_EQ(CompositeFormatter::Format(English, u"{1}{0}{1}", "a", "b"), "bab");
    // Doubled braces are literal: {{ gives {, then {0} gives 5, then }} gives }.
    EXPECT_EQ(CompositeFormatter::Format(English, u"{{{0}}}", 5), "{5}");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(CompositeFormatter::Format(English, u"[{0,4}|{0,-4}]", 7), "[   7|7   ]");
    EXPECT_EQ(CompositeFormatter::Format(English, u"{0:X8}", 255u), "000000FF");
    EXPECT_EQ(CompositeFormatter::Format(English, u"{0} {1}", LineJoin::Bevel, true), "Bevel True");
    EXPECT_EQ(CompositeFormatter::Format(English, u"{0}", Labelled()), "labelled");
    EXPECT_EQ(CompositeFormatter::Format(English, u"({0} - {1})", 4, 9), "(4 - 9)");
    // Without a locale argument the default one applies, so the expected minus sign is taken from
    // it.
    EXPECT_EQ(CompositeFormatter::Format(u"{0}", -1), QLocale().negativeSign() + QStringLiteral("1"));
}

TEST(CompositeFormatter, MalformedItemsThrow)
{
    // The last entry is well formed but asks for a second argument when one is passed.
    const char16_t* bad[] = {u"{", u"}", u"{0", u"{x}", u"{0:F2", u"{0,}", u"{1}"};
    for (const char16_t* format : bad)
        EXPECT_ANY_THROW(CompositeFormatter::Format(English, format, 1)) << QString::fromUtf16(format).toStdString();
    // D is an integer format, so a fractional argument is rejected rather than rounded.
    EXPECT_ANY_THROW(CompositeFormatter::Format(English, u"{0:D2}", 1.5));
}

} // namespace composite_formatter_test
