#pragma once

#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"
#include "Kv.Shared.Canvas.Tools/Inking/BlobInk.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QBrush>
#include <QImage>
#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <optional>

namespace Kestrova::Controls {

// The pad a signature is drawn on by hand: strokes are outlined like the
// pressure pen's, painted into an off-screen picture as they come, and each
// finished stroke is simplified and appended to Data (DataChanged follows).
// Only a solid Stroke brush paints; any other still records. The picture
// follows the panel's size. UI thread only.
class InkInput : public QQuickItem
{
public:
    static constexpr double ReduceTolerance = 0.1;

    class Panel;

    explicit InkInput(QQuickItem* parent = nullptr);
    ~InkInput() override;

    const std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>& Data() const { return _data; }
    // Repaints the pad from the new geometry.
    void SetData(std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> value);
    const QBrush& Stroke() const { return _stroke; }
    void SetStroke(const QBrush& value);
    double StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(double value) { _strokeThickness = value; }
    double PathWidth() const { return _pathWidth; }
    double PathHeight() const { return _pathHeight; }
    // "Empty" until the first accepted press, "Editing" from then on.
    const QString& VisualState() const { return _visualState; }

    // Raised after Data was replaced or a stroke was appended to it.
    Shared::Types::Framework::Event<> DataChanged;
    Shared::Types::Framework::Event<> PathSizeChanged;

    // The template part "PART_Panel".
    Shared::Canvas::Gestures::PointerTargetItem* DrawingPanel() const;
    // What the panel shows.
    const QImage& Target() const { return _target; }
    bool IsDrawing() const { return _currentPointer.has_value(); }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    void OnCreateResources();
    void OnPanelSizeChanged();
    void UpdateDimensions(double width, double height);
    void Repaint();
    void FillPiece(const QPainterPath& piece);
    std::optional<QColor> SolidColor() const;
    Shared::Canvas::Model::UI::Pointer::PointerInput ToInput(const Shared::Canvas::Gestures::PointerPoint& point) const;
    void OnPanelPointerPressed(Shared::Canvas::Gestures::PointerEventArgs& e);
    void OnPanelPointerMoved(Shared::Canvas::Gestures::PointerEventArgs& e);
    void OnPanelPointerReleased(Shared::Canvas::Gestures::PointerEventArgs& e);
    void OnPanelPointerLost(Shared::Canvas::Gestures::PointerEventArgs& e);
    void FinishStroke();

    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> _data;
    QBrush _stroke;
    double _strokeThickness = 0;
    double _pathWidth = 0;
    double _pathHeight = 0;
    QString _visualState;
    QImage _target;
    QPointer<Panel> _panel;
    std::unique_ptr<Shared::Canvas::Tools::Inking::BlobInk> _ink;
    std::optional<std::uint32_t> _currentPointer;
    Shared::Types::Framework::EventConnection _pressed;
    Shared::Types::Framework::EventConnection _moved;
    Shared::Types::Framework::EventConnection _released;
    Shared::Types::Framework::EventConnection _lost;
};

} // namespace Kestrova::Controls
