/*
 * Defines the start-up events as small immutable objects behind one interface. StartupEventSource
 * creates them and shares each one between its memory list and the disk cache. Their fields are
 * const, so both can serialise the same object at different times and get the same text without a
 * lock.
 */
#pragma once

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupPhase.h"

#include <QString>

#include <cstdint>

namespace Kestrova::Services {

// One start-up event as its short record.
class IStartupEvent
{
public:
    virtual ~IStartupEvent() = default;
    // Should give a single line that is not empty, because the disk cache stores one record per
    // line and skips empty lines when it reads them back.
    virtual QString Serialise() const = 0;
    // The readable form, for logs.
    virtual QString ToString() const = 0;
};

class ApplicationPreambleCompletedEvent final : public IStartupEvent
{
public:
    explicit ApplicationPreambleCompletedEvent(int64_t duration) : Duration(duration) {}
    QString Serialise() const override;
    QString ToString() const override;
    const int64_t Duration;
};

class ApplicationActivatedEvent final : public IStartupEvent
{
public:
    explicit ApplicationActivatedEvent(ApplicationPreviousExecutionState state) : PreviousExecutionState(state) {}
    QString Serialise() const override;
    QString ToString() const override;
    const ApplicationPreviousExecutionState PreviousExecutionState;
};

// Holds the enum value only; its code and its readable name are looked up when the text is made.
class StartupPhaseCompletedEvent final : public IStartupEvent
{
public:
    StartupPhaseCompletedEvent(StartupPhase phase, int64_t duration) : Phase(phase), Duration(duration) {}
    QString Serialise() const override;
    QString ToString() const override;
    const StartupPhase Phase;
    const int64_t Duration;
};

class CampaignIdDiscoveredEvent final : public IStartupEvent
{
public:
    explicit CampaignIdDiscoveredEvent(QString id) : Id(std::move(id)) {}
    QString Serialise() const override;
    QString ToString() const override;
    const QString Id;
};

class ApplicationWindowVisibilityChangedEvent final : public IStartupEvent
{
public:
    explicit ApplicationWindowVisibilityChangedEvent(bool isVisible) : IsVisible(isVisible) {}
    QString Serialise() const override;
    QString ToString() const override;
    const bool IsVisible;
};

// The event does not work out the minimise flag itself: StartupEventSource passes true if it has
// counted at least one hide.
class StartupCompletedEvent final : public IStartupEvent
{
public:
    StartupCompletedEvent(int64_t duration, bool minimised)
        : Duration(duration), IsWindowMinimiseDetectedDuringStartup(minimised)
    {
    }
    QString Serialise() const override;
    QString ToString() const override;
    // Milliseconds for the whole start-up, whereas the duration of a phase event belongs to one
    // phase.
    const int64_t Duration;
    const bool IsWindowMinimiseDetectedDuringStartup;
};

} // namespace Kestrova::Services
