// The document's outline: bookmarks added, renamed or retargeted, and
// removed. Events are raised once the write scope is released.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronBookmark.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"

#include "kit_error.h"

#include <set>

namespace Kestrova::Shared::Document::PdfTron {

namespace {

// The page's 0-based index in the kit document; -1 when it is not one of
// its pages.
int KitPageIndex(kit::Document& document, const PdfTronPage& page)
{
    // Pages are matched by the object number of their page object, so the result does not depend
    // on a page number stored in the wrapper. The search is linear in the page count.
    const std::optional<kit::Page> tronPage = page.TronPage();
    if (!tronPage)
        return -1;
    const int number = tronPage->object().object_number();
    const int count = document.page_count();
    for (int i = 0; i < count; ++i)
        if (document.page(i).object().object_number() == number)
            return i;
    return -1;
}

// Links the new item at data's position: before the Index-th sibling, or
// last when Index is negative or past the end.
void Insert(kit::Document& document, const kit::Bookmark& item, const PdfTronBookmark* parent, std::int32_t index)
{
    // Starts out invalid, so a negative index skips the walk and falls through to the append
    // branches.
    kit::Bookmark sibling;
    if (index >= 0) {
        sibling = parent ? parent->TronBookmark().first_child() : kit::first_bookmark(document);
        // The sibling chain comes from the file and may loop.
        constexpr std::int32_t kMaxSteps = 1 << 16;
        // With siblings A, B, C, index 1 takes one step and stops at B, so the item goes before B.
        // Index 3 steps past C, the sibling becomes invalid and the item is appended. At the cap
        // the sibling is replaced by an invalid one, so a larger index on a looping chain also
        // ends in an append.
        for (std::int32_t i = 0; i < index && sibling.is_valid(); ++i)
            sibling = i < kMaxSteps ? sibling.next() : kit::Bookmark();
    }
    if (sibling.is_valid())
        kit::insert_bookmark_before(document, sibling, item);
    else if (parent)
        kit::append_child_bookmark(document, parent->TronBookmark(), item);
    else
        kit::append_root_bookmark(document, item);
}

} // namespace

// Checks the target page and parent, builds the bookmark with its go-to action, links it into the
// outline and wraps it. Returns null when there is no write lock or no open document, and throws
// when the page or parent does not belong here.
IDocument::Ptr<Objects::IDocumentBookmark> PdfTronDocument::Add(const Data::DataBookmark& data)
{
    // Lives outside the locked block so that the events below can still use it.
    std::shared_ptr<PdfTronBookmark> added;
    {
        PdfTronLockScope scope = GetWriteLock("Add");
        kit::Document* tron = TronDocument();
        if (!scope || !tron)
            return nullptr;
        const auto page = std::dynamic_pointer_cast<PdfTronPage>(data.TargetPage());
        const int pageIndex = page ? KitPageIndex(*tron, *page) : -1;
        // A missing page, a page of another type and a page not found in this document all arrive
        // here as -1. Both argument checks come before the first kit object is created, so a
        // rejected call leaves the document as it was.
        if (pageIndex < 0)
            throw Diagnostics::ArgumentException(QStringLiteral("The bookmark needs a page of this document."),
                                                 QStringLiteral("data"));
        const auto parent = std::dynamic_pointer_cast<PdfTronBookmark>(data.Parent());
        // A null parent is valid and means the top level; only a parent of a foreign type is
        // refused.
        if (data.Parent() && !parent)
            throw Diagnostics::ArgumentException(QStringLiteral("The parent is not a bookmark of this document."),
                                                 QStringLiteral("data"));

        const kit::Bookmark item = kit::create_bookmark(*tron, data.Title().toStdString());
        const Types::Geometry::Point2D offset = data.Offset();
        // A positive scale gives a destination with position and zoom. With zero or less the whole
        // page is fitted and the offset is not used.
        kit::Obj destination = data.Scale() > 0
                                   ? kit::new_xyz_destination(*tron, pageIndex, offset.X(), offset.Y(), data.Scale())
                                   : kit::new_fit_destination(*tron, pageIndex);
        kit::Obj action = tron->new_dict(2);
        action.put("S", tron->new_name("GoTo"));
        action.put("D", destination);
        item.set_color(0, 0, 0);
        item.set_action(action);

        // Linked only after colour and action are set, so the outline never holds a half-built
        // item.
        Insert(*tron, item, parent.get(), data.Index());
        added = PdfTronBookmark::TryCreate(item, data.Index(), data.Parent(), *this);
    }
    if (added) {
        BookmarkAdded.Raise(weak_from_this().lock(), added);
        DocModified.Raise();
    }
    return added;
}

void PdfTronDocument::Update(const Ptr<Objects::IDocumentBookmark>& bookmark, const Data::DataBookmark& data)
{
    // A null or foreign bookmark is ignored without an exception, before any lock is requested.
    const auto tronBookmark = std::dynamic_pointer_cast<PdfTronBookmark>(bookmark);
    if (!tronBookmark)
        return;
    {
        PdfTronLockScope scope = GetWriteLock("Update");
        kit::Document* tron = TronDocument();
        if (!scope || !tron)
            return;
        tronBookmark->Update(*tron, data);
    }
    // Reached only when the update ran under the lock, since the early return above leaves the
    // whole method. Listeners get the caller's own bookmark object.
    BookmarkModified.Raise(weak_from_this().lock(), bookmark);
    DocModified.Raise();
}

void PdfTronDocument::Remove(const Ptr<Objects::IDocumentBookmark>& bookmark)
{
    const auto tronBookmark = std::dynamic_pointer_cast<PdfTronBookmark>(bookmark);
    if (!tronBookmark)
        return;
    {
        PdfTronLockScope scope = GetWriteLock("Remove");
        kit::Document* tron = TronDocument();
        if (!scope || !tron)
            return;
        // The wrapper is not touched here; it is still passed to the listeners afterwards to tell
        // them which bookmark went.
        kit::remove_bookmark(*tron, tronBookmark->TronBookmark());
    }
    BookmarkRemoved.Raise(weak_from_this().lock(), bookmark);
    DocModified.Raise();
}

// Lists one level only: the children of the given parent, or the top-level bookmarks when it is
// null. To go deeper, call it again with a returned bookmark as the parent.
QList<IDocument::Ptr<Objects::IDocumentBookmark>> PdfTronDocument::SearchBookmarks(
    const Ptr<Objects::IDocumentBookmark>& parent)
{
    const auto tronParent = std::dynamic_pointer_cast<PdfTronBookmark>(parent);
    if (parent && !tronParent)
        throw Diagnostics::ArgumentException(QStringLiteral("The parent is not a bookmark of this document."),
                                             QStringLiteral("parent"));
    // Collected under the scope and handed over once it is released: a
    // consumer that edits the outline while it walks it would wait on
    // itself otherwise.
    QList<Ptr<Objects::IDocumentBookmark>> found;
    PdfTronLockScope scope = GetReadLock("SearchBookmarks");
    kit::Document* tron = TronDocument();
    if (!scope || !tron)
        return found;
    try {
        kit::Bookmark item = tronParent ? tronParent->TronBookmark().first_child() : kit::first_bookmark(*tron);
        // The sibling chain comes from the file and may loop.
        std::set<int> seen;
        // The index counts positions in the chain, not entries in the result. If the second of
        // three items cannot be wrapped, the other two still carry 0 and 2.
        for (std::int32_t index = 0; item.is_valid(); ++index, item = item.next()) {
            const int number = item.object().object_number();
            // Object numbers 12, 15, 12 end the walk at the third item, with two bookmarks found.
            // Number 0 is exempt because it identifies no indirect object, so separate items could
            // share it.
            if (number != 0 && !seen.insert(number).second)
                break;
            if (auto bookmark = PdfTronBookmark::TryCreate(item, index, parent, *this))
                found.append(std::move(bookmark));
        }
    } catch (const kit::Error& error) {
        // Bookmarks collected before the failure are still returned.
        Extensions::TronExtensions::Log(error);
    }
    return found;
}

} // namespace Kestrova::Shared::Document::PdfTron
