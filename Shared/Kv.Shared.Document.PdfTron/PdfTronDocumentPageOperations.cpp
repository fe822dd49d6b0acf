// Page operations of the document: the kit page tree, the page cache with
// each page object's number, and the layout notifications move together,
// all inside one write scope.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include "kit_error.h"
#include "kit_page_tree.h"

#include <algorithm>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::Guard;
using Diagnostics::Logging::Logger;
using Extensions::TronExtensions;

namespace {

using PageList = std::vector<std::shared_ptr<PdfTronPage>>;

// The operations that use this call it after their own write scope has closed, so listeners do not
// run inside that scope. Empty entries are skipped.
void Notify(const PageList& pages)
{
    for (const auto& page : pages)
        if (page)
            page->NotifyPageLayoutChanged();
}

// Runs work with the kit's errors logged under the operation's name and
// raised again.
template <typename Work>
void Logged(const char* member, Work&& work)
{
    // Only kit errors are logged here; other exceptions pass straight through. Because the error
    // is raised again, the caller's Notify and DocLayoutModified steps are skipped after a
    // failure.
    try {
        work();
    } catch (const kit::Error& error) {
        Logger::AsError(QStringLiteral("Kit error")).WithProperty(QStringLiteral("Member"), member).Write();
        TronExtensions::Log(error);
        throw;
    }
}

// Adds delta to the number of every page object already made from first on.
void Renumber(PdfTronDocument::PageCache& cache, std::uint32_t first, std::int64_t delta, PageList* moved = nullptr)
{
    // first is a position in the cache, not a number stored in a page. PeekPage is used so that no
    // page objects are made just to be renumbered: one made later takes its number from its
    // position.
    const std::uint32_t count = cache.PageCount();
    for (std::uint32_t p = first; p <= count; ++p) {
        if (std::shared_ptr<PdfTronPage> page = cache.PeekPage(p)) {
            // The sum is done in signed 64 bits so that a delta of -1 works on an unsigned number.
            page->SetPageNumber(static_cast<std::uint32_t>(static_cast<std::int64_t>(page->PageNumber()) + delta));
            if (moved)
                moved->push_back(page);
        }
    }
}

} // namespace

