#pragma once

#include "Kv.App/Services/Contracts/IMetricEvents.h"
#include "Kv.App/Services/Contracts/IStartupMetricsDiskCache.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <memory>
#include <mutex>

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}

namespace Kestrova::Services {

// "StartupCache.dat" at the top of the local data folder: one record and a
// CR LF per start-up event of this launch, deleted once start-up completed.
// A file a launch left is the trace of one that never completed: the next
// launch reports its lines as a failed start-up. One access at a time.
class StartupMetricsDiskCache final : public IStartupMetricsDiskCache
{
public:
    static constexpr const char* FileName = "StartupCache.dat";

    // Throws ArgumentNullException ("metricsService", "localStateFolder").
    StartupMetricsDiskCache(std::shared_ptr<IMetricEvents> metricsService,
                            std::shared_ptr<Shared::Services::Storage::IDirectory> localStateFolder);

    Shared::Types::Async::SharedTask<void> Initialise() override;
    Shared::Types::Async::SharedTask<void> Append(std::shared_ptr<const IStartupEvent> event) override;
    Shared::Types::Async::SharedTask<void> Discard() override;

    // The records of a file's text: empty lines dropped, others as they are.
    static QStringList RecordsOf(const QByteArray& content);
    const std::shared_ptr<Shared::Services::Storage::IDirectory>& Folder() const { return _localStateFolder; }

private:
    Shared::Types::Async::SharedTask<void> ProcessFileFromPreviousSession();
    std::shared_ptr<Shared::Services::Storage::IFile> CacheFile() const;

    std::shared_ptr<IMetricEvents> _metricsService;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _localStateFolder;
    bool _isDiscarded = false;
    mutable std::mutex _fileMutex;
    std::shared_ptr<Shared::Services::Storage::IFile> _cacheFile;
    Shared::Types::Async::AsyncLock<> _semaphore;
};

} // namespace Kestrova::Services
