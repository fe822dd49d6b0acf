/*
 * Runs the stack of contents inside one closable modal frame. NavigateTo and DoBack share a path:
 * unsubscribe from the content being left, push or pop the stack, then let SetActive subscribe to
 * the new content, publish it with its caption and work out whether going back is possible. A
 * content with inner steps is offered the back action before the stack is touched, and its changes
 * come back through SetCanGoBack.
 */
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Modal {

namespace {

QString LocalizedBack()
{
    return Shared::Services::Localization::Localizer::Localize(QStringLiteral("Back"));
}

} // namespace

ClosableModalViewModel::ClosableModalViewModel(std::shared_ptr<AppData::UI::ActiveScreenState> screen)
    : _screen(std::move(screen))
{
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
}

ClosableModalViewModel::~ClosableModalViewModel()
{
    // The event handlers capture this, so they must not outlive it.
    Detach();
}

void ClosableModalViewModel::NavigateTo(std::shared_ptr<IModalContent> content)
{
    Shared::Diagnostics::Guard::IsNotNull(content, "content");
    Detach();
    // The caption comes from the content being left, since that is where the back button leads. If
    // A names itself "Files" and opens B, B is shown with "Files"; an unnamed A gives the
    // localized "Back".
    const auto* named = dynamic_cast<const IModalHasBackNavigationName*>(_activeControl.get());
    const QString caption = named ? named->BackNavigationName() : LocalizedBack();
    // The first navigation pushes the empty pair, so the first content alone
    // offers no way back.
    _backStack.append({_activeControl, _activeDescription});
    SetActive(std::move(content), caption);
}

void ClosableModalViewModel::SetCanGoBack()
{
    // The bottom entry is the empty pair, so one entry means nothing lies below. After A and then
    // B the stack holds the empty pair and A: size 2, and back is possible.
    const bool stacked = _backStack.size() > 1;
    auto* steps = dynamic_cast<ICanNavigateBack*>(_activeControl.get());
    if (!steps) {
        SetValue(_canGoBack, stacked, "CanGoBack");
        return;
    }
    const bool inner = steps->CanNavigateBack();
    SetValue(_canGoBack, inner || stacked, "CanGoBack");
    if (inner) {
        // Saves the real caption while inner steps show "Back". The test matters when this runs
        // twice: "Files" is saved the first time, and the second call must not overwrite it with
        // "Back". Once the inner steps run out, "Files" is put back and the saved copy emptied.
        if (_activeDescription != LocalizedBack())
            _temporaryActiveDescription = _activeDescription;
        SetValue(_activeDescription, LocalizedBack(), "ActiveDescription");
    } else if (!_temporaryActiveDescription.isEmpty()) {
        SetValue(_activeDescription, std::exchange(_temporaryActiveDescription, QString()), "ActiveDescription");
    }
}

void ClosableModalViewModel::DoBack()
{
    if (_backStack.isEmpty())
        return;
    if (auto* steps = dynamic_cast<ICanNavigateBack*>(_activeControl.get()); steps && steps->NavigateBack())
        return;
    // The bottom pair is empty: popping it would leave an empty frame.
    if (_backStack.size() <= 1)
        return;
    Detach();
    // Keeps the content alive while SetActive replaces it, so it can be disposed after the
    // restored one is in place.
    auto left = _activeControl;
    auto [restored, description] = _backStack.takeLast();
    SetActive(std::move(restored), description);
    // Nothing can reach the content left behind again.
    if (auto* disposable = dynamic_cast<Shared::Types::IDisposable*>(left.get()))
        disposable->Dispose();
}

void ClosableModalViewModel::DoClose()
{
    if (_isDisableClosing)
        return;
    _themeChanged.Disconnect();
    // Closing can end this object's modal scope, and this object with it:
    // nothing is touched afterwards.
    _screen->CloseActiveModalView();
}

void ClosableModalViewModel::DoShowShortcuts()
{
    if (_showShortcuts)
        _showShortcuts();
}

void ClosableModalViewModel::Dispose()
{
    if (std::exchange(_disposed, true))
        return;
    Detach();
    // The bottom entry's control is null; the cast then gives null and the entry is skipped.
    for (const auto& [control, description] : _backStack) {
        if (auto* disposable = dynamic_cast<Shared::Types::IDisposable*>(control.get()))
            disposable->Dispose();
    }
    if (auto* disposable = dynamic_cast<Shared::Types::IDisposable*>(_activeControl.get()))
        disposable->Dispose();
}

void ClosableModalViewModel::Attach(const std::shared_ptr<IModalContent>& content)
{
    if (auto* themed = dynamic_cast<INotifyModalTheme*>(content.get())) {
        SetValue(_requestedTheme, themed->RequestedTheme(), "RequestedTheme");
        // The handler keeps a raw pointer to the content. It stays valid because the active
        // content is held by this object, and Detach runs before another takes its place.
        _themeChanged = themed->NotifyThemeChanged.Subscribe(
            [this, themed] { SetValue(_requestedTheme, themed->RequestedTheme(), "RequestedTheme"); });
    }
    if (auto* steps = dynamic_cast<ICanNavigateBack*>(content.get())) {
        _canNavigateBackChanged = steps->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == QStringLiteral("CanNavigateBack"))
                SetCanGoBack();
        });
    }
}

void ClosableModalViewModel::Detach()
{
    _themeChanged.Disconnect();
    _canNavigateBackChanged.Disconnect();
}

void ClosableModalViewModel::SetActive(std::shared_ptr<IModalContent> content, const QString& description)
{
    // A caption saved for the previous content must go first, or SetCanGoBack below would put it
    // over the new one.
    _temporaryActiveDescription.clear();
    Attach(content);
    SetValue(_activeControl, std::move(content), "ActiveControl");
    SetValue(_activeDescription, description, "ActiveDescription");
    // Has to come last, as it reads the active content and may replace the caption just set.
    SetCanGoBack();
}

} // namespace Kestrova::Services::Modal
