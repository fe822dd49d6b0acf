#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataViewport;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentViewport;
}

namespace Kestrova::Shared::Canvas::Model::Extensions {

// The measurement viewports of a page.
class IPageExtensions
{
public:
    // The page's first viewport, none without one.
    static std::shared_ptr<Shared::Document::Elements::IDocumentViewport> GetViewport(Shared::Document::IPage& page);
    // The first viewport holding the point.
    static std::shared_ptr<Shared::Document::Elements::IDocumentViewport> GetViewport(Shared::Document::IPage& page,
                                                                                     Types::Geometry::Point2D point);
    static std::optional<Shared::Document::Data::DataMeasure> GetDataMeasure(Shared::Document::IPage& page);
    static std::optional<Shared::Document::Data::DataMeasure> GetDataMeasure(Shared::Document::IPage& page,
                                                                            Types::Geometry::Point2D point);

    // The viewport under the point, or a new one in the given units added to
    // the document in the background (not an undo step). Calls made while a
    // page's addition is pending get that same new viewport; a failing
    // addition is logged.
    static std::shared_ptr<Shared::Document::Data::DataViewport>
    CreateOrGetViewport(const std::shared_ptr<Shared::Document::IPage>& page, Types::Geometry::Point2D point,
                        bool isMetric);
};

} // namespace Kestrova::Shared::Canvas::Model::Extensions
