/*
 * Clears, flattens, redacts and deletes what lies on pages, by passing stored pages, annotations
 * or areas to the document. Page ranges are expanded into sets at construction, so later runs work
 * on the same pages. Clearing can be reversed, because Apply keeps what the document removed and
 * the inverse adds it back. The flatten commands keep no earlier state, and their inverses throw
 * without touching the document.
 */
#include "Kv.Shared.Canvas.Model/Commands/PageContentCommands.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <algorithm>

namespace Kestrova::Shared::Canvas::Model::Commands {

namespace Doc = Shared::Document;

namespace {

// Both ends are included, so 2 to 4 gives 2, 3 and 4. Testing after the insert lets the loop stop
// at the largest 32-bit page number instead of wrapping to 0.
QSet<std::uint32_t> PagesOf(const Types::Numerics::Range<std::uint32_t>& range)
{
    QSet<std::uint32_t> pages;
    for (auto page = range.Min();; ++page) {
        pages.insert(page);
        if (page >= range.Max())
            break;
    }
    return pages;
}

// QSet iterates in no defined order, so the pages are sorted to give the delegate an ascending
// list.
QList<std::uint32_t> Sorted(const QSet<std::uint32_t>& pages)
{
    QList<std::uint32_t> list(pages.begin(), pages.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

CommandClearPageAnnotations::CommandClearPageAnnotations(ICommandDelegate& commandDelegate, std::uint32_t pageNumber)
    : _cmdDelegate(commandDelegate), _pages{pageNumber}
{
}

CommandClearPageAnnotations::CommandClearPageAnnotations(ICommandDelegate& commandDelegate,
                                                         const Types::Numerics::Range<std::uint32_t>& pages)
    : _cmdDelegate(commandDelegate), _pages(PagesOf(pages))
{
}

// Each run replaces _removed, so an undo puts back what the latest run took away and not what an
// earlier one did.
void CommandClearPageAnnotations::Apply()
{
    _removed = _cmdDelegate.GetPdf()->ClearAnnotations(_pages);
    _cmdDelegate.InvalidatePageAppearance(Sorted(_pages));
}

void CommandClearPageAnnotations::ApplyInverse()
{
    _cmdDelegate.GetPdf()->AddElements(_removed);
    _cmdDelegate.InvalidatePageAppearance(Sorted(_pages));
}

CommandFlattenAnnotations::CommandFlattenAnnotations(ICommandDelegate& commandDelegate,
                                                     const QList<AnnotationPtr>& annotations)
    : _cmdDelegate(commandDelegate)
{
    // Drops repeats and keeps first-seen order, so A, B, A becomes A, B. Each check scans the list
    // built so far, and the cost grows with the square of the count.
    for (const auto& annotation : annotations) {
        if (!_annotations.contains(annotation))
            _annotations.append(annotation);
    }
}

void CommandFlattenAnnotations::Apply()
{
    _cmdDelegate.GetPdf()->FlattenAnnotations(_annotations);
}

void CommandFlattenAnnotations::ApplyInverse()
{
    throw Diagnostics::NotImplementedException(QStringLiteral("Flattening cannot be undone."));
}

CommandFlattenPage::CommandFlattenPage(ICommandDelegate& commandDelegate, std::uint32_t pageNumber, bool includeForms)
    : _cmdDelegate(commandDelegate), _includeForms(includeForms), _pages{pageNumber}
{
}

CommandFlattenPage::CommandFlattenPage(ICommandDelegate& commandDelegate,
                                       const Types::Numerics::Range<std::uint32_t>& pages, bool includeForms)
    : _cmdDelegate(commandDelegate), _includeForms(includeForms), _pages(PagesOf(pages))
{
}

void CommandFlattenPage::Apply()
{
    _cmdDelegate.GetPdf()->FlattenAnnotations(_pages, _includeForms);
}

void CommandFlattenPage::ApplyInverse()
{
    throw Diagnostics::NotImplementedException(QStringLiteral("Flattening cannot be undone."));
}

// Null is refused with an exception, while an empty list is accepted; the list is copied, so the
// caller's may change or go away afterwards.
CommandApplyRedactionPreviews::CommandApplyRedactionPreviews(ICommandDelegate& commandDelegate,
                                                             const QList<AnnotationPtr>* redactionPreviews)
    : _cmdDelegate(commandDelegate)
{
    if (!redactionPreviews)
        throw Diagnostics::ArgumentNullException(QStringLiteral("redactionPreviews"));
    _redactionPreviews = *redactionPreviews;
}

// Works in two phases: content is deleted under each preview with an appearance built from that
// preview's own record, then the previews themselves are removed.
void CommandApplyRedactionPreviews::Apply()
{
    const auto document = _cmdDelegate.GetPdf();
    QList<std::shared_ptr<Doc::Elements::IDocumentElement>> previews;
    for (const auto& preview : _redactionPreviews) {
        previews.append(preview);
        const auto record = Doc::Data::DataAnnotationBase::CreateFrom(preview, false, false);
        // The record's type decides the shape of the cut: an area preview is one rectangle, its
        // own bounds.
        if (const auto area = std::dynamic_pointer_cast<Doc::Data::DataRedactionPreview>(record)) {
            const auto appearance = std::make_shared<Doc::Data::DataRedactionAppearance>(*area);
            document->DeleteContent(preview->Page(), preview->Bounds(), appearance);
        } else if (const auto text = std::dynamic_pointer_cast<Doc::Data::DataTextRedactionPreview>(record)) {
            const auto appearance = std::make_shared<Doc::Data::DataRedactionAppearance>(*text);
            // A text preview is cut region by region, so text over three lines with three regions
            // makes three deletions instead of one box around them all. An absent region list
            // counts as empty.
            for (const auto& region : text->Regions().value_or(QList<Types::Geometry::TextQuad2D>()))
                document->DeleteContent(preview->Page(), region.Bounds(), appearance);
        }
    }
    // Removal waits until the loop is done, so each preview's page and bounds are read while it is
    // still in the document.
    document->RemoveElements(previews);
}

CommandDeleteContentFromPage::CommandDeleteContentFromPage(ICommandDelegate& commandDelegate,
                                                           std::shared_ptr<Doc::IPage> page,
                                                           const Types::Geometry::Rectangle2D& area)
    : _cmdDelegate(commandDelegate), _page(std::move(page)), _area(area)
{
}

// Uses the same document call as the redactions, but passes no appearance for the area.
void CommandDeleteContentFromPage::Apply()
{
    _cmdDelegate.GetPdf()->DeleteContent(_page, _area, nullptr);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
