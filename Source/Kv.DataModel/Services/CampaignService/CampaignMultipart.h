#pragma once

#include <QByteArray>
#include <QString>

namespace Kestrova::Services::CampaignService {

// A multipart form body with a new boundary. Part names stand quoted in
// their headers, or as bare tokens for the receiver that reads them so.
class CampaignMultipart
{
public:
    explicit CampaignMultipart(bool quotedNames);

    void AddText(const QString& name, const QString& text);
    void AddJson(const QString& name, const QByteArray& json);

    // The body with its closing boundary.
    QByteArray Body() const;
    // "multipart/form-data; boundary=...".
    QByteArray ContentType() const;

private:
    void Add(const QString& name, const QByteArray& contentType, const QByteArray& content);

    bool _quotedNames;
    QByteArray _boundary;
    QByteArray _parts;
};

} // namespace Kestrova::Services::CampaignService
