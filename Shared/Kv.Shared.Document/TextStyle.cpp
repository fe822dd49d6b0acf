/*
 * Turns a semicolon-separated style string into a TextStyle and back. ToTextStyle starts from a
 * default style, splits the string into key and value pairs and hands them to Apply, which sets
 * one property or, for the font shorthand, several. ToString writes the properties out with the
 * words that Apply reads. Both directions swap the default family with its PDF name. The two names
 * live in process-wide state behind a mutex, and SetDefaultTextStyles has to fill it before a
 * style is constructed.
 */
#include "Kv.Shared.Document/TextStyle.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

#include <exception>
#include <optional>

namespace Kestrova::Shared::Document {

using Types::Geometry::Enumerations::FontStyle;
using Types::Geometry::Enumerations::FontWeight;
using Types::Geometry::Enumerations::HorizontalAlignment;
using Types::Geometry::Enumerations::TextDecoration;
using Types::Geometry::Enumerations::VerticalAlignment;

namespace {

// The mutex guards both names. They start out null, which is how Required tells that they are
// unset.
struct Defaults
{
    QMutex mutex;
    QString family;
    QString familyPdf;
};

Defaults& State()
{
    // A local static is built on first use, so it is ready even for code that runs during the
    // static initialisation of another file.
    static Defaults defaults;
    return defaults;
}

QString Required(const QString& value)
{
    // Tests for null, not for empty: an empty but non-null name counts as set.
    if (value.isNull())
        throw Diagnostics::InvalidOperationException(QStringLiteral("TextStyle.SetDefaultTextStyles has not been called yet"));
    return value;
}

QString StoredFamily()
{
    auto& state = State();
    QMutexLocker lock(&state.mutex);
    // The copy is made while the lock is held, so the caller can keep using it after the names are
    // replaced.
    return state.family;
}

QString StoredFamilyPdf()
{
    auto& state = State();
    QMutexLocker lock(&state.mutex);
    return state.familyPdf;
}

// "12pt" → 12; anything else is no size.
std::optional<double> ReadSize(const QString& value)
{
    if (!value.endsWith(QStringLiteral("pt")))
        return std::nullopt;
    // Only the number goes to the parser: "12.5pt" is read as "12.5". The C locale keeps the point
    // as decimal sign whatever the user's language.
    return Types::Numerics::NumberParser::TryParseDouble(QStringView(value).chopped(2),
                                                         Types::Numerics::NumberParser::DefaultFloatStyles, QLocale::c());
}

// Removes every quote at either end, not just one pair; quotes inside the name stay. A string of
// nothing but quotes becomes empty.
QString StripQuotes(QString value)
{
    while (value.startsWith(u'\''))
        value.remove(0, 1);
    while (value.endsWith(u'\''))
        value.chop(1);
    return value;
}

const char* Name(FontStyle value)
{
    return value == FontStyle::Italic ? "italic" : "normal";
}

const char* Name(FontWeight value)
{
    return value == FontWeight::Bold ? "bold" : "normal";
}

// The words returned by the Name overloads have to match those compared in Apply, or a written
// style would not read back. A value without its own case is written as the default word.
const char* Name(TextDecoration value)
{
    switch (value) {
    case TextDecoration::Underline:
        return "underline";
    case TextDecoration::Linethrough:
        return "linethrough";
    default:
        return "none";
    }
}

const char* Name(HorizontalAlignment value)
{
    switch (value) {
    case HorizontalAlignment::Center:
        return "center";
    case HorizontalAlignment::Right:
        return "right";
    default:
        return "left";
    }
}

const char* Name(VerticalAlignment value)
{
    switch (value) {
    case VerticalAlignment::Center:
        return "center";
    case VerticalAlignment::Bottom:
        return "bottom";
    default:
        return "top";
    }
}

void ApplyShorthand(TextStyle& style, QString value)
{
    static const QRegularExpression quoted(QStringLiteral("'.+'"));
    const auto match = quoted.match(value);
    // The quoted family is taken out first, because splitting at spaces would break 'Open Sans' in
    // two. The pattern is greedy and reaches from the first quote to the last. With "bold 'Open
    // Sans' 12pt" the family is set here and bold and 12pt are left for the loop.
    if (match.hasMatch()) {
        style.SetFontFamily(StripQuotes(match.captured(0)));
        value.remove(match.capturedStart(0), match.capturedLength(0));
    }
    static const QStringList weights{QStringLiteral("normal"), QStringLiteral("bold"), QStringLiteral("100"),
                                     QStringLiteral("200"),    QStringLiteral("300"),  QStringLiteral("400"),
                                     QStringLiteral("500"),    QStringLiteral("600"),  QStringLiteral("700"),
                                     QStringLiteral("800"),    QStringLiteral("900")};
    for (const auto& token : value.split(u' ', Qt::SkipEmptyParts)) {
        // The word normal could mean the style or the weight, so it is consumed here and changes
        // neither.
        if (token == QStringLiteral("normal") || token == QStringLiteral("italic")) {
            if (token == QStringLiteral("italic"))
                style.SetFontStyle(FontStyle::Italic);
        } else if (weights.contains(token)) {
            // Numeric weights are recognised so that 700 is not taken for a font family; bold is
            // the one word that changes the weight.
            if (token == QStringLiteral("bold"))
                style.SetFontWeight(FontWeight::Bold);
        } else if (token.endsWith(QStringLiteral("pt"))) {
            // A token ending in pt does not become a family even when its number cannot be read;
            // the size then stays as it was.
            if (const auto size = ReadSize(token))
                style.SetFontSize(*size);
        } else {
            style.SetFontFamily(token);
        }
    }
}

// An unknown key or value leaves the style untouched, so the default or an earlier declaration
// stands. When a key is repeated, the last readable value wins.
void Apply(TextStyle& style, const QString& key, const QString& value)
{
    if (key == QStringLiteral("text-align")) {
        if (value == QStringLiteral("left"))
            style.SetTextAlignment(HorizontalAlignment::Left);
        else if (value == QStringLiteral("right"))
            style.SetTextAlignment(HorizontalAlignment::Right);
        else if (value == QStringLiteral("center"))
            style.SetTextAlignment(HorizontalAlignment::Center);
    } else if (key == QStringLiteral("text-valign")) {
        if (value == QStringLiteral("top"))
            style.SetVerticalAlignment(VerticalAlignment::Top);
        else if (value == QStringLiteral("bottom"))
            style.SetVerticalAlignment(VerticalAlignment::Bottom);
        else if (value == QStringLiteral("center"))
            style.SetVerticalAlignment(VerticalAlignment::Center);
    } else if (key == QStringLiteral("color")) {
        // One unreadable colour must not cost the rest of the style.
        try {
            style.SetColor(Types::Color::ColorComponents::FromHex(value));
        } catch (const std::exception&) {
        }
    } else if (key == QStringLiteral("font-family")) {
        style.SetFontFamily(StripQuotes(value));
    } else if (key == QStringLiteral("font-size")) {
        if (const auto size = ReadSize(value))
            style.SetFontSize(*size);
    } else if (key == QStringLiteral("font-style")) {
        if (value.compare(QStringLiteral("normal"), Qt::CaseInsensitive) == 0)
            style.SetFontStyle(FontStyle::Normal);
        else if (value == QStringLiteral("italic"))
            style.SetFontStyle(FontStyle::Italic);
    } else if (key == QStringLiteral("font-weight")) {
        if (value == QStringLiteral("normal"))
            style.SetFontWeight(FontWeight::Normal);
        else if (value == QStringLiteral("bold"))
            style.SetFontWeight(FontWeight::Bold);
    } else if (key == QStringLiteral("text-decoration")) {
        if (value == QStringLiteral("none"))
            style.SetTextDecoration(TextDecoration::None);
        else if (value == QStringLiteral("underline"))
            style.SetTextDecoration(TextDecoration::Underline);
        else if (value == QStringLiteral("linethrough"))
            style.SetTextDecoration(TextDecoration::Linethrough);
    } else if (key == QStringLiteral("font")) {
        ApplyShorthand(style, value);
    }
}

} // namespace

TextStyle::TextStyle() : _fontFamily(DefaultFontFamily()) {}

void TextStyle::SetDefaultTextStyles(const QString& defaultFontFamily, const QString& defaultFontFamilyPdf)
{
    auto& state = State();
    QMutexLocker lock(&state.mutex);
    // Styles that already exist keep the family they copied on construction.
    state.family = defaultFontFamily;
    state.familyPdf = defaultFontFamilyPdf;
}

QString TextStyle::DefaultFontFamily()
{
    return Required(StoredFamily());
}

QString TextStyle::DefaultFontFamilyPdf()
{
    return Required(StoredFamilyPdf());
}

QString TextStyle::GetFontFamilyPdf(const QString& fontFamily)
{
    return fontFamily == DefaultFontFamily() ? DefaultFontFamilyPdf() : fontFamily;
}

QString TextStyle::GetFontFamily(const QString& fontFamily)
{
    return fontFamily == DefaultFontFamilyPdf() ? DefaultFontFamily() : fontFamily;
}

QString TextStyle::ToString() const
{
    auto family = GetFontFamilyPdf();
    // StripQuotes takes these quotes off again when the string is read.
    if (family.contains(u' '))
        family = u'\'' + family + u'\'';
    // Padding to eight digits keeps the alpha pair in front, where mid(2) drops it: FF0A0B0C
    // becomes 0A0B0C. Without padding, a small alpha would shorten the number and colour digits
    // would be cut instead.
    const auto colour = QStringLiteral("%1").arg(_color.Value(), 8, 16, QLatin1Char('0')).toUpper().mid(2);
    // One arg call with all the values replaces the markers in a single pass, so a family name
    // that contains something like %3 is not expanded.
    return QStringLiteral("color:#%1; font-family:%2; font-size:%3pt; font-style:%4; font-weight:%5; "
                          "text-decoration:%6; text-align:%7; text-valign:%8;")
        .arg(colour, family, Diagnostics::NumberFormatter::Format(_fontSize, u"R", QLocale::c()),
             QLatin1StringView(Name(_fontStyle)), QLatin1StringView(Name(_fontWeight)),
             QLatin1StringView(Name(_textDecoration)), QLatin1StringView(Name(_textAlignment)),
             QLatin1StringView(Name(_verticalAlignment)));
}

TextStyle TextStyle::ToTextStyle(const QString& styleString)
{
    // Constructed ahead of the empty check, so even an empty string throws while the default
    // family is unset.
    TextStyle result;
    if (styleString.isEmpty())
        return result;
    for (const auto& piece : styleString.split(u';')) {
        const auto parts = piece.trimmed().split(u':');
        // The semicolon at the end of a written style yields an empty last piece with one part,
        // which is dropped here, as is a piece with two colons.
        if (parts.size() == 2)
            Apply(result, parts[0].trimmed(), parts[1].trimmed());
    }
    // Waits until the loop is done because both font-family and the font shorthand can set the
    // family, and either may name the default by its PDF name.
    if (result._fontFamily == DefaultFontFamilyPdf())
        result._fontFamily = DefaultFontFamily();
    return result;
}

} // namespace Kestrova::Shared::Document
