#pragma once

// Fakes for the title bar's models: one window's hosts, workspace and
// services, each recording what the models asked of it.
#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Services/Ticket/NullTicketService.h"
#include "Services/SoundServiceFakes.h"

#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Ticket/ITicketService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/UnusedDataRepository.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <functional>
#include <memory>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::Cloud {
// The cloud cache as the chrome reads it: one replaying stream per document.
class ChromeDataRepository final : public ::Kestrova::Cloud::Testing::UnusedDataRepository
{
public:
    // Creates the document's stream on first use, whether the test pushes first or a model reads
    // first. Both get the same subject, and because it replays its last value, a document pushed
    // before anyone subscribes still reaches a later subscriber.
    CacheStream<CachedDocument> Stream(const QString& id)
    {
        // Indexing inserts an empty pointer for an unknown id, and the reference lets the next
        // lines fill that slot in place. Nothing may be inserted into the hash while the reference
        // is in use, since a rehash would move the slot.
        auto& stream = Streams[id];
        if (!stream)
            stream = Shared::Types::Reactive::ReplaySubject<CachedDocument>::Create(Shared::Types::Reactive::ReplayMode::Last);
        return stream;
    }
    // Announces a new version of the document to the stream's subscribers. It goes through Stream
    // and not GetDocument, so pushing never raises Reads.
    void Push(const QString& id, Data::DocumentDto document)
    {
        Stream(id)->OnNext(std::make_shared<const Data::DocumentDto>(std::move(document)));
    }
    Shared::Types::Async::SharedTask<CacheStream<CachedDocument>> GetDocument(QString id) override
    {
        // Counted before the failure check, so a failed read counts too: one good read and one
        // failed read leave Reads at 2.
        ++Reads;
        // This is thrown inside a coroutine, so the error goes to the coroutine's promise, and not
        // straight to the caller as it would from a plain function.
        if (Fails)
            throw std::runtime_error("the cache is gone");
        co_return Stream(id);
    }

    QHash<QString, CacheStream<CachedDocument>> Streams;
    int Reads = 0;
    bool Fails = false;

};
} // namespace Kestrova::Cloud

