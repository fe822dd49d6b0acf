#pragma once

#include <QByteArray>
#include <QString>

namespace Kestrova::Shared::Services::Storage {

// The encodings of text files: read with byte-order-mark detection, written
// as UTF-8 without a mark.
class StorageText
{
public:
    // UTF-8 unless a UTF-8, UTF-16 (either order) or UTF-32 (either order)
    // mark starts the bytes; the mark is not part of the text and bytes that
    // do not decode become U+FFFD.
    static QString Decode(const QByteArray& bytes);
    static QByteArray Encode(const QString& text);
};

} // namespace Kestrova::Shared::Services::Storage
