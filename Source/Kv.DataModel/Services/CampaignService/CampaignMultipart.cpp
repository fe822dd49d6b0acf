/*
 * Assembles a multipart/form-data body in memory, part by part, in the order of the Add calls. The
 * boundary is drawn once per object, so Body and ContentType must come from the same instance to
 * match.
 */
#include "Kv.DataModel/Services/CampaignService/CampaignMultipart.h"

#include <QUuid>

namespace Kestrova::Services::CampaignService {

CampaignMultipart::CampaignMultipart(bool quotedNames)
    : _quotedNames(quotedNames)
    , _boundary(QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1())
{
}

void CampaignMultipart::AddText(const QString& name, const QString& text)
{
    Add(name, QByteArrayLiteral("text/plain; charset=utf-8"), text.toUtf8());
}

void CampaignMultipart::AddJson(const QString& name, const QByteArray& json)
{
    Add(name, QByteArrayLiteral("application/json; charset=utf-8"), json);
}

void CampaignMultipart::Add(const QString& name, const QByteArray& contentType, const QByteArray& content)
{
    // Names are fixed by the clients, never taken from outside.
    const QByteArray written = _quotedNames ? '"' + name.toLatin1() + '"' : name.toLatin1();
    _parts += "--" + _boundary + "\r\nContent-Type: " + contentType + "\r\nContent-Disposition: form-data; name=" + written
              + "\r\n\r\n" + content + "\r\n";
}

// The closing boundary is added to a copy and not to _parts, so Body can be called repeatedly and
// parts can still be added between calls.
QByteArray CampaignMultipart::Body() const { return _parts + "--" + _boundary + "--\r\n"; }

QByteArray CampaignMultipart::ContentType() const { return "multipart/form-data; boundary=\"" + _boundary + '"'; }

} // namespace Kestrova::Services::CampaignService
