#pragma once

#include "Kv.Cloud/Services/AnnotationUploadTracker.h"
#include "Kv.DataModel/Cloud/Data/SocketRecords.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Cloud {
class IDataRepository;
}

namespace Kestrova::Cloud::Services {

// Applies the annotation change records the hub pushes to the cache: the
// edits to the cached annotations, this user's saved commands acknowledged,
// and on a revision conflict the newest sent command put back to be sent
// again at the service's revision.
class AnnotationChangeProcessor
{
public:
    // The lock a page's service records are written under, shared with the refresh.
    using PageLock = std::function<Shared::Types::Async::AsyncLock<>::LockAwaiter(const QString& documentId,
                                                                                   const QString& pageId)>;

    // Throws ArgumentNullException ("dataRepository"). With uploads, the
    // upload service's, a conflict that comes before its upload's answer is
    // left to that service, and one of another client's upload is ignored.
    explicit AnnotationChangeProcessor(std::shared_ptr<IDataRepository> dataRepository, PageLock lockPage = {},
                                       std::shared_ptr<AnnotationUploadTracker> uploads = {});

    // One batch, page by page in the order of their first records; a failing
    // cache call ends the batch there, with what was written kept.
    Shared::Types::Async::SharedTask<void> DoProcessAnnotations(QList<Data::Annotation::AnnotationSocketDto> records);

private:
    Shared::Types::Async::SharedTask<void> ProcessPage(QString documentId, QString pageId,
                                                       QList<Data::Annotation::AnnotationSocketDto> records);

    std::shared_ptr<IDataRepository> _dataRepository;
    PageLock _lockPage;
    std::shared_ptr<AnnotationUploadTracker> _uploads;
};

} // namespace Kestrova::Cloud::Services
