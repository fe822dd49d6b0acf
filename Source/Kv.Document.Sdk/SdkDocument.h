#pragma once

#include "Kv.Document.Sdk/SdkLockScope.h"

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"

#include "Kv.Shared.Document/BuildDocumentsData.h"
#include "Kv.Shared.Document/DocumentLock.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPdfDocument.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <source_location>
#include <utility>

namespace Kestrova::Shared::Document::Geometry::Elements {
class IVectorElement2D;
}

class QPrinter;

namespace Kestrova::Sdk {

class SdkPage;
class SdkPrintCopy;
class SdkPrintDocument;

// The document of the app over the engine library. The engine document is
// opened from an in-memory copy of the file; saves refresh that copy and
// write it back into the file the document was opened from, replacing it
// whole. Every member that touches the engine document runs inside a read
// or write scope of the document's own lock; once disposal has started no
// scope is granted and members return their empty result.
class SdkDocument : public Shared::Document::IDocument,
                    public Shared::Document::IPdfDocument,
                    public std::enable_shared_from_this<SdkDocument>
{
public:
    using IFile = Shared::Services::Storage::IFile;
    using IPage = Shared::Document::IPage;
    using SaveOptions = Shared::Document::SaveOptions;
    using PaperSize = Shared::Document::PaperSize;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // The engine refuses streams of 2 GiB or more (32-bit offsets).
    static constexpr qint64 MaxFileSize = 0x7FFFFFFF;

    // A document over an engine document without stored bytes (new).
    explicit SdkDocument(PdfDoc sdkDoc);
    // A document over an engine document and the stream it was read from.
    SdkDocument(PdfDoc sdkDoc, std::shared_ptr<PsMemoryStream> stream);
    ~SdkDocument() override;
    SdkDocument(const SdkDocument&) = delete;
    SdkDocument& operator=(const SdkDocument&) = delete;

    // Opens a file. A file that needs a password opens locked (no pages
    // until SetPassword); a file the engine cannot read gives an empty corrupt
    // document; a writable one with autoFix is rewritten in memory and
    // reopened. Fails (no document) on a file of 2 GiB or more or one that
    // cannot be read. Saves write back into file unless readOnly.
    static Shared::Types::Async::SharedTask<std::shared_ptr<SdkDocument>> Open(std::shared_ptr<IFile> file,
                                                                               bool readOnly, bool autoFix);
    // Opens bytes held in memory; none when the engine cannot read them.
    static std::shared_ptr<SdkDocument> OpenBytes(const QByteArray& bytes);

    // An empty engine document with Title, Author, dates, Creator and
    // Producer set.
    static PdfDoc CreateDoc(const QString& producer, const QString& author, const QString& title);
    // pageCount blank pages whose media box has the crop bounds' width and
    // height; no background, not wrapped. The paper size is not used.
    static PdfDoc CreateTemp(const QString& producer, const QString& author, const QString& title,
                             std::uint32_t pageCount, const PaperSize& size,
                             const Shared::Types::Geometry::Rectangle2D& cropBounds);
    // Opens an engine document from bytes; none (the engine's error on the
    // console) when it cannot. A file that needs a password opens locked.
    static std::optional<PdfDoc> CreateDoc(const PsMemoryStream& stream);
    // User authorisation with a standard password; false when refused.
    static bool AuthorizeUser(PdfDoc& doc, const QString& password);
    static std::shared_ptr<PsMemoryStream> ToMemoryStream(const QByteArray& bytes);
    // pageCount pages of the size; the background painted unless it is
    // transparent or opaque white.
    static std::shared_ptr<SdkDocument> CreateNew(const QString& producer, const QString& author, const QString& title,
                                                  std::uint32_t pageCount, const PaperSize& size,
                                                  ColorComponents background);
    // The same with background elements; any colour but a transparent one
    // is painted.
    static std::shared_ptr<SdkDocument>
    CreateNew(const QString& producer, const QString& author, const QString& title, std::uint32_t pageCount,
              const PaperSize& size, const QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>>& background,
              ColorComponents backgroundColor);
    // One page showing the image (PNG, JPEG or BMP, told by its bytes);
    // pageCount must be above 0 and only one page is made.
    static std::shared_ptr<SdkDocument> CreateFromImage(const QByteArray& image, const QString& producer,
                                                        const QString& author, const QString& title,
                                                        std::int32_t pageCount);
    // A copy of one engine page; none when page is not an engine page or
    // the copy fails.
    static std::shared_ptr<SdkDocument> CreateNewTemplate(const QString& producer, const QString& author,
                                                          const QString& title, const std::shared_ptr<IPage>& page);
    // The pages of the runs in order, each turned by its rotation in the
    // copy; the sources stay unchanged. Fails as cancelled between pages.
    static Shared::Types::Async::SharedTask<std::shared_ptr<SdkDocument>>
    BuildDocument(QString producer, QString author, QString title, Shared::Document::BuildDocumentsData buildData,
                  std::stop_token token, std::function<void(double)> percentComplete);

    bool IsPasswordProtected() const override;
    bool IsCorrupt() const override { return _isCorrupt.load(); }
    // 1 while a password locks the document, 0 once disposal has started.
    std::uint32_t PageCount() const override;
    QString Author() const override;
    QString Title() const override;
    std::optional<QDateTime> DateCreated() const override;
    std::optional<QDateTime> DateModified() const override;
    bool IsInitialized() const override { return _initialised.load(); }
    bool IsDisposed() const override { return _isDisposed.load(); }
    bool IsDisposing() const { return _isDisposing.load(); }
    bool IsOnline() const override { return false; }
    bool IsKestrovaSdk() const override { return true; }

    void Initialize() override;
    // Reads Author, Title and the dates; no scope of its own.
    void PopulateInfo();
    // Null refuses; a secured document takes the password through the
    // engine's standard handler. The password is never logged.
    bool SetPassword(const QString& password) override;
    // Stored at once; Title and Author answer the new value after the next
    // PopulateInfo.
    void SetTitle(const QString& title) override;
    void SetAuthor(const QString& author) override;
    void SetIsCorrupt() override { _isCorrupt = true; }
    void NotifyAnnotationsChanged(const QList<std::pair<std::shared_ptr<IPage>, Shared::Document::Elements::ElementChangeArgs>>& changes);

    // A writer other than the calling thread holds the document.
    bool IsWriteLockTaken() const
    {
        return _documentLock.IsWriteInProgress() && !_documentLock.IsWriteHeldByCurrentThread();
    }
    // None once disposal has started.
    SdkLockScope GetReadLock(const char* caller = std::source_location::current().function_name());
    SdkLockScope GetWriteLock(const char* caller = std::source_location::current().function_name());

    // A save asked for while one runs waits for it and then saves again.
    // Writes the document's stored bytes and, for a document opened from a
    // writable file, that file (replaced whole).
    Shared::Types::Async::SharedTask<> Save(SaveOptions saveOptions, bool eraseMarkedContent,
                                            std::stop_token token) override;
    // Writes the whole document into target; later saves go to it.
    Shared::Types::Async::SharedTask<> SaveAs(Ptr<IFile> target) override;
    // The bytes as last opened or saved; fails as an invalid operation for
    // a document never saved.
    Shared::Types::Async::SharedTask<> CopyTo(Ptr<IFile> target) override;
    void Dispose() override;

    // Operations that cut page content run inside one of these: while any
    // runs, a save must rewrite the whole file.
    class FullSaveScope
    {
    public:
        explicit FullSaveScope(SdkDocument& document) : _document(document) { ++_document._fullSaveOperations; }
        ~FullSaveScope() { --_document._fullSaveOperations; }
        FullSaveScope(const FullSaveScope&) = delete;
        FullSaveScope& operator=(const FullSaveScope&) = delete;

    private:
        SdkDocument& _document;
    };
    bool IsFullSavePeriod() const { return _fullSaveOperations.load() > 0; }

    // The engine document; null after disposal. Callers hold a scope.
    const PdfDoc* Doc() const { return _sdkDoc ? &*_sdkDoc : nullptr; }
    // The stored bytes (as last opened or saved); empty without.
    QByteArray StoredBytes() const;

    class PageCache;

    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                 std::uint32_t height, std::stop_token token) override;
    Ptr<IPage> GetPage(std::uint32_t pageNumber) override;
    QList<Ptr<IPage>> GetPages() override;
    std::shared_ptr<SdkPage> GetPageWithoutLock(std::uint32_t pageNumber);
    QList<Ptr<IPage>> GetPagesWithoutLock();
    std::shared_ptr<PageCache> Pages() const;

