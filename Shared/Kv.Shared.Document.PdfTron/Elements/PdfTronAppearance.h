#pragma once

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronElementBase.h"

#include "Kv.Shared.Document.Portable/Elements/PortableAppearance.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document::PdfTron {
class PdfTronAnnotationBase;
}

namespace Kestrova::Shared::Document::PdfTron {

// The normal appearance stream of a kit annotation. Index is always -1;
// Bounds is the stream's BBox, Matrix its Matrix. The owner is held weakly:
// it holds the appearance.
class PdfTronAppearance final : public Portable::AppearanceContentOf<PdfTronElementBase, PdfTronAppearance>,
                                public std::enable_shared_from_this<PdfTronAppearance>
{
public:
    // Fails with "Objects must be of type e_stream" ("tronObject") for an
    // object that is not a stream. Reads the counts, BBox and Matrix.
    PdfTronAppearance(kit::Obj tronObject, const std::shared_ptr<PdfTronAnnotationBase>& annotation);

    Objects::DocumentObjectType ObjectType() const override
    {
        return Objects::DocumentObjectType::Appearance;
    }
    std::shared_ptr<IPage> Page() const override;
    std::shared_ptr<Annotations::IDocumentAnnotation> Annotation() const override;
    Types::Geometry::Matrix2D Matrix() const override;
    std::uint32_t PathCount() const override { return _pathCount; }
    std::uint32_t ImageCount() const override { return _imageCount; }
    bool UseHighlightMode() const override { return _useHighlightMode; }
    // The copy of a snapshot's content comes with snapshot copying; none yet.
    std::shared_ptr<Objects::IDocumentObject> GetReferenceContent() const override;
    Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override;

    // Sets Matrix and writes it as the stream's Matrix.
    void SetMatrix(const Types::Geometry::Matrix2D& matrix);
    // Sets Bounds and writes it as the stream's BBox.
    void UpdateBounds(const Types::Geometry::Rectangle2D& bounds) override;
    // Matrix × annotation transform × matrix, written as the stream's Matrix.
    void Transform(const Types::Geometry::Matrix2D& matrix) override;
    // Maps the box (BBox through Matrix) onto the owner's Bounds; identity,
    // logged, when that box has no area.
    Types::Geometry::Matrix2D AnnotationTransform() const;

private:
    void CopyData();

    std::weak_ptr<PdfTronAnnotationBase> _annotation;
    mutable std::mutex _matrixMutex;
    Types::Geometry::Matrix2D _matrix;
    std::uint32_t _pathCount = 0;
    std::uint32_t _imageCount = 0;
    bool _useHighlightMode = false;
};

} // namespace Kestrova::Shared::Document::PdfTron
