#pragma once

#include "Kv.Cloud/Services/IDownloadOperations.h"
#include "Kv.Cloud/Services/IPollOperations.h"
#include "Kv.Cloud/Services/ISocketOperations.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/Cloud/CloudStateStub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>

namespace Kestrova::Cloud::Testing {

// Online or not as the test says; a change is announced as the cloud state does.
class SwitchableCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    explicit SwitchableCloudState(bool online = true, QString userId = QStringLiteral("ada"))
        : CloudStateStub(std::move(userId)), _online(online)
    {
    }
    bool IsAvailableOnlineApi() const override { return _online.load(); }
    void SetOnline(bool online)
    {
        _online = online;
        PropertyChanged.Raise(QStringLiteral("IsAvailableOnlineApi"));
    }
    int32_t AnnotationProcessingVersion() const override { return _version.load(); }
    void SetAnnotationProcessingVersion(int32_t version) override { _version = version; }

private:
    std::atomic<bool> _online;
    std::atomic<int32_t> _version{0};
};

// Runs the event loop until done() holds; generous, for a loaded machine.
inline bool WaitUntilHolds(const std::function<bool()>& done, int milliseconds = 20000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// What was started and stopped, in order, as "start:<type>:<doc>" and
// "stop:<type>:<doc>", with the resources running now.
class StartStopLog
{
public:
    void Add(const char* what, const Services::CloudResource& resource)
    {
        std::lock_guard guard(_mutex);
        const bool start = qstrcmp(what, "start") == 0;
        _lines.append(QStringLiteral("%1:%2:%3").arg(QString::fromLatin1(what)).arg(static_cast<int>(resource.Type)).arg(resource.DocumentId));
        if (start) {
            if (_running.contains(resource))
                ++_doubleStarts;
            _running.insert(resource);
        } else {
            _running.remove(resource);
        }
    }
    QStringList Lines() const
    {
        std::lock_guard guard(_mutex);
        return _lines;
    }
    bool IsRunning(const Services::CloudResource& resource) const
    {
        std::lock_guard guard(_mutex);
        return _running.contains(resource);
    }
    int DoubleStarts() const
    {
        std::lock_guard guard(_mutex);
        return _doubleStarts;
    }

private:
    mutable std::mutex _mutex;
    QStringList _lines;
    QSet<Services::CloudResource> _running;
    int _doubleStarts = 0;
};

// Starts and stops into a log; the next starts can be made to fail.
class RecordingPollOperations final : public Services::IPollOperations
{
public:
    explicit RecordingPollOperations(std::shared_ptr<StartStopLog> log) : Log(std::move(log)) {}

    Shared::Types::Async::SharedTask<void> StartResource(Services::CloudResource resource) override
    {
        if (FailingStarts.fetch_sub(1) > 0)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("poll start failed"));
        Log->Add("start", resource);
        co_return;
    }
    Shared::Types::Async::SharedTask<void> StopResource(Services::CloudResource resource) override
    {
        Log->Add("stop", resource);
        co_return;
    }

    std::shared_ptr<StartStopLog> Log;
    std::atomic<int> FailingStarts{0};
};

// Listens to the kinds it is given; its log lines read "socket-start" and "socket-stop".
class RecordingSocketOperations final : public Services::ISocketOperations
{
public:
    RecordingSocketOperations(std::shared_ptr<StartStopLog> log, QSet<Enumerations::CloudResourceType> kinds)
        : Log(std::move(log)), Kinds(std::move(kinds))
    {
    }
    bool CanHandle(const Services::CloudResource& resource) const override { return Kinds.contains(resource.Type); }
    Shared::Types::Async::SharedTask<void> StartResource(Services::CloudResource resource) override
    {
        Log->Add("socket-start", resource);
        co_return;
    }
    Shared::Types::Async::SharedTask<void> StopResource(Services::CloudResource resource) override
    {
        Log->Add("socket-stop", resource);
        co_return;
    }

    std::shared_ptr<StartStopLog> Log;
    QSet<Enumerations::CloudResourceType> Kinds;
};

// Counts refreshes by document id; a document id in Failing fails with Failure().
class CountingDownloadOperations final : public Services::IDownloadOperations
{
public:
    Shared::Types::Async::SharedTask<void> Refresh(Services::CloudResource resource) override
    {
        {
            std::lock_guard guard(_mutex);
            _order.append(resource.DocumentId);
        }
        if (Failing.contains(resource.DocumentId) && Failure)
            Failure();
        co_return;
    }
    QStringList Order() const
    {
        std::lock_guard guard(_mutex);
        return _order;
    }
    void Clear()
    {
        std::lock_guard guard(_mutex);
        _order.clear();
    }

    QSet<QString> Failing;
    std::function<void()> Failure;

private:
    mutable std::mutex _mutex;
    QStringList _order;
};

} // namespace Kestrova::Cloud::Testing
