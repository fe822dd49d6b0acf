#pragma once

#include "Kv.DataModel/Cloud/Data/UserRecords.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QImage>
#include <QList>
#include <QString>

namespace Kestrova::Services {

// Pictures of the cloud's users. A null image is a user without one.
class IDocumentResourceService
{
public:
    virtual ~IDocumentResourceService() = default;

    // The signed-in user's profile picture.
    virtual Shared::Types::Async::SharedTask<QImage> GetUserProfile(Cloud::Data::AuthenticatedUser user) = 0;
    // One picture per user of the document other than the signed-in one, in
    // the record's order; empty for an empty id or an unknown document.
    virtual Shared::Types::Async::SharedTask<QList<QImage>> GetUserProfiles(QString documentId) = 0;
};

// Until the pictures can be fetched: nobody has one.
class NullDocumentResourceService final : public IDocumentResourceService
{
public:
    Shared::Types::Async::SharedTask<QImage> GetUserProfile(Cloud::Data::AuthenticatedUser) override { co_return QImage(); }
    Shared::Types::Async::SharedTask<QList<QImage>> GetUserProfiles(QString) override { co_return QList<QImage>(); }
};

} // namespace Kestrova::Services
