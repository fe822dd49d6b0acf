#pragma once

#include "Kv.App/Controls/CanvasVisualBase.h"
#include "Kv.App/Controls/IconPresenter.h"

#include <QPointF>
#include <QPointer>

#include <cstdint>

namespace Kestrova::Controls {

// A menu entry of a side bar: icon, optional label, and while checked a
// background over the whole entry and an accent strip along its right edge.
class SidebarMenuItem : public ToggleVisualBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon icon READ Icon WRITE SetIcon NOTIFY iconChanged)
    Q_PROPERTY(QString label READ Label WRITE SetLabel NOTIFY labelChanged)
    Q_PROPERTY(double iconScale READ IconScale WRITE SetIconScale NOTIFY iconScaleChanged)
    Q_PROPERTY(QColor backgroundChecked READ BackgroundChecked WRITE SetBackgroundChecked NOTIFY brushesChanged)
    Q_PROPERTY(QColor foregroundChecked READ ForegroundChecked WRITE SetForegroundChecked NOTIFY brushesChanged)
    Q_PROPERTY(QColor accent READ Accent WRITE SetAccent NOTIFY brushesChanged)

public:
    static constexpr float IconScaleDefault = 1.0f;
    static constexpr float BackgroundOpacityNormal = 0.35f;
    static constexpr float BackgroundOpacityFull = 1.0f;
    static constexpr float OpacityDisabled = 0.4f;
    static constexpr std::uint8_t AccentWidth = 4;

    explicit SidebarMenuItem(QQuickItem* parent = nullptr);

    KestrovaIcon Icon() const { return _icon->Icon(); }
    void SetIcon(KestrovaIcon value) { _icon->SetIcon(value); Q_EMIT iconChanged(); }
    QString Label() const;
    void SetLabel(const QString& value);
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
    QColor Accent() const { return _accent; }
    void SetAccent(QColor value);

    IconPresenter* IconElement() const { return _icon; }
    QQuickItem* LabelElement() const { return _text; }
    QQuickItem* BackgroundElement() const { return _backgroundVisual; }
    QQuickItem* AccentElement() const { return _accentVisual; }

Q_SIGNALS:
    void iconChanged();
    void labelChanged();
    void iconScaleChanged();

protected:
    QString AccessibleLabel() const override { return Label(); }
    std::optional<KestrovaIcon> AccessibleIcon() const override { return Icon(); }
    void OnCanvasReady(QQuickItem* canvas) override;
    void ArrangeElements(const Rectangle2D& bounds) override;
    void UpdateVisualState() override;

    void ArrangeIcon(const Rectangle2D& bounds);
    void ArrangeLabel(const Rectangle2D& bounds);
    void ArrangeAccentVisual(const Rectangle2D& bounds);

private:
    QPointer<IconPresenter> _icon;
    float _iconScale = IconScaleDefault;
    QPointF _iconOffset;
    QColor _backgroundChecked;
    QColor _foregroundChecked;
    QPointer<QQuickItem> _backgroundVisual;
    QPointer<QQuickItem> _accentVisual;
    QPointer<QQuickItem> _text;
    QColor _accent{0x3a, 0x7b, 0xd5};
};

} // namespace Kestrova::Controls
