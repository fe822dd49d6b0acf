#include "Kv.Shared.Services/Storage/StorageWork.h"

namespace Kestrova::Shared::Services::Storage {

QThreadPool* StorageWork::Pool()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool();   // lives as long as the process
        created->setMaxThreadCount(16);
        created->setObjectName(QStringLiteral("StoragePool"));
        return created;
    }();
    return pool;
}

} // namespace Kestrova::Shared::Services::Storage
