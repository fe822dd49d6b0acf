#include "Kv.App/Behaviors/PointerDragSource.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QVector2D>

namespace Kestrova::Behaviors {

namespace {

QQmlEngine* PointerDragEngine(QQuickItem* item)
{
    return Shared::Services::Controls::TemplateEngine::For(item);
}

QVariant PointerDragGadgetValue(const QVariant& gadget, const char* name)
{
    const QMetaObject* meta = gadget.metaType().metaObject();
    if (!meta)
        return {};
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(gadget.constData());
}

} // namespace

PointerDragSource::PointerDragSource(QQuickItem* item, Handlers handlers) : QObject(item), _item(item), _handlers(std::move(handlers))
{
    if (!item)
        return;
    QQmlComponent component(PointerDragEngine(item));
    // A pen's tablet events are not the handler's: taken on press, they
    // would never become the mouse events the controls inside act on. The
    // window's events give the pen's drag (below).
    component.setData("import QtQuick\nDragHandler { target: null; grabPermissions: PointerHandler.CanTakeOverFromAnything\n"
                      "    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchScreen | PointerDevice.TouchPad }",
                      QUrl(QStringLiteral("qrc:/Kestrova/App/Behaviors/PointerDragSource.qml")));
    QObject* handler = component.create();
    if (!handler) {
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Unable to make a drag handler")).WithProperty(QStringLiteral("Errors"), component.errorString()).Write();
        return;
    }
    QQmlListReference(item, "data").append(handler);
    _handler = handler;
    connect(handler, SIGNAL(activeChanged()), this, SLOT(OnActiveChanged()));
    // The centroid follows every pointer kind; the translation does not
    // for touch in this Qt.
    connect(handler, SIGNAL(centroidChanged()), this, SLOT(OnTranslationChanged()));
    connect(item, &QQuickItem::windowChanged, this, &PointerDragSource::OnWindowChanged);
    OnWindowChanged(item->window());
}

PointerDragSource::~PointerDragSource()
{
    if (_handler)
        delete _handler.data();
}

bool PointerDragSource::IsActive() const
{
    return _pen == PenState::Dragging || (_handler && _handler->property("active").toBool());
}

void PointerDragSource::SetEnabled(bool value)
{
    _enabled = value;
    if (_handler)
        _handler->setProperty("enabled", value);
}

QPointF PointerDragSource::Translation() const
{
    if (!_handler)
        return {};
    return PointerDragGadgetValue(_handler->property("centroid"), "scenePosition").toPointF();
}

QPointF PointerDragSource::Velocity() const
{
    if (!_handler)
        return {};
    return PointerDragGadgetValue(_handler->property("centroid"), "velocity").value<QVector2D>().toPointF();
}

void PointerDragSource::OnActiveChanged()
{
    if (IsActive()) {
        _last = Translation();
        if (_handlers.Started)
            _handlers.Started();
    } else if (_handlers.Ended) {
        _handlers.Ended(Velocity());
    }
}

void PointerDragSource::OnTranslationChanged()
{
    if (!IsActive())
        return;
    const QPointF now = Translation();
    const QPointF delta = now - std::exchange(_last, now);
    if (_handlers.Moved && !delta.isNull())
        _handlers.Moved(delta);
}

void PointerDragSource::OnWindowChanged(QQuickWindow* window)
{
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    _pen = PenState::Idle;
    if (_window)
        _window->installEventFilter(this);
}

void PointerDragSource::LetGoOfThePress(const QTabletEvent& tablet)
{
    if (!_window)
        return;
    // The control holding the pen's press hears it end away from itself, as
    // when a press is dragged off a button: no click.
    const QPointF away(-1e6, -1e6);
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonRelease}) {
        const bool release = type == QEvent::MouseButtonRelease;
        QMouseEvent mouse(type, away, away, away, release ? Qt::LeftButton : Qt::NoButton,
                          release ? Qt::NoButton : Qt::LeftButton, tablet.modifiers(), tablet.pointingDevice());
        mouse.setTimestamp(tablet.timestamp());
        QCoreApplication::sendEvent(_window, &mouse);
    }
}

bool PointerDragSource::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window) {
        switch (event->type()) {
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return OnPen(event);
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PointerDragSource::OnPen(QEvent* event)
{
    auto* tablet = static_cast<QTabletEvent*>(event);
    const QPointF at = tablet->scenePosition();
    switch (event->type()) {
    case QEvent::TabletPress:
        // Passed on: the controls under the pen get its press as a click's.
        _pen = PenState::Idle;
        if (_item && _item->isVisible() && _item->isEnabled() && _item->contains(_item->mapFromScene(at))) {
            _pen = PenState::Pressed;
            _penLast = at;
            _penTime = tablet->timestamp();
            _penVelocity = {};
        }
        return false;
    case QEvent::TabletMove:
        if (_pen == PenState::Pressed) {
            // Still a tap until the pen has gone the drag distance; a
            // source turned off on this press leaves the pen to the controls.
            if (!_enabled || !(tablet->buttons() & Qt::LeftButton)) {
                _pen = PenState::Idle;
                return false;
            }
            if (QLineF(_penLast, at).length() < QGuiApplication::styleHints()->startDragDistance())
                return false;
            _pen = PenState::Dragging;
            // The control that took the press lets go of it without a click.
            LetGoOfThePress(*tablet);
            if (_handlers.Started)
                _handlers.Started();
        }
        if (_pen != PenState::Dragging)
            return false;
        if (const quint64 now = tablet->timestamp(); now > _penTime) {
            const QPointF velocity = (at - _penLast) * (1000.0 / double(now - _penTime));
            _penVelocity = _penVelocity.isNull() ? velocity : 0.6 * velocity + 0.4 * _penVelocity;
            _penTime = now;
        }
        if (const QPointF delta = at - std::exchange(_penLast, at); _handlers.Moved && !delta.isNull())
            _handlers.Moved(delta);
        event->accept();
        return true;
    case QEvent::TabletRelease:
        if (std::exchange(_pen, PenState::Idle) != PenState::Dragging)
            return false;
        if (_handlers.Ended)
            _handlers.Ended(_penVelocity);
        event->accept();
        return true;
    default:
        return false;
    }
}

} // namespace Kestrova::Behaviors
