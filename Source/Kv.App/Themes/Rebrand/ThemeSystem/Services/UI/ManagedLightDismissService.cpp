/*
 * Turns a press on the layer item into one run of a stored callback. Starting a detection stores
 * the callback and shows the layer through the UI thread service; the layer's visibility signal
 * then sets the awaiting flag, which no other step writes. A press passes through the event filter
 * to DoLightDismiss, which hides the layer and runs the callback. SetUIContainer has to come
 * first: without a layer a start only stores the callback.
 */
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ManagedLightDismissService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QEvent>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

using Shared::Diagnostics::Guard;

namespace {

class LightDismissPressFilter final : public QObject
{
public:
    explicit LightDismissPressFilter(std::function<void()> pressed) : _pressed(std::move(pressed)) {}

protected:
    // Returning true ends a press here, so the layer's own handlers do not see it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            _pressed();
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void()> _pressed;
};

} // namespace

ManagedLightDismissService::ManagedLightDismissService(std::shared_ptr<Kestrova::Services::IUIThreadService> uiThreadService)
    : _uiThreadService(std::move(uiThreadService))
{
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

ManagedLightDismissService::~ManagedLightDismissService()
{
    Dispose();
}

void ManagedLightDismissService::SetUIContainer(QQuickItem* lightDismissContainer)
{
    Guard::IsNotNull(lightDismissContainer, "lightDismissContainer");
    if (_containerSet)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("lightDismissContainer can only be set once"));
    _containerSet = true;
    _lightDismissContainer = lightDismissContainer;
    // A QQuickItem takes no mouse buttons or touches by default, so without these two calls the
    // filter would see no such press.
    lightDismissContainer->setAcceptedMouseButtons(Qt::AllButtons);
    lightDismissContainer->setAcceptTouchEvents(true);
    _pressFilter = std::make_unique<LightDismissPressFilter>([this] { DoLightDismiss(); });
    lightDismissContainer->installEventFilter(_pressFilter.get());
    // The lambda holds `this` with no context object, so the connection is kept for Dispose to
    // cut.
    _visibilityChanged = QObject::connect(lightDismissContainer, &QQuickItem::visibleChanged,
                                          [this] { OnVisibilityChanged(); });
}

void ManagedLightDismissService::OnVisibilityChanged()
{
    // isVisible() is the effective visibility: hiding a parent of the layer ends the wait too.
    const bool visible = _lightDismissContainer && _lightDismissContainer->isVisible();
    SetValue(_isAwaitingLightDismiss, visible, "IsAwaitingLightDismiss");
}

void ManagedLightDismissService::StartLightDismissDetection(std::function<void()> whenDismissed)
{
    _whenDismissedCallback = std::move(whenDismissed);
    QPointer<QQuickItem> layer = _lightDismissContainer;
    _uiThreadService->Invoke([layer] {
        if (layer)
            layer->setVisible(true);
    }, false);
}

void ManagedLightDismissService::StopLightDismissDetection()
{
    // The callback stays stored, but with the layer hidden DoLightDismiss returns early and does
    // not run it.
    QPointer<QQuickItem> layer = _lightDismissContainer;
    _uiThreadService->Invoke([layer] {
        if (layer)
            layer->setVisible(false);
    }, false);
}

void ManagedLightDismissService::DoLightDismiss()
{
    if (!_isAwaitingLightDismiss)
        return;
    // Hidden before the callback runs; the other way round, a detection started by the callback
    // would be hidden at once.
    if (_lightDismissContainer)
        _lightDismissContainer->setVisible(false);
    if (_whenDismissedCallback) {
        // The callback may start a new detection, which replaces it.
        auto callback = _whenDismissedCallback;
        callback();
    }
}

void ManagedLightDismissService::Dispose()
{
    QObject::disconnect(_visibilityChanged);
    if (_lightDismissContainer && _pressFilter)
        _lightDismissContainer->removeEventFilter(_pressFilter.get());
    _pressFilter.reset();
}

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
