/*
 * Finds a pattern in a page's text and maps each hit back to positions and glyph quads on the
 * page. PageText::From flattens lines of words into one string, with a quad slot and a line number
 * for every UTF-16 unit, so one index addresses all three. FindText matches on folded copies of
 * page and pattern, then translates each match into source offsets; text, ambient content and
 * highlights are all cut from the unfolded page by those offsets. ToPageRegion then reduces a
 * hit's highlights to one rectangle.
 */
#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextSearch.h"

namespace Kestrova::Shared::Document::PdfTron::Text {

using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;

namespace {

// The folded text with, for each of its units, the source range it came
// from (a folding may turn one character into several, ß into ss).
struct Folded
{
    QString Text;
    // Both arrays run parallel to Text. For "aße" the folded text is "asse", with starts 0, 1, 1,
    // 2 and ends 1, 2, 2, 3: both s units point at the one ß.
    std::vector<qsizetype> SourceStart;
    std::vector<qsizetype> SourceEnd;
};

Folded Fold(const QString& source, bool caseSensitive)
{
    Folded out;
    out.Text.reserve(source.size());
    out.SourceStart.reserve(static_cast<std::size_t>(source.size()));
    out.SourceEnd.reserve(static_cast<std::size_t>(source.size()));
    for (qsizetype i = 0; i < source.size();) {
        // ASCII folds to its lower case, one unit for one: no strings made.
        const char16_t unit = source[i].unicode();
        if (unit < 0x80) {
            out.Text.append(QChar(!caseSensitive && unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit));
            out.SourceStart.push_back(i);
            out.SourceEnd.push_back(i + 1);
            ++i;
            continue;
        }
        // A surrogate pair is folded as one character, since neither half has a case mapping of
        // its own. A lone surrogate goes through as a single unit.
        const qsizetype units = source[i].isHighSurrogate() && i + 1 < source.size() && source[i + 1].isLowSurrogate() ? 2 : 1;
        const QString piece = source.mid(i, units);
        const QString folded = caseSensitive ? piece : piece.toCaseFolded();
        for (QChar c : folded) {
            out.Text.append(c);
            out.SourceStart.push_back(i);
            out.SourceEnd.push_back(i + units);
        }
        i += units;
    }
    return out;
}

bool IsWordChar(const QString& text, qsizetype at)
{
    // Positions outside the text give false, so the start and end of the page count as word
    // boundaries and FindText may pass -1 or the text's size.
    return at >= 0 && at < text.size() && text[at].isLetterOrNumber();
}

qsizetype WordStartBefore(const QString& text, qsizetype at)
{
    // Looks at the unit before the position, so a position at a word's start stays put, while one
    // on the space after a word moves back to that word's start.
    while (at > 0 && !text[at - 1].isSpace())
        --at;
    return at;
}

qsizetype WordEndAfter(const QString& text, qsizetype at)
{
    while (at < text.size() && !text[at].isSpace())
        ++at;
    return at;
}

// Walks source units start to end (end excluded) and closes a quad whenever the line number
// changes. Units without a quad, such as joining spaces, are skipped and neither open nor close a
// highlight.
QList<TextQuad2D> HighlightsOf(const PageText& page, qsizetype start, qsizetype end)
{
    QList<TextQuad2D> highlights;
    int line = -1;
    std::optional<TextQuad2D> first;
    std::optional<TextQuad2D> last;
    auto flush = [&] {
        // Takes the start edge (points 1 and 4) of the first glyph and the end edge (points 2 and
        // 3) of the last. The first flush finds both empty and adds nothing.
        if (first && last)
            highlights.append(TextQuad2D(first->Point1(), last->Point2(), last->Point3(), first->Point4()));
        first.reset();
        last.reset();
    };
    for (qsizetype i = start; i < end; ++i) {
        const auto& quad = page.Quads[static_cast<std::size_t>(i)];
        if (!quad)
            continue;
        const int at = page.Lines[static_cast<std::size_t>(i)];
        if (at != line) {
            flush();
            line = at;
        }
        if (!first)
            first = quad;
        last = quad;
    }
    flush();
    return highlights;
}

} // namespace

PageText PageText::From(const std::vector<TronTextLine>& lines)
{
    // Text, Quads and Lines must grow together, one entry per unit. Lines "ab" and "c" give "ab
    // c", with an empty third quad and line numbers 0, 0, 1, 1.
    PageText page;
    std::size_t units = 0;
    for (const TronTextLine& line : lines)
        for (const TronTextWord& word : line.Words)
            units += static_cast<std::size_t>(word.Text.size()) + 1;
    page.Text.reserve(static_cast<qsizetype>(units));
    page.Quads.reserve(units);
    page.Lines.reserve(units);
    int index = 0;
    for (const TronTextLine& line : lines) {
        for (const TronTextWord& word : line.Words) {
            if (!page.Text.isEmpty()) {
                page.Text.append(QLatin1Char(' '));
                page.Quads.emplace_back();
                page.Lines.push_back(index);
            }
            for (qsizetype i = 0; i < word.Text.size(); ++i) {
                page.Text.append(word.Text[i]);
                // A word may have fewer glyph quads than text units; the remainder get empty
                // slots, which keeps later indices aligned.
                if (i < static_cast<qsizetype>(word.GlyphQuads.size())) {
                    const auto& q = word.GlyphQuads[static_cast<std::size_t>(i)];
                    page.Quads.emplace_back(TextQuad2D({q[0], q[1]}, {q[2], q[3]}, {q[4], q[5]}, {q[6], q[7]}));
                } else {
                    page.Quads.emplace_back();
                }
                page.Lines.push_back(index);
            }
        }
        ++index;
    }
    return page;
}

QList<TextHit> FindText(const PageText& page, const QString& pattern, bool caseSensitive, bool matchWord)
{
    QList<TextHit> hits;
    // An empty needle would make the last-unit index below fall before the match, and the search
    // position would not advance after a hit.
    if (pattern.isEmpty())
        return hits;
    const Folded text = Fold(page.Text, caseSensitive);
    const QString needle = Fold(pattern, caseSensitive).Text;
    qsizetype from = 0;
    while (from <= text.Text.size() - needle.size()) {
        // Both sides are already folded as caseSensitive asks, so an exact comparison is right in
        // either mode.
        const qsizetype found = text.Text.indexOf(needle, from, Qt::CaseSensitive);
        if (found < 0)
            break;
        const qsizetype start = text.SourceStart[static_cast<std::size_t>(found)];
        // The end comes from the last matched unit, not from the needle's length: "strasse" has 7
        // units but covers only 6 in "Straße".
        const qsizetype end = text.SourceEnd[static_cast<std::size_t>(found + needle.size() - 1)];
        // A fold that splits one character cannot match half of it.
        const bool whole = (found == 0 || text.SourceEnd[static_cast<std::size_t>(found - 1)] <= start) &&
                           (found + needle.size() == text.Text.size() ||
                            text.SourceStart[static_cast<std::size_t>(found + needle.size())] >= end);
        // Searching "s" in "ß" meets two folded s units. The first fails because the next unit
        // starts before the match's end, the second because the previous unit ends after its
        // start.
        if (!whole || (matchWord && (IsWordChar(page.Text, start - 1) || IsWordChar(page.Text, end)))) {
            // A rejected match advances by one unit only, as a valid one may overlap it; an
            // accepted hit skips its full length, which keeps hits from overlapping.
            from = found + 1;
            continue;
        }
        TextHit hit;
        hit.Start = start;
        hit.Length = end - start;
        hit.Result = page.Text.mid(start, end - start);
        // The window is clamped to the text before widening: a hit at 10 to 16 starts from 0 and
        // 56, and the end then moves on to the next space.
        const qsizetype ambientStart = WordStartBefore(page.Text, std::max<qsizetype>(0, start - AmbientLength));
        const qsizetype ambientEnd = WordEndAfter(page.Text, std::min(page.Text.size(), end + AmbientLength));
        hit.AmbientContent = page.Text.mid(ambientStart, ambientEnd - ambientStart);
        hit.Highlights = HighlightsOf(page, start, end);
        hits.append(std::move(hit));
        from = found + needle.size();
    }
    return hits;
}

Rectangle2D ToPageRegion(const QList<TextQuad2D>& highlights)
{
    if (highlights.isEmpty())
        return Rectangle2D();
    // A hit broken across two lines therefore gives the rectangle of its part on the second line,
    // not one around both.
    const TextQuad2D& last = highlights.last();
    return Rectangle2D(last.Point1(), last.Point3());
}

} // namespace Kestrova::Shared::Document::PdfTron::Text