namespace Kestrova::Views::Workspace::Chrome::Testing {

using HostPtr = std::shared_ptr<::Kestrova::Services::IDocumentHost>;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using HostCollection = AppData::Window::AppModelWindow::DocumentHostCollection;

// Runs work at once when asked on the test's thread without being told to
// post it; posted work, and work from other threads, waits for RunPosted,
// as a real queue would until the current notification is over.
class ChromeUIThread final : public ::Kestrova::Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    // The UI thread is whichever thread constructed this object, so a test must create it, or the
    // ChromeWindow that owns one, on the thread that later calls the models.
    bool IsUIThread() const override { return std::this_thread::get_id() == _ui; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    // Empty work is dropped without being queued. With ignoreCurrentThread set, even a call from
    // the UI thread is queued, and its effect shows only after RunPosted, RunOne or RunUntil.
    void Invoke(Action action, bool ignoreCurrentThread) override
    {
        if (!action)
            return;
        if (ignoreCurrentThread || !IsUIThread())
            Post(std::move(action));
        else
            action();
    }
    // Takes the same choice between running now and queueing as Invoke, but hands back a task for
    // the end of the work. It calls the action without checking it, so the action must not be
    // empty.
    SharedTask<void> InvokeAsync(Action action, bool ignoreCurrentThread) override
    {
        if (!ignoreCurrentThread && IsUIThread()) {
            action();
            return Done();
        }
        // The completion source is shared between the queued work and this call, since the queue
        // may run the work long after this method has returned.
        auto done = std::make_shared<TaskCompletionSource<void>>();
        Post([action = std::move(action), done] {
            action();
            // Set only after the action has returned, so whoever waits on the task sees the
            // action's effects already in place.
            done->TrySetResult();
        });
        return done->Task();
    }
    // Asynchronous work starts at once on the calling thread whatever the flag says, so it never
    // appears in Posted.
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override { return action(); }

    // Drains the queue and returns how many pieces ran. Work posted by the running work is drained
    // in the same call: if one queued action posts another, the result is 2.
    int RunPosted()
    {
        int ran = 0;
        for (;;) {
            Action next;
            {
                // The lock covers only the taking of one action and is released before that action
                // runs. The mutex is not recursive, so an action that posts more work would
                // deadlock if the lock were still held.
                std::lock_guard lock(_mutex);
                if (_posted.empty())
                    return ran;
                next = std::move(_posted.front());
                _posted.pop_front();
            }
            // The action has already left the queue here. If it throws, the exception passes out
            // to the test, and the remaining work stays queued for the next call.
            next();
            ++ran;
        }
    }
    // One posted piece of work, as the UI thread's queue would run it.
    bool RunOne()
    {
        // Running a single piece lets a test look at the state between two posted steps. The same
        // rule holds as in RunPosted: the lock is gone before the action runs, so the action may
        // post again.
        Action next;
        {
            std::lock_guard lock(_mutex);
            if (_posted.empty())
                return false;
            next = std::move(_posted.front());
            _posted.pop_front();
        }
        next();
        return true;
    }
    // Counts the work still waiting. The lock is needed even for reading, because other threads
    // may be posting at that moment.
    int Posted() const
    {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_posted.size());
    }
    // Runs what arrives until the condition holds; false after 20 s.
    bool RunUntil(const std::function<bool()>& condition)
    {
        // A steady clock is used so that a change of the system time cannot shorten or lengthen
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before any work runs, so if it already holds the queue is left
        // untouched. After that it is tested only between full drains, not after each single
        // action.
        while (!condition()) {
            // The deadline is looked at only in a turn that found nothing to run, so work that is
            // still arriving is not cut off at 20 seconds. The short sleep gives other threads
            // time to post without spinning.
            if (RunPosted() == 0) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return true;
    }

private:
    // An empty coroutine is the simplest way to get a task with nothing left to do, for work that
    // has already run in place.
    static SharedTask<void> Done() { co_return; }
    // Can be called from any thread. Work is added at the back and taken from the front, so it
    // runs in the order it was posted.
    void Post(Action action)
    {
        std::lock_guard lock(_mutex);
        _posted.push_back(std::move(action));
    }

    // Taken once, at construction, and never changed afterwards. IsUIThread compares against it.
    std::thread::id _ui = std::this_thread::get_id();
    // Guards _posted. It is mutable so that the const Posted can lock it.
    mutable std::mutex _mutex;
    std::deque<Action> _posted;
    // Exists only so that UnhandledException has an event to return. This class never raises it; a
    // failing action throws out of the method that runs it.
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// A tab's host whose every fact the test sets.
class ChromeHost final : public ::Kestrova::Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    // A host given no cloud id counts as a local document. Values passed here raise no
    // notification, unlike the setters below.
    explicit ChromeHost(QString name, QString cloudId = {}) : _name(std::move(name)), _cloudId(std::move(cloudId)) {}

    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return _cloudId; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return _name; }
    // Derived from the cloud id and not stored, so the two cannot disagree: an empty id is local,
    // and any other id is cloud.
    bool IsCloud() const override { return !_cloudId.isEmpty(); }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return _model; }
    SharedTask<void> Initialise() override { co_return; }
    SharedTask<void> WaitForInitialization() override { co_return; }
    // Only counts, so a test can tell whether a host was disposed and how often. The host keeps
    // answering afterwards.
    void Dispose() override { ++Disposals; }
    bool IsBusy() const override { return _busy; }
    bool IsUploadError() const override { return _uploadError; }
    bool IsUnsavedChanges() const override { return _unsaved; }
    std::shared_ptr<::Kestrova::Services::DocumentOperationManager> OperationManager() const override { return _operation; }

    // Each setter stores the value before raising, so a listener that reads the property back sees
    // the new value. They raise even when the value is unchanged. The literal must match the
    // property name that listeners compare with.
    void SetName(QString value) { _name = std::move(value); RaisePropertyChanged(u"DisplayName"); }
    // The change is raised as IsCloud, not CloudId. Going from one non-empty id to another also
    // raises it, although IsCloud stays true.
    void SetCloudId(QString value) { _cloudId = std::move(value); RaisePropertyChanged(u"IsCloud"); }
    void SetDoc(std::shared_ptr<ContextDoc> value) { _doc = std::move(value); RaisePropertyChanged(u"Doc"); }
    void SetModel(std::shared_ptr<AppData::UI::IDisplayedDocumentModel> value) { _model = std::move(value); RaisePropertyChanged(u"DocumentModel"); }
    void SetBusy(bool value) { _busy = value; RaisePropertyChanged(u"IsBusy"); }
    void SetUnsaved(bool value) { _unsaved = value; RaisePropertyChanged(u"IsUnsavedChanges"); }
    void SetUploadError(bool value) { _uploadError = value; RaisePropertyChanged(u"IsUploadError"); }
    void SetOperation(std::shared_ptr<::Kestrova::Services::DocumentOperationManager> value) { _operation = std::move(value); RaisePropertyChanged(u"OperationManager"); }
    // A notification that changes nothing.
    void Touch(const char16_t* name) { RaisePropertyChanged(QStringView(name)); }

    int Disposals = 0;

