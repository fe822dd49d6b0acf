/*
 * Builds a complete workspace window in memory, joining the host, query, workspace and display
 * services to scripted fakes for files, saving, closing, tokens and new windows. The fakes take
 * their answers from public fields and record calls in others, so a test sets a field, runs a
 * command and reads the result back. WorkspaceWindow owns one shared instance of each and passes
 * those same instances to the view model through MakeServices. Files and the documents controller
 * also act on the tab list, so they need their Hosts pointer, which the window's constructor sets.
 * Task completion sources serve as gates that hold an operation open midway.
 */
#pragma once

#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/IDialInputDeviceEditPropertyMenuDelegate.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Services/DocumentHostService.h"
#include "Kv.App/Services/WorkspaceService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QFileInfo>
#include <QHash>

#include <map>
#include <optional>
#include <set>

namespace Kestrova::Views::Workspace::Testing {

using Controllers::ContextResponseType;
using Services::IDocumentHost;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using HostPtr = std::shared_ptr<IDocumentHost>;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using UserPdfFile = Shared::Canvas::Model::Data::Storage::UserPdfFile;

// Keeps the request apart from the state: a call through the interface lands in Requested and
// changes nothing, while SetSelecting changes the state and notifies listeners.
class SelectingAppModel final : public AppData::UnusedAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    bool IsSelectingDefaultApplication() const override { return Selecting; }
    // The check that ends the choice only asks: the tests decide when it ends.
    void SetIsSelectingDefaultApplication(bool value) override { Requested.push_back(value); }
    void SetSelecting(bool value)
    {
        // Stored before the notification, so a handler that reads the property back gets the new
        // value.
        Selecting = value;
        RaisePropertyChanged(u"IsSelectingDefaultApplication");
    }
    bool Selecting = false;
    std::vector<bool> Requested;
};

// Opens each path into a new context; a path may fail, or wait until released.
class FakeFiles final : public Services::AppLaunch::NullServices::Files
{
public:
    // Only a reference is kept, so the document factory has to outlive this object.
    explicit FakeFiles(Services::ContextDocs& docs) : _docs(docs) {}

    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile> file, bool asNewDocument) override
    {
        // Both overloads end in the one below, so Opens, Gates, Failing and Titles apply whichever
        // is called. The asNewDocument flag has no effect there.
        return Open(std::move(file), QString(), asNewDocument);
    }
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile> file, QString, bool) override
    {
        // Counted before the gate, so a test can see that an open has started while it is still
        // waiting.
        ++Opens;
        const QString path = file->Path();
        // The gate comes before the failure check, so a path added to Failing while the open is
        // held still makes it fail on release.
        if (Gates.contains(path))
            co_await Gates[path].Task();
        if (Failing.contains(path))
            co_return ContextDocResponse::Create(ContextResponseType::Failed);
        // A path without an entry in Titles gives the document its file's name.
        co_return ContextDocResponse(ContextResponseType::Successful, _docs.Make(Titles.value(path, file->Name())));
    }
    SharedTask<std::vector<std::shared_ptr<IFile>>> PickFiles() override
    {
        std::vector<std::shared_ptr<IFile>> picked;
        for (const QString& path : Picked)
            picked.push_back(std::make_shared<Shared::Services::Storage::FileWrapper>(
                path, Shared::Services::Storage::StorageType::External));
        co_return picked;
    }

    // As the files controller does: a placeholder tab per picked file,
    // opened in turn, each answered with how its open ended.
    SharedTask<QList<HostPtr>> OpenFilesViaFileBrowser(std::function<void(const HostPtr&)> created, bool,
                                                       Enumerations::AcceptedFiles accepted) override
    {
        Accepted.push_back(accepted);
        QList<HostPtr> made;
        // Files are handled strictly one after another: a gate on the first path also keeps the
        // second from getting its tab. Picked must not change while an open is held, because the
        // loop is still walking it.
        for (const QString& path : Picked) {
            const QString name = QFileInfo(path).fileName();
            // The tab exists and has been announced before its file is opened, so a test can look
            // at a tab that has no document yet.
            auto host = Hosts->CreateWithoutDocument(name, QString(), nullptr);
            if (created)
                created(host);
            auto file = std::make_shared<UserPdfFile>();
            file->SetName(name);
            file->SetPath(path);
            const auto response = co_await Open(file, false);
            // The status is set before the document, so code reacting to the document already
            // finds the final status.
            host->SetContextResponseStatus(response.Status());
            if (response.Result())
                host->SetDocument(response.Result());
            // Failed opens are returned too. With two picked paths and one of them in Failing, the
            // list has two hosts, and the failed one carries the status Failed.
            made.append(host);
        }
        co_return made;
    }

    // Paths the file browser answers with, in this order; leaving it empty acts as a picker closed
    // without a choice.
    QStringList Picked;
    std::vector<Enumerations::AcceptedFiles> Accepted;
    // Needed by OpenFilesViaFileBrowser, which uses it unchecked; Open and PickFiles work without
    // it.
    std::shared_ptr<Services::IDocumentHostService> Hosts;
    // A document's own name, when it differs from its file's.
    QHash<QString, QString> Titles;
    // Keyed by full path, like Titles and Gates: a file from WorkspaceWindow::File("a.pdf") is
    // listed as "/documents/a.pdf".
    QSet<QString> Failing;
    // Add a gate before the open begins, since the lookup happens once at the start; completing it
    // lets the open go on.
    QHash<QString, TaskCompletionSource<void>> Gates;
    int Opens = 0;

