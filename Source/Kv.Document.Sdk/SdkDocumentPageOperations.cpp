// Page structure of an engine document: create, import, duplicate, delete,
// rotate and reorder. Arguments are checked before the write scope; the
// events follow it.
#include "Kv.Document.Sdk/SdkDocumentPageCache.h"

#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <algorithm>
#include <set>

namespace Kestrova::Sdk {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::Exception;
using Shared::Diagnostics::Guard;

namespace {

// Changes which pages an engine document holds and their order, and keeps the page cache in step:
// slot n of the cache goes with engine index n - 1. Edits run inside the write scope; when numbers
// shift, page objects already made are found with PeekPage and renumbered, so unopened pages are
// not loaded for it. Without a scope or a cache a method returns quietly and raises nothing; a
// failure during the edit is logged and rethrown before the events. Once the scope has ended, the
// affected page objects report their layout change and DocLayoutModified follows.
constexpr std::int32_t kInsertFlags = kPageInsertAll;

// Every number once, each within 1 to count.
std::vector<std::uint32_t> CheckedPages(const QList<std::uint32_t>& numbers, std::uint32_t count, const char* name)
{
    // The set finds duplicates and also sorts, so callers get ascending numbers whatever order was
    // asked for: 5, 2 comes back as 2, 5. DeletePages relies on this for its backward walk and for
    // pages.front().
    std::set<std::uint32_t> unique;
    for (const std::uint32_t number : numbers) {
        if (number < 1 || number > count)
            throw ArgumentOutOfRangeException(QString::fromLatin1(name), number,
                                              QStringLiteral("Page %1 is not within range [1, %2]").arg(number).arg(count));
        if (!unique.insert(number).second)
            throw ArgumentException(QStringLiteral("Page %1 is listed twice.").arg(number), QString::fromLatin1(name));
    }
    return {unique.begin(), unique.end()};
}

// Callers run this after their write scope has closed, so a handler that reads the document does
// not meet that lock.
void RaiseLayoutChanged(const QList<std::shared_ptr<SdkPage>>& pages)
{
    for (const auto& page : pages)
        if (page)
            page->NotifyPageLayoutChanged();
}

} // namespace

void SdkDocument::CreatePages(const Shared::Document::PagesAddArgs& args)
{
    Guard::IsPositive(args.StartPage(), "startPage");
    Guard::IsPositive(args.NewPageCount(), "pageCount");
    const double width = args.Size().Dimensions().Width();
    const double height = args.Size().Dimensions().Height();
    Guard::IsNotNegative(width * height, "value");
    // The negated comparison also refuses a NaN area, which would slip past a test for <= 0.
    if (!(width * height > 0))
        throw ArgumentException(QStringLiteral("Page size cannot be empty."), QStringLiteral("size"));
    // One past the last page is allowed and means append: with 5 pages, 6 is accepted and 7
    // throws.
    if (args.StartPage() > PageCount() + 1)
        throw ArgumentOutOfRangeException(QStringLiteral("startPage"), args.StartPage(),
                                          QStringLiteral("Beyond the end of the pages."));
    const PdfRect mediaBox(0, static_cast<float>(height), static_cast<float>(width), 0);
    const ColorComponents background = args.BackgroundColor();
    const bool paint = background.Alpha() != 0 && background.Value() != 0xFFFFFFFFu;
    QList<std::shared_ptr<SdkPage>> moved;
    {
        SdkLockScope scope = GetWriteLock("CreatePages");
        const auto cache = Pages();
        if (!scope || !cache || !_sdkDoc)
            return;
        try {
            // Renumbering comes first, while the cache still has its old slots. Adding 2 pages at
            // 3 turns the objects numbered 3 and 4 into 5 and 6; the inserts below then push them
            // into those slots.
            for (std::uint32_t number = args.StartPage(); number <= cache->PageCount(); ++number)
                if (auto page = cache->PeekPage(number)) {
                    page->SetPageNumber(page->PageNumber() + args.NewPageCount());
                    moved.append(page);
                }
            for (std::uint32_t i = args.StartPage() - 1; i < args.StartPage() - 1 + args.NewPageCount(); ++i) {
                auto created = _sdkDoc->CreatePage(static_cast<std::int32_t>(i), mediaBox);
                if (!created)
                    throw Exception(SdkEngine::Instance().GetError());
                // Backgrounds are set here because created is moved into the page object below and
                // cannot be used afterwards.
                if (paint)
                    SdkExtensions::SetBackground(*created, *_sdkDoc, background);
                if (args.BackgroundPattern())
                    SdkExtensions::SetBackground(*created, *_sdkDoc, *args.BackgroundPattern());
                auto page = std::make_shared<SdkPage>(shared_from_this(), std::move(*created));
                page->Attach();
                cache->InsertPage(i + 1, std::move(page));
            }
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            throw;
        }
    }
    RaiseLayoutChanged(moved);
    DocLayoutModified.Raise();
}

void SdkDocument::ImportPages(const Shared::Document::PagesImportArgs& args)
{
    auto source = std::dynamic_pointer_cast<SdkDocument>(args.Source());
    if (!source)
        throw ArgumentException(QStringLiteral("source must be of type SdkDocument - raise an alarm if you ever see this :)"),
                                QStringLiteral("source"));
    Guard::IsPositive(args.StartPage(), "startPage");
    if (args.StartPage() > PageCount() + 1)
        throw ArgumentOutOfRangeException(QStringLiteral("startPage"), args.StartPage(),
                                          QStringLiteral("Beyond the end of the pages."));
    // The numbers are checked against the source, not this document, and the pages arrive in
    // ascending order, not in the order listed.
    const std::vector<std::uint32_t> pages = CheckedPages(args.PagesToImport(), source->PageCount(), "pagesToImport");
    const auto n = static_cast<std::uint32_t>(pages.size());
    if (n == 0)
        return;
    QList<std::shared_ptr<SdkPage>> moved;
    {
        SdkLockScope scope = GetWriteLock("ImportPages");
        const auto cache = Pages();
        if (!scope || !cache || !_sdkDoc)
            return;
        // If the source is this document, the write scope above already covers the reading, so an
        // empty scope stands in and the test below ignores it. Another document is read-locked
        // while its pages are copied.
        SdkLockScope sourceScope = source.get() == this ? SdkLockScope() : source->GetReadLock("ImportPages");
        const PdfDoc* from = source->Doc();
        if ((source.get() != this && !sourceScope) || !from)
            return;
        try {
            // In order: page k of the set goes after the k pages before it.
            for (std::uint32_t k = 0; k < n; ++k) {
                const std::int32_t index = static_cast<std::int32_t>(pages[k]) - 1;
                // The first argument is the 0-based index of the page to insert after: start 3 and
                // k = 0 give 1, which is page 2, and start 1 gives -1, ahead of the first page.
                if (!_sdkDoc->InsertPages(static_cast<std::int32_t>(args.StartPage() + k) - 2, from, index, index,
                                          kInsertFlags))
                    throw Exception(SdkEngine::Instance().GetError());
            }
            // The engine has the new pages by now but the cache does not, so PageCount is still
            // the old number and the loop meets just the old pages that move.
            for (std::uint32_t number = args.StartPage(); number <= cache->PageCount(); ++number)
                if (auto page = cache->PeekPage(number)) {
                    page->SetPageNumber(page->PageNumber() + n);
                    moved.append(page);
                }
            // NewPage fetches by engine index, so this has to follow the engine inserts. With
            // start 3 and 2 pages it fills slots 3 and 4 and pushes the old page 3 to 5.
            for (std::uint32_t j = args.StartPage(); j < args.StartPage() + n; ++j)
                cache->InsertPage(j, NewPage(static_cast<std::int32_t>(j) - 1));
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            throw;
        }
    }
    RaiseLayoutChanged(moved);
    DocLayoutModified.Raise();
}

void SdkDocument::DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplicateArgs)
{
    Guard::IsPositive(static_cast<std::int64_t>(duplicateArgs.PageNumbers().size()), "Count");
    const std::uint32_t before = duplicateArgs.InsertBeforePage();
    if (before < 1 || before > PageCount() + 1)
        throw ArgumentOutOfRangeException(QStringLiteral("insertBeforePage"), before,
                                          QStringLiteral("Beyond the end of the pages."));
    const std::vector<std::uint32_t> pages = CheckedPages(duplicateArgs.PageNumbers(), PageCount(), "pageNumbers");
    const auto n = static_cast<std::uint32_t>(pages.size());
    QList<std::shared_ptr<SdkPage>> moved;
    {
        SdkLockScope scope = GetWriteLock("DuplicatePages");
        const auto cache = Pages();
        if (!scope || !cache || !_sdkDoc)
            return;
        try {
            for (std::uint32_t k = 0; k < n; ++k) {
                // Pages at or after the block have moved by the copies so far.
                const std::int32_t index = static_cast<std::int32_t>(pages[k] >= before ? pages[k] + k : pages[k]) - 1;
                // Duplicating 2 and 4 before 3: page 2 has index 1 and is inserted after index 1;
                // page 4 is by then page 5, so index 4 is inserted after index 2. The copies
                // become pages 3 and 4.
                if (!_sdkDoc->InsertPages(static_cast<std::int32_t>(before + k) - 2, &*_sdkDoc, index, index, kInsertFlags))
                    throw Exception(SdkEngine::Instance().GetError());
            }
            for (std::uint32_t number = before; number <= cache->PageCount(); ++number)
                if (auto page = cache->PeekPage(number)) {
                    page->SetPageNumber(page->PageNumber() + n);
                    moved.append(page);
                }
            for (std::uint32_t j = before; j < before + n; ++j)
                cache->InsertPage(j, NewPage(static_cast<std::int32_t>(j) - 1));
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            throw;
        }
    }
    RaiseLayoutChanged(moved);
    DocLayoutModified.Raise();
}

