/*
 * Runs the explorer screen: it holds the screen's parts in a single-select collection, opens
 * files, and carries out the help, settings and shortcut requests. The owner calls
 * FinalizeConstruction and ConfigureCallbacks first. OnInitialize then creates the folders part,
 * adds it and selects it. Work that outlasts a call holds a shared pointer to the object, while
 * the shortcut actions hold a weak one, so the object must be owned by a shared_ptr.
 */
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IWorkspaceService.h"

#include "Kv.DataModel/Services/Analytics/AnalyticsScreenName.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Screens::Explorer {

using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Types::Async::SharedTask;

ExplorerViewModel::ExplorerViewModel(std::shared_ptr<Services::IFiles> fileController,
                                     std::shared_ptr<ShortcutManager> keyboardShortcutManager,
                                     std::shared_ptr<Services::INavigationService> navigationService,
                                     std::shared_ptr<Services::IWorkspaceService> parentWindowService,
                                     PinnedFoldersFactory pinnedFolderViewModelFactory,
                                     std::shared_ptr<Services::IAnalytics> analytics)
    : _fileController(std::move(fileController))
    , _keyboardShortcutManager(std::move(keyboardShortcutManager))
    , _navigationService(std::move(navigationService))
    , _parentWindowService(std::move(parentWindowService))
    , _pinnedFolderViewModelFactory(std::move(pinnedFolderViewModelFactory))
    , _analytics(std::move(analytics))
{
    // The checks read the members, as the parameters have been moved from. The navigation service
    // and the analytics are not checked: they may be null, and their users test for that.
    if (!_fileController)
        throw ArgumentNullException(QStringLiteral("fileController"));
    if (!_keyboardShortcutManager)
        throw ArgumentNullException(QStringLiteral("keyboardShortcutManager"));
    if (!_parentWindowService)
        throw ArgumentNullException(QStringLiteral("parentWindowService"));
    if (!_pinnedFolderViewModelFactory)
        throw ArgumentNullException(QStringLiteral("pinnedFolderViewModelFactory"));
    _parts = CreateCollectionSingleSelect<Shared::Foundation::ViewModelBase>(this);
}

ExplorerViewModel::~ExplorerViewModel() = default;

// Needed before OnInitialize, which otherwise adds the folders part without handing it a main.
void ExplorerViewModel::FinalizeConstruction(Workspace::IMain* main)
{
    if (!main)
        throw ArgumentNullException(QStringLiteral("main"));
    _main = main;
}

// Replaces all three callbacks together. An empty showSettings turns ShowSettings into a no-op.
void ExplorerViewModel::ConfigureCallbacks(std::function<void()> exit, std::function<void()> openFilesBrowser,
                                           ShowSettingsAction showSettings)
{
    _exit = std::move(exit);
    _openFilesBrowser = std::move(openFilesBrowser);
    _showSettings = std::move(showSettings);
}

int ExplorerViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Explorer);
}

// Searches the parts instead of keeping a pointer, so it answers null until OnInitialize has added
// the folders.
std::shared_ptr<PinnedFoldersViewModel> ExplorerViewModel::PinnedFolders() const
{
    for (const auto& part : _parts->ToList()) {
        if (auto folders = std::dynamic_pointer_cast<PinnedFoldersViewModel>(part))
            return folders;
    }
    return nullptr;
}

// Only true touches the selection; false clears the flag and leaves the selected part as it is.
void ExplorerViewModel::SetIsUserFoldersActive(bool value)
{
    _isUserFoldersActive = value;
    if (value)
        ActivatePart(typeid(PinnedFoldersViewModel));
}

void ExplorerViewModel::ActivatePart(std::type_index type)
{
    const auto parts = _parts->ToList();
    for (int i = 0; i < parts.size(); ++i) {
        const auto& part = *parts[i];
        // typeid on the reference gives the part's runtime type, and the match is exact: a class
        // derived from the wanted one does not count, though PinnedFolders() would accept it.
        // Without a match the selection stays.
        if (std::type_index(typeid(part)) == type) {
            _parts->SelectedIndex().UpdateValue(i);
            return;
        }
    }
}

SharedTask<void> ExplorerViewModel::OnInitialize()
{
    // Keeps the object alive while the coroutine is suspended.
    auto self = shared_from_this();
    auto folders = _pinnedFolderViewModelFactory();
    if (folders) {
        // The part gets its main before it joins the collection, so it is complete when the
        // collection first handles it.
        if (_main)
            folders->FinalizeConstruction(_main);
        auto adding = _parts->Add(std::move(folders));
        co_await std::move(adding);
        // Announced after the addition has finished, because the getter finds the part only in the
        // collection.
        NotifyPropertyChanged("PinnedFolders");
    }
    // Comes last, since activation searches the parts. If the factory gave null, the flag is still
    // set but nothing is selected.
    SetIsUserFoldersActive(true);
}

