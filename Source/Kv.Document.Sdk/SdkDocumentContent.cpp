// What an annotation's appearance stream draws: its images, texts and paths.
// Each list is collected under a read scope and returned after it, so the
// caller may edit while it walks the result.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkElements/SdkImage.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"

#include <functional>

namespace Kestrova::Sdk {

namespace {

// Forms come from the file: a bound keeps a loop of forms from recursing
// without end.
constexpr int MaxFormDepth = 16;

void Walk(const PdsContent& content, PdfPageObjectType wanted, const std::function<void(const PdsPageObject&)>& take,
          int depth = 0)
{
    if (depth > MaxFormDepth)
        return;
    const std::int32_t count = content.GetNumObjects();
    for (std::int32_t i = 0; i < count; ++i) {
        const auto object = content.GetObject(i);
        if (!object)
            continue;
        const PdfPageObjectType type = object->GetObjectType();
        if (type == wanted)
            take(*object);
        else if (type == kPdsPageForm)
            if (const auto nested = static_cast<const PdsForm&>(*object).GetContent())
                Walk(*nested, wanted, take, depth + 1);
    }
}

// The appearance's form in the engine document, walked for one kind.
bool WalkAppearance(const PdfDoc& doc, const Shared::Document::Elements::IDocumentAppearance& appearance,
                    bool withMatrix, PdfPageObjectType wanted, const std::function<void(const PdsPageObject&)>& take)
{
    const auto* own = dynamic_cast<const SdkAppearance*>(&appearance);
    if (!own)
        return false;
    const PdsStream stream = own->Stream();
    const PdfMatrix matrix = withMatrix ? SdkExtensions::ToSdk(own->Matrix()) : PdfMatrix();
    const auto form = doc.CreateFormFromObject(&stream, matrix);
    const auto content = form ? form->GetContent() : std::nullopt;
    if (!content)
        return false;
    Walk(*content, wanted, take);
    return true;
}

} // namespace

QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>>
SdkDocument::GetImages(const std::shared_ptr<Shared::Document::Elements::IDocumentAppearance>& appearance)
{
    QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> images;
    SdkLockScope scope = GetReadLock("GetImages");
    if (!scope || !appearance || !Doc())
        return images;
    WalkAppearance(*Doc(), *appearance, true, kPdsPageImage, [&](const PdsPageObject& object) {
        images.append(std::make_shared<SdkImage>(static_cast<const PdsImage&>(object)));
    });
    return images;
}

QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>>
SdkDocument::GetText(const std::shared_ptr<Shared::Document::Elements::IDocumentAppearance>& appearance)
{
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>> texts;
    SdkLockScope scope = GetReadLock("GetText");
    if (!scope || !appearance || !Doc())
        return texts;
    WalkAppearance(*Doc(), *appearance, false, kPdsPageText, [&](const PdsPageObject& object) {
        if (auto text = SdkExtensions::AsText(static_cast<const PdsText&>(object)))
            texts.append(std::move(text));
    });
    return texts;
}

QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>>
SdkDocument::GetPaths(const std::shared_ptr<Shared::Document::Elements::IDocumentAppearance>& appearance)
{
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>> paths;
    SdkLockScope scope = GetReadLock("GetPaths");
    if (!scope || !appearance || !Doc())
        return paths;
    WalkAppearance(*Doc(), *appearance, false, kPdsPagePath, [&](const PdsPageObject& object) {
        if (auto path = SdkExtensions::AsPath(static_cast<const PdsPath&>(object)))
            paths.append(std::move(path));
    });
    return paths;
}

} // namespace Kestrova::Sdk
