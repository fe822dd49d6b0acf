/*
 * Models one page with its geometry, annotations, viewports and text. Code under test reads it
 * through the IPage overrides, while the owning document edits it through the setters and the
 * lists handed out by reference. The index flag, the disposed flag and the text call counter are
 * atomic and can be read without the lock; the other changeable fields have no such protection.
 */
#pragma once

#include "KvTesting/Document/MemoryAnnotation.h"
#include "KvTesting/Document/MemoryViewport.h"

#include "Kv.Shared.Document/IPage.h"

#include <QList>

#include <atomic>
#include <memory>

namespace Kestrova::Testing::Document {

// A forward declaration is enough, as only pointers to the document are used here.
class MemoryDocument;

// A page of a MemoryDocument. Its annotation index counts as built after
// the first search or listing that may wait for the lock.
class MemoryPage : public Shared::Document::IPage, public std::enable_shared_from_this<MemoryPage>
{
public:
    // Create pages through a shared_ptr: shared_from_this throws std::bad_weak_ptr without one,
    // and also inside this constructor, where ownership is not set up yet.
    MemoryPage(const std::shared_ptr<MemoryDocument>& document, std::uint32_t pageNumber,
               Shared::Types::Geometry::Rectangle2D bounds);

    std::shared_ptr<Shared::Document::IDocument> Document() const override;
    std::uint32_t PageNumber() const override { return _pageNumber; }
    std::optional<Shared::Document::PageLabel> PageLabel() const override { return std::nullopt; }
    Shared::Document::PageRotation Rotation() const override { return _rotation; }
    Shared::Document::PaperSize PaperSize() const override;
    Shared::Document::PaperSize CropPaperSize() const override { return PaperSize(); }
    Shared::Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    // There is no separate crop area. SetBounds changes both rectangles, and CropPaperSize
    // likewise repeats PaperSize.
    Shared::Types::Geometry::Rectangle2D CropBounds() const override { return _bounds; }
    double Resolution() const override { return 1.0; }
    Shared::Types::Geometry::Matrix2D DefaultMatrix() const override;
    bool IsDisposed() const override { return _disposed; }

    bool HasAnnotations() const override;
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t width, std::uint32_t height,
                                                                 bool includeAnnotations, bool invertColor,
                                                                 std::stop_token token) override;
    // The default for caller is evaluated where the call is written, so it records the calling
    // place without being passed.
    AnnotationList SearchAnnotations(const Shared::Document::AnnotationQuery& query,
                                     std::source_location caller = std::source_location::current()) override;
    AnnotationList GetGroupMembers(const std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>& markup) override;
    std::int32_t GetAnnotationCount() override;
    AnnotationList GetAllAnnotations() override;
    std::shared_ptr<Shared::Document::Elements::ITextElement> ExtractText() override
    {
        // Counts calls that return null too: two calls on a page without text leave
        // ExtractTextCalls at 2.
        ++_extractTextCalls;
        return _text;
    }
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> SearchViewports() override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
    Rasterize(Shared::Types::Geometry::Rectangle2D bounds, double scale, bool includeAnnotations, bool highlightForms,
              std::stop_token token) override;
    Shared::Types::Async::SharedTask<> StartListening() override;
    Shared::Types::Async::SharedTask<> StopListening() override;
    // Only reads the flag; asking does not build the index.
    bool IsFastSearchAnnotationsAvailable() const override { return _indexBuilt.load(); }
    QDateTime RootTextCacheLastUpdatedTimestamp() const override { return _textTimestamp; }

    // The document's side: called under its lock.
    QList<std::shared_ptr<MemoryAnnotation>>& Annotations() { return _annotations; }
    // Hands out the list itself, so edits reach the page at once. Don't keep the reference after
    // releasing the lock.
    QList<std::shared_ptr<MemoryViewport>>& Viewports() { return _viewports; }
    void SetPageNumber(std::uint32_t value) { _pageNumber = value; }
    void SetRotation(Shared::Document::PageRotation value) { _rotation = value; }
    void SetBounds(const Shared::Types::Geometry::Rectangle2D& value) { _bounds = value; }
    // SetText leaves the timestamp alone, so a test that imitates refreshed text must set both.
    void SetTextTimestamp(const QDateTime& value) { _textTimestamp = value; }
    // The page's text tree, null until set; ExtractText counts its calls.
    void SetText(std::shared_ptr<Shared::Document::Elements::ITextElement> value) { _text = std::move(value); }
    int ExtractTextCalls() const { return _extractTextCalls.load(); }
    // Gives every element its position again.
    void Renumber();
    // Only raises the flag; the annotations, viewports and text stay in place.
    void MarkDisposed() { _disposed = true; }
    std::shared_ptr<MemoryAnnotation> FindById(const QString& id) const;

private:
    AnnotationList Listing() const;

    // Weak, so holding a page does not keep its document alive. lock() gives null once the
    // document is gone.
    std::weak_ptr<MemoryDocument> _document;
    std::uint32_t _pageNumber;
    Shared::Types::Geometry::Rectangle2D _bounds;
    Shared::Document::PageRotation _rotation = Shared::Document::PageRotation::None;
    QList<std::shared_ptr<MemoryAnnotation>> _annotations;
    QList<std::shared_ptr<MemoryViewport>> _viewports;
    std::atomic<bool> _indexBuilt{false};
    std::atomic<bool> _disposed{false};
    QDateTime _textTimestamp;
    std::shared_ptr<Shared::Document::Elements::ITextElement> _text;
    std::atomic<int> _extractTextCalls{0};
};

} // namespace Kestrova::Testing::Document
