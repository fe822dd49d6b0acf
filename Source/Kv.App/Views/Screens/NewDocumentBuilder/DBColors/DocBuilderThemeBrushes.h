#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/DBColors/DocBuilderColors.h"

#include <QColor>
#include <QStringView>

namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors {

// The brushes a source file's colour gives the builder's tiles, by the
// resource key the views name ("Converters.ColorTheme.Background", ...).
// Colours switched off give the neutral set; an unknown key an invalid
// colour.
class DocBuilderThemeBrushes
{
public:
    static QColor Brush(QStringView key, const DocBuilderColors& colors);
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::DBColors