void SdkDocument::DeletePages(const Shared::Document::PagesDeleteArgs& pagesDeletions)
{
    if (pagesDeletions.PageNumbers().isEmpty())
        return;
    const std::vector<std::uint32_t> pages = CheckedPages(pagesDeletions.PageNumbers(), PageCount(), "pageNumbers");
    QList<std::shared_ptr<SdkPage>> renumbered;
    {
        SdkLockScope scope = GetWriteLock("DeletePages");
        const auto cache = Pages();
        if (!scope || !cache || !_sdkDoc)
            return;
        try {
            // Highest number first, so a deletion does not shift the pages still to be deleted:
            // for 2 and 5, page 5 goes first and page 2 is still page 2.
            for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
                const std::uint32_t number = *it;
                const std::int32_t index = static_cast<std::int32_t>(number) - 1;
                // The engine deletes no page that is lent out.
                if (auto gone = cache->PeekPage(number))
                    gone->Dispose();
                if (!_sdkDoc->DeletePages(index, index))
                    throw Exception(SdkEngine::Instance().GetError());
                cache->RemovePage(number);
                // Runs once per deleted page, so an object is lowered by the number of deleted
                // pages before it: when 2 and 5 go, page 6 becomes 5 and then 4.
                for (std::uint32_t later = number; later <= cache->PageCount(); ++later)
                    if (auto page = cache->PeekPage(later))
                        page->SetPageNumber(page->PageNumber() - 1);
            }
            // Pages that took a lower number say so; the deleted ones are gone.
            for (std::uint32_t number = pages.front(); number <= cache->PageCount(); ++number)
                if (auto page = cache->PeekPage(number))
                    renumbered.append(page);
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            throw;
        }
    }
    RaiseLayoutChanged(renumbered);
    DocLayoutModified.Raise();
}

