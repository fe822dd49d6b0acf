#pragma once

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace Kestrova::Cloud::Services {

// What the views show of a cloud document besides its pages: its records,
// its thumbnail and the pictures of its users. Everything comes through the
// cloud cache, refreshed by the download service where the cache may be
// stale. Failures reach the caller unless a member says otherwise.
class IDocumentResourceService
{
public:
    virtual ~IDocumentResourceService() = default;

    // The document's thumbnail, at its own size or decoded to fit the box
    // (FormatException for a zero side, after the refresh).
    virtual Shared::Types::Async::SharedTask<QImage> GetThumbnail(Data::DocumentMetaDataDto document) = 0;
    virtual Shared::Types::Async::SharedTask<QImage>
    GetSizedThumbnail(Data::DocumentMetaDataDto document, std::uint32_t maxDecodeWidth,
                      std::uint32_t maxDecodeHeight) = 0;
    // A document user's picture.
    virtual Shared::Types::Async::SharedTask<QImage> GetUserProfile(QString documentId,
                                                                    Data::DocumentUserDto userDto) = 0;
    // The signed-in user's picture; a null image when it cannot be had
    // (the failure is logged, not thrown).
    virtual Shared::Types::Async::SharedTask<QImage> GetUserProfile(Data::AuthenticatedUser user) = 0;
    // One picture per user of the document other than the signed-in one, in
    // the record's order, fetched one after another; empty for a blank id or
    // a document that cannot be had.
    virtual Shared::Types::Async::SharedTask<QList<QImage>> GetUserProfiles(QString documentId) = 0;
    // The same over the record's users with recent activity.
    virtual Shared::Types::Async::SharedTask<QList<QImage>> GetUserProfiles(Data::DocumentMetaDataDto document) = 0;
    // From the cached list only; none when it is not listed.
    virtual Shared::Types::Async::SharedTask<std::optional<Data::DocumentMetaDataDto>> GetMetaDataDto(QString id) = 0;
    // Refreshed from the service first; none when the cache still has none.
    virtual Shared::Types::Async::SharedTask<std::optional<Data::DocumentDto>> GetLatestDocumentDto(QString id) = 0;
};

} // namespace Kestrova::Cloud::Services
