#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Tools/ToolCommit.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

namespace Kestrova::Controls {

// The tool commit helper as a task: the page ignores the id (unless nothing
// shows the mark yet), the record is
// added on the pool (after build, when given), and on failure the id is no
// longer ignored and the region repainted. The task gives the added
// annotation, or null when nothing was added.
class ShapeCommit
{
public:
    // Whether the page already shows the new mark (a merged layer) or only
    // the added annotation's own drawing will: then the page redraws it.
    enum class Shown { ByLayer, NotYet };

    static Shared::Types::Async::SharedTask<MarkupPtr> AddAsync(
        std::shared_ptr<Shared::Canvas::Tools::IToolPage> page,
        std::shared_ptr<Shared::Document::Data::DataMarkupBase> record, Shared::Types::Geometry::Rectangle2D region,
        std::function<void(Shared::Document::Data::DataMarkupBase&)> build = {}, Shown shown = Shown::ByLayer);
};

// The viewport a measuring tool measures in: the page's viewport under the
// start point, or a new default one that enters the document only with
// the shape, outside the editor's history.
struct MeasureViewport
{
    // The measurement of the viewport under the point, measuring or not.
    std::optional<Shared::Document::Data::DataMeasure> MeasurementUnder;
    // Only when measuring.
    std::shared_ptr<Shared::Document::Data::DataViewport> Viewport;
    bool IsNew = false;

    static MeasureViewport At(const std::shared_ptr<Shared::Document::IPage>& page,
                              Shared::Types::Geometry::Point2D point, bool useMeasurement, bool isMetric);
    std::optional<Shared::Document::Data::DataMeasure> Measurement() const;
    // The commit's build step that adds a new viewport; empty otherwise.
    std::function<void(Shared::Document::Data::DataMarkupBase&)>
    AddOnCommit(std::shared_ptr<Shared::Document::IPage> page) const;
};

} // namespace Kestrova::Controls
