#pragma once

#include <QChar>
#include <QRegularExpression>
#include <QString>

namespace Kestrova::Shared::Types {

// Text tests and conversions. A null QString is an absent text.
class StringExtensions
{
public:
    static bool IsNullOrEmpty(const QString& text);
    // White space is every Unicode white-space character.
    static bool IsNullOrWhiteSpace(const QString& text);

    // Unanchored search. Throws ArgumentNullException for an absent text or
    // pattern and ArgumentException for an invalid pattern. A match that
    // exceeds the engine's limits counts as no match.
    static bool IsMatch(const QString& text, const QString& pattern);
    static bool IsMatch(const QString& text, const QString& pattern, QRegularExpression::PatternOptions options);

    // Never hangs: a pathological text hits the match limit and is not valid.
    static bool IsValidEmailAddress(const QString& email);
    // Everything after the first "@" of a valid address, else empty.
    static QString GetEmailAddressDomain(const QString& email);

    // The letters a typographic ligature stands for ("ﬃ" gives "ffi"); any
    // other character comes back as itself.
    static QString ExpandLigature(QChar character);

    // Whether a scale label "left = right" has equal sides, compared in
    // lower case after trimming. Throws ArgumentNullException for a null label.
    static bool IsMeasureLabelOneToOneScale(const QString& measureLabel);
};

} // namespace Kestrova::Shared::Types
