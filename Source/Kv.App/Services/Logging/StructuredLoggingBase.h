#pragma once

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::Services::Logging {

// The six levels of a structured event; Debug is never produced.
enum class StructuredLevel
{
    Verbose,
    Debug,
    Information,
    Warning,
    Error,
    Fatal,
};

// Numbers threads 1, 2, ... in the order they first write an event.
class ThreadIdEnricher
{
public:
    static int Current();
};

// The values every event of a sink carries for its life.
struct StructuredLoggingIdentity
{
    QString UserId;
    QString Version;
    QString OSVersion;
    QString Environment;
    // "STORE", "WEB" or "ENTERPRISE".
    QString Release;
};

using NamedValues = std::vector<std::pair<QString, QString>>;

struct StructuredEvent
{
    QDateTime Time;
    StructuredLevel Level = StructuredLevel::Information;
    QString Message;
    // The caller's table; none when the caller gave none.
    std::optional<Shared::Diagnostics::Logging::LogProperties> Properties;
    QString FileName;
    QString Member;
    int LineNumber = 0;
    NamedValues Context;
    int ThreadId = 0;
    bool HasException = false;
    bool IsHandled = false;
    QString ExceptionType;
    // Type, message and what the error carries.
    QString ExceptionText;
};

// Turns facade entries into structured events with the fixed properties, the
// caller's origin and a snapshot of the context, and hands those at or above
// the live level to the sink's Emit. Context is copied and changed under one
// lock, so a snapshot never sees half an update.
class StructuredLoggingBase : public Shared::Diagnostics::Logging::ILoggingService
{
public:
    using Clock = std::function<QDateTime()>;

    Shared::Diagnostics::Logging::SeverityLevel MinimumLevel() const override { return _minimumLevel.load(); }
    // Takes effect from the next event.
    void SetMinimumLevel(Shared::Diagnostics::Logging::SeverityLevel level);

    void Write(Shared::Diagnostics::Logging::SeverityLevel level, const QString& message,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void SetContext(const QString& property, const QVariant& value) override;

    static StructuredLevel ToStructuredLogLevel(Shared::Diagnostics::Logging::SeverityLevel level);
    // "VRB", "DBG", "INF", "WRN", "ERR", "FTL".
    static QString LevelText(StructuredLevel level);
    // The file-name part of a source path, either separator; empty for none.
    static QString FileNameOf(const QString& filePath);

    const StructuredLoggingIdentity& Identity() const { return _identity; }

protected:
    explicit StructuredLoggingBase(StructuredLoggingIdentity identity, Clock now = {});

    virtual void Emit(StructuredEvent&& event) = 0;
    // False when Emit would drop an event of this level anyway (a full
    // queue): the event is then not built at all.
    virtual bool Accepts(StructuredLevel) const { return true; }

private:
    bool Passes(StructuredLevel level) const { return static_cast<int>(level) >= static_cast<int>(_levelSwitch.load()); }
    StructuredEvent Begin(StructuredLevel level, const Shared::Diagnostics::Logging::LogProperties* properties,
                          const QString& filePath, const QString& member, int lineNumber) const;

    StructuredLoggingIdentity _identity;
    Clock _now;
    std::atomic<Shared::Diagnostics::Logging::SeverityLevel> _minimumLevel{Shared::Diagnostics::Logging::SeverityLevel::Error};
    std::atomic<StructuredLevel> _levelSwitch{StructuredLevel::Information};
    mutable std::mutex _contextMutex;
    NamedValues _context;
    // Lets a write skip the lock while there is no context, as is usual.
    std::atomic<bool> _hasContext{false};
};

} // namespace Kestrova::Services::Logging
