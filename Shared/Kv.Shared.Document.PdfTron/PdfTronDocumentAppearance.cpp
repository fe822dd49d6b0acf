/*
 * Splits an annotation appearance into paths, text and images. The three getters take the
 * document's read lock and run the same element reader over the appearance's content stream, then
 * keep the elements of one kind and convert them. Without a lock, or with an appearance of a
 * foreign type, the caller gets an empty list rather than an error.
 */
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronImage.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include "kit_content_reader.h"

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;

namespace {

// The appearance's top-level elements; a stream the kit cannot read gives
// the elements read before the failure.
std::vector<kit::ContentElement> ReadElements(const IDocument::Ptr<Elements::IDocumentAppearance>& appearance)
{
    // Declared outside the try, so what the reader appended before throwing is still returned.
    std::vector<kit::ContentElement> elements;
    const auto tron = std::dynamic_pointer_cast<PdfTronAppearance>(appearance);
    // A null appearance also fails the cast and ends here.
    if (!tron)
        return elements;
    try {
        kit::ContentReader::read(tron->TronObject(), kit::Obj(), elements);
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
    }
    return elements;
}

} // namespace

QList<IDocument::Ptr<Geometry::Elements::Path2D>> PdfTronDocument::GetPaths(
    const Ptr<Elements::IDocumentAppearance>& appearance)
{
    QList<Ptr<Geometry::Elements::Path2D>> paths;
    PdfTronLockScope scope = GetReadLock("GetPaths");
    if (!scope)
        return paths;
    // The content is parsed anew on each call, and the paths keep the order in which they were
    // read.
    for (const kit::ContentElement& element : ReadElements(appearance))
        if (element.kind == kit::ContentKind::Path)
            paths.append(TronExtensions::AsPath(element));
    return paths;
}

QList<IDocument::Ptr<Geometry::Elements::Text2D>> PdfTronDocument::GetText(
    const Ptr<Elements::IDocumentAppearance>& appearance)
{
    QList<Ptr<Geometry::Elements::Text2D>> text;
    PdfTronLockScope scope = GetReadLock("GetText");
    if (!scope)
        return text;
    for (const kit::ContentElement& element : ReadElements(appearance))
        if (element.kind == kit::ContentKind::Text)
            text.append(TronExtensions::AsText(element));
    return text;
}

QList<IDocument::Ptr<Objects::IDocumentImage>> PdfTronDocument::GetImages(
    const Ptr<Elements::IDocumentAppearance>& appearance)
{
    QList<Ptr<Objects::IDocumentImage>> images;
    PdfTronLockScope scope = GetReadLock("GetImages");
    kit::Document* tron = TronDocument();
    const auto tronAppearance = std::dynamic_pointer_cast<PdfTronAppearance>(appearance);
    // The cast is repeated here because the image lookup needs the appearance's own object, not
    // just its elements.
    if (!scope || !tron || !tronAppearance)
        return images;
    const kit::Obj resources = tronAppearance->TronObject().get("Resources");
    for (const kit::ContentElement& element : ReadElements(appearance)) {
        // Inline images have no name: they are not image objects.
        if (element.kind != kit::ContentKind::Image || element.name.empty())
            continue;
        try {
            // Nothing is merged by name: two elements naming the same image give two entries.
            images.append(std::make_shared<PdfTronImage>(*tron, element, resources));
        } catch (const kit::Error& error) {
            // One image that cannot be decoded leaves the others readable.
            TronExtensions::Log(error);
        }
    }
    return images;
}

} // namespace Kestrova::Shared::Document::PdfTron
