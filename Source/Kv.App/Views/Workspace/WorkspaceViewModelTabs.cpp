// The workspace's tabs, forwarded to their part: the tab shown, selecting,
// moving, closing and reopening tabs, and opening files into new ones.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Views/Workspace/WorkspaceTabsPart.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Shared::Types::Async::FireAndForget;

// Hands the tabs over to WorkspaceTabsPart and keeps here only the command entry points and the
// notifications. The part receives the services and a set of callbacks; when tabs change it calls
// back, and the workspace refreshes its command and raises property changes. Methods that return a
// task pass on the part's own task, while the command handlers start one and leave it running with
// a message for failure. MakeTabsPart must come first, since the other methods dereference _tabs
// unchecked.
void WorkspaceViewModel::MakeTabsPart()
{
    WorkspaceTabsPart::TabsServices services{
        _services.UIThread,       _services.Workspace,      _services.DocumentHosts,       _services.DocumentHostQuery,
        _services.Window,         _services.TabPersistence, _services.DocumentsController, _services.Files,
        _services.DocumentSave,   _services.FileSystem,     _services.AppModelApp,         _services.NewWindow,
        _services.Metrics};
    WorkspaceTabsPart::Owner owner;
    // Lets the part hold the workspace while a task runs. Only a bare pointer is captured, so that
    // workspace and part do not own each other.
    owner.KeepAlive = [this] { return std::static_pointer_cast<void>(shared_from_this()); };
    owner.IsActive = [this] { return IsActive(); };
    // Read at each call, so the part sees the document shown at that moment and not the one from
    // when it was made.
    owner.ShownDocument = [this] { return _contextDoc; };
    owner.EndDefaultAppChoice = [this] { return CheckDefaultAppSelection(); };
    // Narrows TrackSaveEvent to the event alone; the tabs part has no save-as options to report.
    owner.TrackSaveEvent = [this](Enumerations::CampaignSaveEvent saveEvent) { TrackSaveEvent(saveEvent, std::nullopt); };
    // A change in the tabs can alter both whether all can be closed and the index of the shown
    // tab, so both are renewed together.
    owner.TabsChanged = [this] {
        RefreshCommands();
        NotifyPropertyChanged("DocumentHostIndex");
    };
    owner.TabNamesChanged = [this] { NotifyPropertyChanged("TabNames"); };
    owner.LoadingChanged = [this] { SynchroniseDocumentHostIsLoading(); };
    owner.DocumentClosed = [this] {
        // Analytics is optional; without it closing goes on and nothing is tracked.
        if (const auto& analytics = _commandServices.Analytics)
            analytics->TrackEvent(Enumerations::AnalyticsCategory::Document, QStringLiteral("Save and Close Document"),
                                  std::nullopt);
    };
    _tabs = std::make_shared<WorkspaceTabsPart>(std::move(services), std::move(owner));
    // Started only after the field is assigned, because a callback raised during Start may lead to
    // methods here that go through _tabs.
    _tabs->Start();
}

// Returns a reference, not a copy. A caller that awaits, or may cause a tab change, should copy
// the pointer first, since the displayed tab can change under it.
const WorkspaceViewModel::HostPtr& WorkspaceViewModel::DocumentHost() const { return _tabs->DisplayedHost(); }

// Also a reference into the part; TabNames is announced when the names change, and a reader should
// fetch the list again then.
const QStringList& WorkspaceViewModel::TabNames() const { return _tabs->TabNames(); }

int WorkspaceViewModel::StartupQueueCount() const { return _tabs->StartupQueueCount(); }

// Tabs

void WorkspaceViewModel::DoSelectNextDocumentHostWithWrap() { _tabs->SelectNext(); }

void WorkspaceViewModel::DoSelectPreviousDocumentHostWithWrap() { _tabs->SelectPrevious(); }

void WorkspaceViewModel::SelectTab(int index) { _tabs->Select(index); }

WorkspaceViewModel::HostPtr WorkspaceViewModel::TabAt(int index) const { return _tabs->TabAt(index); }

