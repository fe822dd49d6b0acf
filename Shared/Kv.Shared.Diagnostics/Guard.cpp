/*
 * Holds the string and disposal checks, the number formatting for messages and the functions that
 * throw. The header's inline checks call those throwers, so the header needs none of the exception
 * types.
 */
#include "Kv.Shared.Diagnostics/Guard.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <QLocale>

#include <charconv>

namespace Kestrova::Shared::Diagnostics {

namespace {

// True for an empty string as well, so IsNotNullOrWhiteSpace rejects it without a separate test.
bool IsWhiteSpaceOnly(const QString& s)
{
    for (const QChar c : s) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

QLocale UserNumberLocale()
{
    // Built on each call, so a default locale set later takes effect. The option is added to those
    // already set: 1234567 shows no separators.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

void Guard::IsNotNullOrWhiteSpace(const QString& s, QAnyStringView name, QAnyStringView message)
{
    // Qt tells a null string from an empty one: null raises ArgumentNullException, empty or blank
    // a plain ArgumentException.
    if (s.isNull())
        ThrowArgumentNull(name, message);
    // ThrowArgument takes the message first and ThrowArgumentNull the name first; swapped views
    // would still compile.
    if (IsWhiteSpaceOnly(s))
        ThrowArgument(message, name);
}

void Guard::IsNotNullOrEmpty(const QString& s, QAnyStringView name, QAnyStringView message)
{
    if (s.isNull())
        ThrowArgumentNull(name, message);
    if (s.isEmpty())
        ThrowArgument(message, name);
}

void Guard::IsNotDisposed(bool isDisposed, QAnyStringView objectName, QAnyStringView message)
{
    if (isDisposed)
        throw ObjectDisposedException(objectName.toString(), message.toString());
}

QString Guard::FormatNumber(double value)
{
    return UserNumberLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString Guard::FormatNumber(float value)
{
    // The shortest digits of the float itself, not of its widened double.
    char digits[32];
    // 0.1f gives "0.1", which reads back as the double 0.1 and prints as such; widening directly
    // would print 0.10000000149011612. The digits have no terminator, hence the explicit length.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const double widened = QLocale::c().toDouble(QLatin1StringView(digits, result.ptr - digits));
    // Infinities and not-a-number have no digits to preserve, so they are widened directly.
    return std::isfinite(value) ? FormatNumber(widened) : FormatNumber(static_cast<double>(value));
}

QString Guard::FormatNumber(long long value)
{
    return UserNumberLocale().toString(value);
}

QString Guard::FormatNumber(unsigned long long value)
{
    return UserNumberLocale().toString(value);
}

void Guard::ThrowArgumentNull(QAnyStringView name, QAnyStringView message)
{
    throw ArgumentNullException(name.toString(), message.toString());
}

void Guard::ThrowArgument(QAnyStringView message, QAnyStringView name)
{
    throw ArgumentException(message.toString(), name.toString());
}

void Guard::ThrowOutOfRange(QAnyStringView name, const QVariant& value, const QString& message)
{
    throw ArgumentOutOfRangeException(name.toString(), value, message);
}

void Guard::ThrowInvalidOperation(QAnyStringView message)
{
    throw InvalidOperationException(message.toString());
}

} // namespace Kestrova::Shared::Diagnostics
