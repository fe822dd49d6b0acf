#pragma once

#include "Kv.App/Framework/Views/Enums.h"

#include <QString>

#include <cstdint>

namespace Kestrova::Views::Screens {

// The section the settings screen opens at. Values are shared with the
// callers that name a section (the workspace, the page manager).
enum class SectionType : std::int32_t {
    Layout = 0,
    Account = 1,
    Annotation = 2,
    Touch = 3,
    Misc = 4,
    Help = 5,
    About = 6,
    Ferntack = 7,
    DocumentTemplate = 8,
};

inline constexpr int SectionTypeCount = 9;

inline constexpr bool IsDefinedSection(SectionType section)
{
    const auto value = static_cast<std::int32_t>(section);
    return value >= 0 && value < SectionTypeCount;
}

// The view type of the page that shows the section.
::Kestrova::Framework::Views::ViewType PageViewType(SectionType section);

// The key of the section's menu title.
QString MenuTitleKey(SectionType section);

} // namespace Kestrova::Views::Screens
