/*
 * Builds one structured event from each logging call that passes the level test and hands it to
 * the derived sink's Emit. Both Write overloads take the same path: map the level, ask Passes and
 * Accepts, let Begin fill the common fields, add their own and move the event out. Writers on
 * different threads share the atomic level switch and the context list, which has its own mutex
 * and a flag for the empty case. Thread numbers and the last file name are kept per thread and
 * need no lock.
 */
#include "Kv.App/Services/Logging/StructuredLoggingBase.h"

#include "Kv.App/Services/Metrics/ExceptionDescription.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services::Logging {

using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;

int ThreadIdEnricher::Current()
{
    // Only the counter is shared between threads. It never goes back, so a number is not given
    // again after its thread ends.
    static std::atomic<int> next{0};
    thread_local int id = 0;
    // 0 means not numbered yet; the pre-increment makes the first number 1.
    if (id == 0)
        id = ++next;
    return id;
}

StructuredLoggingBase::StructuredLoggingBase(StructuredLoggingIdentity identity, Clock now)
    : _identity(std::move(identity))
    // UTC on the caller's thread: local time asks the time zone on every
    // call, and the writers turn it local when they print it.
    , _now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
    // Replaces the switch's initial Information with the level mapped from _minimumLevel, so both
    // agree before the first write.
    _levelSwitch.store(ToStructuredLogLevel(_minimumLevel.load()));
}

void StructuredLoggingBase::SetMinimumLevel(SeverityLevel level)
{
    _minimumLevel.store(level);
    // Passes reads only this mapped copy, so a change of _minimumLevel alone would filter nothing.
    _levelSwitch.store(ToStructuredLogLevel(level));
}

StructuredLevel StructuredLoggingBase::ToStructuredLogLevel(SeverityLevel level)
{
    switch (level) {
    case SeverityLevel::Verbose: return StructuredLevel::Verbose;
    case SeverityLevel::Information: return StructuredLevel::Information;
    case SeverityLevel::Warning: return StructuredLevel::Warning;
    case SeverityLevel::Error: return StructuredLevel::Error;
    case SeverityLevel::Critical: return StructuredLevel::Fatal;
    }
    // Reached only by a value outside the enum. Verbose ranks lowest, so such an entry is dropped
    // unless the switch is at Verbose too.
    return StructuredLevel::Verbose;
}

QString StructuredLoggingBase::LevelText(StructuredLevel level)
{
    switch (level) {
    case StructuredLevel::Verbose: return QStringLiteral("VRB");
    case StructuredLevel::Debug: return QStringLiteral("DBG");
    case StructuredLevel::Information: return QStringLiteral("INF");
    case StructuredLevel::Warning: return QStringLiteral("WRN");
    case StructuredLevel::Error: return QStringLiteral("ERR");
    case StructuredLevel::Fatal: return QStringLiteral("FTL");
    }
    return QStringLiteral("VRB");
}

QString StructuredLoggingBase::FileNameOf(const QString& filePath)
{
    if (filePath.isEmpty())
        return QStringLiteral("");
    // The later separator wins, so mixed paths work: in "C:\src/a.cpp" they stand at 2 and 6, and
    // mid(7) gives "a.cpp". With no separator both searches give -1, and mid(0) keeps the whole
    // text.
    const qsizetype slash = std::max(filePath.lastIndexOf(QLatin1Char('/')), filePath.lastIndexOf(QLatin1Char('\\')));
    return filePath.mid(slash + 1);
}

namespace {

// A thread's last source path and its file name: a caller's path is one
// shared text, so the name is cut once, not by every sink on every write.
// The held copy keeps the path's characters alive, so the same address is
// the same text.
QString StructuredFileNameOf(const QString& filePath)
{
    struct Last
    {
        QString Path;
        QString Name;
    };
    thread_local Last last;
    // Compares address and length, not characters. The length matters because two texts may start
    // at the same address and end at different places.
    if (!filePath.isEmpty() && filePath.constData() == last.Path.constData() && filePath.size() == last.Path.size())
        return last.Name;
    // The name is set before the path: if cutting it throws, the old path stays and cannot match a
    // name that isn't its own.
    last.Name = StructuredLoggingBase::FileNameOf(filePath);
    last.Path = filePath;
    return last.Name;
}

} // namespace

