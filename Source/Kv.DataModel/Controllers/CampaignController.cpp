/*
 * Reports who the user is and how the app is used to the campaign service, with nearly all values
 * read from the app settings. A session report identifies the user, sends the stored counters of
 * the previous session and then clears them. Feature events are sent once, on reaching a number of
 * uses or on a first view, guarded by counters and flags that live in the settings and are changed
 * under one mutex. The remaining methods mostly add the user id and email and pass the call on.
 */
#include "Kv.DataModel/Controllers/CampaignController.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QMetaEnum>

namespace Kestrova::Controllers {

namespace Keys = AppData::Settings::Keys;
using Shared::Types::EnumName;
using Services::CampaignService::TrackUserSessionData;
using Services::CampaignService::TrackUserSessionInputs;
using UseCountType = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;

namespace {

// A stored value outside the enumeration is reported by its number rather
// than failing every report.
QString CampaignChromeSetting(int32_t stored)
{
    using Enumerations::ChromeRevealStrategy;
    // The cast accepts any number, so the switch decides whether it is a known strategy. It has no
    // default label, which lets a compiler warn about an enumerator without a case; until it gets
    // one it is reported by number.
    const auto strategy = static_cast<ChromeRevealStrategy>(stored);
    switch (strategy) {
    case ChromeRevealStrategy::Standard_Toggle:
    case ChromeRevealStrategy::Standard_CycleFirstTopAddLeftThenNone:
    case ChromeRevealStrategy::Compact: return AppData::ChromeRevealStrategyExtensions::ToMetricValue(strategy);
    }
    return QString::number(stored);
}

// The theme names as the settings store keeps them, by number.
QString CampaignThemeName(int32_t stored)
{
    switch (stored) {
    case 0: return QStringLiteral("FromWindowsSettings");
    case 1: return QStringLiteral("LightMode");
    case 2: return QStringLiteral("DarkMode");
    case 3: return QStringLiteral("KVPDFClassic");
    case 4: return QStringLiteral("CustomisedDarkTheme");
    case 5: return QStringLiteral("CustomisedLightTheme");
    // A number without a name is still reported: 6 goes out as "6".
    default: return QString::number(stored);
    }
}

// Taken from Qt's meta-object, so a new enumerator is both reported and reset by TrackUserSession
// without a change here. This needs the enumeration to be registered with Qt.
std::vector<UseCountType> CampaignUseCountTypes()
{
    std::vector<UseCountType> types;
    const QMetaEnum meta = QMetaEnum::fromType<UseCountType>();
    for (int i = 0; i < meta.keyCount(); ++i)
        types.push_back(static_cast<UseCountType>(meta.value(i)));
    return types;
}

} // namespace

CampaignController::CampaignController(std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                       std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                       std::shared_ptr<Services::ICampaignService> campaignService,
                                       std::shared_ptr<Services::IOperatingSystemInfo> operatingSystemInfo)
    : _appModelApp(std::move(appModelApp))
    , _appSettings(std::move(appSettings))
    , _campaignService(std::move(campaignService))
    , _operatingSystemInfo(std::move(operatingSystemInfo))
{
    // IdentifyUser uses all four without testing them, so a null is caught here at construction.
    Shared::Diagnostics::Guard::IsNotNull(_appModelApp, "appModelApp");
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
    Shared::Diagnostics::Guard::IsNotNull(_campaignService, "campaignService");
    Shared::Diagnostics::Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
}

// Read from the settings on each call and not cached, so a changed subscription id applies from
// the next report on.
QString CampaignController::UserId() const { return _appSettings->Get(Keys::CampaignSubscriptionId); }

QString CampaignController::Email() const { return _appSettings->Get(Keys::UserEmail); }

// Works in a fixed order: decide whether to report, identify the user, collect the counters, send
// them, clear them. An exception before the clearing leaves the counters in place for the next
// report.
Shared::Types::Async::SharedTask<void> CampaignController::TrackUserSession(Enumerations::CampaignSessionEventLocation location)
{
    using Enumerations::CampaignSessionEventLocation;
    if (location == CampaignSessionEventLocation::Suspend) {
        // A suspend is reported only up to the first launch, and once for this controller.
        // exchange sets the flag and returns its old value, so a second suspend finds true and
        // leaves. The flag is set before the report is made, so a report that fails is not tried
        // again on the next suspend.
        if (_appSettings->Get(Keys::TimesLaunched) > 1u || _suspendTracked.exchange(true))
            co_return;
    }
    // Identity goes out before the session data. The counters are read after this await, so they
    // include what was stored while it was pending.
    co_await IdentifyUser();

    TrackUserSessionInputs in;
    in.Location = EnumName(location);
    // A type with a count of zero is left out of the report altogether. The suffix belongs to the
    // reported name only; the settings are read and reset under the bare name.
    for (const auto type : CampaignUseCountTypes()) {
        const QString name = EnumName(type);
        const int32_t count = _appSettings->GetUseCountByName(name);
        if (count > 0)
            in.UseCounts.emplace_back(name + QStringLiteral("UseCount"), count);
    }
    in.PenUseCount = _appSettings->Get(Keys::PreviousSessionPenInputCount);
    in.MouseUseCount = _appSettings->Get(Keys::PreviousSessionMouseInputCount);
    in.TouchUseCount = _appSettings->Get(Keys::PreviousSessionTouchInputCount);
    in.KeyboardStrokesPhysical = _appSettings->Get(Keys::PreviousSessionPhysicalKeyboardInputCount);
    in.KeyboardStrokesSoftware = _appSettings->Get(Keys::PreviousSessionSoftwareKeyboardInputCount);
    in.InternalDisplayCount = _appSettings->Get(Keys::PreviousSessionInternalDisplaysConnected);
    in.WiredDisplayCount = _appSettings->Get(Keys::PreviousSessionWiredDisplaysConnected);
    in.WirelessDisplayCount = _appSettings->Get(Keys::PreviousSessionWirelessDisplaysConnected);
    in.VirtualDisplayCount = _appSettings->Get(Keys::PreviousSessionVirtualDisplaysConnected);
    in.PenConnected = _appSettings->Get(Keys::PreviousSessionHasPenCapability);
    in.TouchCapable = _appSettings->Get(Keys::PreviousSessionHasTouchCapability);
    in.MouseConnected = _appSettings->Get(Keys::PreviousSessionHasMouseCapability);
    // From here on the values describe the present state of the app, not the previous session, and
    // are not reset below.
    in.UseAnnotationSnapping = _appSettings->Get(Keys::UseAnnotationSnapping);
    in.ReleaseType = EnumName(_appModelApp->DistributionChannel());
    in.MsixCampaignId = _appModelApp->MsixCampaignId();
    in.ToolbarState = EnumName(static_cast<Enumerations::ToolSelectorType>(_appSettings->Get(Keys::ActiveToolSelector)));
    _campaignService->TrackUser(UserId(), Email(), std::make_shared<TrackUserSessionData>(std::move(in)));

    // Cleared only after the service has been handed the data, so the same uses are not counted in
    // the next report. There is no co_await between reading and clearing, so the coroutine cannot
    // be suspended halfway. The three capability flags are not counters and keep their values.
    for (const auto* counter : {&Keys::PreviousSessionPenInputCount, &Keys::PreviousSessionTouchInputCount,
                                &Keys::PreviousSessionMouseInputCount, &Keys::PreviousSessionPhysicalKeyboardInputCount,
                                &Keys::PreviousSessionSoftwareKeyboardInputCount, &Keys::PreviousSessionInternalDisplaysConnected,
                                &Keys::PreviousSessionWiredDisplaysConnected, &Keys::PreviousSessionWirelessDisplaysConnected,
                                &Keys::PreviousSessionVirtualDisplaysConnected})
        _appSettings->Set(*counter, 0);
    for (const auto type : CampaignUseCountTypes())
        _appSettings->SetUseCountByName(EnumName(type), 0);
}

void CampaignController::AliasUser(const QString& userId) { _campaignService->AliasUser(userId); }

Shared::Types::Async::SharedTask<void> CampaignController::TrackFormSubmit()
{
    co_await IdentifyUser();
    // The tags are sent only when the subscription choice is marked as changed. This method leaves
    // that mark as it is.
    if (_appSettings->Get(Keys::UserIsSubscribedChanged))
        _campaignService->SetTags(UserId(), Email(), _appSettings->Get(Keys::UserIsSubscribed));
    _campaignService->TrackFormSubmitted(UserId(), Email());
}

// Gathers a full profile on each call, from the settings, the system info service and the app
// model, and hands it over in one go at the end. If either awaited query throws, nothing is sent.
Shared::Types::Async::SharedTask<void> CampaignController::IdentifyUser()
{
    CampaignUserInfo info;
    info.Email = Email();
    info.FirstName = _appSettings->Get(Keys::UserFirstName);
    info.LastName = _appSettings->Get(Keys::UserLastName);
    info.Company = _appSettings->Get(Keys::UserCompany);
    info.Industry = _appSettings->Get(Keys::UserIndustry);
    // The user's own words replace the industry only when "Other" was picked and something was
    // typed. With the text empty, "Other" itself is reported.
    const QString other = _appSettings->Get(Keys::UserIndustryOther);
    if (info.Industry == QStringLiteral("Other") && !other.isEmpty())
        info.Industry = other;
    info.IsActivePen = _operatingSystemInfo->HasPen();
    // The copy keeps the service alive across both awaits. The settings after them are still read
    // through this, so the controller must outlive the coroutine.
    auto info2 = _operatingSystemInfo;
    info.DefaultPdfAppName = co_await info2->GetDefaultPDFApplicationName();
    info.IsKestrovaDefault = co_await info2->IsKestrovaDefaultApp();
    info.DefaultPenCount = _appSettings->Get(Keys::DefaultPenCount);
    info.EraserCount = _appSettings->Get(Keys::EraserCount);
    info.PartialEraserCount = _appSettings->Get(Keys::PartialEraserCount);
    info.HasAddedToolToToolbar = _appSettings->Get(Keys::HasAddedToolToToolbar);
    info.HasCustomizedTool = _appSettings->Get(Keys::HasCustomizedTool);
    info.IsAutoDismissChrome = _appSettings->Get(Keys::IsAutoDismiss2Available);
    info.IsRadialMenuEnabled = _appSettings->Get(Keys::IsRadialMenuOpen);
    info.DashboardDocumentView =
        _appSettings->Get(Keys::IsDashboardListViewPreferred) ? QStringLiteral("List") : QStringLiteral("Grid");
    info.ToolbarDockState = static_cast<Enumerations::ToolbarDockState>(_appSettings->Get(Keys::ToolbarDockState));
    info.ReleaseType = _appModelApp->DistributionChannel();
    info.CurrentTheme = CampaignThemeName(_appSettings->Get(Keys::CurrentTheme));
    info.MsixCampaignId = _appSettings->Get(Keys::MsixCampaignId);
    info.ChromeSetting = CampaignChromeSetting(_appSettings->Get(Keys::ChromeRevealStrategy));
    info.LastAcceptedTermsAndConditions = _appSettings->Get(Keys::LatestApprovedTermsAndConditionsDate);
    // info lives in this coroutine's frame, so the pointer is good only until the coroutine ends.
    _campaignService->IdentifyUser(UserId(), &info);
}

void CampaignController::TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent,
                                        std::optional<Services::CampaignSaveOptions> options)
{
    _campaignService->TrackSaveEvent(UserId(), EnumName(saveEvent), options, Email());
}

