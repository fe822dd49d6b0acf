/*
 * A read-only record of a closed tab's names and ids, in which a non-empty cloud id marks the tab
 * as a cloud document.
 */
#pragma once

#include <QString>
#include <QUuid>

namespace Kestrova::Services {

// What is kept of a closed tab so that it can be reopened.
class ClosedDocumentHostData
{
public:
    // Three of the arguments are texts, and their order differs from that of the fields; a swapped
    // pair would still compile.
    ClosedDocumentHostData(QString cloudId, QUuid uniqueDocId, QString displayName, QString sourceFileAccessToken)
        : _displayName(std::move(displayName))
        , _sourceFileAccessToken(std::move(sourceFileAccessToken))
        , _cloudId(std::move(cloudId))
        , _uniqueDocId(uniqueDocId)
    {
    }

    const QString& DisplayName() const { return _displayName; }
    const QString& SourceFileAccessToken() const { return _sourceFileAccessToken; }
    const QString& CloudId() const { return _cloudId; }
    QUuid UniqueDocId() const { return _uniqueDocId; }
    bool IsCloud() const { return !_cloudId.isEmpty(); }

private:
    QString _displayName;
    QString _sourceFileAccessToken;
    QString _cloudId;
    QUuid _uniqueDocId;
};

} // namespace Kestrova::Services
