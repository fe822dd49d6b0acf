/*
 * Turns configured addresses into ones a ticket may be sent to, or into an empty string when a
 * check fails.
 */
#include "Kv.App/Services/Ticket/TicketDeploymentSettings.h"

#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include <QRegularExpression>
#include <QUrl>

namespace Kestrova::Services::Ticket {

QString TicketDeploymentSettings::AllowedBase(const QString& address)
{
    QString base = address.trimmed();
    // Slashes go before parsing: a host followed by "//" loses both and passes the path test,
    // while one followed by "/x" keeps its path and is refused.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base, QUrl::StrictMode);
    if (base.isEmpty() || !url.isValid() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment()
        || !url.userInfo().isEmpty() || !Telemetry::TelemetryTransport::IsAllowedAddress(url))
        return {};
    return base;
}

QString TicketDeploymentSettings::FormResponseAddress(const QString& serviceAddress, const QString& formId)
{
    // The id is joined into the path unescaped, so "a/b" or "a?b" must not match.
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString base = AllowedBase(serviceAddress);
    const QString id = formId.trimmed();
    if (base.isEmpty() || !plainId.match(id).hasMatch())
        return {};
    return base + QStringLiteral("/forms/d/e/") + id + QStringLiteral("/formResponse");
}

} // namespace Kestrova::Services::Ticket
