/*
 * Builds the dashboard home screen over in-memory services, so that tests can drive the view model
 * and see what it asked for. HomeFixture owns the services and hands the same objects to the view
 * model and to the factory for its file items. A test steers a fake through its public fields,
 * acts on the view model, then reads the fake's logs and counters. Files enter through the data
 * service's list, and making the workspace active brings the screen up. The fixture has to outlive
 * the view models it makes, because callbacks point back into it.
 */
#pragma once

#include "AppStrings.h"
#include "Views/Dashboard/v2/DashboardFakes.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Dashboard/v2/Common/DashboardImageSizes.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardOnlineFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileViewItem.h"
#include "Kv.App/Views/Dashboard/v2/IDashboardDataService.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/Cloud/UnusedDocumentService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>
#include <QVersionNumber>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::Testing::DashboardHome {

using Shared::Types::Async::SharedTask;
using Views::Dashboard::v2::DashboardViewModel;
using Views::Dashboard::v2::Files::FileViewItem;
using Views::Dashboard::v2::Files::IDashboardFileModel;
using Views::Dashboard::v2::Tags::TagType;
using FileModelPtr = std::shared_ptr<IDashboardFileModel>;
using SortOptions = Enumerations::DashboardDocumentSortOptions;

// A file as the list sees it, every fact set by the test.
class FakeFile final : public Shared::Foundation::ViewModelBase2, public IDashboardFileModel
{
public:
    // Name and online state are fixed here for the life of the object; the remaining facts are
    // public fields that a test may change at any time.
    FakeFile(QString name, bool online) : _name(std::move(name)), _online(online) {}
    QString Name() const override { return _name; }
    QString Author() const override { return AuthorText; }
    QDateTime LastModified() const override { return Modified; }
    QDateTime LastModifiedByMe() const override { return ModifiedByMe; }
    QDateTime LastAccessed() const override { return Accessed; }
    bool IsOnline() const override { return _online; }
    QString FileLocationFolder() const override { return Folder; }
    bool IsDeleteAllowed() const override { return DeleteAllowed; }
    QString Id() const override { return DocumentId; }
    bool IsEncrypted() const override { return Encrypted; }
    bool IsDownloaded() const override { return Downloaded; }
    std::int32_t UserCount() const override { return Users; }
    // The grid, list and details thumbnails are the same image, so setting Thumbnail changes all
    // of them.
    QImage GridThumbnail() override { return Thumbnail; }
    double GridThumbnailWidth() const override { return Views::Dashboard::v2::Common::DashboardImageSizes::GridImageWidth; }
    double GridThumbnailHeight() const override { return Views::Dashboard::v2::Common::DashboardImageSizes::GridImageHeight; }
    bool IsUploadFileAvailable() const override { return UploadAvailable; }
    // Sharing and renaming follow the online flag, while deleting has its own switch in
    // DeleteAllowed. A local file can therefore be deletable but never sharable or renamable.
    bool IsSharable() const override { return _online; }
    bool IsRenameAllowed() const override { return _online; }
    QDateTime CreatedUploaded() const override { return Created; }
    std::int64_t FileSize() const override { return Size; }
    // Gives the same text as FileLocationFolder; only the full path has a field of its own.
    QString DirectoryDisplayPath() const override { return Folder; }
    QString DirectoryFullPath() const override { return FullPath; }
    QImage ListThumbnail() override { return Thumbnail; }
    double ListThumbnailWidth() const override { return 31; }
    double ListThumbnailHeight() const override { return 36; }
    QImage DetailsThumbnail() override { return Thumbnail; }
    // Local files have no profiles and give null. For online files the pointer leads into this
    // object, so it is valid only as long as the file is.
    const Profiles* UserProfiles() const override { return _online ? &Pictures : nullptr; }
    std::int32_t TagsCount() const override { return TagCount; }
    // Derived from TagCount, so the two cannot disagree: a count of 0 means no tag, 1 or more
    // means tagged.
    bool HasTag() const override { return TagCount > 0; }
    bool IsSelected() const override { return Selected; }
    // Goes through SetValue with the property name, unlike a direct write to Selected, which tells
    // no listener.
    void SetIsSelected(bool value) override { SetValue(Selected, value, "IsSelected"); }
    // Tells the views that name changed after a test set its field.
    void Raise(const char* name) { RaisePropertyChanged(QString::fromLatin1(name)); }
    // Answers whether the file belongs under a kind of tag. All and Custom accept every file,
    // Device and Cloud split files by the online flag, and the shared kinds need the online flag
    // as well as their own field. A local file with SharedByMe set to true still answers false for
    // SharedByMe.
    bool IsTagType(TagType type) const override
    {
        // Counted on every call, so a test can tell how often filtering asked this file. The
        // counter is mutable because the method is const.
        ++TagTypeAsks;
        switch (type) {
        case TagType::All:
        case TagType::Custom:
            return true;
        case TagType::Device:
            return !_online;
        case TagType::Cloud:
            return _online;
        case TagType::SharedByMe:
            return _online && SharedByMe;
        case TagType::SharedWithMe:
            return _online && SharedWithMe;
        }
        // Reached only by a value outside the listed kinds, which matches nothing.
        return false;
    }
    // Nothing is reloaded; the call only leaves its mark in Refreshes.
    SharedTask<void> Refresh() override
    {
        ++Refreshes;
        co_return;
    }
    // Stores the new time before raising the change, so a listener that reads LastAccessed in
    // response gets the new value.
    void Touch(QDateTime accessed)
    {
        Accessed = accessed;
        RaisePropertyChanged(QStringLiteral("LastAccessed"));
    }

