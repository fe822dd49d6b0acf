/*
 * Draws a tool's icon by pushing shapes and colours from its catalogue entry into the named parts
 * of a QML template. Property setters store a changed value, signal it and, where parts depend on
 * it, run the matching push step; SetTool runs all the steps in order. The steps may run before
 * the template exists, because missing parts are skipped, and OnApplyTemplate does the full redraw
 * once it has looked the parts up.
 */
#include "Kv.App/Controls/Toolbar/ToolIcon.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"

#include <QPolygonF>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Kestrova::Controls::Toolbar {

using Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions;

namespace {

void ClearToolIconLayer(QQuickItem* part)
{
    if (!part)
        return;
    part->setProperty("paths", QVariant::fromValue(QList<QPolygonF>()));
}

// A layer part is the template's path shape: its artwork as polygons,
// the fill rule and a solid fill colour (a new brush's opacity is 1).
void SetToolIconLayer(QQuickItem* part, const ToolIconPresentation::Builder& builder)
{
    if (!part)
        return;
    if (!builder) {
        ClearToolIconLayer(part);
        return;
    }
    part->setProperty("paths", QVariant::fromValue(builder->Polygons()));
    part->setProperty("fillRule", static_cast<int>(builder->FillRule()));
}

void SetToolIconBrush(QQuickItem* part, const QColor& color)
{
    if (!part)
        return;
    part->setProperty("fill", color);
}

} // namespace

ToolIcon::ToolIcon(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ToolIcon.qml")), parent)
{
    Register();
}

void ToolIcon::Register()
{
    static std::once_flag once;
    // The constructor calls this too, so without the flag every new icon would register the type
    // again.
    std::call_once(once, [] {
        qmlRegisterType<ToolIcon>("Kestrova.Controls", 1, 0, "ToolIcon");
        // The namespace, not the strip class of the same name.
        qmlRegisterUncreatableMetaObject(::Kestrova::Controls::Toolbar::staticMetaObject, "Kestrova.Controls", 1, 0,
                                         "Toolbar", QStringLiteral("The tool icon's enumerations only"));
    });
}

void ToolIcon::SetTool(KvPdfToolType value)
{
    if (_tool == value)
        return;
    _tool = value;
    // The signal goes out before the redraw: if a handler changes another property, the redraw
    // that follows already uses the new value.
    Q_EMIT toolChanged();
    SetTool();
}

void ToolIcon::SetFillOpacity(double value)
{
    // NaN would pass through the clamp and never compare equal to the stored value, so it is
    // dropped first.
    if (std::isnan(value))
        return;
    value = std::clamp(value, 0.0, 1.0);
    if (_fillOpacity == value)
        return;
    _fillOpacity = value;
    Q_EMIT fillOpacityChanged();
    SetOpacity();
}

void ToolIcon::SetFill(const QColor& value)
{
    if (_fill == value)
        return;
    _fill = value;
    Q_EMIT fillChanged();
    SetColors();
}

void ToolIcon::SetStroke(const QColor& value)
{
    if (_stroke == value)
        return;
    _stroke = value;
    Q_EMIT strokeChanged();
    SetColors();
}

void ToolIcon::SetStrokeThickness(int value)
{
    if (_strokeThickness == value)
        return;
    _strokeThickness = value;
    Q_EMIT strokeThicknessChanged();
    SetStrokeThickness();
}

void ToolIcon::SetIconType(ToolIconType value)
{
    if (_iconType == value)
        return;
    _iconType = value;
    Q_EMIT iconTypeChanged();
}

void ToolIcon::SetToolMargin(const QMarginsF& value)
{
    if (_toolMargin == value)
        return;
    _toolMargin = value;
    Q_EMIT toolMarginChanged();
    Q_EMIT artworkRectChanged();
}

QRectF ToolIcon::ArtworkRect() const
{
    // Margins larger than the control give an empty box, not a negative one: 20 x 20 with 12 on
    // each side becomes 0 x 0 at (12, 12).
    const QRectF box = QRectF(QPointF(0, 0), size()).marginsRemoved(_toolMargin);
    return box.isValid() ? box : QRectF(box.topLeft(), QSizeF(0, 0));
}

void ToolIcon::SetDisplay(ToolIconDisplay value)
{
    if (_display == value)
        return;
    _display = value;
    Q_EMIT displayChanged();
    SetDisplay();
}

void ToolIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    TemplatedControl::geometryChange(newGeometry, oldGeometry);
    // The artwork box depends on the size alone, so a mere move does not signal.
    if (newGeometry.size() != oldGeometry.size())
        Q_EMIT artworkRectChanged();
}

