/*
 * Orders names by cutting each into groups that end at white space and comparing the groups
 * pairwise. Compare trims and lower-cases both names, then has one GroupProcessor per name read a
 * group at a time; Read splits it into prefix, number and suffix, and ReadNumberParts splits the
 * number into whole and decimal part. The first difference decides, in the order prefix, number,
 * suffix, presence of a further group, and count of spaces between groups. Collator and separators
 * follow the default locale, and the collator is kept per thread.
 */
#include "Kv.App/Comparers/NaturalLanguageComparer.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QCollator>
#include <QLocale>

#include <memory>

namespace Kestrova::Comparers {

using Shared::Diagnostics::Logging::Logger;

namespace {

// A collator costs far more than a comparison: one per thread and locale.
const QCollator& NaturalCollator()
{
    thread_local std::unique_ptr<QCollator> collator;
    thread_local QString localeName;
    const QLocale locale;
    // Rebuilding destroys the old collator, so a returned reference is for immediate use and not
    // for keeping across a locale change.
    if (!collator || localeName != locale.name()) {
        collator = std::make_unique<QCollator>(locale);
        localeName = locale.name();
    }
    return *collator;
}

int NaturalTextCompare(const QString& a, const QString& b)
{
    const int result = NaturalCollator().compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Returning the sign avoids narrowing a 64-bit difference to int, which could change its sign.
int NaturalSign(qsizetype value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Whole numbers of any length: the shorter digit run is the smaller number.
int NaturalCompareDigits(const QString& a, const QString& b)
{
    // Holds only for digits without leading zeros, which ReadNumberParts strips: "007" arrives as
    // "7" and so ranks below "10". At equal length, comparing character by character gives the
    // numeric order, as with "19" and "20".
    if (a.size() != b.size())
        return NaturalSign(a.size() - b.size());
    return NaturalSign(a.compare(b));
}

// Locale separators are strings, while the reader works on single characters, so only the first
// one is used.
QChar NaturalFirstOr(const QString& text, QChar fallback) { return text.isEmpty() ? fallback : text.front(); }

} // namespace

NaturalLanguageComparer::GroupProcessor::GroupProcessor(QString text)
    : _text(std::move(text)), _length(static_cast<std::int32_t>(_text.size()))
{
    const QLocale locale;
    _decimalSeparator = NaturalFirstOr(locale.decimalPoint(), u'.');
    _groupSeparator = NaturalFirstOr(locale.groupSeparator(), u',');
}

// Clears the last group's fields but keeps _index, so each call goes on where the previous one
// stopped. With "." as decimal separator, "file 12.5a x" gives prefix "file", then number "12.5"
// with suffix "a", then prefix "x" as the last group.
void NaturalLanguageComparer::GroupProcessor::Read()
{
    Prefix.clear();
    TextNumber.clear();
    Suffix.clear();
    DecimalNumberText.clear();
    WholeDigits.clear();
    WholeNumber = 0;
    IsWholeNumberPartProvided = false;
    SpaceCount = -1;
    IsLastGroup = true;

    enum class State { Prefix, Number, Suffix, Spaces };
    State state = State::Prefix;
    bool hasDecimal = false;
    const auto digitAt = [this](std::int32_t i) { return i < _length && _text.at(i).isDigit(); };

    while (_index < _length) {
        const QChar c = _text.at(_index);
        if (state == State::Spaces) {
            if (c.isSpace()) {
                ++SpaceCount;
                ++_index;
                continue;
            }
            break; // the character starts the next group
        }
        if (state == State::Number) {
            if (c.isDigit()) {
                TextNumber += c;
                ++_index;
                continue;
            }
            // A separator belongs to the number only when a digit follows, and only the first
            // decimal one counts: "3." is number "3" with suffix ".", and "1.2.3" is number "1.2"
            // with suffix ".3".
            if (c == _decimalSeparator && !hasDecimal && digitAt(_index + 1)) {
                hasDecimal = true;
                TextNumber += c;
                ++_index;
                continue;
            }
            // Checked before the white space test below, so in a locale that groups digits with a
            // space character, that character stays inside the number instead of ending the group.
            if (c == _groupSeparator && !hasDecimal && digitAt(_index + 1)) {
                TextNumber += c;
                ++_index;
                continue;
            }
        }
        if (c.isSpace()) {
            // White space means that another group follows. This relies on the text being trimmed,
            // since trailing blanks would announce a group that is not there.
            IsLastGroup = false;
            state = State::Spaces;
            SpaceCount = 1;
            ++_index;
            continue;
        }
        switch (state) {
        case State::Prefix:
            if (c.isDigit()) {
                state = State::Number;
                TextNumber += c;
                ++_index;
            } else if (c == _decimalSeparator) {
                // A number may begin with the separator: ".5" is read as a number without a whole
                // part.
                if (digitAt(_index + 1)) {
                    state = State::Number;
                    hasDecimal = true;
                    TextNumber += c;
                    ++_index;
                } else {
                    // Without a digit after it the separator is plain text, and the character
                    // behind it is taken along unexamined. In "a..5" the prefix becomes "a.." and
                    // the number "5", not ".5".
                    Prefix += c;
                    ++_index;
                    if (_index < _length && !_text.at(_index).isSpace()) {
                        Prefix += _text.at(_index);
                        ++_index;
                    }
                }
            } else {
                Prefix += c;
                ++_index;
            }
            break;
        case State::Number:
        case State::Suffix:
            // Once in the suffix, digits no longer start a number: everything up to the next white
            // space is added to it.
            state = State::Suffix;
            Suffix += c;
            ++_index;
            break;
        case State::Spaces:
            break;
        }
    }
    ReadNumberParts();
}

void NaturalLanguageComparer::GroupProcessor::ReadNumberParts()
{
    bool hasDigit = false;
    for (const QChar c : TextNumber)
        hasDigit = hasDigit || c.isDigit();
    if (!hasDigit)
        return;
    const qsizetype decimalAt = TextNumber.indexOf(_decimalSeparator);
    QString whole = decimalAt < 0 ? TextNumber : TextNumber.left(decimalAt);
    whole.remove(_groupSeparator);
    whole.remove(_decimalSeparator);
    // Empty for a number such as ".5", which leaves IsWholeNumberPartProvided false.
    if (!whole.isEmpty()) {
        IsWholeNumberPartProvided = true;
        qsizetype zeros = 0;
        // Stops before the last digit, so "000" becomes "0" and not an empty text; Compare looks
        // for exactly "0".
        while (zeros < whole.size() - 1 && whole.at(zeros) == u'0')
            ++zeros;
        WholeDigits = whole.mid(zeros);
        bool ok = false;
        // Fails above 2147483647, and WholeNumber is then 0. Compare uses WholeDigits instead, so
        // long numbers keep their order.
        const int value = whole.toInt(&ok);
        WholeNumber = ok ? value : 0;
    }
    if (decimalAt >= 0) {
        // The separator stays in front, so "1,234.50" gives ".50" here and Compare can put a 0
        // before it to parse it.
        DecimalNumberText = TextNumber.mid(decimalAt);
        DecimalNumberText.remove(_groupSeparator);
    }
}

QString NaturalLanguageComparer::GroupProcessor::ToString() const
{
    return QStringLiteral("p='%1' n='%2' s='%3' w=%4 d='%5' sc=%6 isl=%7")
        .arg(Prefix, TextNumber, Suffix)
        .arg(WholeNumber)
        .arg(DecimalNumberText)
        .arg(SpaceCount)
        .arg(IsLastGroup ? QStringLiteral("True") : QStringLiteral("False"));
}

int NaturalLanguageComparer::Compare(const QString& x, const QString& y) const
{
    const QLocale locale;
    const QString a = locale.toLower(x.trimmed());
    const QString b = locale.toLower(y.trimmed());
    // Blank names sort first instead of failing in the middle of a sort.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() == b.isEmpty() ? 0 : (a.isEmpty() ? -1 : 1);
    // Names the collator finds equal are settled here, before any groups are read.
    if (NaturalTextCompare(a, b) == 0)
        return 0;

    GroupProcessor first(a);
    GroupProcessor second(b);
    for (;;) {
        first.Read();
        second.Read();

        // Only one group starts with text, so its prefix is compared with the other's number as
        // text: for "a1" and "12" that is "a" against "12".
        if (first.HasPrefix() != second.HasPrefix()) {
            const QString leadA = first.HasPrefix() ? first.Prefix : first.TextNumber;
            const QString leadB = second.HasPrefix() ? second.Prefix : second.TextNumber;
            if (const int result = NaturalTextCompare(leadA, leadB); result != 0)
                return result;
        } else if (first.HasPrefix()) {
            if (const int result = NaturalTextCompare(first.Prefix, second.Prefix); result != 0)
                return result;
        }

        const bool numberA = !first.TextNumber.trimmed().isEmpty();
        const bool numberB = !second.TextNumber.trimmed().isEmpty();
        // A name that stops where the other goes on with a number comes first
        // ("a" before "a1"); treating them as equal breaks the sort's order.
        if (numberA != numberB)
            return numberA ? 1 : -1;
        if (numberA) {
            // A number without a whole part goes after one whose whole part is 0 and before one
            // with a larger whole part: "0", ".5", "3".
            if (first.IsWholeNumberPartProvided != second.IsWholeNumberPartProvided) {
                const auto& provided = first.IsWholeNumberPartProvided ? first : second;
                const bool isZero = provided.WholeDigits == u"0";
                const int providedFirst = isZero ? -1 : 1;
                return first.IsWholeNumberPartProvided ? providedFirst : -providedFirst;
            }
            if (first.IsWholeNumberPartProvided) {
                if (const int result = NaturalCompareDigits(first.WholeDigits, second.WholeDigits); result != 0)
                    return result;
            }
            // The whole parts agree here, so the number without decimals comes first: "2" before
            // "2.0".
            if (first.IsDecimalNumberPartProvided() != second.IsDecimalNumberPartProvided())
                return first.IsDecimalNumberPartProvided() ? 1 : -1;
            if (first.IsDecimalNumberPartProvided() && first.DecimalNumberText != second.DecimalNumberText) {
                bool okA = false;
                bool okB = false;
                const double valueA = locale.toDouble(u'0' + first.DecimalNumberText, &okA);
                const double valueB = locale.toDouble(u'0' + second.DecimalNumberText, &okB);
                if (!okA)
                    Logger::AsError(QStringLiteral("Parse to double failed for text ") + first.DecimalNumberText).Write();
                if (!okB)
                    Logger::AsError(QStringLiteral("Parse to double failed for text ") + second.DecimalNumberText).Write();
                if (okA && okB) {
                    // Different texts can have the same value, such as ".5" and ".50"; the
                    // comparison then goes on to the suffix.
                    if (valueA != valueB)
                        return valueA < valueB ? -1 : 1;
                } else if (const int result = NaturalTextCompare(first.DecimalNumberText, second.DecimalNumberText);
                           result != 0) {
                    return result;
                }
            }
            // Suffixes matter only after a number, because Read fills Suffix only once it has read
            // one.
            if (const int result = NaturalTextCompare(first.Suffix, second.Suffix); result != 0)
                return result;
        }

        // The name that ends first comes first, "file" before "file 2". Returning when either side
        // is at its last group also ends the loop, as further reads would only give empty groups.
        if (first.IsLastGroup || second.IsLastGroup) {
            if (first.IsLastGroup && second.IsLastGroup)
                return 0;
            return first.IsLastGroup ? -1 : 1;
        }
        // Fewer blanks come first, before the next groups are looked at: "a c" goes ahead of "a
        // b" with two blanks.
        if (first.SpaceCount != second.SpaceCount)
            return first.SpaceCount < second.SpaceCount ? -1 : 1;
    }
}

} // namespace Kestrova::Comparers