private:
    Services::ContextDocs& _docs;
};

// Permits every close and removes the tab, as the real controller does.
class FakeDocumentsController final : public Services::AppLaunch::NullServices::DocumentsController
{
public:
    // Closing takes two steps: the caller gets a permit bound to one document and then passes both
    // to KillContextDoc. Asking alone closes nothing.
    QUuid GetLicenseToKill(QUuid docId) override
    {
        const QUuid permit = QUuid::createUuid();
        Permits[permit] = docId;
        return permit;
    }
    SharedTask<void> KillContextDoc(QUuid docId, QUuid permit) override
    {
        // An unknown permit looks up as a null id, so it fails the comparison just as a permit
        // issued for another document does.
        if (Permits.value(permit) != docId)
            throw std::runtime_error("unsanctioned");
        // A permit works once; using it again for the same document ends in the exception above.
        Permits.remove(permit);
        Killed << docId;
        // Taking the tab out of the shared host list is what makes the close visible in
        // WorkspaceWindow::TabNames.
        Hosts->RemoveByDocumentId(docId);
        co_return;
    }

    SharedTask<bool> Print(QUuid docId, bool annotatedPagesOnly) override
    {
        // Recorded before the failure check, so an attempt that throws is listed too. Share keeps
        // the same order.
        Printed << qMakePair(docId, annotatedPagesOnly);
        if (PrintFails)
            throw std::runtime_error("the printer is gone");
        co_return PrintAnswer;
    }
    SharedTask<void> Share(QUuid docId) override
    {
        SharedDocs << docId;
        if (ShareFails)
            throw std::runtime_error("no share sheet");
        co_return;
    }

    QList<QPair<QUuid, bool>> Printed;
    QList<QUuid> SharedDocs;
    // The answer of a print that does not throw; false stands for a print that did not go through,
    // as distinct from the exception PrintFails causes.
    bool PrintAnswer = true;
    bool PrintFails = false;
    bool ShareFails = false;
    std::shared_ptr<Services::IDocumentHostService> Hosts;
    QHash<QUuid, QUuid> Permits;
    QList<QUuid> Killed;
};

// Answers the prompts as told; hosts in FailSave stay open under "SaveAll".
class FakeSaveService final : public Services::IDocumentSaveService
{
public:
    const Shared::Types::Framework::Event<>& SaveAsCompleted() const override { return _saveAsCompleted; }
    SharedTask<bool> SaveDocumentsWithPrompt(QList<HostPtr> documentHosts, CustomSaveAction action) override
    {
        ++Prompts;
        // Declining the prompt stops everything: the action runs for no host and the caller gets
        // false.
        if (!Answer)
            co_return false;
        for (const auto& host : documentHosts) {
            // The action is awaited host by host over a list taken by value, so it may close tabs
            // without disturbing the loop. With hosts A, B and C and B in FailSave, it runs for A
            // and C, and the result is still true.
            if (!FailSave.contains(host->DisplayName()) && action)
                co_await action(host);
        }
        co_return true;
    }
    SharedTask<bool> SaveDocumentWithPrompt(HostPtr, QString, QString, QString, QString) override
    {
        ++Prompts;
        co_return Answer;
    }
    SharedTask<bool> SaveDocumentWithDiscardPrompt(HostPtr, QString, QString, QString, QString, QString) override
    {
        ++Prompts;
        co_return Answer;
    }
    SharedTask<bool> SaveDocument(HostPtr host) override
    {
        ++Saves;
        // Count and host are noted before the gate, so a save that is held already shows up in
        // both.
        SavedHosts << host;
        if (SaveGate)
            co_await SaveGate->Task();
        // Read after the gate, so a test can still decide the outcome while the save is waiting.
        co_return Answer;
    }
    SharedTask<bool> SaveDocumentAs(HostPtr host, SaveAsOptions options) override
    {
        ++SavesAs;
        SavedHosts << host;
        // Kept before the throw, so the options of a failing attempt can be checked as well.
        LastOptions = options;
        if (ThrowOnSaveAs)
            throw std::runtime_error("the disk is full");
        // Save As follows Answer unless SaveAsAnswer is set, which lets a test accept the prompt
        // and yet refuse the Save As that follows.
        co_return SaveAsAnswer.value_or(Answer);
    }

