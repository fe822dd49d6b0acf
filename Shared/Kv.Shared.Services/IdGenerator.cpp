/*
 * Makes a random UUID and writes it without braces or dashes.
 */
#include "Kv.Shared.Services/IdGenerator.h"

#include <QUuid>

namespace Kestrova::Shared::Services {

QString IdGenerator::GetId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace Kestrova::Shared::Services
