/*
 * Prepares open tabs for the page extract and merge dialogs by working on temporary copies of
 * their documents. GetDocumentModel saves a tab into a copy, opens that copy and wraps it in a
 * model; the two Show...View methods add such models to a build and pass it to Show. A shared list
 * of the copied files travels along the whole way, and whoever ends the flow empties it through
 * RemoveCopies: the view method when there is nothing to show, or the continuation that waits for
 * the dialog to close.
 */
#include "Kv.App/Services/PagesCombineExtractService.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewDocument.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova {

using DocumentBuilder::Data::DocBuilderDocumentModel;
using DocumentBuilder::Data::DocBuilderPagePtr;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::CollisionOption;
using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;

PagesCombineExtractService::PagesCombineExtractService(std::shared_ptr<Services::IFileSystemService> fileSystemService,
                                                       std::shared_ptr<Services::Modal::IModalService> modalService,
                                                       std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                                       std::shared_ptr<Services::IFiles> fileController,
                                                       PagesBuildFactory pagesBuildFactory)
    : _fileSystemService(std::move(fileSystemService)), _modalService(std::move(modalService)),
      _uiThreadService(std::move(uiThreadService)), _fileController(std::move(fileController)),
      _pagesBuildFactory(std::move(pagesBuildFactory))
{
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_fileController, "fileController");
    Guard::IsNotNull(_pagesBuildFactory, "pagesBuildFactory");
}

// Gives null when the tab or its copy cannot be used or no wanted page exists, and throws when the
// copying itself fails. Either way a file may already be on disk, so the caller must clean up
// through the copies list it passed in.
SharedTask<std::shared_ptr<DocBuilderDocumentModel>>
PagesCombineExtractService::GetDocumentModel(std::shared_ptr<Services::IDocumentHost> host,
                                             std::shared_ptr<BuildModel> buildModel,
                                             std::optional<QSet<std::uint32_t>> pageNumbers, Copies copies)
{
    Guard::IsNotNull(host, "host");
    Guard::IsNotNull(buildModel, "buildModel");
    const auto context = host->Doc();
    // A tab still loading, locked or unreadable has nothing to copy.
    if (!context || !context->Document() || context->IsCorrupt() || context->IsPasswordProtected())
        co_return nullptr;

    // 1. The copy is of what the tab shows now, unsaved edits included. The
    // tab's name may be a server's title: it becomes one bounded name.
    const auto temp = _fileSystemService->AppData()->TempState();
    // Leading dots would hide the copy, or climb out of the folder.
    QString shown = host->DisplayName().trimmed();
    // A title of "..notes" becomes "notes".
    while (shown.startsWith(u'.'))
        shown.remove(0, 1);
    const QString name = Views::Screens::NewDocumentBuilder::Contracts::DocBuilderService::OutputFileName(shown);
    // Two tabs with the same title get separate files, because a name already taken leads to a new
    // one.
    auto creating = temp->CreateFile(name, CollisionOption::GenerateUniqueName);
    const std::shared_ptr<IFile> copy = co_await std::move(creating);
    if (!copy)
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to create the copy of a tab."));
    // Recorded before anything is written, so the file can still be removed if saving or opening
    // it fails.
    if (copies)
        copies->append(copy);
    auto copying = context->SaveScratchAndCopyTo(copy);
    co_await std::move(copying);

    // 2.
    const QString pdfId = DocumentBuilder::Data::DocBuilderIds::NewId();

    // 3.
    auto opening = _fileController->OpenPdf(copy, false);
    const auto document = co_await std::move(opening);
    if (!document)
        co_return nullptr;
    // The earlier test looked at the tab's document; this one looks at the reopened copy. No model
    // holds the document yet, so it is disposed here.
    if (document->IsCorrupt() || document->IsPasswordProtected()) {
        document->Dispose();
        co_return nullptr;
    }
    document->Initialize();

    // 4. and 5.
    auto sizing = copy->GetSize();
    const std::uint64_t size = co_await std::move(sizing);
    const auto colours = buildModel->GetColorTheme(pdfId, 0);

    // 6.
    auto openingThumbs = temp->CreateOrOpenDirectory(QString::fromUtf16(ThumbsFolderName));
    const auto thumbs = co_await std::move(openingThumbs);
    // Each copy gets its own thumbnail folder, named by its fresh id, so two copies in the shared
    // folder do not mix their images.
    auto openingOwn = thumbs->CreateOrOpenDirectory(pdfId);
    const auto thumbFolder = co_await std::move(openingOwn);

    // 7.
    auto whole = std::make_shared<DocBuilderDocumentModel>(copy, size, document, pdfId, thumbFolder, colours);

    // 8. Numbers past the end name no page; the rest stay in document order.
    if (!pageNumbers || pageNumbers->isEmpty())
        co_return whole;
    // With pages 2 and 9 wanted from a five-page document, only page 2 is kept. Wanting page 9
    // alone keeps nothing and gives null, whereas a missing or empty set has already returned the
    // whole document.
    QList<DocBuilderPagePtr> kept;
    for (const auto& page : whole->Pages())
        if (pageNumbers->contains(page->PageNumber()))
            kept.append(page);
    if (kept.isEmpty())
        co_return nullptr;
    co_return std::make_shared<DocBuilderDocumentModel>(*whole, std::move(kept));
}

