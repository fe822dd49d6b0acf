/*
 * A full document implementation for tests, backed by an in-memory document and a small text file.
 * Most calls are passed to the inner document, while saving, rendering, passwords and the corrupt
 * state are handled here, where a test needs control. Data enters through Parse and Open and
 * returns to the file through Save. The public hooks and flags let a test pause or fail a step,
 * and the counters show what took place. Hooks are plain functions without a lock, so set them
 * before the work that calls them starts.
 */
#pragma once

#include "KvTesting/Document/MemoryDocument.h"

#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Canvas::Model::Testing {

// What a test file says of the document in it: a few "key=value" lines.
struct FakePdf
{
    // Also the value for a file that has no pages line. A save replaces it with the inner
    // document's current count.
    int pages = 1;
    QString title = QStringLiteral("Untitled");
    // Empty means unprotected; Bytes then leaves the line out.
    QString password;
    bool corrupt = false;
    // Open does not hand this to the inner document, and a save writes the inner document's own
    // revision in its place.
    quint64 revision = 0;

    // Parse reads this form back. The title and the password must hold no line feed, because Parse
    // splits the text there.
    QByteArray Bytes() const;
    // Null when the bytes are no fake PDF.
    static std::optional<FakePdf> Parse(const QByteArray& bytes);
};

// A document read from a fake PDF file: the content lives in a
// MemoryDocument; a save writes the pages, title and revision back into the
// file. As the PDF kit does, a save that starts while another runs returns
// without writing.
class FileDocument final : public Shared::Document::IDocument, public std::enable_shared_from_this<FileDocument>
{
public:
    template <typename T>
    using Ptr = std::shared_ptr<T>;

    // The one way to make a document, since the constructor is private. It wires up the inner
    // document and its events before anyone sees the object.
    static Ptr<FileDocument> Open(Ptr<Shared::Services::Storage::IFile> file, const FakePdf& content);

    // Lets a test change or inspect the content directly. Edits made this way bypass beforeEdit,
    // but the events connected in Open are still passed on. The reference must not outlive this
    // document.
    Kestrova::Testing::Document::MemoryDocument& Inner() { return *_inner; }
    // Runs inside every save before the file is written.
    std::function<Shared::Types::Async::SharedTask<void>()> beforeWrite;
    // Runs inside every render before the thumbnail is made.
    std::function<Shared::Types::Async::SharedTask<void>()> beforeRender;
    // Runs on the editing thread at the start of a page turn, a page
    // reorder and an annotation added or removed.
    std::function<void()> beforeEdit;
    // Stays in force until the test clears it, so several saves in a row can fail.
    std::atomic<bool> failSaves = false;
    // Goes up as soon as a render is requested, even if it then yields empty bytes, whereas writes
    // goes up only after the file copy has finished.
    std::atomic<int> renders = 0;
    std::atomic<int> writes = 0;

