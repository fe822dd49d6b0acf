/*
 * Wraps an annotation's appearance stream and keeps its path and image counts, box and matrix in
 * memory. The constructor checks the object and reads these once; later changes go through
 * SetMatrix and UpdateBounds, which update the copy and the stream together. Page, annotation and
 * placement are looked up through the weakly held owner on each call, so they follow it and turn
 * null or empty once it is gone.
 */
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document.Portable/PortableGeometry.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include "kit_content_reader.h"

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::Logger;
using Extensions::TronExtensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

namespace {

// Runs in the constructor's initialiser list, so an object of the wrong type is refused before any
// base is built or content read.
kit::Obj CheckedStream(kit::Obj object)
{
    if (!object.is_stream())
        throw Diagnostics::ArgumentException(QStringLiteral("Objects must be of type e_stream"), QStringLiteral("tronObject"));
    return object;
}

// The six values in the order ReadMatrix takes them back: a move by (10, 20) is 1 0 0 1 10 20.
std::vector<double> Numbers(const Matrix2D& m)
{
    return {m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32()};
}

Rectangle2D ReadBox(const kit::Obj& stream)
{
    const kit::Obj box = stream.get("BBox");
    if (box.type() != kit::ObjType::Array || box.size() < 4)
        return {};
    return Rectangle2D(box.at(0).to_real(), box.at(1).to_real(), box.at(2).to_real(), box.at(3).to_real());
}

Matrix2D ReadMatrix(const kit::Obj& stream)
{
    const kit::Obj m = stream.get("Matrix");
    if (m.type() != kit::ObjType::Array || m.size() < 6)
        return {};
    return Matrix2D(m.at(0).to_real(), m.at(1).to_real(), m.at(2).to_real(), m.at(3).to_real(), m.at(4).to_real(),
                    m.at(5).to_real(), Types::Geometry::TransformationMode::None);
}

} // namespace

PdfTronAppearance::PdfTronAppearance(kit::Obj tronObject,
                                     const std::shared_ptr<PdfTronAnnotationBase>& annotation)
    : AppearanceContentOf(CheckedStream(std::move(tronObject)), annotation ? annotation->Page() : nullptr, -1)
    , _annotation(annotation)
{
    CopyData();
}

// Adds to the counters without resetting them, so it is meant to run once, from the constructor.
void PdfTronAppearance::CopyData()
{
    try {
        std::vector<kit::ContentElement> elements;
        // Has its own handler so that unreadable content still leaves the box and matrix to be
        // read; elements gathered before the failure are counted.
        try {
            kit::ContentReader::read(_tronObject, kit::Obj(), elements);
        } catch (const kit::Error& error) {
            TronExtensions::Log(error);
        }
        for (const kit::ContentElement& element : elements) {
            if (element.kind == kit::ContentKind::Path) {
                ++_pathCount;
                // Each path overwrites the flag, so the last path in the content decides it.
                _useHighlightMode = element.state.blend_mode == "Multiply";
            } else if (element.kind == kit::ContentKind::Image) {
                ++_imageCount;
            }
        }
        SetBoundsValue(ReadBox(_tronObject));
        _matrix = ReadMatrix(_tronObject);
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
    }
}

std::shared_ptr<IPage> PdfTronAppearance::Page() const
{
    const auto owner = _annotation.lock();
    return owner ? owner->Page() : nullptr;
}

std::shared_ptr<Annotations::IDocumentAnnotation> PdfTronAppearance::Annotation() const
{
    return _annotation.lock();
}

Matrix2D PdfTronAppearance::Matrix() const
{
    std::lock_guard lock(_matrixMutex);
    return _matrix;
}

void PdfTronAppearance::SetMatrix(const Matrix2D& matrix)
{
    {
        // The lock covers the cached copy only and is released before the stream is written.
        std::lock_guard lock(_matrixMutex);
        _matrix = matrix;
    }
    _tronObject.put_numbers("Matrix", Numbers(matrix));
}

void PdfTronAppearance::UpdateBounds(const Rectangle2D& bounds)
{
    SetBoundsValue(bounds);
    _tronObject.put_numbers("BBox", {bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY()});
}

// The left operand applies first: the current matrix, then the fit onto the annotation, then the
// given change. BBox stays as it is.
void PdfTronAppearance::Transform(const Matrix2D& matrix)
{
    SetMatrix(Matrix() * AnnotationTransform() * matrix);
}

// With BBox 0 0 10 10, an identity Matrix and owner bounds 100 100 120 120, the fit doubles and
// moves by 100, so (5, 5) lands on (110, 110).
Matrix2D PdfTronAppearance::ComputeAppearanceSpaceToAnnotSpaceTransform() const
{
    return Matrix() * AnnotationTransform();
}

Matrix2D PdfTronAppearance::AnnotationTransform() const
{
    const auto owner = _annotation.lock();
    // Without an owner there are no target bounds, which is passed on as an empty optional.
    return Portable::AppearanceToAnnotation(Matrix(), Bounds(),
                                            owner ? std::optional(owner->Bounds()) : std::nullopt);
}

std::shared_ptr<Objects::IDocumentObject> PdfTronAppearance::GetReferenceContent() const
{
    // Only a snapshot's appearance is content to place again: the
    // annotation alone in a document of its own.
    const auto annotation = _annotation.lock();
    if (!annotation || annotation->Type() != Annotations::AnnotationType::Snapshot)
        return nullptr;
    const auto page = annotation->Page();
    // Null as well when the annotation is on no page or its document is of another implementation.
    const auto document = page ? std::dynamic_pointer_cast<PdfTronDocument>(page->Document()) : nullptr;
    return document ? document->CopySnapshot(annotation) : nullptr;
}

} // namespace Kestrova::Shared::Document::PdfTron
