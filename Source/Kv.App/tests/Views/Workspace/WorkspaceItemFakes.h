/*
 * Gives tests direct control over the collaborators of workspace items: a host whose state changes
 * on demand, a UI thread whose queue is run by hand, a sign-in that ends when told, and a dial
 * that can be turned from code. StatusHost may raise changes on a worker thread, while
 * QueuedUIThread keeps posted work until RunAll, so a test can look at the moment between a change
 * and its handling. MoveHosts and MoveWorkspace can write to one call list, which shows the order
 * of steps across both services. The remaining fakes count or record calls and otherwise do
 * nothing.
 */
#pragma once

// Fakes for the workspace's status views, protractor and tab moves.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas/Services/Input/IInputTransformer.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrova::Views::Workspace::Testing {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// A tab whose conversion state the test sets; raises from any thread.
class StatusHost final : public ::Kestrova::Services::IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    explicit StatusHost(QString name = QStringLiteral("Report.docx")) : _name(std::move(name)) {}

    // Both ids are the same value, created once per host, so lookups by either one agree.
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override
    {
        // A QString cannot be read while another thread assigns it, so the copy is made under the
        // lock that SetName also takes.
        std::lock_guard lock(_mutex);
        return _name;
    }
    bool IsCloud() const override { return false; }
    // There is never a document behind this host, so a view under test has to manage with the
    // name, format and status alone.
    std::shared_ptr<ContextDoc> Doc() const override { return nullptr; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    SharedTask<void> Initialise() override { co_return; }
    SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    bool IsConverting() const override { return _isConverting.load(); }
    ::Kestrova::Controllers::ContextResponseType ContextResponseStatus() const override { return _status.load(); }
    ::Kestrova::Enumerations::SourceDocumentFormatType SourceDocumentFormat() const override { return _format; }
    // A plain field that raises nothing, so set it before other threads or listeners use the host.
    void SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType value) { _format = value; }

    void SetConverting(bool value)
    {
        // Stored before raising, so a handler on any thread reads the new state. The field is
        // atomic because the reader may be on a different thread.
        _isConverting = value;
        RaisePropertyChanged(u"IsConverting");
    }
    void SetStatus(::Kestrova::Controllers::ContextResponseType value)
    {
        _status = value;
        RaisePropertyChanged(u"ContextResponseStatus");
    }
    void SetName(const QString& value)
    {
        {
            // The inner scope releases the lock before the notification. A handler usually calls
            // DisplayName, and std::mutex is not recursive, so raising under the lock would block
            // the thread on itself.
            std::lock_guard lock(_mutex);
            _name = value;
        }
        RaisePropertyChanged(u"DisplayName");
    }
    std::optional<::Kestrova::Services::AudioPreviewIconData> GetAudioPreviewAnnotation() const override
    {
        return Preview;
    }

    // The sound note waiting to be placed, if the test gives one.
    std::optional<::Kestrova::Services::AudioPreviewIconData> Preview;

private:
    QUuid _id = QUuid::createUuid();
    mutable std::mutex _mutex;
    QString _name;
    ::Kestrova::Enumerations::SourceDocumentFormatType _format = ::Kestrova::Enumerations::SourceDocumentFormatType::DOCX;
    std::atomic<bool> _isConverting = false;
    std::atomic<::Kestrova::Controllers::ContextResponseType> _status = ::Kestrova::Controllers::ContextResponseType::None;
};

// Keeps posted work until the test runs it, and notes the threads work
// was posted from.
class QueuedUIThread final : public ::Kestrova::Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    // The UI thread is the one that constructed this object, so create it on the thread that will
    // call RunAll.
    bool IsUIThread() const override { return std::this_thread::get_id() == _ui; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override
    {
        // Work is queued even when the caller is already on the UI thread, so nothing posted runs
        // before RunAll. Empty actions are dropped, which keeps them out of Pending and the run
        // count.
        std::lock_guard lock(_mutex);
        if (action)
            _queued.push_back(std::move(action));
    }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        // Bypasses the queue: the action runs as part of the caller's task, on its thread, and
        // does not show in Pending.
        action();
        co_return;
    }
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

    // Runs what was posted, on the calling (UI) thread.
    int RunAll()
    {
        // Counts actions over all passes, including those posted while it runs.
        int ran = 0;
        for (;;) {
            std::vector<Action> batch;
            {
                std::lock_guard lock(_mutex);
                // The batch is swapped out under the lock and run without it, so an action can
                // post more work without deadlock. If two are queued and the first posts another,
                // the passes run 2 and then 1, and the result is 3. An action that reposts itself
                // each time would keep this loop from ending.
                batch.swap(_queued);
            }
            if (batch.empty())
                return ran;
            for (auto& action : batch) {
                action();
                ++ran;
            }
        }
    }
    int Pending() const
    {
        std::lock_guard lock(_mutex);
        // A batch that RunAll has already taken is no longer included.
        return static_cast<int>(_queued.size());
    }

