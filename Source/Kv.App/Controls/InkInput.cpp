/*
 * Turns pointer strokes into filled outlines that are painted into an off-screen image at once and
 * stored as path figures when the stroke ends. The panel forwards pointer events and uploads the
 * image as a texture. A press opens a stroke, moves extend it, and a release or lost capture ends
 * it in FinishStroke. While drawing, each new piece is painted over what is there; Repaint instead
 * clears the image and rebuilds it from _data, after new data, a new brush or a new size. Image
 * and outlines share the panel's logical coordinates.
 */
#include "Kv.App/Controls/InkInput.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

namespace Kestrova::Controls {

using Shared::Canvas::Gestures::PointerEventArgs;
using Shared::Canvas::Gestures::PointerPoint;
using Shared::Canvas::Model::UI::Pointer::PointerInput;
using Shared::Canvas::Services::Geometry::PainterPathConversion;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Geometry::PathGeometry2D;

// The drawing panel: shows the pad's picture through an image node and
// reports its pointers.
class InkInput::Panel final : public Shared::Canvas::Gestures::PointerTargetItem
{
public:
    Panel(InkInput& owner, QQuickItem* parent) : PointerTargetItem(parent), _owner(owner)
    {
        setObjectName(QStringLiteral("PART_Panel"));
        // Without this flag Qt Quick does not call updatePaintNode.
        setFlag(ItemHasContents, true);
        setAcceptedMouseButtons(Qt::LeftButton);
    }

protected:
    // With a threaded render loop this runs on the render thread while the UI thread waits, which
    // is why _target is read without a lock.
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGImageNode*>(old);
        if (_owner._target.isNull() || !window()) {
            // The old node is ours to delete when null is returned in its place.
            delete node;
            return nullptr;
        }
        if (!node)
            node = window()->createImageNode();
        // A texture of the picture as it is now; the node owns it.
        node->setTexture(window()->createTextureFromImage(_owner._target));
        // Each update makes a new texture; with ownership the node frees the one it replaces.
        node->setOwnsTexture(true);
        // The rectangle is in logical units: an image 300 pixels wide at ratio 1.5 covers 200
        // units.
        node->setRect(QRectF(0, 0, _owner._target.width() / _owner._target.devicePixelRatio(),
                             _owner._target.height() / _owner._target.devicePixelRatio()));
        return node;
    }
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override
    {
        PointerTargetItem::geometryChange(newGeometry, oldGeometry);
        if (newGeometry.size() != oldGeometry.size())
            _owner.OnPanelSizeChanged();
    }
    // Leaving a window also arrives here, with a null window; the image is then kept until the
    // next window brings a new one.
    void itemChange(ItemChange change, const ItemChangeData& value) override
    {
        PointerTargetItem::itemChange(change, value);
        if (change == ItemSceneChange && value.window)
            _owner.OnCreateResources();
    }

private:
    InkInput& _owner;
};

InkInput::InkInput(QQuickItem* parent) : QQuickItem(parent)
{
    // If the parent is already in a window, the panel joins it inside its base constructor, where
    // Panel's itemChange override cannot run yet; hence the window check below.
    _panel = new Panel(*this, this);
    _pressed = _panel->PointerPressed.Subscribe([this](PointerEventArgs& e) { OnPanelPointerPressed(e); });
    _moved = _panel->PointerMoved.Subscribe([this](PointerEventArgs& e) { OnPanelPointerMoved(e); });
    _released = _panel->PointerReleased.Subscribe([this](PointerEventArgs& e) { OnPanelPointerReleased(e); });
    _lost = _panel->PointerCaptureLost.Subscribe([this](PointerEventArgs& e) { OnPanelPointerLost(e); });
    _visualState = QStringLiteral("Empty");
    // Made inside a window already: the panel saw no scene change.
    if (window())
        OnCreateResources();
}

