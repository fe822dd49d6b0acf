/*
 * Checks that Localizer, a static front, hands its calls to one process-wide ILocalizationService.
 * Two tests install a fake whose answers show which instance and which form was called; the last
 * installs a real LocalizationService over :/TestStrings. An installed service stays after its
 * test ends, so each test that needs one sets its own, and the test without a service can only run
 * before them.
 */
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Services/Localization/LocalizationService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Services::Localization {
namespace localizer_test {

namespace {

// Records what reaches the service and answers with a marked text.
class FakeLocalizationService : public ILocalizationService
{
public:
    explicit FakeLocalizationService(QString mark) : _mark(std::move(mark)) {}

    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override
    {
        // Kept because the returned text shows only how many arguments came, not their types.
        // Either look-up form overwrites it.
        LastArgs = args;
        // With mark A, key Ok and no arguments this gives A:Ok/0.
        return _mark + QStringLiteral(":") + key + QStringLiteral("/") + QString::number(args.size());
    }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        LastArgs = args;
        // The raw segment tells the two forms apart: mark A, key Ok and one argument give
        // A:raw:Ok/1.
        return _mark + QStringLiteral(":raw:") + key + QStringLiteral("/") + QString::number(args.size());
    }
    void SetLanguageOverride(const QString& languageCode) override { Override = languageCode; }
    QString GetLanguageOverride() override { return Override; }
    QStringList GetSupportedLanguageCodes() override { return {QStringLiteral("en-US")}; }

    QVariantList LastArgs;
    QString Override;

private:
    // Tells instances apart, so that a test can see which of several services answered.
    QString _mark;
};

// The localizer is process-wide: the first test sees it without a service.
TEST(LocalizerTest, BeforeAServiceIsSetALookUpYieldsTheKey)
{
    // SetService refuses null, so a service cannot be taken away again that way. When the tests
    // run in another order or are repeated, skipping is all that is left.
    if (Localizer::Service())
        GTEST_SKIP() << "a service was set by an earlier test";
    EXPECT_EQ(Localizer::Localize(QStringLiteral("Ok")), QStringLiteral("Ok"));
    // Without a service the pattern is not filled either: the result stays N{0} and does not
    // become N3.
    EXPECT_EQ(Localizer::LocalizeUsingRaw(QStringLiteral("N{0}"), 3), QStringLiteral("N{0}"));
    EXPECT_EQ(Localizer::GetLanguageOverride(), QString());
    EXPECT_TRUE(Localizer::GetSupportedLanguageCodes().isEmpty());
    // Reading falls back quietly, but an override has no service to go to, so setting one throws.
    EXPECT_THROW(Localizer::SetLanguageOverride(QStringLiteral("en-US")), Diagnostics::InvalidOperationException);
}

TEST(LocalizerTest, ForwardsEveryCallToTheService)
{
    // This pointer is kept so that the fake's recorded fields can be read after the service is
    // handed over.
    auto service = std::make_shared<FakeLocalizationService>(QStringLiteral("A"));
    Localizer::SetService(service);

    EXPECT_EQ(Localizer::Localize(QStringLiteral("Ok")), QStringLiteral("A:Ok/0"));
    // The two names must act alike; with two arguments forwarded, both give A:Ok/2.
    EXPECT_EQ(Localizer::LocalizeUsing(QStringLiteral("Ok"), 1, QStringLiteral("x")),
              Localizer::LocalizeByKeyOrDefault(QStringLiteral("Ok"), 1, QStringLiteral("x")));
    EXPECT_EQ(Localizer::LocalizeUsingRaw(QStringLiteral("Ok"), 2),
              Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("Ok"), 2));
    // The comparison above would also hold if both names reached the wrong form. The literal text
    // pins them to the raw one.
    EXPECT_EQ(Localizer::LocalizeUsingRaw(QStringLiteral("Ok"), 2), QStringLiteral("A:raw:Ok/1"));

    // Arguments of mixed types are packed into one QVariantList. The C string must arrive as a
    // QString, and the numbers must keep their own types.
    Localizer::LocalizeUsing(QStringLiteral("Ok"), 7, "text", 2.5);
    // ASSERT ends the test here on a wrong size, before the indexing below could run past the
    // list.
    ASSERT_EQ(service->LastArgs.size(), 3);
    EXPECT_EQ(service->LastArgs[0].typeId(), QMetaType::Int);
    EXPECT_EQ(service->LastArgs[1].typeId(), QMetaType::QString);
    EXPECT_EQ(service->LastArgs[2].typeId(), QMetaType::Double);

    Localizer::SetLanguageOverride(QStringLiteral("de-DE"));
    EXPECT_EQ(service->Override, QStringLiteral("de-DE"));
    EXPECT_EQ(Localizer::GetLanguageOverride(), QStringLiteral("de-DE"));
    EXPECT_EQ(Localizer::GetSupportedLanguageCodes(), QStringList{QStringLiteral("en-US")});
}

TEST(LocalizerTest, ANullServiceIsRefusedAndTheOneSetStaysInUse)
{
    // The mark B tells this service from one that an earlier test left installed.
    Localizer::SetService(std::make_shared<FakeLocalizationService>(QStringLiteral("B")));
    try {
        Localizer::SetService(nullptr);
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("localization"));
    }
    // The null must be refused before the stored service is touched, so B still answers.
    EXPECT_EQ(Localizer::Localize(QStringLiteral("Ok")), QStringLiteral("B:Ok/0"));

    // A second valid service replaces the first, and the next look-up already goes to it.
    Localizer::SetService(std::make_shared<FakeLocalizationService>(QStringLiteral("C")));
    EXPECT_EQ(Localizer::Localize(QStringLiteral("Ok")), QStringLiteral("C:Ok/0"));
}

