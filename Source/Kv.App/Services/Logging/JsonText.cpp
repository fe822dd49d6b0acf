#include "Kv.App/Services/Logging/JsonText.h"

namespace Kestrova::Services::Logging {

namespace {

constexpr char kJsonHex[] = "0123456789abcdef";

// A byte below 0x20, a quote or a backslash, escaped.
void AppendJsonEscape(QByteArray& out, unsigned char byte)
{
    switch (byte) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
        const char escaped[] = {'\\', 'u', '0', '0', kJsonHex[byte >> 4], kJsonHex[byte & 0xF]};
        out.append(escaped, sizeof escaped);
    }
    }
}

bool IsPlainJsonByte(unsigned int code) { return code >= 0x20 && code < 0x80 && code != '"' && code != '\\'; }

// UTF-8 bytes, escaped; the runs between escapes go in one copy each.
void AppendEscapedUtf8(QByteArray& out, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype plain = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        out.append(data + plain, i - plain);
        plain = i + 1;
        AppendJsonEscape(out, byte);
    }
    out.append(data + plain, size - plain);
}

} // namespace

void JsonText::AppendString(QByteArray& out, const QString& text)
{
    // ASCII is its own UTF-8: it is copied straight in, without a converted
    // copy of the text; from the first other character on the rest is
    // converted as a whole (a surrogate pair is never split).
    const auto* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    out += '"';
    qsizetype i = 0;
    while (i < size) {
        qsizetype end = i;
        while (end < size && IsPlainJsonByte(data[end]))
            ++end;
        if (end > i) {
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            char* to = out.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *to++ = static_cast<char>(data[k]);
            i = end;
        }
        if (i == size)
            break;
        if (data[i] >= 0x80) {
            AppendEscapedUtf8(out, QStringView(data + i, size - i).toUtf8());
            break;
        }
        AppendJsonEscape(out, static_cast<unsigned char>(data[i]));
        ++i;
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