// The panel is a child item and outlives this class's members, so the handlers, which capture
// this, are cut off before those members go.
InkInput::~InkInput()
{
    _pressed.Disconnect();
    _moved.Disconnect();
    _released.Disconnect();
    _lost.Disconnect();
}

Shared::Canvas::Gestures::PointerTargetItem* InkInput::DrawingPanel() const
{
    return _panel;
}

void InkInput::componentComplete()
{
    QQuickItem::componentComplete();
    UpdateDimensions(width(), height());
}

// Only the panel is resized here; its own geometryChange then leads to OnPanelSizeChanged, which
// updates the path size and the picture.
void InkInput::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The panel fills the control.
    if (_panel)
        _panel->setSize(newGeometry.size());
}

// The geometry is shared, not copied: later strokes are appended to the caller's object. Null
// empties the pad, and the next press makes a new geometry.
void InkInput::SetData(std::shared_ptr<PathGeometry2D> value)
{
    _data = std::move(value);
    Repaint();
    DataChanged.Raise();
}

void InkInput::SetStroke(const QBrush& value)
{
    _stroke = value;
    // This changes the shared geometry itself, without raising DataChanged.
    if (_data && SolidColor())
        _data->SetFillRule(Shared::Types::Geometry::Enumerations::FillRule2D::Nonzero);
    if (_data)
        Repaint();
}

// A default QBrush has no pattern, so nothing is painted until a solid brush is set.
std::optional<QColor> InkInput::SolidColor() const
{
    if (_stroke.style() != Qt::SolidPattern)
        return std::nullopt;
    return _stroke.color();
}

void InkInput::OnCreateResources()
{
    const QSizeF size = _panel->size();
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so a partial pixel at the edge is kept: 100.5 units at ratio 1.5 give 150.75, so
    // 151 pixels. At least 1, as an image of zero width would be null and Repaint would skip it.
    const int w = std::max(1, static_cast<int>(std::ceil(size.width() * ratio)));
    const int h = std::max(1, static_cast<int>(std::ceil(size.height() * ratio)));
    _target = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    _target.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels; Repaint clears them before anything is shown.
    Repaint();
}

void InkInput::OnPanelSizeChanged()
{
    UpdateDimensions(_panel->width(), _panel->height());
    // A picture of the first size would cut off what is drawn beyond it.
    if (!_target.isNull())
        OnCreateResources();
}

void InkInput::UpdateDimensions(double width, double height)
{
    // componentComplete and the panel can both report the same size; the event is raised once for
    // it.
    if (_pathWidth == width && _pathHeight == height)
        return;
    _pathWidth = width;
    _pathHeight = height;
    PathSizeChanged.Raise();
}

void InkInput::Repaint()
{
    if (_target.isNull())
        return;
    _target.fill(Qt::transparent);
    const auto colour = SolidColor();
    if (_data && colour) {
        QPainterPath path = PainterPathConversion::ToPainterPath(*_data);
        // Under the odd-even rule an area covered by two outlines would become a hole, so the
        // geometry's own rule is carried over.
        path.setFillRule(_data->FillRule() == Shared::Types::Geometry::Enumerations::FillRule2D::Nonzero
                             ? Qt::WindingFill
                             : Qt::OddEvenFill);
        QPainter painter(&_target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, *colour);
    }
    // Asked for even when nothing was painted, so that a cleared picture reaches the screen.
    _panel->update();
}

