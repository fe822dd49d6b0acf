/*
 * Keeps a library of saved markups: a list in memory, one library file, and a folder of resources
 * such as thumbnails. The constructor starts Initialize, which opens the folders and fills the
 * list. Add and Remove take the same lock, change the resources and the list, write the library
 * through SaveLibrary and then raise their event. A library file that could not be read is copied
 * aside before the first save replaces it. Resource names are checked before a file is saved,
 * loaded or deleted.
 */
#include "Kv.App/Services/MarkupLibraryService.h"

#include "Kv.App/Services/MarkupRenderService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/Services/NewCacheService/ICacheService.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QDir>
#include <QUuid>

#include <algorithm>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Data::DataMarkupBase;
using Shared::Document::Data::DataPageElementBase;
using Shared::Document::Data::DataSnapshot;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Rectangle2D;

namespace {

// Gives 36 characters of lower-case hex digits and hyphens, which pass IsSafeResourceId and so can
// serve as a file name.
QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

void CheckResourceId(const QString& resourceId)
{
    if (!MarkupLibraryService::IsSafeResourceId(resourceId))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The resource id is no plain file name."),
                                                     QStringLiteral("resourceId"));
}

} // namespace

MarkupLibraryService::MarkupLibraryService(
    std::shared_ptr<ICacheService> cacheService,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings,
    std::shared_ptr<IFileSystemService> fileSystemService, std::shared_ptr<IPdfFileService> pdfFileService,
    ClipboardElements clipboardService)
    : _cacheService(std::move(cacheService))
    , _canvasSettings(std::move(canvasSettings))
    , _pdfFileService(std::move(pdfFileService))
    , _clipboardService(std::move(clipboardService))
{
    Guard::IsNotNull(_cacheService, "cacheService");
    Guard::IsNotNull(_canvasSettings, "canvasSettings");
    Guard::IsNotNull(fileSystemService, "fileSystemService");
    Guard::IsNotNull(_pdfFileService, "pdfFileService");
    if (!_clipboardService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("clipboardService"));
    // A missing folder is not refused here; Initialize throws on the null _local.
    const auto folders = fileSystemService->AppData();
    _local = folders ? folders->LocalVFolder() : nullptr;
    // Stays last: Initialize uses _local and the cache service, and may start running before the
    // constructor returns.
    _initializationTask = Initialize();
}

MarkupLibraryService::~MarkupLibraryService()
{
    *_alive = false;
}

SharedTask<void> MarkupLibraryService::Initialize()
{
    if (!_local)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The local data folder is not there yet."));
    // Nobody awaits this load: the service may go while it waits.
    const std::shared_ptr<bool> alive = _alive;
    auto library = _local->CreateOrOpenDirectory(QString::fromLatin1(LibraryFolder));
    auto libraryFolder = co_await std::move(library);
    // The destructor may have run during the wait. This test follows the waits in this method and
    // comes before a member is touched again; the local copy of the pointer keeps the flag itself
    // readable.
    if (!*alive)
        co_return;
    _markupLibraryFolder = std::move(libraryFolder);
    auto resources = _markupLibraryFolder->CreateOrOpenDirectory(QString::fromLatin1(ResourcesFolder));
    auto resourcesFolder = co_await std::move(resources);
    if (!*alive)
        co_return;
    _markupLibraryResourcesFolder = std::move(resourcesFolder);

    QList<SavedMarkup> loaded;
    // Stays empty if the load throws, which skips the parsing below.
    std::optional<QByteArray> bytes;
    try {
        auto loading = _cacheService->Load(QString::fromLatin1(MarkupLibraryFile), _markupLibraryFolder);
        bytes = co_await std::move(loading);
    } catch (...) {
        if (!*alive)
            co_return;
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to load markups from local storage."));
        // The file may still hold markups although the read failed, so the next save must deal
        // with it before writing over it.
        _keepUnreadableFile = true;
    }
    if (!*alive)
        co_return;
    if (bytes) {
        try {
            loaded = SavedMarkupFile::Read(*bytes);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to deserialize Markups."));
            loaded.clear();
            _keepUnreadableFile = true;
            // The bytes are at hand in this case, so KeepUnreadableFile can store them without
            // reading the file again.
            _unreadableBytes = *bytes;
        }
    }
    for (auto& markup : loaded)
        _markups.append(std::make_shared<SavedMarkup>(std::move(markup)));
    // Raised after a failed load too, then with an empty list, so listeners learn that loading has
    // ended.
    MarkupsChanged.Raise();
}

