/*
 * Turns the look of a text annotation into plain values for reading and into edit arguments for
 * changing it. Each Create method gets arguments from CreateEditArgs, fills in what the request
 * alters and returns them; no method here assigns to the annotation itself. Colours and opacity go
 * through MapColorRules, which answers with an empty optional when nothing differs. Current values
 * are read from Source at the moment of the call, so nothing is cached between calls.
 */
#include "Kv.App/Views/Parts/ContextMenus/FreeTextMaps.h"

#include "Kv.App/Views/Parts/ContextMenus/MapColorRules.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <cmath>

namespace Kestrova {

using Shared::Document::EditArgs::AnnotationEditArgsExtensions;
namespace FreeTextMapEnums = Shared::Types::Geometry::Enumerations;

template <typename T>
TextMapBase<T>::TextMapBase(std::shared_ptr<T> source) : DataMapBase<T>(std::move(source))
{
}

template <typename T>
double TextMapBase<T>::GetStrokeOpacity() const
{
    return MapColorRules::OpacityOf(this->Source->Foreground());
}

template <typename T>
ColorBytes TextMapBase<T>::GetStrokeColor() const
{
    return MapColorRules::BytesOf(this->Source->Foreground());
}

// WithOpacity throws for an opacity outside 0 to 1, so the colour is worked out before any
// arguments are made. With a current alpha of 128, a request for 0.501 gives 127.755 + 0.5 =
// 128.255, cut to 128, so Foreground is assigned the empty result.
template <typename T>
AnnotationEditArgsPtr TextMapBase<T>::CreateStrokeOpacityChangeArgs(double opacity) const
{
    const auto color = MapColorRules::WithOpacity(this->Source->Foreground(), opacity);
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*this->Source);
    args->Foreground = color;
    return args;
}

// The alpha is taken from the current foreground, so text at alpha 128 is still at 128 after it
// turns red.
template <typename T>
AnnotationEditArgsPtr TextMapBase<T>::CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                                  std::uint8_t blue) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*this->Source);
    args->Foreground = MapColorRules::WithColor(this->Source->Foreground(), red, green, blue);
    return args;
}

template <typename T>
double TextMapBase<T>::GetFontSize() const
{
    // The size passes through single precision before it is widened again, so 10.1 comes back as
    // about 10.1000004. IsNewFontSize compares against this value, and its tolerance absorbs the
    // difference.
    return static_cast<float>(this->Source->FontSize());
}

template <typename T>
QString TextMapBase<T>::GetFontFamily() const
{
    return this->Source->FontFamily();
}

template <typename T>
bool TextMapBase<T>::GetBold() const
{
    return this->Source->FontWeight() == FreeTextMapEnums::FontWeight::Bold;
}

template <typename T>
bool TextMapBase<T>::GetItalic() const
{
    return this->Source->FontStyle() == FreeTextMapEnums::FontStyle::Italic;
}

template <typename T>
bool TextMapBase<T>::GetUnderline() const
{
    // Decorations are tested as bits, so underline and strikethrough can both be reported for the
    // same text. An equality test would miss underline as soon as a second bit is set.
    return (static_cast<int>(this->Source->TextDecoration()) & static_cast<int>(FreeTextMapEnums::TextDecoration::Underline)) != 0;
}

template <typename T>
bool TextMapBase<T>::GetStrikethrough() const
{
    return (static_cast<int>(this->Source->TextDecoration()) & static_cast<int>(FreeTextMapEnums::TextDecoration::Linethrough)) != 0;
}

// An empty family or an empty optional means that the caller leaves that property alone, which
// differs from false: bold = false asks for Normal weight. Each property is compared with the
// source separately, so one call can change several of them or none.
template <typename T>
AnnotationEditArgsPtr TextMapBase<T>::CreateFontStyleChangeArgs(const QString& fontFamily, std::optional<bool> bold,
                                                                std::optional<bool> italic,
                                                                std::optional<TextDecoration> textDecoration) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*this->Source);
    if (!fontFamily.isEmpty() && fontFamily != this->Source->FontFamily())
        args->FontFamily = fontFamily;
    if (bold) {
        const auto weight = *bold ? FreeTextMapEnums::FontWeight::Bold : FreeTextMapEnums::FontWeight::Normal;
        if (weight != this->Source->FontWeight())
            args->FontWeight = weight;
    }
    if (italic) {
        const auto style = *italic ? FreeTextMapEnums::FontStyle::Italic : FreeTextMapEnums::FontStyle::Normal;
        if (style != this->Source->FontStyle())
            args->FontStyle = style;
    }
    // The decoration is replaced as a whole and not merged with the current one. To add
    // strikethrough to underlined text, the caller must pass both bits together.
    if (textDecoration && *textDecoration != this->Source->TextDecoration())
        args->TextDecoration = *textDecoration;
    return args;
}

