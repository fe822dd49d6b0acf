#pragma once

#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Documents/IOnlineBookmark.h"

#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Cloud::Model {

// A bookmark of a cloud document over its record.
class OnlineBookmark final : public Shared::Document::Objects::IDocumentBookmark, public Documents::IOnlineBookmark
{
public:
    // The document's page of a cloud page id, or null.
    using PageLookup = std::function<std::shared_ptr<Shared::Document::IPage>(const QString& pageId)>;

    OnlineBookmark(Data::BookmarkDto bookmark, const PageLookup& pages, std::shared_ptr<OnlineBookmark> parent);

    void UpdateBookmark(Data::BookmarkDto bookmark, const PageLookup& pages, std::shared_ptr<OnlineBookmark> parent);
    void UpdateParent(std::shared_ptr<OnlineBookmark> parent);

    QString Id() const;
    QString ParentId() const;
    QDateTime LastEdited() const;
    Data::BookmarkDto Record() const;
    // The record, so that a child's conversion names this parent.
    Data::BookmarkDto BookmarkDto() const override { return Record(); }

    std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> Parent() const override;
    std::int32_t Index() const override;
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override;
    Shared::Document::Enumerations::PageFitMode FitMode() const override;
    double Scale() const override;
    Shared::Types::Geometry::Point2D Offset() const override;
    QString Title() const override;
    // A cloud bookmark has no object type of the document model.
    Shared::Document::Objects::DocumentObjectType ObjectType() const override;

private:
    mutable std::mutex _mutex;
    Data::BookmarkDto _bookmark;
    std::weak_ptr<OnlineBookmark> _parent;
    std::weak_ptr<Shared::Document::IPage> _targetPage;
};

} // namespace Kestrova::Cloud::Model
