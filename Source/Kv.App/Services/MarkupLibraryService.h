#pragma once

#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"

#include "Kv.Shared.Canvas.Model/Services/Clipboard/ClipboardLists.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Services {
class ICacheService;
class IFileSystemService;
class IPdfFileService;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Document::Data {
class DataAnnotationBase;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}

namespace Kestrova::Services {

// The saved-markup store: "Library/MarkupLibrary.json" in the local data
// folder, thumbnails, stamp images and snapshot documents in
// "Library/Resources", all through the cache service. One for the process;
// loading starts in the constructor. Adds and removes run one at a time.
class MarkupLibraryService final : public IMarkupLibraryService
{
public:
    using ClipboardElementList = ::Kestrova::Shared::Canvas::Model::Services::Clipboard::ClipboardElementList;
    // What the clipboard holds as copied elements, when anything.
    using ClipboardElements = std::function<std::optional<ClipboardElementList>()>;
    using IDirectory = ::Kestrova::Shared::Services::Storage::IDirectory;
    using AnnotationPtr = std::shared_ptr<::Kestrova::Shared::Document::Data::DataAnnotationBase>;

    static constexpr const char* MarkupLibraryFile = "MarkupLibrary.json";
    // Where an unreadable library file is kept before it is first rewritten.
    static constexpr const char* UnreadableLibraryFile = "MarkupLibrary.json.bad";
    static constexpr const char* LibraryFolder = "Library";
    static constexpr const char* ResourcesFolder = "Resources";
    static constexpr double ThumbnailScale = 2.0;

    // Throws ArgumentNullException naming the first missing argument.
    MarkupLibraryService(std::shared_ptr<ICacheService> cacheService,
                         std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings,
                         std::shared_ptr<IFileSystemService> fileSystemService,
                         std::shared_ptr<IPdfFileService> pdfFileService, ClipboardElements clipboardService);
    // A load still running ends without touching the service.
    ~MarkupLibraryService() override;

    const QList<MarkupPtr>& SavedMarkups() const override { return _markups; }
    MarkupPtr SelectedMarkup() const override { return _selectedMarkup; }
    void SetSelectedMarkup(MarkupPtr value) override;
    void SetSelectedMarkup(const QString& markupId) override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> InitializationTask() const override { return _initializationTask; }
    // The markup is built aside and joins the library, the file and the
    // event only when every element converted and its thumbnail was stored;
    // a failure removes the resources it wrote and fails the task.
    ::Kestrova::Shared::Types::Async::SharedTask<void> Add(QList<ElementPtr> elements) override;
    // Resources another markup still names stay.
    ::Kestrova::Shared::Types::Async::SharedTask<void> Remove(QString markupId) override;
    ::Kestrova::Shared::Types::Async::SharedTask<MarkupThumbnailUrl> GetThumbnailUrl(QString markupId) override;
    ::Kestrova::Shared::Types::Async::SharedTask<RecordPtr>
    ConvertToDataAnnotation(::Kestrova::SavedMarkupElement element,
                            std::shared_ptr<::Kestrova::Shared::Document::IPage> page) override;

    // The record as a saved element; none for no record. May give the
    // record an appearance or replace it. Resource keys it wrote are added
    // to written when given.
    ::Kestrova::Shared::Types::Async::SharedTask<std::optional<::Kestrova::SavedMarkupElement>>
    ToSavedMarkupElement(AnnotationPtr element, std::shared_ptr<QStringList> written = nullptr);
    // A failure is logged ("Failed to convert dto to data annotation
    // object") and gives what was built so far.
    ::Kestrova::Shared::Types::Async::SharedTask<RecordPtr>
    ToDataAnnotation(::Kestrova::SavedMarkupElement dto, std::shared_ptr<::Kestrova::Shared::Document::IPage> page);

    // Keys of the resources folder; an id that is empty or holds "/", "\"
    // or ".." is refused with an argument error.
    ::Kestrova::Shared::Types::Async::SharedTask<void> SaveResource(QString resourceId, QByteArray bytes);
    ::Kestrova::Shared::Types::Async::SharedTask<QByteArray> LoadResource(QString resourceId);
    ::Kestrova::Shared::Types::Async::SharedTask<void> RemoveResource(QString resourceId);
    static bool IsSafeResourceId(const QString& resourceId);

private:
    ::Kestrova::Shared::Types::Async::SharedTask<void> Initialize();
    ::Kestrova::Shared::Types::Async::SharedTask<void> SaveLibrary();
    ::Kestrova::Shared::Types::Async::SharedTask<void> KeepUnreadableFile();
    ::Kestrova::Shared::Types::Async::SharedTask<void> RemoveResources(QStringList resourceIds);
    ::Kestrova::Shared::Types::Async::SharedTask<AnnotationPtr> CopyForLibrary(ElementPtr element);
    ::Kestrova::Shared::Types::Async::SharedTask<void> SaveImage(AnnotationPtr element, std::shared_ptr<QStringList> written,
                                                                 std::shared_ptr<::Kestrova::SavedMarkupElement> saved);
    ::Kestrova::Shared::Types::Async::SharedTask<void> SaveSnapshot(AnnotationPtr element, std::shared_ptr<QStringList> written,
                                                                    std::shared_ptr<::Kestrova::SavedMarkupElement> saved);
    ::Kestrova::Shared::Types::Async::SharedTask<RecordPtr> CreateRecord(::Kestrova::SavedMarkupElement dto,
                                                                         std::shared_ptr<::Kestrova::Shared::Document::IPage> page);
    std::shared_ptr<IDirectory> Resources() const;

    std::shared_ptr<ICacheService> _cacheService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> _canvasSettings;
    std::shared_ptr<IPdfFileService> _pdfFileService;
    ClipboardElements _clipboardService;
    std::shared_ptr<IDirectory> _local;
    std::shared_ptr<IDirectory> _markupLibraryFolder;
    std::shared_ptr<IDirectory> _markupLibraryResourcesFolder;
    QList<MarkupPtr> _markups;
    MarkupPtr _selectedMarkup;
    // Set while the file on disk could not be read: it is kept aside once
    // before the first rewrite. The bytes when they could be read.
    bool _keepUnreadableFile = false;
    std::optional<QByteArray> _unreadableBytes;
    ::Kestrova::Shared::Types::Async::AsyncLock<> _changeLock;
    // False once the service is gone; the load started by the constructor
    // checks it after each wait.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    ::Kestrova::Shared::Types::Async::SharedTask<void> _initializationTask;
};

} // namespace Kestrova::Services
