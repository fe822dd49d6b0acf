/*
 * Turns the kit's lines, words and characters into calls on a text builder, either directly from a
 * page or through TronTextLine values that ToTronLines makes first. Both ways emit UTF-16 units,
 * each with a quad, so a character outside the basic plane appears as two units with the same
 * quad. The builder calls are nested: a line is begun, its words are begun and committed inside
 * it, then the line is committed.
 */
#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextExtraction.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <stdexcept>

namespace Kestrova::Shared::Document::PdfTron::Text {

using Diagnostics::InvalidOperationException;
using Diagnostics::Logging::Logger;
using Types::Geometry::TextQuad2D;

namespace {

char32_t ValidCode(char32_t code)
{
    // Surrogate values and anything above 0x10FFFF become the replacement character U+FFFD, so
    // 0xD800 gives 0xFFFD. The UTF-16 split that follows needs a valid code.
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? code : 0xFFFD;
}

} // namespace

// Copies the page's text into plain values that no longer refer to the kit page. Each word leaves
// here with as many quads as UTF-16 units, which BuildText relies on.
std::vector<TronTextLine> ToTronLines(const kit::TextPage& page)
{
    std::vector<TronTextLine> lines;
    lines.reserve(page.lines().size());
    for (const kit::TextLine& line : page.lines()) {
        TronTextLine out;
        out.FlowId = line.flow;
        out.ParagraphId = line.paragraph;
        out.Words.reserve(line.words.size());
        for (const kit::TextWord& word : line.words) {
            TronTextWord built;
            built.Text.reserve(static_cast<qsizetype>(word.chars.size()));
            built.GlyphQuads.reserve(word.chars.size());
            for (const kit::TextChar& c : word.chars) {
                const kit::GlyphQuad& q = c.quad;
                // The four corners as x, y pairs in the kit's order; BuildText reads them back by
                // the same positions.
                const std::array<double, 8> quad{q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4};
                const char32_t code = ValidCode(c.code);
                // Code 0x1F600 becomes 0xD83D and 0xDE00. The quad is stored twice so that the
                // index of a unit in the text is also the index of its quad.
                if (QChar::requiresSurrogates(code)) {
                    built.Text.append(QChar(QChar::highSurrogate(code)));
                    built.Text.append(QChar(QChar::lowSurrogate(code)));
                    built.GlyphQuads.push_back(quad);
                    built.GlyphQuads.push_back(quad);
                } else {
                    built.Text.append(QChar(static_cast<char16_t>(code)));
                    built.GlyphQuads.push_back(quad);
                }
            }
            out.Words.push_back(std::move(built));
        }
        lines.push_back(std::move(out));
    }
    return lines;
}

void BuildText(::Kestrova::Shared::Document::Text::TextExtractBuilder& builder, const std::vector<TronTextLine>& lines)
{
    for (const TronTextLine& line : lines) {
        builder.BeginLine(line.FlowId, line.ParagraphId);
        for (const TronTextWord& word : line.Words) {
            // The size announced is in UTF-16 units, not in characters.
            builder.BeginWord(static_cast<std::size_t>(word.Text.size()));
            const QString& text = word.Text;
            qsizetype count = static_cast<qsizetype>(word.GlyphQuads.size());
            // The text length wins after the warning. With 3 quads for 2 units, the last quad is
            // ignored; with 3 quads for 5 units, three are committed and index 3 throws.
            if (count != text.size()) {
                Logger::AsWarning(QStringLiteral("GlyphCount does not match text length"))
                    .WithProperty(QStringLiteral("GlyphCount"), static_cast<qint64>(count))
                    .WithProperty(QStringLiteral("TextLength"), static_cast<qint64>(text.size()))
                    .WithProperty(QStringLiteral("Text"), text)
                    .Write();
                count = text.size();
            }
            for (qsizetype i = 0; i < count; ++i) {
                // Reached only when the word has fewer quads than units. The exception leaves the
                // current word and line begun but not committed in the builder.
                if (i >= static_cast<qsizetype>(word.GlyphQuads.size())) {
                    const auto inner = std::make_exception_ptr(std::out_of_range("glyph index out of range"));
                    // The text is put in last, so a placeholder such as {0} inside it is not
                    // replaced.
                    throw InvalidOperationException(
                        QStringLiteral("Unable to retrieve quad points, index={0}, GlyphCount={1}, Text={2}")
                            .replace(QStringLiteral("{0}"), QString::number(i))
                            .replace(QStringLiteral("{1}"), QString::number(count))
                            .replace(QStringLiteral("{2}"), text),
                        inner);
                }
                const std::array<double, 8>& q = word.GlyphQuads[static_cast<std::size_t>(i)];
                builder.CommitCharacter(TextQuad2D({q[0], q[1]}, {q[2], q[3]}, {q[4], q[5]}, {q[6], q[7]}), text[i]);
            }
            builder.CommitWord();
        }
        builder.CommitLine();
    }
}

// Goes straight from the kit page to the builder without the intermediate lines. Each quad is read
// together with its character, so the counts cannot differ and no check is needed.
void BuildText(::Kestrova::Shared::Document::Text::TextExtractBuilder& builder, const kit::TextPage& page)
{
    for (const kit::TextLine& line : page.lines()) {
        builder.BeginLine(line.flow, line.paragraph);
        for (const kit::TextWord& word : line.words) {
            builder.BeginWord(word.chars.size());
            for (const kit::TextChar& c : word.chars) {
                const kit::GlyphQuad& q = c.quad;
                const TextQuad2D quad({q.x1, q.y1}, {q.x2, q.y2}, {q.x3, q.y3}, {q.x4, q.y4});
                const char32_t code = ValidCode(c.code);
                if (QChar::requiresSurrogates(code)) {
                    // The high unit goes first, as UTF-16 requires, and both units carry the whole
                    // character's quad.
                    builder.CommitCharacter(quad, QChar(QChar::highSurrogate(code)));
                    builder.CommitCharacter(quad, QChar(QChar::lowSurrogate(code)));
                } else {
                    builder.CommitCharacter(quad, QChar(static_cast<char16_t>(code)));
                }
            }
            builder.CommitWord();
        }
        builder.CommitLine();
    }
}

} // namespace Kestrova::Shared::Document::PdfTron::Text