private:
    // A new id for each host, returned as both DocId and UniqueDocId. Lookups by id can therefore
    // tell apart two hosts that have the same name.
    QUuid _id = QUuid::createUuid();
    QString _name;
    QString _cloudId;
    std::shared_ptr<ContextDoc> _doc;
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> _model;
    bool _busy = false;
    bool _uploadError = false;
    bool _unsaved = false;
    std::shared_ptr<::Kestrova::Services::DocumentOperationManager> _operation;
};

// A host collection that can announce a change of the test's own making.
class ScriptedHosts final : public HostCollection
{
public:
    // Direct access to the stored items, past the collection's own methods, so that a test can
    // rearrange them first and then describe the change in its own words with Announce.
    QList<HostPtr>& Raw() { return Items(); }
    // Raises the given change without touching the items. Whoever calls it must make the items
    // match the change, because a listener may read the collection while handling it.
    void Announce(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change) { CollectionChanged.Raise(change); }
};

// Records each open or close request in order as a pair of direction and location. The object
// passed first and the last flag are not kept, and CloseOpenFlyouts leaves no trace.
class ChromeFlyouts final : public ::Kestrova::Services::IFlyoutManager
{
public:
    void DoFlyoutOpenClose(QObject*, bool isOpen, ::Kestrova::Services::FlyoutLocation location, bool) override
    {
        Calls.append({isOpen, location});
    }
    void CloseOpenFlyouts() override {}
    QList<std::pair<bool, ::Kestrova::Services::FlyoutLocation>> Calls;
};

// Counts the two view events and leaves the rest to the base class.
class ChromeCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackDashboardViewedEvent() override { ++Dashboard; }
    void TrackCanvasViewedEvent() override { ++Canvas; }
    int Dashboard = 0;
    int Canvas = 0;
};

// Accepts a single tab or a plain new window and refuses the other requests, so a test can tell by
// the answer which path a model took.
class ChromeNewWindows final : public ::Kestrova::Services::WindowManagement::INewWindowService
{
public:
    SharedTask<bool> TryCreateDocumentHostInNewWindow(std::shared_ptr<::Kestrova::Services::IDocumentHost> host) override
    {
        // Keeps a shared hold on the host, which stays alive here even after its tab is gone. The
        // host is not taken out of any collection; that is left to the caller.
        Moved.append(host);
        co_return true;
    }
    SharedTask<bool> TryCreateDocumentHostsInNewWindow(QList<std::shared_ptr<::Kestrova::Services::IDocumentHost>>) override { co_return false; }
    SharedTask<bool> TryCreateUserFileInNewWindow(std::shared_ptr<::Kestrova::Services::UserFile>) override { co_return false; }
    SharedTask<bool> TryCreateCloudDocumentInNewWindow(::Kestrova::Services::DocumentMetaDataDto) override { co_return false; }
    SharedTask<bool> TryCreateNewWindow() override
    {
        ++NewWindows;
        co_return true;
    }
    QList<HostPtr> Moved;
    int NewWindows = 0;
};

