#pragma once

#include "Kv.Shared.Document.PdfTron/PdfTronLockScope.h"
#include "Kv.Shared.Document/DocumentLock.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/BuildDocumentsData.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include "kit_document.h"
#include "kit_redactor.h"

#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <source_location>
#include <stop_token>
#include <utility>

namespace Kestrova::Shared::Services::Storage {
class ByteStream;
class IFile;
}

namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
}

namespace Kestrova::Shared::Document::PdfTron {

class PdfTronAnnotationBase;
class PdfTronPage;
class PdfTronReferenceContent;

// The document of the app over the PDF kit. Every member that touches the
// kit document runs inside a read or write scope of the document's own
// lock; once disposal has started no scope is granted and members return
// their empty result.
class PdfTronDocument : public IDocument, public std::enable_shared_from_this<PdfTronDocument>
{
public:
    // A document without a file of its own (new, converted, failed to open).
    explicit PdfTronDocument(kit::Document tronDocument);
    // The document opens its bytes; isCorrupt is accepted and not used.
    PdfTronDocument(const std::shared_ptr<Shared::Services::Storage::ByteStream>& stream, bool isCorrupt);
    ~PdfTronDocument() override;

    // Opens a file. A file the kit cannot read gives an empty corrupt
    // document; one the kit had to repair is, with autoFix and read-write,
    // rewritten: a temporary file, opened, then renamed over the original.
    static Types::Async::SharedTask<std::shared_ptr<PdfTronDocument>> Open(std::shared_ptr<Shared::Services::Storage::IFile> file,
                                                                           bool readOnly, bool autoFix);

    // New documents without a file (they save with SaveAs). Each carries
    // author, title, both dates at one moment, creator and producer.
    static kit::Document CreateTronDocument(const QString& producer, const QString& author, const QString& title);
    // Blank pages of the paper size; the colour is painted unless it is
    // transparent or opaque white.
    static std::shared_ptr<PdfTronDocument> CreateNew(const QString& producer, const QString& author,
                                                      const QString& title, std::uint32_t pageCount,
                                                      const PaperSize& size, Types::Color::ColorComponents backgroundColor);
    // The same with vector elements drawn over the colour, which is
    // painted unless transparent (white included).
    static std::shared_ptr<PdfTronDocument>
    CreateNew(const QString& producer, const QString& author, const QString& title, std::uint32_t pageCount,
              const PaperSize& size, const QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>>& background,
              Types::Color::ColorComponents backgroundColor);
    // One page: a copy of the kit page given, with the paper size's boxes;
    // the source page is left as it was. None for a page of no kit document.
    static std::shared_ptr<PdfTronDocument> CreateNewTemplate(const QString& producer, const QString& author,
                                                              const QString& title, const PaperSize& size,
                                                              const std::shared_ptr<IPage>& page);
    // A bare kit document of pageCount pages with cropBox as both boxes.
    static kit::Document CreateTemp(const QString& producer, const QString& author, const QString& title,
                                    std::uint32_t pageCount, const PaperSize& size, const kit::Rect& cropBox);
    // pageCount pages each showing the image at its pixel size in points.
    // An undecodable image or one above kit::kMaxImagePixels fails with a
    // kit::Error before any page exists.
    static std::shared_ptr<PdfTronDocument> CreateFromImage(const QByteArray& image, const QString& producer,
                                                            const QString& author, const QString& title,
                                                            std::int32_t pageCount);
    // Converts an Office file through a headless office suite (soffice);
    // fileName gives the format by its extension. A suite that crashes is
    // run once more on a fresh profile. Fails with an Exception for a format
    // not offered, a missing suite, a time-out, a second crash or a file the
    // suite cannot convert, leaving no temporary files or processes.
    static std::shared_ptr<PdfTronDocument> CreatePdfFromOfficeDocument(const QByteArray& stream, const QString& fileName,
                                                                        const QString& producer, const QString& author,
                                                                        const QString& title);
    // The pages the runs ask for, each turned further by its rotation;
    // runs of other back-ends add nothing. Progress at most once per
    // percent, then 100; cancellation ends the build after the current run.
    static Types::Async::SharedTask<std::shared_ptr<PdfTronDocument>>
    BuildDocument(QString producer, QString author, QString title, BuildDocumentsData buildData, std::stop_token token,
                  std::function<void(double)> percentComplete);

