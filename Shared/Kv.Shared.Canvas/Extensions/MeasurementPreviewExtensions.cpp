/*
 * Decides by runtime type whether a markup gets a measurement preview.
 */
#include "Kv.Shared.Canvas/Extensions/MeasurementPreviewExtensions.h"

#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

namespace Kestrova::Shared::Canvas::Extensions {

bool MeasurementPreviewExtensions::IsMeasurementPreviewEnabled(
    const std::shared_ptr<Document::Markup::IDocumentMarkup>& markup)
{
    using namespace Document::Markup;
    // The casts test the interfaces a markup implements, so classes derived from them count too. A
    // null markup fails all three and gives false.
    return std::dynamic_pointer_cast<IDocumentLine>(markup) || std::dynamic_pointer_cast<IDocumentEllipse>(markup) ||
           std::dynamic_pointer_cast<IDocumentRectangle>(markup);
}

} // namespace Kestrova::Shared::Canvas::Extensions
