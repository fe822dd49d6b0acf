/*
 * Shows a menu item's custom tool tip in a popup beside the item and fades it in and out. Setting
 * the item starts watching its window and visibility; the first time it is shown with a tool tip,
 * OnLoaded builds the popup, and CalculateMargin places it from then on. FadeIn opens the popup at
 * once but starts the animation after a pause, and FadeOut animates to transparent and then closes
 * it. Both call StopFade first, which cancels the pending pause and the running animation, so the
 * latest request wins.
 */
#include "Kv.App/Themes/Controls/MenuFlyoutItemEx.h"

#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QThread>

#include <utility>

namespace Kestrova::Themes::Controls {

namespace {

using Shared::Types::Async::TimeSource;

// The tool tip's frame: no look of its own, shown only by the fades.
constexpr char MenuFlyoutItemExPopupQml[] = R"(
import QtQuick
import QtQuick.Controls
Popup {
    padding: 0
    opacity: 0
    closePolicy: Popup.NoAutoClose
    background: null
}
)";

} // namespace

MenuFlyoutItemExToolTip::MenuFlyoutItemExToolTip(QObject* parent)
    : QObject(parent), _uiThread(FrameworkElementExtensions::GetUIThreadService(nullptr))
{
}

MenuFlyoutItemExToolTip::~MenuFlyoutItemExToolTip()
{
    // A timer id of 0 means that no pause is pending.
    if (_delaySource && _delayTimer)
        _delaySource->Cancel(_delayTimer);
    QObject::disconnect(_windowChanged);
    QObject::disconnect(_visibleChanged);
}

void MenuFlyoutItemExToolTip::SetItem(QQuickItem* item)
{
    if (_item == item)
        return;
    QObject::disconnect(_windowChanged);
    QObject::disconnect(_visibleChanged);
    _item = item;
    // Forgets the old item's state, so that a new item which is already visible counts as a fresh
    // load.
    _loaded = false;
    if (_item) {
        _windowChanged = connect(_item, &QQuickItem::windowChanged, this, &MenuFlyoutItemExToolTip::OnItemSceneChanged);
        _visibleChanged = connect(_item, &QQuickItem::visibleChanged, this, &MenuFlyoutItemExToolTip::OnItemSceneChanged);
        OnItemSceneChanged();
    }
    Q_EMIT itemChanged();
}

void MenuFlyoutItemExToolTip::OnItemSceneChanged()
{
    // Loaded while the item is shown in a window: a menu that closes hides
    // its items, which unloads them.
    const bool loaded = _item && _item->window() && _item->isVisible();
    // Window and visibility signals can both arrive for one change; only a real switch between
    // shown and hidden goes on.
    if (loaded == _loaded)
        return;
    _loaded = loaded;
    if (loaded)
        OnLoaded();
    else
        OnUnloaded();
}

void MenuFlyoutItemExToolTip::OnLoaded()
{
    QQuickItem* toolTip = _item->property("customToolTip").value<QQuickItem*>();
    if (!toolTip)
        return;
    if (!_popup) {
        QQmlEngine* engine = qmlEngine(_item);
        if (!engine)
            return;
        QQmlComponent component(engine);
        component.setData(MenuFlyoutItemExPopupQml, QUrl());
        // Creation is split in two so that the parent and content are set before the popup
        // completes.
        QObject* popup = component.beginCreate(engine->rootContext());
        if (!popup)
            return;
        popup->setParent(this);
        popup->setProperty("parent", QVariant::fromValue(_item->parentItem() ? _item->parentItem() : _item.data()));
        // The popup sizes itself from its content's implicit size.
        if (toolTip->implicitWidth() <= 0 && toolTip->implicitHeight() <= 0)
        {
            // A tool tip with an explicit size of 120 by 40 and no implicit size would otherwise
            // give an empty popup; here it gets 120 by 40 as its implicit size.
            toolTip->setImplicitWidth(toolTip->width());
            toolTip->setImplicitHeight(toolTip->height());
        }
        popup->setProperty("contentItem", QVariant::fromValue(toolTip));
        component.completeCreate();
        _popup = popup;
        // A menu places its items after they load; the tip follows.
        for (auto changed : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged})
            connect(_item, changed, this, &MenuFlyoutItemExToolTip::CalculateMargin);
    }
    // After the layout in progress, so the item has its place and width.
    Post([this] { CalculateMargin(); });
}