    void Dispose() override;
    // Tells whether the file carries a password, so it stays true after SetPassword has accepted
    // the right one.
    bool IsPasswordProtected() const override { return !_content.password.isEmpty(); }
    // Two sources: the line in the file, and a mark set at run time. The mark cannot be taken
    // back, and a save does not write it, since it copies only the flag that came from the file.
    bool IsCorrupt() const override { return _content.corrupt || _markedCorrupt.load(); }
    // False after Open until Initialize is called; Dispose does not reset it.
    bool IsInitialized() const override { return _initialized.load(); }
    bool IsDisposed() const override { return _disposed.load(); }
    bool IsOnline() const override { return false; }
    void Initialize() override { _initialized = true; }
    bool SetPassword(const QString& password) override;
    void SetIsCorrupt() override { _markedCorrupt = true; }
    Shared::Types::Async::SharedTask<> Save(Shared::Document::SaveOptions saveOptions, bool eraseMarkedContent,
                                            std::stop_token token) override;
    Shared::Types::Async::SharedTask<> SaveAs(Ptr<Shared::Services::Storage::IFile> target) override;
    Shared::Types::Async::SharedTask<> CopyTo(Ptr<Shared::Services::Storage::IFile> target) override;
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                 std::uint32_t height, std::stop_token token) override;

    // This and the plain forwarders below use the inner document without a null check. Open sets
    // the pointer and Dispose leaves it in place, so a call after Dispose still reaches the inner
    // document.
    std::uint32_t PageCount() const override
    {
        return _inner->PageCount();
    }
    QString Author() const override
    {
        return _inner->Author();
    }
    // The current title, which may differ from the one in _content: that keeps what the file said
    // at opening.
    QString Title() const override
    {
        return _inner->Title();
    }
    // The text format has no line for dates, so there is none to report.
    std::optional<QDateTime> DateCreated() const override { return std::nullopt; }
    std::optional<QDateTime> DateModified() const override { return std::nullopt; }
    bool IsKestrovaSdk() const override { return false; }
    void SetTitle(const QString& title) override
    {
        _inner->SetTitle(title);
    }
    // Kept in memory only. The format has no author line, so the value is gone when the saved file
    // is opened again.
    void SetAuthor(const QString& author) override
    {
        _inner->SetAuthor(author);
    }
    Ptr<Shared::Document::IPage> GetPage(std::uint32_t pageNumber) override
    {
        return _inner->GetPage(pageNumber);
    }
    QList<Ptr<Shared::Document::IPage>> GetPages() override
    {
        return _inner->GetPages();
    }
    void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) override
    {
        // The hook comes first, so it sees the pages as they were, and an exception from it leaves
        // them unchanged.
        Edited();
        _inner->RotatePages(pagesRotations);
    }
    // Goes ahead without beforeEdit, as do duplicating, creating and importing pages. The new page
    // count shows up in the next save: a file with pages=3 that loses one page is written with
    // pages=2.
    void DeletePages(const Shared::Document::PagesDeleteArgs& pagesDeletions) override
    {
        _inner->DeletePages(pagesDeletions);
    }
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplicateArgs) override
    {
        _inner->DuplicatePages(duplicateArgs);
    }
    void CreatePages(const Shared::Document::PagesAddArgs& args) override
    {
        _inner->CreatePages(args);
    }
    void ImportPages(const Shared::Document::PagesImportArgs& args) override
    {
        _inner->ImportPages(args);
    }
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override
    {
        // Same order as in RotatePages: a test that blocks in the hook holds the reordering before
        // it begins.
        Edited();
        _inner->ReorderPages(args);
    }
    // A BookmarkAdded event raised by the inner document comes back out through the handler set in
    // Open, with this object as its source.
    Ptr<Shared::Document::Objects::IDocumentBookmark> Add(const Shared::Document::Data::DataBookmark& data) override
    {
        return _inner->Add(data);
    }
    void ModifyLinePoints(const Ptr<Shared::Document::Markup::IDocumentLine>& markup, const Shared::Types::Geometry::Line2D& line) override
    {
        _inner->ModifyLinePoints(markup, line);
    }
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup, const Shared::Types::Geometry::Polygon2D& shape) override
    {
        _inner->ModifyShape(markup, shape);
    }
    void Remove(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override
    {
        _inner->Remove(bookmark);
    }
    void Update(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark, const Shared::Document::Data::DataBookmark& data) override
    {
        _inner->Update(bookmark, data);
    }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentLink>& link, const Shared::Document::Data::DataLink& data) override
    {
        _inner->Update(link, data);
    }
    // No Update overload calls beforeEdit, so a test cannot hold a change of an existing item at
    // that hook.
    void Update(const QList<Ptr<Shared::Document::Data::DataAnnotationBase>>& updates) override
    {
        _inner->Update(updates);
    }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override
    {
        _inner->Update(textBox, newValue);
    }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override
    {
        _inner->Update(comboBox, newValue);
    }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override
    {
        _inner->Update(checkBox, isChecked);
    }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override
    {
        _inner->Update(radioButton, isSelected);
    }
    // Does not pass through beforeEdit; the removal that does is RemoveElements.
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) override
    {
        return _inner->ClearAnnotations(pages);
    }
    void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) override
    {
        _inner->FlattenAnnotations(pages, includeForms);
    }
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override
    {
        _inner->FlattenAnnotations(annotations);
    }
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(const QString& pattern, bool isCaseSensitive, bool matchWord) override
    {
        return _inner->SearchText(pattern, isCaseSensitive, matchWord);
    }
    QList<Ptr<Shared::Document::Objects::IDocumentBookmark>> SearchBookmarks(const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override
    {
        return _inner->SearchBookmarks(parent);
    }
    QList<Ptr<Shared::Document::IPage>> SearchPages(const Shared::Document::PageSearchQuery& query) override
    {
        return _inner->SearchPages(query);
    }
    QString ExportXfdf() override
    {
        return _inner->ExportXfdf();
    }
    // What is imported stays in memory, because a save writes no annotations.
    void ImportXfdf(const QString& content) override
    {
        _inner->ImportXfdf(content);
    }
    Shared::Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) override
    {
        return _inner->Print(printCompletedCallback);
    }
    Shared::Types::Async::SharedTask<Shared::Document::MarkupHistoryData> GetMarkupHistory(Shared::Document::MarkupHistoryFilters filters, std::stop_token token) override
    {
        return _inner->GetMarkupHistory(filters, token);
    }
    QList<Ptr<Shared::Document::Geometry::Elements::Path2D>> GetPaths(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override
    {
        return _inner->GetPaths(appearance);
    }
    QList<Ptr<Shared::Document::Geometry::Elements::Text2D>> GetText(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override
    {
        return _inner->GetText(appearance);
    }
    QList<Ptr<Shared::Document::Objects::IDocumentImage>> GetImages(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override
    {
        return _inner->GetImages(appearance);
    }
    // The file has no line for elements. Reopening a saved document brings back just the seeded
    // annotation, and that only if there is a page to hold it.
    QList<Ptr<Shared::Document::Elements::IDocumentElement>> AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override
    {
        Edited();
        return _inner->AddElements(elements);
    }
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> RemoveElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements) override
    {
        // Runs while the elements are still in place, so the hook can look at them before they go.
        Edited();
        return _inner->RemoveElements(elements);
    }
    // Moving, transforming and updating elements go straight through, without beforeEdit.
    QList<Shared::Document::Elements::ElementMoveRequest> MoveElements(const QList<Shared::Document::Elements::ElementMoveRequest>& items) override
    {
        return _inner->MoveElements(items);
    }
    void TransformElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements, const Shared::Types::Geometry::Matrix2D& matrix) override
    {
        _inner->TransformElements(elements, matrix);
    }
    void UpdateElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override
    {
        _inner->UpdateElements(elements);
    }
    QList<Ptr<Shared::Document::IAnnotationEditArgs>> EditAnnotations(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override
    {
        return _inner->EditAnnotations(args);
    }
    void GroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override
    {
        _inner->GroupElements(elements);
    }
    void UngroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override
    {
        _inner->UngroupElements(elements);
    }
    QList<Shared::Document::DocumentPageDetails> GetPageDetails() override
    {
        return _inner->GetPageDetails();
    }
    // Takes a signed page number, unlike GetPage, and passes it on without a range check.
    Shared::Document::DocumentPageDetails GetPageDetails(std::int32_t pageNumber) override
    {
        return _inner->GetPageDetails(pageNumber);
    }
    Ptr<Shared::Document::Objects::IDocumentObject> ExtractSnapshot(const Ptr<Shared::Document::IPage>& page, const Shared::Types::Geometry::Polygon2D& snapshotClippingRegion) override
    {
        return _inner->ExtractSnapshot(page, snapshotClippingRegion);
    }
    void DeleteContent(const Ptr<Shared::Document::IPage>& page, const Shared::Types::Geometry::Rectangle2D& content, const Ptr<Shared::Document::Data::DataRedactionAppearance>& appearance) override
    {
        _inner->DeleteContent(page, content, appearance);
    }
private:
    // Runs the hook on the calling thread and waits for it, so a hook that blocks also blocks the
    // edit. The test for an empty hook is needed because calling an empty std::function throws.
    void Edited()
    {
        if (beforeEdit)
            beforeEdit();
    }

    // Private so that each instance is owned by the shared_ptr made in Open, which
    // shared_from_this depends on.
    FileDocument() = default;
    // The pointer is taken by value on purpose: a coroutine copies its parameters into its frame,
    // and that copy keeps the document alive until the task ends.
    Shared::Types::Async::SharedTask<> SaveFlow(Ptr<FileDocument> self);
    Shared::Types::Async::SharedTask<QByteArray> RenderFlow(Ptr<FileDocument> self, std::uint32_t pageNumber,
                                                            std::uint32_t width, std::uint32_t height);

    Ptr<Kestrova::Testing::Document::MemoryDocument> _inner;
    // The file that a save overwrites and that CopyTo reads.
    Ptr<Shared::Services::Storage::IFile> _file;
    // The file's content as read at opening. A save starts from a copy of it and does not update
    // it, so it never shows later edits.
    FakePdf _content;
    std::atomic<bool> _initialized = false;
    // Atomic because a render reads it after a wait, when another thread may have disposed the
    // document.
    std::atomic<bool> _disposed = false;
    std::atomic<bool> _markedCorrupt = false;
    // True from the moment Save accepts a call until SaveFlow ends, whether it succeeds or throws.
    std::atomic<bool> _saving = false;
    // Keeps the event handlers connected to the inner document; Dispose empties it before
    // disposing that document.
    std::vector<Shared::Types::Framework::EventConnection> _forwarding;
};

} // namespace Kestrova::Shared::Canvas::Model::Testing
