/*
 * Turns recurring failures and web requests into Logger entries under fixed event names. The
 * methods gather their arguments into a LogProperties map and pass it to Logger::Write together
 * with the caller's source location. Free-form values go through LogRedaction on the way, except
 * on the exception path, where the map is passed on as it is. Nothing is kept between calls.
 */
#include "Kv.Shared.Diagnostics/Logging/Logging.h"

#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"

namespace Kestrova::Shared::Diagnostics::Logging {

void Logging::TrackWebServiceException(const QString& uri, const QString& response, const QString& correlationId,
                                       const std::exception_ptr& exception, std::source_location where)
{
    LogProperties properties;
    properties.Add(UriPropertyName, uri);
    properties.Add(ResponsePropertyName, response);
    properties.Add(CorrelationPropertyName, correlationId);
    // The location must be handed on explicitly below: left to its default in the Logger call, it
    // would name a line of this function instead of the caller's.
    const QString name = QStringLiteral("WebServiceException");
    // The error write redacts on its own.
    if (exception)
        Logger::Write(exception, true, name, properties, where);
    else
        Logger::Write(SeverityLevel::Error, name, LogRedaction::Redact(properties), where);
}

void Logging::TrackSerializationFailedEvent(const std::type_info& type, const QString& message, const QString& json,
                                            std::source_location where)
{
    LogProperties properties;
    properties.Add(TypePropertyName, TypeNames::FullName(type));
    properties.Add(MessagePropertyName, message);
    properties.Add(JsonPropertyName, json);
    Logger::Write(SeverityLevel::Error, QStringLiteral("SerializationFailed"), LogRedaction::Redact(properties), where);
}

void Logging::TrackWebEvent(const QString& uri, const QString& type, const QString& correlationId,
                            std::source_location where)
{
    LogProperties properties;
    properties.Add(UriPropertyName, uri);
    properties.Add(TypePropertyName, type);
    properties.Add(CorrelationPropertyName, correlationId);
    Logger::Write(SeverityLevel::Information, QStringLiteral("WebRequest"), LogRedaction::Redact(properties), where);
}

void Logging::TrackEvent(SeverityLevel level, const QString& name, const QStringList& args, std::source_location where)
{
    LogProperties properties;
    // For two arguments the names are Property0 and Property1; an empty list still passes an empty
    // map rather than nullopt.
    for (qsizetype i = 0; i < args.size(); ++i)
        properties.Add(QStringLiteral("Property%1").arg(i), args[i]);
    Logger::Write(level, name, LogRedaction::Redact(properties), where);
}

void Logging::TrackDataToDtoTranslationFailedEvent(const std::type_info& type, std::source_location where)
{
    LogProperties properties;
    // The single value is a type name, not caller data, and goes to Logger without a redaction
    // step here.
    properties.Add(TypePropertyName, TypeNames::FullName(type));
    Logger::Write(SeverityLevel::Error, QStringLiteral("DataToDtoTranslationFailed"), properties, where);
}

} // namespace Kestrova::Shared::Diagnostics::Logging
