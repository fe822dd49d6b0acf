#pragma once

#include "Kv.App/Controls/CanvasVisualBase.h"
#include "Kv.App/Controls/IconPresenter.h"

#include <QPointer>

#include <cstdint>

namespace Kestrova::Controls {

// A side-bar button: an icon, an optional label at its right and an
// optional small arrow at the right edge, placed by hand on the canvas.
// A tap runs the command, else opens the context flyout.
class SidebarButton : public CanvasVisualBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Controls::KestrovaIcon icon READ Icon WRITE SetIcon NOTIFY iconChanged)
    Q_PROPERTY(QString label READ Label WRITE SetLabel NOTIFY labelChanged)
    Q_PROPERTY(bool showArrow READ ShowArrow WRITE SetShowArrow NOTIFY showArrowChanged)
    Q_PROPERTY(double iconScale READ IconScale WRITE SetIconScale NOTIFY iconScaleChanged)
    Q_PROPERTY(QColor backgroundHover READ BackgroundHover WRITE SetBackgroundHover NOTIFY brushesChanged)
    Q_PROPERTY(QColor foregroundPressed READ ForegroundPressed WRITE SetForegroundPressed NOTIFY brushesChanged)

public:
    static constexpr std::uint8_t ArrowSize = 6;
    static constexpr float IconScaleDefault = 1.0f;
    static constexpr float OpacityDisabled = 0.4f;

    explicit SidebarButton(QQuickItem* parent = nullptr);

    KestrovaIcon Icon() const { return _icon->Icon(); }
    void SetIcon(KestrovaIcon value);
    // The label's text; empty while there is no label.
    QString Label() const;
    void SetLabel(const QString& value);
    bool ShowArrow() const { return _showArrow; }
    void SetShowArrow(bool value);
    double IconScale() const { return _iconScale; }
    void SetIconScale(double value);
    QColor BackgroundHover() const { return _backgroundHover; }
    void SetBackgroundHover(QColor value);
    QColor ForegroundPressed() const { return _foregroundPressed; }
    void SetForegroundPressed(QColor value);

    IconPresenter* IconElement() const { return _icon; }
    QQuickItem* LabelElement() const { return _text; }
    IconPresenter* ArrowElement() const { return _arrowIcon; }
    // Holds the label's tool tip once a label was set.
    QQuickItem* ToolTipElement() const { return _toolTip; }

    Q_INVOKABLE void ForceVisualStateUpdate() { UpdateVisualState(); }

Q_SIGNALS:
    void iconChanged();
    void labelChanged();
    void showArrowChanged();
    void iconScaleChanged();

protected:
    QString AccessibleLabel() const override { return Label(); }
    std::optional<KestrovaIcon> AccessibleIcon() const override { return Icon(); }
    void OnCanvasReady(QQuickItem* canvas) override;
    void ArrangeElements(const Rectangle2D& bounds) override;
    // Throws an argument-out-of-range error naming "pointerState" for a
    // state outside the four.
    void UpdateVisualState() override;

private:
    void OnLabelChanged(const QString& newValue);
    void OnShowArrowChanged(bool isVisible);
    void EnsureToolTip();
    void UpdateToolTip();

    QPointer<IconPresenter> _icon;
    QPointer<QQuickItem> _text;
    QPointer<IconPresenter> _arrowIcon;
    QPointer<QQuickItem> _toolTip;
    bool _showArrow = false;
    float _iconScale = IconScaleDefault;
    QColor _backgroundHover;
    QColor _foregroundPressed;
};

} // namespace Kestrova::Controls