void ToolIcon::OnApplyTemplate()
{
    _strokePart = GetTemplateChild<QQuickItem>(QStringLiteral("PART_DynamicColoredStrokePath"));
    _fillPart = GetTemplateChild<QQuickItem>(QStringLiteral("PART_DynamicColoredFillPath"));
    _staticPart = GetTemplateChild<QQuickItem>(QStringLiteral("PART_StaticColoredPath"));
    _outlinePart = GetTemplateChild<QQuickItem>(QStringLiteral("PART_AutoColoredOutlineFillPath"));
    for (int i = 0; i < 6; ++i)
        _overlayParts[i] = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Overlay%1Path").arg(i + 1));
    SetTool();
}

const ToolIconPresentation* ToolIcon::GetToolData() const
{
    // Pen2 is a second pen of the same kind; it has no artwork of its own.
    const KvPdfToolType type = _tool == KvPdfToolType::Pen2 ? KvPdfToolType::Pen1 : _tool;
    // A type missing from the secondary table falls through to the primary one.
    if (_iconType == ToolIconType::Secondary) {
        const auto& secondary = ToolIconPresentation::ToolTableSecondary();
        if (const auto found = secondary.find(type); found != secondary.end())
            return &found.value();
    }
    const auto& primary = ToolIconPresentation::ToolTable();
    const auto found = primary.find(type);
    return found == primary.end() ? nullptr : &found.value();
}

void ToolIcon::SetTool()
{
    if (!_strokePart || !_fillPart || !_staticPart)
        return;
    SetToolType();
    // SetOpacity must follow SetColors: both may write the stroke part's opacity, and with a
    // visible fill the stroke's alpha is the value that remains.
    SetColors();
    SetOpacity();
    SetDisplay();
    SetStrokeThickness();
}

void ToolIcon::ClearParts()
{
    for (QQuickItem* part : {_strokePart.data(), _fillPart.data(), _staticPart.data(), _outlinePart.data()})
        ClearToolIconLayer(part);
    for (const auto& overlay : _overlayParts)
        ClearToolIconLayer(overlay);
}

void ToolIcon::SetToolType()
{
    if (!_strokePart || !_fillPart || !_staticPart)
        return;
    const ToolIconPresentation* entry = GetToolData();
    if (!entry) {
        // A type without artwork shows nothing rather than the last tool's.
        ClearParts();
        return;
    }
    SetToolIconLayer(_strokePart, entry->BuildColourStrokeData());
    if (entry->BuildColourStrokeData())
        SetToolIconBrush(_strokePart, _stroke);
    SetToolIconLayer(_fillPart, entry->BuildColourFillData());
    if (entry->ForceFillColor())
        SetToolIconBrush(_fillPart, *entry->ForceFillColor());
    // Comes after the tool's own stroke was set above, so that the forced colour wins.
    if (entry->ForceStrokeColor())
        SetToolIconBrush(_strokePart, *entry->ForceStrokeColor());
    SetToolIconLayer(_staticPart, entry->BuildStaticData());
    SetToolIconBrush(_staticPart, entry->StaticColor());
    SetToolIconLayer(_outlinePart, entry->BuildOutlineFillData());
    // The rim colour is chosen in order: the forced one, else a contrast to the forced stroke,
    // else a contrast to the tool's stroke.
    if (_outlinePart && entry->BuildOutlineFillData())
        SetToolIconBrush(_outlinePart, entry->ForceOutlineFillColor().value_or(AddContrast(entry->ForceStrokeColor().value_or(_stroke))));
    for (int overlay = 1; overlay <= 6; ++overlay) {
        QQuickItem* part = _overlayParts[overlay - 1];
        SetToolIconLayer(part, entry->BuildOverlayPathData(overlay));
        // Without a colour the part keeps its last brush, which does not show because the test
        // below hides the part.
        if (part && entry->OverlayColor(overlay))
            SetToolIconBrush(part, *entry->OverlayColor(overlay));
        // SetDisplay applies the same test and runs later in a full redraw, so the two must be
        // kept alike.
        if (part)
            part->setVisible(_display == ToolIconDisplay::StrokeAndFill && entry->BuildOverlayPathData(overlay)
                             && entry->OverlayColor(overlay));
    }
    // Static and outline parts show whenever they have artwork; the display setting does not touch
    // them.
    _staticPart->setVisible(entry->BuildStaticData().has_value());
    if (_outlinePart)
        _outlinePart->setVisible(entry->BuildOutlineFillData().has_value());
}

