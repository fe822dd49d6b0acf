#pragma once

#include "Kv.App/Controls/CanvasVisualBase.h"
#include "Kv.App/Controls/IconPresenter.h"

#include <QPointF>
#include <QPointer>

namespace Kestrova::Controls {

// A round on/off button of a side bar: a selection ellipse over the content
// and a small icon in its middle.
class SidebarToggle : public ToggleVisualBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon icon READ Icon WRITE SetIcon NOTIFY iconChanged)
    Q_PROPERTY(double iconScale READ IconScale WRITE SetIconScale NOTIFY iconScaleChanged)
    Q_PROPERTY(QColor backgroundChecked READ BackgroundChecked WRITE SetBackgroundChecked NOTIFY brushesChanged)
    Q_PROPERTY(QColor foregroundChecked READ ForegroundChecked WRITE SetForegroundChecked NOTIFY brushesChanged)

public:
    static constexpr float IconScaleDefault = 0.45f;
    static constexpr float BackgroundOpacityOff = 0.0f;
    static constexpr float BackgroundOpacityNormal = 0.35f;
    static constexpr float BackgroundOpacityFull = 1.0f;

    explicit SidebarToggle(QQuickItem* parent = nullptr);

    KestrovaIcon Icon() const { return _icon->Icon(); }
    void SetIcon(KestrovaIcon value) { _icon->SetIcon(value); Q_EMIT iconChanged(); }
    double IconScale() const { return _iconScale; }
    void SetIconScale(double value);
    QPointF IconOffset() const { return _iconOffset; }
    void SetIconOffset(QPointF value);
    // Unset checked brushes fall back to the plain ones, so a control
    // styled only with those still shows its checked state.
    QColor BackgroundChecked() const { return _backgroundChecked; }
    void SetBackgroundChecked(QColor value);
    QColor ForegroundChecked() const { return _foregroundChecked; }
    void SetForegroundChecked(QColor value);

    IconPresenter* IconElement() const { return _icon; }
    QQuickItem* SelectionElement() const { return _selectionVisual; }

Q_SIGNALS:
    void iconChanged();
    void iconScaleChanged();

protected:
    std::optional<KestrovaIcon> AccessibleIcon() const override { return Icon(); }
    void OnCanvasReady(QQuickItem* canvas) override;
    void ArrangeElements(const Rectangle2D& bounds) override;
    void UpdateVisualState() override;

private:
    QPointer<QQuickItem> _selectionVisual;
    QPointer<IconPresenter> _icon;
    float _iconScale = IconScaleDefault;
    QPointF _iconOffset;
    QColor _backgroundChecked;
    QColor _foregroundChecked;
};

} // namespace Kestrova::Controls
