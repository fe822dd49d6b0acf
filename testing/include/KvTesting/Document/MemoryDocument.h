/*
 * Stands in for a real document in tests, with pages, annotations and save results kept in memory.
 * An edit runs as a callback given to Change, which holds the write lock and passes in a
 * ChangeSet; the resulting events go out only after the thread has let go of its last write. Saves
 * run through SaveFlow under a lock of their own, so document access and saving are ordered
 * separately. Revision, SavedRevision and SaveCount let a test see what was changed and written.
 * Instances come from Create, since the constructor is private and the class relies on shared
 * ownership.
 */
#pragma once

#include "KvTesting/Document/MemoryAnnotation.h"
#include "KvTesting/Document/MemoryPage.h"

#include "Kv.Shared.Document/DocumentLock.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPdfDocument.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <QList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Testing::Document {

// An in-memory document that keeps the document contract: one
// DocumentLock guards every member, events are raised in the contract's
// order once the outermost write is released, saves never overlap and a
// save that waited writes again when anything changed meanwhile. Content
// lives in memory; "saving" records the revision written.
class MemoryDocument final : public Shared::Document::IDocument,
                             public Shared::Document::IPdfDocument,
                             public std::enable_shared_from_this<MemoryDocument>
{
public:
    template <typename T>
    using Ptr = std::shared_ptr<T>;

    // An initialised document with one page per rectangle (media boxes).
    static Ptr<MemoryDocument> Create(const QList<Shared::Types::Geometry::Rectangle2D>& pageBounds);
    // The same with pages of a test's own kind (a cloud page, say); pages
    // added later are plain MemoryPages.
    using PageFactory = std::function<Ptr<MemoryPage>(const Ptr<MemoryDocument>& document, std::uint32_t pageNumber,
                                                      const Shared::Types::Geometry::Rectangle2D& bounds)>;
    // The factory receives the owning pointer of the document. A page kind that stores it should
    // hold it weakly: the document owns its pages through _pages, and a strong pointer back would
    // form a cycle that frees neither.
    static Ptr<MemoryDocument> Create(const QList<Shared::Types::Geometry::Rectangle2D>& pageBounds,
                                      const PageFactory& pageFactory);
    ~MemoryDocument() override;

    // Test side: puts an annotation on a page as if read from the file (no
    // events, no revision).
    void Seed(std::uint32_t pageNumber, const Ptr<MemoryAnnotation>& annotation);
    // Runs work while this thread holds the write lock.
    void RunInsideWrite(const std::function<void()>& work);
    // Called by a save while it writes, outside the document lock.
    void SetSaveHook(std::function<void()> hook) { _saveHook = std::move(hook); }
    // The counters are atomic, so a test can poll them from another thread without taking the
    // document lock. Two separate reads are not one snapshot, though: a change may land between
    // Revision and SavedRevision.
    std::uint64_t Revision() const { return _revision.load(); }
    std::uint64_t SavedRevision() const { return _savedRevision.load(); }
    int SaveCount() const { return _saveCount.load(); }
    // Reads a plain field without a lock, so call it after the save's task has finished, not while
    // a save may still be running.
    Shared::Document::SaveOptions LastSaveOptions() const { return _lastSaveOptions; }
    // Hands out the document's own lock by reference, so the reference must not outlive the
    // document.
    Shared::Document::DocumentLock& Lock() { return _lock; }

    // IDisposable
    void Dispose() override;

    // IDocument
    bool IsPasswordProtected() const override { return false; }
    bool IsCorrupt() const override { return _isCorrupt.load(); }
    // Unlike the flags below, the page list and the strings cannot be read atomically, so these
    // getters depend on the document lock.
    std::uint32_t PageCount() const override;
    QString Author() const override;
    QString Title() const override;
    // The document keeps no dates of its own; the dates a test can set belong to its annotations.
    std::optional<QDateTime> DateCreated() const override { return std::nullopt; }
    std::optional<QDateTime> DateModified() const override { return std::nullopt; }
    bool IsInitialized() const override { return _initialized.load(); }
    bool IsDisposed() const override { return _disposed.load(); }
    bool IsOnline() const override { return _isOnline; }
    // Stands in for a cloud document where only IsOnline matters.
    void SetIsOnline(bool value) { _isOnline = value; }
    bool IsKestrovaSdk() const override { return false; }

    // Create already returns an initialised document, so a test need not call this first.
    void Initialize() override;
    bool SetPassword(const QString& password) override;
    void SetTitle(const QString& title) override;
    void SetAuthor(const QString& author) override;
    void SetIsCorrupt() override;
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                 std::uint32_t height, std::stop_token token) override;
    Ptr<Shared::Document::IPage> GetPage(std::uint32_t pageNumber) override;
    QList<Ptr<Shared::Document::IPage>> GetPages() override;
    Shared::Types::Async::SharedTask<> Save(Shared::Document::SaveOptions saveOptions, bool eraseMarkedContent,
                                            std::stop_token token) override;
    Shared::Types::Async::SharedTask<> SaveAs(Ptr<Shared::Services::Storage::IFile> target) override;
    Shared::Types::Async::SharedTask<> CopyTo(Ptr<Shared::Services::Storage::IFile> target) override;
    void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) override;
    // Pages behind a deleted one move up, so a page number kept from before the call may
    // afterwards name another page or none.
    void DeletePages(const Shared::Document::PagesDeleteArgs& pagesDeletions) override;
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplicateArgs) override;
    void CreatePages(const Shared::Document::PagesAddArgs& args) override;
    void ImportPages(const Shared::Document::PagesImportArgs& args) override;
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override;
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
    // The widget overloads are chosen at compile time by pointer type. A pointer held as
    // IDocumentAnnotation fits none of them, because shared_ptr does not convert to a derived type
    // by itself; cast it with std::dynamic_pointer_cast and check for null first.
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox,
                const QString& newValue) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override;
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton,
                bool isSelected) override;
    // Returns records of the type AddElements takes, so a caller can keep the list and pass it
    // back to restore what was cleared.
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) override;
    void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) override;
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override;
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(const QString& pattern,
                                                                                   bool isCaseSensitive,
                                                                                   bool matchWord) override;
    QList<Ptr<Shared::Document::Objects::IDocumentBookmark>>
    SearchBookmarks(const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override;
    QList<Ptr<Shared::Document::IPage>> SearchPages(const Shared::Document::PageSearchQuery& query) override;
    QString ExportXfdf() override;
    void ImportXfdf(const QString& content) override;
    Shared::Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) override;
    Shared::Types::Async::SharedTask<Shared::Document::MarkupHistoryData>
    GetMarkupHistory(Shared::Document::MarkupHistoryFilters filters, std::stop_token token) override;
    QList<Ptr<Shared::Document::Geometry::Elements::Path2D>>
    GetPaths(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Shared::Document::Geometry::Elements::Text2D>>
    GetText(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    QList<Ptr<Shared::Document::Objects::IDocumentImage>>
    GetImages(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override;
    // Takes records and returns live elements, while RemoveElements takes live elements and
    // returns records. The result of one fits the other, which is what undo and redo need.
    QList<Ptr<Shared::Document::Elements::IDocumentElement>>
    AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override;
    QList<Ptr<Shared::Document::Data::DataPageElementBase>>
    RemoveElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements) override;
    // Argument and result have the same type, so a returned list can be passed straight to another
    // call.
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
    // The number is signed here, while GetPage and PageAt take an unsigned one. A negative value
    // has to be caught before it is passed on, because -1 would turn into 4294967295.
    Shared::Document::DocumentPageDetails GetPageDetails(std::int32_t pageNumber) override;
    Ptr<Shared::Document::Objects::IDocumentObject>
    ExtractSnapshot(const Ptr<Shared::Document::IPage>& page,
                    const Shared::Types::Geometry::Polygon2D& snapshotClippingRegion) override;
    void DeleteContent(const Ptr<Shared::Document::IPage>& page, const Shared::Types::Geometry::Rectangle2D& content,
                       const Ptr<Shared::Document::Data::DataRedactionAppearance>& appearance) override;

    // IPdfDocument
    void CleanUpAnnotationIds() override;

private:
    // Declared here and defined elsewhere, so its layout can change without touching this header.
    // Being private, it reaches code only through the callback given to Change.
    class ChangeSet;

    // Private so that Create is the way in: shared_from_this needs an owning shared_ptr, and an
    // object on the stack would have none. std::make_shared cannot reach this constructor either.
    MemoryDocument() = default;

    // The change runs under the write lock; its events are raised once this
    // thread holds no write any more.
    void Change(const std::function<void(ChangeSet&)>& change);
    // Takes the events by value, so a caller can move its batch in and a handler that triggers
    // further changes cannot alter the list being walked.
    void Raise(std::vector<std::function<void()>> events);
    // Events of a nested write wait in _pending until the outermost write is released. Raising
    // them sooner would run handlers while the lock is held and the change perhaps half done.
    void RaisePending();
    // Page numbers start at 1 while _pages counts from 0, so page 1 is the entry at position 0.
    // Zero is therefore not a valid number and must not reach the subtraction, where it would wrap
    // around.
    Ptr<MemoryPage> PageAt(std::uint32_t pageNumber) const;
    // Needed after pages are added, removed or moved, since a position in _pages decides the
    // number. With pages 1, 2 and 3, deleting page 2 leaves the old page 3 to become page 2.
    void Renumber();
    // The annotation an edit means: by page and index when the id agrees,
    // else by id on that page; null when it is not there.
    Ptr<MemoryAnnotation> FindTarget(std::uint32_t pageNumber, std::int32_t index, const QString& id) const;
    // Turns a live element into the record form that RemoveElements and ClearAnnotations return.
    // It is const, so taking a record does not count as a change.
    Ptr<Shared::Document::Data::DataPageElementBase> RecordOf(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const;
    // self is passed by value to keep the document alive while the save runs, even when the caller
    // drops its last pointer. waited tells whether another save was in progress: if that one wrote
    // revision 4 and the document is now at 5, the waiting save has to write again, while at 4
    // there is nothing new.
    Shared::Types::Async::SharedTask<> SaveFlow(Ptr<MemoryDocument> self, Shared::Document::SaveOptions options,
                                                bool waited);

    // Mutable so that const getters can take the lock too.
    mutable Shared::Document::DocumentLock _lock;
    QList<Ptr<MemoryPage>> _pages;
    // A plain bool read without the lock, so set it before other threads use the document.
    bool _isOnline = false;
    QString _title;
    QString _author;
    // Atomic so the flags can be read without the document lock, even while another thread is in
    // the middle of a write.
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _disposed{false};
    std::atomic<bool> _isCorrupt{false};
    bool _nextSaveReducesFileSize = false;
    // Both revisions start at 0, so a new document has nothing unsaved.
    std::atomic<std::uint64_t> _revision{0};
    std::atomic<std::uint64_t> _savedRevision{0};
    std::atomic<int> _saveCount{0};
    // Kept apart from _saveCount, which is the number SaveCount reports.
    std::atomic<int> _savesStarted{0};
    Shared::Document::SaveOptions _lastSaveOptions = Shared::Document::SaveOptions::None;
    // Separate from _lock so that edits can go on while a save is writing; that is why a revision
    // can move during a save.
    Shared::Types::Async::AsyncLock<> _saveLock;
    // Not synchronised, so set it before starting a save. Calling an empty std::function throws,
    // so it has to be tested before use.
    std::function<void()> _saveHook;
    // Guards _pending, which is still in use after the write lock has been released. Take the
    // events out and unlock before running them: a handler may edit the document and queue more
    // events, and std::mutex cannot be locked twice by one thread.
    std::mutex _pendingMutex;
    std::vector<std::function<void()>> _pending;
};

} // namespace Kestrova::Testing::Document
