#pragma once

#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"

#include <QString>

#include <memory>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing {

// A bookmark with a title and no target, enough for the rows.
class TitleBookmark final : public Shared::Document::Objects::IDocumentBookmark
{
public:
    explicit TitleBookmark(QString title) : _title(std::move(title)) {}
    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Bookmark;
    }
    std::shared_ptr<IDocumentBookmark> Parent() const override { return nullptr; }
    std::int32_t Index() const override { return 0; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return nullptr; }
    Shared::Document::Enumerations::PageFitMode FitMode() const override
    {
        return Shared::Document::Enumerations::PageFitMode::FitPage;
    }
    double Scale() const override { return 0; }
    Shared::Types::Geometry::Point2D Offset() const override { return {}; }
    QString Title() const override { return _title; }

private:
    QString _title;
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing
