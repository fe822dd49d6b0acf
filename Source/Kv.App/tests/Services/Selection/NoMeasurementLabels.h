// Measurement labels for the selection tests made without the window's
// labels: none is shown and a typed measurement changes nothing.
#pragma once

#include "Kv.App/Services/SelectionServiceFactory.h"

namespace Kestrova::Services {

// Lets the selection service run without labels, so callers never have to test for a missing label
// service. The three create methods return null, the updates ignore their arguments, and the
// object holds no state, so one instance can serve several selection services.
class NoMeasurementLabels final : public ::Kestrova::Shared::Canvas::Services::Selection::IMeasurementLabelService
{
public:
    bool IsFocusInputOnLoaded() const override { return false; }
    void ApplyPendingInputChanges() override {}
    // No input element exists, which fits ApplyPendingInputChanges having nothing to apply.
    QQuickItem* CurrentInputElement() const override { return nullptr; }
    ::Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType EditingState() const override
    {
        return ::Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType::None;
    }
    // The state is dropped, so EditingState still answers None after any call. Code that sets a
    // state and reads it back will not find it.
    void SetEditingState(::Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType) override {}
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, ::Kestrova::Shared::Types::Numerics::Angle,
                                            const ::Kestrova::Shared::Types::Geometry::Rectangle2D&) override
    {
        // Null means that there is no label. The caller owns nothing and has nothing to place or
        // update.
        return nullptr;
    }
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr&, double, const ElementPtr&,
                                            const ::Kestrova::Shared::Types::Geometry::Rectangle2D&) override
    {
        return nullptr;
    }
    // The item is not touched, so the null from the create methods may be passed in.
    void UpdateShapeMeasurementLabel(QQuickItem*, const PagePtr&, double,
                                     const ::Kestrova::Shared::Types::Geometry::Rectangle2D&) override
    {
    }
    QQuickItem* CreateLineMeasurementLabel(const PagePtr&, double, ::Kestrova::Shared::Types::Numerics::Angle,
                                           const ::Kestrova::Shared::Types::Geometry::Line2D&) override
    {
        return nullptr;
    }
    void UpdateLineMeasurementLabel(QQuickItem*, const PagePtr&, double,
                                    const ::Kestrova::Shared::Types::Geometry::Line2D&) override
    {
    }
    ::Kestrova::Shared::Types::Geometry::Matrix2D CalculateTransform(const QString&,
                                                                    ::Kestrova::Shared::Canvas::Model::Selection::ScaleAxis,
                                                                    const PagePtr&,
                                                                    const ::Kestrova::Shared::Types::Geometry::Rectangle2D&,
                                                                    const ElementPtr&) override
    {
        // A default-built matrix, whatever was typed, the axis, or the bounds given.
        return {};
    }
};

} // namespace Kestrova::Services
