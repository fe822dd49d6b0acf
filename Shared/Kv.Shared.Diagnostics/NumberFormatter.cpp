/*
 * Formats a double, a float or an integer by a format string, which is either a letter with an
 * optional precision, such as F2, or a pattern of placeholders, such as #,##0.00. The public
 * methods pack the number into a Value for FormatValue, which settles NaN and infinities, then
 * tries ParseStandard and turns to FormatCustom when the text is not a letter form. Both paths
 * work on the decimal digits and Exponent of a DecimalNumber, and any rounding happens before
 * digits are written. An unusable format travels up as nullopt, which Format turns into a
 * FormatException through Checked.
 */
#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include "Kv.Shared.Diagnostics/DecimalNumber.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/NumberSymbols.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kestrova::Shared::Diagnostics {

namespace {

enum class Source { Double, Float, Integer };

// One number from any of the sources, so the formatting code exists once. Kind decides which
// fields count: Number for Double and Float, the last three for Integer.
struct Value {
    Source Kind = Source::Double;
    double Number = 0.0;       // Double and Float
    int64_t IntegerBits = 0;   // Integer, as the caller's bits
    bool IsSigned = true;
    // Width of the caller's integer type; the X format uses it to drop sign-extension bits.
    int Bits = 64;
};

DecimalNumber ExactOf(const Value& value)
{
    if (value.Kind != Source::Integer)
        return DecimalNumber::FromDouble(value.Number);
    // An unsigned value above the int64 maximum arrives here as negative bits; the cast back
    // restores it, so all bits set reads as 18446744073709551615 instead of -1.
    return value.IsSigned ? DecimalNumber::FromInteger(value.IntegerBits)
                          : DecimalNumber::FromInteger(static_cast<uint64_t>(value.IntegerBits));
}

DecimalNumber ShortestOf(const Value& value)
{
    switch (value.Kind) {
    case Source::Double:
        return DecimalNumber::FromDoubleShortest(value.Number);
    case Source::Float:
        // Narrowed back to float first, because the shortest digits depend on the type: 0.1f needs
        // just "0.1", but the same value seen as a double needs many more digits.
        return DecimalNumber::FromFloatShortest(static_cast<float>(value.Number));
    case Source::Integer:
        break;
    }
    return ExactOf(value);
}

void AppendDigit(QString& out, char digit)
{
    out.append(QChar(static_cast<char16_t>(digit)));
}

// The digit at position i of the number's integer or fraction positions:
// position 0 is the first digit left of the decimal point... counted from
// the decimal point, negative to the right.
char DigitAt(const DecimalNumber& number, int index)
{
    // The index counts from the first stored digit. Past the end it yields '0', which supplies
    // zeros that Digits does not hold: "12" with Exponent 4 reads as 1200.
    return index >= 0 && index < static_cast<int>(number.Digits.size()) ? number.Digits[static_cast<size_t>(index)] : '0';
}

// The integer digits of a rounded number ("" for a value below 1).
std::string IntegerDigits(const DecimalNumber& number)
{
    std::string digits;
    // Exponent is the number of digits left of the decimal point: "12345" with Exponent 3 is
    // 123.45 and gives "123". Zero or a negative Exponent gives an empty string.
    for (int i = 0; i < number.Exponent; ++i)
        digits.push_back(DigitAt(number, i));
    return digits;
}

// The fraction digits, without trailing zeros.
std::string FractionDigits(const DecimalNumber& number)
{
    std::string digits;
    const int size = static_cast<int>(number.Digits.size());
    // A negative Exponent stands for zeros between the point and the first digit: "5" with
    // Exponent -1 is 0.05, so this adds one zero and the next loop adds the 5.
    for (int i = std::min(number.Exponent, 0); i < 0 && size > 0; ++i)
        digits.push_back('0');
    // Starts after the integer digits: "12345" with Exponent 3 continues at index 3 and gives
    // "45".
    for (int i = std::max(number.Exponent, 0); i < size; ++i)
        digits.push_back(number.Digits[static_cast<size_t>(i)]);
    return digits;
}

void AppendGrouped(QString& out, const std::string& digits, bool grouped, const NumberSymbols& symbols)
{
    const int size = static_cast<int>(digits.size());
    for (int i = 0; i < size; ++i) {
        // Groups are counted from the right: seven digits get a separator before i = 1 and i = 4,
        // as in 1,234,567. The i > 0 test keeps a six-digit number from starting with one.
        if (grouped && i > 0 && (size - i) % 3 == 0)
            out.append(symbols.Group);
        AppendDigit(out, digits[static_cast<size_t>(i)]);
    }
}

// F, N and P: fixed decimals.
QString FormatFixed(DecimalNumber number, int decimals, bool grouped, const NumberSymbols& symbols)
{
    // Rounding comes before the sign test, so -0.004 with two decimals is written as 0.00 without
    // a minus.
    number.RoundToFractionDigits(decimals);
    QString out;
    if (number.Negative && !number.IsZero())
        out.append(symbols.Negative);
    const std::string integer = IntegerDigits(number);
    AppendGrouped(out, integer.empty() ? std::string("0") : integer, grouped, symbols);
    if (decimals > 0) {
        std::string fraction = FractionDigits(number);
        // Pads to the requested width: 1.5 with three decimals has the fraction "5", which becomes
        // "500".
        fraction.resize(static_cast<size_t>(decimals), '0');
        out.append(symbols.Decimal);
        for (char digit : fraction)
            AppendDigit(out, digit);
    }
    return out;
}

void AppendExponent(QString& out, int exponent, char letter, const NumberSymbols& symbols)
{
    AppendDigit(out, letter);
    out.append(exponent < 0 ? symbols.Negative : QStringLiteral("+"));
    QString digits = QString::number(std::abs(exponent));
    // The exponent has at least two digits: 5 is written as E+05, 100 as E+100.
    if (digits.size() < 2)
        digits.prepend(u'0');
    out.append(digits);
}

// G: fixed or scientific, whichever is shorter for the digits there are.
QString FormatGeneral(const DecimalNumber& number, int maxDigits, char exponentLetter, const NumberSymbols& symbols)
{
    QString out;
    if (number.Negative && !number.IsZero())
        out.append(symbols.Negative);
    if (number.IsZero()) {
        out.append(u'0');
        return out;
    }
    int pointPosition = number.Exponent;
    // The choice rests on the size of the number. 0.000123 has Exponent -3 and stays fixed;
    // 0.0000123 has Exponent -4 and becomes 1.23E-05.
    const bool scientific = pointPosition > maxDigits || pointPosition < -3;
    // Scientific form keeps one digit before the point, which is why the exponent written at the
    // end is Exponent - 1.
    if (scientific)
        pointPosition = 1;
    const int size = static_cast<int>(number.Digits.size());
    if (pointPosition > 0) {
        for (int i = 0; i < pointPosition; ++i)
            AppendDigit(out, DigitAt(number, i));
    } else {
        out.append(u'0');
    }
    // The point is written only when digits remain after the integer part, so 1200 gets none.
    if (size > std::max(pointPosition, 0)) {
        out.append(symbols.Decimal);
        // Zeros between the point and the first digit; the loop runs only for a negative
        // pointPosition.
        for (int i = pointPosition; i < 0; ++i)
            out.append(u'0');
        for (int i = std::max(pointPosition, 0); i < size; ++i)
            AppendDigit(out, number.Digits[static_cast<size_t>(i)]);
    }
    if (scientific)
        AppendExponent(out, number.Exponent - 1, exponentLetter, symbols);
    return out;
}

struct Standard {
    char Letter = 0;
    int Precision = -1;  // -1: none given
};

// nullopt means "not a letter form" and sends the caller on to the custom patterns; it does not
// yet mean that the format is invalid.
std::optional<Standard> ParseStandard(QStringView format)
{
    if (format.isEmpty())
        return Standard{'G', -1};
    const QChar first = format[0];
    if (!((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z')))
        return std::nullopt;
    // Ten characters leave at most nine precision digits, so the value stays within an int.
    if (format.size() > 10)
        return std::nullopt;
    int precision = -1;
    for (qsizetype i = 1; i < format.size(); ++i) {
        // isDigit also accepts decimal digits of other scripts, which the subtraction below could
        // not convert; the second test limits it to '0' to '9'.
        if (!format[i].isDigit() || format[i].unicode() > u'9')
            return std::nullopt;
        // The first digit replaces the -1 marker, later ones shift: "N12" goes from -1 to 1 to 12.
        precision = (precision < 0 ? 0 : precision * 10) + (format[i].unicode() - u'0');
    }
    return Standard{static_cast<char>(first.unicode()), precision};
}

std::optional<QString> FormatStandard(const Value& value, Standard standard, const NumberSymbols& symbols)
{
    const char letter = standard.Letter;
    const int precision = standard.Precision;
    const bool isInteger = value.Kind == Source::Integer;
    switch (letter) {
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
        const char exponentLetter = (letter == 'G' || letter == 'R') ? 'E' : 'e';
        // A 64-bit integer has at most 20 digits, so a limit of 1000 keeps it out of scientific
        // form.
        if (isInteger && precision <= 0)
            return FormatGeneral(ExactOf(value), 1000, exponentLetter, symbols);
        if (precision <= 0 || letter == 'R' || letter == 'r') {
            const DecimalNumber shortest = ShortestOf(value);
            // Short numbers still get a fixed form up to this many integer digits. The double 1e14
            // has Exponent 15 and is written out; 1e15 has Exponent 16 and becomes 1E+15.
            const int floor = value.Kind == Source::Float ? 7 : 15;
            return FormatGeneral(shortest, std::max(static_cast<int>(shortest.Digits.size()), floor),
                                 exponentLetter, symbols);
        }
        DecimalNumber exact = ExactOf(value);
        // The precision serves both as the digit count and as the limit for fixed form: 123456
        // with G3 has Exponent 6, above 3, and becomes 1.23E+05.
        exact.RoundToSignificantDigits(precision);
        return FormatGeneral(exact, precision, exponentLetter, symbols);
    }
    case 'F':
    case 'f':
        return FormatFixed(ExactOf(value), precision < 0 ? 2 : precision, false, symbols);
    case 'N':
    case 'n':
        return FormatFixed(ExactOf(value), precision < 0 ? 2 : precision, true, symbols);
    case 'P':
    case 'p': {
        DecimalNumber number = ExactOf(value);
        // Moving the exponent multiplies by 100 without arithmetic on the digits: 0.125 becomes
        // 12.5 and prints as 12.50 by default. Zero is left alone, as IntegerDigits goes by
        // Exponent and would see extra places.
        if (!number.IsZero())
            number.Exponent += 2;
        return FormatFixed(number, precision < 0 ? 2 : precision, true, symbols) + symbols.Percent;
    }
    case 'D':
    case 'd': {
        if (!isInteger)
            return std::nullopt;
        const DecimalNumber number = ExactOf(value);
        QString out;
        if (number.Negative)
            out.append(symbols.Negative);
        const std::string digits = IntegerDigits(number);
        // Precision is a minimum digit count without the sign: -42 with D5 gives -00042. Zero has
        // no digits but counts as one wide, so D3 writes two zeros here and the third below.
        const int width = std::max(static_cast<int>(digits.size()), 1);
        for (int i = width; i < precision; ++i)
            out.append(u'0');
        if (digits.empty())
            out.append(u'0');
        for (char digit : digits)
            AppendDigit(out, digit);
        return out;
    }
    case 'X':
    case 'x': {
        if (!isInteger)
            return std::nullopt;
        uint64_t bits = static_cast<uint64_t>(value.IntegerBits);
        // Cuts the value to the caller's width, so an 8-bit -1 gives FF and not sixteen F's. Width
        // 64 must skip this, because shifting a 64-bit value by 64 is undefined.
        if (value.Bits < 64)
            bits &= (uint64_t{1} << value.Bits) - 1;
        QString out = QString::number(bits, 16);
        if (letter == 'X')
            out = out.toUpper();
        // Without a precision the -1 is below any size and nothing is padded; 255 with X4 gives
        // 00FF.
        if (out.size() < precision)
            out.prepend(QString(precision - out.size(), u'0'));
        return out;
    }
    default:
        return std::nullopt;
    }
}

// One section of a custom format, scanned once before writing.
struct Section {
    // A view into the caller's format text, so a Section must not outlive that text.
    QStringView Text;
    int IntegerPlaceholders = 0;
    // Placeholders from the first '0' up to the point: "#,#00" has four placeholders and a minimum
    // of two digits.
    int MinIntegerDigits = 0;
    int FractionPlaceholders = 0;
    // Position of the last '0' after the point, so ".0#0" requires three digits.
    int MinFractionDigits = 0;
    bool Grouped = false;
    int Scale = 0;  // powers of ten: +2 per "%", -3 per scaling ","
};

std::vector<QStringView> SplitSections(QStringView format)
{
    std::vector<QStringView> sections;
    qsizetype start = 0;
    // Null outside a quoted literal, otherwise the character that closes it; the other kind of
    // quote is plain text inside.
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\\') {
            // Skips the escaped character, so an escaped semicolon does not split.
            ++i;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.push_back(format.mid(start, i - start));
            start = i + 1;
        }
    }
    // The remainder is added even when empty, so the result has at least one section, which
    // FormatCustom relies on when it indexes the list.
    sections.push_back(format.mid(start));
    return sections;
}

std::optional<Section> ScanSection(QStringView text)
{
    Section section;
    section.Text = text;
    bool afterPoint = false;
    bool seenPlaceholder = false;
    int firstZero = -1;   // index among integer placeholders
    int pendingCommas = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        switch (c.unicode()) {
        case u'\\':
            ++i;
            break;
        case u'\'':
        case u'"':
            quote = c;
            break;
        case u'0':
        case u'#':
            if (afterPoint) {
                ++section.FractionPlaceholders;
                if (c == u'0')
                    section.MinFractionDigits = section.FractionPlaceholders;
            } else {
                // A comma means grouping only when another integer placeholder follows it, as in
                // "#,##0". Commas still pending at the point or at the end of the section scale
                // instead.
                if (pendingCommas > 0 && seenPlaceholder)
                    section.Grouped = true;
                pendingCommas = 0;
                if (c == u'0' && firstZero < 0)
                    firstZero = section.IntegerPlaceholders;
                ++section.IntegerPlaceholders;
                seenPlaceholder = true;
            }
            break;
        case u'.':
            if (!afterPoint) {
                afterPoint = true;
                // Each comma just before the point divides by a thousand: "0,.0" has Scale -3 and
                // writes 1234 as 1.2.
                section.Scale -= 3 * pendingCommas;
                pendingCommas = 0;
            }
            break;
        case u',':
            if (!afterPoint && seenPlaceholder)
                ++pendingCommas;
            break;
        case u'%':
            section.Scale += 2;
            break;
        case u'E':
        case u'e': {
            // Exponent patterns are not supported: refuse rather than
            // write the letter where digits belong.
            qsizetype j = i + 1;
            if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
                ++j;
            // Only an E followed by a zero, with or without a sign between, counts as an exponent
            // pattern; any other E stays literal text.
            if (j < text.size() && text[j] == u'0')
                return std::nullopt;
            break;
        }
        default:
            break;
        }
    }
    if (!afterPoint)
        section.Scale -= 3 * pendingCommas;
    section.MinIntegerDigits = firstZero < 0 ? 0 : section.IntegerPlaceholders - firstZero;
    return section;
}