void MarkupLibraryService::SetSelectedMarkup(MarkupPtr value)
{
    _selectedMarkup = std::move(value);
    SelectedMarkupChanged.Raise();
}

// An unknown id falls back to the first markup. With markups A and B, asking for C selects A; with
// an empty library the selection becomes null. The event is raised in each case.
void MarkupLibraryService::SetSelectedMarkup(const QString& markupId)
{
    MarkupPtr selected;
    for (const auto& markup : _markups) {
        if (markup->Id == markupId) {
            selected = markup;
            break;
        }
    }
    if (!selected && !_markups.isEmpty())
        selected = _markups.first();
    SetSelectedMarkup(std::move(selected));
}

// Runs at the start of each save and does nothing unless loading failed. If the file has to be
// read again and that throws, the exception leaves SaveLibrary before it writes, so the old file
// stays in place.
SharedTask<void> MarkupLibraryService::KeepUnreadableFile()
{
    if (!_keepUnreadableFile)
        co_return;
    QByteArray bytes;
    if (_unreadableBytes) {
        bytes = *_unreadableBytes;
    } else {
        // The read failed before: without its bytes the file is not replaced.
        auto loading = _cacheService->Load(QString::fromLatin1(MarkupLibraryFile), _markupLibraryFolder);
        bytes = co_await std::move(loading);
    }
    // A file of nothing but white space holds no markups to keep, so no copy is made.
    if (!bytes.trimmed().isEmpty()) {
        auto keeping = _cacheService->Save(QString::fromLatin1(UnreadableLibraryFile), bytes, _markupLibraryFolder);
        co_await std::move(keeping);
        Logger::AsWarning(QStringLiteral("The unreadable markup library was kept aside"))
            .WithProperty(QStringLiteral("File"), QString::fromLatin1(UnreadableLibraryFile))
            .Write();
    }
    // Reached only when the copy succeeded or none was needed. After a throw the flag stays set
    // and the next save tries again.
    _keepUnreadableFile = false;
    _unreadableBytes.reset();
}

// Writes the whole list each time, not just the change. Serializing is finished before the file is
// touched, so a failure there leaves the stored library as it was.
SharedTask<void> MarkupLibraryService::SaveLibrary()
{
    auto keeping = KeepUnreadableFile();
    co_await std::move(keeping);
    QByteArray bytes;
    try {
        QList<SavedMarkup> markups;
        for (const auto& markup : _markups)
            markups.append(*markup);
        bytes = SavedMarkupFile::Write(markups);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to serialize Markups."));
        throw;
    }
    auto saving = _cacheService->Save(QString::fromLatin1(MarkupLibraryFile), bytes, _markupLibraryFolder);
    co_await std::move(saving);
}