// One window's tab service over its host collection.
class ChromeHostService final : public ::Kestrova::Services::IDocumentHostService
{
public:
    // The collection is shared with the window model and the workspace, so a tab removed or moved
    // here is seen by both. The create methods return null: tabs in these tests come from
    // ChromeWindow::AddHost.
    explicit ChromeHostService(std::shared_ptr<HostCollection> hosts) : Hosts(std::move(hosts)) {}
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<::Kestrova::Services::DocumentOperationManager>) override { return nullptr; }
    HostPtr CreateWithDocument(std::shared_ptr<::Kestrova::Services::IDocumentHost::ContextDoc>) override { return nullptr; }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<::Kestrova::Services::IDocumentHost::ContextDocStub>) override
    {
        return nullptr;
    }
    void Remove(const HostPtr& host) override
    {
        // Throws before the collection is touched, so after a failed removal the tab is still in
        // its place.
        if (FailRemove)
            throw std::runtime_error("the tab is held");
        Hosts->Remove(host);
    }
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t sourceIndex, int32_t targetIndex) override
    {
        // Noted before the move is made, with the indexes just as the caller gave them.
        Moves.append({sourceIndex, targetIndex});
        Hosts->Move(sourceIndex, targetIndex);
    }
    void AddDocumentHostIfUnique(const HostPtr& host) override
    {
        // A host that is already present keeps its position, and no second entry is added.
        if (!Hosts->Contains(host))
            Hosts->Add(host);
    }
    QList<HostPtr> GetLoadedDocuments() const override { return Hosts->ToList(); }
    SharedTask<void> PersistLoadedDocumentDetails() override { co_return; }

    std::shared_ptr<HostCollection> Hosts;
    QList<std::pair<int, int>> Moves;
    bool FailRemove = false;
};

// What a window shows, over its host collection and display.
class ChromeWorkspace final : public ::Kestrova::Services::IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    ChromeWorkspace(std::shared_ptr<HostCollection> hosts, std::shared_ptr<AppData::UI::DocumentHostDisplay> display)
        : _hosts(std::move(hosts)), _display(std::move(display))
    {
    }
    bool IsDashboardActive() const override { return _dashboard; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return _builder; }
    void ShowDashboard() override { SetDashboard(true); }
    void HideDashboard() override { SetDashboard(false); }
    SharedTask<void> ShowDocBuilder() override
    {
        SetBuilder(true);
        co_return;
    }
    void HideDocBuilder() override { SetBuilder(false); }
    void SetDocumentHost(const std::shared_ptr<::Kestrova::Services::IDocumentHost>& host) override { _display->SetDocumentHost(host); }
    // Shows the tab with this id and returns its index, or -1 when there is none. With three tabs,
    // asking for the second one's id returns 1. An unknown or absent id clears the display but
    // leaves the dashboard and builder flags as they were.
    int32_t SetDocumentHostById(std::optional<QUuid> docId) override
    {
        // Noted before the search, so requests without an id and requests that find nothing are
        // recorded too.
        ById.append(docId);
        // The test of docId in the loop condition skips the loop when there is no id, which keeps
        // the dereference below valid.
        for (int i = 0; docId && i < _hosts->Count(); ++i) {
            if ((*_hosts)[i]->DocId() == *docId) {
                // Both overlays are closed before the display changes, so a listener to the new
                // host already finds the dashboard and the builder inactive.
                SetDashboard(false);
                SetBuilder(false);
                _display->SetDocumentHost((*_hosts)[i]);
                return i;
            }
        }
        _display->SetDocumentHost(nullptr);
        return -1;
    }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    // Picks the tab to show once the given one goes. It must be called while the host is still in
    // the collection, since the neighbour is found from its index. A host that is not listed or
    // not displayed changes nothing.
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<::Kestrova::Services::IDocumentHost>& host) override
    {
        const int index = _hosts->IndexOf(host);
        if (index < 0 || _display->DocumentHost() != host)
            return;
        if (_hosts->Count() == 1)
            _display->SetDocumentHost(nullptr);
        else
            _display->SetDocumentHost((*_hosts)[index + 1 < _hosts->Count() ? index + 1 : index - 1]);
    }
    SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }

    // Raises only on a real change, unlike the setters of ChromeHost, so hiding a dashboard that
    // is already hidden notifies nobody.
    void SetDashboard(bool value)
    {
        if (value == _dashboard)
            return;
        _dashboard = value;
        RaisePropertyChanged(u"IsDashboardActive");
    }
    // Independent of the dashboard flag: showing the builder does not hide the dashboard, and both
    // can be active together.
    void SetBuilder(bool value)
    {
        if (value == _builder)
            return;
        _builder = value;
        RaisePropertyChanged(u"IsDocBuilderActive");
    }

    QList<std::optional<QUuid>> ById;

private:
    std::shared_ptr<HostCollection> _hosts;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _display;
    bool _dashboard = false;
    bool _builder = false;
};

// A window of fixed width whose height the test can change. Closing it is only counted, and full
// screen is refused, so the observable stays false.
class ChromeWindowFacade final : public ::Kestrova::Services::WindowManagement::IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    SharedTask<void> Close() override
    {
        ++Closes;
        co_return;
    }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return _fullScreen; }
    SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}
    // Built anew on each call, so a change to Height shows at the next read, but no event tells a
    // model about it.
    QRectF Size() const override { return QRectF(0, 0, 1000, Height); }

    double Height = 800;
    int Closes = 0;

private:
    Shared::Foundation::Observable<bool> _fullScreen{false};
};

class ChromeConnection final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return Online; }
    // Stores first, then raises, even when the value is the same. Writing Online directly sets the
    // starting state without an event.
    void SetHasInternetConnection(bool value) override
    {
        Online = value;
        HasInternetConnectionChanged.Raise(this);
    }
    bool Online = true;
};

// A cloud state whose every answer the test sets and announces.
class ChromeCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    bool IsAvailableOnlineApi() const override { return Api; }
    bool IsSessionExpired() const override { return Expired; }
    std::optional<Cloud::Data::AuthenticatedUser> User() const override { return SignedIn; }
    // The string carries the property name that listeners match on, and the new value is already
    // readable when it arrives. To prepare a state silently, write the field itself.
    void SetApi(bool value) { Api = value; PropertyChanged.Raise(QStringLiteral("IsAvailableOnlineApi")); }
    void SetExpired(bool value) { Expired = value; PropertyChanged.Raise(QStringLiteral("IsSessionExpired")); }
    void SetSignedIn(std::optional<Cloud::Data::AuthenticatedUser> user) { SignedIn = std::move(user); PropertyChanged.Raise(QStringLiteral("User")); }

    bool Api = true;
    bool Expired = false;
    std::optional<Cloud::Data::AuthenticatedUser> SignedIn;
};

// Answers with the closed tabs that the test puts in Closed. The add and remove calls leave that
// list alone, so it holds exactly what the test set.
class ChromeRecentTabs final : public ::Kestrova::Services::ITabPersistenceService
{
public:
    SharedTask<void> SaveLoadedDocuments() override { co_return; }
    SharedTask<void> SaveStubs(QList<ContextDocStub>) override { co_return; }
    SharedTask<QList<ContextDocStub>> LoadStubs() override { co_return QList<ContextDocStub>(); }
    SharedTask<void> NotifyInitialiseComplete() override { co_return; }
    QList<::Kestrova::Services::ClosedDocumentHostData> RecentlyClosedDocumentHosts() const override { return Closed; }
    std::optional<::Kestrova::Services::ClosedDocumentHostData> LatestClosedDocumentHost() const override { return std::nullopt; }
    void AddClosedDocumentHost(const ::Kestrova::Services::ClosedDocumentHostData&) override {}
    void AddClosedDocumentHosts(const QList<::Kestrova::Services::ClosedDocumentHostData>&) override {}
    void RemoveLastClosedDocumentHost() override {}
    void RemoveClosedDocumentHost(const ::Kestrova::Services::ClosedDocumentHostData&) override {}
    void RemoveClosedDocumentHost(const QString&) override {}
    QList<::Kestrova::Services::ClosedDocumentHostData> Closed;
};

// Pictures of a document's users, answered when the test says.
class ChromeResources final : public ::Kestrova::Cloud::Services::IDocumentResourceService
{
public:
    SharedTask<QImage> GetUserProfile(Cloud::Data::AuthenticatedUser) override { co_return Avatar; }
    // Members no test here reaches.
    SharedTask<QImage> GetThumbnail(Cloud::Data::DocumentMetaDataDto) override { co_return QImage(); }
    SharedTask<QImage> GetSizedThumbnail(Cloud::Data::DocumentMetaDataDto, std::uint32_t, std::uint32_t) override { co_return QImage(); }
    SharedTask<QImage> GetUserProfile(QString, Cloud::Data::DocumentUserDto) override { co_return QImage(); }
    SharedTask<QList<QImage>> GetUserProfiles(Cloud::Data::DocumentMetaDataDto) override { co_return QList<QImage>(); }
    SharedTask<std::optional<Cloud::Data::DocumentMetaDataDto>> GetMetaDataDto(QString) override { co_return std::nullopt; }
    SharedTask<std::optional<Cloud::Data::DocumentDto>> GetLatestDocumentDto(QString) override { co_return std::nullopt; }
    SharedTask<QList<QImage>> GetUserProfiles(QString) override
    {
        // Checked before Hold, so a failing service leaves nothing in Pending. This method is not
        // a coroutine, so the exception comes straight out of the call and not through a task.
        if (Fails)
            throw std::runtime_error("the service is down");
        auto answer = std::make_shared<TaskCompletionSource<QList<QImage>>>();
        // With Hold set, the request stays open until the test completes its entry in Pending. The
        // test can thus answer a later request before an earlier one, or change the model while an
        // answer is outstanding.
        if (Hold)
            Pending.push_back(answer);
        else
            answer->TrySetResult(Pictures);
        return answer->Task();
    }
    // Makes pictures that differ in colour, so a test can check their order as well as their
    // number: Make(3) gives red values 0, 1 and 2, and Make(0) an empty list. The index is used as
    // a colour component, so count must not exceed 256.
    static QList<QImage> Make(int count)
    {
        QList<QImage> pictures;
        for (int i = 0; i < count; ++i) {
            QImage picture(2, 2, QImage::Format_ARGB32);
            picture.fill(QColor(i, 0, 0));
            pictures.append(picture);
        }
        return pictures;
    }