// The list is taken as it comes, without CheckedPages: numbers outside the document are skipped
// instead of refused, and a page listed twice gets two Rotate calls. Page numbers and cache slots
// stay as they are.
void SdkDocument::RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations)
{
    QList<std::shared_ptr<SdkPage>> turned;
    {
        SdkLockScope scope = GetWriteLock("RotatePages");
        const auto cache = Pages();
        if (!scope || !cache)
            return;
        try {
            for (const std::uint32_t number : pagesRotations.PageNumbers()) {
                if (number < 1 || number > cache->PageCount())
                    continue;
                // GetPage, not PeekPage: rotating needs a page object, so one is made if the slot
                // is empty. Null means it could not be made, and the page is left out.
                if (auto page = cache->GetPage(number)) {
                    page->Rotate(pagesRotations.ByRotation(), pagesRotations.Direction(), false);
                    turned.append(page);
                }
            }
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            throw;
        }
    }
    RaiseLayoutChanged(turned);
    DocLayoutModified.Raise();
}

void SdkDocument::ReorderPages(const Shared::Document::PagesReorderArgs& args)
{
    const QList<std::uint32_t> before = args.PagesBefore();
    const QList<std::uint32_t> after = args.PagesAfter();
    // Sorts its own copy and compares it with first, first + 1 and so on, which catches gaps and
    // duplicates in one pass. It reads count entries, so the size check below has to precede its
    // calls.
    auto isRange = [](QList<std::uint32_t> numbers, std::uint32_t first, std::uint32_t count) {
        std::sort(numbers.begin(), numbers.end());
        for (std::uint32_t i = 0; i < count; ++i)
            if (numbers[static_cast<qsizetype>(i)] != first + i)
                return false;
        return true;
    };
    if (before.isEmpty() || before.size() != after.size())
        throw ArgumentException(QStringLiteral("Invalid PagesReorderArgs"));
    const auto count = static_cast<std::uint32_t>(before.size());
    const std::uint32_t min = *std::min_element(before.begin(), before.end());
    const std::uint32_t max = min + count - 1;
    // Both lists hold each page of one range exactly once.
    if (min < 1 || max > PageCount() || !isRange(before, min, count) || !isRange(after, min, count))
        throw ArgumentException(QStringLiteral("Invalid PagesReorderArgs"));
    QList<std::shared_ptr<SdkPage>> fresh;
    {
        SdkLockScope scope = GetWriteLock("ReorderPages");
        const auto cache = Pages();
        if (!scope || !cache || !_sdkDoc)
            return;
        try {
            // Tracks the order the engine has reached; the loop stops as soon as it equals after,
            // so no needless moves are made.
            QList<std::uint32_t> working = before;
            for (std::uint32_t k = 0; k < count && working != after; ++k) {
                const auto c = static_cast<std::uint32_t>(working.indexOf(after[static_cast<qsizetype>(k)]));
                if (c == k)
                    continue;
                // The target index comes first, then the source. From 2, 3, 4 to 4, 2, 3: k = 0
                // finds page 4 at c = 2 and calls MovePage(1, 3), after which working matches and
                // the loop ends.
                if (!_sdkDoc->MovePage(static_cast<std::int32_t>(min - 1 + k), static_cast<std::int32_t>(min - 1 + c)))
                    throw Exception(SdkEngine::Instance().GetError());
                working.move(static_cast<qsizetype>(c), static_cast<qsizetype>(k));
            }
            // Page objects already handed out keep their identity: an engine
            // page travels with its moves, so each object takes its new number.
            QList<std::shared_ptr<SdkPage>> held;
            // Null is appended for an empty slot too, so that held stays indexed by old number
            // minus min.
            for (std::uint32_t i = min; i <= max; ++i)
                held.append(cache->PeekPage(i));
            // Only the cache lets go of the objects here; held keeps them alive for refilling the
            // slots below.
            cache->RemovePageRange(min, static_cast<std::int32_t>(count));
            for (std::uint32_t i = min; i <= max; ++i) {
                // For 4, 2, 3 with min 2, i = 2 picks held[4 - 2], so the object of old page 4
                // becomes page 2.
                auto page = held[static_cast<qsizetype>(after[static_cast<qsizetype>(i - min)] - min)];
                if (page)
                    page->SetPageNumber(i);
                else
                    page = NewPage(static_cast<std::int32_t>(i) - 1);
                cache->InsertPage(i, page);
                fresh.append(page);
            }
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            throw;
        }
    }
    RaiseLayoutChanged(fresh);
    DocLayoutModified.Raise();
}

} // namespace Kestrova::Sdk
