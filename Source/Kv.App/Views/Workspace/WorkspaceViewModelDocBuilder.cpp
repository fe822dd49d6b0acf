// The workspace's sends of open tabs to the window's document builder.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <stop_token>

namespace Kestrova::Views::Workspace {

using ::Kestrova::DocBuilder::DocumentHostToDocBuilderArgs;
using ::Kestrova::DocBuilder::FileToDocBuilderArgs;
using Shared::Types::Async::SharedTask;

namespace {

// Completes once the operation's outcome has reached it; the outcome is
// set on the UI thread after the operation's task ends.
SharedTask<void> WhenComplete(std::shared_ptr<::Kestrova::Services::DocumentOperationManager> operation)
{
    // The handler below captures a copy while the wait uses the task of this one, so the wait
    // relies on copies sharing one state.
    Shared::Types::Async::TaskCompletionSource<bool> done;
    // The handler is stored in the operation's own event; a strong capture there would make the
    // operation keep itself alive.
    const std::weak_ptr<::Kestrova::Services::DocumentOperationManager> weak = operation;
    auto connection = operation->PropertyChanged.Subscribe([done, weak](const QString& name) {
        const auto current = weak.lock();
        if (current && name == u"IsOperationComplete" && current->IsOperationComplete())
            done.TrySetResult(true);
    });
    // The check comes after the subscription on purpose: an outcome set before it is caught here,
    // a later one by the handler. In the other order an outcome falling between the two steps
    // would be missed and the wait would not end. TrySetResult lets both report.
    if (operation->IsOperationComplete())
        done.TrySetResult(true);
    auto waiting = done.Task();
    co_await waiting;
    connection.Disconnect();
}

} // namespace

// The cloud document with its annotations in a temporary PDF, under an
// operation on the tab; null when the export did not succeed.
SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
WorkspaceViewModel::ExportForDocBuilder(std::shared_ptr<::Kestrova::Services::IDocumentHost> host)
{
    // Keeps the view model alive across the awaits below, whatever the caller holds.
    auto self = shared_from_this();
    const auto exportCloudDocument = _windowServices.ExportCloudDocument;
    if (!exportCloudDocument) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Workspace operation not available"))
            .WithProperty(QStringLiteral("Operation"), QStringLiteral("ExportDocument"))
            .Write();
        co_return nullptr;
    }
    // The tab's name becomes one plain file name in the temporary folder.
    QString name = host->DisplayName();
    // Separators must go, or the name would be read as a path: "Plans/May\A" becomes "Plans_May_A"
    // and the file "Plans_May_A.pdf". An empty name, "." and ".." give "Document.pdf".
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Document");
    auto temp = _services.FileSystem->AppData()->TempState();
    auto creating = temp->CreateFile(name + QStringLiteral(".pdf"),
                                     Shared::Services::Storage::CollisionOption::GenerateUniqueName);
    // The file exists before the operation does, so a failure to create it throws to the caller
    // and leaves no operation on the tab.
    const auto file = co_await std::move(creating);
    auto stop = std::make_shared<std::stop_source>();
    auto operation = std::make_shared<::Kestrova::Services::DocumentOperationManager>(
        _services.UIThread, ::Kestrova::Services::DocumentOperationType::SendToDocBuilder, host->DisplayName(), stop);
    if (auto concrete = std::dynamic_pointer_cast<::Kestrova::Services::DocumentHost>(host))
        concrete->SetOperationManager(operation);
    auto exporting = exportCloudDocument(host->CloudId(), file, operation, stop->get_token());
    co_await std::move(exporting);
    // The end of the export task does not yet mean that the outcome is set, so success is read
    // only after this second wait.
    auto completing = WhenComplete(operation);
    co_await std::move(completing);
    // The partial file is deleted, and the operation is not flagged for removal, so it stays on
    // the tab to show the failure.
    if (!operation->IsOperationSucceeded()) {
        auto removing = file->Delete(true);
        co_await std::move(removing);
        co_return nullptr;
    }
    operation->SetOperationCompletedSuccessfully();
    operation->FlagForRemoval();
    // The temporary file is not deleted on success; it passes to the caller, which hands it to the
    // builder.
    co_return file;
}

// A single send is a list of one, so both commands share the same steps and rules.
SharedTask<void> WorkspaceViewModel::DoSendDocumentHostToDocBuilder(DocumentHostToDocBuilderArgs args)
{
    auto self = shared_from_this();
    auto sending = DoSendDocumentHostsToDocBuilder({std::make_shared<DocumentHostToDocBuilderArgs>(std::move(args))});
    co_await std::move(sending);
}

// Requests are handled one after another, each handed over before the next begins. A request that
// is null or has no host ends the whole send, while a failed export or a missing document skips
// just that tab: with A, a failed B and C, both A and C arrive.
SharedTask<void>
WorkspaceViewModel::DoSendDocumentHostsToDocBuilder(QList<std::shared_ptr<DocumentHostToDocBuilderArgs>> requests)
{
    auto self = shared_from_this();
    if (_commandServices.LightDismiss)
        _commandServices.LightDismiss->DoLightDismiss();
    for (const auto& request : requests) {
        if (!request || !request->DocumentHost)
            co_return;
        const auto host = request->DocumentHost;
        if (host->IsCloud()) {
            auto exporting = ExportForDocBuilder(host);
            const auto exported = co_await std::move(exporting);
            // A failed export keeps its operation on the tab and sends nothing.
            if (!exported)
                continue;
            auto file = std::make_shared<FileToDocBuilderArgs>();
            file->File = exported;
            // The builder gets the tab's own name, since the temporary file's name may have been
            // altered to be valid and unique.
            file->Name = host->DisplayName();
            file->Pages = request->Pages;
            auto handing = _services.WindowRegistrar->SendFilesToDocBuilder({file});
            co_await std::move(handing);
            RedockCompactTitleBar();
            continue;
        }
        const auto doc = host->Doc();
        if (!doc)
            continue;
        // A fresh copy of the tab as it stands, unsaved edits included.
        auto temp = _services.FileSystem->AppData()->TempState();
        // The fixed name is shared by local tabs, so the unique-name option is what keeps two of
        // them in one send from using the same file.
        auto creating = temp->CreateFile(QStringLiteral("DocBuilderSend.pdf"),
                                         Shared::Services::Storage::CollisionOption::GenerateUniqueName);
        auto copy = co_await std::move(creating);
        auto writing = doc->SaveScratchAndCopyTo(copy);
        co_await std::move(writing);
        auto file = std::make_shared<FileToDocBuilderArgs>();
        file->File = copy;
        file->Name = host->DisplayName();
        file->Pages = request->Pages;
        auto handing = _services.WindowRegistrar->SendFilesToDocBuilder({file});
        co_await std::move(handing);
        // Runs after each handover rather than once at the end, because the title bar is to be
        // restored over the builder each time.
        RedockCompactTitleBar();
    }
}

// In the compact chrome the builder covers the title bar's place: it is
// dismissed and docked again so that it comes back over the builder.
void WorkspaceViewModel::RedockCompactTitleBar()
{
    // Without chrome state, or with another reveal strategy, the title bar is left as it is.
    const auto& chrome = _commandServices.ChromeState;
    if (!chrome || chrome->ChromeRevealStrategy() != Enumerations::ChromeRevealStrategy::Compact)
        return;
    // The order matters: the last state set is the one that stays, so Docked must come second.
    chrome->SetTitleBarState(Enumerations::ChromeItemVisualState::Dismissed);
    chrome->SetTitleBarState(Enumerations::ChromeItemVisualState::Docked);
}

} // namespace Kestrova::Views::Workspace
