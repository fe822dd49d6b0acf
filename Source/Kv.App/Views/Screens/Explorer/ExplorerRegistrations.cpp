#include "Kv.App/Views/Screens/Explorer/ExplorerRegistrations.h"

#include "Kv.App/Comparers/NaturalLanguageComparer.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFoldersViewModel.h"

#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

namespace Kestrova::Views::Screens::Explorer {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterExplorer(Container& container)
{
    container.Register<PinnedFoldersViewModel>(Lifetime::PerRequestDisposable(), [](const Resolver& r) {
        auto uiThread = r.Resolve<Services::IUIThreadService>();
        const Concepts::FileManagement::FolderItemNameComparer names = [](const QString& a, const QString& b) {
            // Blank names cannot be listed: they compare as text.
            if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
                return QString::compare(a, b);
            return Comparers::NaturalLanguageComparer().Compare(a, b);
        };
        return std::make_shared<PinnedFoldersViewModel>(
            r.Resolve<Services::IFiles>(), uiThread,
            [uiThread, names](std::shared_ptr<PinnedFoldersViewModel::UserDirectory> directory, Workspace::IMain* main) {
                return std::make_shared<PinnedFoldersViewModel::Entry>(std::move(directory), uiThread, names, main);
            });
    });
    container.Register<ExplorerViewModel>(Lifetime::PerRequestDisposable(), [](const Resolver& r) {
        const std::weak_ptr<Scope> scope = r.CurrentScope().weak_from_this();
        return std::make_shared<ExplorerViewModel>(
            r.Resolve<Services::IFiles>(), r.Resolve<Services::KeyboardShortcutManager>(),
            r.Resolve<Services::INavigationService>(), r.Resolve<Services::IWorkspaceService>(),
            [scope]() -> std::shared_ptr<PinnedFoldersViewModel> {
                const auto window = scope.lock();
                return window ? window->Resolve<PinnedFoldersViewModel>() : nullptr;
            },
            r.Resolve<Services::IAnalytics>());
    });
}

} // namespace Kestrova::Views::Screens::Explorer
