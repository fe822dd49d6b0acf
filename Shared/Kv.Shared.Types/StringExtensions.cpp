#include "Kv.Shared.Types/StringExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace Kestrova::Shared::Types {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentNullException;

namespace {

// The address pattern as written for an engine with \uXXXX escapes.
constexpr char16_t EmailPattern[] =
    uR"(^((([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])+(\.([a-z]|\d|[!#\$%&'\*\+\-\/=\?\^_`{\|}~]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])+)*)|((\x22)((((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(([\x01-\x08\x0b\x0c\x0e-\x1f\x7f]|\x21|[\x23-\x5b]|[\x5d-\x7e]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|(\\([\x01-\x09\x0b\x0c\x0d-\x7f]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF]))))*(((\x20|\x09)*(\x0d\x0a))?(\x20|\x09)+)?(\x22)))@((([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|(([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])([a-z]|\d|-|\.|_|~|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])*([a-z]|\d|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])))\.)+(([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])|(([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])([a-z]|\d|-|\.|_|~|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])*([a-z]|[\u00A0-\uD7FF\uF900-\uFDCF\uFDF0-\uFFEF])))\.?$)";

const QRegularExpression& EmailExpression()
{
    static const QRegularExpression expression = [] {
        // PCRE writes \uXXXX as \x{XXXX}. The domain part can backtrack
        // exponentially on hostile text; the lowered match limit bounds every
        // attempt to milliseconds, and a limit hit reads as no match. Real
        // addresses stay far below it.
        QString pattern = QString::fromUtf16(EmailPattern);
        pattern.replace(QRegularExpression(QStringLiteral(R"(\\u([0-9A-Fa-f]{4}))")), QStringLiteral(R"(\x{\1})"));
        QRegularExpression compiled(QStringLiteral("(*LIMIT_MATCH=100000)") + pattern,
                                    QRegularExpression::CaseInsensitiveOption
                                        | QRegularExpression::DontCaptureOption);
        compiled.optimize();
        return compiled;
    }();
    return expression;
}

} // namespace

bool StringExtensions::IsNullOrEmpty(const QString& text)
{
    return text.isEmpty();
}

bool StringExtensions::IsNullOrWhiteSpace(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool StringExtensions::IsMatch(const QString& text, const QString& pattern)
{
    return IsMatch(text, pattern, QRegularExpression::NoPatternOption);
}

bool StringExtensions::IsMatch(const QString& text, const QString& pattern, QRegularExpression::PatternOptions options)
{
    if (text.isNull())
        throw ArgumentNullException(QStringLiteral("text"));
    if (pattern.isNull())
        throw ArgumentNullException(QStringLiteral("pattern"));
    const QRegularExpression expression(pattern, options);
    if (!expression.isValid())
        throw ArgumentException(expression.errorString(), QStringLiteral("pattern"));
    return expression.match(text).hasMatch();
}

bool StringExtensions::IsValidEmailAddress(const QString& email)
{
    // No address is longer; longer text never reaches the nested quantifiers.
    constexpr qsizetype MaximumAddressLength = 254;
    if (IsNullOrWhiteSpace(email) || email.size() > MaximumAddressLength)
        return false;
    return EmailExpression().match(email).hasMatch();
}

QString StringExtensions::GetEmailAddressDomain(const QString& email)
{
    if (!IsValidEmailAddress(email))
        return QStringLiteral("");
    return email.mid(email.indexOf(QLatin1Char('@')) + 1);
}

QString StringExtensions::ExpandLigature(QChar character)
{
    static constexpr std::pair<char16_t, const char16_t*> Ligatures[] = {
        {0x00C6, u"AE"}, {0x00E6, u"ae"}, {0x0132, u"IJ"}, {0x0133, u"ij"}, {0x0152, u"OE"}, {0x0153, u"oe"},
        {0x1D6B, u"ue"}, {0xA728, u"TZ"}, {0xA729, u"tz"}, {0xA732, u"AA"}, {0xA733, u"aa"}, {0xA734, u"AO"},
        {0xA735, u"ao"}, {0xA736, u"AU"}, {0xA737, u"au"}, {0xA738, u"AV"}, {0xA739, u"av"}, {0xA73C, u"AY"},
        {0xA73D, u"ay"}, {0xA74E, u"OO"}, {0xA74F, u"oo"}, {0xFB00, u"ff"}, {0xFB01, u"fi"}, {0xFB02, u"fl"},
        {0xFB03, u"ffi"}, {0xFB04, u"ffl"}, {0xFB05, u"\u017Ft"}, {0xFB06, u"st"},
    };
    for (const auto& [ligature, letters] : Ligatures) {
        if (character.unicode() == ligature)
            return QString::fromUtf16(letters);
    }
    return QString(character);
}

bool StringExtensions::IsMeasureLabelOneToOneScale(const QString& measureLabel)
{
    if (measureLabel.isNull())
        throw ArgumentNullException(QStringLiteral("measureLabel"));
    if (!measureLabel.contains(QLatin1Char('=')))
        return false;
    const QStringList parts = measureLabel.split(QLatin1Char('='));
    if (parts.size() < 2)
        return false;
    const QLocale locale;
    return locale.toLower(parts[0]).trimmed() == locale.toLower(parts[1]).trimmed();
}

} // namespace Kestrova::Shared::Types