    // Saves wait for this when set.
    std::optional<TaskCompletionSource<void>> SaveGate;
    std::optional<bool> SaveAsAnswer;
    bool ThrowOnSaveAs = false;
    int Saves = 0;
    int SavesAs = 0;
    QList<HostPtr> SavedHosts;
    std::optional<SaveAsOptions> LastOptions;
    bool Answer = true;
    // Matched by display name, so two tabs with the same name are both skipped.
    QSet<QString> FailSave;
    // Shared by all three prompt methods; plain saves count in Saves and SavesAs instead.
    int Prompts = 0;

private:
    Shared::Types::Framework::Event<> _saveAsCompleted;
};

// Keeps the closed tabs as the real service does.
class ClosedTabs final : public Services::ITabPersistenceService
{
public:
    SharedTask<void> SaveLoadedDocuments() override { co_return; }
    SharedTask<void> SaveStubs(QList<ContextDocStub>) override { co_return; }
    SharedTask<QList<ContextDocStub>> LoadStubs() override { co_return QList<ContextDocStub>(); }
    SharedTask<void> NotifyInitialiseComplete() override { co_return; }
    // Oldest first, because new records are appended.
    QList<Services::ClosedDocumentHostData> RecentlyClosedDocumentHosts() const override { return Records; }
    std::optional<Services::ClosedDocumentHostData> LatestClosedDocumentHost() const override
    {
        if (Records.isEmpty())
            return std::nullopt;
        // The end of the list is the tab closed last, the same one RemoveLastClosedDocumentHost
        // takes away. A reopen can therefore read it first and remove it afterwards.
        return Records.last();
    }
    void AddClosedDocumentHost(const Services::ClosedDocumentHostData& data) override { Records << data; }
    void AddClosedDocumentHosts(const QList<Services::ClosedDocumentHostData>& data) override { Records << data; }
    void RemoveLastClosedDocumentHost() override
    {
        // QList does not allow removing the last element of an empty list, so the check turns that
        // case into a no-op.
        if (!Records.isEmpty())
            Records.removeLast();
    }
    void RemoveClosedDocumentHost(const Services::ClosedDocumentHostData&) override {}
    void RemoveClosedDocumentHost(const QString& cloudId) override
    {
        // Drops every record with this cloud id, not just the newest. Records whose own id is
        // empty match an empty argument.
        Records.removeIf([&cloudId](const Services::ClosedDocumentHostData& record) { return record.CloudId() == cloudId; });
    }

    QList<Services::ClosedDocumentHostData> Records;
};

// Files behind access tokens; a token not listed is a file that is gone.
class TokenFiles final : public Services::NullFileSystemService
{
public:
    SharedTask<std::shared_ptr<IFile>> GetFile(QString token) override
    {
        // A missing token yields a null file as an ordinary result, not an exception, so callers
        // have to test the pointer.
        if (!Paths.contains(token))
            co_return nullptr;
        co_return std::make_shared<Shared::Services::Storage::FileWrapper>(Paths.value(token),
                                                                           Shared::Services::Storage::StorageType::External);
    }
    QHash<QString, QString> Paths;

