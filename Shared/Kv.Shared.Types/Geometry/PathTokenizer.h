#pragma once

#include <QStringView>

#include <optional>
#include <span>

namespace Kestrova::Shared::Types::Geometry {

// Splits path text into pieces: every command letter is a piece of its own,
// the text between letters is one piece, trimmed; pieces empty after
// trimming are dropped. Every occurrence of a command letter counts, even
// inside what was meant as a number.
class PathTokenizer {
public:
    explicit PathTokenizer(QStringView text) : _text(text) {}

    static constexpr bool IsCommandLetter(char16_t c)
    {
        switch (c) {
        case u'M': case u'm': case u'L': case u'l': case u'C': case u'c': case u'A': case u'a':
        case u'Q': case u'q': case u'Z': case u'z': case u'H': case u'h': case u'V': case u'v':
            return true;
        default:
            return false;
        }
    }

    // The next piece, or nothing at the end of the text.
    std::optional<QStringView> Next();

    // Splits an argument text at spaces and commas, drops empty pieces and
    // trims the rest (a piece of tabs becomes empty but stays). Stores up to out.size() pieces and returns how many
    // there are in all.
    static qsizetype SplitArguments(QStringView text, std::span<QStringView> out);

private:
    QStringView _text;
    qsizetype _position = 0;
};

} // namespace Kestrova::Shared::Types::Geometry
