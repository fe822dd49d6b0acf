/*
 * Supplies the engine side of free text: reads text style, colours and callout geometry from the
 * annotation's dictionary, and redraws the appearance when the annotation is transformed. The read
 * methods fill plain records, and nothing is cached here. Only the transform changes the
 * annotation, by building a new appearance and applying it.
 */
#include "Kv.Document.Sdk/SdkMarkup/SdkFreeText.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "pc_free_text_entries.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Sdk {

using namespace Shared::Document;
namespace Types = Shared::Types;

using Types::Color::ColorComponents;

Portable::FreeTextEntries SdkFreeText::ReadText() const
{
    const PdsDictionary dict = Dictionary();
    const pc_free_text_entries entries = pc_read_free_text(SdkDictionary(dict));
    Portable::FreeTextEntries read;
    read.style = SdkExtensions::GetDefaultTextStyle(dict);
    read.foreground = SdkExtensions::GetTextColor(dict);
    if (read.foreground.Alpha() == 0)
        read.foreground = SdkExtensions::GetBorderColor(dict);
    // This back-end writes the background into IC; older files kept it in C.
    const pc_rgba& c = entries.background;
    read.background = ColorComponents(c.r, c.g, c.b, c.a);
    // The style's size wins over the size in the entries. A size that is not finite or is negative
    // ends as 0, so -12 and NaN both give 0.
    const double size = read.style ? read.style->FontSize() : entries.font_size;
    read.fontSize = static_cast<float>(std::isfinite(size) ? std::max(0.0, size) : 0.0);
    return read;
}

void SdkFreeText::OnTransform(const Types::Geometry::Matrix2D&, const Types::Geometry::Matrix2D&,
                              Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box)
{
    // The box and angle already describe the result, so the two matrices are not needed.
    const auto appearance = Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeText&>(*this), angle, box);
    ApplyAppearance(appearance.get(), true);
}

void SdkFreeText::ReadCallout(Portable::CalloutEntries& callout) const
{
    const PdsDictionary dict = Dictionary();
    const auto line = SdkExtensions::GetCalloutLinePoints(dict);
    const auto content = SdkExtensions::GetContentRect(dict, SdkExtensions::ToSdk(Bounds()));
    if (line && line->size() == 2) {
        callout.lineStart = line->at(0);
        callout.lineEnd = line->at(1);
    } else if (line && line->size() >= 3) {
        callout.lineStart = line->at(0);
        callout.lineKnee = line->at(1);
        callout.lineEnd = line->at(2);
    }
    // Without a content rectangle the container keeps the value the caller put in.
    if (content)
        callout.textContainer = *content;
    callout.lineEndStyle = SdkExtensions::GetEndingStyle(dict);
}

} // namespace Kestrova::Sdk