// Arguments are checked before the write scope is taken, and the start page once the page count is
// known under it. Inside, the existing pages from the start on get their higher numbers first,
// then each blank page goes into the kit's tree and the cache at the same position.
void PdfTronDocument::CreatePages(const PagesAddArgs& args)
{
    Guard::IsPositive(args.StartPage(), u"startPage");
    Guard::IsPositive(args.NewPageCount(), u"pageCount");
    const double width = args.Size().Dimensions().Width();
    const double height = args.Size().Dimensions().Height();
    Guard::IsGreaterThanOrEqualTo(width * height, 0.0, u"value");
    // Written as a negated comparison so that a NaN area which gets this far is refused as well,
    // along with zero.
    if (!(width * height > 0))
        throw ArgumentException(QStringLiteral("Page size cannot be empty."), QStringLiteral("size"));
    // Painted only when visible and not the paper's own white.
    const Types::Color::ColorComponents colour = args.BackgroundColor();
    const bool paint = colour.Alpha() != 0 && colour.Value() != 0xFFFFFFFFu;
    QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>> pattern;
    if (args.BackgroundPattern())
        pattern = *args.BackgroundPattern();
    // A kind the content cannot take fails here, before any page moves.
    for (const auto& element : pattern)
        if (element && !dynamic_cast<const Geometry::Elements::Path2D*>(element.get()) &&
            !dynamic_cast<const Geometry::Elements::Text2D*>(element.get()))
            throw Diagnostics::NotSupportedException(QStringLiteral("Only paths and text can be written as content."));
    // Declared outside the scope so that the shifted pages can still be notified once it has
    // closed.
    PageList moved;
    {
        PdfTronLockScope scope = GetWriteLock("CreatePages");
        std::shared_ptr<PageCache> cache = Pages();
        if (!scope || !cache || !TronDocument())
            return;
        // A start past the end would renumber pages and then fail half-way.
        const std::uint32_t count = cache->PageCount();
        // One past the end is a valid start and appends: with 5 pages, 6 is accepted and 7 is
        // refused.
        if (args.StartPage() > count + 1)
            throw ArgumentOutOfRangeException(
                QStringLiteral("startPage"), args.StartPage(),
                QStringLiteral("Page %1 is not within range [%2, %3]").arg(args.StartPage()).arg(1).arg(count + 1));
        Logged("CreatePages", [&] {
            // GetPage makes the objects that do not exist yet, so later pages are renumbered and
            // notified even if nobody had asked for them. This must come before the kit
            // insertions, while cache positions and kit indexes still agree.
            for (std::uint32_t p = args.StartPage(); p <= count; ++p)
                if (std::shared_ptr<PdfTronPage> page = cache->GetPage(p)) {
                    page->SetPageNumber(page->PageNumber() + args.NewPageCount());
                    moved.push_back(page);
                }
            kit::Document& tron = *TronDocument();
            // Inclusive end: 2 new pages from page 3 become pages 3 and 4, and the old page 3
            // becomes page 5.
            const std::uint32_t last = args.StartPage() + args.NewPageCount() - 1;
            for (std::uint32_t p = args.StartPage(); p <= last; ++p) {
                // The kit counts pages from 0, hence p - 1. Going upwards puts each blank page
                // behind the one before it and ahead of the old start page.
                kit::Page page = kit::insert_blank_page(tron, static_cast<int>(p) - 1, kit::Rect{0, 0, width, height});
                if (paint)
                    Extensions::TronExtensions::SetBackground(page, tron, colour);
                Extensions::TronExtensions::SetBackground(page, tron, pattern);
                // The cache takes the page at the position the kit just gave it, which keeps slot
                // p and kit index p - 1 on the same page.
                cache->InsertPage(p, std::make_shared<PdfTronPage>(*this, std::move(page), p));
            }
        });
    }
    Notify(moved);
    DocLayoutModified.Raise();
}

// Copies the listed pages, in the order given, to one place in the document. The kit makes the
// copies first; then the existing page objects are renumbered, and new objects for the copies go
// into the cache.
void PdfTronDocument::DuplicatePages(const PagesDuplicateArgs& duplicateArgs)
{
    const QList<std::uint32_t>& numbers = duplicateArgs.PageNumbers();
    Guard::IsPositive(static_cast<std::int32_t>(numbers.size()), u"Count");
    // Read before the write scope is taken, so it is compared with the cache's count again inside
    // it.
    const std::uint32_t count = PageCount();
    for (std::uint32_t p : numbers)
        if (p < 1 || p > count)
            throw ArgumentOutOfRangeException(
                QStringLiteral("pageNumbers"), p,
                QStringLiteral("Page %1 is not within range [%2, %3]").arg(p).arg(1).arg(count));
    PageList moved;
    {
        PdfTronLockScope scope = GetWriteLock("DuplicatePages");
        std::shared_ptr<PageCache> cache = Pages();
        if (!scope || !cache || !TronDocument())
            return;
        // Another thread may have added or removed pages between the check and the scope; the
        // checked numbers might then mean other pages.
        if (cache->PageCount() != count)
            throw ArgumentException(QStringLiteral("The document's pages changed."), QStringLiteral("pageNumbers"));
        Logged("DuplicatePages", [&] {
            kit::Document& tron = *TronDocument();
            const auto k = static_cast<std::uint32_t>(numbers.size());
            // The target is clamped, not refused: 0 puts the copies at the front, and a number
            // past the end appends them.
            const std::uint32_t at = std::clamp(duplicateArgs.InsertBeforePage(), 1u, count + 1);
            // Copies, not the same page objects again: those would share
            // their dictionaries, so an edit on one page changed both.
            for (std::uint32_t j = 0; j < k; ++j) {
                std::uint32_t source = numbers[static_cast<qsizetype>(j)];
                // Example: pages 2 and 4 copied before page 3. Page 2 lies below the target and is
                // used as it is. Its copy then pushes page 4 to position 5, so for j = 1 the
                // source becomes 4 + 1.
                if (source >= at)
                    source += j; // the copies made so far sit before it
                kit::duplicate_page(tron, static_cast<int>(source) - 1, static_cast<int>(at + j) - 1);
            }
            // Must run before the new objects enter the cache, or they would be shifted as well.
            // With two copies at 3, the object for old page 3 now says 5.
            Renumber(*cache, at, k);
            for (std::uint32_t p = at; p < at + k; ++p) {
                auto page = std::make_shared<PdfTronPage>(*this, tron.page(static_cast<int>(p) - 1), p);
                cache->InsertPage(p, page);
            }
            // Gathers the copies and the shifted pages behind them. Pages without an object have
            // nobody to notify and are passed over.
            for (std::uint32_t p = at; p <= cache->PageCount(); ++p)
                if (std::shared_ptr<PdfTronPage> page = cache->PeekPage(p))
                    moved.push_back(page);
        });
    }
    Notify(moved);
    DocLayoutModified.Raise();
}

