#pragma once

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentMarkup;
}

namespace Kestrova::Shared::Canvas::Extensions {

class MeasurementPreviewExtensions
{
public:
    // Lines, ellipses and rectangles show a measurement preview.
    static bool IsMeasurementPreviewEnabled(const std::shared_ptr<Document::Markup::IDocumentMarkup>& markup);
};

} // namespace Kestrova::Shared::Canvas::Extensions
