#pragma once

#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Services {

// The analytics the app's services hold. Some take it before start-up has
// read the device facts the controller reports, so it is made on first use;
// a call before it can be made reports nothing.
class LazyAnalytics final : public IAnalytics
{
public:
    using Factory = std::function<std::shared_ptr<IAnalytics>()>;
    explicit LazyAnalytics(Factory make) : _make(std::move(make)) {}

    void TrackScreen(const QString& name) override { Target()->TrackScreen(name); }
    void TrackEvent(Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override
    {
        Target()->TrackEvent(category, action, label);
    }
    void TrackTiming(Enumerations::AnalyticsCategory category, const QString& variable,
                     std::chrono::milliseconds time) override
    {
        Target()->TrackTiming(category, variable, time);
    }
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override { Target()->TrackDocumentOpen(method); }
    void TrackToolSelection(const Shared::Canvas::Tools::Model::KvPdfTool& tool) override
    {
        Target()->TrackToolSelection(tool);
    }
    Shared::Types::Async::SharedTask<void> Flush() override { return Target()->Flush(); }
    void TrackToolMenuStateChange(bool toolbar) override { Target()->TrackToolMenuStateChange(toolbar); }
    void TrackToolMenuState() override { Target()->TrackToolMenuState(); }
    Shared::Types::Async::SharedTask<void> Suspend() override;

private:
    std::shared_ptr<IAnalytics> Target();

    Factory _make;
    std::mutex _lock;
    std::shared_ptr<IAnalytics> _target;
};

} // namespace Kestrova::Services
