/*
 * Cuts path text into command letters and the runs between them, and cuts a run into arguments.
 * The pieces are views into the caller's characters, so that text must outlive them.
 */
#include "Kv.Shared.Types/Geometry/PathTokenizer.h"

namespace Kestrova::Shared::Types::Geometry {

std::optional<QStringView> PathTokenizer::Next()
{
    while (_position < _text.size()) {
        if (IsCommandLetter(_text[_position].unicode()))
            return _text.sliced(_position++, 1);
        const qsizetype start = _position;
        while (_position < _text.size() && !IsCommandLetter(_text[_position].unicode()))
            ++_position;
        // "M 1,2L3,4" gives "M", "1,2", "L" and "3,4". A run of white space gives no piece, and
        // the loop goes on to the next letter.
        const QStringView piece = _text.sliced(start, _position - start).trimmed();
        if (!piece.isEmpty())
            return piece;
    }
    return std::nullopt;
}

qsizetype PathTokenizer::SplitArguments(QStringView text, std::span<QStringView> out)
{
    qsizetype count = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        while (i < size && (text[i] == u' ' || text[i] == u','))
            ++i;
        const qsizetype start = i;
        while (i < size && text[i] != u' ' && text[i] != u',')
            ++i;
        // Reached when separators end the text, as in "1,2, "; they add no argument.
        if (i == start)
            continue;
        // A piece of white space only still counts, and reads as no number.
        if (count < static_cast<qsizetype>(out.size()))
            out[count] = text.sliced(start, i - start).trimmed();
        ++count;
    }
    return count;
}

} // namespace Kestrova::Shared::Types::Geometry
