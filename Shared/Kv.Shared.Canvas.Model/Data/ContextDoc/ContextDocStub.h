/*
 * Holds the plain values that describe an open tab; the constructor stores them as given and works
 * out one more, IsOnline, from the cloud id.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// What is kept of an open tab, from which its context is rebuilt.
class ContextDocStub
{
public:
    ContextDocStub(bool isTemporary, bool isModified, QString sourceFileAccessToken, QUuid uniqueDocId,
                   QString cloudDocId, QString userId, QString displayName, QDateTime lastAccessed,
                   QDateTime lastModified)
        : IsTemporary(isTemporary)
        , IsModified(isModified)
        , SourceFileAccessToken(std::move(sourceFileAccessToken))
        , UniqueDocId(uniqueDocId)
        , CloudDocId(std::move(cloudDocId))
        , IsOnline(!CloudDocId.isEmpty())
        , UserId(std::move(userId))
        , DisplayName(std::move(displayName))
        , LastAccessed(std::move(lastAccessed))
        , LastModified(std::move(lastModified))
    {
    }

    bool IsTemporary;
    bool IsModified;
    QString SourceFileAccessToken;
    QUuid UniqueDocId;
    QString CloudDocId;
    // Must stay declared after CloudDocId: members are initialized in declaration order, and the
    // test reads the member, as the parameter has been moved from by then. An empty cloud id gives
    // false.
    bool IsOnline;
    QString UserId;
    QString DisplayName;
    QDateTime LastAccessed;
    QDateTime LastModified;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
