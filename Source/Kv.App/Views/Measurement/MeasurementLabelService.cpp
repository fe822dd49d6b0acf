/*
 * Creates and refreshes the measurement labels for shapes and lines, and turns a typed size into a
 * scaling matrix. Everything starts from PageMeasure: without a usable measure no label is created
 * and no scaling is done. Labels receive this service and keep it weakly, exchanging the editing
 * state through it. The label last created for an existing shape or for a line is remembered, so
 * that ApplyPendingInputChanges can push its unsent text. CalculateTransform answers identity
 * whenever the input cannot give a sensible size.
 */
#include "Kv.App/Views/Measurement/MeasurementLabelService.h"

#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"
#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"
#include "Kv.App/Views/Measurement/ShapeMeasurementLabel.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/Extensions/MeasurementPreviewExtensions.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <QLocale>

#include <cmath>

namespace Kestrova::Views::Measurement {

using ::Kestrova::Shared::Canvas::Model::Selection::ScaleAxis;
using ::Kestrova::Shared::Document::Data::DataMeasure;
using ::Kestrova::Shared::Document::Data::NumberFormatType;
using ::Kestrova::Shared::Types::Geometry::Line2D;
using ::Kestrova::Shared::Types::Geometry::Matrix2D;
using ::Kestrova::Shared::Types::Geometry::Point2D;
using ::Kestrova::Shared::Types::Geometry::Rectangle2D;
using ::Kestrova::Shared::Types::Geometry::Enumerations::Quadrant;
using ::Kestrova::Shared::Types::Numerics::Angle;
using ::Kestrova::Shared::Types::Numerics::Length;
using ::Kestrova::Shared::Types::Numerics::LengthUnitExtensions;

namespace {

constexpr double LabelDegreesPerRadian = 57.29577951308232;

// Zero, negative, infinite and NaN scales count as 1, so the division in LabelLineLength is always
// by a positive number.
double LabelScaleOf(double pageScale)
{
    return pageScale > 0 && std::isfinite(pageScale) ? pageScale : 1;
}

// The page scale is divided out, so zooming does not alter the length: from (0, 0) to (30, 40) at
// scale 2 gives 50 / 2 = 25 point lengths.
Length LabelLineLength(const Line2D& line, double pageScale)
{
    return Length(std::hypot(line.Point2().X() - line.Point1().X(), line.Point2().Y() - line.Point1().Y())
                  / LabelScaleOf(pageScale) * MeasurementPreviewHelper::PointLength);
}

// atan2 keeps the direction and copes with vertical lines. The result is signed; the label drops
// the sign for display, while the rotation uses it.
Angle LabelLineAngle(const Line2D& line)
{
    return Angle(std::atan2(line.Point2().Y() - line.Point1().Y(), line.Point2().X() - line.Point1().X()));
}

} // namespace

MeasurementLabelService::MeasurementLabelService(
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings)
    : _settings(std::move(settings))
{
    Shared::Diagnostics::Guard::IsNotNull(_settings, "settings");
}

// An editing state already pending takes precedence over the automatic selection setting.
bool MeasurementLabelService::IsFocusInputOnLoaded() const
{
    return _editingState == InputType::None && _settings->IsAutoSelectMeasurementInput();
}

// The cast goes across from the item to the input interface, which is not a base of QQuickItem. It
// gives null for no label or for an item without that interface, and then nothing happens.
void MeasurementLabelService::ApplyPendingInputChanges()
{
    if (auto* element = dynamic_cast<Shared::Canvas::Model::Selection::IMeasurementInputFrameworkElement*>(
            _currentInputElement.data()))
        element->ApplyPendingLengthInputChanges();
}

// Only the page's first viewport is consulted. Callers take first() of Distance and ScaleX without
// checking, relying on the emptiness tests made here.
std::optional<DataMeasure> MeasurementLabelService::PageMeasure(const PagePtr& page)
{
    if (!page)
        return std::nullopt;
    const auto viewports = page->SearchViewports();
    if (viewports.isEmpty() || !viewports.first())
        return std::nullopt;
    auto measure = viewports.first()->Measurement();
    // A label needs the first distance format with its units and a scale.
    if (!measure || !measure->Distance() || measure->Distance()->isEmpty() || !measure->ScaleX()
        || measure->ScaleX()->isEmpty() || measure->Distance()->first().Units().isEmpty())
        return std::nullopt;
    return measure;
}

QQuickItem* MeasurementLabelService::CreateShapeMeasurementLabel(const PagePtr& page, double, const ElementPtr& shape,
                                                                 const Rectangle2D&)
{
    const auto measure = PageMeasure(page);
    if (!measure || !shape
        || !Shared::Canvas::Extensions::MeasurementPreviewExtensions::IsMeasurementPreviewEnabled(
            std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(shape)))
        return nullptr;
    auto* label = MeasurementPreviewHelper::CreateShapeSizeLabel(shape, measure, true);
    // shared_from_this requires this service to be owned by a shared_ptr. The label's base stores
    // it as a weak_ptr, so the two do not keep each other alive.
    label->WithDataNumberFormat(measure->Distance()->first())
        ->ConfigureWidthHeightVisibility(shape)
        ->WithEditingState(shared_from_this());
    _currentInputElement = label;
    return label;
}

// Works from bounds alone, with no shape behind it. This label does not become the current input
// element, so ApplyPendingInputChanges does not reach it.
QQuickItem* MeasurementLabelService::CreateShapeMeasurementLabel(const PagePtr& page, double pageScale,
                                                                 Angle startingAngle, const Rectangle2D& visualBounds)
{
    const auto measure = PageMeasure(page);
    if (!measure)
        return nullptr;
    auto* label = MeasurementPreviewHelper::CreateShapeSizeLabel(visualBounds, measure, pageScale, false);
    MeasurementPreviewHelper::WithRotation(label, startingAngle);
    label->WithDataNumberFormat(measure->Distance()->first())->WithEditingState(shared_from_this());
    return label;
}

// An element of another kind, or a page without a usable measure, leaves the label as it is.
void MeasurementLabelService::UpdateShapeMeasurementLabel(QQuickItem* element, const PagePtr& page, double pageScale,
                                                          const Rectangle2D& visualBounds)
{
    auto* label = qobject_cast<ShapeMeasurementLabel*>(element);
    const auto measure = PageMeasure(page);
    if (!label || !measure)
        return;
    MeasurementPreviewHelper::SyncLabelMeasurement(label, visualBounds, measure, pageScale);
}

QQuickItem* MeasurementLabelService::CreateLineMeasurementLabel(const PagePtr& page, double pageScale,
                                                                Angle startingAngle, const Line2D& line)
{
    const auto measure = PageMeasure(page);
    if (!measure)
        return nullptr;
    auto* label = MeasurementPreviewHelper::CreateLineLabel(line, measure, pageScale);
    // The signed angle is needed here: lines at 30° and -30° show the same text but lie
    // differently.
    const double lineDegrees = LabelLineAngle(line).Radians() * LabelDegreesPerRadian;
    MeasurementPreviewHelper::WithRotation(label, startingAngle, lineDegrees);
    label->WithDataNumberFormat(measure->Distance()->first())->WithEditingState(shared_from_this());
    _currentInputElement = label;
    return label;
}

void MeasurementLabelService::UpdateLineMeasurementLabel(QQuickItem* element, const PagePtr& page, double pageScale,
                                                         const Line2D& line)
{
    auto* label = qobject_cast<LineMeasurementLabel*>(element);
    if (!label)
        return;
    // A missing measure is passed on, not treated as a stop: the angle still follows the line
    // while the length texts stay.
    label->SetDimensions(LabelLineLength(line, pageScale), LabelLineAngle(line), PageMeasure(page));
}

// The typed size is read in the format's units, converted to points, compared with the shape's
// present size and returned as a scale about a fixed corner. Identity means "leave the shape
// alone", so callers get no separate error for rejected input.
Matrix2D MeasurementLabelService::CalculateTransform(const QString& inputText, ScaleAxis axis, const PagePtr& page,
                                                     const Rectangle2D& bounds, const ElementPtr& shape)
{
    using namespace Shared::Document::Markup;
    // A null page yields no measure, so the page can be dereferenced freely below this check.
    const auto measure = PageMeasure(page);
    if (!measure || !shape)
        return Matrix2D::Identity();
    const double multiplier = measure->ScaleX()->first().Multiplier();
    const auto& format = measure->Distance()->first();
    // The multiplier is a divisor further down, so zero, negative and NaN are turned away here.
    if (!(multiplier > 0) || !std::isfinite(multiplier))
        return Matrix2D::Identity();
    const Rectangle2D pageBounds = page->Bounds();
    const double diagonal = std::hypot(pageBounds.MaxX() - pageBounds.MinX(), pageBounds.MaxY() - pageBounds.MinY());

    double value = 0;
    // Fraction text is read as inches and then expressed in the format's units: text worth 24
    // inches becomes 2 when the units are feet. Units that cannot be converted give identity.
    if (format.Format() == NumberFormatType::Fraction) {
        double inches = 0;
        try {
            inches = LengthUnitExtensions::ToInches(inputText, QLocale());
        } catch (...) {
            inches = 0;
        }
        try {
            value = Length::FromInches(inches).As(LengthUnitExtensions::ToLengthUnit(format.Units()));
        } catch (...) {
            return Matrix2D::Identity();
        }
    } else {
        QString number = inputText;
        // Strips trailing characters that occur in the unit text, in any order, so "12cm" with
        // units "cm" leaves "12". The match is case sensitive.
        while (!number.isEmpty() && format.Units().contains(number.back()))
            number.chop(1);
        bool ok = false;
        value = QLocale().toDouble(number, &ok);
        if (!ok)
            return Matrix2D::Identity();
    }
    if (!std::isfinite(value))
        return Matrix2D::Identity();
    // No size is zero or negative: what is too small to mean one reads as
    // one unit of the drawing.
    if (value < MinimumTypedValue)
        value = 1;
    // The multiplier is drawing units per point, so 50 units at 0.5 make 100 points. Nothing
    // longer than the page diagonal is accepted: on a 612 by 792 page that is about 1001 points,
    // so 600 units, or 1200 points, are refused.
    const double desired = value / multiplier;
    if (desired > diagonal || !std::isfinite(desired))
        return Matrix2D::Identity();

    const auto [width, height] = MeasurementPreviewHelper::GetDimensions(shape);
    const double w = width.AsPostScriptPoints();
    const double h = height.AsPostScriptPoints();
    const auto rectangle = std::dynamic_pointer_cast<IDocumentRectangle>(shape);
    const auto line = std::dynamic_pointer_cast<IDocumentLine>(shape);
    const auto document = page->Document();
    // The stroke counts only for rectangles in an online document; it is 0 for everything else.
    const double stroke = document && document->IsOnline() && rectangle ? rectangle->StrokeThickness().Value() : 0.0;
    // An ellipse is a circle when its sides differ by no more than one step of the format's
    // precision, 0.01 points for a precision of 100. Precision is tested first so that it is never
    // a zero divisor.
    const bool isCircle = std::dynamic_pointer_cast<IDocumentEllipse>(shape) && format.Precision() > 0
                          && std::abs(w - h) <= 1.0 / format.Precision();

    double sx = 1, sy = 1;
    Quadrant quadrant = Quadrant::Quadrant4;
    // A circle ignores the axis and gets the typed size on both sides, so editing one diameter
    // keeps it round.
    if (isCircle || axis == ScaleAxis::XY) {
        if (w == 0 || h == 0)
            return Matrix2D::Identity();
        sx = desired / w;
        sy = desired / h;
    } else if (line) {
        if (w == 0)
            return Matrix2D::Identity();
        // One factor for both axes changes a line's length without changing its angle. Its
        // direction then decides which corner stays put.
        sx = sy = desired / w;
        quadrant = line->Line().Direction();
    } else if (axis == ScaleAxis::X && w != 0) {
        if (w - stroke == 0)
            return Matrix2D::Identity();
        // The stroke is taken off both sizes, so that only the part inside it scales: width 102
        // with stroke 2, typed as 52, gives 50 / 100 = 0.5.
        sx = (desired - stroke) / (w - stroke);
    } else if (axis == ScaleAxis::Y && h != 0) {
        if (h - stroke == 0)
            return Matrix2D::Identity();
        sy = (desired - stroke) / (h - stroke);
    }
    // Catches NaN as well as the negative or zero factor that results when the typed size is no
    // larger than the stroke.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
        return Matrix2D::Identity();

    // The corner that stays: where the line starts, in the layer's y-down
    // coordinates; the bottom left for every other shape.
    Point2D fixed(bounds.MinX(), bounds.MinY());
    switch (quadrant) {
    case Quadrant::Quadrant1:
        fixed = Point2D(bounds.MinX(), bounds.MaxY());
        break;
    case Quadrant::Quadrant2:
        fixed = Point2D(bounds.MaxX(), bounds.MaxY());
        break;
    case Quadrant::Quadrant3:
        fixed = Point2D(bounds.MaxX(), bounds.MinY());
        break;
    case Quadrant::Quadrant4:
        break;
    }
    // Points move towards or away from the fixed corner: bounds from 100 to 300 at factor 0.5
    // about 100 end up from 100 to 200.
    const Matrix2D result = Matrix2D::CreateScale(sx, sy, fixed);
    return MeasurementPreviewHelper::IsFinite(result) ? result : Matrix2D::Identity();
}

} // namespace Kestrova::Views::Measurement