    // Checked before the scope; events follow it.
    void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) override;
    void DeletePages(const Shared::Document::PagesDeleteArgs& pagesDeletions) override;
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplicateArgs) override;
    void CreatePages(const Shared::Document::PagesAddArgs& args) override;
    void ImportPages(const Shared::Document::PagesImportArgs& args) override;
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override;

    // Editing members: the changes are raised after the write scope.
    Ptr<Shared::Document::Objects::IDocumentBookmark> Add(const Shared::Document::Data::DataBookmark& data) override;
    void ModifyLinePoints(const Ptr<Shared::Document::Markup::IDocumentLine>& markup,
                          const Shared::Types::Geometry::Line2D& line) override;
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup,
                     const Shared::Types::Geometry::Polygon2D& shape) override;
    void Remove(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override;
    void Update(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark,
                const Shared::Document::Data::DataBookmark& data) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentLink>& link,
                const Shared::Document::Data::DataLink& data) override;
    void Update(const QList<Ptr<Shared::Document::Data::DataAnnotationBase>>& updates) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override;
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) override;
    void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) override;
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override;
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(const QString& pattern,
                                                                                   bool isCaseSensitive,
                                                                                   bool matchWord) override;
    QList<Ptr<Shared::Document::Objects::IDocumentBookmark>>
    SearchBookmarks(const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override;
    QList<Ptr<IPage>> SearchPages(const Shared::Document::PageSearchQuery& query) override;
    QString ExportXfdf() override;
    void ImportXfdf(const QString& content) override;
    // Prints a private copy made under the save lock through Qt's print
    // dialog, with the print options on a tab of their own. Needs a
    // QApplication (an invalid-operation error otherwise); ends when the
    // dialog has been answered and the job painted.
    Shared::Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) override;
    // Prints a private copy onto the printer without a dialog: configure
    // sets the options as the dialog's would, then the printer's page
    // ranges (all pages without) are painted. The job is named by the
    // title, "Untitled Document" without one. Answers the pages printed;
    // a disposed document prints nothing. The printer must outlive the
    // task.
    Shared::Types::Async::SharedTask<std::int32_t> Print(QPrinter& printer,
                                                         std::function<void(SdkPrintDocument&)> configure,
                                                         std::function<void()> printCompletedCallback);
    // The print job's name.
    QString PrintTitle() const;
    Shared::Types::Async::SharedTask<Shared::Document::MarkupHistoryData>
    GetMarkupHistory(Shared::Document::MarkupHistoryFilters filters, std::stop_token token) override;
    QList<Ptr<Shared::Document::Geometry::Elements::Path2D>>
    GetPaths(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Shared::Document::Geometry::Elements::Text2D>>
    GetText(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Shared::Document::Objects::IDocumentImage>>
    GetImages(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Shared::Document::Elements::IDocumentElement>>
    AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override;
    QList<Ptr<Shared::Document::Data::DataPageElementBase>>
    RemoveElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements) override;
    QList<Shared::Document::Elements::ElementMoveRequest>
    MoveElements(const QList<Shared::Document::Elements::ElementMoveRequest>& items) override;
    void TransformElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements,
                           const Shared::Types::Geometry::Matrix2D& matrix) override;
    void UpdateElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override;
    QList<Ptr<Shared::Document::IAnnotationEditArgs>>
    EditAnnotations(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override;
    void GroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override;
    void UngroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override;
    QList<Shared::Document::DocumentPageDetails> GetPageDetails() override;
    Shared::Document::DocumentPageDetails GetPageDetails(std::int32_t pageNumber) override;
    Ptr<Shared::Document::Objects::IDocumentObject>
    ExtractSnapshot(const Ptr<IPage>& page, const Shared::Types::Geometry::Polygon2D& snapshotClippingRegion) override;
    void DeleteContent(const Ptr<IPage>& page, const Shared::Types::Geometry::Rectangle2D& content,
                       const Ptr<Shared::Document::Data::DataRedactionAppearance>& appearance) override;
    void CleanUpAnnotationIds() override;
    // Snapshots are not available on this back-end: fails as not implemented.
    Ptr<Shared::Document::Objects::IDocumentObject>
    CopySnapshot(const Ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation);

    // What one editing call changed, by page, in order of first touch.
    using PageChanges = QList<std::pair<std::shared_ptr<SdkPage>, Shared::Document::Elements::ElementChangeArgs>>;
    struct AddedElements
    {
        QList<Ptr<Shared::Document::Elements::IDocumentElement>> elements;
        PageChanges annotations;
        PageChanges viewports;
    };
    struct RemovedElements
    {
        QList<Ptr<Shared::Document::Data::DataPageElementBase>> references;
        PageChanges annotations;
        PageChanges viewports;
    };
    // The editing members' work for callers already holding the write
    // scope; they raise nothing.
    AddedElements AddElementsNoLock(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements);
    RemovedElements RemoveElementsNoLock(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements);
    // Engine markups only: others (links included) are skipped and logged.
    void GroupElementsNoLock(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements);
    // Page notifications, one document notification when annotations
    // changed, then the viewport notifications.
    void NotifyPages(const PageChanges& annotations, const PageChanges& viewports);

private:
    // The walk behind SearchText; holds the document while it runs.
    static QCoro::Generator<Shared::Document::DocumentSearchResult>
    WalkSearchText(std::shared_ptr<SdkDocument> self, QString pattern, bool isCaseSensitive, bool matchWord);
    void Construct();
    void ReplacePageCache(std::shared_ptr<PageCache> cache);
    void RunDisposal(bool disposing);
    // The whole document into a new memory stream, made the stored one;
    // its bytes. Raises the engine's error when the engine fails.
    QByteArray SaveToStoredStream(std::int32_t flags);
    // The document saved whole into a new stream and opened from it; null
    // once disposal has started. Raises the engine's error when it fails.
    Shared::Types::Async::SharedTask<std::shared_ptr<SdkPrintCopy>> CreatePrintCopy();
    void SetOpenedFile(std::shared_ptr<IFile> file, bool readOnly);
    std::shared_ptr<SdkPage> NewPage(std::int32_t index);

    Shared::Types::Async::AsyncLock<> _saveLocker;
    std::atomic<std::uint64_t> _saveRequests{0};
    std::uint64_t _savesCovered = 0;

    mutable std::mutex _streamMutex;
    // Shared so a copy that is reading it outlives its replacement.
    std::shared_ptr<PsMemoryStream> _sdkDocStm;
    std::optional<PdfDoc> _sdkDoc;
    std::shared_ptr<IFile> _file;
    bool _readOnly = true;
    // An engine document opened locked: SetPassword authorises it and
    // makes it the document's own.
    std::optional<PdfDoc> _lockedDoc;

    mutable std::mutex _pageCacheMutex;
    std::shared_ptr<PageCache> _pageCache;

    mutable std::mutex _infoMutex;
    std::optional<QString> _password;
    QString _author;
    QString _title;
    std::optional<QDateTime> _dateCreated;
    std::optional<QDateTime> _dateModified;

    std::atomic<int> _fullSaveOperations{0};
    std::atomic<bool> _initialised{false};
    std::atomic<bool> _isDisposed{false};
    std::atomic<bool> _isDisposing{false};
    std::atomic<bool> _isCorrupt{false};
    std::shared_mutex _disposeLock;
    Shared::Document::DocumentLock _documentLock;
};

} // namespace Kestrova::Sdk
