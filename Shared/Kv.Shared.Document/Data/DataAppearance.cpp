/*
 * Builds, copies and fills the drawable content of an annotation record. An appearance starts
 * either from a live one, whose elements are read only on request, or from bounds plus vector
 * elements, an image or placed page content. Vector elements are sorted into the path and text
 * lists by AddElement, while PopulateElements appends what a live appearance holds. Copying goes
 * through CloneAppearance, which duplicates the elements but shares the placed page content.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/Cloud/IOnlineDocumentImage.h"
#include "Kv.Shared.Document/Data/RecordIds.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

namespace Kestrova::Shared::Document::Data {

using Geometry::Elements::IVectorElement2D;
using Geometry::Elements::Path2D;
using Geometry::Elements::Text2D;
using Geometry::Elements::VectorElementType;

namespace {

// Gives the copy geometry of its own, so that editing its path data leaves the source alone. A
// path without data is copied as it is.
std::shared_ptr<Path2D> CopyOf(const Path2D& path)
{
    auto copy = std::make_shared<Path2D>(path);
    if (path.Data())
        copy->SetData(path.Data()->Clone());
    return copy;
}

} // namespace

DataAppearance::DataAppearance()
{
    SetIndex(-1);
}

// Does not delegate to the default constructor, so it sets the index itself. Without
// populateElements the lists and the reference content stay empty, and IsEmpty is then true even
// if the live appearance draws something.
DataAppearance::DataAppearance(const Elements::IDocumentAppearance& appearance, bool populateElements)
{
    SetIndex(-1);
    SetBounds(appearance.Bounds());
    SetPage(appearance.Page());
    _matrix = appearance.Matrix();
    if (populateElements)
        PopulateElements(appearance);
}

DataAppearance::DataAppearance(const Types::Geometry::Rectangle2D& bounds, const std::shared_ptr<IVectorElement2D>& element)
    : DataAppearance()
{
    SetBounds(bounds);
    // The element is stored by pointer, not copied, so the caller and the appearance share it.
    AddElement(element);
}

DataAppearance::DataAppearance(const Types::Geometry::Rectangle2D& bounds,
                               const QList<std::shared_ptr<IVectorElement2D>>& elements)
    : DataAppearance()
{
    SetBounds(bounds);
    for (const auto& element : elements)
        AddElement(element);
}

DataAppearance::DataAppearance(const Types::Geometry::Rectangle2D& bounds, QByteArray image,
                               Types::Numerics::Proportion opacity)
    : DataAppearance()
{
    SetBounds(bounds);
    _images.append(std::make_shared<DataImage>(std::move(image), opacity, RecordIds::NewCompactId()));
}

DataAppearance::DataAppearance(const Types::Geometry::Rectangle2D& bounds,
                               std::shared_ptr<Objects::IDocumentObject> referenceContent)
    : DataAppearance()
{
    SetBounds(bounds);
    _pdfReferenceContent = std::move(referenceContent);
}

// Delegates to the image constructor, which sets the bounds and wraps the image under a new id;
// only the reference content is left to add.
DataAppearance::DataAppearance(const Types::Geometry::Rectangle2D& bounds,
                               std::shared_ptr<Objects::IDocumentObject> referenceContent, QByteArray image,
                               Types::Numerics::Proportion opacity)
    : DataAppearance(bounds, std::move(image), opacity)
{
    _pdfReferenceContent = std::move(referenceContent);
}

DataAppearance::DataAppearance(const DataAppearance& other)
    : DataPageElementBase(other), _matrix(other._matrix), _pdfReferenceContent(other._pdfReferenceContent)
{
    // Null entries stay null in all three lists, so counts and positions match those of the
    // source.
    for (const auto& path : other._paths)
        _paths.append(path ? CopyOf(*path) : nullptr);
    for (const auto& image : other._images)
        _images.append(image ? std::make_shared<DataImage>(*image) : nullptr);
    for (const auto& text : other._text)
        _text.append(text ? std::make_shared<Text2D>(*text) : nullptr);
}

std::shared_ptr<DataAppearance> DataAppearance::CloneAppearance() const
{
    // make_shared cannot reach the private copy constructor, hence the explicit new.
    return std::shared_ptr<DataAppearance>(new DataAppearance(*this));
}

void DataAppearance::AddElement(const std::shared_ptr<IVectorElement2D>& element)
{
    Diagnostics::Guard::IsNotNull(element, "element");
    switch (element->Type()) {
    case VectorElementType::Path:
        _paths.append(std::dynamic_pointer_cast<Path2D>(element));
        return;
    case VectorElementType::Text:
        _text.append(std::dynamic_pointer_cast<Text2D>(element));
        return;
    case VectorElementType::Unknown:
        throw Diagnostics::NotSupportedException(QStringLiteral("Elements of type Unknown cannot be drawn."));
    }
    // Reached only for values outside the three cases above, as each of those returns or throws.
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Type"), static_cast<int>(element->Type()),
                                                   QStringLiteral("Specified argument was out of the range of valid values."));
}

void DataAppearance::PopulateElements(const Elements::IDocumentAppearance& appearance)
{
    // Appends to whatever the lists already hold, so a second call would add the elements again.
    // Paths and texts are kept as the pointers returned; images are converted to DataImage.
    for (const auto& path : appearance.GetPaths())
        _paths.append(path);
    bool copiedImage = false;
    for (const auto& image : appearance.GetImages()) {
        if (!image)
            continue;
        const auto* online = dynamic_cast<const Cloud::IOnlineDocumentImage*>(image.get());
        // An online image keeps its id, so the record still refers to the same image; any other
        // gets a new one.
        _images.append(std::make_shared<DataImage>(*image, online ? online->Id() : RecordIds::NewCompactId()));
        // Set only for an image really added: a list of nothing but nulls leaves the bounds alone.
        copiedImage = true;
    }
    for (const auto& text : appearance.GetText())
        _text.append(text);
    _pdfReferenceContent = appearance.GetReferenceContent();
    if (copiedImage) {
        // Images are kept at the origin and placed by Bounds and Matrix.
        const auto live = appearance.Bounds();
        // Only the size survives: a live box of 200 by 100 at (50, 70) becomes 200 by 100 at the
        // origin. This replaces the bounds set by the snapshot constructor, so it has to run after
        // them.
        SetBounds(Types::Geometry::Rectangle2D(0, 0, live.Width(), live.Height()));
    }
}

} // namespace Kestrova::Shared::Document::Data