    // The pickers answer these; a gate holds them open.
    SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList fileTypes) override
    {
        // The filter is noted before the gate, so a test can confirm that the picker is open while
        // it is held.
        FileFilters << fileTypes;
        if (PickerGate)
            co_await PickerGate->Task();
        // Read after the gate, so the choice can be made while the picker is open. Left unset it
        // is null, as when nothing was picked.
        co_return PickedFile;
    }
    using Services::NullFileSystemService::BrowseForSave;
    // The using line keeps the base's other overloads visible, which the overrides declared here
    // would otherwise hide.
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(Services::IFilePickerFacade::FileTypeChoices choices) override
    {
        SaveChoices << choices;
        if (PickerGate)
            co_await PickerGate->Task();
        co_return SaveTarget;
    }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(Services::IFilePickerFacade::FileTypeChoices choices,
                                                     QString suggestedName) override
    {
        SuggestedNames << suggestedName;
        // Forwarding makes one named save add to both SuggestedNames and SaveChoices, while an
        // unnamed one adds only to SaveChoices. The two lists share indexes only if every save has
        // a name.
        return BrowseForSave(std::move(choices));
    }
    QStringList SuggestedNames;
    // The application's folders; none unless a test gives them.
    std::shared_ptr<Services::ICommonFolders> AppData() const override { return Folders; }
    std::shared_ptr<Services::ICommonFolders> Folders;
    std::shared_ptr<IFile> PickedFile;
    std::shared_ptr<IFile> SaveTarget;
    // One gate serves the open and the save picker alike, so setting it holds whichever is shown.
    std::optional<TaskCompletionSource<void>> PickerGate;
    QList<QStringList> FileFilters;
    QList<Services::IFilePickerFacade::FileTypeChoices> SaveChoices;
};

// Counts the windows asked for.
class FakeNewWindows final : public Services::WindowManagement::INewWindowService
{
public:
    // Requests to move content into a new window all report failure and are not counted; only
    // TryCreateNewWindow succeeds and raises Windows.
    SharedTask<bool> TryCreateDocumentHostInNewWindow(HostPtr) override { co_return false; }
    SharedTask<bool> TryCreateDocumentHostsInNewWindow(QList<HostPtr>) override { co_return false; }
    SharedTask<bool> TryCreateUserFileInNewWindow(std::shared_ptr<Services::UserFile>) override { co_return false; }
    SharedTask<bool> TryCreateCloudDocumentInNewWindow(Services::DocumentMetaDataDto) override { co_return false; }
    SharedTask<bool> TryCreateNewWindow() override
    {
        ++Windows;
        co_return true;
    }
    int Windows = 0;
};

// A document view model whose Initialize waits until the test releases it;
// it offers the dial two page backgrounds.
class FakeDocumentViewModel final : public IDocumentViewModel,
                                    public ::Kestrova::Controls::IDialInputDeviceEditPropertyMenuDelegate
{
public:
    QList<PageOverlayMode> GetPageOverlayModes() const override { return {PageOverlayMode::None, PageOverlayMode::Notebook}; }
    PageOverlayMode GetSelectedOverlayMode() const override { return OverlayMode; }
    void SelectOverlayMode(PageOverlayMode mode) override { OverlayMode = mode; }
    PageOverlayMode OverlayMode = PageOverlayMode::None;

    // The counter belongs to the caller and is kept by reference, so it must outlive this object.
    explicit FakeDocumentViewModel(std::shared_ptr<ContextDoc> doc, int& live) : _doc(std::move(doc)), _live(live)
    {
        ++_live;
    }
    ~FakeDocumentViewModel() override
    {
        // Disposal and destruction both end a life, but the flag lets just one of them count. The
        // counter goes from 0 to 1 on construction and back to 0 on Dispose, and the destructor
        // then leaves it alone.
        if (!_disposed)
            --_live;
    }
    QUuid GetDocId() const override { return _doc->DocId(); }
    double Scale() const override { return _scale; }
    void SetScale(double scale) override
    {
        _scale = scale;
        // Counts writes, not changes: setting the same scale twice adds two, which exposes
        // redundant updates.
        ++ScaleWrites;
    }
    // Pending until Ready is completed. MakeViewModel completes it in advance, so a test that
    // wants to hold initialization needs a factory of its own.
    SharedTask<void> Initialize() override { return Ready.Task(); }
    void Dispose() override
    {
        // A second Dispose changes nothing.
        if (!_disposed)
            --_live;
        _disposed = true;
    }
    bool IsDisposed() const { return _disposed; }

    TaskCompletionSource<void> Ready;
    int ScaleWrites = 0;

private:
    std::shared_ptr<ContextDoc> _doc;
    int& _live;
    double _scale = 1.0;
    bool _disposed = false;
};

