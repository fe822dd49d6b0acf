#pragma once

#include "Kv.DataModel/Services/NewCacheService/ICacheService.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

namespace Kestrova::Services {

// Every operation on one key, from any instance, runs alone; other keys do
// not wait.
class CacheService final : public ICacheService
{
public:
    using ICacheService::Load;
    using ICacheService::Save;

    Shared::Types::Async::SharedTask<QByteArray> Load(QString key, std::shared_ptr<IDirectory> folder) override;
    Shared::Types::Async::SharedTask<void> Save(QString key, QByteArray data, std::shared_ptr<IDirectory> folder) override;
    Shared::Types::Async::SharedTask<bool> Exists(QString key, std::shared_ptr<IDirectory> folder) override;
    Shared::Types::Async::SharedTask<bool> Delete(QString key, std::shared_ptr<IDirectory> folder) override;

    // The process-wide lock of the keys.
    static Shared::Types::Async::AsyncLock<QString>& KeyLock();

private:
    static void CheckArguments(const QString& key, const std::shared_ptr<IDirectory>& folder);
};

} // namespace Kestrova::Services
