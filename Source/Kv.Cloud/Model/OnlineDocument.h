#pragma once

#include "Kv.Cloud/Model/OnlineBookmarks.h"
#include "Kv.Cloud/Model/OnlineServices.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/AsyncReadWriteLock.h"
#include "Kv.Shared.Types/IDisposable.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <QPair>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Cloud::Services {
class DownloadRegistration;
}

namespace Kestrova::Cloud::Model {

class OnlinePage;
namespace Annotations {
class OnlineAnnotation;
}

// A cloud document: the downloaded PDF opened locally, wrapped so that its
// annotations, bookmarks, users, rights and title come from the cloud data
// the cache keeps for it. Owns and disposes the local PDF document.
class OnlineDocument final : public Shared::Document::IDocument,
                             public Shared::Document::Cloud::IOnlineDocument,
                             public std::enable_shared_from_this<OnlineDocument>
{
public:
    template <typename T>
    using Ptr = std::shared_ptr<T>;

    // Constructed from the record, then initialised over pdf.
    static Shared::Types::Async::SharedTask<Ptr<OnlineDocument>> MakeAndInitialize(OnlineServices services,
                                                                                  Ptr<Shared::Document::IDocument> pdf,
                                                                                  Data::DocumentDto dto);
    // Throws ArgumentNullException naming a missing service, or a record
    // without users.
    static Ptr<OnlineDocument> Create(OnlineServices services, Data::DocumentDto dto);
    ~OnlineDocument() override;

    // Orders the page records by page number (each page is made when first
    // asked for) and subscribes to the cache's bookmarks, document list and
    // record.
    Shared::Types::Async::SharedTask<void> Initialize(Ptr<Shared::Document::IDocument> pdf);

    // Every page in page order, each made now if it was not yet.
    QList<Ptr<OnlinePage>> Pages() const;
    std::int32_t AnnotationProcessingVersion() const;
    // True when a page listened before; sets it for every later caller.
    bool TakeFirstPageListened() { return _firstPageListened.exchange(true); }
    Cloud::Enumerations::UserRole UserRole() const;

    // Cache deliveries.
    void SynchronizeDocument(const Data::DocumentDto& dto);
    void OnDocumentChangedEvent(const CachedDocument& dto);
    void OnDocumentsChangedEvent(const DocumentListEvent& documents);
    void OnBookmarksChangedEvent(const CachedBookmarks& bookmarks);

    // IOnlineDocument
    QUuid CloudId() const override;
    QString Id() const override;
    std::int32_t ErrorCount() const override;
    // Records reported as faulty, each once; ErrorCount follows their number.
    void AddErrorAnnotations(const QList<Data::AnnotationDto>& records);
    bool HasAccess() const override { return _hasAccess.load(); }
    bool IsMigrating() const override { return _isMigrating.load(); }
    bool CanAdd() const override;
    bool CanDelete(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const override;
    bool CanEdit(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const override;
    bool CanShare() const override;
    Shared::Types::Async::SharedTask<> StartPageListening() override;
    Shared::Types::Async::SharedTask<> StopPageListening() override;

    // IDocument: the cloud's own members.
    void Dispose() override;
    bool IsPasswordProtected() const override { return false; }
    bool IsCorrupt() const override { return false; }
    bool IsOnline() const override { return true; }
    bool IsDisposed() const override { return _isDisposed.load(); }
    QString Author() const override;
    QString Title() const override;
    // Cloud documents are initialised by their factory.
    void Initialize() override {}
    QList<Ptr<Shared::Document::Objects::IDocumentBookmark>>
    SearchBookmarks(const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override;

    // IDocument: passed to the local PDF document.
    void UpdateElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override { _pdf->UpdateElements(elements); }

    // IDocument: annotation edits. Each changes the cloud objects (or, for
    // the PDF's own annotations, the local PDF and the records standing for
    // them) and returns once its commands are pending in the cloud cache.
    QList<Ptr<Shared::Document::Elements::IDocumentElement>> AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override;
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> RemoveElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements) override;
    QList<Shared::Document::Elements::ElementMoveRequest> MoveElements(const QList<Shared::Document::Elements::ElementMoveRequest>& items) override;
    void TransformElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements, const Shared::Types::Geometry::Matrix2D& matrix) override;
    QList<Ptr<Shared::Document::IAnnotationEditArgs>> EditAnnotations(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override;
    void Update(const QList<Ptr<Shared::Document::Data::DataAnnotationBase>>& updates) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentLink>& link, const Shared::Document::Data::DataLink& data) override;
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup, const Shared::Types::Geometry::Polygon2D& shape) override;
    void ModifyLinePoints(const Ptr<Shared::Document::Markup::IDocumentLine>& markup, const Shared::Types::Geometry::Line2D& line) override;
    void GroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override;
    void UngroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override;
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override;
    void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) override;
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) override;
    void ImportXfdf(const QString& content) override;
    // The cloud annotations with the PDF's own.
    QString ExportXfdf() override;
    // Throws NotImplementedException.
    void DeleteContent(const Ptr<Shared::Document::IPage>& page, const Shared::Types::Geometry::Rectangle2D& content, const Ptr<Shared::Document::Data::DataRedactionAppearance>& appearance) override;
    QList<Ptr<Shared::Document::Objects::IDocumentImage>> GetImages(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;

    // Change handling shared by the edits.
    using IdChangeMap = QList<QPair<std::int32_t, QList<QPair<QString, QString>>>>;
    struct ReferenceRecords
    {
        std::optional<Data::AnnotationDto> Record;
        std::optional<Data::AnnotationDto> Dereference;
    };
    struct EditOutcome
    {
        // The live object, the undo arguments, and the edited record the
        // object takes once it is queued.
        Ptr<Annotations::OnlineAnnotation> Annotation;
        Ptr<Shared::Document::IAnnotationEditArgs> Result;
        std::optional<Data::AnnotationDto> Edited;
    };
    // The live objects take their queued records and report the change.
    static void CommitEdits(const QList<QPair<Ptr<Annotations::OnlineAnnotation>, Data::AnnotationDto>>& edits);
    // A separate object over a copy of the record, to change before anything is queued.
    Ptr<Annotations::OnlineAnnotation> EditableCopy(const Ptr<Annotations::OnlineAnnotation>& live) const;
    // Queues the changed copy's record on the live object's page, then the
    // live object takes it and the page tells of it.
    void CommitEditedCopy(const Ptr<Annotations::OnlineAnnotation>& live, const Ptr<Annotations::OnlineAnnotation>& copy);
    // Grouped by page number, pages in the order they first occur.
    template <typename T>
    using PageGroups = QList<QPair<std::int32_t, QList<T>>>;
    static PageGroups<Ptr<Shared::Document::Data::DataPageElementBase>> SplitElementsIntoPages(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements);
    static PageGroups<Ptr<Shared::Document::Elements::IDocumentElement>> SplitElementsIntoPages(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements);
    // Throws InvalidOperationException for a record naming no page of the document.
    PageGroups<Data::AnnotationDto> SplitAnnotationsIntoPages(const QList<Data::AnnotationDto>& annotations) const;
    void AttachElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements);
    // Edits a copy of the named object and hands it back; the caller queues
    // its record before the live object takes it (CommitEdits).
    EditOutcome EditAnnotation(const Ptr<Shared::Document::IAnnotationEditArgs>& args);
    Shared::Types::Async::SharedTask<> SendEdit(std::int32_t pageNumber, QList<Ptr<Shared::Document::Data::DataPageElementBase>> elements);
    ReferenceRecords GetReferenceAnnotationDto(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation);
    void UpdateReferenceAnnotation(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation);
    ReferenceRecords GetReferenceAnnotationHelper(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation,
                                                  QList<Data::ResourceUploadDto>& resources, IdChangeMap& idChanges);
    void UpdateGroupElements(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations, const QString& groupId);
    void FireAnnotationPageChanges(const IdChangeMap& idChanges);
    void FireAnnotationDocumentChanges(const IdChangeMap& idChanges);
    bool IsInDocument(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation) const;
    // Cloud page of number n; throws ArgumentOutOfRangeException.
    Ptr<OnlinePage> PageOf(std::int64_t pageNumber) const;


    // Bookmark editing and the members answered by the local PDF or the record.
    Ptr<Shared::Document::Objects::IDocumentBookmark> Add(const Shared::Document::Data::DataBookmark& data) override;
    void Update(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark, const Shared::Document::Data::DataBookmark& data) override;
    void Remove(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override;
    QList<Shared::Document::DocumentPageDetails> GetPageDetails() override;
    Shared::Document::DocumentPageDetails GetPageDetails(std::int32_t pageNumber) override;
    void SetIsCorrupt() override;
    bool SetPassword(const QString& password) override;
    bool IsKestrovaSdk() const override;
    bool IsInitialized() const override;
    // The number of page records, whatever the local PDF holds.
    std::uint32_t PageCount() const override;
    std::optional<QDateTime> DateCreated() const override;
    std::optional<QDateTime> DateModified() const override;
    void SetDateCreated(std::optional<QDateTime> value);
    void SetDateModified(std::optional<QDateTime> value);

    // Queries and output.
    Ptr<OnlinePage> GetPage(const QString& pageId);
    // Throws ArgumentOutOfRangeException outside 1 ... PageCount.
    Ptr<OnlinePage> GetPage(std::int32_t pageNumber);
    // Null above the page count; 0 throws.
    Ptr<Shared::Document::IPage> GetPage(std::uint32_t pageNumber) override;
    QList<Ptr<Shared::Document::IPage>> GetPages() override;
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(const QString& pattern, bool isCaseSensitive, bool matchWord) override;
    QList<Ptr<Shared::Document::IPage>> SearchPages(const Shared::Document::PageSearchQuery& query) override;
    QList<Ptr<Shared::Document::Geometry::Elements::Path2D>> GetPaths(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Shared::Document::Geometry::Elements::Text2D>> GetText(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    // Only the local PDF's: the cloud record keeps its own.
    void SetTitle(const QString& title) override;
    void SetAuthor(const QString& author) override;
    // A cloud document's pages are fixed by the service: these throw.
    void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) override;
    void DeletePages(const Shared::Document::PagesDeleteArgs& pagesDeletions) override;
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplicateArgs) override;
    void CreatePages(const Shared::Document::PagesAddArgs& args) override;
    void ImportPages(const Shared::Document::PagesImportArgs& args) override;
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override;
    Ptr<Shared::Document::Objects::IDocumentObject> ExtractSnapshot(const Ptr<Shared::Document::IPage>& page, const Shared::Types::Geometry::Polygon2D& snapshotClippingRegion) override;
    // Save, SaveAs and Print write the cloud annotations and bookmarks into
    // the local PDF for the write and take them out again; renders of the
    // cloud pages wait meanwhile (OutputGate), so none shows them twice.
    Shared::Types::Async::SharedTask<> Save(Shared::Document::SaveOptions saveOptions, bool eraseMarkedContent, std::stop_token token) override;
    Shared::Types::Async::SharedTask<> SaveAs(Ptr<Shared::Services::Storage::IFile> target) override;
    // The local PDF alone, without the cloud data: saved, then copied.
    Shared::Types::Async::SharedTask<> CopyTo(Ptr<Shared::Services::Storage::IFile> target) override;
    // The merge stays until the print job ends, done or failed.
    Shared::Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) override;
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                 std::uint32_t height, std::stop_token token) override;
    Shared::Types::Async::SharedTask<Shared::Document::MarkupHistoryData> GetMarkupHistory(Shared::Document::MarkupHistoryFilters filters, std::stop_token token) override;
    // The user's name, else the owner's; empty without either.
    QString GetAuthorFromUserId(const QString& userId) const override;
    // Writes the cloud data into the local PDF; disposing the result takes
    // it out. A failure takes out what was added before it goes on. The
    // caller holds OutputGate's write side.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Types::IDisposable>> AddOnlineDataToPdf();
    // Held for reading by whatever draws the local PDF's pages.
    Shared::Types::Async::AsyncReadWriteLock& OutputGate() { return _outputGate; }