    bool IsPasswordProtected() const override;
    bool IsCorrupt() const override { return _isCorrupt.load(); }
    bool WasRepaired() const override { return _wasRepaired; }
    std::uint32_t PageCount() const override;
    QString Author() const override;
    QString Title() const override;
    std::optional<QDateTime> DateCreated() const override;
    std::optional<QDateTime> DateModified() const override;
    bool IsInitialized() const override { return _initialised.load(); }
    bool IsDisposed() const override { return _isDisposed.load(); }
    bool IsDisposing() const { return _isDisposing.load(); }
    // Stopped when disposal starts: renders of the document end early.
    std::stop_token RenderStopToken() const { return _renderStop.get_token(); }
    bool IsOnline() const override { return false; }
    bool IsKestrovaSdk() const override { return false; }
    bool IsLockedToCertificate() const override { return _lockedToCertificate; }

    void Initialize() override;
    // Reads Author, Title and the dates from the kit; no scope of its own.
    void PopulateInfo();
    bool SetPassword(const QString& password) override;
    void SetTitle(const QString& title) override;
    void SetAuthor(const QString& author) override;
    void SetIsCorrupt() override { _isCorrupt = true; }
    // One page entry per change, in the list's order, raised as one
    // AnnotationsChanged when it has subscribers.
    void NotifyAnnotationsChanged(const QList<std::pair<std::shared_ptr<IPage>, Elements::ElementChangeArgs>>& changes);

    // Per-call changes of the editing members, one entry per page in the
    // order the pages were first touched.
    using PageChanges = QList<std::pair<std::shared_ptr<PdfTronPage>, Elements::ElementChangeArgs>>;
    struct AddedElements
    {
        PageChanges annotations;
        PageChanges viewports;
        QList<Ptr<Elements::IDocumentElement>> elements;
    };
    struct RemovedElements
    {
        PageChanges annotations;
        PageChanges viewports;
        QList<Ptr<Data::DataPageElementBase>> references;
    };
    // The kit work of AddElements and RemoveElements; the caller holds the
    // write scope. Records are placed in ascending Index order, elements
    // removed in descending order; each touched page's cache is renumbered
    // once, after all of the call's inserts.
    AddedElements AddElementsNoLock(const QList<Ptr<Data::DataPageElementBase>>& elements);
    RemovedElements RemoveElementsNoLock(const QList<Ptr<Elements::IDocumentElement>>& elements);

    // Writes the group keys: the lowest Index is the primary, holding
    // GroupNesting; the others point at it by RT and IRT. Members that are
    // not kit markups (links among them) are skipped and logged. The
    // caller holds the write scope and raises DocModified.
    void GroupElementsNoLock(const QList<Ptr<Markup::IDocumentMarkup>>& elements);
    // Writes a record into its annotation by the record's Type (the kinds
    // up to FreeTextCallout that have writers); no scope, no events.
    static void UpdateAnnotation(kit::Document& document, PdfTronAnnotationBase& annotation,
                                 const Data::DataAnnotationBase& data);

    // New ids for every annotation, groups kept; DocModified once when any
    // id changed.
    void CleanUpAnnotationIds();

    // Runs the kit's redactor on document (this one's or a temporary one),
    // then raises TextCacheInvalidated. Fails with an argument-out-of-range
    // error unless a full-save period runs; the caller holds a scope.
    void DoApplyRedaction(kit::Document& document, const std::vector<kit::Redaction>& redactions,
                          const kit::RedactionAppearance& appearance);

    // The annotation alone on an unrotated page of the page's size, in a
    // temporary document of its own; none without a read scope or for an
    // annotation not of this kit document.
    Ptr<Objects::IDocumentObject> CopySnapshot(const Ptr<Annotations::IDocumentAnnotation>& annotation);

    // The content of a page or of a form (a stream), clipped to the region
    // (in the content's space) and without what is drawn outside the
    // region's box, as a new compressed stream of document: a form's copy
    // keeps its other entries. Raises kit::Error for anything else.
    static kit::Obj ExtractSnapshot(kit::Document& document, const kit::Obj& content,
                                    const Types::Geometry::Polygon2D& snapshotClippingRegion);

    // Page pageNumber (1-based) of this document as reference content, for
    // a document just opened to be a snapshot; takes no scope. Fails with
    // an argument-out-of-range error for a page the document lacks.
    std::shared_ptr<PdfTronReferenceContent> GetReferenceContent(std::uint32_t pageNumber);

