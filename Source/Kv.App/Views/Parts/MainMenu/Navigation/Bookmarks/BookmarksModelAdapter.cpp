/*
 * Gives the bookmarks menu its access to a document's outline: reading, editing, page lookup and
 * change reports. The base class does the work on a plain document pointer and treats null as an
 * empty document; one derived class finds the document by identifier, the other is handed it
 * directly. Change events are posted through the UI thread service to a client held in a small
 * shared target. ListenTo replaces the current subscription, and Dispose ends it and cuts the
 * client off.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksModelAdapter.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

namespace Detail {
// Shared between the adapter and its pending posts, so that clearing one pointer reaches posts
// that are already queued. It does not own the client.
class BookmarkReportTarget
{
public:
    explicit BookmarkReportTarget(IBookmarksModelAdapterClient* client) : client(client) {}
    // Read and cleared on the UI thread only.
    IBookmarksModelAdapterClient* client;
};
} // namespace Detail

BookmarksModelAdapterBase::BookmarksModelAdapterBase(IBookmarksModelAdapterClient* client,
                                                     std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : _uiThreadService(std::move(uiThreadService))
{
    if (!client)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("client"));
    if (!_uiThreadService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("uiThreadService"));
    // Created once and kept across ListenTo calls; every subscription reports through this same
    // target.
    _target = std::make_shared<Detail::BookmarkReportTarget>(client);
}

BookmarksModelAdapterBase::~BookmarksModelAdapterBase() = default;

// Needs a document that is not null and no subscription in force: the connections are appended, so
// listening twice would deliver reports twice. Both ListenTo methods call StopListening first.
void BookmarksModelAdapterBase::Listen(const std::shared_ptr<ContextDoc>& doc)
{
    // The posts hold the target, never the adapter: a report that arrives
    // after Dispose finds no client and is dropped.
    using Report = void (IBookmarksModelAdapterClient::*)(const BookmarkPtr&);
    // Builds one handler for each client method. The handler copies the bookmark pointer into the
    // post, which keeps the bookmark alive until the post has run.
    auto post = [target = _target, ui = _uiThreadService](Report report) {
        return [target, ui, report](const BookmarkPtr& bookmark) {
            ui->Invoke(
                [target, report, bookmark] {
                    // Tested when the post runs, not when it is queued, because Dispose may come
                    // between the two.
                    if (target->client)
                        (target->client->*report)(bookmark);
                },
                true);
        };
    };
    _connections.push_back(doc->BookmarkModified.Subscribe(post(&IBookmarksModelAdapterClient::BookmarkModified)));
    _connections.push_back(doc->BookmarkAdded.Subscribe(post(&IBookmarksModelAdapterClient::BookmarkAdded)));
    _connections.push_back(doc->BookmarkRemoved.Subscribe(post(&IBookmarksModelAdapterClient::BookmarkRemoved)));
    // Marks the adapter as listening; StopListening does nothing while this is empty.
    _boundDoc = doc;
}

void BookmarksModelAdapterBase::StopListening()
{
    if (!_boundDoc)
        return;
    // Disconnected explicitly before the list is cleared. The target keeps its client, so a later
    // Listen can report through it.
    for (auto& connection : _connections)
        connection.Disconnect();
    _connections.clear();
    _boundDoc.reset();
}

void BookmarksModelAdapterBase::Dispose()
{
    // The subscriptions end first, then the client is cleared for posts still under way. A second
    // call finds nothing bound and just clears the pointer again.
    StopListening();
    if (_target)
        _target->client = nullptr;
}

QList<BookmarksModelAdapterBase::BookmarkPtr> BookmarksModelAdapterBase::SearchBookmarks(ContextDoc* doc,
                                                                                      const BookmarkPtr& parent)
{
    // A document whose engine side is gone has no outline to read.
    if (!doc || !doc->Document())
        return {};
    return doc->SearchBookmarks(parent);
}

BookmarksModelAdapterBase::BookmarkPtr
BookmarksModelAdapterBase::AddBookmark(ContextDoc* doc, const DataBookmark& data, const BookmarkPtr& parent)
{
    // Edits go through the document's data editor, not to the bookmark itself. Null is the answer
    // when there is no document.
    return doc ? doc->DataEditor().AddBookmark(data, parent) : nullptr;
}

void BookmarksModelAdapterBase::DeleteBookmark(ContextDoc* doc, const BookmarkPtr& bookmark)
{
    if (doc)
        doc->DataEditor().DeleteBookmark(bookmark);
}

void BookmarksModelAdapterBase::UpdateBookmark(ContextDoc* doc, const BookmarkPtr& bookmark, const DataBookmark& data)
{
    if (doc)
        doc->DataEditor().UpdateBookmark(bookmark, data);
}

std::shared_ptr<Shared::Document::IPage> BookmarksModelAdapterBase::GetPage(ContextDoc* doc, std::int32_t pageNumber)
{
    // The document is tested before the number, so without a document even page 0 gives null and
    // does not throw.
    if (!doc)
        return nullptr;
    // Page numbers start at 1. The check must come before the cast below, which would turn -1 into
    // 4294967295. There is no upper limit here; the document receives any larger number as it is.
    if (pageNumber < 1)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"));
    return doc->GetPage(static_cast<std::uint32_t>(pageNumber));
}

std::int32_t BookmarksModelAdapterBase::GetPageCount(ContextDoc* doc)
{
    return doc ? static_cast<std::int32_t>(doc->PageCount().Value()) : 0;
}

// --- By identifier ---

BookmarksModelAdapter::BookmarksModelAdapter(IBookmarksModelAdapterClient* client,
                                             std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                             std::shared_ptr<Services::IDocumentsReadOnly> docsController)
    : BookmarksModelAdapterBase(client, std::move(uiThreadService))
    , _docsController(std::move(docsController))
{
    // The base constructor has already run, so a missing client or UI thread service is reported
    // before a missing controller.
    if (!_docsController)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("docsController"));
}

std::shared_ptr<BookmarksModelAdapter::ContextDoc> BookmarksModelAdapter::Find(QUuid docId) const
{
    // Dispose drops the controller, so from then on every identifier finds no document and the
    // calls below give their empty results.
    return _docsController ? _docsController->GetDocById(docId) : nullptr;
}

QList<BookmarksModelAdapter::BookmarkPtr> BookmarksModelAdapter::SearchBookmarks(QUuid docId, const BookmarkPtr& parent)
{
    // The shared pointer returned by Find is a temporary that lives to the end of the full
    // expression, so the document stays alive during the call. The other calls by identifier rely
    // on this too.
    return BookmarksModelAdapterBase::SearchBookmarks(Find(docId).get(), parent);
}

BookmarksModelAdapter::BookmarkPtr BookmarksModelAdapter::AddBookmark(QUuid docId, const DataBookmark& data,
                                                                      const BookmarkPtr& parent)
{
    return BookmarksModelAdapterBase::AddBookmark(Find(docId).get(), data, parent);
}

void BookmarksModelAdapter::DeleteBookmark(QUuid docId, const BookmarkPtr& bookmark)
{
    BookmarksModelAdapterBase::DeleteBookmark(Find(docId).get(), bookmark);
}

void BookmarksModelAdapter::UpdateBookmark(QUuid docId, const BookmarkPtr& bookmark, const DataBookmark& data)
{
    BookmarksModelAdapterBase::UpdateBookmark(Find(docId).get(), bookmark, data);
}

std::shared_ptr<Shared::Document::IPage> BookmarksModelAdapter::GetPage(QUuid docId, std::int32_t pageNumber)
{
    return BookmarksModelAdapterBase::GetPage(Find(docId).get(), pageNumber);
}

std::int32_t BookmarksModelAdapter::GetPageCount(QUuid docId)
{
    return BookmarksModelAdapterBase::GetPageCount(Find(docId).get());
}

void BookmarksModelAdapter::ListenTo(std::optional<QUuid> docId)
{
    // The old subscription ends even when the new identifier is empty or unknown; the adapter then
    // listens to nothing. The identifier is looked up once, so a document that opens later needs
    // another call.
    StopListening();
    if (!docId)
        return;
    if (const auto doc = Find(*docId))
        Listen(doc);
}

void BookmarksModelAdapter::Dispose()
{
    // The base part goes first, so the reports have stopped before the controller is released.
    BookmarksModelAdapterBase::Dispose();
    _docsController.reset();
}

// --- By document ---

BookmarksModelAdapterV2::BookmarksModelAdapterV2(IBookmarksModelAdapterClient* client,
                                                 std::shared_ptr<Services::IUIThreadService> uiThreadService)
    : BookmarksModelAdapterBase(client, std::move(uiThreadService))
{
}

// The caller's shared pointer keeps the document alive during the call, so this and the methods
// below pass on the plain pointer. A null document takes the base class's empty path.
QList<BookmarksModelAdapterV2::BookmarkPtr> BookmarksModelAdapterV2::SearchBookmarks(const std::shared_ptr<ContextDoc>& doc,
                                                                                  const BookmarkPtr& parent)
{
    return BookmarksModelAdapterBase::SearchBookmarks(doc.get(), parent);
}

BookmarksModelAdapterV2::BookmarkPtr BookmarksModelAdapterV2::AddBookmark(const std::shared_ptr<ContextDoc>& doc,
                                                                          const DataBookmark& data,
                                                                          const BookmarkPtr& parent)
{
    return BookmarksModelAdapterBase::AddBookmark(doc.get(), data, parent);
}

void BookmarksModelAdapterV2::DeleteBookmark(const std::shared_ptr<ContextDoc>& doc, const BookmarkPtr& bookmark)
{
    BookmarksModelAdapterBase::DeleteBookmark(doc.get(), bookmark);
}

void BookmarksModelAdapterV2::UpdateBookmark(const std::shared_ptr<ContextDoc>& doc, const BookmarkPtr& bookmark,
                                             const DataBookmark& data)
{
    BookmarksModelAdapterBase::UpdateBookmark(doc.get(), bookmark, data);
}

// As in the base class, a number below 1 throws only when there is a document.
std::shared_ptr<Shared::Document::IPage> BookmarksModelAdapterV2::GetPage(const std::shared_ptr<ContextDoc>& doc,
                                                                          std::int32_t pageNumber)
{
    return BookmarksModelAdapterBase::GetPage(doc.get(), pageNumber);
}

std::int32_t BookmarksModelAdapterV2::GetPageCount(const std::shared_ptr<ContextDoc>& doc)
{
    return BookmarksModelAdapterBase::GetPageCount(doc.get());
}

void BookmarksModelAdapterV2::ListenTo(const std::shared_ptr<ContextDoc>& doc)
{
    // Passing the same document again renews its subscription without doubling it, and passing
    // null just stops listening.
    StopListening();
    if (doc)
        Listen(doc);
}

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
