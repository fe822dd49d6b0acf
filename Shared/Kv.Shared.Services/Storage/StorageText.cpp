/*
 * Turns file bytes into text and back. Decode looks for a leading mark in the table, which picks
 * the encoding and the number of bytes to drop before decoding.
 */
#include "Kv.Shared.Services/Storage/StorageText.h"

#include <QStringDecoder>

namespace Kestrova::Shared::Services::Storage {

namespace {

struct Mark
{
    // Built with an explicit length, because the UTF-32 marks contain zero bytes.
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

// UTF-32 LE before UTF-16 LE: its mark begins with the shorter one.
const Mark Marks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArrayView("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
    {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

} // namespace

QString StorageText::Decode(const QByteArray& bytes)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    // Stays 0 without a match, so the whole input is read as UTF-8.
    qsizetype skip = 0;
    for (const auto& mark : Marks) {
        if (bytes.startsWith(mark.bytes)) {
            encoding = mark.encoding;
            skip = mark.bytes.size();
            // The first match wins, which is why the table's order matters.
            break;
        }
    }
    QStringDecoder decoder(encoding, QStringConverter::Flag::Default);
    QString text = decoder.decode(QByteArrayView(bytes).sliced(skip));
    return text;
}

QByteArray StorageText::Encode(const QString& text)
{
    return text.toUtf8();
}

} // namespace Kestrova::Shared::Services::Storage
