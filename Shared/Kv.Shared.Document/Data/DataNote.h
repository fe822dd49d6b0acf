#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Data {

// A sticky note; its text is Contents.
class DataNote final : public DataMarkupBase
{
public:
    static constexpr double DefaultNoteRadius = 15.5;
    static constexpr double DefaultNoteDiameter = 31.0;

    DataNote() = default;
    explicit DataNote(const std::shared_ptr<Markup::IDocumentNote>& note, bool populateElements = false)
        : DataMarkupBase(note, populateElements)
    {
    }
    DataNote(const DataNote&) = default;

    // A note icon at point: its top-left corner there, or its centre on a
    // cloud document. With createTransform the icon is drawn in place,
    // else in its own 2r × 2r frame.
    static std::shared_ptr<DataNote> CreateNew(const QString& text, Types::Geometry::Point2D point,
                                               std::shared_ptr<IPage> page, bool createTransform,
                                               double noteRadius = DefaultNoteRadius);

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::Note; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataNote>(*this); }
};

} // namespace Kestrova::Shared::Document::Data