    QString AuthorText;
    // The dates all start at the same moment, so files tie on any date until a test sets one
    // apart.
    QDateTime Modified = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    QDateTime ModifiedByMe = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    QDateTime Accessed = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    QString Folder;
    bool DeleteAllowed = true;
    QString DocumentId;
    bool SharedByMe = false;
    bool SharedWithMe = false;
    int Refreshes = 0;
    // Grows over the life of the file and is not reset here; compare the difference around a step,
    // or set it to 0 first.
    mutable int TagTypeAsks = 0;
    bool Encrypted = false;
    bool Downloaded = false;
    int Users = 0;
    int TagCount = 0;
    bool UploadAvailable = false;
    QDateTime Created = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    std::int64_t Size = 0;
    QString FullPath;
    QImage Thumbnail;
    Profiles Pictures;
    bool Selected = false;

private:
    QString _name;
    bool _online;
};

// Holds the list of files behind the dashboard and decides whether waiting for it succeeds. Tests
// change List, while readers see it through the read-only view.
class FakeDataService final : public Views::Dashboard::v2::IDashboardDataService
{
public:
    // The ready result is given at construction, so a wait finds a finished task and the list
    // counts as initialized from the start.
    FakeDataService() { _ready.TrySetResult(true); }
    // Counts the wait, then either uses up one planned failure or returns the ready task. With
    // FailFirst at 2, the first two calls yield false, the third yields true, and Waits ends at 3.
    SharedTask<bool> WaitForInitialization() const override
    {
        ++Waits;
        if (FailFirst > 0) {
            --FailFirst;
            // Each failure gets a completion source of its own, because _ready already holds true
            // and is shared by the successful waits.
            Shared::Types::Async::TaskCompletionSource<bool> failed;
            failed.TrySetResult(false);
            return failed.Task();
        }
        return _ready.Task();
    }
    const Shared::Types::Collections::ReadOnlyObservableCollection<FileModelPtr>& AllFiles() const override { return _view; }

    // Must stay declared above _view, which is built over it; members are constructed in order of
    // declaration.
    Shared::Types::Collections::ObservableCollection<FileModelPtr> List;
    // How many of the coming waits yield false. It counts down inside a const method, hence
    // mutable.
    mutable int FailFirst = 0;
    mutable int Waits = 0;

private:
    Shared::Types::Async::TaskCompletionSource<bool> _ready;
    Shared::Types::Collections::ReadOnlyObservableCollection<FileModelPtr> _view{List};
};

// Fixed package facts: text and version are empty, the release is not a beta, and one file name is
// listed as a getting-started document.
class FakePackage final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return {}; }
    QString AppId() const override { return {}; }
    QVersionNumber AppVersion() const override { return {}; }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return {}; }
    QStringList GettingStartedFileNames() const override { return {QStringLiteral("Getting Started.pdf")}; }
    int LatestReadmeVersion() const override { return 0; }
};

