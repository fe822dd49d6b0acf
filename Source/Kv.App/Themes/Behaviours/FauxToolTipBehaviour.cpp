/*
 * Shows a popup as a tool tip: a mouse opens it by hovering, other devices by tapping. Small QML
 * handlers placed over the element report the pointer to the slots here, which lead to DoOpen and
 * DoClose. Tips with the same group name share a state that remembers the latest closing, so the
 * next tip can skip its animations. Whether a tip was opened by tap is kept in the popup's own
 * closePolicy.
 */
#include "Kv.App/Themes/Behaviours/FauxToolTipBehaviour.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <utility>

namespace Kestrova::Themes::Behaviours {

namespace {

using Shared::Types::Async::TimeSource;

// Popup.closePolicy flags: light dismiss is a press outside or Escape.
constexpr int FauxToolTipLightDismissPolicy = 0x01 | 0x10;
constexpr int FauxToolTipPressOutsideFlag = 0x01;

// The element's pointer: hover from a mouse only, taps from any device.
constexpr char FauxToolTipHandlersQml[] = R"(
import QtQuick
Item {
    property QtObject behaviour
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    HoverHandler {
        acceptedDevices: PointerDevice.Mouse
        onHoveredChanged: hovered ? behaviour.OnPointerEntered(true) : behaviour.OnPointerExited(true)
    }
    TapHandler {
        onPressedChanged: if (pressed) behaviour.OnPressed()
        onTapped: (point, button) => behaviour.OnTapped(point.device.type === PointerDevice.Mouse)
    }
}
)";

// Compiled once per engine: every row of a long list attaches one.
QQmlComponent* FauxToolTipHandlersComponent(QQmlEngine* engine)
{
    static const QString name = QStringLiteral("FauxToolTipBehaviourHandlers");
    // The engine owns the component, so the cache lasts as long as the engine and needs no
    // cleanup.
    if (auto* known = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return known;
    auto* component = new QQmlComponent(engine, engine);
    component->setObjectName(name);
    component->setData(FauxToolTipHandlersQml, QUrl());
    return component;
}

} // namespace

FauxToolTipGroupState::FauxToolTipGroupState(const QString& groupName) : _name(groupName)
{
    if (groupName.trimmed().isEmpty())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("groupName"));
    _lastClosed = TimeSource::Current()->Now();
}

bool FauxToolTipGroupState::IsSkipStoryboardAnimationsRequired() const
{
    // The comparison is strict because ResetSkipAnimationProperties sets the closing exactly one
    // limit back: the elapsed time then equals the limit and the answer is false at once.
    return TimeSource::Current()->Now() - _lastClosed < SkipStoryboardMaxiumumTime;
}

void FauxToolTipGroupState::SetSkipAnimationProperties(QObject* closeStoryboard)
{
    _lastClosed = TimeSource::Current()->Now();
    _lastCloseStoryboard = closeStoryboard;
}

void FauxToolTipGroupState::ResetSkipAnimationProperties()
{
    _lastClosed = TimeSource::Current()->Now() - SkipStoryboardMaxiumumTime;
    _lastCloseStoryboard = nullptr;
}

QHash<QString, std::shared_ptr<FauxToolTipGroupState>>& FauxToolTipGlobalState::StateByGroup()
{
    static QHash<QString, std::shared_ptr<FauxToolTipGroupState>> stateByGroup;
    return stateByGroup;
}

FauxToolTipGroupState* FauxToolTipGlobalState::GetGroupState(const QString& groupName)
{
    // A blank name means no group, and tips without one play their animations in full.
    if (groupName.trimmed().isEmpty())
        return nullptr;
    auto& map = StateByGroup();
    auto found = map.find(groupName);
    if (found == map.end())
        found = map.insert(groupName, std::make_shared<FauxToolTipGroupState>(groupName));
    // The map holds shared pointers, so growing it does not move the states, and the raw pointer
    // stays good while the entry exists.
    return found->get();
}

