#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace Kestrova::Services::CrashReporting {

// Named properties of a reporting event, in the order they were set.
using EventProperties = std::vector<std::pair<QString, QString>>;

// The event tracking of the crash and event reporting client.
class ICrashReportingAnalyticsWrapper
{
public:
    virtual ~ICrashReportingAnalyticsWrapper() = default;
    virtual void TrackEvent(const QString& eventName, const EventProperties& properties) = 0;
    // False while an event tracked now would be dropped (a full queue), so
    // a caller can skip building it.
    virtual bool Accepting() const { return true; }
};

} // namespace Kestrova::Services::CrashReporting