// A window with its tab services and a workspace over them.
class WorkspaceWindow
{
public:
    WorkspaceWindow()
    {
        // The window comes first because the host service and the workspace are both built over
        // its tab list; the query comes before the host service, which takes it as an argument.
        window = AppData::Window::AppModelWindow::Create(windows);
        query = std::make_shared<Services::DocumentHostQueryService>(windows);
        // Works directly on the window's own list, so whatever it adds, moves or removes is what
        // TabNames and the workspace see.
        hosts = std::make_shared<Services::DocumentHostService>(
            window->DocumentHosts(), std::make_shared<Services::CountingTabPersistence>(), query,
            std::make_shared<Services::InlineUIThreadService>(), std::make_shared<Services::FakeBannerStack>(),
            std::make_shared<FileManagement::UnusedDiskStores>(),
            std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>(),
            std::make_shared<AppData::FakeAppModelApp>(), std::make_shared<AppData::User::AppUserState>());
        display = std::make_shared<AppData::UI::DocumentHostDisplay>();
        // Gets an AppUserState separate from the host service's, so the two share tabs but not
        // user state.
        workspace = std::make_shared<Services::WorkspaceService>(hosts, std::make_shared<Services::UnusedDialogService>(),
                                                                 std::make_shared<AppData::User::AppUserState>(),
                                                                 display, window->DocumentHosts());
        // These two fakes are created by their member initializers, before any host service
        // exists, so the link is made here. Without it, closing a document or browsing for files
        // would go through a null pointer.
        controller->Hosts = hosts;
        files->Hosts = hosts;
    }

    WorkspaceServices MakeServices() const
    {
        // Values are matched by position, so this order must follow WorkspaceServices. Everything
        // but the UI thread service is the window's shared instance, so view models from repeated
        // calls work on the same tabs and fakes.
        return {std::make_shared<Kestrova::Services::InlineUIThreadService>(),
                workspace,
                hosts,
                query,
                display,
                window,
                closed,
                controller,
                files,
                saves,
                fileSystem,
                app,
                registrar,
                newWindows};
    }

    std::shared_ptr<WorkspaceViewModel> MakeViewModel()
    {
        auto viewModel = std::make_shared<WorkspaceViewModel>(MakeServices());
        // Done as a second step once the shared pointer exists. The factory captures this window
        // and its counter, so the window has to outlive the view model.
        viewModel->FinalizeConstruction([this](const std::shared_ptr<ContextDoc>& doc) {
            auto made = std::make_shared<FakeDocumentViewModel>(doc, liveViewModels);
            // Completed before the workspace sees it, so Initialize has nothing to wait for.
            made->Ready.TrySetResult();
            return made;
        });
        return viewModel;
    }

    // Nothing is written to disk; FakeFiles looks at the path alone. That path is the key to use
    // in Failing, Gates and Titles.
    static std::shared_ptr<UserPdfFile> File(const QString& name)
    {
        auto file = std::make_shared<UserPdfFile>();
        file->SetName(name);
        file->SetPath(QStringLiteral("/documents/") + name);
        return file;
    }

    // Null when no tab is displayed, and also when the displayed object is not an IDocumentHost.
    HostPtr Shown() const { return std::dynamic_pointer_cast<IDocumentHost>(display->DocumentHost()); }
    QStringList TabNames() const
    {
        QStringList names;
        // Names come in strip order, so a comparison checks positions as well as contents.
        for (const auto& host : *window->DocumentHosts())
            names << host->DisplayName();
        return names;
    }

    std::shared_ptr<AppData::Window::AppModelWindows> windows = std::make_shared<AppData::Window::AppModelWindows>();
    std::shared_ptr<AppData::Window::AppModelWindow> window;
    std::shared_ptr<Kestrova::Services::DocumentHostQueryService> query;
    std::shared_ptr<Kestrova::Services::DocumentHostService> hosts;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display;
    std::shared_ptr<Kestrova::Services::WorkspaceService> workspace;
    // Must stay above files, whose initializer takes a reference to it.
    Kestrova::Services::ContextDocs docs;
    std::shared_ptr<FakeFiles> files = std::make_shared<FakeFiles>(docs);
    std::shared_ptr<FakeDocumentsController> controller = std::make_shared<FakeDocumentsController>();
    std::shared_ptr<FakeSaveService> saves = std::make_shared<FakeSaveService>();
    std::shared_ptr<ClosedTabs> closed = std::make_shared<ClosedTabs>();
    std::shared_ptr<TokenFiles> fileSystem = std::make_shared<TokenFiles>();
    std::shared_ptr<SelectingAppModel> app = std::make_shared<SelectingAppModel>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> registrar =
        std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<FakeNewWindows> newWindows = std::make_shared<FakeNewWindows>();
    // Fake document view models that are neither disposed nor destroyed. A number above the
    // expected count shows that closing a tab left one behind.
    int liveViewModels = 0;
};

} // namespace Kestrova::Views::Workspace::Testing
