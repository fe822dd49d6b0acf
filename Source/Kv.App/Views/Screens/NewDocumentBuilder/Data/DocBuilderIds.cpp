#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"

#include <QUuid>

namespace Kestrova::DocumentBuilder::Data {

QString DocBuilderIds::NewId() { return QUuid::createUuid().toString(QUuid::Id128); }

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
