#pragma once

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Diagnostics/Logging/LogBuilder.h"

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <vector>

namespace Kestrova::Shared::Diagnostics::Logging {

// The process-wide logging facade: hands every entry to each attached sink,
// in attachment order. The caller's file, member and line come from the
// default std::source_location argument; callers never pass them.
//
//   Logger::Write(SeverityLevel::Warning, "Unable to get font size from annotation");
//   catch (...) { Logger::Write(std::current_exception(), true, "Unable to open the file"); }
//
// A sink that throws is noted on stderr and skipped for that entry; the
// other sinks still receive it. Error entries have token-like values redacted
// and long texts cut before any sink sees them.
class Logger
{
public:
    static void Attach(const std::shared_ptr<ILoggingService>& service);
    static void Detach(const std::shared_ptr<ILoggingService>& service);

    // The first attached sink of kind T, or null.
    template <typename T>
    static std::shared_ptr<T> GetLogger()
    {
        for (const auto& service : *Services()) {
            if (auto match = std::dynamic_pointer_cast<T>(service))
                return match;
        }
        return nullptr;
    }

    static void Write(SeverityLevel level, const QString& message,
                      const std::optional<LogProperties>& properties = std::nullopt,
                      std::source_location where = std::source_location::current());
    // The message is produced at most once, and only when some sink records
    // the level.
    static void Write(SeverityLevel level, const std::function<QString()>& message,
                      const std::optional<LogProperties>& properties = std::nullopt,
                      std::source_location where = std::source_location::current());
    static void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo = {},
                      const std::optional<LogProperties>& properties = std::nullopt,
                      std::source_location where = std::source_location::current());

    static void SetContext(const QString& property, const QVariant& value);

    // "{0} - {1} - {2} - Line:{3} - {4}": level, file name, member, line,
    // message; then " - " and the properties when a map is given.
    static QString CreateMessage(SeverityLevel level, const QString& message, const LogProperties* properties = nullptr,
                                 const QString& filePath = {}, const QString& member = {}, int lineNumber = 0);
    // The same line for an error entry: level Error when handled, Critical
    // when not; the message is otherInfo, " - " and the cleaned error text.
    static QString CreateMessage(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo = {},
                                 const LogProperties* properties = nullptr, const QString& filePath = {},
                                 const QString& member = {}, int lineNumber = 0);
    static QString CleanExceptionMessage(const QString& message);

    static LogBuilder Log();
    static LogBuilder WithProperty(const QString& propertyName, const LogValue& propertyValue);
    static LogBuilder WithException(std::exception_ptr e, bool isHandled = true);
    static LogBuilder AsCritical(const QString& description);
    static LogBuilder AsError(const QString& description);
    static LogBuilder AsWarning(const QString& description);
    static LogBuilder AsInformation(const QString& description);
    static LogBuilder AsVerbose(const QString& description);

private:
    using ServiceList = std::vector<std::shared_ptr<ILoggingService>>;

    // A snapshot: Attach and Detach replace the list as a whole.
    static std::shared_ptr<const ServiceList> Services();
    static QString CreatePropertyMessage(const LogProperties* properties);
};

} // namespace Kestrova::Shared::Diagnostics::Logging
