/*
 * Keeps the dashboard's file items in step with the data service and derives the shown list, the
 * counts, the greeting and the saved view settings from them. Create builds the object, subscribes
 * it and, if the dashboard is active, starts the first load. Changes of the service's list alter
 * _allFiles; that list's own change is then handled in a later posted step, which fills _files and
 * asks for new counts. Posted work holds weak pointers, since it may run after the view model is
 * gone. Dispose ends the flow by setting _isDisposed and dropping the subscriptions.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/IDashboardDataService.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"
#include "Kv.App/Views/Dashboard/v2/Tags/TagsExtension.h"
#include "Kv.App/Views/Screens/SectionType.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2 {

namespace {

// Holds the counts back for a scope, also when it leaves by an exception.
class DeferredCounts
{
public:
    // A counter and not a flag, so scopes can nest: the counts are released when the last one
    // ends. QueueCounts returns early while it is above zero.
    explicit DeferredCounts(int& deferred) : _deferred(deferred) { ++_deferred; }
    ~DeferredCounts() { --_deferred; }
    // A copy would lower the counter a second time for a single increment.
    DeferredCounts(const DeferredCounts&) = delete;
    DeferredCounts& operator=(const DeferredCounts&) = delete;

private:
    // Refers to the view model's own counter, so a guard must not outlive the view model.
    int& _deferred;
};

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using Shared::Types::Collections::CollectionChangedEventArgs;
using Shared::Types::Collections::NotifyCollectionChangedAction;
using Tags::Tag;
using Tags::TagType;
namespace Keys = AppData::Settings::Keys;

// Works for whatever can be tested as a bool, so the same check covers service pointers and the
// callable item factory.
template <typename T>
void RequireDashboardService(const T& service, const char* name)
{
    if (!service)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

// Stops at the first service that is missing, so the exception names just that one even if several
// are null. A service added to the struct needs a line here to be checked.
void CheckDashboardServices(const DashboardViewModelServices& s)
{
    RequireDashboardService(s.fileService, "fileService");
    RequireDashboardService(s.fileSystemService, "fileSystemService");
    RequireDashboardService(s.downloadService, "downloadService");
    RequireDashboardService(s.dialogService, "dialogService");
    RequireDashboardService(s.appCloudState, "appCloudState");
    RequireDashboardService(s.appSettings, "appSettings");
    RequireDashboardService(s.appModelWindowRegistrar, "appModelWindowRegistrar");
    RequireDashboardService(s.documentOperations, "documentOperations");
    RequireDashboardService(s.diagnosticService, "diagnosticService");
    RequireDashboardService(s.keyboardShortcutManager, "keyboardShortcutManager");
    RequireDashboardService(s.navigationService, "navigationService");
    RequireDashboardService(s.modalService, "modalService");
    RequireDashboardService(s.campaign, "campaign");
    RequireDashboardService(s.analytics, "analytics");
    RequireDashboardService(s.appModel, "appModel");
    RequireDashboardService(s.documentOpeartionsManagerViewModel, "documentOpeartionsManagerViewModel");
    RequireDashboardService(s.workspaceService, "workspaceService");
    RequireDashboardService(s.dashboardDataService, "dashboardDataService");
    RequireDashboardService(s.documentController, "documentController");
    RequireDashboardService(s.documentHostService, "documentHostService");
    RequireDashboardService(s.fileTagService, "fileTagService");
    RequireDashboardService(s.loginService, "loginService");
    RequireDashboardService(s.uiThreadService, "uiThreadService");
    RequireDashboardService(s.packageService, "packageService");
    RequireDashboardService(s.fileViewItemFactory, "fileViewItemFactory");
}

} // namespace

// Construction takes two steps because weak_from_this yields nothing inside a constructor, and
// Subscribe depends on it. The PassKey parameter steers callers here, so that no view model is
// left without its subscriptions.
std::shared_ptr<DashboardViewModel> DashboardViewModel::Create(DashboardViewModelServices services)
{
    auto viewModel = std::make_shared<DashboardViewModel>(PassKey{}, std::move(services));
    viewModel->Subscribe();
    // The constructor sets this field directly and announces no change, so an already active
    // dashboard has to do here what SynchronizeDashboardActiveState does on a later activation.
    if (viewModel->_isDashboardActive) {
        viewModel->_s.keyboardShortcutManager->SetCurrentContext(viewModel->CreateKeyboardShortcutContext(), true);
        viewModel->RefreshState();
    }
    return viewModel;
}

// Commands whose work is a task pass it to Start with a short label for the failure message; the
// others call a method directly. The functions only capture `this` here, so no service is used
// before the body has checked them.
DashboardViewModel::DashboardViewModel(PassKey, DashboardViewModelServices services)
    : LoginCommand([this] { Start(_s.loginService->Login(), "sign in"); }),
      CreateAccountCommand([this] { Start(_s.loginService->CreateAccount(), "create an account"); }),
      HideOnboardingViewCommand([this] { DoHideOnboardingView(); }),
      RemoveOnboardingViewCommand([this] { DoRemoveOnboardingView(); }),
      NewFileWithAdvancedOptionsCommand([this] { Start(_s.modalService->ShowNewDocumentModal(), "new document"); }),
      NewBlankDocumentCommand([this] { Start(_s.modalService->ShowBlankDocumentModal(), "new blank document"); }),
      NewNotebookPaperCommand([this] { Start(DoNewNotebookPaper(), "new notebook"); }),
      NewDocumentWithTemplateCommand(
          [this] { Start(_s.modalService->ShowNewDocumentWithTemplateModal(), "new document from a template"); }),
      OpenDeveloperSettingsCommand([this] { Start(DoOpenDeveloperSettings(), "developer settings"); }),
      SettingsCommand([this] { Start(_s.modalService->ShowSettingsModal(Screens::SectionType::Account), "settings"); }),
      OpenPinnedFolderCommand([this] { DoOpenPinnedFolders(); }),
      RefreshDocumentsCommand([this] { Start(RefreshDocuments(), "refresh the cloud documents"); }),
      RetryCommand([this] { RefreshState(); }),
      OpenLocalFileCommand([this] { Start(DoOpenLocalFile(), "open a local file"); }),
      UploadCloudFileCommand([this] { Start(DoUploadCloudFile(), "upload"); }),
      UploadNShareCloudFileCommand([this] { Start(DoUploadNShareCloudFile(), "upload and share"); }),
      CombineFilesCommand([this] { Start(_s.workspaceService->ShowDocBuilder(), "document builder"); }),
      DismissPromoCommand([this] { DoDismissPromo(); }),
      PromoLearnMoreCommand([this] { Start(DoPromoLearnMore(), "learn more"); }),
      OpenMultipleFilesCommand([this] { DoOpenMultipleFiles(); }),
      DeleteMultipleFilesCommand([this] { Start(DoRemoveMultipleFiles(), "delete"); }),
      DownloadMultipleFilesCommand([this] { DoDownloadMultipleFiles(); }),
      UploadMultipleFilesCommand([this] { DoUploadMultipleFiles(); }),
      CombineMultipleFilesCommand([this] { Start(DoCombineMultipleFiles(), "combine"); }),
      SortFileCommand([this](int option) { DoSortFileWithOption(static_cast<SortOptions>(option)); }),
      AddMultileFilesTagCommand([this] { DoAddMultipleFilesTag(); }),
      ShowPreAddingTagsPromptCommand([this] { DoShowPreAddingTagsPrompt(); }),
      CloseFileTagsDetailCommand([this] { DoCloseFileTagsDetail(); }),
      AddFileTagCommand([this](const QString& name) { Start(DoAddFileTag(name), "add a tag"); }),
      DeleteFileTagCommand([this](const QString& name) { Start(DoDeleteFileTag(name), "remove a tag"); }),
      _s(std::move(services)), _documentResource(Cloud::Services::CloudResource::CreateDocumentsResource())
{
    // Has to come first, as the rest of the body dereferences the services.
    CheckDashboardServices(_s);
    // The order matters: the All tag must stay at index 0, which is selected below and becomes the
    // initial filter.
    for (const auto& [key, type] : {std::pair{"_TagAll", TagType::All}, std::pair{"_TagDevice", TagType::Device},
                                    std::pair{"_TagCloud", TagType::Cloud}, std::pair{"_TagShareByMe", TagType::SharedByMe},
                                    std::pair{"_TagShareWithMe", TagType::SharedWithMe}})
        _defaultTagsHeaderList.Add(std::make_shared<Tag>(Localizer::Localize(QString::fromLatin1(key)), type));
    _defaultTagsHeaderList[0]->SetIsSelected(true);

    auto& settings = *_s.appSettings;
    _isOnboardingViewShown = !settings.Get(Keys::IsDashboardOnboardingViewRemoved);
    _isListViewShown = settings.Get(Keys::IsDashboardListViewPreferred);
    _isPromoBannerVisible = _s.appModel->IsStoreAndShareAvailable() && !settings.Get(Keys::IsDashboardIosPromoBannerDismissed);
    const int sort = settings.Get(Keys::PreferredDashboardSortOption);
    // A stored number outside 0 to 9 does not become an enum value: 9 is cast, while -1 or 10
    // falls back to LastOpenedByMe.
    _selectedSortOption = sort >= 0 && sort <= 9 ? static_cast<SortOptions>(sort) : SortOptions::LastOpenedByMe;
    _isCloudFunctionalityAvailable = _s.appModel->IsStoreAndShareAvailable();
    _isDashboardActive = _s.workspaceService->IsDashboardActive();
    _selectedFilterTag = _defaultTagsHeaderList[0];
    // RefreshGreeting takes the hour from this function and not from the system clock directly.
    _clock = [] { return QDateTime::currentDateTime(); };

    QList<Tags::TagPtr> custom;
    Tags::TagsExtension::AddTags(custom, _s.fileTagService->TagsOverview());
    for (const auto& tag : custom)
        _customTagsHeaderList.Add(tag);
}

DashboardViewModel::~DashboardViewModel() = default;

// The connections are kept in _connections so that Dispose can cut them together. Handlers use
// `this` for what they do at once and a weak pointer for what they hand to the UI thread service,
// because that part can run after the view model has been destroyed.
void DashboardViewModel::Subscribe()
{
    std::weak_ptr<DashboardViewModel> weak = weak_from_this();
    _connections.push_back(PropertyChanged.Subscribe([this, weak](const QString& name) {
        // Handled after the current UI work, as its own step.
        Post([weak, name] {
            if (auto self = weak.lock())
                self->OnOwnPropertyChanged(name);
        });
    }));
    // The service may raise this on another thread, so the reaction is passed to the UI thread
    // service. The same holds for the next two subscriptions, which read the value again inside
    // the step and so take the state of that moment, not of the event.
    _connections.push_back(_s.appCloudState->PropertyChanged.Subscribe([this, weak](const QString& name) {
        if (name != QLatin1String("IsAvailableOnlineApi"))
            return;
        _s.uiThreadService->Invoke(
            [weak] {
                if (auto self = weak.lock(); self && !self->_isDisposed)
                    self->Start(self->RefreshGreeting(), "greeting");
            },
            false);
    }));
    _connections.push_back(_s.appModel->PropertyChanged.Subscribe([this, weak](const QString& name) {
        if (name != QLatin1String("IsStoreAndShareAvailable"))
            return;
        _s.uiThreadService->Invoke(
            [weak] {
                if (auto self = weak.lock(); self && !self->_isDisposed)
                    self->SetValue(self->_isCloudFunctionalityAvailable, self->_s.appModel->IsStoreAndShareAvailable(),
                                   "IsCloudFunctionalityAvailable");
            },
            false);
    }));
    _connections.push_back(_s.workspaceService->PropertyChanged.Subscribe([this, weak](const QString& name) {
        if (name != QLatin1String("IsDashboardActive"))
            return;
        _s.uiThreadService->Invoke(
            [weak] {
                if (auto self = weak.lock(); self && !self->_isDisposed)
                    self->SetValue(self->_isDashboardActive, self->_s.workspaceService->IsDashboardActive(),
                                   "IsDashboardActive");
            },
            false);
    }));
    // The event arguments are copied into the step, since the reference is good only during the
    // call.
    _connections.push_back(_allFiles.CollectionChanged.Subscribe([this, weak](const CollectionChangedEventArgs<FileItemPtr>& e) {
        Post([weak, e] {
            if (auto self = weak.lock(); self && !self->_isDisposed)
                self->OnAllFilesChanged(e);
        });
    }));
    // Handled at once and not posted, so IsDisplayingAnyFile is already right when the code that
    // changed _files goes on.
    _connections.push_back(_files.CollectionChanged.Subscribe([this](const CollectionChangedEventArgs<FileItemPtr>&) {
        SetValue(_isDisplayingAnyFile, _files.Count() > 0, "IsDisplayingAnyFile");
    }));
    _connections.push_back(
        _selectedFiles.CollectionChanged.Subscribe([this](const CollectionChangedEventArgs<FileItemPtr>&) { OnSelectedFilesChanged(); }));
    _connections.push_back(
        _filterCustomTags.CollectionChanged.Subscribe([this](const CollectionChangedEventArgs<Tags::TagPtr>&) { OnFilterTagsChanged(); }));
    _connections.push_back(_s.fileTagService->TagAdded.Subscribe([this](Tags::IFileTagService&, const QList<QString>&) { OnTagAdded(); }));
    _connections.push_back(_s.fileTagService->TagRemoved.Subscribe(
        [this](Tags::IFileTagService&, const QList<QString>& names) { OnTagRemoved(names); }));
}

// The work runs after the caller has returned, so it must capture values and weak pointers, never
// references to the caller's locals.
void DashboardViewModel::Post(std::function<void()> work)
{
    _s.uiThreadService->Invoke(std::move(work), true);
}

// Does not wait for the task, so the caller cannot learn how it ended. The label completes the
// message for a failure, as in "Dashboard command failed: upload".
void DashboardViewModel::Start(Task task, const char* what)
{
    Shared::Types::Async::FireAndForget(std::move(task),
                                        QStringLiteral("Dashboard command failed: %1").arg(QString::fromLatin1(what)));
}

// Shared by Create, activation and the retry command; LoadAndRefresh decides whether this means a
// first load or a refresh.
void DashboardViewModel::RefreshState()
{
    if (_isDisposed)
        return;
    Start(LoadAndRefresh(), "refresh");
}

// Until a load has succeeded, each call tries to load; after that, each call refreshes the files
// one after another, then the greeting and the order. A failed load leaves _isInitialized false,
// which is what lets a retry load again.
SharedTask<void> DashboardViewModel::LoadAndRefresh()
{
    // Keeps the view model alive while the coroutine is suspended, as the caller may hold no other
    // reference.
    auto self = shared_from_this();
    if (!_isInitialized) {
        // A call that arrives during a load, such as a second activation, ends here and leaves the
        // result to the first one.
        if (_isInitializing)
            co_return;
        _isInitializing = true;
        SetValue(_isLoadFailed, false, "IsLoadFailed");
        bool failed = false;
        try {
            auto loading = Initialize();
            co_await std::move(loading);
        } catch (...) {
            failed = true;
            Logger::AsError(QStringLiteral("Failed to load the dashboard")).WithException(std::current_exception()).Write();
        }
        // Cleared before the failure is announced; otherwise a retry made in answer to
        // IsLoadFailed would be turned away as a load in progress.
        _isInitializing = false;
        // Without this the screen would show its loading state for good.
        if (failed)
            SetValue(_isLoadFailed, true, "IsLoadFailed");
        co_return;
    }
    // The list can change during each wait, which would upset iteration over it. The copy also
    // keeps the items alive until the loop is done.
    const QList<FileItemPtr> snapshot = _allFiles.ToList();
    for (const auto& item : snapshot) {
        auto refreshing = item->File()->Refresh();
        co_await std::move(refreshing);
    }
    auto greeting = RefreshGreeting();
    co_await std::move(greeting);
    SortFiles();
}

// Reports failure by throwing, which LoadAndRefresh turns into IsLoadFailed. Expects that caller's
// _isInitializing guard, as two runs at once would both fill the list.
SharedTask<void> DashboardViewModel::Initialize()
{
    auto self = shared_from_this();
    SetIsMultiSelect(false);
    auto waiting = _s.dashboardDataService->WaitForInitialization();
    const bool loaded = co_await std::move(waiting);
    if (!loaded)
        throw std::runtime_error("the dashboard's files did not load");
    // The view model may have been disposed during the wait; going on would fill the list again
    // and subscribe anew.
    if (_isDisposed)
        co_return;
    // A later load replaces what an earlier one added; each removal disposes
    // its item and leaves the shown list and the selection.
    {
        // No co_await may be placed in this scope, or the counts would stay held back while other
        // work runs.
        const DeferredCounts deferred(_countsDeferred);
        // Removes one at a time because OnAllFilesChanged cleans up after Remove changes only.
        // Going backwards keeps the indexes still to be visited unchanged.
        for (int i = _allFiles.Count() - 1; i >= 0; --i)
            _allFiles.RemoveAt(i);
        for (const auto& model : _s.dashboardDataService->AllFiles())
            AddFileItem(model);
    }
    // Once for the whole load; and with no file added the tags' counts were
    // never set, and an empty tag would not show its panel.
    UpdateCounts();
    // No co_await lies between copying the service's list and subscribing to it, so no other step
    // on this thread can change the list in the gap.
    std::weak_ptr<DashboardViewModel> weak = self;
    _dataServiceChanged = _s.dashboardDataService->AllFiles().CollectionChanged.Subscribe(
        [weak](const CollectionChangedEventArgs<FileModelPtr>& e) {
            if (auto alive = weak.lock(); alive && !alive->_isDisposed)
                alive->OnDataServiceChanged(e);
        });
    auto greeting = RefreshGreeting();
    co_await std::move(greeting);
    // Set last, so the greeting is there before the screen counts as loaded. If the greeting
    // throws, this stays false and the next refresh loads from the start.
    SetValue(_isInitialized, true, "IsInitialized");
}

// A null model, or one for which the factory makes no item, is skipped without an error, so
// _allFiles can hold fewer entries than the service's list.
void DashboardViewModel::AddFileItem(const FileModelPtr& model)
{
    if (!model)
        return;
    auto item = _s.fileViewItemFactory(model);
    if (!item)
        return;
    // Set before the item is added, so whoever reacts to the addition finds the host in place. It
    // is passed as a weak pointer, as the view model already owns the item.
    item->SetTagPanelHost(weak_from_this());
    _allFiles.Add(std::move(item));
}

void DashboardViewModel::OnDataServiceChanged(const CollectionChangedEventArgs<FileModelPtr>& e)
{
    // The service changes on the UI thread; anything else is marshalled
    // there, as _allFiles is read there.
    if (!_s.uiThreadService->IsUIThread()) {
        std::weak_ptr<DashboardViewModel> weak = weak_from_this();
        _s.uiThreadService->Invoke(
            [weak, e] {
                if (auto self = weak.lock(); self && !self->_isDisposed)
                    self->OnDataServiceChanged(e);
            },
            true);
        return;
    }
    if (e.Action() == NotifyCollectionChangedAction::Add) {
        {
            const DeferredCounts deferred(_countsDeferred);
            for (const auto& model : e.NewItems())
                AddFileItem(model);
        }
        // Must stay outside the scope above: while the guard lives, QueueCounts would return
        // without doing anything.
        QueueCounts();
    } else if (e.Action() == NotifyCollectionChangedAction::Remove) {
        // Items are found by the model they wrap, compared by pointer. The inner loop does not
        // stop at a match, so a model listed twice loses both items.
        for (const auto& model : e.OldItems()) {
            for (int i = _allFiles.Count() - 1; i >= 0; --i)
                if (_allFiles[i]->File() == model)
                    _allFiles.RemoveAt(i);
        }
    } else {
        // A clear, a replacement or a move: the list follows the service's
        // as it is now, or cleared files would stay listed.
        SynchroniseAllFiles();
    }
}

// Compares both ways and keeps the items whose models remain, so their selection and subscriptions
// survive. With A, B, C listed and B, C, D in the service, the first loop removes A and the second
// adds D. New items go to the end, so the order of _allFiles need not be the service's; a mere
// move changes nothing here.
void DashboardViewModel::SynchroniseAllFiles()
{
    const auto& models = _s.dashboardDataService->AllFiles();
    for (int i = _allFiles.Count() - 1; i >= 0; --i)
        if (!models.Contains(_allFiles[i]->File()))
            _allFiles.RemoveAt(i);
    for (const auto& model : models) {
        const bool listed = std::any_of(_allFiles.begin(), _allFiles.end(),
                                        [&model](const FileItemPtr& item) { return item->File() == model; });
        if (!listed)
            AddFileItem(model);
    }
}

// Runs as a posted step, so _allFiles may have changed again since the event; the arguments tell
// what happened, the list tells what is true now.
void DashboardViewModel::OnAllFilesChanged(const CollectionChangedEventArgs<FileItemPtr>& e)
{
    if (e.Action() == NotifyCollectionChangedAction::Add) {
        for (const auto& item : e.NewItems()) {
            std::weak_ptr<DashboardViewModel> weak = weak_from_this();
            // The handlers sit in the events of the item and its model, so strong pointers in them
            // would keep those objects alive through themselves.
            std::weak_ptr<Files::FileViewItem> weakItem = item;
            ItemSubscriptions subscriptions;
            subscriptions.item = item->PropertyChanged.Subscribe([weak, weakItem](const QString& name) {
                auto self = weak.lock();
                auto alive = weakItem.lock();
                if (self && alive && !self->_isDisposed)
                    self->OnFileItemPropertyChanged(alive, name);
            });
            std::weak_ptr<Files::IDashboardFileModel> weakModel = item->File();
            subscriptions.model = item->File()->PropertyChanged.Subscribe([weak, weakModel](const QString& name) {
                auto self = weak.lock();
                auto model = weakModel.lock();
                if (self && model && !self->_isDisposed)
                    self->OnFileModelPropertyChanged(model, name);
            });
            // Stored even if the item has already been removed again, because its Remove step is
            // still waiting and erases this entry. The key is the raw address, so the entry must
            // not outlast the item.
            _itemSubscriptions[item.get()] = std::move(subscriptions);
            // Removed again before this step ran: nothing to show.
            if (!_allFiles.Contains(item))
                continue;
            // Another step may have listed the item in the meantime, so the second test prevents a
            // double entry.
            if (MatchesFilter(item) && !_files.Contains(item))
                InsertSorted(item);
        }
    } else if (e.Action() == NotifyCollectionChangedAction::Remove) {
        for (const auto& item : e.OldItems()) {
            // Dropped first, so that clearing the multi-select flag below does not come back
            // through OnFileItemPropertyChanged. The item is disposed last, after both lists have
            // let go of it.
            _itemSubscriptions.erase(item.get());
            if (item->IsMultiSelected())
                item->SetIsMultiSelected(false);
            _files.Remove(item);
            _selectedFiles.Remove(item);
            item->Dispose();
        }
    }
    QueueCounts();
}

void DashboardViewModel::QueueCounts()
{
    // Either the counts are held back, or a count is already waiting that will see the present
    // change too.
    if (_countsDeferred > 0 || _countsQueued)
        return;
    _countsQueued = true;
    // Posted behind the changes already waiting: a first load of thousands
    // is counted once, not once per file.
    Post([weak = weak_from_this()] {
        if (auto self = weak.lock(); self && !self->_isDisposed) {
            // Cleared before counting, so a change raised by the count itself can queue another
            // one.
            self->_countsQueued = false;
            self->UpdateCounts();
        }
    });
}

void DashboardViewModel::UpdateCounts()
{
    // One pass over the files for every count.
    QList<std::pair<Tags::TagPtr, int>> kinds;
    // All is left out because its number is the length of the list, and Custom because those tags
    // are not counted here. Each remaining tag has its own tally, so a file that matches two types
    // counts in both.
    for (const auto& tag : _defaultTagsHeaderList)
        if (tag->Type() != TagType::All && tag->Type() != TagType::Custom)
            kinds.append({tag, 0});
    int cloud = 0;
    for (const auto& item : _allFiles) {
        const auto& file = item->File();
        // Counted apart from the tags: with five files, three of them online, AllFilesCount
        // becomes 5 and CloudFilesCount 3.
        cloud += file->IsOnline() ? 1 : 0;
        for (auto& [tag, count] : kinds)
            count += file->IsTagType(tag->Type()) ? 1 : 0;
    }
    SetValue(_allFilesCount, _allFiles.Count(), "AllFilesCount");
    SetValue(_cloudFilesCount, cloud, "CloudFilesCount");
    for (const auto& tag : _defaultTagsHeaderList)
        if (tag->Type() == TagType::All)
            tag->SetCount(_allFilesCount);
    for (const auto& [tag, count] : kinds)
        tag->SetCount(count);
}

// Runs one step after the change, so it reads the fields as they are now: two quick edits of the
// search text can both filter by the second one. A property that needs a side effect gets its
// branch here.
void DashboardViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (_isDisposed)
        return;
    if (name == QLatin1String("IsCloudFilesSelected")) {
        FilterFiles();
    } else if (name == QLatin1String("SelectedSortOption")) {
        SortFiles();
        SetIsSortOptionsOpen(false);
        // Stored as the integer that the constructor reads back, so renumbering the enum would
        // change what users have saved.
        _s.appSettings->Set(Keys::PreferredDashboardSortOption, static_cast<int32_t>(_selectedSortOption));
    } else if (name == QLatin1String("SearchText")) {
        FilterFiles();
        SetValue(_isFilterBySearchText, !_searchText.isEmpty(), "IsFilterBySearchText");
    } else if (name == QLatin1String("IsListViewShown")) {
        _s.appSettings->Set(Keys::IsDashboardListViewPreferred, _isListViewShown);
    } else if (name == QLatin1String("IsDashboardActive")) {
        SynchronizeDashboardActiveState();
    } else if (name == QLatin1String("SelectedFile")) {
        SyncIsFileSelected();
        // In multi-select mode this asks for exactly one chosen file, so two give false; outside
        // it, having a selected file is enough.
        SetValue(_isSingleFileMultiselect, (_isMultiSelect && _selectedFiles.Count() == 1) || (!_isMultiSelect && _selectedFile),
                 "IsSingleFileMultiselect");
        // An open tags detail belongs to the file selected before, so it is closed whenever the
        // selection changes.
        SetValue(_selectedFileTagsDetail, std::shared_ptr<Files::DashboardOnlineFileModel>(), "SelectedFileTagsDetail");
    }
}

SharedTask<void> DashboardViewModel::RefreshGreeting()
{
    auto self = shared_from_this();
    std::weak_ptr<DashboardViewModel> weak = self;
    auto running = _s.uiThreadService->InvokeAsync(
        [weak] {
            auto alive = weak.lock();
            if (!alive)
                return;
            QString greeting;
            if (alive->_s.appCloudState->HasCachedUser()) {
                const auto user = alive->_s.appCloudState->User();
                QString name = user ? user->FirstName() : QString();
                // Used both when there is no user object and when its first name is empty.
                if (name.isEmpty())
                    name = alive->_s.appSettings->Get(Keys::UserFirstName);
                const int hour = alive->_clock().time().hour();
                // Hours 0 to 11 give the morning text, 12 to 16 the afternoon and 17 to 23 the
                // evening, so 16:59 is still afternoon.
                const QString key = hour < 12   ? QStringLiteral("GoodMorning")
                                    : hour < 17 ? QStringLiteral("GoodAfternoon")
                                                : QStringLiteral("GoodEvening");
                greeting = Localizer::LocalizeByKeyOrDefaultRaw(key, QVariantList{name.isNull() ? QStringLiteral("") : name});
            } else {
                greeting = Localizer::Localize(QStringLiteral("HandlePdfs"));
            }
            alive->SetValue(alive->_greeting, greeting, "Greeting");
        },
        false);
    co_await std::move(running);
}

// The shortcuts are registered only while the dashboard is active, so the Delete key does not
// reach its files from another screen.
void DashboardViewModel::SynchronizeDashboardActiveState()
{
    if (_isDashboardActive) {
        _s.keyboardShortcutManager->SetCurrentContext(CreateKeyboardShortcutContext(), true);
        RefreshState();
    } else {
        _s.keyboardShortcutManager->RemoveContext(::Kestrova::Services::Keyboard::ShortcutKeyContext::Dashboard);
    }
}

DashboardViewModel::ShortcutSet DashboardViewModel::CreateKeyboardShortcutContext()
{
    std::weak_ptr<DashboardViewModel> weak = weak_from_this();
    ShortcutSet::CommandActions actions;
    // Looks up the selected file when the key is pressed, not when the context is made. Without
    // one it does nothing, and CanExecute is asked first because the shortcut bypasses the button
    // that would be disabled.
    actions[::Kestrova::Services::Keyboard::ShortcutKeyCommand::Delete] = [weak] {
        auto self = weak.lock();
        if (!self || !self->_selectedFile)
            return;
        auto& command = self->_selectedFile->DeleteFileCommand;
        if (command.CanExecute(QVariant()))
            command.Execute(QVariant());
    };
    return ShortcutSet(::Kestrova::Services::Keyboard::ShortcutKeyContext::Dashboard, std::move(actions));
}

SharedTask<void> DashboardViewModel::RefreshDocuments()
{
    auto self = shared_from_this();
    SetValue(_refreshingDocuments, true, "RefreshingDocuments");
    try {
        auto refreshing = _s.downloadService->Refresh(_documentResource);
        co_await std::move(refreshing);
    } catch (...) {
        // The flag must fall on failure too, or the view would show a refresh that never ends. The
        // exception is passed on so that whoever awaits or started the task learns of it.
        SetValue(_refreshingDocuments, false, "RefreshingDocuments");
        throw;
    }
    SetValue(_refreshingDocuments, false, "RefreshingDocuments");
}

void DashboardViewModel::Dispose()
{
    if (_isDisposed)
        return;
    // Set before anything is taken down, so steps already posted that test it do nothing when
    // their turn comes.
    _isDisposed = true;
    for (auto& connection : _connections)
        connection.Disconnect();
    _connections.clear();
    _dataServiceChanged.Disconnect();
    _tagsDetailChanged.Disconnect();
    _itemSubscriptions.clear();
    // The list's handler is disconnected by now, so clearing the list would not dispose the items
    // as a normal removal does; it has to be done here.
    for (const auto& item : _allFiles)
        item->Dispose();
    _allFiles.Clear();
}

// Gives null for a type with no default tag, such as Custom, so callers have to test the result.
Tags::TagPtr DashboardViewModel::DefaultTag(TagType type) const
{
    for (const auto& tag : _defaultTagsHeaderList)
        if (tag->Type() == type)
            return tag;
    return nullptr;
}

} // namespace Kestrova::Views::Dashboard::v2