// Adds to the picture without clearing it, so the cost of a move does not grow with the strokes
// already stored.
void InkInput::FillPiece(const QPainterPath& piece)
{
    const auto colour = SolidColor();
    if (_target.isNull() || !colour)
        return;
    QPainter painter(&_target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(piece, *colour);
    painter.end();
    _panel->update();
}

// Pointer positions come in scene coordinates and are mapped to the panel's, the ones the picture
// and the stored figures use.
PointerInput InkInput::ToInput(const PointerPoint& point) const
{
    return PointerInput(point.PointerId, point.DeviceType, _panel->MapFromScene(point.Position), point.Pressure);
}

void InkInput::OnPanelPointerPressed(PointerEventArgs& e)
{
    // One stroke at a time: a second finger is ignored and its event left unhandled.
    if (_currentPointer)
        return;
    // Refused before the capture, so a bad thickness leaves the pad usable.
    if (!(_strokeThickness >= 0)) {
        // NaN ends up here too, since it fails the comparison; zero passes.
        Logger::AsWarning(QStringLiteral("The signature pad's stroke thickness is negative"))
            .WithProperty(QStringLiteral("StrokeThickness"), _strokeThickness)
            .Write();
        return;
    }
    // No stroke state has been touched yet, so a refused capture leaves the pad ready for the next
    // press.
    if (!_panel->CapturePointer(e.Current.PointerId))
        return;
    _currentPointer = e.Current.PointerId;
    // The empty geometry is not announced; DataChanged follows in FinishStroke, once figures were
    // added.
    if (!_data) {
        // The outlines are nonzero polygons: crossing strokes stay filled.
        _data = std::make_shared<PathGeometry2D>();
        _data->SetFillRule(Shared::Types::Geometry::Enumerations::FillRule2D::Nonzero);
    }
    _ink = std::make_unique<Shared::Canvas::Tools::Inking::BlobInk>();
    _ink->SetEnablePressure(true);
    const volatile float thickness = static_cast<float>(_strokeThickness);
    _ink->SetStrokeThickness(thickness);
    FillPiece(_ink->Start(ToInput(e.Current)).ToPainterPath());
    e.Handled = true;
    _visualState = QStringLiteral("Editing");
}

void InkInput::OnPanelPointerMoved(PointerEventArgs& e)
{
    if (!_currentPointer || !_ink || e.Current.PointerId != *_currentPointer)
        return;
    std::vector<PointerInput> inputs;
    if (e.Intermediate.empty()) {
        inputs.push_back(ToInput(e.Current));
    } else {
        // Newest first as reported: oldest first for the outline.
        for (auto it = e.Intermediate.rbegin(); it != e.Intermediate.rend(); ++it)
            inputs.push_back(ToInput(*it));
    }
    // Apply may return no piece, in which case the picture stays as it is.
    if (const auto piece = _ink->Apply(inputs))
        FillPiece(piece->ToPainterPath());
    e.Handled = true;
}

void InkInput::OnPanelPointerReleased(PointerEventArgs& e)
{
    if (!_currentPointer || e.Current.PointerId != *_currentPointer)
        return;
    // Should this raise PointerCaptureLost at once, OnPanelPointerLost finishes the stroke and the
    // call below finds no _ink and returns.
    _panel->ReleasePointerCapture(e.Current.PointerId);
    FinishStroke();
    e.Handled = true;
}

void InkInput::OnPanelPointerLost(PointerEventArgs& e)
{
    if (!_currentPointer)
        return;
    // The stroke is kept, as if released.
    FinishStroke();
    e.Handled = true;
}

void InkInput::FinishStroke()
{
    // Cleared before DataChanged is raised, so its handlers see IsDrawing as false.
    _currentPointer.reset();
    if (!_ink)
        return;
    const auto outline = _ink->End();
    _ink->Dispose();
    _ink.reset();
    const auto geometry = PainterPathConversion::FromPainterPath(outline.ToPainterPath());
    // An outline that gives no geometry adds nothing and raises nothing.
    if (!geometry)
        return;
    const auto reduced = geometry->Reduce(ReduceTolerance);
    // SetData may have put null here while the stroke was being drawn.
    if (!_data)
        _data = std::make_shared<PathGeometry2D>();
    // The unreduced figures serve when Reduce returns nothing. The picture keeps the pieces
    // painted live; the stored figures are drawn at the next Repaint.
    for (const auto& figure : (reduced ? reduced : geometry)->Figures())
        _data->Figures().push_back(figure);
    // A bound dialog learns of the stroke.
    DataChanged.Raise();
}

} // namespace Kestrova::Controls