// Expects a number already scaled and rounded for this section: fraction digits beyond the
// placeholders would not be written.
QString WriteSection(const Section& section, const DecimalNumber& number, bool writeSign, const NumberSymbols& symbols)
{
    std::string integer = IntegerDigits(number);
    if (static_cast<int>(integer.size()) < section.MinIntegerDigits)
        integer.insert(0, static_cast<size_t>(section.MinIntegerDigits) - integer.size(), '0');
    std::string fraction = FractionDigits(number);
    if (static_cast<int>(fraction.size()) < section.MinFractionDigits)
        fraction.resize(static_cast<size_t>(section.MinFractionDigits), '0');

    QString out;
    if (writeSign && number.Negative && !number.IsZero())
        out.append(symbols.Negative);

    const int integerSize = static_cast<int>(integer.size());
    // Digits beyond the placeholders go out at the first placeholder.
    const int extra = integerSize - section.IntegerPlaceholders;
    auto writeInteger = [&](int from, int to) {
        for (int i = std::max(from, 0); i < to; ++i) {
            // Separators follow the distance from the last integer digit, not the place of the
            // comma in the pattern.
            if (section.Grouped && i > 0 && (integerSize - i) % 3 == 0)
                out.append(symbols.Group);
            AppendDigit(out, integer[static_cast<size_t>(i)]);
        }
    };

    const QStringView text = section.Text;
    int integerPlaceholder = 0;
    int fractionPlaceholder = 0;
    bool afterPoint = false;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out.append(c);
            continue;
        }
        switch (c.unicode()) {
        case u'\\':
            if (i + 1 < text.size())
                out.append(text[++i]);
            break;
        case u'\'':
        case u'"':
            quote = c;
            break;
        case u'0':
        case u'#':
            if (afterPoint) {
                // A '#' past the last fraction digit writes nothing, so 1.5 in "0.0##" stays 1.5.
                if (fractionPlaceholder < static_cast<int>(fraction.size()))
                    AppendDigit(out, fraction[static_cast<size_t>(fractionPlaceholder)]);
                ++fractionPlaceholder;
            } else {
                const int position = integerPlaceholder + extra;
                if (integerPlaceholder == 0 && extra > 0)
                    writeInteger(0, position + 1);
                else
                    writeInteger(position, position + 1);
                ++integerPlaceholder;
            }
            break;
        case u'.':
            if (!afterPoint) {
                afterPoint = true;
                // With no fraction digits the point is dropped too: 2 in "0.##" gives "2".
                if (!fraction.empty())
                    out.append(symbols.Decimal);
            } else {
                out.append(c);
            }
            break;
        // The scan has already turned commas into Grouped or Scale.
        case u',':
            break;
        case u'%':
            out.append(symbols.Percent);
            break;
        default:
            out.append(c);
            break;
        }
    }
    // A format without integer placeholders still shows the integer part.
    if (section.IntegerPlaceholders == 0 && integerSize > 0) {
        QString digits;
        for (char digit : integer)
            AppendDigit(digits, digit);
        // Inserted after any minus sign: -5.25 in ".00" has produced "-.25" so far and becomes
        // "-5.25".
        out.insert(writeSign && number.Negative && !number.IsZero() ? symbols.Negative.size() : 0, digits);
    }
    return out;
}

