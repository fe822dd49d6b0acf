#pragma once

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Views::Measurement {

// The window's measurement labels of selected lines, rectangles and
// ellipses on measured pages, and the transform a typed value asks for. One
// per window; UI thread only.
class MeasurementLabelService final
    : public ::Kestrova::Shared::Canvas::Services::Selection::IMeasurementLabelService,
      public std::enable_shared_from_this<MeasurementLabelService>
{
public:
    using InputType = ::Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType;

    // Throws ArgumentNullException ("settings").
    explicit MeasurementLabelService(std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings);

    InputType EditingState() const override { return _editingState; }
    void SetEditingState(InputType value) override { _editingState = value; }
    bool IsFocusInputOnLoaded() const override;
    // The last editable label; null once it is gone.
    QQuickItem* CurrentInputElement() const override { return _currentInputElement.data(); }
    void ApplyPendingInputChanges() override;
    void RegisterElementForPendingInputChanges(QQuickItem* element) { _currentInputElement = element; }

    QQuickItem* CreateShapeMeasurementLabel(const PagePtr& page, double pageScale, const ElementPtr& shape,
                                            const ::Kestrova::Shared::Types::Geometry::Rectangle2D& shapeBounds) override;
    QQuickItem* CreateShapeMeasurementLabel(const PagePtr& page, double pageScale,
                                            ::Kestrova::Shared::Types::Numerics::Angle startingAngle,
                                            const ::Kestrova::Shared::Types::Geometry::Rectangle2D& visualBounds) override;
    void UpdateShapeMeasurementLabel(QQuickItem* element, const PagePtr& page, double pageScale,
                                     const ::Kestrova::Shared::Types::Geometry::Rectangle2D& visualBounds) override;
    QQuickItem* CreateLineMeasurementLabel(const PagePtr& page, double pageScale,
                                           ::Kestrova::Shared::Types::Numerics::Angle startingAngle,
                                           const ::Kestrova::Shared::Types::Geometry::Line2D& line) override;
    void UpdateLineMeasurementLabel(QQuickItem* element, const PagePtr& page, double pageScale,
                                    const ::Kestrova::Shared::Types::Geometry::Line2D& line) override;
    // A typed value below this (zero and negative ones too) is taken as 1.
    static constexpr double MinimumTypedValue = 0.01;

    // Identity whenever the typed value cannot give a sound size: no
    // measure, text that is no number, a size beyond the page's diagonal, a
    // side of zero to scale.
    ::Kestrova::Shared::Types::Geometry::Matrix2D
    CalculateTransform(const QString& inputText, ::Kestrova::Shared::Canvas::Model::Selection::ScaleAxis axis,
                       const PagePtr& page, const ::Kestrova::Shared::Types::Geometry::Rectangle2D& bounds,
                       const ElementPtr& shape) override;

    // The measure of the page's first viewport, when it has the distance
    // and scale formats a label needs.
    static std::optional<::Kestrova::Shared::Document::Data::DataMeasure> PageMeasure(const PagePtr& page);

private:
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> _settings;
    QPointer<QQuickItem> _currentInputElement;
    InputType _editingState = InputType::None;
};

} // namespace Kestrova::Views::Measurement