// Records every question and answers as told.
class AskingDialogs final : public Services::IDialogService
{
public:
    // Logged as title and message joined by a bar, for example "Title|Text", so one string
    // comparison checks both.
    SharedTask<void> ShowMessageOkOnly(QString title, QString message) override
    {
        Messages.append(title + u'|' + message);
        co_return;
    }
    // Yes/no questions are always declined and leave no entry; Answer has no effect on them.
    SharedTask<bool> ShowYesNoConfirmation(QString, QString) override { co_return false; }
    // The question whose reply a test controls. It is logged with its button texts as
    // "title|message|primary|secondary" before Answer is returned, so declined questions show up
    // too.
    SharedTask<bool> Show2ButtonConfirmation(QString title, QString message, QString primary, QString secondary) override
    {
        Questions.append(QStringList{title, message, primary, secondary}.join(u'|'));
        co_return Answer;
    }
    // An empty optional stands for neither true nor false, whatever Answer says.
    SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    SharedTask<void> ShowDialogWithSelectableContent(QString, QString, QString, Command, QString, Command, QString,
                                                     Command) override
    {
        co_return;
    }
    // Returns a reference and there is no object to refer to, so a call ends in an exception
    // rather than a made-up result.
    Services::IManagedDialogService& ManagedDialogs() override { throw std::logic_error("unused"); }
    QStringList Messages;
    QStringList Questions;
    bool Answer = true;
};

// Shows no modal at all. Requests for the specific modals are written to Log, one line each in the
// order they came, while ShowModal, Close and GoBack leave no entry.
class HomeModals final : public Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override { co_return; }
    void Close() override {}
    void GoBack() override {}
    SharedTask<void> ShowSettingsModal(Views::Screens::SectionType section) override
    {
        // The section is logged by its numeric value, so reordering the enumeration changes the
        // expected text.
        Log.append(QStringLiteral("settings %1").arg(static_cast<int>(section)));
        co_return;
    }
    SharedTask<void> ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document) override
    {
        Log.append(QStringLiteral("share ") + document.Id);
        co_return;
    }
    SharedTask<void> ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document, QImage) override
    {
        Log.append(QStringLiteral("collaborators ") + document.Id);
        co_return;
    }
    SharedTask<void> ShowRenameDocumentModal(const Cloud::Data::DocumentMetaDataDto& document) override
    {
        Log.append(QStringLiteral("rename ") + document.Id);
        co_return;
    }
    // The names of all files go into one entry in the order given: files x.pdf and y.pdf become
    // "add tag x.pdf,y.pdf". An empty list leaves only the "add tag " prefix.
    SharedTask<void> ShowAddTagModal(QList<std::shared_ptr<IDashboardFileModel>> files) override
    {
        QStringList names;
        for (const auto& file : files)
            names.append(file->Name());
        Log.append(QStringLiteral("add tag ") + names.join(u','));
        co_return;
    }
    SharedTask<void> ShowSecurityWarningPromptModal(QString uri) override
    {
        Log.append(QStringLiteral("ask ") + uri);
        co_return;
    }
    QStringList Log;

protected:
    // Never has content, in keeping with calls that finish at once and leave nothing open.
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Plays the window's workspace. It carries the active flag that the view model can watch, and logs
// requests to hide the dashboard, open the builder or show a document, which lets a test check
// their order in a single list.
class HomeWorkspace final : public Services::IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    bool IsDashboardActive() const override { return Active; }
    // Use this rather than writing Active directly: the change is announced as "IsDashboardActive"
    // only through SetValue.
    void SetActive(bool value) { SetValue(Active, value, "IsDashboardActive"); }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override { Log.append(QStringLiteral("hide")); }
    SharedTask<void> ShowDocBuilder() override
    {
        Log.append(QStringLiteral("builder"));
        co_return;
    }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<Services::IDocumentHost>&) override {}
    // Logs "show " followed by the id in QUuid's braced form, or "show " alone when no id is
    // given. The result is 0 in both cases.
    int32_t SetDocumentHostById(std::optional<QUuid> id) override
    {
        Log.append(QStringLiteral("show ") + (id ? id->toString() : QString()));
        return 0;
    }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<Services::IDocumentHost>&) override {}
    SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }
    bool Active = false;
    QStringList Log;
};

