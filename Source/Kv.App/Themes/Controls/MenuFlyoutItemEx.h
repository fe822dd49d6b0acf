#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QPropertyAnimation>

#include <chrono>
#include <functional>
#include <memory>

class QQuickItem;

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Themes::Controls {

// The custom tool tip of a menu item (the QML type MenuFlyoutItemEx, a
// MenuItem with `customToolTip`): a popup against the item's right edge,
// top-aligned, made on the item's first load when it has a tool tip, that
// fades in after a pause while the pointer is over the item and out when it
// leaves or the item unloads. Fades asked for off the UI thread are posted
// to it. The pause reads the current time source.
class MenuFlyoutItemExToolTip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* item READ Item WRITE SetItem NOTIFY itemChanged)

public:
    static constexpr std::chrono::milliseconds FadeInDelay{500};
    static constexpr std::chrono::milliseconds FadeDuration{300};

    explicit MenuFlyoutItemExToolTip(QObject* parent = nullptr);
    ~MenuFlyoutItemExToolTip() override;

    QQuickItem* Item() const { return _item; }
    void SetItem(QQuickItem* item);
    // None until a load found a tool tip.
    QObject* Popup() const { return _popup; }
    // The fade that runs or ran last; none before the first fade started.
    QPropertyAnimation* FadeAnimation() const { return _fade; }

    Q_INVOKABLE void FadeIn();
    Q_INVOKABLE void FadeOut();

Q_SIGNALS:
    void itemChanged();

private:
    void OnLoaded();
    void OnUnloaded();
    void OnItemSceneChanged();
    void CalculateMargin();
    bool IsOnUIThread() const;
    // Queues work on the item's UI thread, dropped once this is gone.
    void Post(std::function<void()> work);
    void StopFade();
    void StartFade(double to, QEasingCurve::Type easing, bool closeWhenDone);

    QPointer<QQuickItem> _item;
    const QPointF _zeroPoint{0, 0};
    std::shared_ptr<Services::IUIThreadService> _uiThread;
    QPointer<QObject> _popup;
    QPointer<QPropertyAnimation> _fade;
    bool _loaded = false;
    // The pause before a fade in: its timer, and a count that outdates it.
    std::shared_ptr<Shared::Types::Async::ITimeSource> _delaySource;
    Shared::Types::Async::ITimeSource::TimerId _delayTimer = 0;
    quint64 _fadeGeneration = 0;
    QMetaObject::Connection _windowChanged;
    QMetaObject::Connection _visibleChanged;
};

} // namespace Kestrova::Themes::Controls
