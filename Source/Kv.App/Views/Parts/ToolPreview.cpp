/*
 * Shows a sample of the current tool, either drawn on a canvas or as a styled icon, with the
 * tool's name beside it. The property setters store values and signal changes; the picture is
 * renewed by Show, which runs UpdateCanvas and restarts the blink. UpdateCanvas finds the icon
 * type in a table and either stores a draw action for the canvas or styles the icon, hiding the
 * other one. Painting happens later, when Qt asks the canvas for it: OnDraw then runs the stored
 * action with the thickness of that moment. Parts the markup does not provide stay unset, so
 * methods test for them.
 */
#include "Kv.App/Views/Parts/ToolPreview.h"

#include "Kv.App/Controls/ShadowWrapper.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/Extensions/IconTypeToNameExtensions.h"
#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"
#include "Kv.Shared.Services.UI/Controls/Design.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSequentialAnimationGroup>

#include <cmath>
#include <map>

namespace Kestrova::Views::Parts {

using ::Kestrova::Controls::ShadowWrapper;
using ::Kestrova::Controls::StyledIcon;
using Shared::Canvas::Extensions::UICompositionExtensions;
using Shared::Canvas::Extensions::UIExtensions;
using Shared::Canvas::Extensions::VisualPropertyType;
using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Document::Geometry::Graphics::FluffyCloud;
using Shared::Document::Geometry::Graphics::LineArrow;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Polygon2D;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;

namespace {

// The drawing area: paints whatever its preview has stored.
class PreviewCanvas final : public QQuickPaintedItem
{
public:
    PreviewCanvas(ToolPreview* owner, QQuickItem* parent) : QQuickPaintedItem(parent), _owner(owner)
    {
        setAntialiasing(true);
    }
    void paint(QPainter* painter) override
    {
        if (_owner)
            _owner->OnDraw(*painter);
    }

private:
    // Becomes null when the preview is destroyed, so a late paint draws nothing instead of
    // reaching a dead object.
    QPointer<ToolPreview> _owner;
};

// Throws ArgumentOutOfRangeException("Value must be between 0 and 1.") outside 0 … 1.
ColorComponents WithOpacity(ColorComponents colour, double opacity)
{
    return colour.WithOpacity(ProportionF(static_cast<float>(opacity)));
}

// A stroke lies half on each side of its path, which is why the shapes below are inset by t / 2.
// Flat caps end exactly at the end points, and mitre joins keep corners sharp.
QPen StrokePen(ColorComponents colour, float t)
{
    QPen pen(UIExtensions::ToColor(colour), t);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Strokes the first element only and fills nothing. An empty list, a first element that is not a
// path, or a path without data draws nothing.
void StrokeFirstPath(QPainter& painter, const QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>>& elements,
                     const QPen& pen)
{
    if (elements.isEmpty())
        return;
    const auto path = std::dynamic_pointer_cast<Path2D>(elements.first());
    if (!path || !path->Data())
        return;
    painter.strokePath(UIExtensions::ToWin2D(*path->Data()), pen);
}

} // namespace

ToolPreview::ToolPreview(QQuickItem* parent) : ToolPreviewBase(parent)
{
    setImplicitSize(96, 124);
    _root = new ShadowWrapper(this);
    _root->setSize(size());
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(this),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ToolPreview.qml")));
    // The control is passed as an initial property so that the markup's bindings can already read
    // it while the face is being created.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("control"), QVariant::fromValue(this)}})
                           : nullptr;
    // Null both when creation failed and when the markup's root is not a visual item. In the
    // second case the object exists and has to be deleted here; deleting null is harmless.
    _face = qobject_cast<QQuickItem*>(created);
    if (!_face) {
        delete created;
        Logger::AsError(QStringLiteral("The tool preview's face could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        // Leaves before the canvas, icon and blink are made. The preview still exists, and Show
        // then does nothing visible.
        return;
    }
    // Makes the preview the QObject owner of the face; the visual parent is a separate matter in
    // Qt Quick.
    _face->setParent(this);
    _face->setSize(size());
    _root->SetContent(_face);
    _toolName = _face->findChild<QQuickItem*>(QStringLiteral("ToolName"));
    if (auto* host = _face->findChild<QQuickItem*>(QStringLiteral("CanvasHost"))) {
        _canvas = new PreviewCanvas(this, host);
        _canvas->setSize(host->size());
        // The canvas is the connection's context, so the handler is dropped when the canvas goes.
        // The side length used by the drawings follows the width alone, and a new width needs a
        // repaint.
        QObject::connect(host, &QQuickItem::widthChanged, _canvas, [this, host] {
            _canvas->setSize(host->size());
            _dimension = static_cast<float>(_canvas->width());
            _canvas->update();
        });
        QObject::connect(host, &QQuickItem::heightChanged, _canvas, [this, host] { _canvas->setSize(host->size()); });
        _dimension = static_cast<float>(_canvas->width());
    }
    if (auto* host = _face->findChild<QQuickItem*>(QStringLiteral("IconHost"))) {
        _icon = new StyledIcon(host);
        _icon->setVisible(false);
    }

    // Runs the two halves one after the other: opacity falls from 1.0 to 0.4 and rises back, so a
    // blink that runs to its end leaves the face fully opaque.
    _blink = new QSequentialAnimationGroup(this);
    auto* fade = new QPropertyAnimation(_face, "opacity", _blink);
    fade->setDuration(BlinkDurationMs / 2);
    fade->setStartValue(1.0);
    fade->setEndValue(0.4);
    auto* back = new QPropertyAnimation(_face, "opacity", _blink);
    back->setDuration(BlinkDurationMs / 2);
    back->setStartValue(0.4);
    back->setEndValue(1.0);
    _blink->addAnimation(fade);
    _blink->addAnimation(back);

    UICompositionExtensions::EnableImplicitAnimation(this, VisualPropertyType::Offset, OffsetAnimationMs, 0);
}

ToolPreview::~ToolPreview() = default;

void ToolPreview::SetIconType(::Kestrova::IconType value)
{
    if (_iconType == value)
        return;
    _iconType = value;
    Q_EMIT iconTypeChanged();
}

// Asks for no repaint. The canvas picks the value up the next time it paints.
void ToolPreview::SetPhysicalThickness(double value)
{
    if (_physicalThickness == value)
        return;
    _physicalThickness = value;
    Q_EMIT physicalThicknessChanged();
}

void ToolPreview::SetPageScale(double value)
{
    if (_pageScale == value)
        return;
    _pageScale = value;
    Q_EMIT pageScaleChanged();
    // Recomputed after the signal, so a listener to pageScaleChanged still sees the old thickness;
    // physicalThicknessChanged follows if the result differs.
    SetPhysicalThickness(CalculatePhysicalThickness(DisplayNumber(), value));
}

void ToolPreview::OnDisplayNumberChanged(double, double newValue)
{
    SetPhysicalThickness(CalculatePhysicalThickness(newValue, PageScale()));
}

// For example, number 10 at page scale 1.5 on a screen with 2 raw pixels per view pixel gives 10 *
// 1.5 / 2 = 7.5. The divisor must not be zero; the overload below sees to that.
double ToolPreview::CalculatePhysicalThickness(double displayNumber, double pageScale, double rawPixelsPerViewPixel)
{
    return displayNumber * pageScale / rawPixelsPerViewPixel;
}

double ToolPreview::CalculatePhysicalThickness(double displayNumber, double pageScale) const
{
    // Outside a window there is no screen to ask, so the application's ratio stands in. A ratio
    // that is not positive is replaced by 1.0.
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    return CalculatePhysicalThickness(displayNumber, pageScale, ratio > 0 ? ratio : 1.0);
}

void ToolPreview::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    ToolPreviewBase::geometryChange(newGeometry, oldGeometry);
    // Setting the implicit size at the start of the constructor can already resize the item,
    // before the root and the face exist.
    if (_root)
        _root->setSize(newGeometry.size());
    if (_face)
        _face->setSize(newGeometry.size());
}

void ToolPreview::Show()
{
    UpdateCanvas();
    if (_blink) {
        // Starting an animation that is already running has no effect in Qt, so it is stopped
        // first to make a quick second Show blink from the beginning.
        _blink->stop();
        _blink->start();
    }
}

// Sets the name, then the two colours, then the picture. The name therefore changes even when a
// colour is refused or the type has no row.
void ToolPreview::UpdateCanvas()
{
    using ::Kestrova::IconType;
    using Draw = void (ToolPreview::*)(float, QPainter&) const;
    using Style = const KvStyle& (IIconSet::*)() const;
    enum class Second { Stroke, Fill, White };
    struct Entry {
        Draw draw = nullptr;
        Style icon = nullptr;
        Second second = Second::Stroke;
        bool blank = false;
    };
    // A row uses one of three ways, tested in this order: a draw method, blank, or an icon style
    // with its second colour. Fields left out keep their defaults, so the Pen row has no icon and
    // is not blank.
    static const std::map<IconType, Entry> table = {
        {IconType::Pen, {&ToolPreview::DrawPath}},
        {IconType::Cloud, {&ToolPreview::DrawCloud}},
        {IconType::Ellipse, {&ToolPreview::DrawEllipse}},
        {IconType::Rectangle, {&ToolPreview::DrawRectangle}},
        {IconType::Arrow, {&ToolPreview::DrawArrow}},
        {IconType::Line, {&ToolPreview::DrawLine}},
        {IconType::Polygon, {&ToolPreview::DrawPolygon}},
        {IconType::Text, {&ToolPreview::DrawText}},
        {IconType::Hotspot, {nullptr, nullptr, Second::Stroke, true}},
        {IconType::LineMeasure, {nullptr, nullptr, Second::Stroke, true}},
        {IconType::RectangleAreaMeasure, {nullptr, nullptr, Second::Stroke, true}},
        {IconType::PolygonAreaMeasure, {nullptr, nullptr, Second::Stroke, true}},
        {IconType::Calibration, {nullptr, nullptr, Second::Stroke, true}},
        {IconType::Stamp, {nullptr, nullptr, Second::Stroke, true}},
        {IconType::Laser, {nullptr, &IIconSet::MarkerIconStyle, Second::Stroke}},
        {IconType::Eraser, {nullptr, &IIconSet::EraserIconStyle, Second::Stroke}},
        {IconType::Highlight, {nullptr, &IIconSet::HighlightTextIconStyle, Second::Fill}},
        {IconType::Strikethrough, {nullptr, &IIconSet::StrikeoutTextIconStyle, Second::Fill}},
        {IconType::StraightUnderline, {nullptr, &IIconSet::UnderlineTextIconStyle, Second::Fill}},
        {IconType::CurvedUnderline, {nullptr, &IIconSet::SquiglyTextIconStyle, Second::Fill}},
        {IconType::Clear, {nullptr, &IIconSet::ClearTextIconStyle, Second::White}},
        {IconType::Hyperlink, {nullptr, &IIconSet::LinkIconStyle, Second::Stroke}},
        {IconType::Note, {nullptr, &IIconSet::NoteIconStyle, Second::Stroke}},
        {IconType::Pan, {nullptr, &IIconSet::PanSelectIconStyle, Second::Stroke}},
        {IconType::SelectText, {nullptr, &IIconSet::TextSelectIconStyle, Second::Stroke}},
        {IconType::SelectPath, {nullptr, &IIconSet::PathSelectIconStyle, Second::Stroke}},
        {IconType::SelectGroup, {nullptr, &IIconSet::GroupSelectIconStyle, Second::Stroke}},
        {IconType::ImageFromFile, {nullptr, &IIconSet::ImageFromFileIconStyle, Second::Stroke}},
        {IconType::ImageFromCamera, {nullptr, &IIconSet::ImageFromCameraIconStyle, Second::Stroke}},
        {IconType::Bookmark, {nullptr, &IIconSet::BookmarkIconStyle, Second::Stroke}},
        {IconType::Sound, {nullptr, &IIconSet::SoundIconStyle, Second::Stroke}},
        {IconType::Signature, {nullptr, &IIconSet::SignatureIconStyle, Second::Stroke}},
    };

    if (_toolName)
        _toolName->setProperty("text", IconTypeToNameExtensions::GetShortDisplayName(_iconType));
    // Checked here rather than while painting: a redraw must never fail.
    try {
        // An opacity such as 1.5 throws here, and the return below keeps the earlier picture. The
        // fill is set first, so it stays updated if only the stroke opacity is refused.
        _fillBrush = WithOpacity(FillColor(), FillOpacity());
        _strokeBrush = WithOpacity(StrokeColor(), StrokeOpacity());
    } catch (const ArgumentException& e) {
        Logger::AsError(e.Message()).WithProperty(QStringLiteral("IconType"), static_cast<int>(_iconType)).Write();
        return;
    }

    const auto found = table.find(_iconType);
    // A type without a row leaves the canvas or icon as it was.
    if (found == table.end())
        return;
    const Entry& entry = found->second;
    if (entry.draw) {
        const Draw draw = entry.draw;
        // The action is kept in a member of this object, so the captured pointer cannot outlive it
        // through that copy. The draw method reads the colours and side length when it paints, not
        // now.
        InvalidateCanvas([this, draw](float t, QPainter& painter) { (this->*draw)(t, painter); });
    } else if (entry.blank) {
        // An action that paints nothing is still needed: it replaces the previous tool's drawing
        // and hides the icon.
        InvalidateCanvas([](float, QPainter&) {});
    } else if (entry.icon) {
        QColor second;
        switch (entry.second) {
        case Second::Stroke:
            second = UIExtensions::ToColor(_strokeBrush);
            break;
        case Second::Fill:
            second = UIExtensions::ToColor(_fillBrush);
            break;
        case Second::White:
            second = UIContainer::Brushes().WhiteBrush();
            break;
        }
        // The table holds a pointer to a method, so the style is asked of the icon set at each
        // update and not fixed when the table is built.
        UpdateIcon((UIContainer::IconSet().*entry.icon)(), second);
    }
}

// The action is stored before the update is requested, so the coming paint finds the new one.
void ToolPreview::InvalidateCanvas(DrawAction drawAction)
{
    if (_canvas)
        _canvas->setVisible(true);
    if (_icon)
        _icon->setVisible(false);
    _drawAction = std::move(drawAction);
    if (_canvas)
        _canvas->update();
}

void ToolPreview::UpdateIcon(const KvStyle& style, const QColor& secondColour)
{
    if (!_icon)
        return;
    _icon->setVisible(true);
    if (_canvas)
        _canvas->setVisible(false);
    Shared::Services::Controls::Design::SetAccentBrush(_icon, secondColour);
    style.ApplyTo(_icon);
    if (auto* host = _icon->parentItem()) {
        // Centred after the style is applied, so the size measured is the one the style leaves. An
        // icon 48 wide in a host of 80 gets x = 16.
        _icon->setX((host->width() - _icon->width()) / 2);
        _icon->setY((host->height() - _icon->height()) / 2);
    }
    _icon->update();
}

void ToolPreview::OnDraw(QPainter& painter)
{
    if (!_drawAction)
        return;
    // Exceptions must not pass through Qt's painting code, so whatever a draw method throws is
    // logged and ends here.
    try {
        _drawAction(static_cast<float>(_physicalThickness), painter);
    } catch (...) {
        Logger::WithException(std::current_exception()).Write();
    }
}

QColor ToolPreview::StrokeBrush() const { return UIExtensions::ToColor(_strokeBrush); }

// Draws an S curve in a fixed square of 80, independent of the canvas size. The ends are pulled in
// by half the thickness to make room for the round caps: at t = 10 the path runs from 5 to 75 and
// the caps reach 0 and 80.
void ToolPreview::DrawPath(float t, QPainter& painter) const
{
    QPainterPath path;
    path.moveTo(t / 2, 40);
    path.cubicTo(40, 0, 40, 80, 80 - t / 2, 40);
    QPen pen(StrokeBrush(), t);
    pen.setCapStyle(Qt::RoundCap);
    painter.strokePath(path, pen);
}

void ToolPreview::DrawLine(float t, QPainter& painter) const
{
    // The line runs at 45 degrees, so half its thickness moves a corner of the flat end by (t / 2)
    // / sqrt(2) along each axis. With the end points inset by that much, the corners just touch
    // the canvas edges; for t = 10 it is about 3.54.
    const double d = (t / 2.0) / std::sqrt(2.0);
    const double D = _dimension;
    painter.setPen(StrokePen(_strokeBrush, t));
    painter.drawLine(QPointF(d, D - d), QPointF(D - d, d));
}

void ToolPreview::DrawArrow(float t, QPainter& painter) const
{
    const double D = _dimension;
    LineArrow arrow;
    // Runs at mid height and stops one thickness short of the right edge: with a side of 80 and t
    // = 10, from (0, 40) to (70, 40).
    arrow.SetLine(Line2D(Point2D(0, D / 2), Point2D(D - t, D / 2)));
    arrow.SetStartStyle(LineArrow::LineEndStyle::None);
    arrow.SetEndStyle(LineArrow::LineEndStyle::ArrowOpen);
    arrow.SetLinePattern(Shared::Document::Enumerations::LinePattern::LinePerpendicular);
    arrow.SetThickness(UFloat(t));
    arrow.SetStrokeColor(StrokeColor());
    // The drawing's first path is only the arrow head; the line's body
    // follows it, and a preview without it shows no line at all.
    const QPen pen = StrokePen(_strokeBrush, t);
    for (const auto& element : arrow.Draw()) {
        const auto path = std::dynamic_pointer_cast<Path2D>(element);
        if (path && path->Data())
            painter.strokePath(UIExtensions::ToWin2D(*path->Data()), pen);
    }
}

void ToolPreview::DrawRectangle(float t, QPainter& painter) const
{
    const double D = _dimension;
    painter.setPen(StrokePen(_strokeBrush, t));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the thickness so that the stroke's outer edge meets the canvas edge: side 80
    // and t = 10 give a rectangle at 5 with sides of 70, painted from 0 to 80.
    painter.drawRect(QRectF(t / 2.0, t / 2.0, D - t, D - t));
}

void ToolPreview::DrawEllipse(float t, QPainter& painter) const
{
    const double D = _dimension;
    painter.setPen(StrokePen(_strokeBrush, t));
    painter.setBrush(Qt::NoBrush);
    // The radii are larger than half the inset square, and Qt caps them at that half, which yields
    // a circle: side 80 and t = 10 ask for 40 and get 35.
    painter.drawRoundedRect(QRectF(t / 2.0, t / 2.0, D - t, D - t), D / 2, D / 2);
}

void ToolPreview::DrawCloud(float t, QPainter& painter) const
{
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(t > 0))
        return;
    const double D = _dimension;
    // Six thicknesses are the 5 * t handed to the cloud plus one more for the stroke. With side 80
    // and t = 2 the inset is 12 and the corners lie at 12 and 68.
    const double inset = 6.0 * t;
    const Polygon2D corners{Point2D(inset, inset), Point2D(D - inset, inset), Point2D(D - inset, D - inset),
                            Point2D(inset, D - inset)};
    FluffyCloud cloud = FluffyCloud::CreateFromShape(corners, UFloat(5.0f * t), UFloat(t), std::nullopt);
    cloud.SetStrokeColor(StrokeColor());
    cloud.SetFillColor(FillColor());
    QPen pen = StrokePen(_strokeBrush, t);
    // The outline's segments meet at sharp angles, where a mitre join could throw long spikes.
    pen.setJoinStyle(Qt::RoundJoin);
    StrokeFirstPath(painter, cloud.Draw(), pen);
}

void ToolPreview::DrawPolygon(float t, QPainter& painter) const
{
    const double D = _dimension;
    const double h = t / 2.0;
    // An octagon with its corners at the thirds of each side, listed clockwise from the top left.
    // Side 90 and t = 10 start with (30, 5), (60, 5), (85, 30).
    const QPointF points[] = {{D / 3, h},         {2 * D / 3, h},     {D - h, D / 3}, {D - h, 2 * D / 3},
                              {2 * D / 3, D - h}, {D / 3, D - h},     {h, 2 * D / 3}, {h, D / 3}};
    painter.setPen(StrokePen(_strokeBrush, t));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(points, static_cast<int>(std::size(points)));
}

void ToolPreview::DrawText(float t, QPainter& painter) const
{
    // For text the thickness serves as the font's pixel size, which Qt requires to be above zero:
    // 0.4 rounds to 0 and draws nothing, 0.5 rounds to 1.
    const int pixels = static_cast<int>(std::lround(t));
    if (pixels < 1)
        return;
    const double D = _dimension;
    QFont font = painter.font();
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(StrokeBrush());
    painter.drawText(QRectF(0, 0, D, D), Qt::AlignCenter, QStringLiteral("B"));
}

} // namespace Kestrova::Views::Parts
