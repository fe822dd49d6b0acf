/*
 * Toggles the protractor from a button and mirrors its state. A click runs ClickFlow, which
 * deactivates or activates the protractor and then raises Interacted and counts the use.
 * ProtractorShown is written both by the click and by the observable subscribed to in
 * SetViewModel; both go through SetProtractorShown, which also picks the colour.
 */
#include "Kv.App/Components/SingleElement/ToggleProtractorComponent.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Components {

using Shared::Types::Async::SharedTask;

ToggleProtractorComponent::ToggleProtractorComponent(TrackEvent trackEvent, IncrementUseCount incrementUseCount)
    : ClickCommand([this] { Shared::Types::Async::FireAndForget(Click(), QStringLiteral("Unable to toggle the protractor")); })
    , _trackEvent(std::move(trackEvent))
    , _incrementUseCount(std::move(incrementUseCount))
{
}

ToggleProtractorComponent::~ToggleProtractorComponent()
{
    _activeConnection.Disconnect();
}

void ToggleProtractorComponent::SetViewModel(std::shared_ptr<::Kestrova::Components::IProtractor> viewModel)
{
    // Dropped before the swap, so the previous protractor can no longer change this button.
    _activeConnection.Disconnect();
    _viewModel = std::move(viewModel);
    if (!_viewModel)
        return;
    _activeConnection = _viewModel->IsProtactorActive().AttachAndNotify(
        [this](::Kestrova::Components::IProtractor* const&, const auto& e) { SetProtractorShown(e.NewValue()); });
}

void ToggleProtractorComponent::SetProtractorShown(bool value)
{
    // Foreground copies whichever brush is held at the moment of the change.
    SetValue(_protractorShown, value,
             [this](bool shown) { SetValue(_foreground, shown ? _activeBrush : _inactiveBrush, "Foreground"); },
             "ProtractorShown");
}

SharedTask<void> ToggleProtractorComponent::Click()
{
    // shared_from_this needs the component to be owned by a shared_ptr; otherwise it throws. The
    // pointer passed on lives in the coroutine frame and keeps the component alive while the
    // activation is awaited.
    return ClickFlow(shared_from_this());
}

SharedTask<void> ToggleProtractorComponent::ClickFlow(std::shared_ptr<ToggleProtractorComponent> self)
{
    if (self->_viewModel) {
        if (self->_protractorShown) {
            self->_viewModel->DeactivateProtractor();
            self->Track(QStringLiteral("Unchecked"));
            self->SetProtractorShown(false);
        } else {
            self->Track(QStringLiteral("Checked"));
            auto activating = self->_viewModel->ActivateProtractor();
            // The answer decides the state: if activation yields false, the button stays unshown
            // although "Checked" was already tracked.
            const bool shown = co_await std::move(activating);
            self->SetProtractorShown(shown);
        }
    }
    // Reached without a protractor too, so such a click is still raised and counted.
    self->Interacted.Raise();
    if (self->_incrementUseCount)
        self->_incrementUseCount(CampaignUseCountType::Protractor);
}

void ToggleProtractorComponent::Track(const QString& label)
{
    if (_trackEvent)
        _trackEvent(AnalyticsCategoryValue, QStringLiteral("SelectProtractorTool"), label);
}

const Shared::Foundation::Qml::BindingTable<ToggleProtractorComponent>& ToggleProtractorComponent::Bindings()
{
    using M = ToggleProtractorComponent;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("ProtractorShown", &M::ProtractorShown)
                                  .Property("Foreground", &M::Foreground)
                                  .Command("ClickCommand", &M::ClickCommand);
    return table;
}

} // namespace Kestrova::Components