// The service start-up hands over: texts of the string resources, the key
// itself for a key without one, and the same answers through each alias.
TEST(LocalizerTest, TheApplicationsServiceAnswersThroughTheLocalizer)
{
    auto service = std::make_shared<LocalizationService>(QStringLiteral(":/TestStrings"));
    Localizer::SetService(service);
    Localizer::SetLanguageOverride(QStringLiteral("en-US"));
    // Read from the service itself, which shows that the override got there and was not just kept
    // by the localizer.
    EXPECT_EQ(service->GetLanguageOverride(), QStringLiteral("en-US"));

    EXPECT_EQ(Localizer::Localize(QStringLiteral("Ok")), QStringLiteral("OK"));
    EXPECT_EQ(Localizer::Localize(QStringLiteral("NoSuchKey")), QStringLiteral("NoSuchKey"));
    const QString key = QStringLiteral("PagesOfDocument");
    // The text argument Ok is itself a key and turns into OK, so the result tells this form from
    // the raw one, which inserts Ok unchanged.
    EXPECT_EQ(Localizer::LocalizeUsing(key, 3, QStringLiteral("Ok")), QStringLiteral("3 pages of OK"));
    EXPECT_EQ(Localizer::LocalizeByKeyOrDefault(key, 3, QStringLiteral("Ok")), QStringLiteral("3 pages of OK"));
    EXPECT_EQ(Localizer::LocalizeUsingRaw(key, 3, QStringLiteral("Ok")), QStringLiteral("3 pages of Ok"));
    EXPECT_EQ(Localizer::LocalizeByKeyOrDefaultRaw(key, 3, QStringLiteral("Ok")), QStringLiteral("3 pages of Ok"));
    EXPECT_EQ(Localizer::GetSupportedLanguageCodes(), service->GetSupportedLanguageCodes());
    // The service stays installed after the test, so its override is cleared here and not left to
    // later tests.
    Localizer::SetLanguageOverride(QString());
}

} // namespace

} // namespace localizer_test
} // namespace Kestrova::Shared::Services::Localization
