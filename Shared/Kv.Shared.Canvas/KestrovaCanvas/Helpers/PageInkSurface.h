#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkDrawingAttributes.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// Which pointers the surface takes (the platform's numbers).
enum class InkInputDeviceTypes : std::uint32_t {
    None = 0,
    Touch = 1,
    Pen = 2,
    Mouse = 4,
};

// The points of one wet-stroke event; handlers may change them in place.
struct WetStrokeArgs
{
    std::uint32_t PointerId = 0;
    std::vector<InkPoint> NewInkPoints;
};

// A finished stroke: its points (page units) as the handlers left them and
// the attributes it was drawn with.
struct InkStrokeData
{
    std::vector<InkPoint> Points;
    InkDrawingAttributes Attributes;
};

// Our own ink canvas over one page: it takes the pointers of its device
// types, raises the wet-stroke events (whose handlers may move the points
// or change their pressure), draws the wet ink from the default drawing
// attributes and collects each finished stroke. The collected strokes are
// taken with BeginDry and stay drawn until EndDry, so the page can draw
// them into its tiles first. UI thread only; handlers run inline.
class PageInkSurface : public QQuickPaintedItem
{
public:
    using PointerInput = Canvas::Model::UI::Pointer::PointerInput;

    explicit PageInkSurface(QQuickItem* parent = nullptr);

    InkInputDeviceTypes InputDeviceTypes() const { return _deviceTypes; }
    void SetInputDeviceTypes(InkInputDeviceTypes value);
    const InkDrawingAttributes& DefaultDrawingAttributes() const { return _attributes; }
    void SetDefaultDrawingAttributes(const InkDrawingAttributes& value);
    // Page units to item pixels.
    void SetPageTransform(const QTransform& value);
    const QTransform& PageTransform() const { return _pageTransform; }

    // The pen router's feed, page units. False when the surface does not
    // take that pointer (its device type is off, or another stroke runs).
    bool Press(const PointerInput& input);
    // A pointer at a scene point, in page units.
    PointerInput InputAt(QPointF scenePosition, std::uint32_t pointerId, Canvas::Model::UI::Pointer::PointerType type,
                         float pressure) const;
    void Move(const std::vector<PointerInput>& inputs);
    void Release(const PointerInput& input);
    void Cancel();
    // A pen held over the page without touching it, or gone from it (over
    // false). PointerEntering is raised when a pointer the surface takes
    // comes over it, by hover or by its press.
    void Hover(const PointerInput& input, bool over);

    bool IsStrokeActive() const { return _active; }
    const std::vector<InkPoint>& WetPoints() const { return _wet; }
    // Strokes waiting for BeginDry.
    size_t CollectedCount() const { return _collected.size(); }
    // Hands the collected strokes over; they stay drawn until EndDry.
    std::vector<InkStrokeData> BeginDry();
    void EndDry();
    size_t DryingCount() const { return _drying.size(); }
    // Drops the stroke in progress (cancelled) and every collected or
    // drying stroke: the surface shows nothing.
    void Clear();

    // Paints what the screen shows below the surface, in its item units:
    // the page under it. With one, highlighter ink shows multiplied with
    // it, as it lies on paper; without, at half alpha over it.
    using BackdropPainter = std::function<void(QPainter& painter)>;
    void SetBackdrop(BackdropPainter painter);
    bool HasBackdrop() const { return static_cast<bool>(_backdrop); }
    // What the surface shows, for tests: the pens' ink with the
    // highlighters' over it.
    QImage Shown() const;

    Types::Framework::Event<WetStrokeArgs&> WetStrokeStarting;
    Types::Framework::Event<WetStrokeArgs&> WetStrokeContinuing;
    Types::Framework::Event<WetStrokeArgs&> WetStrokeStopping;
    Types::Framework::Event<WetStrokeArgs&> WetStrokeCompleted;
    Types::Framework::Event<WetStrokeArgs&> WetStrokeCanceled;
    Types::Framework::Event<> StrokeStarted;
    Types::Framework::Event<> StrokeEnded;
    Types::Framework::Event<> StrokeCanceled;
    Types::Framework::Event<> StrokesCollected;
    Types::Framework::Event<> PointerEntering;

    void paint(QPainter* painter) override;
    // The pointer and the wet ink only while the stroke's points are kept.
    static bool Takes(InkInputDeviceTypes types, Canvas::Model::UI::Pointer::PointerType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Draws points [from, end) of a stroke (with the piece that joins them
    // to the point before) and returns the item pixels it touched.
    static QRectF DrawStroke(QPainter& painter, const std::vector<InkPoint>& points,
                             const InkDrawingAttributes& attributes, size_t from = 0, bool multiplied = false);
    // Draws a stroke into the picture of its kind.
    QRectF Draw(const std::vector<InkPoint>& points, const InkDrawingAttributes& attributes, size_t from = 0);
    // The highlighters' ink multiplied with the backdrop over region.
    void ComposeHighlights(const QRect& region);
    PointerInput FromEvent(const QMouseEvent& event) const;
    // The picture holds every stroke not yet dried; new wet pieces are
    // drawn into it as they come, so a sample costs only its own piece.
    void RedrawAll();
    void DrawWet(size_t from);
    void Repaint();
    bool EnsureImage();

    InkInputDeviceTypes _deviceTypes = InkInputDeviceTypes::None;
    InkDrawingAttributes _attributes;
    InkDrawingAttributes _strokeAttributes;
    QTransform _pageTransform;
    bool _active = false;
    std::uint32_t _pointerId = 0;
    std::optional<std::uint32_t> _overPointerId;
    std::vector<InkPoint> _wet;
    std::vector<InkStrokeData> _collected;
    std::vector<InkStrokeData> _drying;
    QImage _picture;
    // Highlighter ink at its full colour, and as shown: multiplied with the
    // backdrop (composed on the UI thread as the ink comes).
    QImage _highlights;
    QImage _highlightsShown;
    bool _hasHighlights = false;
    BackdropPainter _backdrop;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
