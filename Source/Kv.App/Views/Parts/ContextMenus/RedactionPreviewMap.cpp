/*
 * Presents a redaction mark's fill for restyling and returns a change as edit arguments. The fill
 * is the only colour read; the second colour in the arguments is derived from the new one.
 */
#include "Kv.App/Views/Parts/ContextMenus/RedactionPreviewMap.h"

#include "Kv.App/Views/Parts/ContextMenus/MapColorRules.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova {

RedactionPreviewMap::RedactionPreviewMap(std::shared_ptr<Shared::Document::Markup::IDocumentRedactionPreview> source)
    : DataMapBase(std::move(source))
{
}

ColorBytes RedactionPreviewMap::GetFillColor() const
{
    return MapColorRules::BytesOf(Source->FillColor());
}

AnnotationEditArgsPtr RedactionPreviewMap::CreateFillColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                                      std::uint8_t blue) const
{
    auto args = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    // WithColor can come back without a colour. The arguments are then returned just as
    // CreateEditArgs made them.
    if (const auto fill = MapColorRules::WithColor(Source->FillColor(), red, green, blue)) {
        args->Fill = fill;
        // Uses the requested components with alpha 255, so a translucent fill does not make this
        // colour translucent too.
        args->Color = Shared::Types::Color::ColorComponents(red, green, blue, 255);
    }
    return args;
}

QString RedactionPreviewMap::FillTitleText() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("RedactionColour"));
}

} // namespace Kestrova
