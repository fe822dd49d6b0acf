/*
 * Checks how secrets are masked with *** in log texts and property sets, and how long texts are
 * shortened. A text is searched for names such as password or access_token and the value behind
 * them is replaced; in a property set the property's own name counts as well.
 */
#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Diagnostics::Logging {
namespace log_redaction_test {

namespace {

TEST(LogRedactionTest, TokenLikeValuesAreMaskedWhereverTheyStand)
{
    struct Case
    {
        const char* text;
        const char* redacted;
    };
    // A value ends at the closing quote in JSON and at & or # in a query, so what follows stays
    // readable. After Authorization the scheme is masked too. A name has to match whole:
    // my_access_token_count is left alone.
    const Case cases[] = {
        {R"({"access_token":"eyJ.abc","expires_in":3600})", R"({"access_token":"***","expires_in":3600})"},
        {R"({"refresh_token" : "r-1", "id_token": "i-2"})", R"({"refresh_token" : "***", "id_token": "***"})"},
        {"grant_type=password&password=hunter2&user=a", "grant_type=password&password=***&user=a"},
        {"https://x/cb?code=1&access_token=abc#x", "https://x/cb?code=1&access_token=***#x"},
        {"Authorization: Bearer eyJhbGciOi.x.y", "Authorization: ***"},
        {"authorization=Basic dXNlcjpwYXNz", "authorization=***"},
        {"'Password': 'it''s'", "'Password': '***''s'"},
        {"Not Found - no such document", "Not Found - no such document"},
        {"my_access_token_count=3", "my_access_token_count=3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogRedaction::Redact(QString::fromUtf8(c.text)), QString::fromUtf8(c.redacted)) << c.text;
    EXPECT_TRUE(LogRedaction::Redact(QString()).isNull());
}

TEST(LogRedactionTest, LongTextsAreCutAfterRedaction)
{
    const QString longText = QStringLiteral("password=secret ") + QString(10000, QLatin1Char('x'));
    const QString cut = LogRedaction::Redact(longText);
    EXPECT_TRUE(cut.startsWith("password=*** xxx"));
    EXPECT_FALSE(cut.contains("secret"));
    EXPECT_EQ(cut.left(LogRedaction::MaxTextLength).size(), LogRedaction::MaxTextLength);
    // Masking secret saves 3 characters, so 16 + 10000 become 10013, and the note counts how many
    // of those exceed MaxTextLength.
    EXPECT_TRUE(cut.endsWith(QStringLiteral("... [%1 characters cut]").arg(longText.size() - 3 - LogRedaction::MaxTextLength)));
}

TEST(LogRedactionTest, PropertiesNamedLikeSecretsAreMaskedWhole)
{
    const LogProperties properties{{"Authorization", "Bearer abc"}, {"Uri", "https://x/?id_token=t"}, {"Empty", QString()}};
    const LogProperties redacted = LogRedaction::Redact(properties);
    // The name alone masks the whole value here, while Uri keeps its text up to the token. A null
    // value stays null and still counts.
    EXPECT_EQ(redacted.Value("Authorization"), "***");
    EXPECT_EQ(redacted.Value("Uri"), "https://x/?id_token=***");
    EXPECT_TRUE(redacted.Value("Empty").isNull());
    EXPECT_EQ(redacted.Count(), 3);
}

} // namespace

} // namespace log_redaction_test
} // namespace Kestrova::Shared::Diagnostics::Logging
