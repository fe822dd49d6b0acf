/*
 * Saves a build as a record in the builds file plus a copy of each source document, and puts it
 * together again on load. Serialize takes a snapshot on the caller's thread and queues it;
 * SerializeWorker writes the newest snapshot of a batch and ends the tasks of the whole batch.
 * Save puts the copies in place before the file that refers to them, and Load follows the file
 * back to the copies. Both get the root folder from Initialize, whose state is guarded by a mutex.
 * RemoveUnusedFolders deletes build folders the file no longer names.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderSerializationService.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderSourceDocument.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderDtos.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderFileDate.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace Kestrova::DocumentBuilder::Serialization {

using Data::DocBuilderBuildModel;
using Data::DocBuilderDocumentModel;
using Data::DocBuilderIds;
using Data::DocBuilderPageModel;
using Kestrova::Shared::Diagnostics::Guard;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Services::Storage::CollisionOption;
using Kestrova::Shared::Services::Storage::DirectoryItemType;
using Kestrova::Shared::Services::Storage::IFile;

namespace {

QString BuildsName(const char16_t* name) { return QString::fromUtf16(name); }

// Any other number, such as 45 or -90, counts as no turn, so an odd rotation does not cost the
// build its page.
PageRotation BuildsRotation(std::int32_t value)
{
    switch (value) {
    case 90: return PageRotation::Clockwise90;
    case 180: return PageRotation::Clockwise180;
    case 270: return PageRotation::Clockwise270;
    default: return PageRotation::None;
    }
}

// The id may come straight from the file and be of any length, so the log gets its first 64
// characters at most.
void BuildsLogSkipped(const QString& what, const QString& id)
{
    Logger::AsWarning(QStringLiteral("Skipped a saved build's %1").arg(what)).WithProperty("Id", id.left(64)).Write();
}

// Takes the path by value, because the coroutine goes on after the switch of threads and needs its
// own copy. The switch keeps the blocking removal off the caller's thread.
Kestrova::Shared::Types::Async::SharedTask<void> DeleteBuildFolder(QString path)
{
    co_await Kestrova::Shared::Types::Async::ResumeOnThreadPool();
    // A link is no folder of ours: following it could delete elsewhere.
    if (QFileInfo(path).isSymLink()) {
        // Removes the link itself and leaves its target alone.
        if (!QFile::remove(path))
            throw Kestrova::Shared::Diagnostics::IOException(QStringLiteral("Unable to delete a build folder"));
        co_return;
    }
    if (!QDir(path).removeRecursively())
        throw Kestrova::Shared::Diagnostics::IOException(QStringLiteral("Unable to delete a build folder"));
}

} // namespace

DocBuilderSerializationService::DocBuilderSerializationService(
    std::shared_ptr<Services::IFileSystemService> fileSystemService,
    std::shared_ptr<Services::IPdfFileService> pdfFileService)
    : _fileSystemService(std::move(fileSystemService)), _pdfFileService(std::move(pdfFileService))
{
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_pdfFileService, "pdfFileService");
    // Made last, after both guards: the callback runs on this object and needs the two services in
    // place.
    _queue = std::make_unique<Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::BackgroundList<std::shared_ptr<PendingSave>>>(
        [this](std::vector<std::shared_ptr<PendingSave>> batch) { SerializeWorker(std::move(batch)); });
}

// The queue is closed first because its callback uses this object's members, which must still
// exist while a save runs.
DocBuilderSerializationService::~DocBuilderSerializationService()
{
    // Waits for a running save; what never ran is ended as cancelled.
    for (const auto& pending : _queue->Close())
        pending->Done.TrySetCanceled();
}

// The task ends when the batch holding this snapshot has been dealt with. It also succeeds if a
// newer snapshot was written in its place.
DocBuilderSerializationService::SharedTask<void> DocBuilderSerializationService::Serialize(const DocBuilderBuildModel& model)
{
    // Taken now, on the caller's thread: the worker never reads the live
    // build. The text is made on the worker, and only for the newest state.
    auto save = std::make_shared<PendingSave>();
    save->BuildId = model.Id();
    save->Root.Builds.push_back(DocBuilderBuildDto::From(model));
    // Runs of the same source need just one copy: runs of A, B and A give two entries.
    QStringList seen;
    for (const auto& document : model.Documents()) {
        if (seen.contains(document->PdfId()))
            continue;
        seen.push_back(document->PdfId());
        save->Copies.push_back({document->PdfId(), document->Source()});
    }
    // Fetched before the snapshot is moved into the queue; after the move save is null, and the
    // worker may already be at it.
    auto done = save->Done.Task();
    _queue->Add(std::move(save));
    return done;
}

void DocBuilderSerializationService::SerializeWorker(std::vector<std::shared_ptr<PendingSave>> batch)
{
    if (batch.empty())
        return;
    // A burst of changes writes only its newest state.
    const auto newest = batch.back();
    try {
        // Blocks until the write has ended, so the tasks below report success only once the newest
        // state is written.
        Kestrova::Shared::Types::Async::BlockingWait(Save(newest));
        for (const auto& pending : batch)
            pending->Done.TrySetResult();
    } catch (...) {
        const auto error = std::current_exception();
        Logger::Write(error, true, QStringLiteral("Failed to serialize doc builder session"));
        // The older snapshots fail along with the newest, as none of them was written.
        for (const auto& pending : batch)
            pending->Done.TrySetException(error);
    }
}

// The order matters: the builds file is written last, so if a copy fails the exception leaves the
// file as it was, still naming what it named before.
DocBuilderSerializationService::SharedTask<void> DocBuilderSerializationService::Save(std::shared_ptr<PendingSave> save)
{
    // The id becomes a folder name below, so it is checked before any folder is touched.
    if (!DocBuilderIds::IsValid(save->BuildId))
        throw Kestrova::Shared::Diagnostics::FormatException(QStringLiteral("The build's id cannot name a folder."));
    auto initializing = Initialize();
    const auto root = co_await std::move(initializing);
    auto opening = root->CreateOrOpenDirectory(save->BuildId);
    const auto buildFolder = co_await std::move(opening);
    for (const auto& [pdfId, source] : save->Copies) {
        // The document's record still goes into the file; Load makes the same check and skips it
        // there too.
        if (!DocBuilderIds::IsValid(pdfId)) {
            BuildsLogSkipped(QStringLiteral("source copy"), pdfId);
            continue;
        }
        auto openingDocuments = buildFolder->CreateOrOpenDirectory(BuildsName(DocumentsFolderName));
        const auto documents = co_await std::move(openingDocuments);
        auto checking = documents->Exists(pdfId);
        // A copy is written once per source and build folder. Later saves find it and write only
        // what is new.
        if (co_await std::move(checking))
            continue;
        // Written beside and renamed: a copy that exists is always whole.
        const QString partial = pdfId + QStringLiteral(".partial");
        // Replaces a partial file left behind by a save that was cut short.
        auto creating = documents->CreateFile(partial, CollisionOption::ReplaceExisting);
        const auto file = co_await std::move(creating);
        if (!file)
            throw Kestrova::Shared::Diagnostics::IOException(QStringLiteral("Unable to create a source copy"));
        auto saving = source->Document()->SaveAs(file);
        co_await std::move(saving);
        // A closed document writes nothing; an empty copy would stand for it.
        auto sizing = file->GetSize();
        if (co_await std::move(sizing) == 0)
            throw Kestrova::Shared::Diagnostics::IOException(QStringLiteral("A source copy came out empty"));
        auto renaming = file->Rename(pdfId);
        co_await std::move(renaming);
    }
    auto getting = GetActiveDocumentFile();
    const auto buildsFile = co_await std::move(getting);
    nlohmann::ordered_json json;
    // The root holds the one build that Serialize put in, so the file's text describes that build
    // alone.
    to_json(json, save->Root);
    auto writing = buildsFile->WriteText(QString::fromStdString(json.dump()));
    co_await std::move(writing);
}

// Opens the root folder once for all callers. The first one starts the opening, those who come
// while it runs wait for the same task, and later ones get the stored folder.
DocBuilderSerializationService::SharedTask<std::shared_ptr<DocBuilderSerializationService::IDirectory>>
DocBuilderSerializationService::Initialize()
{
    SharedTask<std::shared_ptr<IDirectory>> task;
    {
        std::lock_guard lock(_initializeMutex);
        if (_root)
            co_return _root;
        if (!_initializing) {
            auto folders = _fileSystemService->AppData();
            // Nothing has been stored in _initializing yet, so after this exception the next call
            // looks for the folder afresh.
            if (!folders || !folders->LocalVFolder())
                throw Kestrova::Shared::Diagnostics::IOException(QStringLiteral("The local folder is not ready."));
            _initializing = folders->LocalVFolder()->CreateOrOpenDirectory(BuildsName(RootFolderName));
        }
        // Copied out under the lock and awaited outside it: the coroutine may resume on another
        // thread, and a mutex has to be released by the thread that took it.
        task = *_initializing;
    }
    try {
        auto root = co_await std::move(task);
        std::lock_guard lock(_initializeMutex);
        _root = root;
        co_return root;
    } catch (...) {
        // The next caller tries again.
        std::lock_guard lock(_initializeMutex);
        _initializing.reset();
        throw;
    }
}

DocBuilderSerializationService::SharedTask<std::shared_ptr<IFile>> DocBuilderSerializationService::GetActiveDocumentFile()
{
    auto initializing = Initialize();
    const auto root = co_await std::move(initializing);
    // The first call creates the file, still without text; GetRootDto reads that as no builds.
    auto creating = root->CreateFile(BuildsName(BuildsFileName), CollisionOption::OpenIfExists);
    auto file = co_await std::move(creating);
    if (!file)
        throw Kestrova::Shared::Diagnostics::IOException(QStringLiteral("Unable to open the builds file"));
    co_return file;
}

// Null means that nothing is saved: a blank file or a JSON null. Text that cannot be read throws
// instead, and GetActiveBuilds depends on that difference before folders are deleted.
DocBuilderSerializationService::SharedTask<std::shared_ptr<DocBuilderRootDto>> DocBuilderSerializationService::GetRootDto()
{
    auto getting = GetActiveDocumentFile();
    const auto file = co_await std::move(getting);
    auto reading = file->ReadText();
    const QString text = co_await std::move(reading);
    if (text.trimmed().isEmpty())
        co_return nullptr;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::exception&) {
        // Hides the JSON library's exception, so callers see a FormatException for bad syntax just
        // as for a member of the wrong type.
        throw Kestrova::Shared::Diagnostics::FormatException(QStringLiteral("The builds file is no JSON."));
    }
    if (json.is_null())
        co_return nullptr;
    auto root = std::make_shared<DocBuilderRootDto>();
    from_json(json, *root);
    co_return root;
}

// Each failure of Load is logged and becomes null, so to the caller it looks the same as having no
// saved build.
DocBuilderSerializationService::SharedTask<std::shared_ptr<DocBuilderBuildModel>> DocBuilderSerializationService::Deserialize()
{
    try {
        auto loading = Load();
        co_return co_await std::move(loading);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to deserialize doc builder session"));
        co_return nullptr;
    }
}

// Restores the first build of the file; further ones are not read. Single documents or pages that
// no longer fit are left out, while a copy that is there but cannot be opened ends the whole load
// with an exception.
DocBuilderSerializationService::SharedTask<std::shared_ptr<DocBuilderBuildModel>> DocBuilderSerializationService::Load()
{
    auto reading = GetRootDto();
    const auto root = co_await std::move(reading);
    if (!root || root->Builds.isEmpty())
        co_return nullptr;
    const DocBuilderBuildDto& record = root->Builds.first();
    // The id was read from a file and is about to name folders, so it has to pass the same check
    // as in Save.
    if (!DocBuilderIds::IsValid(record.Id)) {
        BuildsLogSkipped(QStringLiteral("build"), record.Id);
        co_return nullptr;
    }
    auto build = std::make_shared<DocBuilderBuildModel>(record.Id);
    build->SetName(record.Name);
    auto initializing = Initialize();
    const auto folder = co_await std::move(initializing);
    auto openingBuild = folder->CreateOrOpenDirectory(record.Id);
    const auto buildFolder = co_await std::move(openingBuild);
    auto openingDocuments = buildFolder->CreateOrOpenDirectory(BuildsName(DocumentsFolderName));
    const auto documents = co_await std::move(openingDocuments);

    // Keyed by the source's id, so a copy is opened once however many runs use it, while runs
    // keeps the order of the file.
    QHash<QString, std::shared_ptr<DocBuilderDocumentModel>> sources;
    QList<std::shared_ptr<DocBuilderDocumentModel>> runs;
    for (const auto& entry : record.Documents) {
        if (!DocBuilderIds::IsValid(entry.Id)) {
            BuildsLogSkipped(QStringLiteral("document"), entry.Id);
            continue;
        }
        if (!sources.contains(entry.Id)) {
            auto checking = documents->Exists(entry.Id);
            if (!co_await std::move(checking))
                continue; // the copy is gone: the build loses this document
            auto gettingFile = documents->GetFile(entry.Id);
            const auto file = co_await std::move(gettingFile);
            if (!file)
                continue;
            auto opening = _pdfFileService->Open(file, true);
            const auto document = co_await std::move(opening);
            if (!document)
                throw Kestrova::Shared::Diagnostics::IOException(QStringLiteral("Unable to open a source copy"));
            document->Initialize();
            auto sizing = file->GetSize();
            const auto size = co_await std::move(sizing);
            // The number of sources opened so far serves as index: 0 for the first source, 1 for
            // the second. Further runs of a source do not count.
            const auto colors = build->GetColorTheme(entry.Id, static_cast<int>(sources.size()));
            // Thumbnails go to a folder per source id under the temporary state, apart from the
            // copies.
            auto openingThumbs =
                _fileSystemService->AppData()->TempState()->CreateOrOpenDirectory(BuildsName(ThumbnailFolderName));
            const auto thumbs = co_await std::move(openingThumbs);
            auto openingCache = thumbs->CreateOrOpenDirectory(entry.Id);
            const auto cache = co_await std::move(openingCache);
            // A date that cannot be read gives none and does not stop the load.
            const auto date = DocBuilderFileDate::Parse(entry.FileDate);
            sources.insert(entry.Id, std::make_shared<DocBuilderDocumentModel>(document, colors, entry.Id, cache,
                                                                               entry.FileName, QString(), date, size));
        }
        const auto& source = sources.value(entry.Id);
        const auto pageCount = source->Document()->PageCount();
        QList<Data::DocBuilderPagePtr> pages;
        for (const auto& page : entry.Pages) {
            // Page numbers start at 1. For a source of five pages, 1 and 5 pass while 0 and 6 are
            // dropped. The test for less than 1 comes first, so the cast to unsigned never sees a
            // negative number.
            if (page.PageNumber < 1 || static_cast<std::uint32_t>(page.PageNumber) > pageCount) {
                BuildsLogSkipped(QStringLiteral("page"), QString::number(page.PageNumber));
                continue;
            }
            auto sourcePage = source->Document()->GetPage(static_cast<std::uint32_t>(page.PageNumber));
            if (sourcePage)
                pages.push_back(std::make_shared<DocBuilderPageModel>(std::move(sourcePage),
                                                                      BuildsRotation(page.Rotation), QString()));
        }
        // A run without pages would take every page of its source.
        if (!pages.isEmpty())
            runs.push_back(std::make_shared<DocBuilderDocumentModel>(*source, std::move(pages)));
    }
    build->AddDocuments(std::move(runs));
    // Without this the user could undo the loading itself and be left with an empty build.
    build->ClearUndoRedoStack();
    co_return build;
}

// Lists the ids of all builds in the file, not just of the first. A blank file gives an empty list
// and is no failure; an exception is logged and clears IsComplete, telling the caller not to rely
// on the list.
DocBuilderSerializationService::SharedTask<DocBuilderSerializationService::ActiveBuilds>
DocBuilderSerializationService::GetActiveBuilds()
{
    ActiveBuilds active;
    try {
        auto reading = GetRootDto();
        const auto root = co_await std::move(reading);
        if (root) {
            for (const auto& build : root->Builds)
                active.Ids.push_back(build.Id);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true,
                      QStringLiteral("Unabled to get active builds from doc builder cache"));
        active.IsComplete = false;
    }
    co_return active;
}

// Compares the folders under the root with the ids in the file and deletes those without a match.
// If the file names no build, every build folder goes.
DocBuilderSerializationService::SharedTask<void> DocBuilderSerializationService::RemoveUnusedFolders()
{
    auto getting = GetActiveBuilds();
    const auto active = co_await std::move(getting);
    // An unreadable builds file must not cost the user the build it names.
    if (!active.IsComplete)
        co_return;
    auto initializing = Initialize();
    const auto root = co_await std::move(initializing);
    auto listing = root->GetItems();
    const auto items = co_await std::move(listing);
    for (const auto& item : items) {
        // The builds file lies in the same root and is passed over here, being no directory.
        if (!item || item->ItemType() != DirectoryItemType::Directory || active.Ids.contains(item->Name()))
            continue;
        auto deleting = DeleteBuildFolder(item->Path());
        // Folders are deleted one after another; the first failure reaches the caller and leaves
        // the rest in place.
        co_await std::move(deleting);
    }
}

} // namespace Kestrova::DocumentBuilder::Serialization
