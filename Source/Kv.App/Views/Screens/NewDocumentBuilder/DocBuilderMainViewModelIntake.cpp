// How files come into the builder: picked, dropped, sent as files and sent
// as a whole build; each file becomes one run.
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMainViewModel.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IPdfFileService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderCardFolder.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QSet>

namespace Kestrova::Views::Screens::NewDocumentBuilder {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Services::Storage::CollisionOption;
using Shared::Types::Async::SharedTask;
using IDocument = Shared::Document::IDocument;

namespace {

// Bounds only the stem of the name. CopyToTemp appends the extension after the cut, so a long name
// never loses its type.
constexpr qsizetype MaxSentNameLength = 120;

// Compares the whole extension without regard to case, so ".PDF" matches a listed ".pdf". An empty
// extension matches only if the list holds an empty entry.
bool HasType(const QStringList& types, const QString& extension)
{
    for (const auto& type : types)
        if (type.compare(extension, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A sent name as one file-name component: no folders, no characters that
// cannot stand in a name, bounded in length, never empty.
QString SentFileName(const QString& name)
{
    QString clean;
    clean.reserve(name.size());
    // Each forbidden character becomes one underscore instead of being dropped, so the length
    // stays the same. For example, " ../Q1: plan" becomes " .._Q1_ plan" here, and trimming and
    // removing the leading dots then gives "_Q1_ plan".
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            clean.append(u'_');
        else
            clean.append(c);
    }
    clean = clean.trimmed();
    // A name made only of dots, such as "..", is emptied here and ends up as "Document".
    while (clean.startsWith(u'.'))
        clean.remove(0, 1);
    clean.truncate(MaxSentNameLength);
    // Trims again because removing dots can expose a leading space and the cut can leave a
    // trailing one. The fallback is checked after all the other steps, since any of them may have
    // emptied the name.
    return clean.trimmed().isEmpty() ? QStringLiteral("Document") : clean.trimmed();
}

// Takes the stored exception rather than being called inside a catch block, so callers can finish
// their clean-up first. The Member property tells the entry points apart, since they share one
// message.
void LogAddFailure(const std::exception_ptr& error, const QString& member)
{
    Logger::WithException(error)
        .AsError(QStringLiteral("DocBuilder: Failed AddFilesVoid"))
        .WithProperty(QStringLiteral("Member"), member)
        .Write();
}

} // namespace

// Returns without waiting for the picker. OpenPickedFiles turns failures into a notification and a
// log entry itself, because no caller awaits the result.
void DocBuilderMainViewModel::DoOpenFiles()
{
    Shared::Types::Async::FireAndForget(OpenPickedFiles(), QStringLiteral("Unable to add the files"));
}

SharedTask<void> DocBuilderMainViewModel::OpenPickedFiles()
{
    // Holds the model alive across every suspension below, as the other member coroutines that use
    // the model after a wait also do. It requires the model to be owned by a shared_ptr already,
    // which is what Create provides.
    auto self = shared_from_this();
    bool pushed = false;
    std::exception_ptr failure;
    try {
        auto picking = _services.FileSystem->BrowseForFiles(_services.FileSystem->AllFilesTypes());
        const auto picked = co_await std::move(picking);
        // Pushed only after the picker has returned, so the time the user spends choosing files
        // does not count as loading.
        PushLoading(true);
        pushed = true;
        QList<std::shared_ptr<IFile>> files(picked.begin(), picked.end());
        auto adding = AddIFileList(std::move(files));
        co_await std::move(adding);
    } catch (...) {
        failure = std::current_exception();
    }
    // AddIFileList catches what goes wrong while it makes the runs and shows its own notification,
    // so what arrives here is mainly a failure of the picker itself.
    if (failure) {
        ShowNotification(InfoBarSeverity::Error, QStringLiteral("ErrorAddingFilesTitle"),
                         QStringLiteral("ErrorAddingFilesMessage"));
        LogAddFailure(failure, QStringLiteral("DoOpenFiles"));
    }
    if (pushed || failure)
        PushLoading(false);
}

// Adds all the files or none. The runs are collected first and handed to the build in one call, so
// an exception on any file skips AddDocuments. A file that merely gives no document is left out
// and the rest go on.
SharedTask<void> DocBuilderMainViewModel::AddIFileList(QList<std::shared_ptr<IFile>> files)
{
    auto self = shared_from_this();
    std::exception_ptr failure;
    // Declared outside the try block so that the clean-up loop after the catch can still reach
    // documents that no run has taken over.
    QList<SharedTask<std::shared_ptr<IDocument>>> openings;
    try {
        // The PDFs are all opened at once on the storage threads, their
        // sizes and card folders asked for beside; each file is then turned
        // into its run in list order, so its messages, prompts and colours
        // come as they would one file after another.
        QList<RunStart> starts;
        starts.reserve(files.size());
        for (const auto& file : files) {
            // A null file still gets an empty entry, which keeps starts and openings at the same
            // indexes as files.
            starts.push_back(file ? StartRun(file, true) : RunStart());
            openings.push_back(starts.back().Opening);
        }
        QList<DocumentPtr> runs;
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (!files.at(i))
                continue;
            // Gives up this copy of the task before MakeRun takes over the opening. If it stayed,
            // the clean-up loop below would dispose a document that a finished run is using.
            openings[i] = {};
            // The index is the number of runs made so far, not the position in the list, so
            // skipped files leave no gap in the colours. If the first of three files is corrupt,
            // the second gets index 0 and the third index 1.
            auto making = MakeRun(files.at(i), static_cast<int>(runs.size()), {}, std::move(starts[i]));
            auto run = co_await std::move(making);
            if (run)
                runs.push_back(std::move(run));
        }
        _documentBuildModel->AddDocuments(std::move(runs));
    } catch (...) {
        failure = std::current_exception();
    }
    // Documents opened ahead for files a failure never reached.
    for (auto& opening : openings) {
        // Skips null files, files that are not PDFs and openings already handed to MakeRun. If the
        // second of three PDFs throws, entries 0 and 1 are already cleared, so only the third
        // document is awaited and disposed. The loop stands after the catch block because C++ does
        // not allow co_await inside a handler.
        if (!opening.IsValid())
            continue;
        try {
            auto left = opening;
            auto document = co_await std::move(left);
            if (document)
                document->Dispose();
        } catch (...) {
            // Its own failure matters no more than the one that stopped the list.
        }
    }
    if (failure) {
        ShowNotification(InfoBarSeverity::Error, QStringLiteral("ErrorAddingFilesTitle"),
                         QStringLiteral("ErrorAddingFilesMessage"));
        LogAddFailure(failure, QStringLiteral("AddIFileList"));
    }
}

SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
DocBuilderMainViewModel::CopyToTemp(const FileToDocBuilderArgs& args)
{
    // args is a reference that is read again after the first wait, so the caller must keep it
    // alive until this task ends. Both senders do: one holds the arguments in its own coroutine
    // frame, the other in its list of shared pointers.
    auto self = shared_from_this();
    if (!args.File)
        throw Shared::Diagnostics::Exception(QStringLiteral("No file was sent"));
    // The copy keeps its source's type, so an image stays an image.
    QString extension = args.File->Extension();
    if (extension.isEmpty() || extension.size() > 10)
        extension = QStringLiteral(".pdf");
    // A name that already ends in the type ("Report.pdf") is not doubled.
    QString name = args.Name;
    // "Report.PDF" sent with a ".pdf" file is cut to "Report" and saved as "Report.pdf". The size
    // test leaves a name that is nothing but the type alone: ".pdf" stays whole here, SentFileName
    // strips its dot, and the copy is named "pdf.pdf".
    if (name.endsWith(extension, Qt::CaseInsensitive) && name.size() > extension.size())
        name.chop(extension.size());
    auto temp = _services.FileSystem->AppData()->TempState();
    // Asks for a unique name, so sending two files with the same name does not overwrite the first
    // copy, which an earlier run may still be using.
    auto creating = temp->CreateFile(SentFileName(name) + extension, CollisionOption::GenerateUniqueName);
    auto copy = co_await std::move(creating);
    auto copying = args.File->CopyTo(copy, {});
    co_await std::move(copying);
    co_return copy;
}

SharedTask<void> DocBuilderMainViewModel::DoSendToDocBuilder(FileToDocBuilderArgs args)
{
    auto self = shared_from_this();
    // The builder is shown before loading is pushed and outside the try block. If showing it
    // fails, the exception goes straight to the caller and there is no loading state to undo.
    auto showing = _services.Workspace->ShowDocBuilder();
    co_await std::move(showing);
    PushLoading(true);
    std::exception_ptr failure;
    try {
        auto copying = CopyToTemp(args);
        auto copy = co_await std::move(copying);
        // Works on the temporary copy, so the run does not depend on the sender's file afterwards.
        // Absent pages become an empty list, which MakeRun takes as the whole document.
        auto making = GetDocumentModel(copy, 0, args.Pages.value_or(QList<std::uint32_t>{}));
        auto run = co_await std::move(making);
        if (run)
            _documentBuildModel->AddDocument(std::move(run));
        else
            Logger::AsInformation(QStringLiteral("Unable to send file to doc builder"))
                .WithProperty(QStringLiteral("Member"), QStringLiteral("DoSendToDocBuilder"))
                .Write();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and on failure alike, so the loading state is withdrawn before the
    // exception is passed on. Unlike AddIFileList, this shows no notification and leaves the
    // failure to the caller.
    PushLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

// Handles the requests strictly one after another, so a corrupt message or password prompt for one
// file is answered before the next file is copied. An exception on any request ends the loop with
// nothing added, while a request that gives no document is just left out.
SharedTask<void> DocBuilderMainViewModel::DoSendFilesToDocBuilder(QList<std::shared_ptr<FileToDocBuilderArgs>> args)
{
    auto self = shared_from_this();
    auto showing = _services.Workspace->ShowDocBuilder();
    co_await std::move(showing);
    PushLoading(true);
    std::exception_ptr failure;
    try {
        QList<DocumentPtr> runs;
        for (const auto& request : args) {
            if (!request)
                continue;
            auto copying = CopyToTemp(*request);
            auto copy = co_await std::move(copying);
            auto making = GetDocumentModel(copy, 0, request->Pages.value_or(QList<std::uint32_t>{}));
            auto run = co_await std::move(making);
            if (run)
                runs.push_back(std::move(run));
        }
        // The information entry is written only when no request gave a run. Partial success adds
        // what there is and logs nothing here.
        if (!runs.isEmpty())
        _documentBuildModel->AddDocuments(std::move(runs));
        else
            Logger::AsInformation(QStringLiteral("Unable to send file to doc builder"))
                .WithProperty(QStringLiteral("Member"), QStringLiteral("DoSendFilesToDocBuilder"))
                .Write();
    } catch (...) {
        failure = std::current_exception();
    }
    PushLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

SharedTask<void>
DocBuilderMainViewModel::DoSendModelToDocBuilder(std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> build)
{
    auto self = shared_from_this();
    // Only the concrete build model can be taken over. For null or another implementation the cast
    // gives null and the current build stays, but the builder is still shown. The model is set
    // first, so the screen comes up with the new build.
    if (auto concrete = std::dynamic_pointer_cast<DocumentBuilder::Data::DocBuilderBuildModel>(build))
        SetDocBuilderModel(std::move(concrete));
    auto showing = _services.Workspace->ShowDocBuilder();
    co_await std::move(showing);
}

SharedTask<DocBuilderMainViewModel::DocumentPtr>
DocBuilderMainViewModel::GetDocumentModel(std::shared_ptr<IFile> file, int index, QList<std::uint32_t> pages)
{
    // The file must not be null, since StartRun dereferences it at once. Nothing is opened ahead
    // here, so OpenPdf does the opening itself when MakeRun gets there.
    auto started = StartRun(file, false);
    return MakeRun(std::move(file), index, std::move(pages), std::move(started));
}

// Opening stays invalid when openPdf is false or the file is not a PDF, and OpenPdf reads that as
// "not opened yet". The id made here names the card folder and is later given to the run, so both
// must come from the same RunStart.
DocBuilderMainViewModel::RunStart DocBuilderMainViewModel::StartRun(const std::shared_ptr<IFile>& file, bool openPdf)
{
    RunStart started;
    started.PdfId = DocumentBuilder::Data::DocBuilderIds::NewId();
    // The size and the card folder are asked for while the file opens,
    // rather than one after another behind it.
    started.Sizing = file->GetSize();
    started.Folder = MakeCardFolder(started.PdfId);
    if (openPdf && HasType(_services.FileSystem->PdfFileTypes(), file->Extension()))
        started.Opening = _services.FileController->OpenPdf(file, true);
    return started;
}

SharedTask<DocBuilderMainViewModel::DocumentPtr>
DocBuilderMainViewModel::MakeRun(std::shared_ptr<IFile> file, int index, QList<std::uint32_t> pages,
                                 RunStart started)
{
    auto self = shared_from_this();
    const QString pdfId = started.PdfId;
    auto sizing = std::move(started.Sizing);
    auto folderMaking = std::move(started.Folder);
    auto opening = GetDocument(file, std::move(started.Opening));
    // The document is awaited first because it decides whether there is a run at all. A corrupt
    // file, an unsupported type or a refused password ends here with null.
    auto document = co_await std::move(opening);
    if (!document)
        co_return nullptr;
    const std::uint64_t size = co_await std::move(sizing);
    const auto colors = _documentBuildModel->GetColorTheme(pdfId, index);
    auto cache = co_await std::move(folderMaking);
    auto run = std::make_shared<DocumentBuilder::Data::DocBuilderDocumentModel>(file, size, document, pdfId, cache,
                                                                               colors);
    // Filters by page number in document order, ignoring the order and repeats of the request. For
    // pages numbered 1 to 5, a request of 4, 2, 2, 9 keeps 2 and 4. If no number matches, the
    // result is null rather than a run without pages.
    if (!pages.isEmpty()) {
        const QSet<std::uint32_t> wanted(pages.begin(), pages.end());
        QList<DocumentBuilder::Data::DocBuilderPagePtr> kept;
        for (const auto& page : run->Pages())
            if (wanted.contains(page->PageNumber()))
                kept.push_back(page);
        if (kept.isEmpty())
            co_return nullptr;
        run = std::make_shared<DocumentBuilder::Data::DocBuilderDocumentModel>(*run, std::move(kept));
    }
    co_return run;
}

SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>>
DocBuilderMainViewModel::MakeCardFolder(QString pdfId)
{
    auto self = shared_from_this();
    // The shared parent is made once for all the runs of this screen, and
    // again only after a failure.
    const bool failed = _thumbsFolder.IsCompleted() && !_thumbsFolder.IsCompletedSuccessfully();
    // The task is stored before this coroutine first waits, so runs started side by side find it
    // pending and share it instead of each creating the folder.
    if (!_thumbsFolder.IsValid() || failed)
        _thumbsFolder = _services.FileSystem->AppData()->TempState()->CreateOrOpenDirectory(
            QString::fromUtf16(ThumbsFolderName));
    // Awaits a copy, so that moving it into the wait leaves the member in place for the other
    // runs.
    auto thumbsOpening = _thumbsFolder;
    auto thumbs = co_await std::move(thumbsOpening);
    // The run's own folder is made by its first thumbnail: making ten
    // folders side by side cost more than opening the ten files.
    co_return std::make_shared<DocumentBuilder::Data::DocBuilderCardFolder>(std::move(thumbs), std::move(pdfId));
}

SharedTask<std::shared_ptr<IDocument>> DocBuilderMainViewModel::GetDocument(std::shared_ptr<IFile> file,
                                                                          SharedTask<std::shared_ptr<IDocument>> opened)
{
    auto self = shared_from_this();
    const QString extension = file->Extension();
    // Uses the same test as StartRun, so a task opened ahead can only arrive for this branch. The
    // other branches have no use for it.
    if (HasType(_services.FileSystem->PdfFileTypes(), extension)) {
        auto opening = OpenPdf(file, std::move(opened));
        co_return co_await std::move(opening);
    }
    const bool isImage = HasType(_services.FileSystem->SupportedImageFileTypes(), extension);
    // Images take precedence: a type found in both lists is converted as an image. After the check
    // below, isOffice being false therefore means an image.
    const bool isOffice = !isImage && HasType(_services.FileSystem->SupportedOfficeFileTypes(), extension);
    if (!isImage && !isOffice) {
        Logger::AsError(QStringLiteral("Unable to turn file into document"))
            .WithProperty(QStringLiteral("Extension"), extension)
            .WithProperty(QStringLiteral("Member"), QStringLiteral("GetDocumentModel"))
            .Write();
        co_return nullptr;
    }
    // The conversion runs on the pool; the PDF it made is opened back here,
    // so the corrupt message and the password prompt come up on the window.
    auto converting = ConvertOnPool(file, isOffice);
    auto converted = co_await std::move(converting);
    // Goes straight to OpenPdf, since the converted file is known to be a PDF and needs no test of
    // its extension. The empty task makes OpenPdf start the opening.
    auto opening = OpenPdf(std::move(converted), {});
    co_return co_await std::move(opening);
}

SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
DocBuilderMainViewModel::ConvertOnPool(std::shared_ptr<IFile> file, bool isOffice)
{
    // Everything needed from the model is copied into locals before the switch of thread. The
    // model belongs to the UI thread, so no member may be touched after ResumeOnThreadPool.
    auto pdfFiles = _services.PdfFiles;
    auto temp = _services.FileSystem->AppData()->TempState();
    const QString author = _services.AppSettings->CurrentAuthor();
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto creating = temp->CreateFile(DocumentBuilder::Data::DocBuilderIds::NewId(), CollisionOption::ReplaceExisting);
    auto target = co_await std::move(creating);
    if (isOffice) {
        auto writing = pdfFiles->CreatePdfFromOfficeDocument(file, file->Name(), author, target);
        co_await std::move(writing);
    } else {
        auto writing = pdfFiles->CreatePdfFromImage(file, file->Name(), author, 1, target);
        co_await std::move(writing);
    }
    co_return target;
}

// Returns a document ready for use, or null when the file is corrupt or stays locked. Once the
// document is open, both of those paths dispose it here, because the caller receives nothing it
// could dispose.
SharedTask<std::shared_ptr<IDocument>> DocBuilderMainViewModel::OpenPdf(std::shared_ptr<IFile> file,
                                                                      SharedTask<std::shared_ptr<IDocument>> opened)
{
    auto self = shared_from_this();
    // Uses the opening started ahead by StartRun when there is one, so the file is not opened
    // twice.
    auto opening = opened.IsValid() ? std::move(opened) : _services.FileController->OpenPdf(file, true);
    auto document = co_await std::move(opening);
    if (!document)
        co_return nullptr;
    if (document->IsCorrupt()) {
        auto telling = _services.Dialogs->ShowMessageOkOnly(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("CorruptDocDetectedTitle")),
            Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("CorruptDocDetectedMessage"), file->Name()));
        // Waits until the message is dismissed, which also holds back the next file in
        // AddIFileList and keeps the messages from piling up.
        co_await std::move(telling);
        document->Dispose();
        co_return nullptr;
    }
    if (document->IsPasswordProtected()) {
        auto prompt = std::make_shared<ViewModels::Dialogs::PasswordPromptFormViewModel>(document);
        prompt->SetTitle(Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("FileIsProtected"), file->Name().toUpper()));
        _services.LegacyModals->Enqueue(prompt);
        try {
            auto asking = prompt->Task();
            co_await std::move(asking);
        } catch (...) {
            // A cancelled prompt ends its task; what counts is IsUnlocked.
        }
        // Decides by the prompt's state, not by how its task ended, so a cancelled prompt and one
        // closed without the right password are treated the same: no run, and no error for the
        // list.
        if (!prompt->IsUnlocked()) {
            document->Dispose();
            co_return nullptr;
        }
    }
    // Comes last because it is meant only for a document that is neither corrupt nor still locked.
    document->Initialize();
    co_return document;
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