    QList<QImage> Pictures;
    QImage Avatar;
    bool Hold = false;
    bool Fails = false;
    // Open requests in the order they were made, one entry per call. Completing an entry does not
    // remove it; the test takes it out itself.
    std::deque<std::shared_ptr<TaskCompletionSource<QList<QImage>>>> Pending;
};

// Records copied documents and otherwise behaves as an empty clipboard that has nothing to paste.
class ChromeClipboard final : public Parts::Document::IDocumentClipboard
{
public:
    ClipboardItemType GetLatestClipboardItemType() const override { return {}; }
    std::optional<ClipboardElementList> GetElementList() const override { return std::nullopt; }
    void ClearAndSetElements(QList<Record>) override {}
    void ClearAndSetElement(Record) override {}
    void ClearAndSetElementsToCut(QList<Record>, QList<Element>, ContextDoc) override {}
    void ClearAndSetElementToCut(Record, Element, ContextDoc) override {}
    void ClearAndSetText(QString) override {}
    QString TryGetText() const override { return {}; }
    std::optional<Parts::Document::ClipboardPicture> TryGetBitmap() const override { return std::nullopt; }
    QList<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> TryGetImages() const override { return {}; }
    bool GetIsPasteableElements() const override { return false; }
    bool GetIsPasteablePages() const override { return false; }
    bool GetIsPasteableDocuments() const override { return false; }
    int GetPastablePagesCount() const override { return 0; }
    int GetPastableDocumentsCount() const override { return 0; }
    SharedTask<void> ClearAndSetPages(ContextDoc, QList<std::uint32_t>) override { co_return; }
    SharedTask<Parts::Document::ClipboardPageResult> GetPageListAsync() override { co_return Parts::Document::ClipboardPageResult{}; }
    SharedTask<void> ClearAndSetDocuments(QList<ContextDoc> contextDocs) override
    {
        // Fails before anything is recorded, so Copied shows only the copies that went through.
        if (Fails)
            throw std::runtime_error("the clipboard is locked");
        // Adds the documents to one flat list. A copy of one document followed by a copy of two
        // leaves three entries, with no mark between the calls.
        Copied.append(contextDocs);
        co_return;
    }
    QList<ContextDoc> Copied;
    bool Fails = false;
};

// Keeps one banner per key, as the window's stack does.
class ChromeBanners final : public ::Kestrova::Services::IUIBannerStackService
{
public:
    void AddOrUpdateBanner(const ::Kestrova::Services::SimpleBannerConfiguration& configuration) override
    {
        // Inserting under an existing key replaces its time to live. Two requests for the same key
        // leave one entry in Shown but raise Requests to 2.
        Shown.insert(configuration.BannerKey, configuration.ResolvedTimeToLive());
        ++Requests;
    }
    const Shared::Types::Collections::ObservableCollection<::Kestrova::Services::BannerElement>& AvailableBanners() const override { return _banners; }
    void AddOrUpdateBanner(const ::Kestrova::Services::BannerElement&) override {}
    bool IsBannerVisible(const QString& key) const override { return Shown.contains(key); }
    // The only way a banner leaves Shown. The time to live is kept just for the test to read; no
    // timer runs on it.
    void StartBannerRemovalByKey(const QString& key) override { Shown.remove(key); }
    void StartBannerRemoval(const ::Kestrova::Services::BannerElement&) override {}
    bool FinaliseRemoval(const ::Kestrova::Services::BannerElement&, const QUuid&) override { return false; }
    QHash<QString, std::chrono::milliseconds> Shown;
    int Requests = 0;

private:
    Shared::Types::Collections::ObservableCollection<::Kestrova::Services::BannerElement> _banners;
};

