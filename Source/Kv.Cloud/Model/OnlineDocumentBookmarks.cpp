// Bookmark editing of a cloud document, and the members the local PDF or
// the record answers.
#include "Kv.Cloud/Model/OnlineDocument.h"

#include "Kv.Cloud/Model/OnlinePage.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"

#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QDateTime>

#include <cstdint>
#include <limits>

namespace Kestrova::Cloud::Model {

namespace online_document_bookmarks {

using BookmarkList = QList<std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>>;

// A first or last bookmark lies this far from its neighbour.
constexpr std::int64_t SiblingSpacing = 1024;

// Indexes are added and averaged in 64 bits and tested here before they are narrowed, so a sum
// near the 32-bit limits cannot wrap.
bool FitsInt32(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// The index for position index among siblings, or none when the neighbours
// leave no room between them.
std::optional<std::int32_t> PlaceBookmarkIndex(const BookmarkList& siblings, std::int32_t index)
{
    // The first bookmark of a level gets 0, whatever position was asked for.
    if (siblings.isEmpty())
        return 0;
    const auto count = siblings.size();
    std::int64_t wanted = 0;
    if (index == 0) {
        // Goes below the first sibling, so negative indexes are normal: with the first at 0 the
        // new one gets -1024, and no sibling needs to change.
        wanted = std::int64_t(siblings.first()->Index()) - SiblingSpacing;
    } else if (index < 0 || index >= count) {
        // -1 puts it last; so does any position with no bookmark after it.
        wanted = std::int64_t(siblings.last()->Index()) + SiblingSpacing;
    } else {
        // The new bookmark goes between position index - 1 and the one now at index. Siblings at
        // 1024 and 2048 with index 1 give 1536. The arithmetic relies on siblings being in
        // ascending index order.
        const std::int64_t previous = siblings.at(index - 1)->Index();
        const std::int64_t next = siblings.at(index)->Index();
        // Neighbours one apart (or out of order) would make the new one
        // share an index with one of them.
        if (next - previous < 2 || !FitsInt32(previous + next))
            return std::nullopt;
        // With a gap of at least 2 the midpoint lies strictly between both, even when the division
        // drops a half: 1024 and 1027 give 1025.
        wanted = (previous + next) / 2;
    }
    // Reached when a first or last place would run past the 32-bit range; the caller then
    // renumbers, as it does for a full gap.
    if (!FitsInt32(wanted))
        return std::nullopt;
    return static_cast<std::int32_t>(wanted);
}

} // namespace online_document_bookmarks

using namespace online_document_bookmarks;

// Compares object identity, not ids: a parent that is not one of the objects in _bookmarks counts
// as no parent, and null is returned.
std::shared_ptr<OnlineBookmark> OnlineDocument::ParentOf(const Shared::Document::Data::DataBookmark& data) const
{
    if (!data.Parent())
        return nullptr;
    for (const auto& bookmark : _bookmarks.All())
        if (bookmark == data.Parent())
            return bookmark;
    return nullptr;
}

void OnlineDocument::QueueBookmarkCommand(const Data::BookmarkDto& record, Enumerations::BookmarkAction action)
{
    Data::UploadBookmarkDto command(Data::BookmarkCommandDto(record, action));
    // Blocks the calling thread until the repository has taken the command. The callers' rollbacks
    // depend on a failure being thrown from here.
    Shared::Types::Async::BlockingWait(_services.DataRepository->AddPendingBookmarkCommand(Id(), std::move(command)));
}

// Turns a position into a stored index and may change the siblings on the way. For siblings at 0,
// 1 and 2 and position 1 there is no room, so they become 0, 1024 and 2048, and the second attempt
// gives 512.
std::int32_t OnlineDocument::PlaceAmongSiblings(const BookmarkList& siblings, std::int32_t index)
{
    if (const auto placed = PlaceBookmarkIndex(siblings, index))
        return *placed;
    // No room left: spread the siblings 1024 apart, each queued as an
    // update, then place again.
    std::weak_ptr<OnlineDocument> weak = shared_from_this();
    // Holds the document weakly, so a bookmark that keeps the lookup does not keep the document
    // alive. Once the document is gone, it finds no page.
    const OnlineBookmark::PageLookup pages = [weak](const QString& pageId) -> std::shared_ptr<Shared::Document::IPage> {
        const auto document = weak.lock();
        return document ? document->GetPage(pageId) : nullptr;
    };
    const auto now = QDateTime::currentDateTimeUtc();
    QList<std::shared_ptr<OnlineBookmark>> renumbered;
    for (qsizetype position = 0; position < siblings.size(); ++position) {
        const auto sibling = std::dynamic_pointer_cast<OnlineBookmark>(siblings.at(position));
        // The product is 64-bit and capped, so the cast stays in range for very long lists.
        const auto wanted = static_cast<std::int32_t>(std::min<std::int64_t>(
            position * SiblingSpacing, std::numeric_limits<std::int32_t>::max()));
        // A sibling already at its place needs no command; the one at position 0 is skipped if its
        // index is 0.
        if (!sibling || sibling->Index() == wanted)
            continue;
        const auto before = sibling->Record();
        const auto parent = std::dynamic_pointer_cast<OnlineBookmark>(sibling->Parent());
        auto record = before;
        record.Index = wanted;
        record.LastEdited = now;
        sibling->UpdateBookmark(record, pages, parent);
        try {
            QueueBookmarkCommand(record, Enumerations::BookmarkAction::Update);
        } catch (...) {
            // Only the sibling whose command failed is put back. Those before it keep their new
            // indexes, because their commands are already queued.
            sibling->UpdateBookmark(before, pages, parent);
            throw;
        }
        renumbered.append(sibling);
    }
    // Events wait until the loop is done, so a handler sees the finished numbering and not a
    // half-spread level.
    const auto self = shared_from_this();
    for (const auto& sibling : renumbered)
        BookmarkModified.Raise(self, sibling);
    return PlaceBookmarkIndex(siblings, index).value_or(0);
}

std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> OnlineDocument::Add(const Shared::Document::Data::DataBookmark& data)
{
    const auto parent = ParentOf(data);
    const auto siblings = SearchBookmarks(parent);
    auto placed = data;
    // The index in data is a position among the siblings; the copy swaps it for the stored sort
    // index before the record is made, leaving the caller's data as it was.
    placed.SetIndex(PlaceAmongSiblings(siblings, data.Index()));
    auto record = DataBookmarkExtensions::ToCloudDto(placed);

    std::weak_ptr<OnlineDocument> weak = shared_from_this();
    const OnlineBookmark::PageLookup pages = [weak](const QString& pageId) -> std::shared_ptr<Shared::Document::IPage> {
        const auto document = weak.lock();
        return document ? document->GetPage(pageId) : nullptr;
    };
    // In the list before the command is queued, so the cache's answer to
    // the command finds it there; out again when queueing fails, so no
    // bookmark stays that the service never hears of.
    auto bookmark = std::make_shared<OnlineBookmark>(record, pages, parent);
    _bookmarks.Append(bookmark);
    try {
        QueueBookmarkCommand(record, Enumerations::BookmarkAction::Add);
    } catch (...) {
        _bookmarks.Remove(bookmark);
        throw;
    }
    // Raised outside the try block, so an exception from a handler does not take back a bookmark
    // whose command is already queued.
    BookmarkAdded.Raise(shared_from_this(), bookmark);
    return bookmark;
}

void OnlineDocument::Update(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark,
                            const Shared::Document::Data::DataBookmark& data)
{
    const auto parent = ParentOf(data);
    if (const auto online = std::dynamic_pointer_cast<OnlineBookmark>(bookmark)) {
        auto record = DataBookmarkExtensions::ToCloudDto(data);
        // The live bookmark's id goes into the new record, so the command changes that bookmark
        // instead of naming another.
        record.Id = online->Id();
        std::weak_ptr<OnlineDocument> weak = shared_from_this();
        const OnlineBookmark::PageLookup pages = [weak](const QString& pageId) -> std::shared_ptr<Shared::Document::IPage> {
            const auto document = weak.lock();
            return document ? document->GetPage(pageId) : nullptr;
        };
        // Record and parent are both read before UpdateBookmark replaces them; the rollback needs
        // the old parent as well, since the edit may move the bookmark to another level.
        const auto before = online->Record();
        const auto previousParent = std::dynamic_pointer_cast<OnlineBookmark>(online->Parent());
        online->UpdateBookmark(record, pages, parent);
        try {
            QueueBookmarkCommand(record, Enumerations::BookmarkAction::Update);
        } catch (...) {
            online->UpdateBookmark(before, pages, previousParent);
            throw;
        }
    }
    BookmarkModified.Raise(shared_from_this(), bookmark);
}

void OnlineDocument::Remove(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark)
{
    if (const auto online = std::dynamic_pointer_cast<OnlineBookmark>(bookmark)) {
        // The delete record is filled with just the id and the target page.
        Data::BookmarkDto record;
        record.Id = online->Id();
        // A target outside this document's pages keeps the id the record named.
        const auto page = std::dynamic_pointer_cast<OnlinePage>(online->TargetPage());
        record.TargetPage = page ? page->Id() : online->Record().TargetPage;
        // Out of the list first, so the cache's answer does not announce it
        // again; back when queueing fails.
        const bool removed = _bookmarks.Remove(online);
        // On failure the bookmark goes back only if it was really taken out, so a failed delete
        // cannot add one that was not in the list.
        try {
            QueueBookmarkCommand(record, Enumerations::BookmarkAction::Delete);
        } catch (...) {
            if (removed)
                _bookmarks.Append(online);
            throw;
        }
    }
    BookmarkRemoved.Raise(shared_from_this(), bookmark);
}

QList<Shared::Document::DocumentPageDetails> OnlineDocument::GetPageDetails()
{
    return _pdf->GetPageDetails();
}

Shared::Document::DocumentPageDetails OnlineDocument::GetPageDetails(std::int32_t pageNumber)
{
    return _pdf->GetPageDetails(pageNumber);
}

void OnlineDocument::SetIsCorrupt()
{
    _pdf->SetIsCorrupt();
}

bool OnlineDocument::SetPassword(const QString& password)
{
    return _pdf->SetPassword(password);
}

bool OnlineDocument::IsKestrovaSdk() const
{
    // Answers false while there is no local PDF, where the plain forwarding calls need one.
    return _pdf && _pdf->IsKestrovaSdk();
}

bool OnlineDocument::IsInitialized() const
{
    return _pdf && _pdf->IsInitialized();
}

std::uint32_t OnlineDocument::PageCount() const
{
    // Reads just the record, so the count is available without a local PDF.
    std::lock_guard lock(_mutex);
    return static_cast<std::uint32_t>(_dto.Pages.size());
}

std::optional<QDateTime> OnlineDocument::DateCreated() const
{
    std::lock_guard lock(_mutex);
    // The outer optional tells whether a date was set, the inner one holds it. After
    // SetDateCreated(std::nullopt) this returns no date instead of going back to the record's.
    if (_dateCreated)
        return *_dateCreated;
    return _dto.CreateDate.isValid() ? std::optional<QDateTime>(_dto.CreateDate) : std::nullopt;
}

std::optional<QDateTime> OnlineDocument::DateModified() const
{
    std::lock_guard lock(_mutex);
    // Has no fallback to the record, unlike DateCreated: it is empty until a value is stored.
    return _dateModified;
}

void OnlineDocument::SetDateCreated(std::optional<QDateTime> value)
{
    std::lock_guard lock(_mutex);
    _dateCreated = std::move(value);
}

void OnlineDocument::SetDateModified(std::optional<QDateTime> value)
{
    std::lock_guard lock(_mutex);
    _dateModified = std::move(value);
}

} // namespace Kestrova::Cloud::Model
