#pragma once

#include "Kv.App/Enums.h"

#include <QMetaType>
#include <QObject>

namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors {

using DocBuilderColorTheme = ::Kestrova::DocBuilderColorTheme;

// The colour that marks one source file of a build. Replaced, never changed,
// when colours are switched on or off.
class DocBuilderColors
{
    Q_GADGET
    // Read by the colour converter, which knows no builder type.
    Q_PROPERTY(Kestrova::DocBuilderColorTheme ColorTheme READ ColorTheme CONSTANT)
    Q_PROPERTY(bool IsShowingColors READ IsShowingColors CONSTANT)

public:
    DocBuilderColors() = default;
    DocBuilderColors(DocBuilderColorTheme colorTheme, bool isShowingColors)
        : _colorTheme(colorTheme), _isShowingColors(isShowingColors)
    {
    }

    DocBuilderColorTheme ColorTheme() const { return _colorTheme; }
    bool IsShowingColors() const { return _isShowingColors; }

    bool operator==(const DocBuilderColors&) const = default;

private:
    DocBuilderColorTheme _colorTheme = DocBuilderColorTheme::Lavender;
    bool _isShowingColors = true;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors

Q_DECLARE_METATYPE(Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors)
