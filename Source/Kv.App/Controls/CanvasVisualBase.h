#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PointerStateManager.h"
#include "Kv.App/Controls/Enums.h"
#include "Kv.App/Controls/IconPresenter.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>

#include <optional>

namespace Kestrova::Controls {

// A light control whose template is one canvas ("PART_Root") on which the
// control places its own elements by hand. It follows the pointer (hover,
// press) through a PointerStateManager, keeps its arrange rectangle, and runs the hooks: OnCanvasReady
// once the canvas exists, ArrangeElements on each size change,
// UpdateVisualState on pointer and enabled changes. Tab reaches it and Enter
// or Space taps it; screen readers hear it named by its label, else its tool
// tip, else its icon's name.
class CanvasVisualBase : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QMarginsF padding READ Padding WRITE SetPadding NOTIFY paddingChanged)
    Q_PROPERTY(double fontSize READ FontSize WRITE SetFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QColor foreground READ Foreground WRITE SetForeground NOTIFY brushesChanged)
    Q_PROPERTY(QColor background READ Background WRITE SetBackground NOTIFY brushesChanged)
    Q_PROPERTY(QString toolTip READ ToolTip NOTIFY toolTipChanged)
    Q_PROPERTY(QObject* contextFlyout READ ContextFlyout WRITE SetContextFlyout NOTIFY contextFlyoutChanged)
    Q_PROPERTY(Kestrova::Controls::PointerState pointerState READ GetPointerState NOTIFY pointerStateChanged)

public:
    // A screen reader's press, as a tap.
    Q_INVOKABLE void accessiblePressAction()
    {
        if (isEnabled())
            OnTapped();
    }

    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;

    static constexpr double DefaultFontSize = 14;

    explicit CanvasVisualBase(QQuickItem* parent = nullptr);

    QQuickItem* Canvas() const { return _canvas; }
    Rectangle2D Bounds() const { return {0, 0, width(), height()}; }
    PointerState GetPointerState() const { return _pointerState->Current(); }

    // Not owned. While set, the control is enabled exactly when the command
    // can execute, and follows its CanExecuteChanged; cleared, it is enabled.
    Shared::Foundation::ICommand* Command() const { return _command; }
    void SetCommand(Shared::Foundation::ICommand* value);

    // An extra element kept on the canvas over the control's own; owned by
    // its creator. Set before the canvas exists, it is added with it.
    QQuickItem* Overlay() const { return _overlay; }
    void SetOverlay(QQuickItem* value);

    QMarginsF Padding() const { return _padding; }
    void SetPadding(QMarginsF value);
    double FontSize() const { return _fontSize; }
    void SetFontSize(double value);
    QColor Foreground() const { return _foreground; }
    void SetForeground(QColor value);
    QColor Background() const { return _background; }
    void SetBackground(QColor value);
    QString ToolTip() const { return _toolTip; }
    void SetToolTip(const QString& value);
    QObject* ContextFlyout() const { return _contextFlyout; }
    void SetContextFlyout(QObject* value);

    // Gives the element the rectangle's size (0 by 0 for an invalid one) and
    // puts it at the rectangle's MinX, MinY.
    static void PrepareElement(QQuickItem* element, const Rectangle2D& bounds);

    // The padding taken off the bounds: the bottom padding moves MinY and
    // the top padding MaxY, then each pair is put in order.
    Rectangle2D ContentRectangle(const Rectangle2D& bounds) const;

Q_SIGNALS:
    void paddingChanged();
    void fontSizeChanged();
    void brushesChanged();
    void toolTipChanged();
    void contextFlyoutChanged();
    void pointerStateChanged();
    void Tapped();

protected:
    virtual void OnCanvasReady(QQuickItem* canvas) { Q_UNUSED(canvas); }
    virtual void ArrangeElements(const Rectangle2D& bounds) { Q_UNUSED(bounds); }
    virtual void UpdateVisualState() {}
    // Runs the command, else opens the context flyout.
    virtual void OnTapped();

    // What names the control for screen readers, before its tool tip and
    // its icon; the names follow a change once UpdateAccessibleName runs.
    virtual QString AccessibleLabel() const { return {}; }
    virtual std::optional<KestrovaIcon> AccessibleIcon() const { return std::nullopt; }
    void UpdateAccessibleName();

    // An element made from QML text by the controls' engine, parented to
    // this control (null when it cannot be made).
    QQuickItem* CreateElement(const QByteArray& qml);
    // An icon owned by this control and on no canvas yet.
    IconPresenter* CreateIconPresenter();
    void AddToCanvas(QQuickItem* element);
    void RemoveFromCanvas(QQuickItem* element);

    void OnApplyTemplate() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    virtual void OnOverlayChanged(QQuickItem* oldValue, QQuickItem* newValue);

private:
    static QString IconAccessibleName(KestrovaIcon icon);
    void OnPointerStateChanged();

    QPointer<QQuickItem> _canvas;
    Shared::Foundation::ICommand* _command = nullptr;
    Shared::Types::Framework::EventConnection _canExecuteChanged;
    QPointer<QQuickItem> _overlay;
    QMarginsF _padding;
    double _fontSize = DefaultFontSize;
    QColor _foreground{Qt::black};
    QColor _background{Qt::transparent};
    QString _toolTip;
    QPointer<QObject> _contextFlyout;
    // Created first thing, so that its filter sees every event.
    PointerStateManager* _pointerState = nullptr;
    Shared::Types::Framework::EventConnection _pointerStateChanged;
    bool _isTapPending = false;
};

// A canvas-drawn control that is on or off.
class ToggleVisualBase : public CanvasVisualBase
{
    Q_OBJECT
    Q_PROPERTY(bool isChecked READ IsChecked WRITE SetIsChecked NOTIFY isCheckedChanged)

public:
    // Screen readers hear whether it is on.
    explicit ToggleVisualBase(QQuickItem* parent = nullptr) : CanvasVisualBase(parent) { SetAccessibleChecked(false); }

    bool IsChecked() const { return _isChecked; }
    void SetIsChecked(bool value);


Q_SIGNALS:
    void isCheckedChanged();
    // After each change, once the control shows it.
    void ToggleChanged(bool isChecked);

protected:
    virtual void OnIsCheckedChanged() { UpdateVisualState(); }
    // Runs the command when there is one, else flips IsChecked.
    void OnTapped() override;

private:
    bool _isChecked = false;
};

} // namespace Kestrova::Controls
