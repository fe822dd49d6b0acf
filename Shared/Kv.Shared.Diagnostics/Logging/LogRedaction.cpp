/*
 * Masks the values of secret fields in free text and in property sets, then shortens long texts.
 * Text goes through a pattern that finds a field name with its value, while properties are first
 * judged by their name. The pattern and the list in IsSecretName hold the same five names, so a
 * new one belongs in both.
 */
#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"

#include <QRegularExpression>

namespace Kestrova::Shared::Diagnostics::Logging {

namespace {

// A secret field's name, its separator, then its value: a quoted string, or
// a bare run up to the next delimiter (with a "Bearer"/"Basic" scheme).
const QRegularExpression& SecretField()
{
    // Group 1 is the name with its separator, group 2 the value. Group 2 matches at least one
    // character, so Redact can read its first one.
    static const QRegularExpression pattern(
        QStringLiteral(R"((["']?\b(?:access_token|refresh_token|id_token|password|authorization)\b["']?\s*[:=]\s*))"
                       R"(("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'|(?:(?:bearer|basic)\s+)?[^\s&,;#"'}\]<]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString Cut(const QString& text)
{
    if (text.size() <= LogRedaction::MaxTextLength)
        return text;
    // 5000 characters become the first 4096 plus "... [904 characters cut]", so the result is
    // slightly longer than the limit.
    return text.left(LogRedaction::MaxTextLength)
           + QStringLiteral("... [%1 characters cut]").arg(text.size() - LogRedaction::MaxTextLength);
}

} // namespace

QString LogRedaction::Redact(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString result;
    qsizetype last = 0;
    auto matches = SecretField().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString value = match.captured(2);
        const QChar quote = value.front();
        // Copies the text between two values unchanged: "password=abc&x=1" has its value at 9 to
        // 12 and becomes "password=***&x=1". A quoted value keeps its quotes, so JSON keeps its
        // form.
        result += QStringView(text).mid(last, match.capturedStart(2) - last);
        result += (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) ? quote + Mask + quote : Mask;
        last = match.capturedEnd(2);
    }
    // A match ends after its field name, so zero means that nothing matched.
    if (last == 0)
        return Cut(text);
    result += QStringView(text).mid(last);
    // Cutting comes after masking; done first, it could remove the closing quote that the pattern
    // needs.
    return Cut(result);
}

LogProperties LogRedaction::Redact(const LogProperties& properties)
{
    LogProperties redacted;
    for (const auto& [name, value] : properties)
        redacted.Add(name, IsSecretName(name) && !value.isNull() ? Mask : Redact(value));
    return redacted;
}

bool LogRedaction::IsSecretName(const QString& name)
{
    static const QString names[] = {QStringLiteral("access_token"), QStringLiteral("refresh_token"),
                                    QStringLiteral("id_token"), QStringLiteral("password"),
                                    QStringLiteral("authorization")};
    for (const auto& secret : names) {
        if (name.compare(secret, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace Kestrova::Shared::Diagnostics::Logging
