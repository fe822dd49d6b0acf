#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"

#include <QRandomGenerator>
#include <QUuid>

#include <array>
#include <cstring>

namespace Kestrova::DocumentBuilder::Data {

QString DocBuilderIds::NewId()
{
    // A random (version 4) GUID from the seeded generator: a file of many
    // pages asks for one per page, too many for a system call each.
    std::array<quint32, 4> words{};
    QRandomGenerator::global()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    std::array<char, 16> bytes{};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))).toString(QUuid::Id128);
}

bool DocBuilderIds::IsValid(const QString& text)
{
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex)
            return false;
    }
    return true;
}

} // namespace Kestrova::DocumentBuilder::Data