    // None once disposal has started. caller names the asking member.
    PdfTronLockScope GetReadLock(const char* caller = std::source_location::current().function_name());
    PdfTronLockScope GetWriteLock(const char* caller = std::source_location::current().function_name());
    bool IsWriteLockTaken() const { return _writeLocksTaken.load() > 0; }

    // While any such period runs, a save with SaveOptions::None is a full
    // save (content cut from pages must leave the file).
    void BeginFullSavePeriod() { ++_countOperationsMarkingFullSavePeriod; }
    void EndFullSavePeriod() { --_countOperationsMarkingFullSavePeriod; }
    bool IsFullSavePeriod() const { return _countOperationsMarkingFullSavePeriod.load() > 0; }
    // Whether a signature field of the form holds a signature (its value).
    static bool HoldsSignedSignatureField(const kit::Document& tron);
    // The name of the first signed signature field; none when there is none
    // (an unnamed field gives the empty text).
    static std::optional<QString> SignedSignatureField(const kit::Document& tron);
    SignedSave CheckSignedSave(bool withCertification) override;

    // A save asked for while one runs completes after one more save that
    // holds every edit made before it was asked. The write holds a read
    // scope throughout.
    Types::Async::SharedTask<> Save(SaveOptions saveOptions, bool eraseMarkedContent, std::stop_token token) override;
    // The target gets the current file plus the update, renamed into
    // place; later saves go to it. The target must be a FileWrapper.
    Types::Async::SharedTask<> SaveAs(Ptr<Shared::Services::Storage::IFile> target) override;
    // The last saved bytes; fails as an invalid operation without a file.
    Types::Async::SharedTask<> CopyTo(Ptr<Shared::Services::Storage::IFile> target) override;

    void Dispose() override;

    // The kit document, for tests and the page code; null after disposal.
    kit::Document* TronDocument() { return _tronDocument ? &*_tronDocument : nullptr; }

    class PageCache;

    // A PNG of the page with its annotations; empty when the document is
    // not initialised or is disposed. A number outside 1 to PageCount fails
    // with an out-of-range error.
    Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                         std::uint32_t height, std::stop_token token) override;
    // Inside a read scope; none without one. Fails with the object-disposed
    // error once disposed.
    Ptr<IPage> GetPage(std::uint32_t pageNumber) override;
    // Inside a read scope; empty without one.
    QList<Ptr<IPage>> GetPages() override;
    // For callers that hold a scope already. A number outside 1 to
    // PageCount fails with "Page {0} is not within range [{1}, {2}]".
    std::shared_ptr<PdfTronPage> GetPageWithoutLock(std::uint32_t pageNumber);
    // Empty for a corrupt or locked document.
    QList<Ptr<IPage>> GetPagesWithoutLock();
    // None while the document is locked by a password or disposed.
    std::shared_ptr<PageCache> Pages() const;

