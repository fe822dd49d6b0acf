#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"

namespace Kestrova {

// A redaction mark: only its fill, which the outline follows fully
// opaque. Throws ArgumentNullException ("source") without an annotation.
class RedactionPreviewMap final : public DataMapBase<Shared::Document::Markup::IDocumentRedactionPreview>,
                                  public IFillableColour
{
public:
    explicit RedactionPreviewMap(std::shared_ptr<Shared::Document::Markup::IDocumentRedactionPreview> source);

    ColorBytes GetFillColor() const override;
    AnnotationEditArgsPtr CreateFillColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                    std::uint8_t blue) const override;
    QString FillTitleText() const override;
};

} // namespace Kestrova
