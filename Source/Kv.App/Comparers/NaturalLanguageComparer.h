#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova::Comparers {

// Orders item names as people read them: "file2" before "file10", decimals
// by value under the user's locale, text by the locale's collation.
// Blank names (empty or white space only) come first, all equal.
class NaturalLanguageComparer
{
public:
    // Negative, zero or positive.
    int Compare(const QString& x, const QString& y) const;
    bool operator()(const QString& x, const QString& y) const { return Compare(x, y) < 0; }

    // One group of a name: text, a number as written, text after it, and the
    // white space that ends it. Read from a trimmed, lower-cased name.
    class GroupProcessor
    {
    public:
        explicit GroupProcessor(QString text);

        // Reads the next group from the read position.
        void Read();

        QString Prefix;
        QString TextNumber;
        QString Suffix;
        // 0 when the whole part does not fit 32 bits; WholeDigits keeps it all.
        std::int32_t WholeNumber = 0;
        // The whole part's digits without separators or leading zeros.
        QString WholeDigits;
        bool IsWholeNumberPartProvided = false;
        QString DecimalNumberText;
        std::int32_t SpaceCount = -1;
        bool IsLastGroup = true;

        bool IsDecimalNumberPartProvided() const { return !DecimalNumberText.isEmpty(); }
        bool IsNumberAvailable() const { return !TextNumber.isEmpty(); }
        bool HasPrefix() const { return !Prefix.isEmpty(); }

        // "p='..' n='..' s='..' w=.. d='..' sc=.. isl=.."
        QString ToString() const;

    private:
        void ReadNumberParts();

        QString _text;
        std::int32_t _length = 0;
        std::int32_t _index = 0;
        QChar _decimalSeparator;
        QChar _groupSeparator;
    };
};

} // namespace Kestrova::Comparers