void CampaignController::TrackCreateDocumentEvent(Enumerations::CampaignLocation location)
{
    _campaignService->TrackCreateDocumentEvent(UserId(), Email(), EnumName(location));
}

void CampaignController::TrackEventMakeAppDefaultEvent(const QString& action, const QString& filetype)
{
    _campaignService->TrackMakeAppDefaultEvent(UserId(), action, Email(), filetype);
}

void CampaignController::TrackPageAnnotationCountEvent(const QString& documentId, std::int32_t annotationCount)
{
    _campaignService->TrackPageAnnotationCountEvent(UserId(), documentId, annotationCount, Email());
}

// With a capacity of 3, the first two uses only count, the third sets the flag and sends the
// event, and the fourth counts but is stopped by the flag. The flag is stored before sending, so a
// failed send is not repeated.
void CampaignController::TrackCapacityEvent(const AppData::Settings::SettingKey<int32_t>& counter,
                                            const AppData::Settings::SettingKey<bool>& sent, int capacity,
                                            const QString& eventName)
{
    {
        // Covers the counter and the flag together: otherwise two threads could both read 2 and
        // store 3, or both find the flag unset and send twice. The block ends before the service
        // is called, so the mutex is not held during the send.
        std::lock_guard lock(_counterMutex);
        const int32_t count = _appSettings->Get(counter) + 1;
        _appSettings->Set(counter, count);
        // Testing for fewer than the capacity, not for an exact match, still sends the event when
        // the stored count is already past it and the flag is unset.
        if (count < capacity || _appSettings->Get(sent))
            return;
        _appSettings->Set(sent, true);
    }
    _campaignService->TrackGenericEvent(UserId(), eventName, Email());
}

// Test and set happen under the lock, so of two views at the same time only one goes on to send.
// The flag is kept in the settings, so a later run that finds it stored sends nothing.
void CampaignController::TrackOnceEvent(const AppData::Settings::SettingKey<bool>& flag, const QString& eventName)
{
    {
        std::lock_guard lock(_counterMutex);
        if (_appSettings->Get(flag))
            return;
        _appSettings->Set(flag, true);
    }
    _campaignService->TrackGenericEvent(UserId(), eventName, Email());
}

void CampaignController::AddOne(const AppData::Settings::SettingKey<int32_t>& counter)
{
    // Get and Set are two steps, so without the lock two uses at once could be stored as one.
    std::lock_guard lock(_counterMutex);
    _appSettings->Set(counter, _appSettings->Get(counter) + 1);
}

// Each feature has its own counter and flag. Page edits, markup history and bookmarks send their
// event on the third use; searches, hyperlinks, highlighters and notes on the fifth.
void CampaignController::TrackPageInsert()
{
    TrackCapacityEvent(Keys::PageInsertUses, Keys::IsPageInsertEventSent, 3, QStringLiteral("PageInsert"));
}

void CampaignController::TrackPageDelete()
{
    TrackCapacityEvent(Keys::PageDeleteUses, Keys::IsPageDeleteEventSent, 3, QStringLiteral("PageDelete"));
}

void CampaignController::TrackPageRearrange()
{
    TrackCapacityEvent(Keys::PageRearrangeUses, Keys::IsPageRearrangeEventSent, 3, QStringLiteral("PageRearrange"));
}

void CampaignController::TrackViewMarkupHistory()
{
    TrackCapacityEvent(Keys::ViewMarkupHistoryUses, Keys::IsViewMarkupHistoryEventSent, 3,
                       QStringLiteral("ViewMarkupHistory"));
}

void CampaignController::TrackDocumentSearch()
{
    TrackCapacityEvent(Keys::DocumentSearchUses, Keys::IsDocumentSearchEventSent, 5, QStringLiteral("DocumentSearch"));
}

void CampaignController::TrackBookmarkAdd()
{
    TrackCapacityEvent(Keys::BookmarkAddUses, Keys::IsBookmarkAddEventSent, 3, QStringLiteral("BookmarkAdd"));
}

void CampaignController::TrackHyperlinkClick()
{
    TrackCapacityEvent(Keys::HyperlinkClickUses, Keys::IsHyperlinkClickEventSent, 5, QStringLiteral("HyperlinkClick"));
}

void CampaignController::TrackUseTextHighlighter()
{
    TrackCapacityEvent(Keys::UseTextHighlighterUses, Keys::IsUseTextHighlighterEventSent, 5,
                       QStringLiteral("UseTextHighlighter"));
}

void CampaignController::TrackUseFreehandHighlighter()
{
    TrackCapacityEvent(Keys::UseFreehandHighlighterUses, Keys::IsUseFreehandHighlighterEventSent, 5,
                       QStringLiteral("UseFreehandHighlighter"));
}

