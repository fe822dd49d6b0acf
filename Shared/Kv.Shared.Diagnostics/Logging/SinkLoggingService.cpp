/*
 * Filters log entries by severity, merges in stored context values and writes the resulting line
 * to a spdlog sink. Both Write overloads take the same path: level check, WithContext for the
 * merged properties, Logger::CreateMessage for the text, Emit for the output. The context map is
 * read and replaced under _contextMutex, while the minimum level is atomic and needs no lock.
 */
#include "Kv.Shared.Diagnostics/Logging/SinkLoggingService.h"


#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>


namespace Kestrova::Shared::Diagnostics::Logging {

namespace {

spdlog::level::level_enum ToSpdlog(SeverityLevel level)
{
    switch (level) {
    case SeverityLevel::Verbose: return spdlog::level::trace;
    case SeverityLevel::Information: return spdlog::level::info;
    case SeverityLevel::Warning: return spdlog::level::warn;
    case SeverityLevel::Error: return spdlog::level::err;
    case SeverityLevel::Critical: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

} // namespace

SinkLoggingService::SinkLoggingService(std::shared_ptr<spdlog::sinks::sink> sink, SeverityLevel minimumLevel)
    : _minimumLevel(minimumLevel)
    // Not registered with spdlog's global registry: several instances may live at once.
    , _logger(std::make_shared<spdlog::logger>("Kv", std::move(sink)))
{
    // %v is the finished CreateMessage line, which already names the level, so the pattern adds
    // just the time and thread id.
    _logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%t] %v");
    // spdlog's default level would drop trace entries; _minimumLevel does the filtering, so this
    // logger must let everything through.
    _logger->set_level(spdlog::level::trace);
}

SinkLoggingService::~SinkLoggingService() = default;

void SinkLoggingService::Flush() { _logger->flush(); }

ConsoleLoggingService::ConsoleLoggingService(SeverityLevel minimumLevel)
    : SinkLoggingService(std::make_shared<spdlog::sinks::stderr_sink_mt>(), minimumLevel)
{
}

void SinkLoggingService::Write(SeverityLevel level, const QString& message, const LogProperties* properties,
                                  const QString& filePath, const QString& member, int lineNumber)
{
    // Checked first so that a rejected entry costs no context copy and no formatting.
    if (level < _minimumLevel)
        return;
    const auto all = WithContext(properties);
    Emit(level, Logger::CreateMessage(level, message, all ? &*all : nullptr, filePath, member, lineNumber));
}

void SinkLoggingService::Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
                                  const LogProperties* properties, const QString& filePath, const QString& member,
                                  int lineNumber)
{
    const SeverityLevel level = isHandled ? SeverityLevel::Error : SeverityLevel::Critical;
    if (level < _minimumLevel)
        return;
    const auto all = WithContext(properties);
    Emit(level, Logger::CreateMessage(exception, isHandled, otherInfo, all ? &*all : nullptr, filePath, member,
                                      lineNumber));
}

void SinkLoggingService::SetContext(const QString& property, const QVariant& value)
{
    std::lock_guard lock(_contextMutex);
    LogProperties next;
    // Rebuilds the map without the old value, so a name set again moves to the end and a null
    // value simply removes it.
    for (const auto& [name, text] : _context) {
        if (name != property)
            next.Add(name, text);
    }
    if (!value.isNull())
        next.Add(property, value.toString());
    _context = std::move(next);
}

std::optional<LogProperties> SinkLoggingService::WithContext(const LogProperties* properties) const
{
    std::lock_guard lock(_contextMutex);
    // Having no map stays distinct from having an empty one, because CreateMessage appends a
    // properties part when it is given a map.
    if (_context.IsEmpty())
        return properties ? std::optional(*properties) : std::nullopt;
    LogProperties all = properties ? *properties : LogProperties();
    for (const auto& [name, value] : _context) {
        if (!all.Contains(name))
            all.Add(name, value);
    }
    return all;
}

void SinkLoggingService::Emit(SeverityLevel level, const QString& line)
{
    // utf8 must outlive the log call, since the view only points into it. Passing a view instead
    // of a format string keeps braces in messages literal.
    const QByteArray utf8 = line.toUtf8();
    _logger->log(ToSpdlog(level), spdlog::string_view_t(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace Kestrova::Shared::Diagnostics::Logging