private:
    std::thread::id _ui = std::this_thread::get_id();
    mutable std::mutex _mutex;
    std::vector<Action> _queued;
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// A sign-in the test ends, or that fails.
class FakeLogin final : public ::Kestrova::Services::ILoginService
{
public:
    SharedTask<void> Login() override
    {
        ++Calls;
        // Each call starts a fresh gate, so a test must complete it after Login has been called; a
        // result set earlier is replaced. The task stays pending until then, and an exception set
        // on the gate makes the sign-in fail.
        Gate = TaskCompletionSource<void>();
        return Gate.Task();
    }
    SharedTask<void> CreateAccount() override
    {
        ++CreateAccountCalls;
        co_return;
    }
    SharedTask<void> Logout() override
    {
        ++LogoutCalls;
        co_return;
    }
    SharedTask<void> TryAutoLogin() override { co_return; }
    int Calls = 0;
    int CreateAccountCalls = 0;
    int LogoutCalls = 0;
    TaskCompletionSource<void> Gate;
};

class FakeNavigation final : public ::Kestrova::Services::INavigationService
{
public:
    SharedTask<void> LaunchUri(QString url) override
    {
        Launched << url;
        co_return;
    }
    SharedTask<void> LaunchUri(QUrl uri) override
    {
        // Text and QUrl launches go into one list in call order. A QUrl is stored in its readable
        // form, which can differ from its encoded text.
        Launched << uri.toString();
        co_return;
    }
    SharedTask<void> OpenFileExplorer(QString folder) override
    {
        Folders << folder;
        co_return;
    }
    SharedTask<void> ShowHelp() override
    {
        // Counted before the failure, so an attempt that throws is still visible.
        ++HelpShown;
        if (FailHelp)
            throw std::runtime_error("no browser");
        co_return;
    }
    QStringList Launched;
    QStringList Folders;
    int HelpShown = 0;
    bool FailHelp = false;
};

// Lets a test play the user's hand on one menu entry. Rotate(90) raises Rotated with minus 90
// degrees, about -1.57 radians, so expected angles need the opposite sign.
class FakeDialItem final : public Shared::Canvas::KestrovaCanvas::IDialInputDeviceMenuItem
{
public:
    Shared::Types::Numerics::Angle Resolution() const override { return Shared::Types::Numerics::Angle::FromDegrees(1); }
    // As the dial service hands it on: the platform's degrees, negated, in radians.
    void Rotate(double platformDegrees) { Rotated.Raise(*this, Shared::Types::Numerics::Angle::FromDegrees(-platformDegrees)); }
    void Click() { Actioned.Raise(*this, {}); }
    bool IsSelected() const override { return _selected; }
    void Select(bool selected)
    {
        // Set before the event, so handlers that ask IsSelected get the new value. The event is
        // raised even when the value stays the same.
        _selected = selected;
        IsSelectedChanged.Raise();
    }

private:
    bool _selected = false;
};