void MenuFlyoutItemExToolTip::OnUnloaded()
{
    FadeOut();
}

void MenuFlyoutItemExToolTip::CalculateMargin()
{
    if (!_item || !_popup)
        return;
    QQuickItem* parent = _item->parentItem();
    // An untransformed item at (4, 30) that is 180 wide puts the popup at x 184, y 30 in the
    // parent's coordinates.
    const QPointF at = parent ? _item->mapToItem(parent, _zeroPoint) : _zeroPoint;
    if (parent)
        _popup->setProperty("parent", QVariant::fromValue(parent));
    _popup->setProperty("x", at.x() + _item->width());
    _popup->setProperty("y", at.y());
}

bool MenuFlyoutItemExToolTip::IsOnUIThread() const
{
    // Without a UI thread service, the thread this object lives in stands in for the UI thread.
    return _uiThread ? _uiThread->IsUIThread() : QThread::currentThread() == thread();
}

void MenuFlyoutItemExToolTip::Post(std::function<void()> work)
{
    QPointer<MenuFlyoutItemExToolTip> self(this);
    auto guarded = [self, work = std::move(work)] {
        // The work captures a raw this, so it may run only while the object still exists.
        if (self)
            work();
    };
    if (_uiThread)
        _uiThread->Invoke(std::move(guarded), true);
    else
        QMetaObject::invokeMethod(this, std::move(guarded), Qt::QueuedConnection);
}

void MenuFlyoutItemExToolTip::FadeIn()
{
    if (!_popup)
        return;
    if (!IsOnUIThread()) {
        Post([this] { FadeIn(); });
        return;
    }
    StopFade();
    // The callback remembers the count it was scheduled under. If another fade request raises the
    // count from 4 to 5 meanwhile, the callback carrying 4 does nothing, even when it was already
    // queued and Cancel came too late.
    const quint64 generation = _fadeGeneration;
    QPointer<MenuFlyoutItemExToolTip> self(this);
    auto fadeIn = [self, generation] {
        if (self && self->_fadeGeneration == generation) {
            self->_delayTimer = 0;
            self->StartFade(1.0, QEasingCurve::InSine, false);
        }
    };
    // The source is kept so that a later Cancel goes to the one that issued the timer, even if the
    // current source has changed.
    _delaySource = TimeSource::Current();
    // The time source may call back on any thread, even as this goes away:
    // only the UI thread looks at it.
    _delayTimer = _delaySource->Schedule(FadeInDelay, [uiThread = _uiThread, fadeIn] {
        if (uiThread)
            uiThread->Invoke(fadeIn, true);
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), fadeIn, Qt::QueuedConnection);
    });
    // The popup opens before the pause ends. A fresh one has opacity 0, so it stays unseen for 500
    // ms and is fully visible after about 800 ms.
    QMetaObject::invokeMethod(_popup, "open");
}

void MenuFlyoutItemExToolTip::FadeOut()
{
    if (!_popup)
        return;
    if (!IsOnUIThread()) {
        Post([this] { FadeOut(); });
        return;
    }
    StopFade();
    StartFade(0.0, QEasingCurve::OutSine, true);
}

void MenuFlyoutItemExToolTip::StopFade()
{
    ++_fadeGeneration;
    if (_delaySource && _delayTimer)
        _delaySource->Cancel(_delayTimer);
    _delayTimer = 0;
    if (_fade) {
        // Cut before stopping, so that an interrupted fade out can't close a popup that is about
        // to fade in.
        QObject::disconnect(_fade, nullptr, this, nullptr);
        _fade->stop();
    }
}

void MenuFlyoutItemExToolTip::StartFade(double to, QEasingCurve::Type easing, bool closeWhenDone)
{
    if (!_popup)
        return;
    delete _fade.data();
    // No start value is set, so the animation begins at the current opacity. A fade out
    // interrupted at 0.4 continues from 0.4 without a jump.
    auto* fade = new QPropertyAnimation(_popup, "opacity", this);
    fade->setDuration(static_cast<int>(FadeDuration.count()));
    fade->setEndValue(to);
    fade->setEasingCurve(easing);
    if (closeWhenDone)
        connect(fade, &QPropertyAnimation::finished, this, [this] {
            if (_popup)
                QMetaObject::invokeMethod(_popup, "close");
        });
    _fade = fade;
    fade->start();
}

} // namespace Kestrova::Themes::Controls
