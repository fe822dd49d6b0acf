/*
 * Checks how tool-type enum values become localization keys, through the converter object, its
 * typed static form and the registry. The fixture puts a counting fake into the shared Localizer
 * before each test, so a result such as [KvPdfToolTypePen1] shows exactly which key was asked for.
 * The last test uses the same counter to show that search candidates are localized on demand.
 */
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Extensions/KvPdfToolTypeExtensions.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace enum_localize_converter_test {

using namespace Kestrova;
using namespace Kestrova::Converters;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// Gives each key back in brackets and counts the look-ups.
class CountingLocalization : public Shared::Services::Localization::ILocalizationService
{
public:
    int Calls = 0;
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override
    {
        ++Calls;
        return u'[' + key + u']';
    }
    // Forwards to the other look-up, so a raw look-up also adds exactly one to Calls.
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return LocalizeByKeyOrDefault(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

class EnumLocalizeConverterTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the counter starts at zero and look-ups go
    // to this test's own fake.
    void SetUp() override { Shared::Services::Localization::Localizer::SetService(_localization); }
    std::shared_ptr<CountingLocalization> _localization = std::make_shared<CountingLocalization>();
};

TEST_F(EnumLocalizeConverterTest, KeyForms)
{
    struct Case
    {
        const char* Name;
        QVariant Value;
        QVariant Parameter;
        QString Expected;
    };
    // A value with an enumerator gives the type name plus the enumerator name; one without gives
    // the type name plus its number, so 6 becomes KvPdfToolType6. A parameter that is not blank
    // goes in front as a path part, so "file" gives /file/ and then the key.
    const Case cases[] = {
        {"named", QVariant::fromValue(KvPdfToolType::Pen1), {}, QStringLiteral("[KvPdfToolTypePen1]")},
        {"resource file", QVariant::fromValue(KvPdfToolType::Pen1), QStringLiteral("file"), QStringLiteral("[/file/KvPdfToolTypePen1]")},
        {"blank parameter", QVariant::fromValue(KvPdfToolType::Pan), QStringLiteral("  "), QStringLiteral("[KvPdfToolTypePan]")},
        {"empty parameter", QVariant::fromValue(KvPdfToolType::Pan), QString(), QStringLiteral("[KvPdfToolTypePan]")},
        {"unnamed 6", QVariant::fromValue(static_cast<KvPdfToolType>(6)), {}, QStringLiteral("[KvPdfToolType6]")},
        {"unnamed 100", QVariant::fromValue(static_cast<KvPdfToolType>(100)), {}, QStringLiteral("[KvPdfToolType100]")},
    };
    const EnumLocalizeConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(converter.Convert(c.Value, c.Parameter).toString(), c.Expected);
    }
    // The typed form gives the same keys.
    EXPECT_EQ(EnumLocalizeConverter::Convert(static_cast<KvPdfToolType>(100)), QStringLiteral("[KvPdfToolType100]"));
    EXPECT_EQ(EnumLocalizeConverter::Convert(KvPdfToolType::Pen1, QStringLiteral("file")), QStringLiteral("[/file/KvPdfToolTypePen1]"));
    EXPECT_EQ(ConverterRegistry::Instance()
                  .convert(QStringLiteral("Converters.EnumLocalizeConverter"), QVariant::fromValue(KvPdfToolType::Callout))
                  .toString(),
              QStringLiteral("[KvPdfToolTypeCallout]"));
}

TEST_F(EnumLocalizeConverterTest, RefusesOtherValuesAndTwoWayBinding)
{
    const EnumLocalizeConverter converter;
    // A plain int is refused, so a caller must wrap the enum value itself with fromValue.
    EXPECT_THROW(converter.Convert(3, {}), Shared::Diagnostics::InvalidCastException);
    try {
        converter.ConvertBack(QStringLiteral("Pen"), {});
        // Reached only if ConvertBack returns; without it the test would pass when nothing is
        // thrown.
        ADD_FAILURE() << "no error";
    } catch (const Shared::Diagnostics::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("EnumLocalizeConverter does not support two-way binding."));
    }
}

TEST_F(EnumLocalizeConverterTest, CandidatesStopWhenTheConsumerStops)
{
    const auto candidates = KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(KvPdfToolType::Callout);
    // Asking for the candidates must not localize yet; a higher count here would mean the list was
    // built at once.
    EXPECT_EQ(_localization->Calls, 0);
    for (const QString& candidate : candidates.Enumerate()) {
        EXPECT_EQ(candidate, QStringLiteral("[KvPdfToolTypeCallout]"));
        // Leaving after the first candidate must cost one look-up, not six.
        break;
    }
    EXPECT_EQ(_localization->Calls, 1);
    // ToVector starts again from the first candidate, although the loop above stopped early, and
    // walks to the end. Callout has six candidates; the unnamed 100 has just the one made from its
    // number.
    EXPECT_EQ(candidates.ToVector().size(), 6u);
    EXPECT_EQ(KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(static_cast<KvPdfToolType>(100)).ToVector(),
              std::vector<QString>{QStringLiteral("[KvPdfToolType100]")});
}

} // namespace enum_localize_converter_test