private:
    friend struct OnlineDocumentTestAccess;

    // Runs write over the merged local PDF under OutputGate's write side,
    // the merge taken out again whatever write did.
    Shared::Types::Async::SharedTask<> WriteMerged(std::function<Shared::Types::Async::SharedTask<>()> write);

    OnlineDocument(OnlineServices services, Data::DocumentDto dto);
    void Construct();
    QString SignedInUserId() const;
    // The signed-in user's entry in the record, else the signed-in user.
    QString CurrentUserId() const;
    bool IsOwned(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const;
    void OnOwnPropertyChanged(const QString& name);
    Shared::Types::Async::SharedTask<void> UpdateMigration();
    Shared::Types::Async::SharedTask<void> UpdateAccess(bool hasAccess);
    void SetIsMigrating(bool value);
    void ApplyBookmarks(const QList<Data::BookmarkDto>& bookmarks);

    const OnlineServices _services;
    Ptr<Shared::Document::IDocument> _pdf;
    // Pages are made on first use, as the kit's are: opening makes none.
    // The records and their order are set once, by Initialize; a page's
    // slot stays null until the page is asked for.
    Ptr<OnlinePage> PageAtIndex(qsizetype index) const;
    qsizetype PageSlots() const;
    std::optional<qsizetype> IndexOfPage(const QString& pageId) const;
    QList<Ptr<OnlinePage>> PagesWhere(const std::function<bool(const Data::DocumentPageDto&)>& match) const;
    QList<Ptr<OnlinePage>> MadePages() const;
    mutable std::mutex _pagesMutex;
    std::shared_ptr<const OnlineServices> _pageServices;
    // Kept unchanged, so the pointers into it hold.
    QMap<QString, Data::DocumentPageDto> _pageRecords;
    std::vector<const Data::DocumentPageDto*> _pageOrder;
    mutable std::vector<Ptr<OnlinePage>> _madePages;
    OnlineBookmarks _bookmarks;

    mutable std::mutex _mutex;
    Data::DocumentDto _dto;
    std::optional<Data::DocumentUserDto> _currentUser;
    QString _title;
    std::int32_t _annotationProcessingVersion = 0;
    QList<Data::AnnotationDto> _errorAnnotations;
    std::vector<Shared::Types::Reactive::Subscription> _observableSubscriptions;

    // Guards the listening count and the registrations it holds.
    Shared::Types::Async::AsyncLock<> _resourceLock;
    int _pagesListening = 0;
    std::vector<std::shared_ptr<Services::DownloadRegistration>> _resourceSubscriptions;

    std::atomic<bool> _hasAccess{true};
    std::atomic<bool> _isMigrating{false};
    std::atomic<bool> _firstPageListened{false};
    std::atomic<bool> _isDisposed{false};
    Shared::Types::Framework::EventConnection _cloudStateChanged;
    Shared::Types::Framework::EventConnection _ownPropertyChanged;

    // Bookmark editing and output.
    Ptr<OnlineBookmark> ParentOf(const Shared::Document::Data::DataBookmark& data) const;
    void QueueBookmarkCommand(const Data::BookmarkDto& record, Enumerations::BookmarkAction action);
    std::int32_t PlaceAmongSiblings(const QList<Ptr<Shared::Document::Objects::IDocumentBookmark>>& siblings, std::int32_t index);
    Shared::Types::Async::AsyncReadWriteLock _outputGate;
    std::optional<std::optional<QDateTime>> _dateCreated;
    std::optional<QDateTime> _dateModified;
};

} // namespace Kestrova::Cloud::Model
