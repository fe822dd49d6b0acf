#pragma once

#include "Kv.App/Controls/ShadowWrapper.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/Controls/ToolPreviewBase.h"
#include "Kv.App/Enums.h"
#include "Kv.App/Themes/KvStyle.h"

#include <QColor>
#include <QPointer>
#include <QSequentialAnimationGroup>

#include <functional>

class QPainter;
class QQuickPaintedItem;


namespace Kestrova::Views::Parts {

// Shows what the current tool will draw: a sample stroke at the page's
// zoom for drawing tools, the tool's icon for the others, and its short
// name. The host sets the tool's values and calls Show on each change.
class ToolPreview : public ::Kestrova::Controls::ToolPreviewBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::IconType iconType READ GetIconType WRITE SetIconType NOTIFY iconTypeChanged)
    Q_PROPERTY(double physicalThickness READ PhysicalThickness WRITE SetPhysicalThickness NOTIFY physicalThicknessChanged)
    Q_PROPERTY(double pageScale READ PageScale WRITE SetPageScale NOTIFY pageScaleChanged)

public:
    // Draws the current tool's sample at the given thickness.
    using DrawAction = std::function<void(float thickness, QPainter& painter)>;

    static constexpr int BlinkDurationMs = 300;
    static constexpr int OffsetAnimationMs = 800;

    explicit ToolPreview(QQuickItem* parent = nullptr);
    ~ToolPreview() override;

    ::Kestrova::IconType GetIconType() const { return _iconType; }
    void SetIconType(::Kestrova::IconType value);
    double PhysicalThickness() const { return _physicalThickness; }
    void SetPhysicalThickness(double value);
    double PageScale() const { return _pageScale; }
    void SetPageScale(double value);

    void Show() override;
    // Opacities outside 0 … 1 are logged and leave the preview as it was.
    void UpdateCanvas() override;

    // The thickness on screen of a tool number at a page scale, in view
    // pixels of a display with that many raw pixels per view pixel.
    static double CalculatePhysicalThickness(double displayNumber, double pageScale, double rawPixelsPerViewPixel);
    double CalculatePhysicalThickness(double displayNumber, double pageScale) const;

    QQuickPaintedItem* Canvas() const { return _canvas; }
    ::Kestrova::Controls::StyledIcon* Icon() const { return _icon; }
    QQuickItem* ToolName() const { return _toolName; }
    ::Kestrova::Controls::ShadowWrapper* Root() const { return _root; }
    QSequentialAnimationGroup* Blink() const { return _blink; }
    bool HasDrawAction() const { return static_cast<bool>(_drawAction); }
    float Dimension() const { return _dimension; }

    // Runs the stored drawing; a failing one is logged, never thrown.
    void OnDraw(QPainter& painter);

Q_SIGNALS:
    void iconTypeChanged();
    void physicalThicknessChanged();
    void pageScaleChanged();

protected:
    void OnDisplayNumberChanged(double oldValue, double newValue) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void InvalidateCanvas(DrawAction drawAction);
    void UpdateIcon(const ::Kestrova::KvStyle& style, const QColor& secondColour);
    QColor StrokeBrush() const;

    void DrawPath(float t, QPainter& painter) const;
    void DrawLine(float t, QPainter& painter) const;
    void DrawArrow(float t, QPainter& painter) const;
    void DrawRectangle(float t, QPainter& painter) const;
    void DrawEllipse(float t, QPainter& painter) const;
    void DrawCloud(float t, QPainter& painter) const;
    void DrawPolygon(float t, QPainter& painter) const;
    void DrawText(float t, QPainter& painter) const;

    ::Kestrova::IconType _iconType = ::Kestrova::IconType::Unspecified;
    double _physicalThickness = 0;
    double _pageScale = 0;

    DrawAction _drawAction;
    float _dimension = 0;
    Shared::Types::Color::ColorComponents _strokeBrush;
    Shared::Types::Color::ColorComponents _fillBrush;
    QPointer<QSequentialAnimationGroup> _blink;
    QPointer<::Kestrova::Controls::ShadowWrapper> _root;
    QPointer<QQuickItem> _face;
    QPointer<QQuickPaintedItem> _canvas;
    QPointer<::Kestrova::Controls::StyledIcon> _icon;
    QPointer<QQuickItem> _toolName;
};

} // namespace Kestrova::Views::Parts