std::optional<QString> FormatCustom(const Value& value, QStringView format, const NumberSymbols& symbols)
{
    std::vector<QStringView> texts = SplitSections(format);
    // Text after the third section is ignored and not even scanned.
    if (texts.size() > 3)
        texts.resize(3);
    std::vector<Section> sections;
    for (QStringView text : texts) {
        auto section = ScanSection(text);
        // The sections are scanned before one is chosen, so an exponent pattern refuses the format
        // even in a section this value would not use.
        if (!section)
            return std::nullopt;
        sections.push_back(*section);
    }
    const DecimalNumber exact = ExactOf(value);

    // Scales before rounding, and works on a copy, so a second call for another section starts
    // from the unrounded value. 1234567 in "0,," becomes 1.234567 and then 1.
    auto rounded = [&](const Section& section) {
        DecimalNumber number = exact;
        if (!number.IsZero())
            number.Exponent += section.Scale;
        number.RoundToFractionDigits(section.FractionPlaceholders);
        return number;
    };

    size_t chosen = 0;
    // The sections stand for positive, negative and zero; with fewer of them, the first covers the
    // cases left out.
    if (exact.IsZero() && sections.size() == 3)
        chosen = 2;
    else if (exact.Negative && !exact.IsZero() && sections.size() >= 2)
        chosen = 1;
    // An empty section falls back to the first, which then also writes the minus of a negative
    // value.
    if (sections[chosen].Text.isEmpty())
        chosen = 0;
    DecimalNumber number = rounded(sections[chosen]);
    // A value that rounds to zero moves to the zero section: 0.004 in "0.00;-0.00;none" gives
    // "none".
    if (number.IsZero() && chosen != 2 && sections.size() == 3 && !sections[2].Text.isEmpty()) {
        chosen = 2;
        number = rounded(sections[2]);
    }
    // Only the first section writes the sign itself.
    return WriteSection(sections[chosen], number, chosen == 0, symbols);
}