// Keeps a single shortcut context and lets a test fire its commands without a keyboard. Setting a
// context replaces the former one; there is no stack to fall back on.
class HomeShortcuts final : public Views::Dashboard::v2::DashboardShortcutManager
{
public:
    using Set = DashboardViewModel::ShortcutSet;
    void SetCurrentContext(const Set& set, bool) override
    {
        Current = set;
        HasContext = true;
    }
    // Removes only the context that is current. If B has replaced A, a late removal of A leaves B
    // working.
    void RemoveContext(Services::Keyboard::ShortcutKeyContext context) override
    {
        if (HasContext && Current.Context() == context)
            HasContext = false;
    }
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}
    // Runs the action bound to the command and returns true. With no context, no action table or
    // no entry for the command it returns false and runs nothing, so a test can tell a missing
    // binding from one whose action had no visible effect.
    bool Press(Services::Keyboard::ShortcutKeyCommand command) const
    {
        if (!HasContext || !Current.ShortcutCommandActions())
            return false;
        const auto found = Current.ShortcutCommandActions()->find(command);
        if (found == Current.ShortcutCommandActions()->end())
            return false;
        found->second();
        return true;
    }
    // Keeps its last value after RemoveContext, so it means something only while HasContext is
    // true.
    Set Current;
    bool HasContext = false;
};

// Opens nothing; both LaunchUri overloads write to the same list, so a test need not know which
// one was called.
class HomeNavigation final : public Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString url) override
    {
        Launched.append(url);
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        // Logged in fully encoded form, so a space in the address appears as %20. The text
        // overload logs its argument unchanged.
        Launched.append(uri.toString(QUrl::FullyEncoded));
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString) override { co_return; }
    SharedTask<void> ShowHelp() override { co_return; }
    QStringList Launched;
};

class HomeDiagnostics final : public Services::IDiagnosticService
{
public:
    SharedTask<void> ShowDiagnosticWindow() override
    {
        ++Shown;
        co_return;
    }
    int Shown = 0;
};

// Overrides just the banner and local-document events and inherits the rest from NullCampaign.
// Banner types are kept as numbers, in click order and with repeats.
class HomeCampaign final : public Services::NullCampaign
{
public:
    void TrackBannerClick(Enumerations::BannerClickType type) override { Banners.append(static_cast<int>(type)); }
    void TrackLocalDocumentViewedEvent() override { ++Viewed; }
    QList<int> Banners;
    int Viewed = 0;
};

class HomeAnalytics final : public Services::IAnalytics
{
public:
    void TrackToolMenuStateChange(bool) override {}
    void TrackToolMenuState() override {}
    SharedTask<void> Suspend() override { co_return; }
    // Each open is kept by its method's numeric value, so a test can check both how many opens
    // there were and how they came about.
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override { Opens.append(static_cast<int>(method)); }
    QList<int> Opens;
};

