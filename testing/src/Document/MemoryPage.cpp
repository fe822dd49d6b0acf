/*
 * Models a page held in memory for a document, answering queries from its own annotation and
 * viewport lists and producing blank white images instead of drawing content. The page refers to
 * its document weakly, and the list queries first lock that reference, then take a read lock from
 * the document, returning an empty or zero result if either step fails. A flag records whether the
 * index counts as built; full searches, listings, counts and the start of listening set it, and
 * fast searches depend on it. Renumbering hands each annotation and viewport its page and
 * position.
 */
#include "KvTesting/Document/MemoryPage.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryMarkup.h"

#include "Kv.Shared.Document/AnnotationQuery.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QBuffer>
#include <QImage>

namespace Kestrova::Testing::Document {

using Shared::Document::Annotations::IDocumentAnnotation;
using Shared::Types::Async::SharedTask;

MemoryPage::MemoryPage(const std::shared_ptr<MemoryDocument>& document, std::uint32_t pageNumber,
                       Shared::Types::Geometry::Rectangle2D bounds)
    : _document(document), _pageNumber(pageNumber), _bounds(bounds), _textTimestamp(QDateTime::currentDateTime())
{
}

std::shared_ptr<Shared::Document::IDocument> MemoryPage::Document() const
{
    // Null once the document is gone, because the page does not keep its document alive.
    return _document.lock();
}

Shared::Document::PaperSize MemoryPage::PaperSize() const
{
    // Invalid bounds give a default paper size instead of one computed from meaningless edges.
    if (!_bounds.IsValid())
        return {};
    return Shared::Document::PaperSize(_bounds.Width(), _bounds.Height());
}

Shared::Types::Geometry::Matrix2D MemoryPage::DefaultMatrix() const
{
    // The numeric value of the rotation is used directly as degrees, so a value of 90 yields a
    // quarter turn.
    return Shared::Types::Geometry::Matrix2D::CreateRotation(
        Shared::Types::Numerics::Angle::FromDegrees(static_cast<double>(_rotation)));
}

bool MemoryPage::HasAnnotations() const
{
    // The local pointer keeps the document alive while its lock is held. It is declared before the
    // guard, so it is released after it.
    const auto document = _document.lock();
    if (!document)
        return false;
    auto read = document->Lock().LockRead();
    return read && !_annotations.isEmpty();
}

SharedTask<QByteArray> MemoryPage::RenderThumbnail(std::uint32_t width, std::uint32_t height, bool, bool,
                                                   std::stop_token)
{
    Shared::Diagnostics::Guard::IsPositive(width, "width");
    Shared::Diagnostics::Guard::IsPositive(height, "height");
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QByteArray encoded;
    // The buffer writes straight into the byte array, so the saved PNG is what gets returned.
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    co_return encoded;
}

MemoryPage::AnnotationList MemoryPage::Listing() const
{
    // Copies the pointers into a list of the interface type. It takes no lock, so callers hold the
    // read lock first.
    AnnotationList list;
    for (const auto& annotation : _annotations)
        list.append(annotation);
    return list;
}

MemoryPage::AnnotationList MemoryPage::SearchAnnotations(const Shared::Document::AnnotationQuery& query, std::source_location)
{
    const auto document = _document.lock();
    if (!document)
        return {};
    // The fast path never waits: while another thread writes, or before
    // the index is built, it finds nothing.
    auto read = query.IsFastLookupOnly() ? document->Lock().TryLockRead() : document->Lock().LockRead();
    if (!read || _disposed)
        return {};
    if (query.IsFastLookupOnly() && !_indexBuilt)
        return {};
    // Only a flag is kept between calls; the grouping by type below is rebuilt for every search.
    _indexBuilt = true;
    Shared::Document::AnnotationQuery::ByType byType;
    for (const auto& annotation : _annotations)
        byType[annotation->Type()].append(annotation);
    AnnotationList result;
    for (const auto& annotation : query.Run(Listing(), byType)) {
        const auto bounds = annotation->Bounds();
        // Annotations without area are dropped even if the query matched them: one 0 wide and 20
        // high is left out.
        if (static_cast<double>(bounds.Width()) > 0 && static_cast<double>(bounds.Height()) > 0)
            result.append(annotation);
    }
    return result;
}

MemoryPage::AnnotationList MemoryPage::GetGroupMembers(const std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>& markup)
{
    const auto document = _document.lock();
    if (!document || !markup)
        return {};
    auto read = document->Lock().LockRead();
    if (!read || !markup->IsInGroup())
        return {};
    QStringList ids = markup->GroupMemberIds();
    // A member that carries no id list borrows the one from its primary member. The id comparison
    // skips this lookup when the markup is itself the primary.
    if (ids.isEmpty() && markup->Id() != markup->PrimaryGroupMemberId()) {
        const auto primary = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(
            FindById(markup->PrimaryGroupMemberId()));
        if (primary)
            ids = primary->GroupMemberIds();
    }
    AnnotationList members;
    for (const auto& id : ids) {
        // Ids with no annotation on this page are skipped, so the result can be shorter than the
        // id list, but it keeps that list's order.
        if (const auto member = FindById(id))
            members.append(member);
    }
    return members;
}

std::int32_t MemoryPage::GetAnnotationCount()
{
    const auto document = _document.lock();
    if (!document)
        return 0;
    auto read = document->Lock().LockRead();
    if (!read)
        return 0;
    // Counting also marks the index as built, so a later fast search can return results.
    _indexBuilt = true;
    return static_cast<std::int32_t>(_annotations.size());
}

MemoryPage::AnnotationList MemoryPage::GetAllAnnotations()
{
    const auto document = _document.lock();
    if (!document)
        return {};
    auto read = document->Lock().LockRead();
    if (!read)
        return {};
    _indexBuilt = true;
    return Listing();
}

QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> MemoryPage::SearchViewports()
{
    const auto document = _document.lock();
    if (!document)
        return {};
    auto read = document->Lock().LockRead();
    if (!read)
        return {};
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> viewports;
    for (const auto& viewport : _viewports)
        viewports.append(viewport);
    return viewports;
}

SharedTask<std::shared_ptr<Shared::Document::ImageContent>>
MemoryPage::Rasterize(Shared::Types::Geometry::Rectangle2D bounds, double scale, bool, bool, std::stop_token)
{
    // Negative sizes become 0 and fractions are cut off: a width of 10.3 at scale 1.5 is 15.45 and
    // gives 15 pixels.
    const auto width = static_cast<std::uint32_t>(std::max(0.0, static_cast<double>(bounds.Width()) * scale));
    const auto height = static_cast<std::uint32_t>(std::max(0.0, static_cast<double>(bounds.Height()) * scale));
    // Four bytes per pixel, all 0xFF. Widening the width first makes the whole product use
    // qsizetype rather than 32-bit arithmetic.
    QByteArray pixels(static_cast<qsizetype>(width) * height * 4, static_cast<char>(0xFF));
    co_return std::make_shared<Shared::Document::ImageContent>(std::move(pixels), width, height, 4u, width * 4);
}

SharedTask<> MemoryPage::StartListening()
{
    _indexBuilt = true;
    co_return;
}

SharedTask<> MemoryPage::StopListening()
{
    co_return;
}

void MemoryPage::Renumber()
{
    // Needs the page to be owned by a shared pointer already, so this cannot run from the
    // constructor.
    const auto self = shared_from_this();
    for (qsizetype i = 0; i < _annotations.size(); ++i)
        _annotations[i]->Place(self, static_cast<std::int32_t>(i));
    // Viewports are numbered from 0 separately, so an annotation and a viewport can have the same
    // index.
    for (qsizetype i = 0; i < _viewports.size(); ++i)
        _viewports[i]->Place(self, static_cast<std::int32_t>(i));
}

std::shared_ptr<MemoryAnnotation> MemoryPage::FindById(const QString& id) const
{
    // Linear scan in list order; the first match wins, and an unknown id gives null.
    for (const auto& annotation : _annotations) {
        if (annotation->Id() == id)
            return annotation;
    }
    return nullptr;
}

} // namespace Kestrova::Testing::Document
