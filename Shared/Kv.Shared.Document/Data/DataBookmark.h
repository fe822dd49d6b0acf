#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Objects/Enums.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}

namespace Kestrova::Shared::Document::Data {

// The record of a bookmark.
class DataBookmark
{
public:
    // All fields zero or null.
    DataBookmark() = default;
    // Parent is not read: the caller sets it where it matters.
    explicit DataBookmark(const std::shared_ptr<Objects::IDocumentBookmark>& bookmark);

    Objects::DocumentObjectType ObjectType() const { return Objects::DocumentObjectType::Bookmark; }

    // Null at the top level.
    const std::shared_ptr<Objects::IDocumentBookmark>& Parent() const { return _parent; }
    void SetParent(std::shared_ptr<Objects::IDocumentBookmark> value) { _parent = std::move(value); }
    // Position among its siblings.
    std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t value) { _index = value; }
    const std::shared_ptr<IPage>& TargetPage() const { return _targetPage; }
    void SetTargetPage(std::shared_ptr<IPage> value) { _targetPage = std::move(value); }
    Enumerations::PageFitMode FitMode() const { return _fitMode; }
    void SetFitMode(Enumerations::PageFitMode value) { _fitMode = value; }
    // Zoom of the Zoom fit mode.
    double Scale() const { return _scale; }
    void SetScale(double value) { _scale = value; }
    Types::Geometry::Point2D Offset() const { return _offset; }
    void SetOffset(Types::Geometry::Point2D value) { _offset = value; }
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { _title = value; }
    // The live bookmark it was read from.
    const std::shared_ptr<Objects::IDocumentBookmark>& AssociatedBookmark() const { return _associatedBookmark; }

private:
    std::shared_ptr<Objects::IDocumentBookmark> _parent;
    std::int32_t _index = 0;
    std::shared_ptr<IPage> _targetPage;
    Enumerations::PageFitMode _fitMode = Enumerations::PageFitMode::FitPage;
    double _scale = 0;
    Types::Geometry::Point2D _offset;
    QString _title;
    std::shared_ptr<Objects::IDocumentBookmark> _associatedBookmark;
};

} // namespace Kestrova::Shared::Document::Data