void CampaignController::TrackUseNote()
{
    TrackCapacityEvent(Keys::UseNoteUses, Keys::IsUseNoteEventSent, 5, QStringLiteral("UseNote"));
}

// Sends no event: these three counters go out with the next IdentifyUser. They are not among the
// keys TrackUserSession clears.
void CampaignController::TrackDefaultPenUsed() { AddOne(Keys::DefaultPenCount); }

void CampaignController::TrackEraserUsed() { AddOne(Keys::EraserCount); }

void CampaignController::TrackPartialEraserUsed() { AddOne(Keys::PartialEraserCount); }

// No lock is needed for this flag and the next, as each caller writes the same value without
// reading it first.
void CampaignController::TrackHasCustomizedTool() { _appSettings->Set(Keys::HasCustomizedTool, true); }

void CampaignController::TrackHasAddedToolToToolbar() { _appSettings->Set(Keys::HasAddedToolToToolbar, true); }

QString CampaignController::ShareLinkId(const QUrl& link)
{
    // Segments as "/", "a/", "b/", "c": the fourth is the id.
    const QStringList parts = link.path().split(QLatin1Char('/'));
    // A path starting with "/" splits into an empty first part: "/a/b/c" gives "", "a", "b", "c".
    // Fewer than four parts, as in "/a/b", or a path without the leading slash has no id.
    if (parts.size() < 4 || !parts.value(0).isEmpty())
        return QString();
    QString id = parts[3];
    // "/a/b/" has four parts with the last one empty, which counts as no id and gives a null
    // string. "/a/b/c/" still gives "c", without the slash.
    return id.isEmpty() && parts.size() == 4 ? QString() : id;
}

void CampaignController::TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole permissions, const QUrl&)
{
    // The link names the shared document: only the permission is reported.
    _campaignService->TrackShareLinkCopiedEvent(UserId(), Email(), EnumName(permissions));
}

void CampaignController::TrackBannerClick(Enumerations::BannerClickType type)
{
    _campaignService->TrackBannerClickEvent(UserId(), Email(), EnumName(type));
}

// Hands back the service's own task, so waiting for it and any failure in it are left to the
// caller.
Shared::Types::Async::SharedTask<void> CampaignController::Flush() { return _campaignService->Flush(); }

// This and the three view events below can be called on every view; the stored flag lets only the
// first one through.
void CampaignController::TrackDashboardViewedEvent()
{
    TrackOnceEvent(Keys::HasViewedDashboard, QStringLiteral("DashboardViewedFirst"));
}

void CampaignController::TrackCanvasViewedEvent() { TrackOnceEvent(Keys::HasViewedCanvas, QStringLiteral("CanvasViewedFirst")); }

void CampaignController::TrackSampledDocumentViewedEvent()
{
    TrackOnceEvent(Keys::HasViewedSampleDocument, QStringLiteral("SampleDocumentViewedFirst"));
}

void CampaignController::TrackLocalDocumentViewedEvent()
{
    TrackOnceEvent(Keys::HasViewedLocalDocument, QStringLiteral("LocalDocumentViewedFirst"));
}

void CampaignController::TrackAbTest(const QString& experimentName, const QVariantMap& experiments)
{
    _campaignService->TrackAbTest(UserId(), Email(), experimentName, experiments);
}

void CampaignController::TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    _campaignService->TrackCloudToolRequest(UserId(), Email(), type);
}

void CampaignController::TrackInstalledEvent(const QString& campaignId)
{
    _campaignService->TrackInstalledEvent(UserId(), Email(), campaignId);
}

void CampaignController::TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy chromeRevealStrategy)
{
    // Uses the same conversion as the profile in IdentifyUser, so both reports name a strategy
    // alike.
    _campaignService->TrackChromeSettingsChanged(UserId(), Email(), CampaignChromeSetting(static_cast<int32_t>(chromeRevealStrategy)));
}

void CampaignController::TrackLoginPromptLaunched() { _campaignService->TrackLoginPromptLaunched(UserId(), Email()); }

} // namespace Kestrova::Controllers