// One window with its model, services and workspace operations; every
// operation the chrome calls is noted by name in Calls.
class ChromeWindow
{
public:
    ChromeWindow()
    {
        // The order matters from here on: the window model gets its hosts first, and Operations
        // comes last because MakeOperations passes Settings on.
        Window = AppData::Window::AppModelWindow::Create(Windows);
        Window->SetDocumentHosts(Hosts);
        // Ties the user state to the Cloud fake, so that sign-in and session changes can be driven
        // through it.
        User->FinaliseConstruction(Cloud, QStringLiteral("anonymous"));
        HostService = std::make_shared<ChromeHostService>(Hosts);
        Workspace = std::make_shared<ChromeWorkspace>(Hosts, Display);
        // The settings files lie in this object's own temporary folder, so windows in different
        // tests share no settings.
        Settings = std::make_shared<AppData::Settings::AppSettings>(Folder.filePath(QStringLiteral("local.json")),
                                                                   Folder.filePath(QStringLiteral("roaming.json")));
        Operations = MakeOperations();
    }

    // Adds the tab straight to the collection, which notifies its listeners, and returns the
    // concrete type so the test can go on changing the host. It does not select the tab or show
    // it.
    std::shared_ptr<ChromeHost> AddHost(const QString& name, const QString& cloudId = {})
    {
        auto host = std::make_shared<ChromeHost>(name, cloudId);
        Hosts->Add(host);
        return host;
    }

