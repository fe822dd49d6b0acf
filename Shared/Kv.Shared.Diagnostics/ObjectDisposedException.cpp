/*
 * Builds the disposed-object error, whose full text joins message and object name while both stay
 * readable as separate fields.
 */
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

namespace Kestrova::Shared::Diagnostics {

namespace {

// Either part may be empty; the line break appears only between two non-empty parts.
QString Compose(const QString& message, const QString& objectName)
{
    if (objectName.isEmpty())
        return message;
    const QString object = QStringLiteral("Object name: '%1'.").arg(objectName);
    return message.isEmpty() ? object : message + QLatin1Char('\n') + object;
}

} // namespace

// The base is initialised first, so Compose reads objectName before the move empties it.
ObjectDisposedException::ObjectDisposedException(QString objectName, QString message)
    : InvalidOperationException(message, Compose(message, objectName), nullptr)
    , _objectName(std::move(objectName))
{
}

} // namespace Kestrova::Shared::Diagnostics
