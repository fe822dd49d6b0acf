/*
 * Presents a closable modal container's view model to QML as plain values and hands back and close
 * requests to it. One constructor tracks the screen's active modal view through Follow; the other
 * goes straight to Bind with a fixed container and uses no screen. With no container bound, the
 * getters answer neutral values and both requests do nothing.
 */
#include "Kv.App/Services/Modal/ModalHost.h"

#include "Kv.App/Services/Modal/ClosableModalView.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Modal {

ModalHost::ModalHost(std::shared_ptr<AppData::UI::ActiveScreenState> screen, QObject* parent)
    : QObject(parent), _screen(std::move(screen))
{
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
    _screenChanged = _screen->PropertyChanged.Subscribe([this](const QString&) { Follow(); });
    // The subscription only reports later changes, so a modal already on screen is picked up here.
    Follow();
}

ModalHost::ModalHost(std::shared_ptr<ClosableModalView> container, QObject* parent) : QObject(parent)
{
    Shared::Diagnostics::Guard::IsNotNull(container, "container");
    Bind(std::move(container));
}

ModalHost::~ModalHost() = default;

bool ModalHost::CanGoBack() const
{
    return _container && _container->ViewModel()->CanGoBack();
}

int ModalHost::RequestedTheme() const
{
    return _container ? static_cast<int>(_container->ViewModel()->RequestedTheme()) : 0;
}

QString ModalHost::BackText() const
{
    return _container ? _container->ViewModel()->BackText() : QString();
}

bool ModalHost::CloseEnabled() const
{
    return _container && !_container->ViewModel()->IsDisableClosing();
}

// While the container has no content yet, the frame's button is shown as long as closing is
// enabled.
bool ModalHost::IsCloseShown() const
{
    if (!CloseEnabled())
        return false;
    const auto& shown = _container->ViewModel()->ActiveControl();
    return !shown || !shown->HasOwnCloseButton();
}

QQuickItem* ModalHost::Content() const
{
    if (!_container || !_container->ViewModel()->ActiveControl())
        return nullptr;
    return _container->ViewModel()->ActiveControl()->Item();
}

void ModalHost::goBack()
{
    if (_container)
        _container->ViewModel()->DoBack();
}

void ModalHost::close()
{
    // Checked again because QML can invoke this whatever closeEnabled says.
    if (_container && !_container->ViewModel()->IsDisableClosing())
        _container->ViewModel()->DoClose();
}

void ModalHost::Follow()
{
    auto container = std::dynamic_pointer_cast<ClosableModalView>(_screen->ActiveModalView());
    if (container != _container)
        Bind(std::move(container));
    Q_EMIT Changed();
}

void ModalHost::Bind(std::shared_ptr<ClosableModalView> container)
{
    // Disconnect first: binding null assigns no new connection, so the old view model would
    // otherwise go on raising Changed here.
    _viewModelChanged.Disconnect();
    _container = std::move(container);
    if (_container)
        _viewModelChanged = _container->ViewModel()->PropertyChanged.Subscribe([this](const QString&) {
            Q_EMIT Changed();
        });
}

} // namespace Kestrova::Services::Modal
