/*
 * Checks the StringExtensions helpers for emptiness, regular expressions, email addresses,
 * ligatures and measure labels. Most tests are tables of inputs with expected results, run in a
 * loop. They also pin down how null text is treated: IsMatch and the measure label check throw
 * ArgumentNullException, while the emptiness and email functions return an ordinary result.
 */
#include "Kv.Shared.Types/StringExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Types {
namespace string_extensions_test {

namespace {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentNullException;

TEST(StringExtensionsTest, EmptinessTests)
{
    const QString blank = QStringLiteral("   \t");
    EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(blank));
    EXPECT_FALSE(StringExtensions::IsNullOrEmpty(blank));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(QString()));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(QStringLiteral("")));
    EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(QString()));
    // An em space, a no-break space and a line feed, so white space is meant in the Unicode sense
    // and not just as ASCII blanks.
    EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(QString::fromUtf16(u"\u2003\u00A0\n")));
    EXPECT_FALSE(StringExtensions::IsNullOrWhiteSpace(QStringLiteral(" a ")));
}

TEST(StringExtensionsTest, IsMatchSearchesUnanchoredWithTheGivenOptions)
{
    // The pattern matches in the middle of the text, so callers that need a full match must anchor
    // it themselves.
    EXPECT_TRUE(StringExtensions::IsMatch("page 12 of 30", R"(\d+ of)"));
    EXPECT_FALSE(StringExtensions::IsMatch("PAGE", "page"));
    EXPECT_TRUE(StringExtensions::IsMatch("PAGE", "page", QRegularExpression::CaseInsensitiveOption));
    // An unclosed group is an invalid pattern, which raises an exception rather than counting as
    // no match.
    EXPECT_THROW(StringExtensions::IsMatch("x", "("), ArgumentException);
    EXPECT_THROW(StringExtensions::IsMatch(QString(), "x"), ArgumentNullException);
    EXPECT_THROW(StringExtensions::IsMatch("x", QString()), ArgumentNullException);
}

TEST(StringExtensionsTest, EmailAddressValidation)
{
    struct Case
    {
        QString email;
        bool valid;
    };
    // The accepted rows include a trailing dot after the domain, non-ASCII letters and a quoted
    // local part with a space. A domain without a dot, a last label containing digits and an empty
    // label between two dots are refused.
    const Case cases[] = {
        {"anna@example.com", true},
        {"Anna.Berg@Example.COM", true},
        {"anna.berg@example.com", true},
        {"anna+pdf@example.com", true},
        {"anna@example.com.", true},
        {QString::fromUtf16(u"j\u00F6rg@m\u00FCller.de"), true},
        {R"("anna berg"@example.com)", true},
        {"anna@example", false},
        {"anna@example.c0m1", false},
        {"anna@@example.com", false},
        {"anna@example..com", false},
        {"", false},
        {"   ", false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::IsValidEmailAddress(c.email), c.valid) << c.email.toStdString();
}

TEST(StringExtensionsTest, HostileEmailTextIsRejectedInsteadOfHanging)
{
    // Each would backtrack for minutes without a match limit.
    const QString hostile[] = {
        "a@" + QString("a.").repeated(40) + "1",
        "a@" + QString("a-").repeated(5000) + "!",
        QString("a").repeated(10000) + "@" + QString("a.a").repeated(3000) + ".1",
    };
    for (const auto& text : hostile)
        EXPECT_FALSE(StringExtensions::IsValidEmailAddress(text));
    // A local part of 61 characters and a domain of 183, with many dots and hyphens. It shows that
    // the guard against backtracking does not turn away long but valid addresses.
    const QString longValid = QString("a.").repeated(30) + "a@" + QString("a-b.").repeated(45) + "com";
    EXPECT_TRUE(StringExtensions::IsValidEmailAddress(longValid));
}

TEST(StringExtensionsTest, EmailDomainIsTheTextAfterTheAtSignOfAValidAddress)
{
    EXPECT_EQ(StringExtensions::GetEmailAddressDomain("anna@mail.example.com"), "mail.example.com");
    // Text that is not a valid address gives an empty domain instead of an exception.
    EXPECT_EQ(StringExtensions::GetEmailAddressDomain("not an address"), "");
    EXPECT_EQ(StringExtensions::GetEmailAddressDomain(QString()), "");
}

TEST(StringExtensionsTest, ExpandLigature)
{
    struct Case
    {
        char16_t character;
        const char16_t* expanded;
    };
    // One character may expand to two or three, as U+FB03 does to ffi. U+FB05 becomes a long s and
    // t, not a plain st. The last three rows have no expansion and come back unchanged.
    const Case cases[] = {
        {0x00C6, u"AE"}, {0x0153, u"oe"}, {0x1D6B, u"ue"}, {0xA732, u"AA"}, {0xA74F, u"oo"},
        {0xFB03, u"ffi"}, {0xFB05, u"\u017Ft"}, {u'a', u"a"}, {0xA73A, u"\uA73A"}, {0xA72A, u"\uA72A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::ExpandLigature(QChar(c.character)), QString::fromUtf16(c.expanded));
}

TEST(StringExtensionsTest, MeasureLabelOneToOneScale)
{
    struct Case
    {
        const char* label;
        bool oneToOne;
    };
    // Case, a trailing blank and missing blanks around the equals sign do not matter, but the
    // blank between number and unit does. In the last row the first two parts decide and the 3 ft
    // is ignored.
    const Case cases[] = {
        {"1 in = 1 in", true}, {"1 IN=1 in ", true}, {"1 in = 2 in", false},
        {"1in = 1 in", false}, {"1 cm", false},      {"1 m = 1 m = 3 ft", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::IsMeasureLabelOneToOneScale(c.label), c.oneToOne) << c.label;
    EXPECT_THROW(StringExtensions::IsMeasureLabelOneToOneScale(QString()), ArgumentNullException);
}

} // namespace

} // namespace string_extensions_test
} // namespace Kestrova::Shared::Types
