#pragma once

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"

#include <optional>

namespace Kestrova::Services {

// The measurement labels of the window's selections while the editable
// measuring labels do not exist: a selected line on a measured page shows
// its length in the page's measure, beside the line as the shape guides
// show it while drawing, and follows a drag of either end. Shapes get no
// label and a typed measurement changes nothing. UI thread only.
class SelectionLineLabels final : public ::Kestrova::Shared::Canvas::Services::Selection::IMeasurementLabelService
{
public:
    bool IsFocusInputOnLoaded() const override { return false; }
    void ApplyPendingInputChanges() override {}
    QQuickItem* CurrentInputElement() const override { return nullptr; }
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, const ElementPtr&,
                                            const ::Kestrova::Shared::Types::Geometry::Rectangle2D&) override
    {
        return nullptr;
    }
    void UpdateShapeMeasurementLabel(QQuickItem*, const PagePtr&, double,
                                     const ::Kestrova::Shared::Types::Geometry::Rectangle2D&) override
    {
    }
    // The label stands at the line's end (the caller places it there);
    // line is in the selection's pixels, pageScale of them to a page point.
    // Null without a page measure.
    QQuickItem* CreateLineMeasurementLabel(const PagePtr& page, double pageScale,
                                           ::Kestrova::Shared::Types::Numerics::Angle angle,
                                           const ::Kestrova::Shared::Types::Geometry::Line2D& line) override;
    void UpdateLineMeasurementLabel(QQuickItem* label, const PagePtr& page, double pageScale,
                                    const ::Kestrova::Shared::Types::Geometry::Line2D& line) override;
    ::Kestrova::Shared::Types::Geometry::Matrix2D
    CalculateTransform(const QString&, ::Kestrova::Shared::Canvas::Model::Selection::ScaleAxis, const PagePtr&,
                       const ::Kestrova::Shared::Types::Geometry::Rectangle2D&, const ElementPtr&) override
    {
        return {};
    }

    // The measure of the page's first viewport; none without one.
    static std::optional<::Kestrova::Shared::Document::Data::DataMeasure> PageMeasure(const PagePtr& page);
};

} // namespace Kestrova::Services