SharedTask<void> ExplorerViewModel::OpenFile()
{
    auto self = shared_from_this();
    // Keeps the command off while the file browser is open, so that a second one cannot be started
    // through it.
    CommandOpenFile.SetIsEnabled(false);
    try {
        auto opening = _fileController->OpenFilesViaFileBrowser({}, false, Enumerations::AcceptedFiles::DocumentFileType);
        const auto hosts = co_await std::move(opening);
        std::shared_ptr<Services::IDocumentHost> opened;
        // Walks from the back, so the last file that opened successfully is shown: with success,
        // success, failure the second one wins. Null hosts are skipped. If none succeeded, the
        // window keeps what it has and nothing is tracked.
        for (auto it = hosts.crbegin(); it != hosts.crend(); ++it) {
            if (*it && (*it)->ContextResponseStatus() == Controllers::ContextResponseType::Successful) {
                opened = *it;
                break;
            }
        }
        if (opened) {
            _parentWindowService->SetDocumentHost(opened);
            if (_analytics)
                _analytics->TrackDocumentOpen(Enumerations::FileOpenMethod::Desktop);
        }
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), false, QStringLiteral("OnOpenFile"));
    }
    // Reached after success and failure alike, because the handler above logs the exception and
    // does not pass it on.
    CommandOpenFile.SetIsEnabled(true);
}

// The task is not awaited, so the caller goes on at once.
void ExplorerViewModel::ShowHelp()
{
    if (_navigationService)
        Shared::Types::Async::FireAndForget(_navigationService->ShowHelp(), QStringLiteral("Unable to show the help"));
}

void ExplorerViewModel::ShowSettings(const QVariant& section)
{
    if (!_showSettings)
        return;
    // Text holding a number converts too: "2" gives 2, while "abc" or an empty QVariant leaves
    // isNumber false. The cast below is made in any case, but its value is used only for a number
    // that names a defined section; otherwise the callback gets nullopt.
    bool isNumber = false;
    const int value = section.toInt(&isNumber);
    const auto chosen = static_cast<SectionType>(value);
    if (_analytics)
        _analytics->TrackScreen(QString::fromLatin1(Services::AnalyticsScreenName::SettingsOverlay));
    _showSettings(section.isValid() && isNumber && IsDefinedSection(chosen) ? std::optional<SectionType>(chosen)
                                                                           : std::nullopt);
}

ExplorerViewModel::ShortcutActionSet ExplorerViewModel::ShortcutActions()
{
    // The shortcut manager may keep these actions, and this object holds the manager, so a strong
    // pointer here could form a cycle. After the object is gone, the actions do nothing.
    const std::weak_ptr<ExplorerViewModel> weak = weak_from_this();
    const auto guarded = [weak](auto member) {
        return [weak, member] {
            auto self = weak.lock();
            if (!self)
                return;
            // The command is looked up when the key is pressed, and self keeps its owner alive
            // while it runs. Asking CanExecute first makes the key obey a disabled command.
            auto& command = (*self).*member;
            if (command.CanExecute(QVariant()))
                command.Execute(QVariant());
        };
    };
    ShortcutActionSet::CommandActions actions{
        {ShortcutKeyCommand::Exit, guarded(&ExplorerViewModel::CommandExit)},
        {ShortcutKeyCommand::ShowHelp, guarded(&ExplorerViewModel::CommandShowHelp)},
        {ShortcutKeyCommand::ShowOpenFileDialog, guarded(&ExplorerViewModel::CommandOpenFilesBrowser)},
        {ShortcutKeyCommand::ShowSettings, guarded(&ExplorerViewModel::CommandShowSettings)},
    };
    return ShortcutActionSet(ShortcutKeyContext::Explorer, std::move(actions));
}

// These names are what markup binds to. PinnedFolders goes in as a nested view model and may be
// null until initialization.
const Shared::Foundation::Qml::BindingTable<ExplorerViewModel>& ExplorerViewModel::Bindings()
{
    using VM = ExplorerViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Id", &VM::Id)
                                  .ViewModel("PinnedFolders", &VM::PinnedFolders)
                                  .Command("CommandExit", &VM::CommandExit)
                                  .Command("CommandOpenFile", &VM::CommandOpenFile)
                                  .Command("CommandShowHelp", &VM::CommandShowHelp)
                                  .Command("CommandOpenFilesBrowser", &VM::CommandOpenFilesBrowser)
                                  .Command("CommandShowSettings", &VM::CommandShowSettings);
    return table;
}

} // namespace Kestrova::Views::Screens::Explorer
