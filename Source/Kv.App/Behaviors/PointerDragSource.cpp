#include "Kv.App/Behaviors/PointerDragSource.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QVector2D>

namespace Kestrova::Behaviors {

namespace {

QQmlEngine* PointerDragEngine(QQuickItem* item)
{
    if (QQmlEngine* engine = qmlEngine(item))
        return engine;
    static QQmlEngine* own = new QQmlEngine(QCoreApplication::instance());
    return own;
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
    // A pen's tablet events are left alone: taken here, they would never
    // become the mouse events the controls inside act on.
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
}

PointerDragSource::~PointerDragSource()
{
    if (_handler)
        delete _handler.data();
}

bool PointerDragSource::IsActive() const { return _handler && _handler->property("active").toBool(); }

void PointerDragSource::SetEnabled(bool value)
{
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

} // namespace Kestrova::Behaviors