bool WorkspaceViewModel::CanAcceptTabMove(const Chrome::TabMoveDetails& details) const
{
    return _tabs->CanAcceptTabMove(details);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::MoveDocumentHost(std::shared_ptr<Chrome::TabMoveDetails> details)
{
    return _tabs->MoveDocumentHost(std::move(details));
}

// Not a coroutine itself: it returns the part's task, so no frame here holds the workspace while
// it runs. That is what the KeepAlive callback is for.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseDocument(QUuid docId)
{
    return _tabs->CloseDocument(docId);
}

// Also the way the save part closes a tab, through its CloseWithoutPrompt callback.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseDocumentHostWithoutSavePromptTask(HostPtr documentHost)
{
    return _tabs->CloseWithoutSavePrompt(std::move(documentHost));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed)
{
    return _tabs->CloseDocumentHost(std::move(documentHost), isSavePromptAllowed);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseDocumentHosts(QList<HostPtr> documentHosts)
{
    return _tabs->CloseDocumentHosts(std::move(documentHosts));
}

// The tabs in the list are the ones to leave open; an empty list spares none.
WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::CloseAllDocs(QList<HostPtr> except)
{
    return _tabs->CloseAllDocs(std::move(except));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseActiveDocumentHostWithPrompt()
{
    return _tabs->CloseActiveWithPrompt();
}

// Returns no result, which suits the handlers below that start it and do not wait for an answer.
WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::CloseAllDocsAndReport(QList<HostPtr> except)
{
    return _tabs->CloseAllDocsAndReport(std::move(except));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoCloseActiveDocumentHost() { return _tabs->CloseActive(); }

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ReopenLastDocumentHost() { return _tabs->ReopenLast(); }

void WorkspaceViewModel::DoCloseDocumentHost(HostPtr documentHost, bool isSavePromptAllowed)
{
    // Open light-dismiss surfaces are closed before the task starts, so they are not left over a
    // tab that is going away.
    DoLightDismiss();
    FireAndForget(CloseDocumentHost(std::move(documentHost), isSavePromptAllowed),
                  QStringLiteral("Unable to close the tab"));
}

void WorkspaceViewModel::DoCloseDocumentHosts(QList<HostPtr> documentHosts)
{
    DoLightDismiss();
    FireAndForget(CloseDocumentHosts(std::move(documentHosts)), QStringLiteral("Unable to close the tabs"));
}

void WorkspaceViewModel::DoCloseAllButThisDocumentHost(HostPtr documentHost)
{
    DoLightDismiss();
    // Without this check the list of exceptions would hold only a null, which matches no real tab,
    // and the tab meant to stay would be closed with the others.
    if (!documentHost)
        return;
    // With tabs A, B and C and the host B, the list is B alone, so A and C are the ones to close.
    FireAndForget(CloseAllDocsAndReport({std::move(documentHost)}), QStringLiteral("Unable to close the other tabs"));
}

void WorkspaceViewModel::OnCloseAllDocuments()
{
    // Nothing is excepted, so this asks for every tab to be closed.
    FireAndForget(CloseAllDocsAndReport({}), QStringLiteral("Unable to close all tabs"));
}

void WorkspaceViewModel::DoCommandCloseDocument()
{
    // Goes by way of the prompt, unlike DoCloseActiveDocumentHost, which calls a different method
    // of the part.
    FireAndForget(CloseActiveDocumentHostWithPrompt(), QStringLiteral("Unable to close the tab"));
}

void WorkspaceViewModel::DoReopenLastDocumentHost()
{
    DoLightDismiss();
    FireAndForget(ReopenLastDocumentHost(), QStringLiteral("Unable to reopen the closed tab"));
}

void WorkspaceViewModel::DoCreateNewWindow()
{
    FireAndForget(_tabs->CreateNewWindow(), QStringLiteral("Unable to open a new window"));
}

// Called from the TabsChanged callback, so the close-all command is evaluated again after each
// reported change in the tabs.
void WorkspaceViewModel::RefreshCommands() { CommandCloseAllDocuments.Refresh(); }

// Files

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFile(std::shared_ptr<UserFile> file, bool select)
{
    // The file is moved on to the part, which then holds the reference; select is passed through
    // unchanged.
    return _tabs->OpenFile(std::move(file), select);
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId)
{
    return _tabs->OpenOnlineFile(std::move(file), std::move(cloudId));
}

void WorkspaceViewModel::RecordRecentCloudDocument(const QString& cloudId) const
{
    _tabs->RecordRecentCloudDocument(cloudId);
}

void WorkspaceViewModel::FollowSignedInUser()
{
    // The three window services are read at this call, so they must be set before it; a service
    // put in place later is not passed on by itself.
    _tabs->FollowSignedInUser({_windowServices.CloudState, _windowServices.Documents, _windowServices.OpenCloudDocument});
}

void WorkspaceViewModel::CloseCloudDocumentsOfAnotherUser() { _tabs->CloseCloudDocumentsOfAnotherUser(); }

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ForgetCloudDocumentHost(HostPtr documentHost)
{
    return _tabs->ForgetCloudDocumentHost(std::move(documentHost));
}

WorkspaceViewModel::SharedTask<WorkspaceViewModel::OpenResponse>
WorkspaceViewModel::OpenFileWorker(std::shared_ptr<UserFile> file, QString cloudId, bool asCopy)
{
    // The pointer and the id are taken by value and moved, so the part's task does not depend on
    // the caller's variables while it runs.
    return _tabs->OpenFileWorker(std::move(file), std::move(cloudId), asCopy);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OpenFilesBrowser() { return _tabs->OpenFilesBrowser(); }

void WorkspaceViewModel::OnOpenFilesBrowser()
{
    // The command does not wait for the picker; a failure in picking or opening is reported with
    // this message.
    FireAndForget(OpenFilesBrowser(), QStringLiteral("Unable to open the picked files"));
}

} // namespace Kestrova::Views::Workspace
