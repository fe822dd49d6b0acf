/*
 * Holds two address checks, the share dialog's EmailValidator and the shared IsValidEmailAddress,
 * to one table of expected answers. ByThePattern gives a third opinion from a regular expression,
 * which is asked only for addresses within the length limit that are not blank.
 */
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"

#include "Kv.Shared.Types/StringExtensions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace email_address_check_test {

using Kestrova::Shared::Types::StringExtensions;
using Kestrova::Views::Dashboard::v2::Share::ShareViewModel;

// The rule as written, read with an anchored, case-blind expression.
bool ByThePattern(const QString& text)
{
    // Built once, on the first call. The classes spell out a-z only, so the case-blind option is
    // what lets capitals through. The domain needs at least one label with a dot after it, and a
    // last label that starts and ends with a letter or a listed non-ASCII character: "c0m1" fails
    // on its final 1, not on the 0 inside. One closing dot is allowed.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^((([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])+(\.([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])+)*)|((\x22)((((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(([\x01-\x08\x0b\x0c\x0e-\x1f\x7f]|\x21|[\x23-\x5b]|[\x5d-\x7e]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(\\([\x01-\x09\x0b\x0c\x0d-\x7f]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}]))))*(((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(\x22)))@((([a-z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(([a-z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])([a-z]|\d|-|\.|_|~|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])*([a-z]|\d|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])))\.)+(([a-z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])|(([a-z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])([a-z]|\d|-|\.|_|~|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])*([a-z]|[\x{00A0}-\x{D7FF}\x{F900}-\x{FDCF}\x{FDF0}-\x{FFEF}])))\.?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DontCaptureOption);
    return pattern.match(text).hasMatch();
}

struct Case
{
    const char* What;
    QString Text;
    bool Valid;
};

TEST(EmailAddressCheckTest, TheDialogsCheckAddressesAsTheRuleSays)
{
    // 64 + "@" + 185 + ".com" = 254 characters.
    const QString longest = QString(64, u'a') + u'@' + QString(185, u'b') + QStringLiteral(".com");
    // Both boundary cases rest on this length: one more "a" in front makes 255, which must be
    // refused.
    ASSERT_EQ(longest.size(), 254);
    const Case cases[] = {
        {"plain", "anna@example.com", true},
        {"domain ending in a dot", "anna@example.com.", true},
        {"last label ending in a digit", "anna@example.c0m1", false},
        {"capitals", "ANNA.Berg@EXAMPLE.COM", true},
        {"only spaces", "    ", false},
        {"empty", "", false},
        {"quoted local part", R"("anna berg"@example.com)", true},
        {"no domain label", "anna@example", false},
        {"254 characters", longest, true},
        {"255 characters", QString(65, u'a') + u'@' + QString(185, u'b') + QStringLiteral(".com"), false},
        {"10,000 characters", QString(9990, u'a') + QStringLiteral("@b.example"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Both entry points get the same expectation, so they cannot drift apart unnoticed.
        EXPECT_EQ(ShareViewModel::EmailValidator(c.Text), c.Valid);
        EXPECT_EQ(StringExtensions::IsValidEmailAddress(c.Text), c.Valid);
        // Under the length limit the landed check and the rule agree.
        if (c.Text.size() <= 254 && !c.Text.trimmed().isEmpty()) {
            // The pattern has no length limit and would accept the 255-character address, so
            // asking it there would contradict the expected false.
            EXPECT_EQ(ByThePattern(c.Text), c.Valid);
        }
    }
}

} // namespace email_address_check_test
