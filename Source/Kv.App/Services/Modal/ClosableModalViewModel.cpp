#include "Kv.App/Services/Modal/ClosableModalViewModel.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Modal {

ClosableModalViewModel::ClosableModalViewModel(std::shared_ptr<AppData::UI::ActiveScreenState> screen)
    : _screen(std::move(screen))
{
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
}

void ClosableModalViewModel::NavigateTo(std::shared_ptr<IModalContent> content)
{
    Shared::Diagnostics::Guard::IsNotNull(content, "content");
    _levels.append(content);
    Show(std::move(content));
}

void ClosableModalViewModel::DoBack()
{
    if (_levels.size() <= 1)
        return;
    if (auto* steps = dynamic_cast<ICanNavigateBack*>(_activeControl.get()); steps && steps->NavigateBack())
        return;
    _levels.removeLast();
    Show(_levels.last());
}

void ClosableModalViewModel::DoClose()
{
    // Closing can end this object's modal scope, and this object with it:
    // nothing is touched afterwards (the theme subscription ends with it).
    _screen->CloseActiveModalView();
}

void ClosableModalViewModel::Show(std::shared_ptr<IModalContent> content)
{
    const auto* named = dynamic_cast<const IModalHasBackNavigationName*>(content.get());
    SetValue(_backText, named ? named->BackNavigationName() : Shared::Services::Localization::Localizer::Localize(QStringLiteral("Back")),
             "BackText");
    FollowTheme(content);
    SetValue(_activeControl, std::move(content), "ActiveControl");
    SetValue(_canGoBack, _levels.size() > 1, "CanGoBack");
}

void ClosableModalViewModel::FollowTheme(const std::shared_ptr<IModalContent>& content)
{
    // Only the visible level's theme counts: the one below is let go.
    _themeChanged = {};
    auto* themed = dynamic_cast<INotifyModalTheme*>(content.get());
    if (!themed)
        return;
    SetValue(_requestedTheme, themed->RequestedTheme(), "RequestedTheme");
    _themeChanged = themed->NotifyThemeChanged.Subscribe(
        [this, themed] { SetValue(_requestedTheme, themed->RequestedTheme(), "RequestedTheme"); });
}

} // namespace Kestrova::Services::Modal
