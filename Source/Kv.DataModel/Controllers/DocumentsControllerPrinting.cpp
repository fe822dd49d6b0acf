/*
 * Carries out printing and sharing for the open documents, and gives the interface's two
 * operations a default that refuses with an exception. Print is a wrapper that turns failures into
 * a logged false, while PrintLoaded finds the document, picks the pages and sends either the
 * document itself or a trimmed copy to the print dialog. Share and the trimmed print both start
 * from CloneDocScratchToTempFile, so neither alters the open document. The dialogs, prompt and
 * texts come from the services stored by SetPrintAndShareServices.
 */
#include "Kv.DataModel/Controllers/DocumentsController.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Services {

// Not a coroutine, so the exception leaves the call itself and no task is ever returned.
IDocumentsController::SharedTask<bool> IDocumentsController::Print(QUuid, bool)
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("This controller does not print."));
}

IDocumentsController::SharedTask<void> IDocumentsController::Share(QUuid)
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("This controller does not share."));
}

} // namespace Kestrova::Services

namespace Kestrova::Controllers {

using Shared::Diagnostics::Logging::Logger;

namespace {

using Shared::Types::Async::SharedTask;

SharedTask<void> PrintWithItsDialog(std::shared_ptr<Shared::Document::IDocument> document)
{
    auto printing = document->Print({});
    co_await std::move(printing);
}

} // namespace

// Replaces the whole set at once. Without PrintDocument the document's own dialog is used and
// without Localize the bare key is shown, but a missing Confirm or ShareFile throws when it is
// needed.
void DocumentsController::SetPrintAndShareServices(PrintAndShareServices services)
{
    _printAndShare = std::move(services);
}

DocumentsController::SharedTask<bool> DocumentsController::Print(QUuid docId, bool annotatedPagesOnly)
{
    // A print that fails prints nothing and says so; the window goes on.
    try {
        auto printing = PrintLoaded(docId, annotatedPagesOnly);
        // Awaited inside the try, since handing the task on unawaited would carry its failures
        // past the handlers below.
        co_return co_await std::move(printing);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        // Cancellation has to be caught ahead of the catch-all, or it would be logged and answered
        // as a failed print.
        throw;
    } catch (...) {
        Logger::Write(std::current_exception(), true);
    }
    co_return false;
}

DocumentsController::SharedTask<bool> DocumentsController::PrintLoaded(QUuid docId, bool annotatedPagesOnly)
{
    auto doc = GetDocById(docId);
    if (!doc || !doc->Document())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("No open document has this id."),
                                                     QStringLiteral("docId"));
    auto document = doc->Document();
    const auto print = _printAndShare.PrintDocument ? _printAndShare.PrintDocument : PrintWithItsDialog;

    // Page numbers count from 1. With five pages and annotations on 2 and 4 this holds 1, 3 and 5,
    // and the copy prints two pages.
    QList<std::uint32_t> withoutAnnotations;
    if (annotatedPagesOnly) {
        for (std::uint32_t page = 1; page <= document->PageCount(); ++page) {
            // A page a damaged file cannot give has no marks that could print.
            const auto read = document->GetPage(page);
            if (!read || !read->HasAnnotations())
                withoutAnnotations << page;
        }
    }
    // Covers a full print and a document annotated on every page. It must come before the size
    // comparison, where a document of no pages would match 0 with 0 and raise the question.
    if (withoutAnnotations.isEmpty()) {
        auto printing = print(document);
        co_await std::move(printing);
        co_return true;
    }
    if (withoutAnnotations.size() == static_cast<qsizetype>(document->PageCount())) {
        // Removing every page leaves nothing to print: the user decides. The
        // question stands on its own line below the finding.
        if (!_printAndShare.Confirm)
            throw Shared::Diagnostics::NotSupportedException(QStringLiteral("No prompt to ask with."));
        const auto localize = [this](const char* key) {
            const QString text = QString::fromLatin1(key);
            return _printAndShare.Localize ? _printAndShare.Localize(text) : text;
        };
        auto asking = _printAndShare.Confirm(
            localize("NoAnnotationsFound"),
            localize("RemovingNonAnnotatedPagesWouldRemoveAllPages") + u'\n' +
                localize("WouldYouLikeToContinueWithPrintAnnotatedPagesDisabled"),
            localize("Continue"), localize("Cancel"));
        if (!co_await std::move(asking))
            co_return false;
        auto printing = print(document);
        co_await std::move(printing);
        co_return true;
    }

    // The open document keeps its pages: a copy loses the others.
    auto cloning = CloneDocScratchToTempFile(doc, QString());
    // The empty title names the copy after the document's display name.
    const auto cloned = co_await std::move(cloning);
    if (cloned.Status() != ContextResponseType::Successful || !cloned.Result())
        throw Shared::Diagnostics::Exception(QStringLiteral("Unable to copy the document for printing."));
    // C++ forbids co_await inside a catch handler, so the failure is kept here until the copy has
    // been deleted, then rethrown for Print to log.
    std::exception_ptr failure;
    try {
        auto opening = _pdfFileService->Open(cloned.Result(), false);
        auto copy = co_await std::move(opening);
        copy->DeletePages(Shared::Document::PagesDeleteArgs(withoutAnnotations));
        auto printing = print(copy);
        co_await std::move(printing);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        auto deleting = cloned.Result()->Delete(true);
        co_await std::move(deleting);
    } catch (...) {
        // Only logged, so that a leftover copy neither hides the print's own failure nor turns a
        // finished print into false.
        Logger::Write(std::current_exception(), true, QStringLiteral("DocumentsController.Print() left its copy"));
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return true;
}

// Unlike Print, nothing is caught here: a missing share sheet or a failing one fails the caller's
// task.
DocumentsController::SharedTask<void> DocumentsController::Share(QUuid docId)
{
    // A closed tab or a document that never loaded has nothing to offer.
    auto doc = GetDocById(docId);
    if (!doc || doc->IsCorrupt())
        co_return;
    // Checked before cloning, so no copy is made that could not be offered.
    if (!_printAndShare.ShareFile)
        throw Shared::Diagnostics::NotSupportedException(QStringLiteral("No share sheet to offer the document to."));
    auto cloning = CloneDocScratchToTempFile(doc, QString());
    const auto cloned = co_await std::move(cloning);
    if (cloned.Status() != ContextResponseType::Successful || !cloned.Result())
        co_return;
    auto sharing = _printAndShare.ShareFile(cloned.Result());
    co_await std::move(sharing);
}

} // namespace Kestrova::Controllers