// Application state with a single fact that can change, the availability of store and share. The
// other setters discard their value, so the getters keep their fixed answers. Getters with nothing
// sensible to return throw, which makes a test that comes to depend on them fail visibly.
class HomeAppModel final : public AppData::IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    bool IsStoreAndShareAvailable() const override { return StoreAndShare; }
    // Raises "IsStoreAndShareAvailable" through SetValue; writing the field directly suits only
    // the setup before anyone listens.
    void SetStoreAndShare(bool value) { SetValue(StoreAndShare, value, "IsStoreAndShareAvailable"); }
    bool StoreAndShare = true;

    const std::shared_ptr<AppData::Configuration::IAppConfiguration>& Configuration() const override { throw std::logic_error("not used"); }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const override { throw std::logic_error("not used"); }
    const std::shared_ptr<AppData::IAppModelFeatureFlags>& FeatureFlags() const override { throw std::logic_error("not used"); }
    bool IsStartupComplete() const override { return true; }
    bool IsStartupDeferredTasksComplete() const override { return true; }
    int32_t NumberOfAvailableReleaseNotes() const override { return 0; }
    QString TermsAndConditionsUrl() const override { return {}; }
    Enumerations::MarketingScreen MarketingScreen() const override { throw std::logic_error("not used"); }
    bool IsXamlLayoutCycleExceptionFired() const override { return false; }
    bool IsSelectingDefaultApplication() const override { return false; }
    Enumerations::DistributionChannelType DistributionChannel() const override { throw std::logic_error("not used"); }
    QString MsixCampaignId() const override { return {}; }
    bool IsInkToShapeEnabled() const override { return true; }
    bool IsWindowsStoreAvailable() const override { return false; }
    void SetStartupCompleted() override {}
    void SetStartupDeferredTasksCompleted() override {}
    void SetDistributionChannel(Enumerations::DistributionChannelType) override {}
    void SetNumberOfAvailableReleaseNotes(int32_t) override {}
    void SetTermsAndConditionsUrl(const QString&) override {}
    void SetMarketingScreen(Enumerations::MarketingScreen) override {}
    void SetMsixCampaignId(const QString&) override {}
    void SetIsSelectingDefaultApplication(bool) override {}
    void SetIsInkToShapeEnabled(bool) override {}
    void SetXamlLayoutCycleExceptionFired() override {}
};

// Signed in or out; the first name as told.
class HomeCloud final : public CloudStateStub
{
public:
    HomeCloud() : CloudStateStub(QStringLiteral("me")) {}
    // Built afresh on each call. An empty user id means signed out and gives no user; otherwise a
    // changed FirstName shows from the next call on, with the remaining details left empty.
    std::optional<Cloud::Data::AuthenticatedUser> User() const override
    {
        if (UserId().isEmpty())
            return std::nullopt;
        return Cloud::Data::AuthenticatedUser(UserId(), FirstName, QString(), QString(), QString(), QString(), QString());
    }
    QString FirstName = QStringLiteral("Ada");
};

// Stands for the download service, with refreshes that can succeed, fail or be held open.
class HomeDownloads final : public Cloud::Services::IDownloadService
{
public:
    SharedTask<std::shared_ptr<Cloud::Services::DownloadRegistration>> Register(Cloud::Services::CloudResource) override
    {
        co_return std::make_shared<Cloud::Services::DownloadRegistration>();
    }
    // The order of steps matters: the resource is logged first, so a failed or waiting refresh is
    // counted too. Fail is checked before Gate, so with both set the call throws and never waits.
    SharedTask<void> Refresh(Cloud::Services::CloudResource resource) override
    {
        Refreshed.append(static_cast<int>(resource.Type));
        if (Fail)
            throw std::runtime_error("offline");
        if (Gate) {
            // The task is held in a local, which lives in the coroutine's frame while the refresh
            // is suspended.
            auto waiting = Gate->Task();
            co_await std::move(waiting);
        }
    }
    QList<int> Refreshed;
    bool Fail = false;
    // Set, a refresh lasts until it is given its result.
    std::optional<Shared::Types::Async::TaskCompletionSource<void>> Gate;
};

// Tags per document, answering adds and removes as told.
class HomeTags final : public Views::Dashboard::v2::Tags::IFileTagService
{
public:
    const QList<Views::Dashboard::v2::Tags::TagPtr>& TagsOverview() const override { return Overview; }
    // Makes new Tag objects on every call, so compare them by name. A selection made on one result
    // does not appear in the next.
    QList<Views::Dashboard::v2::Tags::TagPtr> GetAllTags() const override
    {
        QList<Views::Dashboard::v2::Tags::TagPtr> all;
        for (const auto& name : Known)
            all.append(std::make_shared<Views::Dashboard::v2::Tags::Tag>(name));
        return all;
    }
    // A name without an entry in Counts gives 0.
    int GetTagCount(const QString& name) const override { return Counts.value(name); }
    // Logs the request, waits if AddGate is set, and only then reads Answer. A test can thus see
    // the call while it is pending and still choose its outcome before releasing the gate. Known,
    // Counts and Overview stay as they were, so a test that expects new tags there has to set them
    // itself.
    QCoro::Task<bool> Add(QString tag, QString docId) override
    {
        Calls.append(QStringLiteral("add ") + tag + u' ' + docId);
        if (AddGate) {
            auto waiting = AddGate->Task();
            co_await std::move(waiting);
        }
        co_return Answer;
    }
    // Shares Answer and the call log with Add, but ignores AddGate and never waits.
    QCoro::Task<bool> Remove(QString tag, QString docId) override
    {
        Calls.append(QStringLiteral("remove ") + tag + u' ' + docId);
        co_return Answer;
    }
    void AddDocumentTags(const std::optional<QSet<QString>>&, const QString&) override {}
    // Kept in Forgotten, apart from Calls, so clearing a whole document is not mixed up with
    // removing single tags.
    void RemoveDocumentTags(const QString& docId) override { Forgotten.append(docId); }

