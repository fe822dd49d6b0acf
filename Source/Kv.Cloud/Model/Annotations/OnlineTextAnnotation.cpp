/*
 * Reads and edits a text box whose size and colour are stored in the record's stroke fields.
 * EditText saves the old values, writes the new ones and then reports the change.
 */
#include "Kv.Cloud/Model/Annotations/OnlineTextAnnotation.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/TextStyle.h"

namespace Kestrova::Cloud::Model::Annotations {

OnlineTextAnnotation::OnlineTextAnnotation(Data::AnnotationDto annotation, const std::shared_ptr<Shared::Document::IPage>& page)
    : OnlineMarkup(std::move(annotation), page), _fontFamily(Shared::Document::TextStyle::DefaultFontFamily())
{
}

Shared::Types::Numerics::UFloat OnlineTextAnnotation::FontSize() const
{
    return Shared::Types::Numerics::UFloat(_annotation.StrokeThickness);
}

Shared::Types::Color::ColorComponents OnlineTextAnnotation::Foreground() const
{
    return _annotation.StrokeColor.value_or(Shared::Types::Color::ColorComponents());
}

std::shared_ptr<Shared::Document::EditArgs::PdfFreeTextEditArgs>
OnlineTextAnnotation::EditText(const Shared::Document::EditArgs::PdfFreeTextEditArgs& args)
{
    // Starts from the annotation's present state, so fields not edited below still hold meaningful
    // values.
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    // Converted before the first write: a negative size fails here, with the colour still
    // unchanged.
    const auto size = args.FontSize ? std::optional(Shared::Types::Numerics::UFloat(static_cast<float>(*args.FontSize)))
                                    : std::nullopt;
    if (args.Foreground) {
        undo->Foreground = Foreground();
        _annotation.StrokeColor = *args.Foreground;
    }
    if (size) {
        undo->FontSize = static_cast<double>(_annotation.StrokeThickness);
        _annotation.StrokeThickness = *size;
    }
    // Comes after both writes, so listeners see the finished record. It is also called when args
    // sets neither value.
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
