#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineShape.h"

#include "Kv.Shared.Document/EditArgs/PdfLineEditArgs.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"

namespace Kestrova::Cloud::Model {
class OnlineAppearance;
}

namespace Kestrova::Cloud::Model::Annotations {

// Lines and measured lengths.
class OnlineLine : public OnlineShape, public virtual Shared::Document::Markup::IDocumentLine
{
public:
    using OnlineShape::OnlineShape;

    // In page space with the record's rotation taken out; set by the appearance.
    Shared::Types::Geometry::Line2D Line() const override { return _line; }
    Shared::Types::Geometry::Enumerations::LineEndStyle StartStyle() const override;
    void SetStartStyle(Shared::Types::Geometry::Enumerations::LineEndStyle value);
    Shared::Types::Geometry::Enumerations::LineEndStyle EndStyle() const override;
    void SetEndStyle(Shared::Types::Geometry::Enumerations::LineEndStyle value);
    Shared::Document::Enumerations::LinePattern LinePattern() const override;
    void SetLinePattern(Shared::Document::Enumerations::LinePattern value);

    // The record takes the line's ends in page space, unrotated.
    void SetLine(const Shared::Types::Geometry::Line2D& line);

    std::shared_ptr<Shared::Document::EditArgs::PdfLineEditArgs> EditLine(const Shared::Document::EditArgs::PdfLineEditArgs& args);

private:
    friend class Model::OnlineAppearance;

    Shared::Types::Geometry::Line2D _line;
};

} // namespace Kestrova::Cloud::Model::Annotations
