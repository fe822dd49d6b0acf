#pragma once

#include "Kv.Shared.Diagnostics/Logging/SeverityLevel.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <exception>
#include <source_location>
#include <typeinfo>

namespace Kestrova::Shared::Diagnostics::Logging {

// Recurring diagnostic events with fixed names and property names, so that
// sinks can recognise and group them. Property values are redacted and cut
// (LogRedaction) before they reach Logger.
class Logging
{
public:
    static constexpr QLatin1StringView UriPropertyName{"Uri"};
    static constexpr QLatin1StringView ResponsePropertyName{"Response"};
    static constexpr QLatin1StringView DocumentPropertyName{"Document"};
    static constexpr QLatin1StringView PagePropertyName{"Page"};
    static constexpr QLatin1StringView AnnotationPropertyName{"Annotation"};
    static constexpr QLatin1StringView TypePropertyName{"Type"};
    static constexpr QLatin1StringView MessagePropertyName{"Message"};
    static constexpr QLatin1StringView JsonPropertyName{"Json"};
    static constexpr QLatin1StringView CorrelationPropertyName{"Correlation"};

    // With an exception: a handled error entry with otherInfo
    // "WebServiceException"; without: an Error entry of that message.
    static void TrackWebServiceException(const QString& uri, const QString& response, const QString& correlationId,
                                         const std::exception_ptr& exception = nullptr,
                                         std::source_location where = std::source_location::current());
    static void TrackSerializationFailedEvent(const std::type_info& type, const QString& message, const QString& json,
                                              std::source_location where = std::source_location::current());
    static void TrackWebEvent(const QString& uri, const QString& type, const QString& correlationId,
                              std::source_location where = std::source_location::current());
    // One property "Property<n>" per argument, counted from 0.
    static void TrackEvent(SeverityLevel level, const QString& name, const QStringList& args = {},
                           std::source_location where = std::source_location::current());
    static void TrackDataToDtoTranslationFailedEvent(const std::type_info& type,
                                                     std::source_location where = std::source_location::current());
};

} // namespace Kestrova::Shared::Diagnostics::Logging