FauxToolTipBehaviour::~FauxToolTipBehaviour()
{
    QObject::disconnect(_popupClosed);
    QObject::disconnect(_closeCompleted);
    // The handlers call back into this object, so they must go with it. If the element was
    // destroyed first, it took them along and the pointer is null.
    delete _handlers.data();
}

void FauxToolTipBehaviour::SetGroupName(const QString& value)
{
    // Qt treats a null and an empty string as equal, so nullness is compared separately.
    if (_groupName == value && _groupName.isNull() == value.isNull())
        return;
    _groupName = value;
    _groupState = FauxToolTipGlobalState::GetGroupState(value);
    Q_EMIT groupNameChanged();
}

void FauxToolTipBehaviour::SetPopup(QObject* popup)
{
    if (_popup == popup)
        return;
    _popup = popup;
    Q_EMIT popupChanged();
}

void FauxToolTipBehaviour::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    QQmlEngine* engine = qmlEngine(element);
    // An element without an engine of its own borrows the behaviour's; with neither, no handlers
    // are made.
    if (!engine)
        engine = qmlEngine(this);
    if (!engine)
        return;
    QQmlComponent& component = *FauxToolTipHandlersComponent(engine);
    // Creation is done in two steps so that the behaviour property is set before the component
    // completes.
    QObject* created = component.beginCreate(engine->rootContext());
    auto* handlers = qobject_cast<QQuickItem*>(created);
    if (!handlers) {
        // A begun creation has to be completed even when the object is of no use and is deleted.
        if (created)
            component.completeCreate();
        delete created;
        return;
    }
    handlers->setProperty("behaviour", QVariant::fromValue<QObject*>(this));
    // The parent item gives the handlers their place and size over the element; the QObject parent
    // makes the element own them.
    handlers->setParentItem(element);
    handlers->setParent(element);
    component.completeCreate();
    _handlers = handlers;
}

void FauxToolTipBehaviour::OnDetaching()
{
    delete _handlers.data();
    QObject::disconnect(_popupClosed);
    QObject::disconnect(_closeCompleted);
}

void FauxToolTipBehaviour::OnPointerEntered(bool isMouse)
{
    if (_popup && isMouse)
        DoOpen();
}

void FauxToolTipBehaviour::OnPointerExited(bool isMouse)
{
    if (!_popup || !isMouse)
        return;
    // A tip a tap opened stays until its light dismiss or a second tap.
    if (IsLightDismissOn())
        return;
    DoClose();
}

// Carries a dismissal over to the tap it belongs to. A press that closes the tip runs
// OnPopupClosed first, which sets _dismissPending; this press moves it to _swallowTap, and
// OnTapped uses it up instead of opening the tip again.
void FauxToolTipBehaviour::OnPressed()
{
    _swallowTap = _dismissPending;
    _dismissPending = false;
}

void FauxToolTipBehaviour::OnTapped(bool isMouse)
{
    if (!_popup)
        return;
    // The press of this tap already closed the tip by light dismiss: that
    // was the closing tap.
    if (std::exchange(_swallowTap, false))
        return;
    if (IsPopupOpen()) {
        DoClose();
        return;
    }
    // A mouse has hover to open the tip, so its click can only close one.
    if (isMouse)
        return;
    if (!IsLightDismissOn()) {
        SetLightDismiss(true);
        // Dropping the old connection first keeps OnPopupClosed from running twice for one
        // closing.
        QObject::disconnect(_popupClosed);
        _popupClosed = connect(_popup, SIGNAL(closed()), this, SLOT(OnPopupClosed()));
    }
    DoOpen();
}

bool FauxToolTipBehaviour::IsPopupOpen() const
{
    return _popup && _popup->property("visible").toBool();
}

bool FauxToolTipBehaviour::IsLightDismissOn() const
{
    return _popup && (_popup->property("closePolicy").toInt() & FauxToolTipPressOutsideFlag);
}