void PdfTronDocument::ImportPages(const PagesImportArgs& args)
{
    // The cast gives null for a null source as well as for another document type, so the one check
    // below covers both.
    auto source = std::dynamic_pointer_cast<PdfTronDocument>(args.Source());
    if (!source)
        throw ArgumentException(QStringLiteral("source must be of type PdfTronDocument - raise an alarm if you ever see this :)"),
                                QStringLiteral("source"));
    // The same document on both sides would ask for a read and a write scope on itself at once.
    if (source.get() == this)
        throw ArgumentException(QStringLiteral("A document cannot import its own pages."), QStringLiteral("source"));
    const std::uint32_t start = args.StartPage();
    PageList moved;
    {
        // The source is read under its own scope; the two scopes are taken in
        // the order of the documents' addresses, so two crossed imports
        // cannot wait on each other.
        PdfTronLockScope first;
        // Both start empty and are filled in the branch below, so that the two scopes outlive it
        // and last until the pages are in place.
        PdfTronLockScope second;
        if (this < source.get()) {
            first = GetWriteLock("ImportPages");
            second = source->GetReadLock("ImportPages");
        } else {
            first = source->GetReadLock("ImportPages");
            second = GetWriteLock("ImportPages");
        }
        std::shared_ptr<PageCache> cache = Pages();
        if (!first || !second || !cache || !TronDocument() || !source->TronDocument())
            return;
        const std::uint32_t count = cache->PageCount();
        if (start < 1 || start > count + 1)
            throw ArgumentOutOfRangeException(
                QStringLiteral("startPage"), start,
                QStringLiteral("Page %1 is not within range [%2, %3]").arg(start).arg(1).arg(count + 1));
        // The whole list is checked and turned into 0-based indexes before the kit is touched, so
        // a bad number leaves this document unchanged. Order and repeats are passed on as given.
        std::vector<int> pages;
        const int sourceCount = source->TronDocument()->page_count();
        for (std::uint32_t p : args.PagesToImport()) {
            if (p < 1 || p > static_cast<std::uint32_t>(sourceCount))
                throw ArgumentOutOfRangeException(
                    QStringLiteral("pagesToImport"), p,
                    QStringLiteral("Page %1 is not within range [%2, %3]").arg(p).arg(1).arg(sourceCount));
            pages.push_back(static_cast<int>(p) - 1);
        }
        Logged("ImportPages", [&] {
            kit::Document& tron = *TronDocument();
            // k is the count the kit reports back, not the length of the list, and the renumbering
            // and the new page objects go by it.
            const auto k = static_cast<std::uint32_t>(
                kit::import_pages(tron, static_cast<int>(start) - 1, *source->TronDocument(), pages));
            // Same order as in DuplicatePages: the kit's tree is already changed, the cache is
            // not, so only the old pages are shifted.
            Renumber(*cache, start, k);
            for (std::uint32_t p = start; p < start + k; ++p)
                cache->InsertPage(p, std::make_shared<PdfTronPage>(*this, tron.page(static_cast<int>(p) - 1), p));
            for (std::uint32_t p = start; p <= cache->PageCount(); ++p)
                if (std::shared_ptr<PdfTronPage> page = cache->PeekPage(p))
                    moved.push_back(page);
        });
    }
    Notify(moved);
    DocLayoutModified.Raise();
}

