#pragma once

#include "Kv.Shared.Canvas.Model/Selection/IMeasurementInputFrameworkElement.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QString>

#include <memory>

class QQuickItem;

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::Services::Selection {

// The measurement labels beside a selected measured shape or line, as the
// selection visual uses them. A label is an item that also is an
// IMeasurementInputFrameworkElement; the caller parents it and owns it then.
class IMeasurementLabelService
{
public:
    using PagePtr = std::shared_ptr<Document::IPage>;
    using ElementPtr = std::shared_ptr<Document::Elements::IDocumentElement>;

    virtual ~IMeasurementLabelService() = default;

    // The box being edited, or to be focused when a label is rebuilt.
    virtual Model::Selection::MeasurementInputType EditingState() const = 0;
    virtual void SetEditingState(Model::Selection::MeasurementInputType value) = 0;
    virtual bool IsFocusInputOnLoaded() const = 0;
    // Commits what the label being edited holds.
    virtual void ApplyPendingInputChanges() = 0;
    // The input element being edited, or null.
    virtual QQuickItem* CurrentInputElement() const = 0;
    // Null when the shape gets no label.
    virtual QQuickItem* CreateShapeMeasurementLabel(const PagePtr& page, double scale, const ElementPtr& shape,
                                                    const Types::Geometry::Rectangle2D& bounds) = 0;
    // A label that only shows the size of bounds, while a shape is resized;
    // null without a page measure.
    virtual QQuickItem* CreateShapeMeasurementLabel(const PagePtr& page, double scale,
                                                    Types::Numerics::Angle startingAngle,
                                                    const Types::Geometry::Rectangle2D& visualBounds) = 0;
    virtual void UpdateShapeMeasurementLabel(QQuickItem* label, const PagePtr& page, double scale,
                                             const Types::Geometry::Rectangle2D& bounds) = 0;
    virtual QQuickItem* CreateLineMeasurementLabel(const PagePtr& page, double scale, Types::Numerics::Angle angle,
                                                   const Types::Geometry::Line2D& line) = 0;
    virtual void UpdateLineMeasurementLabel(QQuickItem* label, const PagePtr& page, double scale,
                                            const Types::Geometry::Line2D& line) = 0;
    // The transformation that gives the shape the typed size on that axis.
    virtual Types::Geometry::Matrix2D CalculateTransform(const QString& inputText, Model::Selection::ScaleAxis axis,
                                                         const PagePtr& page, const Types::Geometry::Rectangle2D& bounds,
                                                         const ElementPtr& shape) = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::Selection
