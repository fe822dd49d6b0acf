#pragma once

#include "Kv.DataModel/Cloud/Data/SocketRecords.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud {
class IDataRepository;
}

namespace Kestrova::Cloud::Services {

class IDownloadOperations;

// What the notification hub's messages do to the cache, to cached resources
// and to the cloud state. Each runs on its own and catches nothing: a
// failing step ends the message there.
class ReceivedDataHandlers
{
public:
    // Throws ArgumentNullException ("dataRepository", "appCloudState", "downloadOperations").
    ReceivedDataHandlers(std::shared_ptr<IDataRepository> dataRepository,
                         std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                         std::shared_ptr<IDownloadOperations> downloadOperations);

    Shared::Types::Async::SharedTask<void> HandleDocumentsData(Data::RootSocketDto message);
    Shared::Types::Async::SharedTask<void> HandleBroadcastData(Data::RootSocketDto message);
    Shared::Types::Async::SharedTask<void> HandleSignatureSelfData(Data::RootSocketDto message);
    Shared::Types::Async::SharedTask<void> HandleBookmarkData(Data::RootSocketDto message);
    Shared::Types::Async::SharedTask<void> HandleCalibrationData(Data::RootSocketDto message);

    // The time recorded as last accessed or modified.
    std::function<QDateTime()> UtcNow = [] { return QDateTime::currentDateTimeUtc(); };

private:
    QString MyId() const;
    Shared::Types::Async::SharedTask<void> AddListEntry(const Data::Document::DocumentSocketDto& payload);
    // The full record's change, skipped while no record is cached.
    Shared::Types::Async::SharedTask<void> SetRecordProperty(QString documentId,
                                                             std::function<void(Data::DocumentDto&)> setter);

    std::shared_ptr<IDataRepository> _dataRepository;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<IDownloadOperations> _downloadOperations;
};

} // namespace Kestrova::Cloud::Services
