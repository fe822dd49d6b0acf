/*
 * Keeps the colour and template lists in memory and hands them out through plain getters, while
 * changes to them and anything that reads files or the cloud come back as tasks. Create is the way
 * in, since the object has to be owned by a shared_ptr. Cloud changes enter through
 * OnDocumentTemplatesChanged and account changes through OnAccountStateChanged, with Post as the
 * way back to the creating thread. A getter returns whatever is held at that moment, so a caller
 * that needs the start-up data awaits WaitForInitialization first.
 */
#pragma once

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"

#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Kestrova::AppData::User {
// Forward declarations are enough for the services: the class holds them by shared_ptr, which
// needs the full type where the pointer is first made, not where it is stored or destroyed.
class AppUserKestrovaAccountSystemState;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
class IDownloadService;
}
namespace Kestrova::Services {
class ICacheService;
class IFileSystemService;
class IPdfFileService;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

class IDocumentTemplateOperations;

// The page backgrounds of the application: the colour table with the user's
// own colours in "CustomOverlayColors.json", the standard catalogue and the
// user's cloud templates, kept in step with the cloud cache. Made once, on
// the UI thread, whose event loop then receives the cache's changes and the
// sign-in state's; every member is used there.
class DocumentTemplateService final : public Services::CustomTemplate::IDocumentTemplateService,
                                      public Shared::Foundation::NotifyBase2,
                                      public std::enable_shared_from_this<DocumentTemplateService>
{
    // Key for the constructor. std::make_shared needs a public constructor, but code outside the
    // class cannot name this type and is led to Create instead.
    struct PrivateToken
    {
    };

public:
    static constexpr const char* CustomOverlayColorsFile = "CustomOverlayColors.json";

    using CanvasSettings = Shared::Canvas::Model::Services::Settings::ICanvasSettings;
    using AccountState = AppData::User::AppUserKestrovaAccountSystemState;

    // Every service is required (ArgumentNullException naming it) except
    // cacheService: none gives the service a cache of its own.
    static std::shared_ptr<DocumentTemplateService>
    Create(std::shared_ptr<CanvasSettings> appSettings, std::shared_ptr<AccountState> userAccountState,
           std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
           std::shared_ptr<Services::IPdfFileService> pdfFileService,
           std::shared_ptr<IDocumentTemplateOperations> documentTemplateOperations,
           std::shared_ptr<Cloud::Services::IDocumentService> documentService,
           std::shared_ptr<Cloud::IDataRepository> dataRepository,
           std::shared_ptr<Services::IFileSystemService> fileSystemService,
           std::shared_ptr<Services::ICacheService> cacheService = nullptr);

    // Public for std::make_shared alone. While it runs no shared_ptr owns the object yet, so
    // shared_from_this would throw std::bad_weak_ptr here; work that needs it belongs in a later
    // step.
    DocumentTemplateService(PrivateToken, std::shared_ptr<CanvasSettings> appSettings,
                            std::shared_ptr<AccountState> userAccountState,
                            std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                            std::shared_ptr<Services::IPdfFileService> pdfFileService,
                            std::shared_ptr<IDocumentTemplateOperations> documentTemplateOperations,
                            std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                            std::shared_ptr<Cloud::IDataRepository> dataRepository,
                            std::shared_ptr<Services::IFileSystemService> fileSystemService,
                            std::shared_ptr<Services::ICacheService> cacheService);
    ~DocumentTemplateService() override;

    // Not const, so a read may change the service. The field behind it is optional while the
    // result is not, so a colour has to be found even when none is held.
    ColorOption SelectedColorOption() override;
    void SetSelectedColorOption(ColorOption value) override;
    QList<ColorOption> StandardColorOptions() const override;
    // Refers to the live list, which later changes alter. Copy it before a co_await or before a
    // loop that adds or removes colours; PageCustomColorViewModel takes such a copy when it is
    // made.
    const QList<ColorOption>& CustomColorOptions() const override { return _customColorOptions; }
    const QList<ColorOption>& AllColorOptions() const override { return _allColorOptions; }
    SharedTask<void> AddCustomColor(ColorOption colorOption) override;
    SharedTask<void> RemoveCustomColor(ColorOption colorOption) override;

    const TemplateCatalogue& StandardTemplates() const override { return _standardTemplates; }
    std::int32_t MaxCustomTemplateCount() const override { return 20; }
    std::int32_t MaxTemplateNameLength() const override { return 150; }
    // Also the live list: a reference kept across a refresh shows the new content, and iterators
    // into it do not survive a change.
    const TemplateList& DocumentTemplates() const override { return _documentTemplates; }
    // More than are held gives the held list itself (sharing its data).
    TemplateList GetDocumentTemplates(std::uint32_t numberOfTemplates) const override;
    // Strings and pointers come by value, so a coroutine keeps its own copies in its frame and the
    // caller's may go while the upload is suspended. The same holds for the overload that takes a
    // page.
    SharedTask<bool> AddTemplate(std::shared_ptr<Shared::Services::Storage::IFile> file, std::int32_t pageNo,
                                 QString name, Shared::Document::PaperSize paperSize, bool isFlattenAnnots,
                                 std::shared_ptr<Shared::Document::IDocument> document,
                                 std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail) override;
    SharedTask<bool> AddTemplate(std::shared_ptr<Shared::Document::IPage> page, std::int32_t pageNo, QString name,
                                 Shared::Document::PaperSize paperSize, bool isFlattenAnnots,
                                 std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail) override;
    SharedTask<bool> RemoveTemplate(QString templateId) override;
    SharedTask<bool> EditTemplateName(QString templateId, QString name) override;
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetTemplateFile(QString templateId) override;
    SharedTask<void> RefreshCloudTemplates() override;
    bool HasRefreshedCloudTemplatesAtLeastOnce() const override { return _hasRefreshedCloudTemplatesAtLeastOnce; }
    SharedTask<QByteArray> GetTemplateThumbnail(QString templateId) override;
    SharedTask<std::shared_ptr<Shared::Document::IDocument>> GetTemplateDocument(QString templateId) override;
    // One slot, not a queue: null until a template is set, and a later one replaces it. A listener
    // should read it while handling the notification. RemovedTemplateId has one slot too.
    std::shared_ptr<DocumentTemplate> AddedTemplate() const override { return _addedTemplate; }
    QString RemovedTemplateId() const override { return _removedTemplateId; }
    SharedTask<void> WaitForInitialization() override;

    // The 14 colours a user starts with.
    static QList<ColorOption> DefaultCustomColorOptions();
    // The colour file's content for these colours.
    static QByteArray SerializeColorOptions(const QList<ColorOption>& options);
    // Throws for text that is not such a list.
    static QList<ColorOption> DeserializeColorOptions(const QByteArray& text);

private:
    // Separate from the constructor, because shared_from_this and weak_from_this work only once a
    // shared_ptr owns the object.
    void Start();
    SharedTask<void> Initialize();
    // The arguments are borrowed for the length of the call. Work that is posted or suspended must
    // copy what it needs from them.
    void OnDocumentTemplatesChanged(const Cloud::Events::DocumentTemplatesDataEventArgs& args);
    void OnAccountStateChanged(const QString& propertyName);
    // Takes its own list, so a colour added or removed while the write is suspended does not alter
    // what is being written. QList shares its data until one side changes, which keeps the copy
    // cheap.
    SharedTask<void> SaveCustomColors(QList<ColorOption> options);
    // Runs on the thread the service was made on.
    void Post(std::function<void(DocumentTemplateService&)> action);
    void SetAddedTemplate(std::shared_ptr<DocumentTemplate> value);
    void SetRemovedTemplateId(const QString& value);
    // The id is borrowed: if it is a member of a held template, copy it first, or removing that
    // template would leave the reference dangling.
    void RemoveHeldTemplates(const QString& templateId);

    std::shared_ptr<CanvasSettings> _appSettings;
    std::shared_ptr<AccountState> _userAccountState;
    std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    std::shared_ptr<Services::IPdfFileService> _pdfFileService;
    std::shared_ptr<IDocumentTemplateOperations> _documentTemplateOperations;
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    // The constructor receives the file system service, but the class keeps just this directory.
    std::shared_ptr<Shared::Services::Storage::IDirectory> _local;
    std::shared_ptr<Services::ICacheService> _cacheService;

    // Empty until a colour is known, which sets "nothing chosen yet" apart from a real colour with
    // zero components.
    std::optional<ColorOption> _selectedColorOption;
    // These lists have no mutex: they rely on use from the one thread. _colorsLock orders
    // coroutines that suspend there, not threads.
    QList<ColorOption> _customColorOptions;
    QList<ColorOption> _allColorOptions;
    TemplateList _documentTemplates;
    TemplateCatalogue _standardTemplates;
    std::shared_ptr<DocumentTemplate> _addedTemplate;
    QString _removedTemplateId;
    bool _hasRefreshedCloudTemplatesAtLeastOnce = false;

    // Colour changes and their writes, one at a time.
    Shared::Types::Async::AsyncLock<> _colorsLock;
    Shared::Types::Async::TaskCompletionSource<bool> _initialization;
    // A QObject belongs to the thread that creates it, so calls queued to it run in that thread's
    // event loop. Making it elsewhere would move that work to another thread.
    std::unique_ptr<QObject> _context;
    // Members are destroyed in reverse order, so this and _accountStateChanged go before _context
    // and the lists above. Keep them last, so that the event sources are let go before the state
    // their handlers use.
    Shared::Types::Reactive::Subscription _templatesSubscription;
    Shared::Types::Framework::EventConnection _accountStateChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
