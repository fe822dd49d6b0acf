/*
 * Holds the state and the command surface of one window's home screen and leaves the actual work
 * to injected services. File models are wrapped as view items in _allFiles, and _files is the
 * separate collection of items shown after filtering and sorting. Views write the search text,
 * sort option and selection through setters that hand the property's name to SetValue. The
 * commands sit beside Do methods, and the ones that wait on pickers, dialogs or transfers return a
 * Task. Instances come from Create, because those tasks take a shared_ptr to the view model to
 * keep it alive while they wait.
 */
#pragma once

#include "Kv.App/Comparers/FileComparer.h"
#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardDocumentOperations.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Dashboard/v2/Files/ITagPanelHost.h"
#include "Kv.App/Views/Dashboard/v2/ShownFiles.h"
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Services/Keyboard/ShortcutCommandActionSet.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::AppData {
// Forward declarations are enough here, because this header uses these types just as shared_ptr or
// alias arguments, and a shared_ptr to an incomplete type can be declared, copied and destroyed. A
// source file that calls into a service has to include its full header.
class IAppModelApp;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::Cloud::Services {
class IDownloadService;
}
namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class IDiagnosticService;
class IDialogService;
class IDocumentHostService;
class IDocumentsController;
class IFiles;
class IFileSystemService;
class ILoginService;
class INavigationService;
class IPackageService;
class IUIThreadService;
class IWorkspaceService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Services::Keyboard {
// Must keep the same two type parameters as the real template, because DashboardShortcutManager
// below names it with a context and a command.
template <typename TContext, typename TCommand>
class IKeyboardShortcutManager;
}
namespace Kestrova::Views::Dashboard::v2 {
class IDashboardDataService;
}
namespace Kestrova::Views::Dashboard::v2::Files {
class DashboardOnlineFileModel;
}
namespace Kestrova::Views::Dashboard::v2::DocumentOperations {
class DashboardStatusViewModel;
}
namespace Kestrova::Views::Dashboard::v2::Tags {
class IFileTagService;
}
namespace Kestrova::Views::Dashboard::v2::Marketing {
class MarketingViewModel;
}

namespace Kestrova::Views::Dashboard::v2 {

using DashboardShortcutManager =
    Shared::Services::Keyboard::IKeyboardShortcutManager<::Kestrova::Services::Keyboard::ShortcutKeyContext,
                                                         ::Kestrova::Services::Keyboard::ShortcutKeyCommand>;
using DashboardFileItemFactory =
    std::function<std::shared_ptr<Files::FileViewItem>(std::shared_ptr<Files::IDashboardFileModel>)>;

// The services of one window's home screen, each required.
struct DashboardViewModelServices
{
    // The whole struct is kept as _s, so each service stays alive at least as long as the view
    // model does, including during a command that is still waiting.
    std::shared_ptr<::Kestrova::Services::IFiles> fileService;
    std::shared_ptr<::Kestrova::Services::IFileSystemService> fileSystemService;
    std::shared_ptr<Cloud::Services::IDownloadService> downloadService;
    std::shared_ptr<::Kestrova::Services::IDialogService> dialogService;
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState;
    std::shared_ptr<AppData::Settings::AppSettings> appSettings;
    std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> appModelWindowRegistrar;
    // The pointer is required, but its Upload member is a callable that may be unset. The upload
    // commands test it and end quietly when there is none.
    std::shared_ptr<Files::DashboardDocumentOperations> documentOperations;
    std::shared_ptr<::Kestrova::Services::IDiagnosticService> diagnosticService;
    std::shared_ptr<DashboardShortcutManager> keyboardShortcutManager;
    std::shared_ptr<::Kestrova::Services::INavigationService> navigationService;
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService;
    std::shared_ptr<::Kestrova::Services::ICampaign> campaign;
    std::shared_ptr<::Kestrova::Services::IAnalytics> analytics;
    std::shared_ptr<AppData::IAppModelApp> appModel;
    // Uploads add their operation here before the transfer starts, and exports for combining are
    // handed this object too. Views reach the same instance through
    // DocumentOperationManagersViewModel().
    std::shared_ptr<DocumentOperations::DashboardStatusViewModel> documentOpeartionsManagerViewModel;
    std::shared_ptr<::Kestrova::Services::IWorkspaceService> workspaceService;
    std::shared_ptr<IDashboardDataService> dashboardDataService;
    std::shared_ptr<::Kestrova::Services::IDocumentsController> documentController;
    std::shared_ptr<::Kestrova::Services::IDocumentHostService> documentHostService;
    std::shared_ptr<Tags::IFileTagService> fileTagService;
    std::shared_ptr<::Kestrova::Services::ILoginService> loginService;
    // Also handed to each DocumentOperationManager that the upload commands create.
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService;
    std::shared_ptr<::Kestrova::Services::IPackageService> packageService;
    // Turns a file model into the view item that wraps it. Because it is injected, this class does
    // not need to know what a FileViewItem is built from.
    DashboardFileItemFactory fileViewItemFactory;
    // The promotion card shown while no file is selected; none shows no card.
    std::shared_ptr<Marketing::MarketingViewModel> marketingViewModel;
};

// The home screen of one window: the recent local files and the cloud
// documents as one filtered, sorted list that changes one item at a time,
// the greeting, the tag filters, the selection and the home screen's
// commands. Lives on the window's UI thread.
class DashboardViewModel final : public Shared::Foundation::ViewModelBase2,
                                 public Files::ITagPanelHost,
                                 public std::enable_shared_from_this<DashboardViewModel>
{
    // A private tag for the constructor. The constructor has to be public so that make_shared can
    // reach it, and asking for this type steers callers to Create instead.
    struct PassKey
    {
    };

public:
    using FileItemPtr = std::shared_ptr<Files::FileViewItem>;
    using FileModelPtr = std::shared_ptr<Files::IDashboardFileModel>;
    using FileItems = Shared::Types::Collections::ObservableCollection<FileItemPtr>;
    using TagList = Shared::Types::Collections::ObservableCollection<Tags::TagPtr>;
    using SortOptions = Enumerations::DashboardDocumentSortOptions;
    using ShortcutSet = Shared::Services::Keyboard::ShortcutCommandActionSet<::Kestrova::Services::Keyboard::ShortcutKeyContext,
                                                                             ::Kestrova::Services::Keyboard::ShortcutKeyCommand>;
    using Task = Shared::Types::Async::SharedTask<void>;
    using Clock = std::function<QDateTime()>;

    // Where the mobile edition's page lives; empty opens nothing.
    static inline const AppData::Settings::SettingKey<QString> MakerSiteAddress{
        "MakerSiteAddress", "MakerSiteAddress", QString(), AppData::Settings::SettingStore::Local};
    // The longest tag name sent, in UTF-16 units.
    static constexpr int MaxTagNameLength = 50;
    // How long an upload-and-share waits for the new document to arrive.
    static constexpr int ShareArrivalTimeoutMs = 10000;

    // Throws ArgumentNullException naming the missing service; starts the
    // first load when the home screen shows already.
    static std::shared_ptr<DashboardViewModel> Create(DashboardViewModelServices services);
    // Use Create rather than this. An instance that no shared_ptr owns makes shared_from_this
    // throw std::bad_weak_ptr, and nearly every waiting command starts with that call. For the
    // same reason shared_from_this cannot be used inside the constructor itself.
    DashboardViewModel(PassKey, DashboardViewModelServices services);
    ~DashboardViewModel() override;

    // State.
    FileItems& Files() { return _files; }
    // The unfiltered items, read-only for callers. WaitForFileItem searches this collection and
    // not the shown one, so a newly uploaded document is found even when the current filter hides
    // it.
    const FileItems& AllFiles() const { return _allFiles; }
    bool IsDisplayingAnyFile() const { return _isDisplayingAnyFile; }
    int AllFilesCount() const { return _allFilesCount; }
    int CloudFilesCount() const { return _cloudFilesCount; }
    bool IsInitialized() const { return _isInitialized; }
    // The first load failed; RetryCommand tries again.
    bool IsLoadFailed() const { return _isLoadFailed; }
    bool RefreshingDocuments() const { return _refreshingDocuments; }
    const QString& Greeting() const { return _greeting; }
    bool IsDashboardActive() const { return _isDashboardActive; }
    bool IsCloudFunctionalityAvailable() const { return _isCloudFunctionalityAvailable; }
    bool IsListViewShown() const { return _isListViewShown; }
    // The pattern for the writable properties: the field changes through SetValue, which also
    // receives the property's name as text. Handlers such as OnOwnPropertyChanged get a name to
    // compare, so the string has to match exactly; the compiler does not catch a misspelt one.
    void SetIsListViewShown(bool value) { SetValue(_isListViewShown, value, "IsListViewShown"); }
    bool IsOnboardingViewShown() const { return _isOnboardingViewShown; }
    bool IsPromoBannerVisible() const { return _isPromoBannerVisible; }
    // A constant with no field behind it, so it does not change at run time.
    bool ShowDeveloperSettings() const { return false; }
    const QString& SearchText() const { return _searchText; }
    void SetSearchText(const QString& value) { SetValue(_searchText, value, "SearchText"); }
    bool IsFilterBySearchText() const { return _isFilterBySearchText; }
    bool IsCloudFilesSelected() const { return _isCloudFilesSelected; }
    void SetIsCloudFilesSelected(bool value) { SetValue(_isCloudFilesSelected, value, "IsCloudFilesSelected"); }
    SortOptions SelectedSortOption() const { return _selectedSortOption; }
    void SetSelectedSortOption(SortOptions value) { SetValue(_selectedSortOption, value, "SelectedSortOption"); }
    bool IsSortOptionsOpen() const { return _isSortOptionsOpen; }
    void SetIsSortOptionsOpen(bool value) { SetValue(_isSortOptionsOpen, value, "IsSortOptionsOpen"); }
    // The initial value of _selectedSortOption is LastOpenedByMe, which is the third entry here
    // and not the first. Code that needs the active option must therefore read
    // SelectedSortOption() and not assume the head of this list. As a const member it also rules
    // out assigning one view model to another.
    const QList<SortOptions> SortOptionsList{SortOptions::LastModified, SortOptions::LastModifiedByMe,
                                             SortOptions::LastOpenedByMe, SortOptions::Name,
                                             SortOptions::NameReversed,   SortOptions::Location,
                                             SortOptions::LocationReversed};
    TagList& DefaultTagsHeaderList() { return _defaultTagsHeaderList; }
    const Tags::TagPtr& SelectedFilterTag() const { return _selectedFilterTag; }
    TagList& CustomTagsHeaderList() { return _customTagsHeaderList; }
    TagList& FilterCustomTags() { return _filterCustomTags; }
    TagList& AllTagsList() { return _allTagsList; }
    // Null while no document's tags are selected. The Files() accessor does not hide the Files
    // namespace in this type, because a name before :: is looked up among namespaces and types,
    // not functions.
    const std::shared_ptr<Files::DashboardOnlineFileModel>& SelectedFileTagsDetail() const { return _selectedFileTagsDetail; }
    int SelectedTagCount() const { return _selectedTagCount; }
    bool IsAddingTag() const { return _isAddingTag; }
    const FileItemPtr& SelectedFile() const { return _selectedFile; }
    // Takes the pointer by value and moves it on, so a caller can pass a temporary without an
    // extra reference count change. Null is a valid value and is also what the field starts with.
    void SetSelectedFile(FileItemPtr value) { SetValue(_selectedFile, std::move(value), "SelectedFile"); }
    const FileItemPtr& LastSelectedFile() const { return _lastSelectedFile; }
    bool IsFileSelected() const { return _isFileSelected; }
    bool IsMultiSelect() const { return _isMultiSelect; }
    void SetIsMultiSelect(bool value) { SetValue(_isMultiSelect, value, "IsMultiSelect"); }
    FileItems& SelectedFiles() { return _selectedFiles; }
    FileItems& SelectedThumbnailFiles() { return _selectedThumbnailFiles; }
    // Three fixed slots next to the full SelectedFiles() collection. Each starts out null, so a
    // reader has to check a slot before using it.
    const FileItemPtr& MultiSelectFile1() const { return _multiSelectFile1; }
    const FileItemPtr& MultiSelectFile2() const { return _multiSelectFile2; }
    const FileItemPtr& MultiSelectFile3() const { return _multiSelectFile3; }
    bool IsSelectAllOn() const { return _isSelectAllOn; }
    // This flag and the next decide what DoRemoveMultipleFiles does: all cloud files ask once and
    // are then deleted, all local files go straight to each item's delete command. When both are
    // false, nothing is removed and the selection stays as it was.
    bool IsShowAllLocalFiles() const { return _isShowAllLocalFiles; }
    bool IsShowAllCloudFiles() const { return _isShowAllCloudFiles; }
    bool IsShowSingleCloudFile() const { return _isShowSingleCloudFile; }
    bool IsSingleFileMultiselect() const { return _isSingleFileMultiselect; }
    const std::shared_ptr<DocumentOperations::DashboardStatusViewModel>& DocumentOperationManagersViewModel() const
    {
        return _s.documentOpeartionsManagerViewModel;
    }
    // The return type needs its Marketing:: qualifier, because inside this class the plain name
    // means this accessor.
    const std::shared_ptr<Marketing::MarketingViewModel>& MarketingViewModel() const { return _s.marketingViewModel; }

    // Lifecycle.
    void RefreshState();
    // Returns a task, so the work may still be going on when the call comes back. Await it before
    // relying on the result.
    Task Initialize();
    Task RefreshDocuments();
    Task RefreshGreeting();
    ShortcutSet CreateKeyboardShortcutContext();
    // Releases every subscription; a second call does nothing.
    void Dispose();
    // The local time the greeting reads; the clock's by default.
    void SetClock(Clock clock) { _clock = std::move(clock); }

    // Filtering and sorting.
    bool MatchesFilter(const FileItemPtr& item) const;
    bool MatchesTagFilter(const FileItemPtr& item) const;
    // Leaving the argument out and passing an empty list are different calls: the first arrives as
    // nullopt, the second as a list with no items. An implementation has to test the optional
    // itself and not just whether the list is empty.
    void FilterFiles(const std::optional<QList<FileItemPtr>>& candidates = std::nullopt);
    void DoFilterFilesByDefaultTag(const Tags::TagPtr& tag);
    void DoFilterFilesByCustomTag(const Tags::TagPtr& tag);
    int GetIndex(const FileItemPtr& item) const;
    void SortFiles();
    void DoSortFileWithOption(SortOptions option);

    // Selection.
    void SelectDeselectFile(const FileItemPtr& item);
    void StartMultiSelect(const FileItemPtr& item);
    void StartShiftMultiSelect(const FileItemPtr& item);
    void SyncIsFileSelected();

    // Commands.
    void DoHideOnboardingView();
    // Goes further than DoHideOnboardingView: it also writes a setting, where hiding changes
    // nothing but this view model's flag.
    void DoRemoveOnboardingView();
    // This and the other document commands take no arguments and read what they need from the
    // settings, a picker or the current selection.
    Task DoNewNotebookPaper();
    Task DoOpenLocalFile();
    Task DoUploadCloudFile();
    Task DoUploadNShareCloudFile();
    void DoDismissPromo();
    Task DoPromoLearnMore();
    void DoOpenMultipleFiles();
    void DoUploadMultipleFiles();
    void DoDownloadMultipleFiles();
    Task DoRemoveMultipleFiles();
    Task DoCombineMultipleFiles();
    // The mobile edition's page on the maker's site; empty for a site that
    // is not a web address.
    static QUrl PromoPage(const QString& site);

    // Tag editing.
    void ShowFileTagsDetail(const std::shared_ptr<Files::DashboardOnlineFileModel>& document) override;
    // With ShowFileTagsDetail, this implements ITagPanelHost. Other code can ask for the tag panel
    // through that interface without depending on the whole view model.
    void SelectFileForTags(const FileItemPtr& item) override;
    void RefreshTagsList();
    // The name is taken by value on purpose. A coroutine copies its by-value parameters into its
    // own frame, while a reference could dangle once the caller has returned and the task is still
    // waiting. The other task methods here that take text do the same.
    Task DoAddFileTag(QString name);
    Task DoDeleteFileTag(QString name);
    void DoAddMultipleFilesTag();
    void DoShowPreAddingTagsPrompt();
    void DoCloseFileTagsDetail();
    // Trimmed; empty for a blank name or one past MaxTagNameLength.
    static QString CleanTagName(const QString& name);

    Shared::Foundation::RelayCommand<> LoginCommand;
    Shared::Foundation::RelayCommand<> CreateAccountCommand;
    Shared::Foundation::RelayCommand<> HideOnboardingViewCommand;
    Shared::Foundation::RelayCommand<> RemoveOnboardingViewCommand;
    Shared::Foundation::RelayCommand<> NewFileWithAdvancedOptionsCommand;
    Shared::Foundation::RelayCommand<> NewBlankDocumentCommand;
    Shared::Foundation::RelayCommand<> NewNotebookPaperCommand;
    Shared::Foundation::RelayCommand<> NewDocumentWithTemplateCommand;
    Shared::Foundation::RelayCommand<> OpenDeveloperSettingsCommand;
    Shared::Foundation::RelayCommand<> SettingsCommand;
    Shared::Foundation::RelayCommand<> OpenPinnedFolderCommand;
    Shared::Foundation::RelayCommand<> RefreshDocumentsCommand;
    Shared::Foundation::RelayCommand<> RetryCommand;
    Shared::Foundation::RelayCommand<> OpenLocalFileCommand;
    Shared::Foundation::RelayCommand<> UploadCloudFileCommand;
    Shared::Foundation::RelayCommand<> UploadNShareCloudFileCommand;
    Shared::Foundation::RelayCommand<> CombineFilesCommand;
    Shared::Foundation::RelayCommand<> DismissPromoCommand;
    Shared::Foundation::RelayCommand<> PromoLearnMoreCommand;
    Shared::Foundation::RelayCommand<> OpenMultipleFilesCommand;
    Shared::Foundation::RelayCommand<> DeleteMultipleFilesCommand;
    Shared::Foundation::RelayCommand<> DownloadMultipleFilesCommand;
    Shared::Foundation::RelayCommand<> UploadMultipleFilesCommand;
    Shared::Foundation::RelayCommand<> CombineMultipleFilesCommand;
    // Carries the option as an int, while DoSortFileWithOption takes the enum, so a conversion is
    // needed between the two.
    Shared::Foundation::RelayCommand<int> SortFileCommand;
    Shared::Foundation::RelayCommand<> AddMultileFilesTagCommand;
    Shared::Foundation::RelayCommand<> ShowPreAddingTagsPromptCommand;
    Shared::Foundation::RelayCommand<> CloseFileTagsDetailCommand;
    // This command and the delete one identify a tag by its text, while the filter methods below
    // take the tag object.
    Shared::Foundation::RelayCommand<QString> AddFileTagCommand;
    Shared::Foundation::RelayCommand<QString> DeleteFileTagCommand;
    // The tag commands take the chip itself from the views.
    void ExecuteFilterFilesByDefaultTag(const Tags::TagPtr& tag);
    void ExecuteFilterFilesByCustomTag(const Tags::TagPtr& tag);

private:
    Task DoOpenDeveloperSettings();
    void DoOpenPinnedFolders();
    void Subscribe();
    void Post(std::function<void()> work);
    // Takes over the task. Pass a string literal for what, since only a pointer to the text is
    // handed in and a temporary buffer could be gone before a failure is reported.
    void Start(Task task, const char* what);
    void OnOwnPropertyChanged(const QString& name);
    void OnDataServiceChanged(const Shared::Types::Collections::CollectionChangedEventArgs<FileModelPtr>& e);
    void OnAllFilesChanged(const Shared::Types::Collections::CollectionChangedEventArgs<FileItemPtr>& e);
    // Item changes and model changes have separate handlers, matching the two connections kept for
    // each item in ItemSubscriptions.
    void OnFileItemPropertyChanged(const FileItemPtr& item, const QString& name);
    void OnFileModelPropertyChanged(const FileModelPtr& model, const QString& name);
    void OnSelectedFilesChanged();
    void OnFilterTagsChanged();
    void OnTagAdded();
    void OnTagRemoved(const QList<QString>& names);
    void OnSelectedFileTagsDetailPropertyChanged(const QString& name);
    void SynchroniseAllFiles();
    void AddFileItem(const FileModelPtr& model);
    void UpdateCounts();
    // One count for a burst of changes: after the ones already posted.
    void QueueCounts();
    void SynchronizeDashboardActiveState();
    Task LoadAndRefresh();
    void ApplyCandidates(const QList<FileItemPtr>& candidates, bool removeFailingFilter);
    bool KeepsCustomTags(const FileItemPtr& item) const;
    void RecomputeSelectAll();
    void InsertSorted(const FileItemPtr& item);
    Comparers::FileComparer MakeComparer() const;
    Task AddTagToDocument(QString name, QString documentId);
    Task RemoveTagFromDocument(QString name, QString documentId);
    void UpdateSelectedTagCount();
    // Writes its result through found, which must stay valid until the task has finished. The
    // caller therefore keeps the pointer in its own coroutine frame and awaits the task. A null
    // result means that the document did not turn up in time, that the id was empty or that the
    // view model was disposed.
    Task WaitForFileItem(QString id, FileItemPtr* found);
    Tags::TagPtr DefaultTag(Tags::TagType type) const;

    // Filled once from the struct given to the constructor. The command methods use its pointers
    // without a null check, relying on Create to refuse a missing service.
    DashboardViewModelServices _s;
    Cloud::Services::CloudResource _documentResource;

    // Declared before the subscriptions at the end of the class. Members are destroyed in reverse
    // order, so the connections go first and the collections they may be watching are still there
    // at that moment.
    FileItems _allFiles;
    ShownFiles _files;
    FileItems _selectedFiles;
    FileItems _selectedThumbnailFiles;
    TagList _filterCustomTags;
    TagList _allTagsList;
    TagList _defaultTagsHeaderList;
    TagList _customTagsHeaderList;

    bool _isDisplayingAnyFile = false;
    int _allFilesCount = 0;
    int _cloudFilesCount = 0;
    bool _isInitialized = false;
    bool _isInitializing = false;
    bool _isLoadFailed = false;
    // Checked by WaitForFileItem each time it wakes, so that a pending share stops waiting for a
    // screen that has been shut down.
    bool _isDisposed = false;
    // While a load adds its files, their counts wait for its end.
    int _countsDeferred = 0;
    bool _countsQueued = false;
    bool _refreshingDocuments = false;
    QString _greeting;
    bool _isDashboardActive = false;
    bool _isCloudFunctionalityAvailable = false;
    bool _isListViewShown = false;
    bool _isOnboardingViewShown = false;
    bool _isPromoBannerVisible = false;
    QString _searchText;
    bool _isFilterBySearchText = false;
    bool _isCloudFilesSelected = false;
    // The option in force until SetSelectedSortOption changes it.
    SortOptions _selectedSortOption = SortOptions::LastOpenedByMe;
    bool _isSortOptionsOpen = false;
    Tags::TagPtr _selectedFilterTag;
    std::shared_ptr<Files::DashboardOnlineFileModel> _selectedFileTagsDetail;
    std::shared_ptr<Files::DashboardOnlineFileModel> _subscribedTagsDetail;
    int _selectedTagCount = 0;
    bool _isAddingTag = false;
    FileItemPtr _selectedFile;
    FileItemPtr _lastSelectedFile;
    bool _isFileSelected = false;
    bool _isMultiSelect = false;
    FileItemPtr _multiSelectFile1;
    FileItemPtr _multiSelectFile2;
    FileItemPtr _multiSelectFile3;
    bool _isSelectAllOn = false;
    bool _isShowAllLocalFiles = false;
    bool _isShowAllCloudFiles = false;
    bool _isShowSingleCloudFile = false;
    bool _isSingleFileMultiselect = false;
    // A callable and not a stored time, so each reading gets the current moment and a test can
    // supply a fixed one.
    Clock _clock;

    // The two subscriptions that belong to one view item, one on the item and one on the file
    // model behind it. Keeping them together lets both be dropped in one step.
    struct ItemSubscriptions
    {
        Shared::Types::Framework::EventConnection item;
        Shared::Types::Framework::EventConnection model;
    };
    // The key is a plain address and does not keep the item alive. An entry has to be erased when
    // its item leaves, or a later item allocated at the same address would meet the old entry.
    std::unordered_map<const Files::FileViewItem*, ItemSubscriptions> _itemSubscriptions;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    // Kept out of _connections, as is the tag detail connection below, so that each can be
    // replaced or dropped alone without searching the vector.
    Shared::Types::Framework::EventConnection _dataServiceChanged;
    Shared::Types::Framework::EventConnection _tagsDetailChanged;
};

} // namespace Kestrova::Views::Dashboard::v2
