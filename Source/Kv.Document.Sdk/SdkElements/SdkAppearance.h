#pragma once

#include "Kv.Document.Sdk/SdkElements/SdkElement.h"

#include "Kestrova.PDF.SDK.UWP/PdsStream.h"

#include "Kv.Shared.Document.Portable/Elements/PortableAppearance.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Sdk {

class PdfDoc;
class PdsContent;

// The normal appearance stream of an engine annotation. Index is always -1;
// Bounds is the stream's BBox, Matrix its Matrix. The owner is held weakly:
// it holds the appearance.
class SdkAppearance final : public Shared::Document::Portable::AppearanceContentOf<SdkElement, SdkAppearance>,
                            public std::enable_shared_from_this<SdkAppearance>
{
public:
    // A stream without handle fails with "Invalid object"; an object that
    // is not a stream with "Objects must be of type e_stream"
    // ("appearanceStream"). Counts the content and reads BBox and Matrix.
    SdkAppearance(PdsObject stream, const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation,
                  const PdfDoc& document);

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Appearance;
    }
    std::shared_ptr<IPage> Page() const override;
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> Annotation() const override;
    PdsStream Stream() const { return PdsStream(_sdkObject._obj(), _sdkObject.LifetimeToken()); }
    Matrix2D Matrix() const override;
    std::uint32_t PathCount() const override { return _pathCount; }
    std::uint32_t ImageCount() const override { return _imageCount; }
    bool UseHighlightMode() const override { return _useHighlightMode; }
    // None: this back-end has no snapshots; a snapshot's appearance on a
    // document of another kind fails.
    std::shared_ptr<Shared::Document::Objects::IDocumentObject> GetReferenceContent() const override;
    Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override;

    // Sets Matrix and writes it as the stream's Matrix.
    void SetMatrix(const Matrix2D& matrix);
    // Sets Bounds and writes it as the stream's BBox.
    void UpdateBounds(const Rectangle2D& bounds) override;
    // Matrix × annotation transform × matrix, written as the stream's Matrix.
    void Transform(const Matrix2D& matrix) override;
    // Maps the box (BBox through Matrix) onto the owner's Bounds; the
    // identity, logged, when that box is not a valid one.
    Matrix2D AnnotationTransform() const;

private:
    void CopyData(const PdfDoc& document);
    void CheckObjectsInForm(const PdsContent& content, int depth);

    std::weak_ptr<Shared::Document::Annotations::IDocumentAnnotation> _annotation;
    mutable std::mutex _matrixMutex;
    Matrix2D _matrix;
    std::uint32_t _pathCount = 0;
    std::uint32_t _imageCount = 0;
    bool _useHighlightMode = false;
};

} // namespace Kestrova::Sdk
