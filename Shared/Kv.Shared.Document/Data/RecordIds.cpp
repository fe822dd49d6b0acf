/*
 * Makes record ids from random GUIDs and time stamps from the system clock.
 */
#include "Kv.Shared.Document/Data/RecordIds.h"

#include <QUuid>

namespace Kestrova::Shared::Document::Data {

QString RecordIds::NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString RecordIds::NewCompactId()
{
    return QUuid::createUuid().toString(QUuid::Id128).toLower();
}

QDateTime RecordIds::Now()
{
    const auto local = QDateTime::currentDateTime();
    // Keeps the same instant but fixes the offset in the value, replacing the local-time setting.
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

} // namespace Kestrova::Shared::Document::Data
