/*
 * Holds one bookmark's record with weak links to its parent and its target page, all under one
 * mutex. The constructor fills them through UpdateBookmark, which later replaces all three in one
 * step, while UpdateParent changes only the link. Each getter locks for itself and returns by
 * value, so two calls in a row can straddle an update; Record gives one consistent set of values.
 */
#include "Kv.Cloud/Model/OnlineBookmark.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Cloud::Model {

OnlineBookmark::OnlineBookmark(Data::BookmarkDto bookmark, const PageLookup& pages, std::shared_ptr<OnlineBookmark> parent)
{
    UpdateBookmark(std::move(bookmark), pages, std::move(parent));
}

void OnlineBookmark::UpdateBookmark(Data::BookmarkDto bookmark, const PageLookup& pages,
                                    std::shared_ptr<OnlineBookmark> parent)
{
    // Looked up before locking, because the callback runs foreign code that may take other locks
    // or make a page. Without a callback the bookmark simply has no target.
    auto target = pages ? pages(bookmark.TargetPage) : nullptr;
    std::lock_guard lock(_mutex);
    _bookmark = std::move(bookmark);
    _parent = parent;
    _targetPage = target;
}

void OnlineBookmark::UpdateParent(std::shared_ptr<OnlineBookmark> parent)
{
    std::lock_guard lock(_mutex);
    _parent = parent;
}

QString OnlineBookmark::Id() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.Id;
}

QString OnlineBookmark::ParentId() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.Parent;
}

QDateTime OnlineBookmark::LastEdited() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.LastEdited;
}

Data::BookmarkDto OnlineBookmark::Record() const
{
    std::lock_guard lock(_mutex);
    return _bookmark;
}

std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> OnlineBookmark::Parent() const
{
    std::lock_guard lock(_mutex);
    // Null both for a top-level bookmark and once the parent has been destroyed; ParentId still
    // names it then.
    return _parent.lock();
}

std::int32_t OnlineBookmark::Index() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.Index;
}

std::shared_ptr<Shared::Document::IPage> OnlineBookmark::TargetPage() const
{
    std::lock_guard lock(_mutex);
    return _targetPage.lock();
}

Shared::Document::Enumerations::PageFitMode OnlineBookmark::FitMode() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.FitMode;
}

double OnlineBookmark::Scale() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.Scale;
}

Shared::Types::Geometry::Point2D OnlineBookmark::Offset() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.Offset;
}

QString OnlineBookmark::Title() const
{
    std::lock_guard lock(_mutex);
    return _bookmark.Title;
}

Shared::Document::Objects::DocumentObjectType OnlineBookmark::ObjectType() const
{
    throw Shared::Diagnostics::NotImplementedException(QStringLiteral("A cloud bookmark has no object type"));
}

} // namespace Kestrova::Cloud::Model
