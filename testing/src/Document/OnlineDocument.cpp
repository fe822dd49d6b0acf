/*
 * Wraps another document and adds an online side that a test sets by hand: permissions, edit and
 * delete rules, author names and a migrating flag. Wrap builds the object and then subscribes it
 * to the inner document's events, which it raises again as its own until Dispose. The rules and
 * names share one mutex.
 */
#include "KvTesting/Document/OnlineDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Testing::Document {

using ::Kestrova::Shared::Document::IDocument;
using ::Kestrova::Shared::Document::Objects::IDocumentBookmark;
using ::Kestrova::Shared::Types::Async::SharedTask;

OnlineDocument::OnlineDocument(Ptr<IDocument> inner, QUuid cloudId)
    : _inner(std::move(inner))
    , _cloudId(cloudId)
{
}

OnlineDocument::~OnlineDocument() = default;

// Building and subscribing are two steps because weak_from_this is empty until a shared_ptr owns
// the object: handlers made in the constructor would never reach it.
std::shared_ptr<OnlineDocument> OnlineDocument::Wrap(Ptr<IDocument> inner, QUuid cloudId)
{
    if (!inner)
        throw ::Kestrova::Shared::Diagnostics::ArgumentNullException(QStringLiteral("inner"));
    Ptr<OnlineDocument> document(new OnlineDocument(std::move(inner), cloudId));
    document->Forward();
    return document;
}

void OnlineDocument::Forward()
{
    // The wrapper stores these subscriptions itself, so a strong pointer in the handlers would
    // form a cycle and keep it alive. An event that comes after its end is dropped.
    std::weak_ptr<OnlineDocument> weak = weak_from_this();
    auto& inner = *_inner;
    auto& c = _forwarding;
    c.push_back(inner.DocModified.Subscribe([weak] {
        if (auto self = weak.lock())
            self->DocModified.Raise();
    }));
    c.push_back(inner.DocLayoutModified.Subscribe([weak] {
        if (auto self = weak.lock())
            self->DocLayoutModified.Raise();
    }));
    c.push_back(inner.TextCacheInvalidated.Subscribe([weak] {
        if (auto self = weak.lock())
            self->TextCacheInvalidated.Raise();
    }));
    c.push_back(inner.AnnotationsChanged.Subscribe(
        [weak](const ::Kestrova::Shared::Document::DocumentAnnotationsChangedByPageArgs& e) {
            if (auto self = weak.lock())
                self->AnnotationsChanged.Raise(e);
        }));
    // Makes the handler for one bookmark event, chosen by member pointer. The sender passed on is
    // the wrapper, not the inner document, so listeners see the document they subscribed to.
    const auto bookmarks = [weak](BookmarkEvent OnlineDocument::*event) {
        return [weak, event](const Ptr<IDocument>&, const Ptr<IDocumentBookmark>& bookmark) {
            if (auto self = weak.lock())
                ((*self).*event).Raise(self, bookmark);
        };
    };
    c.push_back(inner.BookmarkAdded.Subscribe(bookmarks(&OnlineDocument::BookmarkAdded)));
    c.push_back(inner.BookmarkModified.Subscribe(bookmarks(&OnlineDocument::BookmarkModified)));
    c.push_back(inner.BookmarkRemoved.Subscribe(bookmarks(&OnlineDocument::BookmarkRemoved)));
}

void OnlineDocument::Dispose()
{
    _forwarding.clear();
    _inner->Dispose();
}

void OnlineDocument::SetCanAdd(bool value)
{
    _canAdd = value;
    PermissionsChanged.Raise();
}

void OnlineDocument::SetCanShare(bool value)
{
    _canShare = value;
    PermissionsChanged.Raise();
}

void OnlineDocument::SetHasAccess(bool value)
{
    _hasAccess = value;
    PermissionsChanged.Raise();
}

void OnlineDocument::SetEditRule(ElementRule rule)
{
    {
        // The lock ends before the event is raised, as a handler may well ask CanEdit, which takes
        // the same mutex.
        std::lock_guard lock(_mutex);
        _editRule = std::move(rule);
    }
    PermissionsChanged.Raise();
}

void OnlineDocument::SetDeleteRule(ElementRule rule)
{
    {
        std::lock_guard lock(_mutex);
        _deleteRule = std::move(rule);
    }
    PermissionsChanged.Raise();
}

void OnlineDocument::SetIsMigrating(bool value)
{
    _isMigrating = value;
    PropertyChanged.Raise(QStringLiteral("IsMigrating"));
}

void OnlineDocument::SetAuthorName(const QString& userId, const QString& name)
{
    std::lock_guard lock(_mutex);
    _authorNames.insert(userId, name);
}

bool OnlineDocument::CanDelete(const ElementPtr& element) const
{
    std::lock_guard lock(_mutex);
    // Without a rule the answer is yes. A rule runs with the mutex held, as in CanEdit.
    return !_deleteRule || _deleteRule(element);
}

bool OnlineDocument::CanEdit(const ElementPtr& element) const
{
    std::lock_guard lock(_mutex);
    return !_editRule || _editRule(element);
}

QString OnlineDocument::GetAuthorFromUserId(const QString& userId) const
{
    std::lock_guard lock(_mutex);
    // An unknown id is returned as it is: with only "u1" named "Ann", "u2" gives "u2".
    return _authorNames.value(userId, userId);
}

SharedTask<> OnlineDocument::StartPageListening()
{
    ++_listeningStarts;
    co_return;
}

SharedTask<> OnlineDocument::StopPageListening()
{
    ++_listeningStops;
    co_return;
}

} // namespace Kestrova::Testing::Document