// A dial with a menu.
class FakeDial final : public Shared::Canvas::KestrovaCanvas::IDialInputDeviceService
{
public:
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDialInputDeviceMenuItem> AddMenuItem(int type,
                                                                                          const QString& label) override
    {
        // Item, kind and label are appended together, so index i means the same entry in all three
        // lists until something is removed.
        auto item = std::make_shared<FakeDialItem>();
        Items.push_back(item);
        Kinds.push_back(type);
        Labels << label;
        return item;
    }
    void RemoveMenuItem(const std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDialInputDeviceMenuItem>& item) override
    {
        // Matches by identity, and only Items shrinks: Kinds and Labels remain as a history of
        // what was added. Removed also rises when the item was not in the list.
        std::erase_if(Items, [&](const auto& i) { return i == item; });
        ++Removed;
    }
    void TrySelectMenuItem(const std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDialInputDeviceMenuItem>& item) override
    {
        ++Selections;
        // Selects the given item without deselecting the others. A null item or one of another
        // type is counted but otherwise ignored.
        if (auto fake = std::dynamic_pointer_cast<FakeDialItem>(item))
            fake->Select(true);
    }
    // The first entry still in the menu; with none, at() throws. The cast relies on AddMenuItem
    // creating nothing but FakeDialItem.
    FakeDialItem& Item() { return static_cast<FakeDialItem&>(*Items.at(0)); }

    std::vector<std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDialInputDeviceMenuItem>> Items;
    std::vector<int> Kinds;
    QStringList Labels;
    int Removed = 0;
    int Selections = 0;
};

// Accepts a transform and drops it, for code that merely needs a transformer to be present.
class FakeTransformer final : public Shared::Canvas::Services::Input::IInputTransformer
{
public:
    void SetTransformer(Shared::Canvas::Services::Input::InputTransform) override {}
    void ResetTransformer() override {}
};

// One window's tab list as the tab move sees it.
class MoveHosts final : public ::Kestrova::Services::IDocumentHostService
{
public:
    // All the create methods answer null, so tests put hosts into Loaded themselves or through
    // AddDocumentHostIfUnique.
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<::Kestrova::Services::DocumentOperationManager>) override
    {
        return nullptr;
    }
    HostPtr CreateWithDocument(std::shared_ptr<::Kestrova::Services::IDocumentHost::ContextDoc>) override { return nullptr; }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<::Kestrova::Services::IDocumentHost::ContextDocStub>) override
    {
        return nullptr;
    }
    void Remove(const HostPtr& documentHost) override
    {
        // Logged even when the host is not in the list, so Calls shows what was asked and Loaded
        // what came of it.
        Calls << QStringLiteral("Remove");
        Loaded.removeAll(documentHost);
    }
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr& documentHost) override
    {
        Calls << QStringLiteral("Add");
        // Fails after logging but before touching the list: the attempt is visible and Loaded is
        // as it was, which lets a test check how a half-finished move recovers.
        if (FailAdd)
            throw std::runtime_error("the strip is full");
        // Adding a host twice leaves one entry, though both calls are logged.
        if (!Loaded.contains(documentHost))
            Loaded.append(documentHost);
    }
    QList<HostPtr> GetLoadedDocuments() const override { return Loaded; }
    SharedTask<void> PersistLoadedDocumentDetails() override { co_return; }

    QList<HostPtr> Loaded;
    QStringList Calls;
    bool FailAdd = false;
};

class MoveWorkspace final : public ::Kestrova::Services::IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    // Writes into the caller's list by reference, so that list must live longer. Given
    // MoveHosts::Calls, an add there followed by a selection here reads as "Add", "Select".
    explicit MoveWorkspace(QStringList& calls) : _calls(calls) {}
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    SharedTask<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<::Kestrova::Services::IDocumentHost>&) override {}
    int32_t SetDocumentHostById(std::optional<QUuid> docId) override
    {
        _calls << QStringLiteral("Select");
        // Any id is accepted, known or not. An empty value can mean that nothing was selected or
        // that the selection was cleared; the "Select" entry in the call list tells the two apart.
        Selected = docId;
        return 0;
    }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<::Kestrova::Services::IDocumentHost>&) override
    {
        // Only the order matters here, so the host is not kept and Selected does not change.
        _calls << QStringLiteral("SelectBeforeRemove");
    }
    SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }

    std::optional<QUuid> Selected;

private:
    QStringList& _calls;
};

// Counts close requests for the window without closing anything, so a test can check whether
// moving the last tab away closes it.
class ClosingFacade final : public ::Kestrova::Services::WindowManagement::IApplicationWindowFacade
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
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}

    // Changed by the test alone: entering reports false and leaving does nothing, so neither
    // touches this value.
    Shared::Foundation::Observable<bool> FullScreen{false};
    int Closes = 0;
};

} // namespace Kestrova::Views::Workspace::Testing
