#include "Kv.App/Views/Parts/MainMenu/Navigation/WindowNavigationOwner.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Views::Parts::MainMenu {

WindowNavigationOwner::WindowNavigationOwner(std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                                             std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> registrar)
{
    Shared::Diagnostics::Guard::IsNotNull(display, "display");
    Shared::Diagnostics::Guard::IsNotNull(registrar, "registrar");
    _display = std::move(display);
    _registrar = std::move(registrar);
}

std::optional<QUuid> WindowNavigationOwner::SelectedDocument() const
{
    // Until its document is loaded a host's id is its own, which no list knows.
    const auto host = std::dynamic_pointer_cast<Kestrova::Services::IDocumentHost>(_display->DocumentHost());
    if (!host || !host->Doc())
        return std::nullopt;
    return host->DocId();
}

void WindowNavigationOwner::GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark)
{
    if (!bookmark)
        return;
    // A row's click: a window without a viewer yet has nothing to show it in.
    try {
        _registrar->GoToBookmark(bookmark);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The bookmark could not be shown"));
    }
}

} // namespace Kestrova::Views::Parts::MainMenu