    // Makes an operations item whose operations only write their name into Calls. A test may call
    // it again for a second item; both write to the same list.
    std::shared_ptr<WorkspaceOperationsViewItem> MakeOperations()
    {
        WorkspaceOperations ops;
// Expanded once for each operation in the list. The generic lambda takes whatever arguments the
// operation has and ignores them, notes the property's name, and returns an empty value of the
// result type, which is also valid when that type is void. It holds a pointer to Calls, so the
// ChromeWindow must stay where it is for as long as the operations can be called.
#define KV_NOTED_CHROME_OPERATION(type, property, parameter)                                                     \
    ops.property = [calls = &Calls](auto&&...) {                                                                 \
        calls->append(QStringLiteral(#property));                                                                \
        return typename type::result_type();                                                                     \
    };
        KV_WORKSPACE_OPERATIONS(KV_NOTED_CHROME_OPERATION)
#undef KV_NOTED_CHROME_OPERATION
        ops.DoWarnCancelRecordingInProgress = [calls = &Calls] {
            // Set after the macro so that it replaces the general version: this question needs a
            // real answer, and yes lets the model carry on with what it was doing.
            calls->append(QStringLiteral("DoWarnCancelRecordingInProgress"));
            return Answer(true);
        };
        // The item gets a display and a window facade of its own, not Display and Facade, so
        // changes to those two do not reach it. UIThread and Settings are the shared ones.
        return std::make_shared<WorkspaceOperationsViewItem>(
            std::make_shared<::Kestrova::Services::TouchScreen>(), std::make_shared<AppData::UI::DocumentHostDisplay>(),
            std::make_shared<::Kestrova::Services::FakeWindowFacade>(), UIThread,
            std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>(), Settings, std::move(ops));
    }

    // Uses the window's shared Operations unless the caller passes an item of its own, as the
    // title bar's factory does. A null argument means the shared one.
    std::shared_ptr<DocumentActionViewItem> MakeActionItem(HostPtr host, std::shared_ptr<WorkspaceOperationsViewItem> operations = nullptr)
    {
        return std::make_shared<DocumentActionViewItem>(Resources, Repository, Connection, RecentTabs, NewWindows, UIThread,
                                                        Clipboard, Banners, Tickets, Window, User, std::move(host),
                                                        operations ? std::move(operations) : Operations);
    }

    std::shared_ptr<ProfileViewItem> MakeProfile(std::shared_ptr<WorkspaceOperationsViewItem> operations = nullptr)
    {
        return std::make_shared<ProfileViewItem>(Connection, operations ? std::move(operations) : Operations, UIThread, App, User);
    }

    std::shared_ptr<TitleBarViewItem> MakeTab(HostPtr host)
    {
        // The tab receives a factory and not a finished action item, so it decides when to build
        // one. Items built this way use the shared Operations. The lambda keeps a bare pointer to
        // this window.
        return std::make_shared<TitleBarViewItem>(Flyouts, UIThread, Sound, std::move(host),
                                                  [this](HostPtr tabHost) { return MakeActionItem(std::move(tabHost)); });
    }

    std::shared_ptr<TitleBarViewModel> MakeTitleBar()
    {
        // Everything comes from this window's members, so each action recorded by a fake belongs
        // to this title bar. The last three arguments are factories that call back into this
        // object for tabs, action items and the profile.
        auto titleBar = std::make_shared<TitleBarViewModel>(
            Facade, HostService, Campaign, Workspace, Flyouts, NewWindows, Sound, UIThread, Settings, Window, User, Display,
            Operations, [this](HostPtr host) { return MakeTab(std::move(host)); },
            [this](HostPtr host, std::shared_ptr<WorkspaceOperationsViewItem> operations) {
                // The title bar chooses the operations item here, while tabs from MakeTab fall
                // back to the shared one.
                return MakeActionItem(std::move(host), std::move(operations));
            },
            [this](std::shared_ptr<WorkspaceOperationsViewItem> operations) { return MakeProfile(std::move(operations)); });
        return titleBar;
    }

    // Static, with the value passed by copy, so the coroutine depends on no window and on no
    // variable of its caller.
    static SharedTask<bool> Answer(bool value) { co_return value; }

    // Declared first and therefore destroyed last, so the folder is removed only after this object
    // has let go of Settings, whose files lie inside it.
    QTemporaryDir Folder;
    // Names of the called operations in call order, with repeats. Tests can clear it between
    // steps.
    QStringList Calls;
    std::shared_ptr<ChromeUIThread> UIThread = std::make_shared<ChromeUIThread>();
    std::shared_ptr<AppData::Window::AppModelWindows> Windows = std::make_shared<AppData::Window::AppModelWindows>();
    std::shared_ptr<AppData::Window::AppModelWindow> Window;
    // Declared with its concrete type so that tests reach Raw and Announce, while the models and
    // services see only the base collection.
    std::shared_ptr<ScriptedHosts> Hosts = std::make_shared<ScriptedHosts>();
    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<ChromeCloudState> Cloud = std::make_shared<ChromeCloudState>();
    std::shared_ptr<AppData::User::AppUserState> User = std::make_shared<AppData::User::AppUserState>();
    std::shared_ptr<AppData::FakeAppModelApp> App = std::make_shared<AppData::FakeAppModelApp>();
    // Left empty here, like Workspace, Settings and Operations, and filled by the constructor,
    // because these are built from the other members.
    std::shared_ptr<ChromeHostService> HostService;
    std::shared_ptr<ChromeWorkspace> Workspace;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<WorkspaceOperationsViewItem> Operations;
    std::shared_ptr<ChromeWindowFacade> Facade = std::make_shared<ChromeWindowFacade>();
    std::shared_ptr<ChromeFlyouts> Flyouts = std::make_shared<ChromeFlyouts>();
    std::shared_ptr<ChromeCampaign> Campaign = std::make_shared<ChromeCampaign>();
    std::shared_ptr<ChromeNewWindows> NewWindows = std::make_shared<ChromeNewWindows>();
    std::shared_ptr<::Kestrova::Sound::Testing::FakeSoundService> Sound = std::make_shared<::Kestrova::Sound::Testing::FakeSoundService>();
    std::shared_ptr<ChromeConnection> Connection = std::make_shared<ChromeConnection>();
    std::shared_ptr<ChromeRecentTabs> RecentTabs = std::make_shared<ChromeRecentTabs>();
    std::shared_ptr<Cloud::ChromeDataRepository> Repository = std::make_shared<Cloud::ChromeDataRepository>();
    std::shared_ptr<ChromeResources> Resources = std::make_shared<ChromeResources>();
    std::shared_ptr<ChromeClipboard> Clipboard = std::make_shared<ChromeClipboard>();
    std::shared_ptr<ChromeBanners> Banners = std::make_shared<ChromeBanners>();
    std::shared_ptr<::Kestrova::Services::Ticket::NullTicketService> Tickets =
        std::make_shared<::Kestrova::Services::Ticket::NullTicketService>();
};

} // namespace Kestrova::Views::Workspace::Chrome::Testing

#pragma GCC diagnostic pop
