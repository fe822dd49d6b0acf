/*
 * Drives a real LocalizationService over the Qt resources under :/TestStrings and compares its
 * texts, filled patterns and errors. Each test on the fixture starts with the en-US override and
 * switches to German itself where it needs to. Setting the override also moves the process-wide
 * default QLocale, so that state has to be put back after each test.
 */
#include "Kv.Shared.Services/Localization/LocalizationService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Services::Localization {
namespace localization_service_test {

namespace {

class LocalizationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { service.SetLanguageOverride(QStringLiteral("en-US")); }
    // The default QLocale outlives the service. Left as it is, it would carry the last language,
    // and with it the number format, into later tests of the same process.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    LocalizationService service{QStringLiteral(":/TestStrings")};
};

TEST_F(LocalizationServiceTest, LooksUpFormatsAndFallsBackToTheKey)
{
    struct Case
    {
        const char* key;
        QVariantList args;
        // The result of LocalizeByKeyOrDefault; expectedRaw is that of LocalizeByKeyOrDefaultRaw
        // for the same key and arguments.
        QString expected;
        QString expectedRaw;
    };
    const Case cases[] = {
        {"Ok", {}, u"OK"_qs, u"OK"_qs},
        {"NoSuchKey", {}, u"NoSuchKey"_qs, u"NoSuchKey"_qs},
        {"Empty", {}, u"Empty"_qs, u"Empty"_qs},
        // Text arguments are keys themselves in the non-raw form.
        {"PagesOfDocument", {3, u"Back"_qs}, u"3 pages of Back"_qs, u"3 pages of Back"_qs},
        {"PagesOfDocument", {3, u"Ok"_qs}, u"3 pages of OK"_qs, u"3 pages of Ok"_qs},
        // A key without text is its own pattern.
        {"{0}", {5}, u"5"_qs, u"5"_qs},
        // Only the raw form formats a pattern without arguments.
        {"Braces", {}, u"{{literal}}"_qs, u"{literal}"_qs},
        {"{0}", {u""_qs}, u"{0}"_qs, u"{0}"_qs},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(service.LocalizeByKeyOrDefault(key, c.args), c.expected) << c.key;
        EXPECT_EQ(service.LocalizeByKeyOrDefaultRaw(key, c.args), c.expectedRaw) << c.key;
    }
}

TEST_F(LocalizationServiceTest, AMissingArgumentIsAFormatError)
{
    // The pattern needs a count and a name. The list {1} fills only the count, and the call must
    // throw rather than return a half-filled text.
    EXPECT_THROW(service.LocalizeByKeyOrDefault(u"PagesOfDocument"_qs, {1}), Diagnostics::FormatException);
}

TEST_F(LocalizationServiceTest, TheOverrideChoosesTheLanguageAndEnglishFillsItsGaps)
{
    service.SetLanguageOverride(u"de-DE"_qs);
    EXPECT_EQ(service.GetLanguageOverride(), u"de-DE"_qs);
    EXPECT_EQ(QLocale().name(), u"de_DE"_qs);
    EXPECT_EQ(service.LocalizeByKeyOrDefault(u"Back"_qs, {}), u"Zurück"_qs);
    // The number follows the language too: 2.5 is written 2,5. Back is looked up in German before
    // it is inserted.
    EXPECT_EQ(service.LocalizeByKeyOrDefault(u"PagesOfDocument"_qs, {2.5, u"Back"_qs}), u"2,5 Seiten von Zurück"_qs);
    // The result differs from the key, so it shows that the English text is tried before the key
    // itself is returned.
    EXPECT_EQ(service.LocalizeByKeyOrDefault(u"OnlyEnglish"_qs, {}), u"Only in English"_qs);

    // An empty code clears the override; it is not refused as an unsupported language.
    service.SetLanguageOverride(QString());
    EXPECT_EQ(service.GetLanguageOverride(), QString());
}

TEST_F(LocalizationServiceTest, AnUndeclaredLanguageIsRefusedAndTheOverrideStays)
{
    // A known override is set first, so that the last check can show that neither refused call
    // changed it.
    service.SetLanguageOverride(u"de-DE"_qs);
    try {
        service.SetLanguageOverride(u"fr-FR"_qs);
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), u"Specified language code fr-FR is not supported."_qs);
    }
    // Exact comparison: a different case is another code.
    EXPECT_THROW(service.SetLanguageOverride(u"de-de"_qs), Diagnostics::ArgumentException);
    EXPECT_EQ(service.GetLanguageOverride(), u"de-DE"_qs);
}

TEST_F(LocalizationServiceTest, SupportedLanguagesListEnglishFirst)
{
    // Plain sorting would put de-DE first, so this comparison also pins English to the front.
    EXPECT_EQ(service.GetSupportedLanguageCodes(), (QStringList{u"en-US"_qs, u"de-DE"_qs}));
    // A path without strings still gives a usable service: it lists no languages, and a look-up
    // returns the key Ok rather than the text OK.
    LocalizationService none(u":/NoStringsHere"_qs);
    EXPECT_TRUE(none.GetSupportedLanguageCodes().isEmpty());
    EXPECT_EQ(none.LocalizeByKeyOrDefault(u"Ok"_qs, {}), u"Ok"_qs);
}

} // namespace

} // namespace localization_service_test
} // namespace Kestrova::Shared::Services::Localization