    QList<Views::Dashboard::v2::Tags::TagPtr> Overview;
    QStringList Known;
    QHash<QString, int> Counts;
    QStringList Calls;
    QStringList Forgotten;
    bool Answer = true;
    // Set, an add lasts until it is given its result.
    std::optional<Shared::Types::Async::TaskCompletionSource<void>> AddGate;
};

class HomeDocuments final : public Cloud::Testing::UnusedDocumentService
{
public:
    // Throws before logging, so Deleted holds only the ids whose deletion went through.
    // HomeDownloads does the opposite and logs failed attempts as well.
    Task<void> DeleteDocument(QString id) override
    {
        if (Fail)
            throw std::runtime_error("the service said no");
        Deleted.append(id);
        co_return;
    }
    QStringList Deleted;
    bool Fail = false;
};

// Only a cloud document can be opened in a new window here; its id is logged and the call reports
// true. The other requests report false and leave no trace.
class HomeNewWindows final : public Services::WindowManagement::INewWindowService
{
public:
    SharedTask<bool> TryCreateDocumentHostInNewWindow(std::shared_ptr<Services::IDocumentHost>) override { co_return false; }
    SharedTask<bool> TryCreateDocumentHostsInNewWindow(QList<std::shared_ptr<Services::IDocumentHost>>) override { co_return false; }
    SharedTask<bool> TryCreateUserFileInNewWindow(std::shared_ptr<Services::UserFile>) override { co_return false; }
    SharedTask<bool> TryCreateCloudDocumentInNewWindow(Services::DocumentMetaDataDto document) override
    {
        Opened.append(document.Id);
        co_return true;
    }
    SharedTask<bool> TryCreateNewWindow() override { co_return false; }
    QStringList Opened;
};

// Counts the tabs made for new documents.
class HomeHosts final : public Services::IDocumentHostService
{
public:
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<Services::DocumentOperationManager>) override { return nullptr; }
    // Counts the call and returns the same Host each time. Host is null until a test sets it, so
    // Made can rise while the caller receives no tab.
    HostPtr CreateWithDocument(std::shared_ptr<Services::IDocumentHost::ContextDoc>) override
    {
        ++Made;
        return Host;
    }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<Services::IDocumentHost::ContextDocStub>) override
    {
        return nullptr;
    }
    void Remove(const HostPtr&) override {}
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return {}; }
    SharedTask<void> PersistLoadedDocumentDetails() override { co_return; }
    HostPtr Host;
    int Made = 0;
};

// Every service of the home screen over fakes, and the view model made
// from them.
class HomeFixture
{
public:
    // Loads the application strings, then replaces the operations for opening and uploading with
    // ones that only write to this fixture's lists. The lambdas capture this, so the fixture must
    // stay at its address for as long as Operations can be called.
    HomeFixture()
    {
        UseAppStrings();
        Operations->OpenCloudDocument = [this](QString id, QString name) -> SharedTask<void> {
            // Id and name joined by a space, so opening document "a" named "Cloud a" gives "a
            // Cloud a".
            Opened.append(id + u' ' + name);
            co_return;
        };
        Operations->Upload = [this](std::shared_ptr<Shared::Services::Storage::IFile>, QString, QString name,
                                    Views::Dashboard::v2::Files::DashboardDocumentOperations::ManagerPtr, bool, std::stop_token,
                                    std::shared_ptr<Services::IDocumentHost>) -> SharedTask<QString> {
            Uploaded.append(name);
            // Read at the time of the upload; empty unless a test has set it.
            co_return UploadedId;
        };
    }

    // The braces fill the structure by position, so this order has to follow the declaration of
    // FileViewItemServices.
    Views::Dashboard::v2::Files::FileViewItemServices ItemServices()
    {
        return {Dialogs, Modals, Documents, Repository, Operations, Tabs, NewWindows, Recent, Ui, Session, Registrar, Status};
    }

    // Gathers the view model's services, again by position. The item factory is made from the same
    // fixture members, so a dialog or status raised by a file item lands in the same fake as one
    // raised by the view model.
    Views::Dashboard::v2::DashboardViewModelServices Services()
    {
        Views::Dashboard::v2::Files::FileViewItemFactory factory(ItemServices());
        return {Files,   FileSystem, Downloads, Dialogs,    Cloud,    Settings, Registrar,  Operations, Diagnostics,
                Keys,    Navigation, Modals,    Campaign,   Analytics, AppModel, Status,    Workspace, Data,
                Controller, Hosts,   Tags,      Login,      Ui,        Package,  factory.AsFunction(), Marketing};
    }

    // Creates the view model without activating the workspace, for tests that look at the state
    // before loading or want to adjust services first.
    std::shared_ptr<DashboardViewModel> Make()
    {
        auto viewModel = DashboardViewModel::Create(Services());
        // The clock reads Now on every call, so a test can move time forward after the view model
        // is made just by assigning to Now.
        viewModel->SetClock([this] { return Now; });
        return viewModel;
    }

    // Made and loaded: the home screen shows.
    std::shared_ptr<DashboardViewModel> MakeLoaded()
    {
        // Made before the workspace turns active, so that the view model exists when the change is
        // announced.
        auto viewModel = Make();
        Workspace->SetActive(true);
        return viewModel;
    }

    // Adds a FakeFile and returns the very object that is in the list, so later changes to its
    // fields reach the dashboard's data. With online set it claims to be a cloud file but has no
    // cloud record; use AddCloud for one that does.
    std::shared_ptr<FakeFile> AddFile(const QString& name, bool online = false)
    {
        auto file = std::make_shared<FakeFile>(name, online);
        Data->List.Add(file);
        return file;
    }

    // Adds a real online file model built from a small metadata record. Its title comes from the
    // id, so "a" is shown as "Cloud a". Ids are not checked for duplicates.
    std::shared_ptr<Views::Dashboard::v2::Files::DashboardOnlineFileModel> AddCloud(const QString& id, QSet<QString> tags = {},
                                                                                   Cloud::Enumerations::UserRole role = Cloud::Enumerations::UserRole::Owner)
    {
        Cloud::Data::DocumentMetaDataDto record;
        record.Id = id;
        record.Title = QStringLiteral("Cloud ") + id;
        record.Role = role;
        record.UserCount = 1;
        record.Tags = std::move(tags);
        // Later than the January dates a FakeFile starts with and earlier than Now, so by default
        // cloud files are the newer ones. The three times are equal, which leaves cloud files tied
        // with each other.
        record.LastModifiedUtc = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        record.UserLastModifiedUtc = record.LastModifiedUtc;
        record.LastAccessedUtc = record.LastModifiedUtc;
        auto model = Views::Dashboard::v2::Files::DashboardOnlineFileModel::Create(
            Repository, Resources, Addresses, Tags, FileSystem, Ui, Settings, Cloud, std::move(record));
        // Waits for the model to finish initializing before it joins the list, so observers of the
        // list do not meet a half-prepared file.
        WaitFor(model->EnsureInitialized());
        Data->List.Add(model);
        return model;
    }

