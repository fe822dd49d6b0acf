#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/DBColors/DocBuilderColors.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors {

class IDocBuilderDocColorsListService
{
public:
    virtual ~IDocBuilderDocColorsListService() = default;
    virtual DocBuilderColorTheme GetDocBuilderColorTheme(int index) const = 0;
};

// Colours repeat after the sixth: index 6 is Lavender again.
class DocBuilderDocColorsListService final : public IDocBuilderDocColorsListService
{
public:
    static constexpr int ThemeCount = 6;

    DocBuilderColorTheme GetDocBuilderColorTheme(int index) const override
    {
        // A negative index (no caller passes one) still names a colour.
        return static_cast<DocBuilderColorTheme>(((index % ThemeCount) + ThemeCount) % ThemeCount);
    }
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors
