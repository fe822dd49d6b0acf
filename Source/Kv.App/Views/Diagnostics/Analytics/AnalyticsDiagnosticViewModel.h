#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Views::Diagnostics::Analytics {

// The campaign subscription id and the feature-use counters. The settings
// are looked up anew for every command; without any, a command does nothing.
class AnalyticsDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using SettingsSource = std::function<std::shared_ptr<AppData::Settings::AppSettings>()>;

    // The process-wide application model's settings.
    AnalyticsDiagnosticViewModel();
    // Throws ArgumentNullException ("settings").
    explicit AnalyticsDiagnosticViewModel(SettingsSource settings);

    const QString& AnalyticsId() const { return _analyticsId; }
    void SetAnalyticsId(const QString& value) { SetValue(_analyticsId, value, "AnalyticsId"); }

    Shared::Foundation::RelayCommand<>& RefreshCommand() { return _refreshCommand; }
    Shared::Foundation::RelayCommand<>& SetAnalyticsCommand() { return _setAnalyticsCommand; }
    Shared::Foundation::RelayCommand<>& ResetEventCountCommand() { return _resetEventCountCommand; }

    static const Shared::Foundation::Qml::BindingTable<AnalyticsDiagnosticViewModel>& Bindings();

private:
    void DoRefresh();
    void DoSetAnalytics();
    void DoResetEventCount();

    SettingsSource _settings;
    QString _analyticsId;
    Shared::Foundation::RelayCommand<> _refreshCommand;
    Shared::Foundation::RelayCommand<> _setAnalyticsCommand;
    Shared::Foundation::RelayCommand<> _resetEventCountCommand;
};

} // namespace Kestrova::Views::Diagnostics::Analytics
