/*
 * Reads the text style, font size, colours and callout of a free text annotation, and redraws its
 * appearance when it is moved or resized. Both readers parse the annotation's entries afresh and
 * keep nothing in between. Redrawing goes through a temporary data copy whose new appearance is
 * then applied to the annotation.
 */
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronFreeText.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "kit_pc_dictionary.h"
#include "pc_free_text_entries.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;
using Types::Color::ColorComponents;

namespace {

// Used only when DA is missing or cannot be parsed; a parsed size of 0 stays 0.
constexpr double kDefaultFontSize = 12;

ColorComponents ToPortable(const pc_rgba& c) { return ColorComponents(c.r, c.g, c.b, c.a); }

} // namespace

PdfTronFreeText::PdfTronFreeText(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                                 std::int32_t index)
    : FreeTextOf(std::move(annotation), type, page, index)
{
}

Portable::FreeTextEntries PdfTronFreeText::ReadText() const
{
    const kit::PcDictionary dict = Entries();
    const pc_free_text_entries entries = pc_read_free_text(dict);
    const auto da = dict.get_string("DA");
    const auto parsed = da ? pc_parse_da(*da) : std::nullopt;
    double size = kDefaultFontSize;
    if (parsed) {
        // A negative size becomes 0. The finite check is needed for infinity, which std::max would
        // let through.
        size = std::isfinite(parsed->font_size) ? std::max(0.0, parsed->font_size) : 0.0;
    } else {
        Diagnostics::Logging::Logger::Write(Diagnostics::Logging::SeverityLevel::Warning,
                                            QStringLiteral("Unable to get font size from annotation"));
    }
    Portable::FreeTextEntries read;
    read.style = TronExtensions::GetDefaultTextStyle(dict);
    read.fontSize = static_cast<float>(size);
    read.foreground = ToPortable(entries.foreground);
    read.background = ToPortable(entries.background);
    return read;
}

void PdfTronFreeText::OnTransform(const Types::Geometry::Matrix2D&, const Types::Geometry::Matrix2D&,
                                  Types::Numerics::Angle, const Types::Geometry::Polygon2D& box)
{
    // Needs the object to be owned by a shared_ptr already, as shared_from_this requires.
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeText>(shared_from_this());
    Data::DataFreeText data(self);
    // Only the box decides the result; the matrices and the angle are unused. The bounds must be
    // set before the rebuild, so that the appearance is drawn for the new box.
    data.SetBounds(box.Bounds());
    data.RebuildAppearance();
    if (data.Appearance())
        data.Appearance()->SetBounds(data.Bounds());
    // The raw pointer is borrowed from data, which lives until this call is over, and it is null
    // if the rebuild made no appearance.
    ApplyAppearance(data.Appearance().get(), true);
}

void PdfTronFreeText::ReadCallout(Portable::CalloutEntries& callout) const
{
    const pc_free_text_entries entries = pc_read_free_text(Entries());
    if (!entries.callout)
        return;
    const pc_callout& c = *entries.callout;
    callout.lineStart = TronExtensions::ToPortable(c.line_start);
    callout.lineKnee = TronExtensions::ToPortable(c.line_knee);
    callout.lineEnd = TronExtensions::ToPortable(c.line_end);
    // Cast by number, so the line end values on both sides must match.
    callout.lineEndStyle = static_cast<Types::Geometry::Enumerations::LineEndStyle>(c.end_style);
    callout.textContainer = Types::Geometry::Rectangle2D(c.text_area.min_x, c.text_area.min_y, c.text_area.max_x,
                                                          c.text_area.max_y);
}

} // namespace Kestrova::Shared::Document::PdfTron