void PdfTronDocument::DeletePages(const PagesDeleteArgs& pagesDeletions)
{
    // Leaves without raising any event. The later use of numbers.back() also relies on the list
    // not being empty.
    if (pagesDeletions.PageNumbers().isEmpty())
        return;
    // Checked and made unique before the scope: a number given twice would
    // otherwise delete a second page.
    std::vector<std::uint32_t> numbers(pagesDeletions.PageNumbers().begin(), pagesDeletions.PageNumbers().end());
    // Highest first, so that removing one page does not shift the numbers still waiting: [2, 5, 2]
    // becomes [5, 2].
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const std::uint32_t count = PageCount();
    for (std::uint32_t p : numbers)
        if (p < 1 || p > count)
            throw ArgumentOutOfRangeException(
                QStringLiteral("pageNumbers"), p,
                QStringLiteral("Page %1 is not within range [%2, %3]").arg(p).arg(1).arg(count));
    // Filled after the last removal, from the lowest deleted number on, so a page that moved
    // several times is listed once and already has its final number.
    PageList renumbered;
    {
        PdfTronLockScope scope = GetWriteLock("DeletePages");
        std::shared_ptr<PageCache> cache = Pages();
        if (!scope || !cache || !TronDocument())
            return;
        // The numbers were checked against a count read outside the scope; if it no longer holds,
        // nothing is deleted.
        if (cache->PageCount() != count)
            throw ArgumentException(QStringLiteral("The document's pages changed."), QStringLiteral("pageNumbers"));
        Logged("DeletePages", [&] {
            for (std::uint32_t p : numbers) {
                kit::remove_page(*TronDocument(), static_cast<int>(p) - 1);
                cache->RemovePage(p);
                // After the removal, position p holds the page that was p + 1, so the shift starts
                // at p itself. Deleting 5 and 2 out of 6 pages takes old page 6 to 5 and then to
                // 4.
                Renumber(*cache, p, -1);
            }
        });
        // Pages that took a lower number say so; the deleted ones are gone.
        for (std::uint32_t p = numbers.back(); p <= cache->PageCount(); ++p)
            if (std::shared_ptr<PdfTronPage> page = cache->PeekPage(p))
                renumbered.push_back(page);
    }
    Notify(renumbered);
    DocLayoutModified.Raise();
}

// Needs no second count check, because the count is read inside the write scope. The cache and
// page numbers stay as they are; only the pages themselves turn.
void PdfTronDocument::RotatePages(const PagesRotateArgs& pagesRotations)
{
    {
        PdfTronLockScope scope = GetWriteLock("RotatePages");
        if (!scope)
            return;
        Logged("RotatePages", [&] {
            const std::uint32_t count = PageCount();
            // Numbers outside the document are skipped here, where DeletePages throws. A number
            // listed twice is rotated twice.
            for (std::uint32_t p : pagesRotations.PageNumbers())
                if (p >= 1 && p <= count)
                    if (std::shared_ptr<PdfTronPage> page = GetPageWithoutLock(p))
                        page->Rotate(pagesRotations.ByRotation(), pagesRotations.Direction());
        });
    }
    // Raised once for the whole call, even if no number matched a page.
    DocLayoutModified.Raise();
}