template <typename T>
typename TextMapBase<T>::HorizontalAlignment TextMapBase<T>::GetHorizontalAlignment() const
{
    return this->Source->HorizontalAlignment();
}

template <typename T>
AnnotationEditArgsPtr TextMapBase<T>::CreateHorizontalAlignmentChangeArgs(HorizontalAlignment horizontalAlignment) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*this->Source);
    if (horizontalAlignment != this->Source->HorizontalAlignment())
        args->HorizontalAlignment = horizontalAlignment;
    return args;
}

// With a current size of 12, a request for 12.0005 counts as the same size and 12.5 as a new one.
// The finite test is needed because infinity would pass the distance test.
template <typename T>
bool TextMapBase<T>::IsNewFontSize(double size) const
{
    return std::isfinite(size) && std::abs(size - GetFontSize()) >= 0.001;
}

// The member bodies live in this source file, so the template links only for the types
// instantiated here. Another annotation type needs its own line here and a matching extern
// declaration in the header.
template class TextMapBase<Shared::Document::Markup::IDocumentFreeText>;
template class TextMapBase<Shared::Document::Markup::IDocumentFreeTextCallout>;

FreeTextMap::FreeTextMap(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> source)
    : TextMapBase(std::move(source))
{
}

// TextBounds and FontSize are set together, so the box is measured with the same size that the
// text receives. A size that is not new returns early and skips the measuring.
AnnotationEditArgsPtr FreeTextMap::CreateFontSizeChangeArgs(double size) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    if (!IsNewFontSize(size))
        return args;
    const auto bounds = Source->Bounds();
    // The present width is handed to the measurement: bounds from 100 to 300 give 200. Invalid
    // bounds have no usable edges, so 0.0 is passed in their place.
    const double width = bounds.IsValid() ? bounds.MaxX() - bounds.MinX() : 0.0;
    const auto geometry = Shared::Document::Services::ServiceLocator::CanvasServiceLocator::GeometryService();
    args->TextBounds = geometry->MeasureTextSize(Source->Contents(), Source->FontFamily(), size, width);
    args->FontSize = size;
    return args;
}

FreeTextCalloutMap::FreeTextCalloutMap(std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout> source)
    : TextMapBase(std::move(source))
{
}

// Unlike a text box, a callout gets only the new size; no text bounds are measured or set here.
AnnotationEditArgsPtr FreeTextCalloutMap::CreateFontSizeChangeArgs(double size) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    if (IsNewFontSize(size))
        args->FontSize = size;
    return args;
}

ColorBytes FreeTextCalloutMap::GetFillColor() const
{
    return MapColorRules::BytesOf(Source->Background());
}

AnnotationEditArgsPtr FreeTextCalloutMap::CreateFillColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                                     std::uint8_t blue) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    args->Background = MapColorRules::WithColor(Source->Background(), red, green, blue);
    return args;
}

QString FreeTextCalloutMap::FillTitleText() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("FillTitle"));
}

double FreeTextCalloutMap::GetFillOpacity() const
{
    return MapColorRules::OpacityOf(Source->Background());
}

// As with the text's opacity, a refused value throws before the arguments exist. Only the alpha of
// the background changes; its red, green and blue are kept.
AnnotationEditArgsPtr FreeTextCalloutMap::CreateFillOpacityChangeArgs(double opacity) const
{
    const auto background = MapColorRules::WithOpacity(Source->Background(), opacity);
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    args->Background = background;
    return args;
}

FreeTextCalloutMap::VerticalAlignment FreeTextCalloutMap::GetVerticalAlignment() const
{
    return Source->VerticalAlignment();
}

AnnotationEditArgsPtr FreeTextCalloutMap::CreateVerticalAlignmentChangeArgs(VerticalAlignment verticalAlignment) const
{
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*Source);
    if (verticalAlignment != Source->VerticalAlignment())
        args->VerticalAlignment = verticalAlignment;
    return args;
}

} // namespace Kestrova
