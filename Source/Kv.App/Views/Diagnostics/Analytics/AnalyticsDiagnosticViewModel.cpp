/*
 * Shows and changes the stored campaign subscription id and clears the feature-use counters. The
 * id moves between the settings and _analyticsId: refreshing reads it in, setting writes it back,
 * and edits in between stay in the field. Each command asks the settings source afresh, so the
 * view model holds no settings object between commands.
 */
#include "Kv.App/Views/Diagnostics/Analytics/AnalyticsDiagnosticViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Diagnostics::Analytics {

using AppData::Settings::AppSettings;
namespace Keys = AppData::Settings::Keys;

namespace {

// Gives null while the application model or its App is absent, which the commands take as nothing
// to do.
std::shared_ptr<AppSettings> ProcessSettings()
{
    const auto model = AppData::AppModel::Instance();
    if (!model || !model->App())
        return nullptr;
    return model->App()->Settings();
}

} // namespace

// Delegates, so the null check and first refresh below also run for the process-wide settings.
AnalyticsDiagnosticViewModel::AnalyticsDiagnosticViewModel() : AnalyticsDiagnosticViewModel(&ProcessSettings) {}

AnalyticsDiagnosticViewModel::AnalyticsDiagnosticViewModel(SettingsSource settings)
    : _settings(std::move(settings)), _refreshCommand([this] { DoRefresh(); }),
      _setAnalyticsCommand([this] { DoSetAnalytics(); }), _resetEventCountCommand([this] { DoResetEventCount(); })
{
    // Must come before DoRefresh, which calls the source: an empty std::function would throw
    // std::bad_function_call there instead.
    Shared::Diagnostics::Guard::IsNotNull(_settings, "settings");
    DoRefresh();
}

void AnalyticsDiagnosticViewModel::DoRefresh()
{
    // Replaces an edit that has not been stored. Going through the setter raises the change
    // notice; without settings the held id stays.
    if (const auto settings = _settings())
        SetAnalyticsId(settings->Get(Keys::CampaignSubscriptionId));
}

void AnalyticsDiagnosticViewModel::DoSetAnalytics()
{
    // Stores the field as it stands, an empty id included.
    if (const auto settings = _settings())
        settings->Set(Keys::CampaignSubscriptionId, _analyticsId);
}

void AnalyticsDiagnosticViewModel::DoResetEventCount()
{
    // Looked up once, so all the pairs are reset in the same settings object.
    const auto settings = _settings();
    if (!settings)
        return;
    // Each counter, then its sent flag.
    const std::pair<const AppData::Settings::SettingKey<int32_t>*, const AppData::Settings::SettingKey<bool>*> pairs[] = {
        {&Keys::PageInsertUses, &Keys::IsPageInsertEventSent},
        {&Keys::PageDeleteUses, &Keys::IsPageDeleteEventSent},
        {&Keys::PageRearrangeUses, &Keys::IsPageRearrangeEventSent},
        {&Keys::BookmarkAddUses, &Keys::IsBookmarkAddEventSent},
        {&Keys::DocumentSearchUses, &Keys::IsDocumentSearchEventSent},
        {&Keys::HyperlinkClickUses, &Keys::IsHyperlinkClickEventSent},
        {&Keys::UseFreehandHighlighterUses, &Keys::IsUseFreehandHighlighterEventSent},
        {&Keys::UseNoteUses, &Keys::IsUseNoteEventSent},
        {&Keys::UseTextHighlighterUses, &Keys::IsUseTextHighlighterEventSent},
        {&Keys::ViewMarkupHistoryUses, &Keys::IsViewMarkupHistoryEventSent},
    };
    // Counter and flag go back together: 7 uses with the event sent becomes 0 uses and not sent. A
    // new counter needs a row above to be part of the reset.
    for (const auto& [counter, flag] : pairs) {
        settings->Set(*counter, 0);
        settings->Set(*flag, false);
    }
}

const Shared::Foundation::Qml::BindingTable<AnalyticsDiagnosticViewModel>& AnalyticsDiagnosticViewModel::Bindings()
{
    using M = AnalyticsDiagnosticViewModel;
    // AnalyticsId is the one property with a setter, so the page can edit it.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("AnalyticsId", &M::AnalyticsId, &M::SetAnalyticsId)
                                  .Command("RefreshCommand", &M::RefreshCommand)
                                  .Command("SetAnalyticsCommand", &M::SetAnalyticsCommand)
                                  .Command("ResetEventCountCommand", &M::ResetEventCountCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics::Analytics
