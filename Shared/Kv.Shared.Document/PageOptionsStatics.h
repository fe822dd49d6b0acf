#pragma once

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/PaperSize.h"

#include <QList>

namespace Kestrova::Data {

// The fixed paper-size and paper-colour choices of the new-document,
// insert-page and page-options views; built once on first use.
class PageOptionsStatics
{
public:
    static const QList<Shared::Document::PaperSize>& PageSizes();
    static const QList<ColorOption>& ColorOptions();
};

} // namespace Kestrova::Data
