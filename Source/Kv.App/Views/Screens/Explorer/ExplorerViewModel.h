#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFoldersViewModel.h"
#include "Kv.App/Views/Screens/SectionType.h"

#include "Kv.Shared.Foundation/Collections/DependentCollectionSingleSelect.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

namespace Kestrova::Services {
class IAnalytics;
class IFiles;
class INavigationService;
class IWorkspaceService;
} // namespace Kestrova::Services
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::Views::Screens::Explorer {

// The file explorer screen: its parts ("My Folders") and its commands:
// leave, open documents through the file picker, help, settings. While its
// view shows, its keys are the window's current shortcut context.
class ExplorerViewModel final : public Shared::Foundation::ViewModelBase,
                                public std::enable_shared_from_this<ExplorerViewModel>
{
public:
    using ShortcutManager =
        Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext,
                                                             Services::Keyboard::ShortcutKeyCommand>;
    using ShortcutActionSet =
        Shared::Services::Keyboard::ShortcutCommandActionSet<Services::Keyboard::ShortcutKeyContext,
                                                             Services::Keyboard::ShortcutKeyCommand>;
    using PinnedFoldersFactory = std::function<std::shared_ptr<PinnedFoldersViewModel>()>;
    using ShowSettingsAction = std::function<void(std::optional<SectionType>)>;
    using Parts = Shared::Foundation::Collections::DependentCollectionSingleSelect<Shared::Foundation::ViewModelBase>;

    // The navigation service and analytics may be missing (no help, nothing
    // recorded). Throws ArgumentNullException naming "fileController",
    // "keyboardShortcutManager", "parentWindowService" or
    // "pinnedFolderViewModelFactory".
    ExplorerViewModel(std::shared_ptr<Services::IFiles> fileController,
                      std::shared_ptr<ShortcutManager> keyboardShortcutManager,
                      std::shared_ptr<Services::INavigationService> navigationService,
                      std::shared_ptr<Services::IWorkspaceService> parentWindowService,
                      PinnedFoldersFactory pinnedFolderViewModelFactory,
                      std::shared_ptr<Services::IAnalytics> analytics = nullptr);
    ~ExplorerViewModel() override;

    // Throws ArgumentNullException ("main").
    void FinalizeConstruction(Workspace::IMain* main);
    // The workspace's leave, open-files and show-settings actions.
    void ConfigureCallbacks(std::function<void()> exit, std::function<void()> openFilesBrowser,
                            ShowSettingsAction showSettings);

    int Id() const override;
    const Parts& ExplorerParts() const { return *_parts; }
    std::shared_ptr<Shared::Foundation::IViewModelPart> SelectedPart() const { return _parts->SelectedItem().Value(); }
    std::shared_ptr<PinnedFoldersViewModel> PinnedFolders() const;
    bool IsUserFoldersActive() const { return _isUserFoldersActive; }
    // True selects "My Folders"; raises no change notification.
    void SetIsUserFoldersActive(bool value);
    // Selects the first part of exactly that type; none, nothing.
    void ActivatePart(std::type_index type);
    const std::shared_ptr<ShortcutManager>& KeyboardShortcutManager() const { return _keyboardShortcutManager; }

    // The open-document flow: the last document opened well becomes the
    // shown tab. Disabled while it runs; failures are logged.
    Shared::Types::Async::SharedTask<void> OpenFile();

    // Exit, the file browser and settings run the actions ConfigureCallbacks
    // gave; before that they do nothing.
    Shared::Foundation::DelegateCommand<> CommandExit{[this] {
        if (_exit)
            _exit();
    }, true};
    Shared::Foundation::DelegateCommand<> CommandOpenFile{[this] {
        Shared::Types::Async::FireAndForget(OpenFile(), QStringLiteral("OnOpenFile"));
    }, true};
    Shared::Foundation::DelegateCommand<> CommandShowHelp{[this] { ShowHelp(); }, true};
    Shared::Foundation::DelegateCommand<> CommandOpenFilesBrowser{[this] {
        if (_openFilesBrowser)
            _openFilesBrowser();
    }, true};
    // The parameter is a section's number; none opens About.
    Shared::Foundation::DelegateCommand<QVariant> CommandShowSettings{[this](const QVariant& section) {
        ShowSettings(section);
    }};

    // The explorer's keys (context Explorer): each runs its command only
    // when the command can execute.
    ShortcutActionSet ShortcutActions();

    static const Shared::Foundation::Qml::BindingTable<ExplorerViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnInitialize() override;

private:
    void ShowHelp();
    void ShowSettings(const QVariant& section);

    std::shared_ptr<Services::IFiles> _fileController;
    std::shared_ptr<ShortcutManager> _keyboardShortcutManager;
    std::shared_ptr<Services::INavigationService> _navigationService;
    std::shared_ptr<Services::IWorkspaceService> _parentWindowService;
    PinnedFoldersFactory _pinnedFolderViewModelFactory;
    std::shared_ptr<Services::IAnalytics> _analytics;
    Workspace::IMain* _main = nullptr;
    std::shared_ptr<Parts> _parts;
    bool _isUserFoldersActive = false;
    std::function<void()> _exit;
    std::function<void()> _openFilesBrowser;
    ShowSettingsAction _showSettings;
};

} // namespace Kestrova::Views::Screens::Explorer