StructuredEvent StructuredLoggingBase::Begin(StructuredLevel level, const LogProperties* properties,
                                             const QString& filePath, const QString& member, int lineNumber) const
{
    StructuredEvent event;
    event.Time = _now();
    event.Level = level;
    if (properties)
        event.Properties = *properties;
    event.FileName = StructuredFileNameOf(filePath);
    event.Member = member;
    event.LineNumber = lineNumber;
    // The acquire load pairs with the release stores in SetContext. The flag only decides whether
    // to take the lock; the copy itself is made under the mutex.
    if (_hasContext.load(std::memory_order_acquire)) {
        std::lock_guard lock(_contextMutex);
        event.Context = _context;
    }
    event.ThreadId = ThreadIdEnricher::Current();
    return event;
}

void StructuredLoggingBase::Write(SeverityLevel level, const QString& message, const LogProperties* properties,
                                  const QString& filePath, const QString& member, int lineNumber)
{
    const StructuredLevel mapped = ToStructuredLogLevel(level);
    // Tested before Begin, so a rejected entry costs no clock call, property copy or context lock.
    if (!Passes(mapped) || !Accepts(mapped))
        return;
    try {
        StructuredEvent event = Begin(mapped, properties, filePath, member, lineNumber);
        event.Message = message;
        Emit(std::move(event));
    } catch (...) {
        // A sink never fails the caller: the event is lost.
    }
}

void StructuredLoggingBase::Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
                                  const LogProperties* properties, const QString& filePath, const QString& member,
                                  int lineNumber)
{
    // Handling decides the level: with the switch at Fatal, a handled exception (Error, 4) is
    // dropped and an unhandled one (Fatal, 5) passes.
    const StructuredLevel mapped = isHandled ? StructuredLevel::Error : StructuredLevel::Fatal;
    if (!Passes(mapped) || !Accepts(mapped))
        return;
    // Covers describing the exception as well as Emit, so a throw in either loses the event and
    // does not reach the caller.
    try {
        StructuredEvent event = Begin(mapped, properties, filePath, member, lineNumber);
        const auto description = Metrics::ExceptionDescription::Of(exception);
        event.HasException = true;
        event.IsHandled = isHandled;
        event.ExceptionType = description.FullTypeName;
        // Redaction comes last, so it sees the text in the form the event will carry.
        event.ExceptionText = Shared::Diagnostics::Logging::LogRedaction::Redact(
            Shared::Diagnostics::Logging::Logger::CleanExceptionMessage(Shared::Diagnostics::Exception::ToString(exception)));
        event.Message = otherInfo.isEmpty() ? QStringLiteral("Exception occurred - %1").arg(description.FullTypeName) : otherInfo;
        Emit(std::move(event));
    } catch (...) {
    }
}

void StructuredLoggingBase::SetContext(const QString& property, const QVariant& value)
{
    std::lock_guard lock(_contextMutex);
    // Searching first keeps one entry per property: a repeated name overwrites its value in place,
    // and a new one goes to the end.
    auto found = std::find_if(_context.begin(), _context.end(), [&](const auto& entry) { return entry.first == property; });
    if (!value.isValid() || value.isNull()) {
        if (found != _context.end())
            _context.erase(found);
        // Removing the last entry turns the flag off, and later writes skip the lock again.
        // Removing an unknown name changes nothing.
        _hasContext.store(!_context.empty(), std::memory_order_release);
        return;
    }
    if (found != _context.end())
        found->second = value.toString();
    else
        _context.emplace_back(property, value.toString());
    _hasContext.store(true, std::memory_order_release);
}

} // namespace Kestrova::Services::Logging