void FauxToolTipBehaviour::SetLightDismiss(bool on)
{
    // A policy of 0 turns automatic closing off, so a tip opened by hover stays until DoClose.
    _popup->setProperty("closePolicy", on ? FauxToolTipLightDismissPolicy : 0);
}

void FauxToolTipBehaviour::DoOpen()
{
    QQuickItem* element = AssociatedObject();
    if (!element || !_popup)
        return;
    QQuickItem* root = element->window() ? element->window()->contentItem() : nullptr;
    // The popup moves to the window's content item, the same item the position below is mapped to.
    if (root)
        _popup->setProperty("parent", QVariant::fromValue(root));
    const QPointF at = root ? element->mapToItem(root, QPointF(_offsetX, _offsetY)) : QPointF(_offsetX, _offsetY);
    // Keeps the tip from starting left of or above the window: a mapped x of -15 becomes 0.
    _popup->setProperty("x", std::max(0.0, at.x()));
    _popup->setProperty("y", std::max(0.0, at.y()));
    if (_openStoryboard) {
        const QVariant begin = _openStoryboard->property("beginTime");
        // A begin time that is missing, null or still a JavaScript value becomes 0; an ordinary
        // number is kept.
        if (!begin.isValid() || begin.isNull() || begin.userType() == QMetaType::UnknownType
            || (begin.metaType().id() == qMetaTypeId<QJSValue>()))
            _openStoryboard->setProperty("beginTime", 0);
        QMetaObject::invokeMethod(_openStoryboard, "restart");
        // Soon after another tip of the group began closing, that closing and this opening both
        // jump to their ends, so moving along a row of elements shows each tip at once. The
        // restart comes first because complete has no effect on a stopped animation.
        if (_groupState && _groupState->IsSkipStoryboardAnimationsRequired()) {
            if (QObject* last = _groupState->LastCloseStoryboard())
                QMetaObject::invokeMethod(last, "complete");
            QMetaObject::invokeMethod(_openStoryboard, "complete");
        }
    }
    QMetaObject::invokeMethod(_popup, "open");
}

void FauxToolTipBehaviour::DoClose()
{
    // An open tip with a close storyboard stays visible until the animation finishes, and
    // OnCloseStoryboardCompleted then closes it. Without a storyboard it closes immediately.
    if (IsPopupOpen() && _closeStoryboard) {
        QObject::disconnect(_closeCompleted);
        _closeCompleted = connect(_closeStoryboard, SIGNAL(finished()), this, SLOT(OnCloseStoryboardCompleted()));
        QMetaObject::invokeMethod(_closeStoryboard, "restart");
        // The time is taken as the closing starts, so a tip entered while this one is still fading
        // counts as following it.
        if (_groupState)
            _groupState->SetSkipAnimationProperties(_closeStoryboard);
        return;
    }
    if (_popup)
        QMetaObject::invokeMethod(_popup, "close");
}

void FauxToolTipBehaviour::OnCloseStoryboardCompleted()
{
    QObject::disconnect(_closeCompleted);
    if (_popup)
        QMetaObject::invokeMethod(_popup, "close");
    // With the animation over there is nothing left to cut short, so the next tip animates
    // normally.
    if (_groupState)
        _groupState->ResetSkipAnimationProperties();
}

void FauxToolTipBehaviour::OnPopupClosed()
{
    // Back to hover behaviour: a later tip opened by mouse closes when the pointer leaves.
    if (_popup)
        SetLightDismiss(false);
    QObject::disconnect(_popupClosed);
    // A press over the element closes the tip before the element sees it.
    _dismissPending = true;
    // The queued reset runs after the current press has been delivered, so a dismissal by a press
    // elsewhere does not swallow a later tap on the element.
    QMetaObject::invokeMethod(this, [this] { _dismissPending = false; }, Qt::QueuedConnection);
}

} // namespace Kestrova::Themes::Behaviours
