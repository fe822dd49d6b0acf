/*
 * Counts presses by device and key presses by keyboard for one content object. An event filter on
 * the application, or on the content itself when there is no application, passes the content's
 * events to Observe, which sorts them into the counters. SetContent moves the filter from one
 * content to the next, and the counts carry on.
 */
#include "Kv.Shared.Canvas/Services/Input/InputCounterService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPointerEvent>
#include <QPointingDevice>

namespace Kestrova::Shared::Canvas::Services::Input {

class InputCounterService::Filter final : public QObject
{
public:
    explicit Filter(InputCounterService& owner) : _owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _owner._content)
            _owner.Observe(event);
        // False lets the event travel on to its receiver.
        return false;
    }

private:
    InputCounterService& _owner;
};

InputCounterService::InputCounterService(KeyboardRectangleSource keyboardRectangle)
    : _keyboardRectangle(std::move(keyboardRectangle)), _filter(std::make_unique<Filter>(*this))
{
    if (!_keyboardRectangle)
        _keyboardRectangle = [] {
            const QInputMethod* method = QGuiApplication::inputMethod();
            return method ? method->keyboardRectangle() : QRectF();
        };
}

InputCounterService::~InputCounterService()
{
    // Takes the filter off while it still exists; _filter goes with the members afterwards.
    SetContent(nullptr);
}

void InputCounterService::SetContent(QObject* content)
{
    // The application's filters see an event before any filter of its
    // receiver: one of those (the pen's router on the window) takes the
    // presses it handles, and they still count.
    if (_observed)
        _observed->removeEventFilter(_filter.get());
    _content = content;
    _observed = nullptr;
    if (!_content)
        return;
    _observed = QCoreApplication::instance() ? QCoreApplication::instance() : _content.data();
    _observed->installEventFilter(_filter.get());
}

void InputCounterService::Observe(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The key event is not asked which keyboard it came from; the on-screen keyboard decides:
        // while its area is not empty, keys count as typed there.
        const QRectF covered = _keyboardRectangle();
        if (covered.width() > 0 && covered.height() > 0)
            ++_softwareKeys;
        else
            ++_physicalKeys;
        return;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        break;
    default:
        return;
    }
    // The switch lets three event types through, and all of them are pointer events, so the cast
    // holds.
    const auto* pointer = static_cast<const QPointerEvent*>(event);
    // A mouse press made up from touch or pen is the same press again.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<const QMouseEvent*>(event)->source() != Qt::MouseEventNotSynthesized)
        return;
    const QPointingDevice* device = pointer->pointingDevice();
    // A press without a device counts as the mouse.
    switch (device ? device->type() : QInputDevice::DeviceType::Mouse) {
    case QInputDevice::DeviceType::Mouse:
    case QInputDevice::DeviceType::TouchPad:
        ++_mouse;
        break;
    case QInputDevice::DeviceType::TouchScreen:
        ++_touch;
        break;
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        ++_pen;
        break;
    default:
        break;
    }
}

} // namespace Kestrova::Shared::Canvas::Services::Input