void ToolIcon::SetColors()
{
    if (!_strokePart || !_fillPart)
        return;
    const ToolIconPresentation* entry = GetToolData();
    if (!entry)
        return;
    // Three cases follow. A forced fill comes first and ignores the tool's fill. Next, a visible
    // fill on a type with fill properties paints both layers, the fill at 0.6 opacity. In the last
    // case the forced or own stroke colour moves to the fill layer and the stroke layer turns
    // transparent.
    const QColor stroke = entry->ForceStrokeColor().value_or(_stroke);
    if (entry->ForceFillColor()) {
        SetToolIconBrush(_fillPart, *entry->ForceFillColor());
        _fillPart->setOpacity(ForcedStrokeOpacity);
        SetToolIconBrush(_strokePart, stroke);
    } else if (_fill.alpha() > 0 && KvPdfToolTypeExtensions::HasFillProperties(_tool)) {
        SetToolIconBrush(_strokePart, stroke);
        _strokePart->setOpacity(ForcedStrokeOpacity);
        SetToolIconBrush(_fillPart, _fill);
        _fillPart->setOpacity(ForcedFillOpacity);
    } else {
        // Without a fill the colour layer shows the stroke colour.
        SetToolIconBrush(_fillPart, stroke);
        _fillPart->setOpacity(ForcedStrokeOpacity);
        SetToolIconBrush(_strokePart, Qt::transparent);
    }
    if (_outlinePart && entry->BuildOutlineFillData())
        SetToolIconBrush(_outlinePart, entry->ForceOutlineFillColor().value_or(AddContrast(stroke)));
}

void ToolIcon::SetOpacity()
{
    // With a fully transparent fill the stroke part keeps the opacity it has.
    if (!_fillPart || _fill.alpha() <= 0)
        return;
    // A stroke alpha of 51 gives 51 / 255 = 0.2.
    if (_strokePart)
        _strokePart->setOpacity(_stroke.alpha() / 255.0);
    // The fill part's brush keeps opacity 1: its colour carries the alpha.
}

void ToolIcon::SetDisplay()
{
    if (_fillPart)
        _fillPart->setVisible(_display != ToolIconDisplay::StrokeOnly);
    if (_strokePart)
        _strokePart->setVisible(_display != ToolIconDisplay::FillOnly);
    // An overlay shows only with both layers, and only where the entry has one.
    const ToolIconPresentation* entry = GetToolData();
    for (int overlay = 1; overlay <= 6; ++overlay)
        if (QQuickItem* part = _overlayParts[overlay - 1])
            part->setVisible(_display == ToolIconDisplay::StrokeAndFill && entry && entry->BuildOverlayPathData(overlay)
                             && entry->OverlayColor(overlay));
}

void ToolIcon::SetStrokeThickness()
{
    if (_strokePart)
        // A shape path strokes a width of 0 as one pixel; no thickness is no stroke.
        _strokePart->setProperty("strokeThickness", _strokeThickness > 0 ? _strokeThickness : -1);
}

QColor ToolIcon::AddContrast(const QColor& color)
{
    const double r = color.red() / 255.0, g = color.green() / 255.0, b = color.blue() / 255.0;
    const double radiance = std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b);
    auto shift = [radiance](double channel) {
        const double changed = radiance > 0.5 ? channel - radiance * 0.5 : channel + (1 - radiance) * 0.4;
        return static_cast<int>(std::clamp(changed, 0.0, 1.0) * 255);
    };
    return QColor(shift(r), shift(g), shift(b), color.alpha());
}

} // namespace Kestrova::Controls::Toolbar
