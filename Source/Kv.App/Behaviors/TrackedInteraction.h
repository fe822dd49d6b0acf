#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

// Records, for the whole process, the tracked element the user last
// pressed or released a pointer on (Owner) and the innermost item under the
// pointer (Source), also when a control inside handled the event. Pop-ups
// anchor there. Both are held weakly: an element destroyed reads as none.
class TrackedInteraction : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~TrackedInteraction() override;

    static QQuickItem* Owner();
    static void SetOwner(QQuickItem* value);
    static QQuickItem* Source();
    static void SetSource(QQuickItem* value);
    // A press or release at scenePoint in window: what the shared handler does.
    static void OnPointerInteraction(QQuickWindow* window, QPointF scenePoint);

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    void WatchWindow(QQuickWindow* window);
};

// Makes a Popup's open state bindable both ways: isOpen true shows it at
// the element TrackedInteraction recorded last (nothing while there is
// none), false hides it; the popup opened or dismissed by the user writes
// isOpen back.
class FlyoutVisibility : public Behavior<QObject>
{
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ IsOpen WRITE SetIsOpen NOTIFY isOpenChanged)

public:
    using Behavior::Behavior;
    ~FlyoutVisibility() override;

    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool value);

Q_SIGNALS:
    void isOpenChanged();

protected:
    bool Accepts(QObject* element) const override;
    void OnAttached() override;
    void OnDetaching() override;

private Q_SLOTS:
    void OnFlyoutOpened();
    void OnFlyoutClosed();

private:
    void OnIsOpenChanged(bool open);
    void SetFromFlyout(bool value);

    bool _isOpen = false;
    bool _isInternal = false;
};

} // namespace Kestrova::Behaviors
