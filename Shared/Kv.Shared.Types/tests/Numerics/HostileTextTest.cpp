// Text from users and files: every reader and the formatter must give a
// value or a clear error, never crash or hang, whatever the text.
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace Kestrova::Shared::Types::Numerics;
using Kestrova::Shared::Diagnostics::Exception;
using Kestrova::Shared::Diagnostics::NumberFormatter;
using Kestrova::Shared::Types::Color::ColorComponents;

namespace {

// Draws a length from 0 to maxLength, both included, then picks each character independently, so
// empty text also occurs. The alphabet must not be empty, because the index range would then be 0
// to -1.
QString RandomText(std::mt19937& random, const QString& alphabet, int maxLength)
{
    QString text;
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    for (int i = 0; i < length; ++i)
        text.append(alphabet[std::uniform_int_distribution<int>(0, alphabet.size() - 1)(random)]);
    return text;
}

// Swallows the library's own Exception and what derives from it. Anything else, such as an
// unrelated standard exception, passes through and fails the test, which is how a wrong kind of
// failure is noticed. Returned values are not checked.
template <typename F>
void OnlyCleanErrors(F&& call)
{
    try {
        call();
    } catch (const Exception&) {
    }
}

} // namespace

TEST(HostileText, RandomTextIsReadOrRefused)
{
    // The constant seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240613);
    const QString alphabet = QStringLiteral("0123456789 .,'\"/-+()eExX#;%\\\u00A0\u2212abc");
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::French)};
    for (int i = 0; i < 4000; ++i) {
        const QString text = RandomText(random, alphabet, 24);
        const QLocale& locale = locales[i % 3];
        OnlyCleanErrors([&] { LengthUnitExtensions::ToInches(text, locale); });
        OnlyCleanErrors([&] { ColorComponents::FromHex(text); });
        OnlyCleanErrors([&] { NumberParser::TryParseDouble(text, NumberStyles::Float | NumberStyles::AllowThousands | NumberStyles::AllowParentheses | NumberStyles::AllowTrailingSign, locale); });
        OnlyCleanErrors([&] { NumberParser::ParseInt64(text, NumberStyles::Number, locale); });
        // From here on the random text serves as the format string while the number is fixed.
        OnlyCleanErrors([&] { NumberFormatter::Format(-1234.5678, text, locale); });
        OnlyCleanErrors([&] { NumberFormatter::Format(uint64_t{987654321}, text, locale); });
        OnlyCleanErrors([&] { CompositeFormatter::Format(locale, text, 1.5, QStringLiteral("x")); });
    }
}

TEST(HostileText, HugeNumbersAreRefusedQuickly)
{
    const QString digits(100000, u'9');
    EXPECT_ANY_THROW(LengthUnitExtensions::ToInches(QStringLiteral("5' ") + digits + u'"', QLocale::c()));
    EXPECT_ANY_THROW(LengthUnitExtensions::ToInches(QStringLiteral("5' 1") + QString(100000, u'0') + u'"', QLocale::c()));
    EXPECT_ANY_THROW(ColorComponents::FromHex(digits));
    EXPECT_EQ(NumberParser::TryParseInt32(digits, NumberStyles::Integer, QLocale::c()), std::nullopt);
    // A double that is too large reads as infinity, whereas the integer reader above reports no
    // value for the same digits.
    EXPECT_EQ(NumberParser::TryParseDouble(digits, NumberStyles::Float, QLocale::c()), std::numeric_limits<double>::infinity());
    // The long run of dashes can match as a separator in many ways before the final x rules it
    // out. The result is 0, the answer for text that is not a length.
    EXPECT_EQ(LengthUnitExtensions::ToInches(QStringLiteral("5'") + QString(20000, u'-') + u'x', QLocale::c()), 0);
}
