/*
 * Shows size labels beside a line or shape while it is drawn, and supplies the measuring, placing
 * and text parsing that goes with them. A tool preview is reduced to a quarter turn, dispatched by
 * tool, and then either updates the label already on the overlay or creates, styles and parents a
 * new one. The overlay is the only state between calls: labels are found again by object name and
 * type among its child items. Sizes go in as page units and reach the labels as metres. The input
 * validator shares the trimming helper, so units are stripped the same way when text is checked
 * and when it is parsed.
 */
#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"

#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"
#include "Kv.App/Views/Measurement/ShapeMeasurementLabel.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <QLocale>
#include <QMetaObject>
#include <QQuickItem>
#include <QRegularExpression>

#include <cmath>

namespace Kestrova::Views::Measurement {

using ::Kestrova::Controls::PreviewTool;
using ::Kestrova::Shared::Canvas::KestrovaCanvas::AffineTransform2D;
using ::Kestrova::Shared::Document::Data::NumberFormatType;
using ::Kestrova::Shared::Types::Geometry::Line2D;
using ::Kestrova::Shared::Types::Geometry::Matrix2D;
using ::Kestrova::Shared::Types::Geometry::Rectangle2D;
using ::Kestrova::Shared::Types::Numerics::Angle;
using ::Kestrova::Shared::Types::Numerics::Length;
using ::Kestrova::Shared::Types::Numerics::LengthUnitExtensions;

namespace {

constexpr double PreviewDegreesPerRadian = 57.29577951308232;
constexpr double PreviewRadiansPerDegree = 0.017453292519943295;

// Direction from the first point to the second, between -180 and 180 degrees. From (0, 0) to (-10,
// 10) it is 135; a line of no length gives 0.
double PreviewLineDegrees(const Line2D& line)
{
    return std::atan2(line.Point2().Y() - line.Point1().Y(), line.Point2().X() - line.Point1().X()) * PreviewDegreesPerRadian;
}

// Combines a flip with a turn against the page's rotation, relying on the enum values being the
// degrees themselves. The two flips differ by a half turn, so the choice of axis decides which way
// up the label ends on a quarter turn. With no rotation the result is the y flip alone.
Matrix2D PreviewPageTurn(PageRotation rotation, bool flipXOnQuarterTurns)
{
    const bool flipX = rotation == PageRotation::Clockwise270
                       || (flipXOnQuarterTurns && rotation == PageRotation::Clockwise90);
    const Matrix2D flip = flipX ? Matrix2D::CreateFlipX() : Matrix2D::CreateFlipY();
    return flip.Multiply(Matrix2D::CreateRotation(-static_cast<double>(rotation) * PreviewRadiansPerDegree));
}

// The first element of overlay's children with that name and type.
template <typename Label>
Label* FindPreviewLabel(QQuickItem* overlay, const char* name)
{
    // Name and type must both match; a child with the right name but another type is passed over
    // and the search goes on.
    for (auto* child : overlay->childItems())
        if (child->objectName() == QLatin1String(name))
            if (auto* label = qobject_cast<Label*>(child))
                return label;
    return nullptr;
}

} // namespace

void MeasurementPreviewHelper::AttachToolPreview(QQuickItem* overlay, PreviewTool tool, const Line2D& line,
                                                 double pageScale, double pageRotationDegrees, const Measure& dataMeasure)
{
    AttachMeasurementPreview(overlay, tool, line, pageScale, ToPageRotation(pageRotationDegrees), dataMeasure);
}

PageRotation MeasurementPreviewHelper::ToPageRotation(double degrees)
{
    if (!std::isfinite(degrees))
        return PageRotation::None;
    // Brings the angle into 0 to 360 first, so -90 becomes 270 and 450 becomes 90. Each quarter
    // turn then accepts less than half a degree of error: 89.6 counts as 90, while 89.5 falls
    // through to None.
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360.0;
    if (std::abs(d - 90) < 0.5)
        return PageRotation::Clockwise90;
    if (std::abs(d - 180) < 0.5)
        return PageRotation::Clockwise180;
    if (std::abs(d - 270) < 0.5)
        return PageRotation::Clockwise270;
    return PageRotation::None;
}

void MeasurementPreviewHelper::AttachMeasurementPreview(QQuickItem* overlay, PreviewTool tool, const Line2D& line,
                                                        double pageScale, PageRotation pageRotation,
                                                        const Measure& dataMeasure)
{
    switch (tool) {
    case PreviewTool::Line:
        AttachLineMeasurementPreview(overlay, line, pageScale, pageRotation, dataMeasure);
        break;
    case PreviewTool::Rectangle:
    case PreviewTool::Ellipse:
        AttachShapeMeasurementPreview(overlay, line, pageScale, pageRotation, dataMeasure);
        break;
    case PreviewTool::Other:
        break;
    }
}

void MeasurementPreviewHelper::AttachLineMeasurementPreview(QQuickItem* overlay, const Line2D& line, double pageScale,
                                                            PageRotation pageRotation, const Measure& dataMeasure)
{
    // Returning here leaves a label from an earlier call on the overlay as it was; nothing in
    // these functions removes one.
    if (!dataMeasure || !overlay)
        return;
    if (auto* label = FindPreviewLabel<LineMeasurementLabel>(overlay, LengthLabelGrid)) {
        // An existing label gets a new length, angle and position, but keeps the margin, turn and
        // page scale it was created with. The scale passed is 1 because the line is already in
        // page units.
        SyncLineLabelMeasurement(label, line, dataMeasure, 1);
        return;
    }
    auto* label = CreateLineLabel(line, dataMeasure, 1);
    WithPreviewStyle(label, pageRotation, PreviewLineDegrees(line));
    // The label receives the inverse of the page scale, 0.5 at a scale of 2. A zero, negative or
    // non-finite scale gives 1, which also avoids dividing by zero.
    label->SetPageScale(pageScale > 0 && std::isfinite(pageScale) ? 1 / pageScale : 1);
    label->setObjectName(QLatin1String(LengthLabelGrid));
    // Both parents are needed: the QObject parent owns the label and deletes it with the overlay,
    // while the parent item makes it visible and lets the next call find it among the child items.
    label->setParent(overlay);
    label->setParentItem(overlay);
}

void MeasurementPreviewHelper::AttachShapeMeasurementPreview(QQuickItem* overlay, const Line2D& line,
                                                             double pageScale, PageRotation pageRotation,
                                                             const Measure& dataMeasure)
{
    if (!dataMeasure || !overlay)
        return;
    const Rectangle2D rect(line.Point1(), line.Point2());
    auto* label = FindPreviewLabel<ShapeMeasurementLabel>(overlay, ShapeSizeLabelGrid);
    if (label) {
        SyncLabelMeasurement(label, rect, dataMeasure, 1);
    } else {
        label = CreateShapeSizeLabel(rect, dataMeasure, 1, false);
        WithPreviewStyle(label);
        label->SetPageScale(pageScale > 0 && std::isfinite(pageScale) ? 1 / pageScale : 1);
        label->setObjectName(QLatin1String(ShapeSizeLabelGrid));
        label->setParent(overlay);
        label->setParentItem(overlay);
    }
    // Set on each call, for new and existing labels alike, so a reused label follows a changed
    // page rotation.
    SetRenderTransform(label, PreviewPageTurn(pageRotation, true));
    const double width = rect.IsValid() ? rect.MaxX() - rect.MinX() : 0;
    const double height = rect.IsValid() ? rect.MaxY() - rect.MinY() : 0;
    const double centreX = rect.MinX() + width / 2;
    const double centreY = rect.MinY() + height / 2;
    // The anchor is the middle of an edge chosen by rotation. For a rectangle from (10, 20) to
    // (110, 60) it is (60, 20) on an unturned page, (110, 40) at 90 degrees and (60, 60) at 180.
    switch (pageRotation) {
    case PageRotation::Clockwise90:
        label->SetCanvasPosition(rect.MaxX(), centreY);
        break;
    case PageRotation::Clockwise180:
        label->SetCanvasPosition(centreX, rect.MaxY());
        break;
    default:
        label->SetCanvasPosition(centreX, rect.MinY());
        break;
    }
}

// The label is returned without a parent, so the caller has to attach it or delete it.
LineMeasurementLabel* MeasurementPreviewHelper::CreateLineLabel(const Line2D& line, const Measure& dataMeasure,
                                                                double pageScale)
{
    auto* label = new LineMeasurementLabel();
    label->setObjectName(QLatin1String(LengthLabelGrid));
    SyncLineLabelMeasurement(label, line, dataMeasure, pageScale);
    return label;
}

// Dividing by the scale turns the given coordinates into points, and PointLength turns points into
// metres. A line from (0, 0) to (60, 80) is 100 long; at a scale of 2 that is 50 points, about
// 0.0176 m. An unusable scale counts as 1. The label is also moved to the line's end point.
void MeasurementPreviewHelper::SyncLineLabelMeasurement(LineMeasurementLabel* label, const Line2D& line,
                                                        const Measure& dataMeasure, double pageScale)
{
    const double scale = pageScale > 0 && std::isfinite(pageScale) ? pageScale : 1;
    const double length = std::hypot(line.Point2().X() - line.Point1().X(), line.Point2().Y() - line.Point1().Y());
    label->SetDimensions(Length(length / scale * PointLength),
                         Angle(std::atan2(line.Point2().Y() - line.Point1().Y(), line.Point2().X() - line.Point1().X())),
                         dataMeasure);
    label->SetCanvasPosition(line.Point2().X(), line.Point2().Y());
}

// Takes the size from the element itself, so no page scale is involved. The new label has no
// parent, as with the rectangle overload.
ShapeMeasurementLabel* MeasurementPreviewHelper::CreateShapeSizeLabel(const ElementPtr& shape, const Measure& dataMeasure,
                                                                      bool isEditable)
{
    auto* label = new ShapeMeasurementLabel(isEditable);
    const auto [width, height] = GetDimensions(shape);
    label->SetDimensions(width, height, dataMeasure);
    return label;
}

ShapeMeasurementLabel* MeasurementPreviewHelper::CreateShapeSizeLabel(const Rectangle2D& rect, const Measure& dataMeasure,
                                                                      double pageScale, bool isEditable)
{
    auto* label = new ShapeMeasurementLabel(isEditable);
    SyncLabelMeasurement(label, rect, dataMeasure, pageScale);
    return label;
}

// Sets the size only; unlike the line version it does not move the label, so callers place it
// themselves. An invalid rectangle measures 0 by 0.
void MeasurementPreviewHelper::SyncLabelMeasurement(ShapeMeasurementLabel* label, const Rectangle2D& rect,
                                                    const Measure& dataMeasure, double pageScale)
{
    const double scale = pageScale > 0 && std::isfinite(pageScale) ? pageScale : 1;
    const double width = rect.IsValid() ? rect.MaxX() - rect.MinX() : 0;
    const double height = rect.IsValid() ? rect.MaxY() - rect.MinY() : 0;
    label->SetDimensions(Length(width / scale * PointLength), Length(height / scale * PointLength), dataMeasure);
}

LineMeasurementLabel* MeasurementPreviewHelper::WithRotation(LineMeasurementLabel* label, Angle startingAngle,
                                                             double lineDegrees)
{
    double x = 20;
    const double y = -label->height() / 2;
    // Judges the line's direction with the starting angle added. At 30 plus 80 degrees the sum is
    // 110, so a label 60 wide shifts by -80 to sit on the other side of the point, instead of by
    // 20. The label's current width and height are read here, so it must have its size before this
    // call.
    const double d = startingAngle.Radians() * PreviewDegreesPerRadian + lineDegrees;
    if (std::abs(d) > 90)
        x = -(label->width() + 20);
    // The inverse rotation cancels the starting angle, so the label does not turn with it.
    SetRenderTransform(label, Matrix2D::CreateTranslation(x, y).Multiply(Matrix2D::CreateRotation(startingAngle).Inverse()));
    return label;
}

ShapeMeasurementLabel* MeasurementPreviewHelper::WithRotation(ShapeMeasurementLabel* label, Angle startingAngle)
{
    constexpr double W = ShapeMeasurementLabel::DefaultWidth;
    const double d = startingAngle.Radians() * PreviewDegreesPerRadian;
    // The offsets grow with the angle in shares of the default width W. At 45 degrees y is W / 4 +
    // 20 and x is -W; at 0 the label is simply centred, with x at -W / 2 and y at 20.
    const double y = std::abs(d) < 90 ? W * std::abs(d) / 180 + 20 : 20 - W * std::abs(d) / 180;
    double x = -W / 2;
    if (d > 0) {
        // A positive multiple of 90 leaves no remainder and is counted as a full quarter, so 90
        // degrees gives x = -1.5 W rather than falling back to -W / 2.
        double r = std::fmod(d, 90.0);
        if (r == 0)
            r = 90;
        x = -W * r / 90 - W / 2;
    } else if (d < 0) {
        const double r = std::fmod(d, 90.0);
        x = std::abs(W * r / 90 + W / 2);
    }
    SetRenderTransform(label, Matrix2D::CreateTranslation(x, y).Multiply(Matrix2D::CreateRotation(startingAngle).Inverse()));
    return label;
}

LineMeasurementLabel* MeasurementPreviewHelper::WithPreviewStyle(LineMeasurementLabel* label, PageRotation pageRotation,
                                                                 double lineDegrees)
{
    // The margin keeps the label clear of the line's end. On a page turned by 90 degrees the sign
    // of the line's angle picks the side; otherwise a line pointing left, beyond 90 degrees either
    // way, moves the label left by its default width plus 24.
    double x = 0, y = 0;
    if (pageRotation == PageRotation::Clockwise90) {
        x = lineDegrees > 0 ? -8 : -38;
        y = lineDegrees > 0 ? 24 : -24;
    } else {
        x = std::abs(lineDegrees) > 90 ? -(LineMeasurementLabel::DefaultWidth + 24) : 24;
        y = 8;
    }
    label->SetMargin(QMarginsF(x, y, 0, 0));
    SetRenderTransform(label, PreviewPageTurn(pageRotation, true));
    return label;
}

ShapeMeasurementLabel* MeasurementPreviewHelper::WithPreviewStyle(ShapeMeasurementLabel* label)
{
    // Shifts the label by half its default size left and up, to centre it on its canvas position.
    label->SetMargin(QMarginsF(-ShapeMeasurementLabel::DefaultWidth / 2, -ShapeMeasurementLabel::DefaultHeight / 2, 0, 0));
    return label;
}

bool MeasurementPreviewHelper::IsFinite(const Matrix2D& m)
{
    return std::isfinite(m.M11()) && std::isfinite(m.M12()) && std::isfinite(m.M21()) && std::isfinite(m.M22())
           && std::isfinite(m.M31()) && std::isfinite(m.M32());
}

void MeasurementPreviewHelper::SetRenderTransform(QQuickItem* item, const Matrix2D& matrix)
{
    if (!item)
        return;
    // One NaN or infinite entry replaces the whole matrix with the identity, so an earlier
    // transform does not linger.
    AffineTransform2D::Set(item, IsFinite(matrix) ? matrix : Matrix2D::Identity());
}

Matrix2D MeasurementPreviewHelper::RenderTransform(const QQuickItem* item)
{
    // The cast is there because the lookup takes a non-const item; only the matrix is read.
    const auto* transform = AffineTransform2D::Of(const_cast<QQuickItem*>(item));
    return transform ? transform->Matrix() : Matrix2D::Identity();
}

std::pair<Length, Length> MeasurementPreviewHelper::GetDimensions(const ElementPtr& shape)
{
    using namespace Shared::Document::Markup;
    if (!shape)
        return {Length(), Length()};
    if (const auto line = std::dynamic_pointer_cast<IDocumentLine>(shape)) {
        const Line2D l = line->Line();
        return {Length(std::hypot(l.Point2().X() - l.Point1().X(), l.Point2().Y() - l.Point1().Y()) * PointLength),
                Length()};
    }
    if (std::dynamic_pointer_cast<IDocumentRectangle>(shape) || std::dynamic_pointer_cast<IDocumentEllipse>(shape)) {
        // The shape interfaces are cast across to the annotation interface to reach the
        // appearance. An element that is no annotation, or has no appearance or valid bounds,
        // measures zero instead of failing.
        const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(shape);
        const auto appearance = annotation ? annotation->Appearance() : nullptr;
        if (!appearance)
            return {Length(), Length()};
        const Rectangle2D bounds = appearance->Bounds();
        if (!bounds.IsValid())
            return {Length(), Length()};
        return {Length((bounds.MaxX() - bounds.MinX()) * PointLength), Length((bounds.MaxY() - bounds.MinY()) * PointLength)};
    }
    return {Length(), Length()};
}

// Treats chars as a set, not as a suffix, and case matters. With "cm", both "12cm" and "12mc"
// become "12", but "12 cm" keeps its space. Text made up only of those characters becomes empty.
QString MeasurementPreviewHelper::TrimChars(const QString& text, const QString& chars)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && chars.contains(text.at(start)))
        ++start;
    while (end > start && chars.contains(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

std::pair<QString, QString> MeasurementPreviewHelper::ParseMeasurementText(const QString& text)
{
    // Only the first run of letters counts as the units. "12 cm" gives "12 " and "cm"; "5 ft 3 in"
    // gives units "ft" and keeps the whole text as the number, since neither end is an f or a t.
    static const QRegularExpression letters(QStringLiteral("([a-zA-Z]+)"));
    const auto match = letters.match(text);
    const QString units = match.hasMatch() ? match.captured(1) : QString();
    if (units.isEmpty())
        return {text.trimmed(), QString()};
    return {TrimChars(text, units), units};
}

void MeasurementPreviewHelper::SelectValue(QQuickItem* textBox)
{
    if (!textBox)
        return;
    const auto [number, units] = ParseMeasurementText(textBox->property("text").toString());
    // The method is called by name, so any item with a text property and a select method taking
    // two ints will do. The size is cast because the argument types have to match that signature.
    QMetaObject::invokeMethod(textBox, "select", Q_ARG(int, 0), Q_ARG(int, static_cast<int>(number.size())));
}

void MeasurementPreviewHelper::FocusAndSelectValue(QQuickItem* textBox)
{
    if (!textBox)
        return;
    // Focus comes first, so a field that changes its selection on gaining focus does not undo the
    // one made next.
    textBox->forceActiveFocus(Qt::OtherFocusReason);
    SelectValue(textBox);
}

QMarginsF MeasurementPreviewHelper::MultiplyBy(const QMarginsF& thickness, double value)
{
    return QMarginsF(thickness.left() * value, thickness.top() * value, thickness.right() * value,
                     thickness.bottom() * value);
}

bool MeasurementInputValidator::Allows(const QString& text) const
{
    // Without a format or units there is nothing to check against, so any text passes.
    if (!_format || _format->Units().isNull())
        return true;
    // Blank text passes so that the box can be cleared before a new value is typed.
    if (text.trimmed().isEmpty())
        return true;
    if (_format->Format() == NumberFormatType::Fraction) {
        // Text the conversion throws on is refused here, which keeps the exception from escaping
        // into Qt's validation call.
        try {
            return LengthUnitExtensions::ToInches(text, QLocale()) != 0;
        } catch (...) {
            return false;
        }
    }
    const QString number = MeasurementPreviewHelper::TrimChars(text, _format->Units());
    // Units typed without a number yet are accepted. As the trimming works by character,
    // half-typed units pass too: with "cm", "c" leaves nothing and "12c" leaves "12".
    if (number.isEmpty())
        return true;
    bool ok = false;
    // Reads the number in the default locale, so the decimal separator follows the user's
    // settings.
    QLocale().toDouble(number, &ok);
    return ok;
}

// Never answers Intermediate, so Allows has to accept each partly typed state a user must pass
// through; a text field drops an edit that is Invalid.
QValidator::State MeasurementInputValidator::validate(QString& input, int&) const
{
    return Allows(input) ? Acceptable : Invalid;
}

} // namespace Kestrova::Views::Measurement