    // Comes first because Settings takes its file paths from it. Members are destroyed in reverse
    // order, so the directory is removed after the fixture has let go of everything declared
    // below.
    QTemporaryDir Folder;
    // Given without a time zone and therefore local time, whereas the file dates are in UTC.
    QDateTime Now = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    std::shared_ptr<AppData::Settings::AppSettings> Settings = std::make_shared<AppData::Settings::AppSettings>(
        Folder.filePath(QStringLiteral("local.json")), Folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<Services::AppLaunch::NullServices::Files> Files = std::make_shared<Services::AppLaunch::NullServices::Files>();
    std::shared_ptr<Services::DashboardFileSystem> FileSystem = std::make_shared<Services::DashboardFileSystem>();
    std::shared_ptr<HomeDownloads> Downloads = std::make_shared<HomeDownloads>();
    std::shared_ptr<AskingDialogs> Dialogs = std::make_shared<AskingDialogs>();
    std::shared_ptr<HomeCloud> Cloud = std::make_shared<HomeCloud>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> Registrar = std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<Views::Dashboard::v2::Files::DashboardDocumentOperations> Operations =
        std::make_shared<Views::Dashboard::v2::Files::DashboardDocumentOperations>();
    std::shared_ptr<HomeDiagnostics> Diagnostics = std::make_shared<HomeDiagnostics>();
    std::shared_ptr<HomeShortcuts> Keys = std::make_shared<HomeShortcuts>();
    std::shared_ptr<HomeNavigation> Navigation = std::make_shared<HomeNavigation>();
    std::shared_ptr<HomeModals> Modals = std::make_shared<HomeModals>();
    std::shared_ptr<HomeCampaign> Campaign = std::make_shared<HomeCampaign>();
    std::shared_ptr<HomeAnalytics> Analytics = std::make_shared<HomeAnalytics>();
    std::shared_ptr<HomeAppModel> AppModel = std::make_shared<HomeAppModel>();
    // Must precede Status, whose initializer passes it on.
    std::shared_ptr<Services::InlineUIThreadService> Ui = std::make_shared<Services::InlineUIThreadService>();
    std::shared_ptr<Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel> Status =
        std::make_shared<Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel>(Ui);
    std::shared_ptr<HomeWorkspace> Workspace = std::make_shared<HomeWorkspace>();
    std::shared_ptr<FakeDataService> Data = std::make_shared<FakeDataService>();
    std::shared_ptr<Services::AppLaunch::NullServices::DocumentsController> Controller =
        std::make_shared<Services::AppLaunch::NullServices::DocumentsController>();
    std::shared_ptr<HomeHosts> Hosts = std::make_shared<HomeHosts>();
    std::shared_ptr<HomeTags> Tags = std::make_shared<HomeTags>();
    // Declared ahead of Login, which receives its address; the log therefore exists before the
    // login object and is destroyed after it. SessionLog and Session are arranged the same way.
    QStringList LoginLog;
    std::shared_ptr<Services::DashboardLogin> Login = std::make_shared<Services::DashboardLogin>(&LoginLog);
    std::shared_ptr<FakePackage> Package = std::make_shared<FakePackage>();
    std::shared_ptr<HomeDocuments> Documents = std::make_shared<HomeDocuments>();
    std::shared_ptr<Cloud::DashboardRepository> Repository = std::make_shared<Cloud::DashboardRepository>();
    std::shared_ptr<Services::CountingTabPersistence> Tabs = std::make_shared<Services::CountingTabPersistence>();
    std::shared_ptr<HomeNewWindows> NewWindows = std::make_shared<HomeNewWindows>();
    std::shared_ptr<Services::DashboardRecentFiles> Recent = std::make_shared<Services::DashboardRecentFiles>();
    // The promotion card; none unless a test gives one.
    std::shared_ptr<Views::Dashboard::v2::Marketing::MarketingViewModel> Marketing;
    QStringList SessionLog;
    std::shared_ptr<Services::DashboardSession> Session = std::make_shared<Services::DashboardSession>(&SessionLog);
    std::shared_ptr<Services::DashboardResources> Resources = std::make_shared<Services::DashboardResources>();
    std::shared_ptr<Cloud::Services::DashboardAddresses> Addresses = std::make_shared<Cloud::Services::DashboardAddresses>();
    // Filled by the replaced open operation, and distinct from NewWindows->Opened, which lists the
    // documents sent to a new window.
    QStringList Opened;
    QStringList Uploaded;
    QString UploadedId;
};

// The names shown, in order.
inline QStringList NamesOf(const DashboardViewModel::FileItems& items)
{
    QStringList names;
    for (const auto& item : items)
        names.append(item->File()->Name());
    return names;
}

} // namespace Kestrova::Testing::DashboardHome

#pragma GCC diagnostic pop