// Moves a contiguous block of pages into a new order. PagesAfter[j] names the old number of the
// page that ends up at first + j; pages outside the block keep their places.
void PdfTronDocument::ReorderPages(const PagesReorderArgs& args)
{
    // Both lists must be the same permutation of one contiguous range: equal
    // counts and bounds alone let [1, 1, 3] for [1, 2, 3] lose page 2.
    std::vector<std::uint32_t> before(args.PagesBefore().begin(), args.PagesBefore().end());
    std::vector<std::uint32_t> after(args.PagesAfter().begin(), args.PagesAfter().end());
    // Only these copies are sorted, for the check; the moves below read the wanted order from
    // args.PagesAfter().
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    const std::uint32_t count = PageCount();
    // The empty test comes first because front() and back() need an element. Equal sorted lists
    // that rise by exactly 1 also rule out repeats.
    bool valid = !before.empty() && before == after && before.front() >= 1 && before.back() <= count;
    for (std::size_t i = 1; valid && i < before.size(); ++i)
        valid = before[i] == before[i - 1] + 1;
    if (!valid)
        throw ArgumentException(QStringLiteral("Invalid PagesReorderArgs"), QStringLiteral("args"));
    const std::uint32_t first = before.front();
    const std::uint32_t last = before.back();
    const int moved = static_cast<int>(before.size());
    PageList fresh;
    {
        PdfTronLockScope scope = GetWriteLock("ReorderPages");
        std::shared_ptr<PageCache> cache = Pages();
        if (!scope || !cache || !TronDocument())
            return;
        // The range was checked against the earlier count, so a change since then refuses the
        // whole reorder.
        if (cache->PageCount() != count)
            throw ArgumentException(QStringLiteral("Invalid PagesReorderArgs"), QStringLiteral("args"));
        Logged("ReorderPages", [&] {
            kit::Document& tron = *TronDocument();
            // MuPDF keeps a document with pages; the stand-in page goes again below.
            const bool temporary = moved == tron.page_count();
            // The blank page goes at the very end, where it does not disturb the indexes of the
            // block; it is the last page again once the block is back.
            if (temporary)
                kit::insert_blank_page(tron, tron.page_count(), kit::Rect{0, 0, 100, 100});
            // The kit pages are fetched before any removal, while the old numbers still match
            // their positions. For PagesAfter [4, 2, 3] this holds old pages 4, 2 and 3.
            std::vector<kit::Page> order;
            for (std::uint32_t p : args.PagesAfter())
                order.push_back(tron.page(static_cast<int>(p) - 1));
            // Backwards over the sorted numbers, so each removal leaves the lower indexes valid.
            for (auto p = before.rbegin(); p != before.rend(); ++p)
                kit::remove_page(tron, static_cast<int>(*p) - 1);
            for (int j = 0; j < moved; ++j)
                kit::insert_page(tron, static_cast<int>(first) - 1 + j, order[static_cast<std::size_t>(j)]);
            if (temporary)
                kit::remove_page(tron, tron.page_count() - 1);
            // Page objects already handed out keep their identity: a kit page
            // keeps its dictionary through the moves, so each object only
            // takes its new number.
            PageList held;
            // Keeps the cached objects in old order, with held[0] for page first. An entry is null
            // where no object has been made.
            for (std::uint32_t p = first; p <= last; ++p)
                held.push_back(cache->PeekPage(p));
            // The kit's tree is already in its new order here; the block leaves the cache as a
            // whole and is put back one page at a time from the front.
            cache->RemovePageRange(first, moved);
            for (std::uint32_t p = first; p <= last; ++p) {
                const std::uint32_t from = args.PagesAfter()[static_cast<qsizetype>(p - first)];
                // Example: first 2 and PagesAfter [4, 2, 3]. For p = 2, from is 4, so held[2], the
                // object of old page 4, becomes page 2; for p = 3, held[0] becomes page 3.
                std::shared_ptr<PdfTronPage> page = held[from - first];
                if (page)
                    page->SetPageNumber(p);
                else
                    page = std::make_shared<PdfTronPage>(*this, tron.page(static_cast<int>(p) - 1), p);
                // Rising p makes each insertion land directly behind the previous one and ahead of
                // the pages after the block.
                cache->InsertPage(p, page);
                fresh.push_back(page);
            }
        });
    }
    Notify(fresh);
    DocLayoutModified.Raise();
}

} // namespace Kestrova::Shared::Document::PdfTron
