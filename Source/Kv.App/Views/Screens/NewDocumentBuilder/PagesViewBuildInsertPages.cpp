/*
 * Shows the insert-pages dialog and turns what it asks for into a new PDF file that joins the
 * build as one run. The dialog's callbacks lead to AddBlankPages and ImportPages, which settle the
 * target page and give InsertFile a writer for the file's content. InsertFile makes the folder and
 * file, runs the writer, opens the result and hands the run to the model last. When one of those
 * steps throws, it undoes its work on disk and passes the exception on.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderSerializationService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QDir>
#include <QUuid>

namespace Kestrova::DocumentBuilder::Views {

using Shared::Diagnostics::IOException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// The writers work where they are called: off the UI thread, whose flow is
// posted back to it when they complete.
SharedTask<void> CreateBlankPdfOnPool(std::shared_ptr<Services::IPdfFileService> pdfFileService,
                                      std::shared_ptr<Shared::Services::Storage::IFile> file, QString author,
                                      std::int32_t count, Shared::Document::PaperSize size,
                                      Shared::Document::Enumerations::PageOverlayMode pattern,
                                      Shared::Types::Color::ColorComponents colour)
{
    // Parameters come by value because they must live in the coroutine's frame across this hop;
    // references to the caller's variables could be gone by then.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto creating = pdfFileService->CreatePdf(std::move(file), QString::fromUtf16(PagesViewBuild::BlankPageName),
                                              std::move(author), count, size, pattern, colour);
    co_await std::move(creating);
}

SharedTask<void> CopyDocumentOnPool(std::shared_ptr<Shared::Document::IDocument> source,
                                    std::shared_ptr<Shared::Services::Storage::IFile> file)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto copying = source->CopyTo(std::move(file));
    co_await std::move(copying);
}

// The dialog outlived the view.
SharedTask<void> NothingToInsert()
{
    // Gives the dialog a task to await like the other callbacks do, one that does no work.
    co_return;
}

SharedTask<void> RemoveFoldersOnPool(QStringList paths)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    // An empty path is skipped because QDir takes it as the current directory. A folder that can't
    // be removed is logged and the loop goes on, so the others still get their turn.
    for (const QString& path : paths)
        if (!path.isEmpty() && !QDir(path).removeRecursively())
            Logger::AsWarning(QStringLiteral("Unable to remove a folder of pages that were not inserted")).Write();
}

} // namespace

SharedTask<void> PagesViewBuild::InsertPage()
{
    const auto self = shared_from_this();
    // Both callbacks capture a copy, but FilesMade is a shared pointer, so every copy counts in
    // the same int.
    Insertion insertion;
    insertion.Id = Data::DocBuilderIds::NewId();
    insertion.Colors = _model->GetColorTheme(insertion.Id, 0);
    const auto selected = SelectedPages();
    const PagesViewPagePtr lastSelected = selected.isEmpty() ? nullptr : selected.last();

    // One place per tile, taken from AllPages so that pages hidden in a collapsed group can be
    // chosen too.
    QList<InsertPageTargetItem> places;
    std::optional<InsertPageTargetItem> preselected;
    for (const auto& tile : AllPages()) {
        const auto group = tile->Document();
        if (!group)
            continue;
        places.push_back(InsertPageTargetItem(group->Model()->FileName(), group->Model()->Id(),
                                              static_cast<std::int32_t>(tile->PageNumber())));
        // Compared by pointer, so this finds the very tile that was last in the selection. With
        // nothing selected it never matches and preselected stays empty.
        if (!preselected && tile == lastSelected)
            preselected = places.last();
    }

    // The callbacks hold the view weakly, so copies of them kept elsewhere don't prolong its life;
    // each call has to lock it first.
    const std::weak_ptr<PagesViewBuild> weak = self;
    using Dialog = Services::Modal::IModalService;
    Dialog::DoAddBlankPages addPages = [weak, insertion](InsertPageTargetItem place, bool isBefore,
                                                         std::int32_t count, Shared::Document::PaperSize size,
                                                         Shared::Types::Color::ColorComponents colour,
                                                         Shared::Document::Enumerations::PageOverlayMode pattern) {
        const auto view = weak.lock();
        if (!view)
            return NothingToInsert();
        return view->AddBlankPages(insertion, std::move(place), isBefore, count, size, colour, pattern);
    };
    // ImportPages takes no count or page list, so the two unnamed arguments go no further.
    Dialog::DoImportTemplatePages importPages = [weak, insertion](InsertPageTargetItem place, bool isBefore,
                                                                  std::int32_t, QList<std::uint32_t>,
                                                                  std::shared_ptr<Shared::Document::IDocument> source) {
        const auto view = weak.lock();
        if (!view)
            return NothingToInsert();
        return view->ImportPages(insertion, std::move(place), isBefore, std::move(source));
    };
    // No place chosen: an item that names no page of the build.
    auto showing = _modalService->ShowInsertTemplateView(std::move(importPages), std::move(addPages), places,
                                                         preselected.value_or(InsertPageTargetItem({}, {}, 0)));
    co_await std::move(showing);
}

SharedTask<void> PagesViewBuild::AddBlankPages(Insertion insertion, InsertPageTargetItem place, bool isBefore,
                                               std::int32_t count, Shared::Document::PaperSize size,
                                               Shared::Types::Color::ColorComponents colour,
                                               Shared::Document::Enumerations::PageOverlayMode pattern)
{
    const auto self = shared_from_this();
    // Returning here leaves FilesMade alone, so the dialog's next insertion can still take Id.
    if (count < 1)
        co_return;
    // Settled before the first suspension, and as a page entry rather than an index, so edits made
    // while the file is written don't shift it.
    auto target = GetPageToInsert(place, isBefore);
    const QString author = _appSettings->CurrentAuthor();
    // A local copy lets the writer capture the service itself instead of the view.
    auto pdfFileService = _pdfFileService;
    auto inserting = InsertFile(std::move(insertion), std::move(target),
                                [pdfFileService, author, count, size, colour, pattern](std::shared_ptr<IFile> file) {
                                    return CreateBlankPdfOnPool(pdfFileService, std::move(file), author, count, size,
                                                                pattern, colour);
                                });
    co_await std::move(inserting);
}

SharedTask<void> PagesViewBuild::ImportPages(Insertion insertion, InsertPageTargetItem place, bool isBefore,
                                             std::shared_ptr<Shared::Document::IDocument> source)
{
    const auto self = shared_from_this();
    // A null source fails here, before a folder is made or FilesMade is raised.
    Shared::Diagnostics::Guard::IsNotNull(source, "source");
    auto target = GetPageToInsert(place, isBefore);
    auto inserting = InsertFile(std::move(insertion), std::move(target), [source](std::shared_ptr<IFile> file) {
        return CopyDocumentOnPool(source, std::move(file));
    });
    co_await std::move(inserting);
}

SharedTask<void> PagesViewBuild::InsertFile(Insertion insertion, DocBuilderPagePtr target,
                                            std::function<SharedTask<void>(std::shared_ptr<IFile>)> write)
{
    const auto self = shared_from_this();
    // The first insertion sees 0 and takes Id, the second sees 1 and gets a new id. The count goes
    // up before any work, so a failed first insertion still uses up Id.
    const QString id = (*insertion.FilesMade)++ == 0 ? insertion.Id : Data::DocBuilderIds::NewId();
    const auto temp = _fileSystemService->AppData()->TempState();

    // The file, in a folder of its own.
    auto creatingFolder = temp->CreateOrOpenDirectory(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const auto folder = co_await std::move(creatingFolder);
    // Thrown outside the try, since there is no folder to clean up yet.
    if (!folder)
        throw IOException(QStringLiteral("Unable to create the folder of the inserted pages."));
    // Folders to remove if a later step fails; only those made by this call may be listed.
    QStringList made{folder->Path()};
    std::shared_ptr<Shared::Document::IDocument> document;
    bool inserted = false;
    // A catch handler can't contain co_await, so the exception is kept here and the clean-up runs
    // after the handler.
    std::exception_ptr failure;
    try {
        // Each insertion uses the same file name, which works because each has a folder of its
        // own.
        auto creatingFile =
            folder->CreateFile(QString::fromUtf16(BlankPageName), Shared::Services::Storage::CollisionOption::ReplaceExisting);
        const auto file = co_await std::move(creatingFile);
        if (!file)
            throw IOException(QStringLiteral("Unable to create the file of the inserted pages."));
        auto writing = write(file);
        // The content must be complete before Open reads the file and GetSize measures it.
        co_await std::move(writing);

        auto opening = _pdfFileService->Open(file, true);
        document = co_await std::move(opening);
        if (!document)
            throw IOException(QStringLiteral("Unable to open the inserted pages."));
        document->Initialize();
        auto sizing = file->GetSize();
        const std::uint64_t size = co_await std::move(sizing);

        auto openingThumbs = temp->CreateOrOpenDirectory(
            QString::fromUtf16(Serialization::DocBuilderSerializationService::ThumbnailFolderName));
        const auto thumbs = co_await std::move(openingThumbs);
        if (!thumbs)
            throw IOException(QStringLiteral("Unable to create the thumbnail folder."));
        // Asked before CreateOrOpenDirectory, after which the folder exists either way. A cache
        // that was already there stays out of the list, so a failed insertion doesn't delete its
        // thumbnails.
        const bool cacheExisted = QDir(thumbs->Path() + u'/' + id).exists();
        auto openingCache = thumbs->CreateOrOpenDirectory(id);
        const auto cache = co_await std::move(openingCache);
        if (!cache)
            throw IOException(QStringLiteral("Unable to create the thumbnail folder."));
        if (!cacheExisted)
            made.push_back(cache->Path());

        auto run = std::make_shared<Data::DocBuilderDocumentModel>(file, size, document, id, cache, insertion.Colors);
        // The only step that changes the build, kept until all the file work has succeeded; a
        // failure before it leaves the build as it was.
        _model->InsertDocuments({run}, target);
        // From here the run in the build uses the document, so the clean-up below must not dispose
        // it.
        inserted = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // Nothing of a failed insertion stays behind.
    if (document && !inserted) {
        // Closed before its folder is removed, since Windows can refuse to delete a file that is
        // open. An exception from Dispose is only logged, so the removal still runs and the caller
        // gets the first failure.
        try {
            document->Dispose();
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to close pages that were not inserted"));
        }
    }
    auto removing = RemoveFoldersOnPool(made);
    co_await std::move(removing);
    std::rethrow_exception(failure);
}

} // namespace Kestrova::DocumentBuilder::Views
