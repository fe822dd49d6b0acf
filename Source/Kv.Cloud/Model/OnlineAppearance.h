#pragma once

#include "Kv.Cloud/Model/OnlineElement.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

namespace Kestrova::Cloud::Model::Annotations {
class OnlineAnnotation;
}

namespace Kestrova::Cloud::Model {

// The vector appearance of one cloud annotation, built from its record by
// the kind's rule. Building writes the derived geometry (a line's Line, a
// polyline's Vertices, a polygon's Shape) and, for lines, polygons,
// polylines, ink and notes, the bounds back into the owner.
class OnlineAppearance final : public OnlineElement, public virtual Shared::Document::Elements::IDocumentAppearance
{
public:
    static std::shared_ptr<OnlineAppearance> Create(const Data::AnnotationDto& annotation, Annotations::OnlineAnnotation& owner,
                                                    const std::shared_ptr<Shared::Document::IPage>& page);

    OnlineAppearance(Data::AnnotationDto annotation, Annotations::OnlineAnnotation& owner,
                     const std::shared_ptr<Shared::Document::IPage>& page);

    // The data appearance's.
    Shared::Types::Geometry::Rectangle2D Bounds() const override;
    Shared::Types::Geometry::Matrix2D Matrix() const override;
    std::uint32_t PathCount() const override;
    std::uint32_t ImageCount() const override { return static_cast<std::uint32_t>(_annotation.ResourceReferences.size()); }
    bool UseHighlightMode() const override;
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> Annotation() const override;
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>> GetPaths() const override;
    // One image per resource id; an opacity outside 0 to 1 fails here
    // ("Value must be between 0 and 1."), not when the appearance is built.
    QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> GetImages() const override;
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>> GetText() const override;
    std::shared_ptr<Shared::Document::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Shared::Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override;

    // Null for a kind without an appearance rule.
    const std::shared_ptr<Shared::Document::Data::DataAppearance>& GetDataAppearance() const { return _dataAppearance; }

private:
    void Build();

    // Built while the owner builds it; read afterwards only while it lives.
    Annotations::OnlineAnnotation* _owner;
    std::weak_ptr<OnlineElement> _ownerLife;
    std::shared_ptr<Shared::Document::Data::DataAppearance> _dataAppearance;
};

} // namespace Kestrova::Cloud::Model
