#pragma once

#include "Kv.DataModel/Controllers/ContextResponse.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <exception>

namespace Kestrova::Services {

using MetricDuration = std::chrono::duration<double, std::milli>;

// What the application reports about its own running. Called from any
// thread; never fails the caller.
class IMetricEvents
{
public:
    virtual ~IMetricEvents() = default;

    // The start-up records, the completion record last.
    virtual void ApplicationStartupCompletedSuccessfully(const QStringList& serialisedEvents) = 0;
    // The records of a launch that never completed.
    virtual void PreviousApplicationStartupFailed(const QStringList& serialisedEvents) = 0;
    virtual void OnException(const std::exception_ptr& exception, bool isHandled) = 0;
    virtual void OnError(const QString& error) = 0;
    virtual void OnWarning(const QString& warning) = 0;
    virtual void OnAppStartup(MetricDuration duration) = 0;
    virtual void OnDocumentOpen(Controllers::ContextResponseType response, const QString& documentType,
                                MetricDuration duration, std::uint64_t fileSize) = 0;
    virtual void OnDocumentUploadStart() = 0;
    virtual void OnDocumentUploadComplete(MetricDuration duration) = 0;
    // The previous run ended without a clean quit.
    virtual void OnAppCrash() = 0;
    // Sends what is recorded; never fails.
    virtual Shared::Types::Async::SharedTask<void> Flush() = 0;
};

} // namespace Kestrova::Services
