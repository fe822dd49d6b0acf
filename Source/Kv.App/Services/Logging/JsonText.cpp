#include "Kv.App/Services/Logging/JsonText.h"

namespace Kestrova::Services::Logging {

void JsonText::AppendString(QByteArray& out, const QString& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    const QByteArray bytes = text.toUtf8();
    out.reserve(out.size() + bytes.size() + 2);
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                const char escaped[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF], '\0'};
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void JsonText::AppendUtcTime(QByteArray& out, const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    if (!utc.isValid() || date.year() < 1 || date.year() > 9999) {
        AppendString(out, utc.toString(Qt::ISODateWithMs));
        return;
    }
    const QTime clock = utc.time();
    char text[] = "\"0000-00-00T00:00:00.000Z\"";
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(1, date.year(), 4);
    put(6, date.month(), 2);
    put(9, date.day(), 2);
    put(12, clock.hour(), 2);
    put(15, clock.minute(), 2);
    put(18, clock.second(), 2);
    put(21, clock.msec(), 3);
    out += text;
}

void JsonText::AppendKey(QByteArray& out, const char* key, bool& first)
{
    if (!first)
        out += ',';
    first = false;
    out += '"';
    out += key;
    out += "\":";
}

void JsonText::AppendKey(QByteArray& out, const QString& key, bool& first)
{
    if (!first)
        out += ',';
    first = false;
    AppendString(out, key);
    out += ':';
}

} // namespace Kestrova::Services::Logging