std::optional<QString> FormatValue(const Value& value, QStringView format, const QLocale& locale)
{
    const NumberSymbols symbols(locale);
    // Settled before any digits are taken, so for NaN and infinities the format text is not looked
    // at, not even for validity.
    if (value.Kind != Source::Integer) {
        if (std::isnan(value.Number))
            return QStringLiteral("NaN");
        if (std::isinf(value.Number))
            return value.Number < 0 ? symbols.Negative + QStringLiteral("\u221E") : QStringLiteral("\u221E");
    }
    // A lone unknown letter such as "Q" parses as a letter form and ends in nullopt from
    // FormatStandard; it is not retried as a custom pattern.
    if (const auto standard = ParseStandard(format))
        return FormatStandard(value, *standard, symbols);
    return FormatCustom(value, format, symbols);
}

} // namespace

QString NumberFormatter::Format(double value, QStringView format, const QLocale& locale)
{
    return Checked(TryFormat(value, format, locale));
}

QString NumberFormatter::Format(float value, QStringView format, const QLocale& locale)
{
    return Checked(TryFormat(value, format, locale));
}

std::optional<QString> NumberFormatter::TryFormat(double value, QStringView format, const QLocale& locale)
{
    return FormatValue(Value{Source::Double, value}, format, locale);
}

std::optional<QString> NumberFormatter::TryFormat(float value, QStringView format, const QLocale& locale)
{
    // Widening to double loses nothing, and Source::Float records the origin for ShortestOf and
    // the G limit.
    return FormatValue(Value{Source::Float, static_cast<double>(value)}, format, locale);
}

std::optional<QString> NumberFormatter::TryFormatInteger(int64_t bitsValue, bool isSigned, int bits,
                                                         QStringView format, const QLocale& locale)
{
    return FormatValue(Value{Source::Integer, 0.0, bitsValue, isSigned, bits}, format, locale);
}

QString NumberFormatter::Checked(std::optional<QString> text)
{
    if (!text)
        throw FormatException(QStringLiteral("Format specifier was invalid."));
    return *std::move(text);
}

} // namespace Kestrova::Shared::Diagnostics
