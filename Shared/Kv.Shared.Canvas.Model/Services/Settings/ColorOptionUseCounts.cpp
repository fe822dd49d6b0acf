// The usage counters of a page colour choice. They belong to ColorOption,
// which sits in the document library below the counters' enumeration.
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Document/ColorOption.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <iterator>
#include <optional>

namespace Kestrova::Data {

using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Enumerations::PageOverlayMode;

namespace {

// The standard colour's place after White among the counters of both
// variants, by the table entry's key (not its translated name, which may be
// missing or the same for two entries).
std::optional<int> StandardColourCounterOffset(const QString& key)
{
    // The order is part of the logic: it must match the order of the colour counters that follow
    // each base value in CampaignUseCountType. "LightGray" gives 1, "Black" 4 and "BrownBag" 8.
    static const char* const keys[] = {"LightGray", "DarkGray", "Charcoal",    "Black",
                                       "Beige",     "VintagePaper", "ButterPaper", "BrownBag"};
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        if (key == QLatin1String(keys[i]))
            return i + 1;
    }
    // An unknown key is no error: the walks then yield the general colour counter without a
    // specific one.
    return std::nullopt;
}

bool IsWhiteKey(const QString& key)
{
    // White is tested apart from the table, because the walks count it as no colour choice at all.
    return key == QLatin1String("White");
}

// Plain arithmetic on the enumeration's values, with no range check. It holds only while the
// standard colours sit directly behind both bases without gaps, so a counter inserted between them
// would shift the results.
CampaignUseCountType CounterAfter(CampaignUseCountType base, int offset)
{
    return static_cast<CampaignUseCountType>(static_cast<int>(base) + offset);
}

// Patterns are mapped one by one, so their counters may stand in any order in the enumeration. A
// pattern without a case gives nullopt, which the insert walk reports as a warning.
std::optional<CampaignUseCountType> InsertedPatternCounter(PageOverlayMode pattern)
{
    switch (pattern) {
    case PageOverlayMode::Notebook: return CampaignUseCountType::PageManipulationInsertBlankPageTemplateNotebook;
    case PageOverlayMode::GreggRuled: return CampaignUseCountType::PageManipulationInsertBlankPageTemplateGregg;
    case PageOverlayMode::PitmanRuled: return CampaignUseCountType::PageManipulationInsertBlankPageTemplatePitman;
    case PageOverlayMode::GridLightBlueOneEighthInch:
        return CampaignUseCountType::PageManipulationInsertBlankPageTemplateGraph1_8Inch;
    case PageOverlayMode::GridLightBlueOneQuarterInch:
        return CampaignUseCountType::PageManipulationInsertBlankPageTemplateGraph1_4Inch;
    case PageOverlayMode::GridLightBlueOneHalfCentimeter:
        return CampaignUseCountType::PageManipulationInsertBlankPageTemplateGraph1_2cm;
    case PageOverlayMode::GridLightBlueOneCentimeter:
        return CampaignUseCountType::PageManipulationInsertBlankPageTemplateGraph1cm;
    case PageOverlayMode::GridEngineering:
        return CampaignUseCountType::PageManipulationInsertBlankPageTemplateEngineeringGrid;
    case PageOverlayMode::IsometricLightBlueOneHalfInch:
        return CampaignUseCountType::PageManipulationInsertBlankPageTemplateIsometricGrid1_2Inch;
    case PageOverlayMode::IsometricLightBlueOneCentimeter:
        return CampaignUseCountType::PageManipulationInsertBlankPageTemplateIsometricGrid1cm;
    default: return std::nullopt;
    }
}

} // namespace

// The walks carry the operations' names, which their warnings log as the member.
namespace ColorOptionWalks {

// The key is taken by value because a generator runs on after the call that made it has returned;
// a reference could dangle between two steps.
QCoro::Generator<CampaignUseCountType> GetCampaignCreateDocumentUseCountTypes(ColorOption::Type type, QString key)
{
    if (type == ColorOption::Type::CustomColor) {
        co_yield CampaignUseCountType::CreateDocumentBlankPageColour;
        co_yield CampaignUseCountType::CreateDocumentBlankPageColourCustom;
        co_return;
    }
    // Patterns, the camera and white yield nothing when a document is created.
    if (type != ColorOption::Type::Color || IsWhiteKey(key))
        co_return;
    co_yield CampaignUseCountType::CreateDocumentBlankPageColour;
    // For "Beige" the walk yields the general colour counter and then the one five places behind
    // it.
    if (const auto offset = StandardColourCounterOffset(key))
        co_yield CounterAfter(CampaignUseCountType::CreateDocumentBlankPageColour, *offset);
}

QCoro::Generator<CampaignUseCountType> GetCampaignInsertPageUseCountTypes(ColorOption::Type type, QString key,
                                                                         PageOverlayMode pattern)
{
    // Counted for every insertion, whatever the choice; for white, the camera or a pattern of None
    // it is the only counter.
    co_yield CampaignUseCountType::PageManipulationInsert;
    switch (type) {
    case ColorOption::Type::CustomColor:
        co_yield CampaignUseCountType::PageManipulationInsertBlankPageColour;
        co_yield CampaignUseCountType::PageManipulationInsertBlankPageColourCustom;
        break;
    case ColorOption::Type::Color:
        if (IsWhiteKey(key))
            break;
        co_yield CampaignUseCountType::PageManipulationInsertBlankPageColour;
        if (const auto offset = StandardColourCounterOffset(key))
            co_yield CounterAfter(CampaignUseCountType::PageManipulationInsertBlankPageColour, *offset);
        break;
    case ColorOption::Type::Pattern:
        // Without this check None would reach the lookup, log a warning and count as a template.
        if (pattern == PageOverlayMode::None)
            break;
        if (const auto counter = InsertedPatternCounter(pattern))
            co_yield CampaignUseCountType(*counter);
        else
            Logger::AsWarning(QStringLiteral("Can't find metric to record for page maniupation insert"))
                .WithProperty(QStringLiteral("pattern"), pattern)
                .Write();
        // The general template counter follows even when the pattern has no counter of its own, so
        // such an insertion is still counted as a template.
        co_yield CampaignUseCountType::PageManipulationInsertBlankPageTemplate;
        break;
    case ColorOption::Type::Camera: break;
    }
}

} // namespace ColorOptionWalks

ColorOption::CampaignUseCounts ColorOption::GetCampaignCreateDocumentUseCountTypes() const
{
    // The lambda captures copies of the type and key, not this, so the walk does not depend on the
    // ColorOption still being there. Each call of the lambda starts a new generator from the
    // beginning.
    return CampaignUseCounts([type = _type, key = _key] {
        return ColorOptionWalks::GetCampaignCreateDocumentUseCountTypes(type, key);
    });
}

ColorOption::CampaignUseCounts ColorOption::GetCampaignInsertPageUseCountTypes(PageOverlayMode pattern) const
{
    // The pattern is captured too, since it comes from the caller and is not part of the option.
    return CampaignUseCounts([type = _type, key = _key, pattern] {
        return ColorOptionWalks::GetCampaignInsertPageUseCountTypes(type, key, pattern);
    });
}

} // namespace Kestrova::Data
