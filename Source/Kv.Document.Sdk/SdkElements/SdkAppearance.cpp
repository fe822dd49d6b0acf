/*
 * Reads the stream once, during construction, and caches what it finds: path and image counts, the
 * highlight flag, the BBox as bounds and the Matrix. SetMatrix and UpdateBounds change the cached
 * value first and then write the same value to the stream's dictionary, if there is one. Transform
 * and ComputeAppearanceSpaceToAnnotSpaceTransform build on AnnotationTransform, which combines the
 * cached values with the owner's current bounds. The owner is looked up afresh on each call and
 * may be gone by then.
 */
#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include "Kv.Shared.Document.Portable/PortableGeometry.h"

#include "pc_annotation_conventions.h"

namespace Kestrova::Sdk {

using Shared::Diagnostics::Logging::Logger;

namespace {

// Nested forms come from the file: a bound keeps a loop of forms from
// recursing without end.
constexpr int MaxAppearanceFormDepth = 16;
// The graphic state's blend_mode value of multiply blending.
constexpr std::int32_t BlendModeMultiply = 1;

// Runs in the constructor's initializer list, so a bad object throws before the base class
// receives it. The handle check comes first, so an empty object is reported as invalid rather than
// as the wrong type.
PdsObject CheckedStream(PdsObject object)
{
    object.CheckBaseObj();
    if (object.GetObjectType() != kPdsStream)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Objects must be of type e_stream"),
                                                     QStringLiteral("appearanceStream"));
    return object;
}

// Null in, null out: this covers both construction without an annotation and Page() after the
// owner has expired.
std::shared_ptr<Shared::Document::IPage> PageOf(const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>& a)
{
    return a ? a->Page() : nullptr;
}

} // namespace

SdkAppearance::SdkAppearance(PdsObject stream,
                             const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation,
                             const PdfDoc& document)
    : AppearanceContentOf(CheckedStream(std::move(stream)), PageOf(annotation), -1)
    , _annotation(annotation)
{
    CopyData(document);
}

void SdkAppearance::CopyData(const PdfDoc& document)
{
    const PdsStream stream = Stream();
    const PdfMatrix identity;
    // The form serves only to walk the page objects. When no form or content comes back, the
    // counts stay 0, but BBox and Matrix are still read below.
    if (auto form = document.CreateFormFromObject(&stream, identity)) {
        if (auto content = form->GetContent())
            CheckObjectsInForm(*content, 0);
    }
    const auto dict = stream.GetStreamDict();
    if (!dict)
        return;
    SetBoundsValue(SdkExtensions::GetRectangle(*dict, QStringLiteral("BBox")));
    const Matrix2D matrix = SdkExtensions::GetMatrix(*dict, QStringLiteral("Matrix"));
    // The dictionary has been read by now, so the mutex is held just for the assignment.
    std::lock_guard hold(_matrixMutex);
    _matrix = matrix;
}

// Adds to running counters, so a second walk over the same content would count it twice. Depth 0
// is the stream's own content; forms nested at depths 1 to 16 are still walked, while one at depth
// 17 returns at once and adds nothing.
void SdkAppearance::CheckObjectsInForm(const PdsContent& content, int depth)
{
    if (depth > MaxAppearanceFormDepth)
        return;
    const std::int32_t count = content.GetNumObjects();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto object = content.GetObject(i);
        if (!object)
            throw InvalidObjectException();
        switch (object->GetObjectType()) {
        case kPdsPagePath:
            ++_pathCount;
            // Every path overwrites the flag, so the last one visited decides: multiply followed
            // by another mode leaves it false.
            _useHighlightMode = object->GetGState().blend_mode == BlendModeMultiply;
            break;
        case kPdsPageImage:
            ++_imageCount;
            break;
        case kPdsPageForm:
            // The type tag checked by the switch is what makes this static cast valid. The form
            // itself is not counted, only the paths and images inside it.
            if (const auto nested = std::static_pointer_cast<PdsForm>(object)->GetContent())
                CheckObjectsInForm(*nested, depth + 1);
            break;
        default:
            break;
        }
    }
}

std::shared_ptr<SdkElement::IPage> SdkAppearance::Page() const { return PageOf(_annotation.lock()); }

std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> SdkAppearance::Annotation() const
{
    return _annotation.lock();
}

SdkElement::Matrix2D SdkAppearance::Matrix() const
{
    std::lock_guard hold(_matrixMutex);
    return _matrix;
}

void SdkAppearance::SetMatrix(const Matrix2D& matrix)
{
    {
        // The inner scope releases the mutex before the dictionary is written.
        std::lock_guard hold(_matrixMutex);
        _matrix = matrix;
    }
    if (const auto dict = Stream().GetStreamDict())
        SdkExtensions::Put(*dict, QStringLiteral("Matrix"), matrix);
}

void SdkAppearance::UpdateBounds(const Rectangle2D& bounds)
{
    SetBoundsValue(bounds);
    if (const auto dict = Stream().GetStreamDict()) {
        SdkDictionary entries(*dict);
        pc_write_rect(entries, "BBox", pc_rect{bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY()});
    }
}

// Matrix() and SetMatrix each lock _matrixMutex, which is not recursive, so this must not run with
// that mutex held.
void SdkAppearance::Transform(const Matrix2D& matrix) { SetMatrix(Matrix() * AnnotationTransform() * matrix); }

SdkElement::Matrix2D SdkAppearance::ComputeAppearanceSpaceToAnnotSpaceTransform() const
{
    return Matrix() * AnnotationTransform();
}

SdkElement::Matrix2D SdkAppearance::AnnotationTransform() const
{
    const auto owner = _annotation.lock();
    // An expired owner is passed on as an empty optional instead of bounds.
    return Shared::Document::Portable::AppearanceToAnnotation(Matrix(), Bounds(),
                                                              owner ? std::optional(owner->Bounds()) : std::nullopt);
}

std::shared_ptr<Shared::Document::Objects::IDocumentObject> SdkAppearance::GetReferenceContent() const
{
    const auto owner = _annotation.lock();
    if (!owner || owner->Type() != Shared::Document::Annotations::AnnotationType::Snapshot)
        return nullptr;
    const auto page = Page();
    const auto document = page ? page->Document() : nullptr;
    if (document && !std::dynamic_pointer_cast<SdkDocument>(document))
        throw Shared::Diagnostics::Exception(QStringLiteral("The snapshot's page belongs to another kind of document."));
    return nullptr;
}

} // namespace Kestrova::Sdk
