/*
 * Takes a build from its page data to an open tab: reads the model, has the PDF written into a
 * scratch folder on a pool thread, opens that file as a temporary document, removes the folder and
 * shows the document with a receipt. Any failure or stop between creating the file and opening the
 * document leaves through one exit, which disposes of an opened document, deletes the folder and
 * rethrows. The stop token is last looked at right after opening; a later stop has no effect.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderService.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderReceipt.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QDir>

namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts {

using Kestrova::Shared::Diagnostics::Guard;
using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Diagnostics::IOException;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Types::Async::SharedTask;

namespace {

// BuildNameWithoutPdfExtension chops a fixed four characters, the length of this text, so the two
// must change together.
constexpr auto kBuildPdfExtension = u".pdf";

// Removes one extension in any letter case: "Report.PDF" gives "Report", and "a.pdf.pdf" gives
// "a.pdf".
QString BuildNameWithoutPdfExtension(const QString& name)
{
    return name.endsWith(QString::fromUtf16(kBuildPdfExtension), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// The scratch folder and whatever the build left in it.
SharedTask<void> RemoveBuildScratchFolder(QString path)
{
    // Deleting many files can block, so it happens on the pool. The path is taken by value and
    // therefore lives as long as the coroutine.
    co_await Kestrova::Shared::Types::Async::ResumeOnThreadPool();
    // removeRecursively reports failure by its result, not by an exception. A folder that can't be
    // deleted costs a log line and doesn't replace the build's own outcome.
    if (!QDir(path).removeRecursively())
        Logger::AsWarning(QStringLiteral("Unable to remove a build's scratch folder")).Write();
}

// The writer works where it is called: off the UI thread, whose flow is
// posted back to it when the write completes.
SharedTask<void> WriteBuildOffThread(std::shared_ptr<Services::IPdfFileService> pdfFileService,
                                     std::shared_ptr<Shared::Services::Storage::IFile> file, QString title,
                                     QString author, Shared::Document::BuildDocumentsData data, std::stop_token stop,
                                     std::function<void(double)> progress)
{
    // Everything below runs on a pool thread, including the call that starts the writer, so work
    // it does before its first suspension doesn't hold up the UI either.
    co_await Kestrova::Shared::Types::Async::ResumeOnThreadPool();
    auto writing = pdfFileService->BuildDocument(std::move(file), std::move(title), std::move(author), std::move(data),
                                                 stop, std::move(progress));
    co_await std::move(writing);
}

} // namespace

DocBuilderService::DocBuilderService(std::shared_ptr<const ICanvasSettings> appSettings,
                                     std::shared_ptr<Services::IFileSystemService> fileSystemService,
                                     std::shared_ptr<Services::IPdfFileService> pdfFileService,
                                     std::shared_ptr<Services::IDocumentsController> documentController,
                                     std::shared_ptr<Services::IDocumentHostService> documentHostService,
                                     std::shared_ptr<Services::IWorkspaceService> workspaceService)
    : _appSettings(std::move(appSettings)),
      _fileSystemService(std::move(fileSystemService)),
      _pdfFileService(std::move(pdfFileService)),
      _documentController(std::move(documentController)),
      _documentHostService(std::move(documentHostService)),
      _workspaceService(std::move(workspaceService))
{
    // The parameters have been moved from, so the members are checked. They are checked in
    // constructor order, and the first missing service is the one named.
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_pdfFileService, "pdfFileService");
    Guard::IsNotNull(_documentController, "documentController");
    Guard::IsNotNull(_documentHostService, "documentHostService");
    Guard::IsNotNull(_workspaceService, "workspaceService");
}

// " a/b?.pdf " becomes "a_b_.pdf": trimmed, extension removed, forbidden characters replaced,
// extension added again.
QString DocBuilderService::OutputFileName(const QString& name)
{
    // The extension goes before the cut to MaxNameLength, so a long name can't lose half of it and
    // "x.pdf" doesn't end up as "x.pdf.pdf".
    QString stem = BuildNameWithoutPdfExtension(name.trimmed());
    for (QChar& c : stem) {
        // Control characters, both path separators and the other characters Windows refuses in
        // file names. Each is replaced one for one, so the length stays the same.
        const bool forbidden = c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' ||
                               c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|';
        if (forbidden)
            c = u'_';
    }
    // The second trim removes a space that the cut may have left at the end. The limit covers the
    // stem alone; with the extension the result can reach 124 characters.
    stem = stem.left(MaxNameLength).trimmed();
    // "." and ".." name folders, not files.
    while (stem.endsWith(u'.'))
        stem.chop(1);
    // Reached by a blank name, by ".pdf" alone and by names made of dots only, such as "..", which
    // the loop above empties.
    if (stem.isEmpty())
        stem = BuildNameWithoutPdfExtension(QString::fromUtf16(DocumentBuilder::Data::DocBuilderBuildModel::CombinedName));
    return stem + QString::fromUtf16(kBuildPdfExtension);
}

SharedTask<void> DocBuilderService::BuildDocument(std::shared_ptr<DocumentBuilder::Data::DocBuilderBuildModel> model,
                                                  std::function<void(double)> progress, std::stop_token stop)
{
    Guard::IsNotNull(model, "model");
    // 1. What to write, read now: the build may change while it is written.
    auto data = model->GetBuildDocumentData();
    // An empty build is refused before the scratch folder is created, so there is nothing to clean
    // up.
    if (data.PageCount() == 0)
        throw InvalidOperationException(QStringLiteral("The build has no pages to write."));
    // Read before the first co_await, like the page data, so that the file, the PDF title, the tab
    // and the receipt agree even if the build is renamed meanwhile.
    const QString name = model->Name();
    const QString author = _appSettings->CurrentAuthor();

    // 2. and 3. The output goes into a scratch folder of its own.
    auto temp = _fileSystemService->AppData()->TempState();
    auto creatingFolder = temp->CreateOrOpenDirectory(DocumentBuilder::Data::DocBuilderIds::NewId());
    const auto scratch = co_await std::move(creatingFolder);
    const QString scratchPath = scratch->Path();
    // These three outlive the try block: the cleanup needs doc and failure, and the receipt needs
    // size.
    std::shared_ptr<Services::IDocumentHost::ContextDoc> doc;
    std::uint64_t size = 0;
    std::exception_ptr failure;
    try {
        auto creatingFile =
            scratch->CreateFile(OutputFileName(name), Shared::Services::Storage::CollisionOption::GenerateUniqueName);
        // A null file is turned into an exception so that it takes the same cleanup path as any
        // other failure.
        const auto file = co_await std::move(creatingFile);
        if (!file)
            throw IOException(QStringLiteral("Unable to create the build's file."));

        // 4. The writer runs off this thread and stops on the token.
        auto writing = WriteBuildOffThread(_pdfFileService, file, name, author, std::move(data), stop,
                                           std::move(progress));
        co_await std::move(writing);
        // A stop that came while the last pages were written still stops:
        // no tab opens for a build the user cancelled.
        Kestrova::Shared::Types::Async::ThrowIfCancellationRequested(stop);

        // 5.
        auto sizing = file->GetSize();
        // Measured after the writer has finished and before the folder is removed, the only span
        // in which the file is complete and still there.
        size = co_await std::move(sizing);

        // 6. The tab gets its own copy; the written file is removed.
        auto opening = _documentController->CreateTemporaryDoc(file, BuildNameWithoutPdfExtension(name));
        const auto response = co_await std::move(opening);
        doc = response.Result();
        if (!doc)
            throw IOException(QStringLiteral("Unable to open the built document."));
        // Opening a large build takes a while: a stop meanwhile opens no tab.
        Kestrova::Shared::Types::Async::ThrowIfCancellationRequested(stop);
    } catch (...) {
        // C++ allows no co_await inside a catch handler, so the exception is kept and the
        // asynchronous cleanup follows outside. doc is set here only when the stop came after
        // opening; no tab owns it yet, so it is disposed of here.
        failure = std::current_exception();
        if (doc)
            doc->Dispose();
    }
    if (failure) {
        // A stopped or failed build leaves no partial output behind.
        auto removing = RemoveBuildScratchFolder(scratchPath);
        co_await std::move(removing);
        // The caller gets the original exception, so a cancellation still arrives as a
        // cancellation.
        std::rethrow_exception(failure);
    }

    // 7. and 8.
    auto host = _documentHostService->CreateWithDocument(doc);
    // The page count comes from the opened document, not from the page data counted at the start.
    auto receipt = std::make_shared<DocBuilder::Contracts::DocBuilderReceipt>(
        model, name, size, static_cast<int>(doc->PageCount().Value()));

    // 9. The whole scratch folder goes, not only the file.
    auto removing = RemoveBuildScratchFolder(scratchPath);
    co_await std::move(removing);

    // 10.
    if (auto documentHost = std::dynamic_pointer_cast<Services::DocumentHost>(host))
        documentHost->SetDocBuilderReceipt(receipt);
    else
        Logger::AsWarning(QStringLiteral("The built document's tab takes no receipt")).Write();
    // Comes last, so the host already carries its receipt when the workspace gets it.
    _workspaceService->SetDocumentHost(host);
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts
