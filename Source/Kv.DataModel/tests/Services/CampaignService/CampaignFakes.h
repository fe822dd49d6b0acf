#pragma once

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/TelemetryCollector.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <mutex>
#include <vector>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Kestrova::Testing::Campaign {

using Kestrova::Testing::TelemetryCollector;

// A device whose connection the test switches.
class SwitchableConnection final : public FixedOperatingSystemInfo
{
public:
    explicit SwitchableConnection(bool online)
        : _online(online)
    {
    }
    bool HasInternetConnection() const override { return _online.load(); }
    void SetHasInternetConnection(bool value) override
    {
        _online = value;
        HasInternetConnectionChanged.Raise(this);
    }
    QString DeviceFamily() const override { return QStringLiteral("Desktop"); }
    QString DeviceManufacturer() const override { return QStringLiteral("Framework"); }
    QString DeviceModel() const override { return QStringLiteral("Laptop 13"); }
    QVersionNumber OperatingSystemVersion() const override { return QVersionNumber(6, 8, 0); }

private:
    std::atomic<bool> _online;
};

// Installs virtual time for one test. Steps moves it a millisecond at a
// time while a timer waits, so each timer fires at its own deadline, and
// holds still while the code under test runs on the thread pool.
class VirtualClock
{
public:
    VirtualClock()
        : Time(std::make_shared<Shared::Types::Async::VirtualTimeSource>())
        , _previous(Shared::Types::Async::TimeSource::SetCurrent(Time))
    {
    }
    ~VirtualClock() { Shared::Types::Async::TimeSource::SetCurrent(_previous); }

    // True once done() holds; false when nothing moves within a generous
    // real bound.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(60))
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < until) {
            if (done())
                return true;
            if (Time->PendingCount() > 0) {
                // Until a timer fires or done() holds: the work a fired timer
                // starts on other threads can set a new one at once, which
                // leaves the count as it was and would run the clock past it.
                const auto pending = Time->PendingCount();
                while (Time->PendingCount() == pending && !done())
                    Time->Advance(std::chrono::milliseconds(1));
            } else {
                // Flows awaited on this thread come back through its events.
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        return done();
    }

    std::chrono::milliseconds Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Time->Now() - _start);
    }

    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
    Shared::Types::Async::ITimeSource::Clock::time_point _start = Time->Now();
};

// A log sink the thread pool may write to while the test reads.
class LockedLog final : public Shared::Diagnostics::Logging::ILoggingService
{
public:
    struct Entry
    {
        Shared::Diagnostics::Logging::SeverityLevel Level;
        bool IsError = false;
        QString Message;
        // "name=value;" for each property.
        QString Properties;
        Shared::Diagnostics::Logging::LogProperties Values;
    };

    static Entry Make(Shared::Diagnostics::Logging::SeverityLevel level, bool isError, const QString& message,
                      const Shared::Diagnostics::Logging::LogProperties* properties)
    {
        Entry entry{level, isError, message, QString(), {}};
        if (properties) {
            entry.Values = *properties;
            for (const auto& [name, value] : *properties)
                entry.Properties += name + QLatin1Char('=') + value + QLatin1Char(';');
        }
        return entry;
    }

    LockedLog() = default;

    Shared::Diagnostics::Logging::SeverityLevel MinimumLevel() const override
    {
        return Shared::Diagnostics::Logging::SeverityLevel::Verbose;
    }
    void Write(Shared::Diagnostics::Logging::SeverityLevel level, const QString& message,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString&, const QString&, int) override
    {
        std::lock_guard lock(_mutex);
        _entries.push_back(Make(level, false, message, properties));
    }
    void Write(const std::exception_ptr&, bool, const QString& otherInfo,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString&, const QString&, int) override
    {
        std::lock_guard lock(_mutex);
        _entries.push_back(Make(Shared::Diagnostics::Logging::SeverityLevel::Error, true, otherInfo, properties));
    }
    void SetContext(const QString&, const QVariant&) override {}

    std::vector<Entry> Entries() const
    {
        std::lock_guard lock(_mutex);
        return _entries;
    }
    std::vector<Entry> With(const QString& message) const
    {
        std::vector<Entry> found;
        for (const auto& entry : Entries())
            if (entry.Message == message)
                found.push_back(entry);
        return found;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

// Attaches a LockedLog for one scope.
class AttachedLog
{
public:
    AttachedLog()
        : Log(std::make_shared<LockedLog>())
    {
        Shared::Diagnostics::Logging::Logger::Attach(Log);
    }
    ~AttachedLog() { Shared::Diagnostics::Logging::Logger::Detach(Log); }
    std::shared_ptr<LockedLog> Log;
};

// The reporting transport over a local collector, consent given and both
// campaign addresses set unless a test says otherwise.
class CollectorRig
{
public:
    explicit CollectorRig(bool consent = true)
        : Gate(std::make_shared<Services::Telemetry::TelemetryGate>(consent))
    {
        const QString address = Collector.Address();
        Transport = std::make_shared<Services::Telemetry::TelemetryTransport>(
            Gate, std::make_shared<Services::Telemetry::TelemetryOutbox>(Dir.path()),
            [address](Services::Telemetry::TelemetryChannel channel) {
                using Services::Telemetry::TelemetryChannel;
                return channel == TelemetryChannel::CampaignEvents || channel == TelemetryChannel::CampaignProfiles
                           ? address
                           : QString();
            });
    }

    QByteArray Outbox() const
    {
        QFile file(Dir.filePath(QStringLiteral("outbox.jsonl")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray PartOf(const TelemetryCollector::Request& request, const QByteArray& name)
    {
        for (const auto& part : request.Parts)
            if (part.Name == name)
                return part.Body;
        return QByteArray("<absent>");
    }
    static std::vector<QByteArray> PartNames(const TelemetryCollector::Request& request)
    {
        std::vector<QByteArray> names;
        for (const auto& part : request.Parts)
            names.push_back(part.Name);
        return names;
    }

    QTemporaryDir Dir;
    TelemetryCollector Collector;
    std::shared_ptr<Services::Telemetry::TelemetryGate> Gate;
    std::shared_ptr<Services::Telemetry::TelemetryTransport> Transport;
};

// Waits in real time for work on other threads, within a generous bound.
inline bool Eventually(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(20))
{
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
        if (done())
            return true;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

} // namespace Kestrova::Testing::Campaign