// Gives the record to store for an element, or null if there is nothing to store, which Add skips.
// A snapshot preview is rebuilt from two sources: page and bounds come from the preview, the PDF
// content from the first element on the clipboard list. Other elements are copied, and one that is
// no annotation throws.
SharedTask<MarkupLibraryService::AnnotationPtr> MarkupLibraryService::CopyForLibrary(ElementPtr element)
{
    const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
    if (annotation && annotation->Type() == AnnotationType::SnapshotPreview) {
        const auto list = _clipboardService();
        if (!list || list->CopyElements().isEmpty())
            co_return nullptr;
        const auto copied = std::dynamic_pointer_cast<DataSnapshot>(list->CopyElements().first());
        if (!copied)
            co_return nullptr;
        co_return DataSnapshot::CreateNew(element->Page(), element->Bounds(), _canvasSettings->CurrentAuthor(),
                                          copied->Appearance() ? copied->Appearance()->PdfReferenceContent() : nullptr);
    }
    const auto record = std::dynamic_pointer_cast<Shared::Document::Data::DataAnnotationBase>(
        DataPageElementBase::CreateCopy(element, true));
    if (!record)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Only annotations can be saved to the library."),
                                                     QStringLiteral("elements"));
    co_return record;
}

SharedTask<void> MarkupLibraryService::Add(QList<ElementPtr> elements)
{
    // Held until the coroutine ends, so an Add or Remove started meanwhile waits until this one
    // has saved or rolled back.
    auto held = co_await _changeLock.Lock();
    QList<ElementPtr> ordered;
    for (const auto& element : elements) {
        if (element)
            ordered.append(element);
    }
    // Lower elements come first, so the saved order is the stacking order. Equal values keep the
    // order given: Z indexes 3, 1, 3 become 1, first 3, second 3.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ElementPtr& a, const ElementPtr& b) { return a->ZIndex() < b->ZIndex(); });

    auto markup = std::make_shared<SavedMarkup>();
    markup->Id = NewId();
    QList<std::shared_ptr<DataMarkupBase>> records;
    Rectangle2D bounds;
    // Collects the names of resources stored for this markup. The conversion shares the list, so
    // the rollback also knows the names it added before a failure.
    const auto written = std::make_shared<QStringList>();
    // C++ allows no co_await inside a catch handler, so the exception is kept here and the cleanup
    // runs after the try block.
    std::exception_ptr failure;
    try {
        for (const auto& element : ordered) {
            auto copying = CopyForLibrary(element);
            const AnnotationPtr record = co_await std::move(copying);
            if (!record)
                continue;
            record->SetIndex(-1);
            // Records of other types are still saved with the markup but are not drawn in the
            // thumbnail.
            if (auto markupRecord = std::dynamic_pointer_cast<DataMarkupBase>(record))
                records.append(std::move(markupRecord));
            auto converting = ToSavedMarkupElement(record, written);
            auto saved = co_await std::move(converting);
            if (saved)
                markup->Elements.append(std::move(*saved));
            bounds = bounds.Union(element->Bounds());
        }
        markup->Bounds = bounds;
        const MarkupRenderService renderer;
        auto rendering = renderer.RenderElementsAsImage(records, bounds, ThumbnailScale, nullptr);
        const QByteArray thumbnail = co_await std::move(rendering);
        auto storing = SaveResource(markup->ImageFilename(), thumbnail);
        // Noted before the wait, so a file left half written by a failed save is removed as well.
        written->append(markup->ImageFilename());
        co_await std::move(storing);
        // SaveLibrary writes what _markups holds, so the markup has to be in the list first. If
        // the save fails it is taken out again, and the list matches what listeners were told.
        _markups.append(markup);
        try {
            auto saving = SaveLibrary();
            co_await std::move(saving);
        } catch (...) {
            _markups.removeAll(markup);
            throw;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        auto removing = RemoveResources(*written);
        co_await std::move(removing);
        std::rethrow_exception(failure);
    }
    MarkupAdded.Raise(markup);
}

// A failure is logged and the loop goes on, so one stuck file does not keep the others, and the
// exception Add is about to rethrow is not replaced by one from the cleanup.
SharedTask<void> MarkupLibraryService::RemoveResources(QStringList resourceIds)
{
    for (const auto& id : resourceIds) {
        try {
            auto removing = RemoveResource(id);
            co_await std::move(removing);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Failed to remove a markup library resource"));
        }
    }
}

SharedTask<void> MarkupLibraryService::Remove(QString markupId)
{
    auto held = co_await _changeLock.Lock();
    QList<MarkupPtr> matching;
    // Ids still used by the markups that stay. If markups A and B both use image x, removing A
    // leaves x on disk; removing B later deletes it.
    QStringList kept;
    for (const auto& markup : _markups) {
        if (markup->Id == markupId) {
            matching.append(markup);
        } else {
            for (const auto& element : markup->Elements)
                kept.append(element.ResourceId);
        }
    }
    QList<SharedTask<void>> deletions;
    for (const auto& markup : matching) {
        for (const auto& element : markup->Elements) {
            // A stamp's image keeps its id when it is saved twice.
            if (!element.ResourceId.isEmpty() && !kept.contains(element.ResourceId))
                deletions.append(RemoveResource(element.ResourceId));
        }
        deletions.append(RemoveResource(markup->ImageFilename()));
    }
    for (auto& deletion : deletions)
        co_await std::move(deletion);
    qsizetype removed = 0;
    for (const auto& markup : matching)
        removed += _markups.removeAll(markup);
    // An unknown id ends here, without a save or an event.
    if (removed == 0)
        co_return;
    auto saving = SaveLibrary();
    co_await std::move(saving);
    MarkupRemoved.Raise(markupId);
}

// Gives an empty result, not an exception, when the id is no plain file name or no such file
// exists. The scale returned is the one Add renders thumbnails with.
SharedTask<MarkupThumbnailUrl> MarkupLibraryService::GetThumbnailUrl(QString markupId)
{
    if (!IsSafeResourceId(markupId))
        co_return MarkupThumbnailUrl{};
    auto asking = _cacheService->Exists(markupId, Resources());
    const bool exists = co_await std::move(asking);
    if (!exists)
        co_return MarkupThumbnailUrl{};
    co_return MarkupThumbnailUrl{QDir(Resources()->Path()).filePath(markupId), ThumbnailScale};
}

SharedTask<IMarkupLibraryService::RecordPtr>
MarkupLibraryService::ConvertToDataAnnotation(SavedMarkupElement element, std::shared_ptr<Shared::Document::IPage> page)
{
    return ToDataAnnotation(std::move(element), std::move(page));
}

// Refuses blank names, both kinds of slash and two dots in a row, so a name cannot lead out of the
// resources folder. Thus a/b and .. fail, and so does a..b, while a.b passes.
bool MarkupLibraryService::IsSafeResourceId(const QString& resourceId)
{
    return !resourceId.trimmed().isEmpty() && !resourceId.contains(u'/') && !resourceId.contains(u'\\')
           && !resourceId.contains(QStringLiteral(".."));
}

// Until Initialize has opened the folder this throws, so callers do not pass a null directory on
// to the cache service.
std::shared_ptr<MarkupLibraryService::IDirectory> MarkupLibraryService::Resources() const
{
    if (!_markupLibraryResourcesFolder)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The markup library is not initialised."));
    return _markupLibraryResourcesFolder;
}

// The name and the bytes are taken by value so that they last through the wait. The name is
// checked before the cache service is asked to write.
SharedTask<void> MarkupLibraryService::SaveResource(QString resourceId, QByteArray bytes)
{
    CheckResourceId(resourceId);
    auto saving = _cacheService->Save(resourceId, bytes, Resources());
    co_await std::move(saving);
}

SharedTask<QByteArray> MarkupLibraryService::LoadResource(QString resourceId)
{
    CheckResourceId(resourceId);
    auto loading = _cacheService->Load(resourceId, Resources());
    co_return co_await std::move(loading);
}

SharedTask<void> MarkupLibraryService::RemoveResource(QString resourceId)
{
    CheckResourceId(resourceId);
    auto deleting = _cacheService->Delete(resourceId, Resources());
    co_await std::move(deleting);
}

} // namespace Kestrova::Services