    // Built by later work (pages, bookmarks, widgets, clearing and
    // flattening): these fail with NotSupportedException.
    void RotatePages(const PagesRotateArgs& pagesRotations) override;
    void DeletePages(const PagesDeleteArgs& pagesDeletions) override;
    void DuplicatePages(const PagesDuplicateArgs& duplicateArgs) override;
    void CreatePages(const PagesAddArgs& args) override;
    void ImportPages(const PagesImportArgs& args) override;
    void ReorderPages(const PagesReorderArgs& args) override;
    Ptr<Objects::IDocumentBookmark> Add(const Data::DataBookmark& data) override;
    void ModifyLinePoints(const Ptr<Markup::IDocumentLine>& markup, const Types::Geometry::Line2D& line) override;
    void ModifyShape(const Ptr<Markup::IDocumentPolygon>& markup, const Types::Geometry::Polygon2D& shape) override;
    void Remove(const Ptr<Objects::IDocumentBookmark>& bookmark) override;
    void Update(const Ptr<Objects::IDocumentBookmark>& bookmark, const Data::DataBookmark& data) override;
    void Update(const Ptr<Annotations::IDocumentLink>& link, const Data::DataLink& data) override;
    void Update(const QList<Ptr<Data::DataAnnotationBase>>& updates) override;
    void Update(const Ptr<Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override;
    void Update(const Ptr<Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override;
    void Update(const Ptr<Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override;
    void Update(const Ptr<Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override;
    QList<Ptr<Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) override;
    void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) override;
    void FlattenAnnotations(const QList<Ptr<Annotations::IDocumentAnnotation>>& annotations) override;
    Types::LazySequence<DocumentSearchResult> SearchText(const QString& pattern, bool isCaseSensitive, bool matchWord) override;
    QList<Ptr<Objects::IDocumentBookmark>> SearchBookmarks(const Ptr<Objects::IDocumentBookmark>& parent) override;
    QList<Ptr<IPage>> SearchPages(const PageSearchQuery& query) override;
    QString ExportXfdf() override;
    void ImportXfdf(const QString& content) override;
    Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) override;
    Types::Async::SharedTask<MarkupHistoryData> GetMarkupHistory(MarkupHistoryFilters filters,
                                                                 std::stop_token token) override;
    QList<Ptr<Geometry::Elements::Path2D>> GetPaths(const Ptr<Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Geometry::Elements::Text2D>> GetText(const Ptr<Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Objects::IDocumentImage>> GetImages(const Ptr<Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Elements::IDocumentElement>> AddElements(const QList<Ptr<Data::DataPageElementBase>>& elements) override;
    QList<Ptr<Data::DataPageElementBase>> RemoveElements(const QList<Ptr<Elements::IDocumentElement>>& elements) override;
    QList<Elements::ElementMoveRequest> MoveElements(const QList<Elements::ElementMoveRequest>& items) override;
    void TransformElements(const QList<Ptr<Elements::IDocumentElement>>& elements,
                           const Types::Geometry::Matrix2D& matrix) override;
    void UpdateElements(const QList<Ptr<Data::DataPageElementBase>>& elements) override;
    QList<Ptr<IAnnotationEditArgs>> EditAnnotations(const QList<Ptr<IAnnotationEditArgs>>& args) override;
    void GroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements) override;
    void UngroupElements(const QList<Ptr<Markup::IDocumentMarkup>>& elements) override;
    QList<DocumentPageDetails> GetPageDetails() override;
    DocumentPageDetails GetPageDetails(std::int32_t pageNumber) override;
    Ptr<Objects::IDocumentObject> ExtractSnapshot(const Ptr<IPage>& page,
                                                  const Types::Geometry::Polygon2D& snapshotClippingRegion) override;
    void DeleteContent(const Ptr<IPage>& page, const Types::Geometry::Rectangle2D& content,
                       const Ptr<Data::DataRedactionAppearance>& appearance) override;

private:
    // The walk behind SearchText; holds the document while it runs.
    static QCoro::Generator<DocumentSearchResult> WalkSearchText(std::shared_ptr<PdfTronDocument> self, QString pattern,
                                                                 bool isCaseSensitive, bool matchWord);
    void Construct();
    void ReplacePageCache(std::shared_ptr<PageCache> cache);
    void RunDisposal(bool disposing);
    // Releases the kit document once no scope is held; false while one is.
    bool TryTearDown();
    void TearDown(DocumentLock::WriteReleaser last, bool disposing);
    void TearDownAfterLastScope();
    void SaveNow(SaveOptions saveOptions);
    static std::shared_ptr<PdfTronDocument> Repair(const QString& path);

    Types::Async::AsyncLock<> _saveLocker;
    // Save requests so far, and the newest request a finished save covers.
    std::atomic<std::uint64_t> _saveRequests{0};
    std::uint64_t _savesCovered = 0;
    std::optional<kit::Document> _tronDocument;
    bool _readOnly = false;
    // The kit rebuilt the file to open it.
    bool _wasRepaired = false;
    // Set once a password (the empty one included) was accepted.
    std::optional<QString> _password;
    // Replaced by a successful SetPassword, dropped by disposal.
    mutable std::mutex _pageCacheMutex;
    std::shared_ptr<PageCache> _pageCache;
    std::atomic<bool> _initialised{false};
    std::atomic<bool> _isDisposed{false};
    std::atomic<bool> _isDisposing{false};
    std::atomic<bool> _tornDown{false};
    std::stop_source _renderStop;
    // Held for reading while a scope is handed out, for writing while
    // disposal starts.
    std::shared_mutex _disposeLock;
    DocumentLock _documentLock;
    std::atomic<std::int32_t> _countOperationsMarkingFullSavePeriod{0};
    std::atomic<bool> _isCorrupt{false};
    // Set before the document is shared, on the empty one a failed open gives.
    bool _lockedToCertificate = false;
    mutable std::mutex _infoMutex;
    QString _author;
    QString _title;
    std::optional<QDateTime> _dateCreated;
    std::optional<QDateTime> _dateModified;
    std::atomic<std::int32_t> _writeLocksTaken{0};
};

} // namespace Kestrova::Shared::Document::PdfTron
