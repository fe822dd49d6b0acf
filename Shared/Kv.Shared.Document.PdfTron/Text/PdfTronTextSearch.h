#pragma once

#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextExtraction.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace Kestrova::Shared::Document::PdfTron::Text {

// A page's text as one string: the words of a line joined by a space, the
// lines by a space too, so a phrase is found across a line break. The
// joining spaces have no quad.
struct PageText
{
    QString Text;
    std::vector<std::optional<Types::Geometry::TextQuad2D>> Quads;
    std::vector<int> Lines;

    static PageText From(const std::vector<TronTextLine>& lines);
};

struct TextHit
{
    qsizetype Start = 0;
    qsizetype Length = 0;
    // As it stands on the page.
    QString Result;
    // The hit with up to AmbientLength units of text on either side, widened
    // to whole words.
    QString AmbientContent;
    // One quad per line the hit covers, spanning its glyphs there.
    QList<Types::Geometry::TextQuad2D> Highlights;
};

inline constexpr qsizetype AmbientLength = 40;

// The hits of pattern in the text in order, none overlapping. Without
// caseSensitive both sides are compared case-folded; with matchWord a hit
// may not have a letter or digit right before or after it.
QList<TextHit> FindText(const PageText& page, const QString& pattern, bool caseSensitive, bool matchWord);

// The rectangle spanned by the first and third corner of the last
// highlight, normalised; all zero when there is none.
Types::Geometry::Rectangle2D ToPageRegion(const QList<Types::Geometry::TextQuad2D>& highlights);

} // namespace Kestrova::Shared::Document::PdfTron::Text
