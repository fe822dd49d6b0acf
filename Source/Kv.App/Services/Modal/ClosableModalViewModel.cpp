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
    _screen->CloseActiveModalView();
}

void ClosableModalViewModel::Show(std::shared_ptr<IModalContent> content)
{
    const auto* named = dynamic_cast<const IModalHasBackNavigationName*>(content.get());
    SetValue(_backText, named ? named->BackNavigationName() : Shared::Services::Localization::Localizer::Localize(QStringLiteral("Back")),
             "BackText");
    SetValue(_activeControl, std::move(content), "ActiveControl");
    SetValue(_canGoBack, _levels.size() > 1, "CanGoBack");
}

} // namespace Kestrova::Services::Modal