// Loads the whole tab first and then lets the build extract the wanted pages, so GetDocumentModel
// is called here without page numbers.
SharedTask<void> PagesCombineExtractService::ShowExtractView(std::shared_ptr<Services::IDocumentHost> host,
                                                             QList<std::uint32_t> pageNumbers)
{
    Guard::IsNotNull(host, "host");
    // Holds the service alive across the suspensions below. It requires the service to be owned by
    // a shared_ptr.
    auto self = shared_from_this();
    auto build = std::make_shared<BuildModel>();
    auto copies = std::make_shared<QList<std::shared_ptr<IFile>>>();
    std::shared_ptr<DocBuilderDocumentModel> document;
    // A catch block cannot contain co_await, so the exception is stored, the copies are removed
    // after the handler, and it is rethrown then.
    std::exception_ptr failure;
    try {
        auto preparing = GetDocumentModel(host, build, std::nullopt, copies);
        document = co_await std::move(preparing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || !document) {
        auto removing = RemoveCopies(copies);
        co_await std::move(removing);
        if (failure)
            std::rethrow_exception(failure);
        Logger::AsWarning(QStringLiteral("The tab's pages cannot be extracted")).Write();
        co_return;
    }
    build->AddDocument(document);
    // Clears the undo history so that adding the document is not left there as a step.
    build->ClearUndoRedoStack();
    const auto whole = _pagesBuildFactory(build);
    // The set drops repeats: 3, 3, 5 asks for pages 3 and 5.
    const QSet<std::uint32_t> wanted(pageNumbers.begin(), pageNumbers.end());
    auto extracted = whole->ExtractPages(wanted);
    // The extracted pages come back as a build of their own, so the full one is released before
    // the dialog opens.
    whole->Dispose();
    // Numbers that match no page end the flow without a dialog, and the copies go at once.
    if (!extracted || extracted->TotalPageCount() == 0) {
        auto removing = RemoveCopies(copies);
        co_await std::move(removing);
        co_return;
    }
    auto showing = Show(std::move(extracted), std::move(copies));
    co_await std::move(showing);
}

// Documents enter the build in the order of the hosts. A tab that gives no model is logged and
// left out, so of three tabs with the second locked the first and third are merged. An exception
// instead ends the whole merge.
SharedTask<void> PagesCombineExtractService::ShowMergeView(QList<std::shared_ptr<Services::IDocumentHost>> hosts)
{
    auto self = shared_from_this();
    auto build = std::make_shared<BuildModel>();
    auto copies = std::make_shared<QList<std::shared_ptr<IFile>>>();
    std::exception_ptr failure;
    try {
        for (const auto& host : hosts) {
            if (!host)
                continue;
            auto preparing = GetDocumentModel(host, build, std::nullopt, copies);
            auto document = co_await std::move(preparing);
            if (document)
                build->AddDocument(std::move(document));
            else
                Logger::AsWarning(QStringLiteral("A tab is left out of the merge"))
                    .WithProperty(QStringLiteral("DocId"), host->DocId().toString(QUuid::WithoutBraces))
                    .Write();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Also reached when every tab was left out; that case ends quietly, while a stored failure is
    // rethrown after the cleanup.
    if (failure || build->Documents().isEmpty()) {
        auto removing = RemoveCopies(copies);
        co_await std::move(removing);
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    build->ClearUndoRedoStack();
    auto showing = Show(_pagesBuildFactory(build), std::move(copies));
    co_await std::move(showing);
}

// Completes once the dialog has been opened, not when it closes. From here on the copies belong to
// this method, which hands them to the continuation below.
SharedTask<void> PagesCombineExtractService::Show(std::shared_ptr<PagesViewBuild> pages, Copies copies)
{
    // The dialog lists every page, not one tile per document.
    for (const auto& group : pages->Documents())
        group->SetIsGroupCollapsed(false);
    auto modal = _modalService;
    // The callback stores the dialog's closing task here, because awaiting InvokeAsync only tells
    // that the callback was handled. An empty value means no dialog was started, so nothing will
    // read the copies.
    auto closed = std::make_shared<std::optional<SharedTask<void>>>();
    auto opening = _uiThreadService->InvokeAsync([modal, pages, closed] { closed->emplace(modal->ShowExtractPagesView(pages)); });
    co_await std::move(opening);
    if (!*closed) {
        auto removing = RemoveCopies(copies);
        co_await std::move(removing);
        co_return;
    }
    // The copies are read until the dialog is gone.
    auto afterClose = [](SharedTask<void> closing, Copies leftovers) -> SharedTask<void> {
        // A dialog that ends with an exception must not keep the cleanup from running. The lambda
        // captures nothing and takes both values as parameters, since a coroutine's parameters
        // live in its own frame while captures would go with the lambda object.
        try {
            co_await std::move(closing);
        } catch (...) {
        }
        auto removing = RemoveCopies(std::move(leftovers));
        co_await std::move(removing);
    };
    // Not awaited, so the caller is free while the dialog stays open.
    Shared::Types::Async::FireAndForget(afterClose(std::move(**closed), std::move(copies)),
                                        QStringLiteral("Unable to remove the copies of the tabs"));
}

// Deletes the files one by one, each in its own try, so one that cannot be removed is logged and
// the rest still go.
SharedTask<void> PagesCombineExtractService::RemoveCopies(Copies copies)
{
    if (!copies)
        co_return;
    for (const auto& copy : *copies) {
        try {
            auto removing = copy->Delete(true);
            co_await std::move(removing);
        } catch (...) {
            Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("A tab's copy stays")).Write();
        }
    }
    // The list is shared with the callers, so emptying it makes a second call do nothing. Files
    // that could not be deleted are dropped from it too and are not tried again.
    copies->clear();
}

} // namespace Kestrova
