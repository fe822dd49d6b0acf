// The workspace's print form and the share of a tab's file, and the page
// drawn as a bitmap for them.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;

// Print and share

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::ShowPrintDialog(QUuid docId)
{
    // Keeps the workspace alive while the form is open. It is declared first and so released last,
    // after the PrintFormOpen guard, which holds a plain reference to the workspace.
    auto self = shared_from_this();
    try {
        // Called only for its exception. That is caught at the end of this method, so an unknown
        // document is logged and answered with false.
        LoadedDoc(docId);
        if (!_commandServices.LegacyModals)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The legacy modal service is not set."));
        auto dialog = std::make_shared<Modals::PrintAdvancedViewModel>();
        // Print stays disabled until the form is answered or cancelled.
        struct PrintFormOpen
        {
            explicit PrintFormOpen(WorkspaceViewModel& vm) : ViewModel(vm) { ViewModel.SetIsPrintFormOpen(true); }
            ~PrintFormOpen() { ViewModel.SetIsPrintFormOpen(false); }
            WorkspaceViewModel& ViewModel;
        };
        // Optional so that the guard can be ended early; if an exception or cancellation leaves
        // the block sooner, its destructor still enables Print again.
        std::optional<PrintFormOpen> open;
        open.emplace(*this);
        // The service and this coroutine share the dialog, so its chosen option can still be read
        // after the form has been answered.
        _commandServices.LegacyModals->Enqueue(dialog);
        auto answering = dialog->Answer();
        const bool confirmed = co_await std::move(answering);
        // Ended before the printing starts: Print is disabled only while the form is open, not
        // while the document prints.
        open.reset();
        if (!confirmed)
            co_return false;
        // The tab closed while the options were open: nothing to print.
        if (!StillLoadedDoc(docId))
            co_return false;
        auto printing = _services.DocumentsController->Print(docId, dialog->IsAnnotatedPagesOnly());
        if (!co_await std::move(printing))
            co_return false;
        TrackDocumentEvent(QStringLiteral("Print Document"));
        co_return true;
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        // Cancelling is an ordinary way out, so it returns false without a log entry.
        co_return false;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("ShowPrintDialog"));
        // Failure, refusal and cancellation all come back as false; only the log tells them apart.
        co_return false;
    }
}

void WorkspaceViewModel::SetIsPrintFormOpen(bool value)
{
    // The command is refreshed only on a real change, and after the field is set, so that it is
    // evaluated against the new value.
    if (_isPrintFormOpen == value)
        return;
    _isPrintFormOpen = value;
    CommandPrint.Refresh();
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnPrint()
{
    auto self = shared_from_this();
    // The document is copied once, so the corrupt check and the id passed on concern the same
    // document even if the shown one changes.
    const auto doc = _contextDoc;
    if (!doc || doc->IsCorrupt())
        co_return;
    auto printing = ShowPrintDialog(doc->DocId());
    co_await std::move(printing);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::ShareDoc(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto sharing = _services.DocumentsController->Share(docId);
        co_await std::move(sharing);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to share the current document"),
                                             std::current_exception());
    }
    // The handler above always throws, so this line is reached only after a successful share.
    TrackDocumentEvent(QStringLiteral("Shared Document"));
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoShowShare()
{
    auto self = shared_from_this();
    const auto doc = _contextDoc;
    if (!doc)
        co_return;
    auto sharing = ShareDoc(doc->DocId());
    co_await std::move(sharing);
}

WorkspaceViewModel::SharedTask<Shared::Foundation::LightweightBitmap> WorkspaceViewModel::GetDocumentAsBitmap()
{
    if (!_getDocumentAsBitmap)
        throw Shared::Diagnostics::ArgumentException(
            QStringLiteral("GetDocumentAsBitmapCallback must be set before method is called."));
    // The callback is copied into the coroutine's frame, so replacing or clearing the field while
    // the page is being drawn does not destroy the function in use.
    auto callback = _getDocumentAsBitmap;
    auto rendering = callback();
    co_return co_await std::move(rendering);
}

} // namespace Kestrova::Views::Workspace
