#pragma once

#include "Kv.Shared.Document/Text/TextExtractBuilder.h"

#include "kit_text.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace Kestrova::Shared::Document::PdfTron::Text {

// A word as the kit reports it: its text in UTF-16 and one quad (8 numbers,
// baseline start, baseline end, top end, top start) per glyph.
struct TronTextWord
{
    QString Text;
    std::vector<std::array<double, 8>> GlyphQuads;
};

struct TronTextLine
{
    std::int32_t FlowId = 0;
    std::int32_t ParagraphId = 0;
    std::vector<TronTextWord> Words;
};

// The kit page's lines; a character outside the BMP gives its quad to both
// of its UTF-16 units, so glyphs and text units stay in step.
std::vector<TronTextLine> ToTronLines(const kit::TextPage& page);

// Feeds the lines into the builder. A word whose glyph count differs from
// its text length is logged and read by its text length; a glyph it lacks
// then fails with InvalidOperationException "Unable to retrieve quad points,
// index={0}, GlyphCount={1}, Text={2}".
void BuildText(::Kestrova::Shared::Document::Text::TextExtractBuilder& builder, const std::vector<TronTextLine>& lines);
// The same for the kit page's lines as they stand, without the copy into
// words of text and quads.
void BuildText(::Kestrova::Shared::Document::Text::TextExtractBuilder& builder, const kit::TextPage& page);

} // namespace Kestrova::Shared::Document::PdfTron::Text
