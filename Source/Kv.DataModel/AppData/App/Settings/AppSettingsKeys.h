/*
 * Lists the application's persisted settings in two macro tables and expands them into typed
 * constants in the nested Keys namespace. A table row gives a C++ type, a property name, a key
 * text, a default and a store, and whoever expands a table supplies the five-argument macro that
 * turns rows into code. SettingKey keeps the value type in its C++ type, while SettingKeyRow drops
 * it so that rows of different types fit in one vector. Keys outside the tables, among them every
 * secret one, are written by hand after the expansion. Row order matters, because AllSettingKeys
 * promises to follow it.
 */
#pragma once

#include "Kv.DataModel/AppData/App/Settings/SettingValue.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace Kestrova::AppData::Settings {

// A plain setting: the accessor's property name, the key after the prefix,
// its stored type, default and store. Secret values are never logged.
template <typename T>
struct SettingKey
{
    // For a table row this text is made from the property token, so it equals the name of the
    // constant: the CloudUserId row gives "CloudUserId" here, although its key is "UserIdKey". The
    // keys written by hand repeat the name as a literal, so renaming one of those means changing
    // both the constant and this text. The pointer owns nothing; in this header it is set from
    // string literals, which live as long as the program.
    const char* Property;
    // Often differs from Property, and neither can be worked out from the other: UserIsSubscribed
    // is kept under "UserUpdates", DefaultDocLayoutMode under "DefaultPresentationMode",
    // BookmarksMenuWidth under "KeyBookmarksMenuWidth" and PartialEraserCount under
    // "PartialEraserCountCountKey". Values already saved are filed under this text, so editing it
    // cuts a setting off from what users have stored. Rename the property if a better name is
    // wanted, and leave the key exactly as spelled, including its letter case.
    const char* Key;
    // Brace initialisation applies, so a default that would narrow to T does not compile; a
    // constant that fits, such as 1 for an int32_t, is accepted. Optional types default to
    // std::nullopt, which keeps "no value yet" apart from a real one: AppShutdownSuccess can be
    // empty, false or true, whereas a plain bool has no third state.
    // LatestApprovedTermsAndConditionsDate starts at 1 January 2010, 01:01:01 with a UTC offset of
    // 0, so that default is the same instant in every time zone.
    T Default;
    // Has to be looked up for each key, since related settings can differ: CloudUserId is Local
    // while UserEmail and CloudUsername are Roaming, and IsToolLockOn is Local while its tooltip
    // flags are Roaming. Changing the store of a key in use has the same kind of effect as
    // changing its text, because the values saved so far belong to the store named before. There
    // is no default, so a new key should state its store explicitly.
    SettingStore Store;
    // The initialiser here is what lets the table macro pass just four values and still get a
    // complete key, with this flag false. A secret key must pass true as a fifth value. Keep this
    // member last: put any earlier, it would take one of the four positional values meant for
    // another member. The tables have no column for it, so moving a secret key into a table would
    // silently turn it into a plain one.
    bool Secret = false;
};

// One row of the key table, without its type in the C++ type.
struct SettingKeyRow
{
    // With T gone from the type, this text and the key are what tells one row from another, so
    // code that walks the rows has to match on strings where code using the constants gets the
    // compiler's check. Both pointers refer to text the row does not own, so a row must be built
    // from literals or from other storage that outlives it.
    const char* Property;
    // Follows the same rule as the key of a SettingKey, and should be unique within a store: two
    // rows with equal text there would name one stored value, and writing either property would
    // change the other. The compiler does not notice such a clash, because it checks the names of
    // the constants and not the contents of their strings. Compare the texts by hand when adding a
    // row, above all when copying an existing one.
    const char* Key;
    // Wraps the typed default so that a bool, a double and a QString can sit side by side in one
    // vector. The two tables use eleven types: bool, int32_t, uint32_t, uint8_t, double, QString,
    // QDateTime, QUuid, and optional bool, int32_t and QDateTime. A table row with a type beyond
    // these needs a SettingValue that can hold it, not just a new line in the table. Signed and
    // unsigned defaults are separate types here, as with 1 for CurrentTheme's kind and 1u for
    // DefaultBlankPageCount.
    SettingValue Default;
    // Nothing after this member says whether a row is secret. That fits the tables, whose rows all
    // expand with the flag false, but it means a row built from a secret key would no longer show
    // that its value must stay out of logs and settings files. Keep such keys as SettingKey
    // constants, where the flag travels with them.
    SettingStore Store;
};

// The plain settings, one line each: (type, property, key, default, store).
#define KV_PLAIN_SETTINGS(X)                                                                                        \
    X(int32_t, ActiveToolSelector, "ActiveToolSelector", 1, Local)                                                  \
    X(int32_t, AnnotationProcessingVersion, "AnnotationProcessingVersion", 1, Local)                                \
    X(std::optional<bool>, AppShutdownSuccess, "AppShutdownSuccess", std::nullopt, Local)                           \
    X(bool, AutoCommentTextReview, "Autocommenttextreview", false, Roaming)                                         \
    X(bool, AutoSelectNewShape, "AutoSelectNewShape", true, Roaming)                                                \
    X(int32_t, BookmarkAddUses, "BookmarkAddUsesKey", 0, Roaming)                                                   \
    X(double, BookmarksMenuWidth, "KeyBookmarksMenuWidth", 0.0, Local)                                              \
    X(QString, CloudUserId, "UserIdKey", QString(), Local)                                                          \
    X(std::optional<QDateTime>, ContextTipHyperLinkFeatureLastSeen, "KeyContextTipHyperLinkFeatureLastSeen",        \
      std::nullopt, Roaming)                                                                                        \
    X(int32_t, ContextTipHyperLinkFeatureSeenCount, "KeyContextTipHyperLinkFeatureSeenCount", 0, Roaming)           \
    X(int32_t, CurrentTheme, "CurrentTheme", 0, Roaming)                                                            \
    X(uint32_t, DefaultBlankColor, "DefaultBlankColor", 0xFFFFFFFFu, Roaming)                                       \
    X(bool, DefaultBlankIsLandscape, "DefaultBlankIsLandscape", false, Roaming)                                     \
    X(bool, DefaultBlankIsPattern, "DefaultBlankIsPattern", false, Roaming)                                         \
    X(uint32_t, DefaultBlankPageCount, "DefaultBlankPageCount", 1u, Roaming)                                        \
    X(uint8_t, DefaultBlankPageType, "DefaultBlankPageType", uint8_t{5}, Roaming)                                   \
    X(int32_t, DefaultBlankPattern, "DefaultBlankPattern", 1, Roaming)                                              \
    X(QString, DebugAccessCode, "DebugAccessCode", QString(), Local)                        \
    X(QString, DefaultBlankTitle, "DefaultBlankTitle", QStringLiteral("New Document"), Roaming)                     \
    X(QString, DefaultCustomTemplateId, "DefaultCustomTemplateId", QString(), Roaming)                              \
    X(QString, DefaultCustomTemplateName, "DefaultCustomTemplateName", QString(), Roaming)                          \
    X(int32_t, DefaultPenCount, "DefaultPenCountKey", 0, Roaming)                                                   \
    X(int32_t, DefaultViewerReminderCount, "DefaultViewerReminderCount", 2, Local)                                  \
    X(int32_t, DocBuilderZoom, "DocBuilderZoom", 150, Roaming)                                                      \
    X(int32_t, DocumentSearchUses, "DocumentSearchUsesKey", 0, Roaming)                                             \
    X(int32_t, DocumentsMenuColumnsCount, "KeyDocumentsMenuColumnsCount", 1, Local)                                 \
    X(double, DocumentsMenuWidth, "KeyDocumentsMenuWidth", 0.0, Local)                                              \
    X(bool, EnableAutoApplyCalibration, "KeyIsEnableAutoApplyCalibration", false, Roaming)                          \
    X(int32_t, EraserCount, "EraserCountKey", 0, Roaming)                                                           \
    X(bool, EraserErasesAllAnnotations, "EraserErasesAllAnnotations", false, Roaming)                               \
    X(bool, FlattenFormFields, "FlattenFormFields", false, Local)                                                   \
    X(bool, GlobalPartialErase, "GlobalPartialErase", false, Roaming)                                               \
    X(int32_t, GroupInkStrokesTime, "KeyGroupInkStrokesTime", 1500, Roaming)                                        \
    X(bool, HasAcceptedExternalLinkRedirection, "HasAcceptedExternalLinkRedirection", false, Roaming)               \
    X(bool, HasAddedToolToToolbar, "HasAddedToolToToolbarKey", false, Roaming)                                      \
    X(bool, HasCustomizedTool, "HasCustomizedToolKey", false, Roaming)                                              \
    X(bool, HasDismissedContextTipHyperlink, "KeyHasDismissedContextTipHyperlink", false, Roaming)                  \
    X(bool, HasDismissedContextTipHyperlinkArea, "KeyHasDismissedContextTipHyperlinkArea", false, Roaming)          \
    X(bool, HasDismissedMakeAppDefault, "KeyHasDismissedMakeAppDefault", false, Local)                              \
    X(bool, HasSeenGettingStartedForm, "HasSeenGettingStartedForm", false, Roaming)                                 \
    X(bool, HasSeenGettingStartedSignupForm, "HasSeenGettingStartedSignupForm", false, Roaming)                     \
    X(bool, HasSeenInAppRatingWorkflow, "HasSeenInAppRatingWorkflow", false, Roaming)                               \
    X(bool, HasViewedCanvas, "HasViewedCanvas", false, Local)                                                       \
    X(bool, HasViewedDashboard, "HasViewedDashboard", false, Local)                                                 \
    X(bool, HasViewedLocalDocument, "HasViewedLocalDocument", false, Local)                                         \
    X(bool, HasViewedSampleDocument, "HasViewedSampleDocument", false, Local)                                       \
    X(int32_t, HyperlinkClickUses, "HyperlinkClickUsesKey", 0, Roaming)                                             \
    X(bool, InvertModeDocumentView, "KeyInvertModeDocumentView", false, Roaming)                                    \
    X(bool, IsAutoDismiss2Available, "IsAutoDismiss2Available", false, Local)                                       \
    X(bool, IsAutoSelectMeasurementInput, "KeyIsAutoSelectMeasurementInput", false, Roaming)                        \
    X(bool, IsBookmarkAddEventSent, "IsBookmarkAddEventSentKey", false, Roaming)                                    \
    X(bool, IsCutPdfContentWarningDontShowAgain, "IsCutPdfContentWarningDontShowAgain", false, Local)               \
    X(bool, IsDashboardIosPromoBannerDismissed, "IsDashboardIosPromoBannerDismissed", false, Local)                 \
    X(bool, IsDashboardListViewPreferred, "IsDashboardListViewPreferred", false, Local)                             \
    X(bool, IsDashboardOnboardingViewRemoved, "IsOnboardingViewRemoved", false, Local)                              \
    X(bool, IsDeletePdfContentWarningDontShowAgain, "IsDeletePdfContentWarningDontShowAgain", false, Local)         \
    X(bool, IsDocBuilderColorsShowing, "KeyIsDocBuilderColorsShowing", true, Roaming)                               \
    X(bool, IsDocumentSearchEventSent, "IsDocumentSearchEventSentKey", false, Roaming)                              \
    X(bool, IsDocumentsManagerViewListView, "IsDocumentsManagerViewListView", true, Local)                          \
    X(bool, IsDocumentsMenuViewListView, "IsDocumentsMenuViewListView", false, Local)                               \
    X(bool, IsFollowLinkOnClick, "KeyIsFollowLinkOnClick", false, Roaming)                                          \
    X(bool, IsForceOnboarding, "IsForceOnboardingV2", false, Local)                                                 \
    X(bool, IsForceSaveAs, "IsForceSaveAs", false, Local)                                                           \
    X(bool, IsGroupInkStrokesEnable, "KeyIsGroupInkStrokesEnable", true, Roaming)                                   \
    X(bool, IsHyperlinkClickEventSent, "IsHyperlinkClickEventSentKey", false, Roaming)                              \
    X(bool, IsInkSmoothing, "IsInkSmoothing", true, Local)                                                          \
    X(bool, IsLeftSideBarDockedInCompactSystem, "IsLeftSideBarDockedInCompactSystem", false, Local)                 \
    X(bool, IsLeftSideBarMenuDrawerOpen, "KeyIsLeftSideBarMenuDrawerOpen", false, Local)                            \
    X(bool, IsPageDeleteEventSent, "IsPageDeleteEventSentKey", false, Roaming)                                      \
    X(bool, IsPageInsertEventSent, "IsPageInsertEventSentKey", false, Roaming)                                      \
    X(bool, IsPageRearrangeEventSent, "IsPageRearrangeEventSentKey", false, Roaming)                                \
    X(bool, IsPenPressureSensitiveInkTooltipAcknowledged, "IsPenPressureSensitiveInkTooltipAcknowledged",           \
      false, Roaming)                                                                                               \
    X(bool, IsProximityShowAvailable, "IsProximityShowAvailable", false, Local)                                     \
    X(bool, IsScaleUniformByDefault, "IsScaleUniformByDefault", false, Roaming)                                     \
    X(bool, IsSnappingToCalibratedPage, "KeyIsSnappingToCalibratedPage", false, Local)                              \
    X(bool, IsSnapshotTooltipAcknowledged, "IsSnapshotTooltipAcknowledged", false, Roaming)                         \
    X(bool, IsSoundTooltipAcknowledged, "IsSoundTooltipAcknowledged", false, Roaming)                               \
    X(bool, IsToolLockOn, "IsToolLockOn", true, Local)                                                              \
    X(bool, IsToolLockRepeatedUseTooltipAcknowledged, "IsToolLockRepeatedUseTooltipAcknowledged", false, Roaming)   \
    X(bool, IsToolLockSingleUseTooltipAcknowledged, "IsToolLockSingleUseTooltipAcknowledged", false, Roaming)       \
    X(bool, IsToolsBladeDefault, "IsToolsBladeDefault", false, Local)                                               \
    X(bool, IsUseFreehandHighlighterEventSent, "IsUseFreehandHighlighterEventSentKey", false, Roaming)              \
    X(bool, IsUseNoteEventSent, "IsUseNoteEventSentKey", false, Roaming)                                            \
    X(bool, IsUseTextHighlighterEventSent, "IsUseTextHighlighterEventSentKey", false, Roaming)                      \
    X(bool, IsViewMarkupHistoryEventSent, "IsViewMarkupHistoryEventSentKey", false, Roaming)                        \
    X(double, LastFreeTextHeight, "IsKeyLastFreeTextHeight", 0.0, Local)                                            \
    X(double, LastFreeTextWidth, "IsKeyLastFreeTextWidth", 0.0, Local)                                              \
    X(std::optional<bool>, LastSessionChromeLeftSideBarIsDocked, "IsDockedLastSessionChromeLeftSideBar",            \
      std::nullopt, Roaming)                                                                                        \
    X(std::optional<bool>, LastSessionChromeLeftSideMenuIsDocked, "IsDockedLastSessionChromeLeftSideMenu",          \
      std::nullopt, Roaming)                                                                                        \
    X(std::optional<int32_t>, LastSessionChromeMenuType, "IsTypeLastSessionChromeLeftSideMenu",                     \
      std::nullopt, Roaming)                                                                                        \
    X(std::optional<bool>, LastSessionChromeTitleBarIsDocked, "IsDockedLastSessionChromeTitleBar",                  \
      std::nullopt, Roaming)                                                                                        \
    X(std::optional<bool>, LastSessionChromeUtilityBarIsDocked, "IsDockedLastSessionChromeUtilityBar",              \
      std::nullopt, Roaming)                                                                                        \
    X(int32_t, LastVisibleToolbarDockState, "LastVisibleToolbarDockState", 1, Local)                                \
    X(QDateTime, LatestApprovedTermsAndConditionsDate, "LatestApprovedTermsAndConditionsDate",                      \
      QDateTime(QDate(2010, 1, 1), QTime(1, 1, 1), Qt::OffsetFromUTC, 0), Local)                                    \
    X(int32_t, LatestReadmeVersion, "LatestReadmeVersion", 0, Local)                                                \
    X(int32_t, MarketingScreen, "KeyMarketingScreen", 0, Local)                                                     \
    X(double, MarkupMenuWidth, "KeyMarkupMenuWidth", 0.0, Local)                                                    \
    X(QUuid, MeasurementMenuCurrent, "MeasurementMenuCurrent", QUuid(), Local)                                      \
    X(QString, MsixCampaignId, "MsixCampaignId", QString(), Local)                                                  \
    X(int32_t, NumberOfAvailableReleaseNotes, "NumberOfAvailableReleaseNotes", 0, Local)                            \
    X(int32_t, PageDeleteUses, "PageDeleteUsesKey", 0, Roaming)                                                     \
    X(int32_t, PageInsertUses, "PageInsertUsesKey", 0, Roaming)                                                     \
    X(int32_t, PageRearrangeUses, "PageRearrangeUsesKey", 0, Roaming)                                               \
    X(int32_t, PagesMenuColumnsCount, "KeyPagesMenuColumnsCount", 1, Local)                                         \
    X(double, PagesMenuWidth, "KeyPagesMenuWidth", 0.0, Local)                                                      \
    X(int32_t, PartialEraserCount, "PartialEraserCountCountKey", 0, Roaming)                                        \
    X(std::optional<QDateTime>, PopOverMessageFromRightLastShownJoinBetaPromo,                                      \
      "PopOverMessageFromRightLastShownJoinBetaPromo",                                                              \
      std::nullopt, Roaming)                                                                                        \
    X(bool, PopOverMessageNeverShowAgainJoinBetaPromo, "PopOverMessageNeverShowAgainJoinBetaPromo", false, Roaming) \
    X(bool, PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo,                                                 \
      "PopOverMessageWasInteractedWithOnLastShowJoinBetaPromo",                                                     \
      false, Roaming)                                                                                               \
    X(int32_t, PreferredDashboardSortOption, "PreferredDashboardSortOption", 4, Local)                              \
    X(bool, PreviousSessionHasMouseCapability, "PreviousSessionHasMouseCapability", false, Local)                   \
    X(bool, PreviousSessionHasPenCapability, "PreviousSessionHasPenCapability", false, Local)                       \
    X(bool, PreviousSessionHasTouchCapability, "PreviousSessionHasTouchCapability", false, Local)                   \
    X(int32_t, PreviousSessionInternalDisplaysConnected, "PreviousSessionInternalDisplaysConnected", 0, Local)      \
    X(int32_t, PreviousSessionMouseInputCount, "PreviousSessionMouseInputCount", 0, Local)                          \
    X(int32_t, PreviousSessionPenInputCount, "PreviousSessionPenInputCount", 0, Local)                              \
    X(int32_t, PreviousSessionPhysicalKeyboardInputCount, "PreviousSessionPhysicalKeyboardInputCount", 0, Local)    \
    X(int32_t, PreviousSessionSoftwareKeyboardInputCount, "PreviousSessionSoftwareKeyboardInputCount", 0, Local)    \
    X(int32_t, PreviousSessionTouchInputCount, "PreviousSessionTouchInputCount", 0, Local)                          \
    X(int32_t, PreviousSessionVirtualDisplaysConnected, "PreviousSessionVirtualDisplaysConnected", 0, Local)        \
    X(int32_t, PreviousSessionWiredDisplaysConnected, "PreviousSessionWiredDisplaysConnected", 0, Local)            \
    X(int32_t, PreviousSessionWirelessDisplaysConnected, "PreviousSessionWirelessDisplaysConnected", 0, Local)      \
    X(double, SearchMenuWidth, "KeySearchMenuWidth", 0.0, Local)                                                    \
    X(bool, SelectAnnotationWithAnyTool, "SelectAnnotationWithAnyTool", true, Local)                                \
    X(bool, SelectTextFromBase, "SelectTextFromBase", true, Local)                                                  \
    X(bool, ShowTooManyDocumentsWarning, "ShowTooManyDocumentsWarning", true, Local)                                \
    X(bool, ShowToolIcon, "KeyShowToolIcon", true, Local)                                                           \
    X(int32_t, ShowedWhatsNewCount, "ShowedWhatsNewCountKey", 0, Roaming)                                           \
    X(double, StylusEraserScaling, "StylusEraserScaling", 2.0, Local)                                               \
    X(QUuid, TextReviewMenuCurrent, "TextReviewMenuCurrent", QUuid(), Local)                                        \
    X(QString, HelpCentreAddress, "HelpCentreAddress", QString(), Local)                                            \
    X(bool, IsMainWindowMaximised, "IsMainWindowMaximised", false, Local)                                           \
    X(QString, TermsPageAddress, "TermsPageAddress", QString(), Local)                                              \
    X(uint32_t, TimesLaunched, "TimesLaunched", 0u, Local)                                                          \
    X(int32_t, ToolbarDockState, "ToolbarDockState", 1, Local)                                                      \
    X(bool, UseAnnotationSnapping, "KeyUseAnnotationSnapping", true, Roaming)                                       \
    X(int32_t, UseFreehandHighlighterUses, "UseFreehandHighlighterUsesKey", 0, Roaming)                             \
    X(int32_t, UseNoteUses, "UseNoteUsesKey", 0, Roaming)                                                           \
    X(int32_t, UseTextHighlighterUses, "UseTextHighlighterUsesKey", 0, Roaming)                                     \
    X(bool, UseTouchToAnnotate, "UseTouchToAnnotate", false, Local)                                                 \
    X(QString, UserFirstName, "UserFirstName", QString(), Roaming)                                                  \
    X(bool, UserIsSubscribedChanged, "UserIsSubscribedChanged", false, Local)                                       \
    X(QString, UserLastName, "UserLastName", QString(), Roaming)                                                    \
    X(double, VelocityEraserScaling, "VelocityEraserScaling", 2.5, Local)                                           \
    X(int32_t, ViewMarkupHistoryUses, "ViewMarkupHistoryUsesKey", 0, Roaming)                                       \
    X(int32_t, WindowCloseAction, "WindowCloseAction", 0, Local)

// The observable settings in the order the store creates them.
#define KV_OBSERVABLE_SETTINGS(X)                                                                                   \
    X(bool, DisplayPageIndicator, "DisplayPageIndicator", true, Roaming)                                            \
    X(bool, DisplayZoom, "DisplayZoom", true, Roaming)                                                              \
    X(bool, DisplayNavigationHistory, "DisplayNavigationHistory", true, Roaming)                                    \
    X(bool, DisplayUndoRedo, "DisplayUndoRedo", true, Roaming)                                                      \
    X(bool, EnablePressureSensitiveInk, "EnablePressureSensitiveInk", true, Roaming)                                \
    X(bool, UseLegacyInk, "UseLegacyInk", false, Roaming)                                                           \
    X(QString, UserEmail, "UserEmail", QString(), Roaming)                                                          \
    X(QString, UserIndustry, "UserIndustry", QString(), Roaming)                                                    \
    X(QString, UserIndustryOther, "UserIndustryOther", QString(), Roaming)                                          \
    X(QString, UserCompany, "UserCompany", QString(), Roaming)                                                      \
    X(bool, UserIsSubscribed, "UserUpdates", false, Roaming)                                                        \
    X(bool, UserUsingPen, "UserUsingPen", false, Roaming)                                                           \
    X(bool, IsMetric, "IsMetric", false, Roaming)                                                                   \
    X(int32_t, FileLogMode, "FileLogMode", 1, Roaming)                                                              \
    X(bool, TelemetryConsent, "TelemetryConsent", false, Local)                                                     \
    X(bool, HasAskedTelemetryConsent, "HasAskedTelemetryConsent", false, Local)                                     \
    X(QString, RemoteLogAddress, "RemoteLogAddress", QString(), Local)                                              \
    X(QString, CrashReportingAddress, "CrashReportingAddress", QString(), Local)                                    \
    X(QString, MetricsAddress, "MetricsAddress", QString(), Local)                                                  \
    X(QString, CampaignEventsAddress, "CampaignEventsAddress", QString(), Local)                                    \
    X(QString, CampaignProfilesAddress, "CampaignProfilesAddress", QString(), Local)                                \
    X(QString, AnalyticsAddress, "AnalyticsAddress", QString(), Local)                                              \
    X(QString, AnalyticsTrackingId, "AnalyticsTrackingId", QString(), Local)                                        \
    X(QString, CampaignSubscriptionId, "CampaignSubscriptionId", QString(), Roaming)                                \
    X(bool, HighlightForms, "HighlightForms", true, Roaming)                                                        \
    X(bool, AnimatePageTransitions, "AnimatePageTransitions", true, Local)                                          \
    X(bool, IsRadialMenuOpen, "IsRadialMenuOpen", true, Local)                                                      \
    X(int32_t, DoubleTapAction, "DoubleTapAction", 1, Roaming)                                                      \
    X(int32_t, FavouritesToolboxSide, "FavouritesToolboxSide", 1, Roaming)                                          \
    X(int32_t, DefaultDocLayoutMode, "DefaultPresentationMode", 2, Roaming)                                         \
    X(int32_t, DefaultPageViewMode, "DefaultPageViewMode", 0, Roaming)

namespace Keys {
// Turns X(int32_t, DocBuilderZoom, "DocBuilderZoom", 150, Roaming) into a constant DocBuilderZoom
// of type SettingKey<int32_t>, holding the property text "DocBuilderZoom", the same key text, 150
// and SettingStore::Roaming. The store is pasted behind SettingStore::, so rows write a bare Local
// or Roaming. Commas separate macro arguments unless they are inside parentheses: the nested QDate
// and QTime calls of the terms date pass as one argument, but a type like a two-parameter
// template, or a braced list with a comma, would be split and break the row.
#define KV_DECLARE_SETTING_KEY(type, property, key, defaultValue, store)                                           \
    inline const SettingKey<type> property{#property, key, defaultValue, SettingStore::store};
// Both tables expand into this one namespace, so a property name may appear once across the two of
// them and the keys written by hand; a repeat is a redefinition error. The constants are inline,
// so source files that include this header share one object per key. Those holding a QString or
// QDateTime may be built at start-up, before main. An ordinary global defined after the include in
// a source file can use them in its own initialiser, since they come first in that file.
KV_PLAIN_SETTINGS(KV_DECLARE_SETTING_KEY)
KV_OBSERVABLE_SETTINGS(KV_DECLARE_SETTING_KEY)
#undef KV_DECLARE_SETTING_KEY

inline const SettingKey<bool> UseRoamingSettings{"UseRoamingSettings", "UseRoamingSettings", true, SettingStore::Local};
// Written by hand, so expanding the two tables does not produce it; code that must cover every
// setting has to name this key and its neighbours separately. The property and key differ here
// too: the value is kept under "ChromeItemRevealStrategy". To move it into a table, delete this
// definition in the same change, or the name is defined twice, and carry the key text over
// unchanged.
inline const SettingKey<int32_t> ChromeRevealStrategy{"ChromeRevealStrategy", "ChromeItemRevealStrategy", 0,
                                                      SettingStore::Roaming};
// Local: a sign-in belongs to this device, whatever the roaming setting.
inline const SettingKey<QString> CloudRefreshToken{"CloudRefreshToken", "RefreshTokenKey", QString(),
                                                   SettingStore::Local, true};
// Deployment secrets of the reporting channels: kept in the secret store,
// empty until a deployment sets them.
inline const SettingKey<QString> RemoteLogApiKey{"RemoteLogApiKey", "RemoteLogApiKey", QString(), SettingStore::Local, true};
// The reporting channel's address, CrashReportingAddress, is an ordinary observable setting in the
// table, while this half stays out of the tables because it needs the secret flag. The final true
// is what sets it apart: without it the line still compiles and the value becomes a plain Local
// setting. Check that argument whenever a key is copied from here.
inline const SettingKey<QString> CrashReportingAppSecret{"CrashReportingAppSecret", "CrashReportingAppSecret", QString(),
                                                         SettingStore::Local, true};
// Goes with MetricsAddress in the observable table, just as RemoteLogApiKey goes with
// RemoteLogAddress. The two halves are separate settings that both default to an empty string, so
// filling in one does not fill in the other, and code using the pair has to cope with either being
// empty. Being Local, neither is meant to follow the user to another device.
inline const SettingKey<QString> MetricsInstrumentationKey{"MetricsInstrumentationKey", "MetricsInstrumentationKey",
                                                           QString(), SettingStore::Local, true};
// Roaming and not secret, unlike CloudRefreshToken, which is Local and secret. The two can
// therefore be present independently: a second device may know the user name without having a
// token, so a name found here does not show that this device is signed in. CloudUserId, in the
// plain table, is Local as well, which means that clearing a sign-in touches more than one store.
inline const SettingKey<QString> CloudUsername{"CloudUsername", "CloudUsername", QString(), SettingStore::Roaming};
// The campaign services' keys: empty until a deployment sets them.
inline const SettingKey<QString> CampaignEventsApiKey{"CampaignEventsApiKey", "CampaignEventsApiKey", QString(),
                                                      SettingStore::Local, true};
// Belongs with CampaignProfilesAddress, as CampaignEventsApiKey belongs with
// CampaignEventsAddress: two services, each with its own address and its own secret, so neither
// secret stands in for the other. The addresses are observable settings in the table, and
// CampaignSubscriptionId there is Roaming, whereas both secrets are Local. A further service would
// follow the same split, with its address as a table row and its secret defined here with the
// fifth value set to true.
inline const SettingKey<QString> CampaignProfilesAuthToken{"CampaignProfilesAuthToken", "CampaignProfilesAuthToken",
                                                           QString(), SettingStore::Local, true};
// Defaults to true, so a user who has never touched the setting gets it switched on, and only a
// stored false turns it off. A failed or missing lookup that falls back to this default therefore
// enables the behaviour. It has the same four values as a table row, but stays outside the tables
// and so is not part of any list generated from them.
inline const SettingKey<bool> UsePartialSelection{"UsePartialSelection", "UsePartialSelection", true,
                                                  SettingStore::Roaming};
} // namespace Keys

// Every plain and observable setting of the table, in table order.
const std::vector<SettingKeyRow>& AllSettingKeys();

// The keys DoReset removes from both maps, in order.
const std::vector<QString>& ResetKeys();

} // namespace Kestrova::AppData::Settings
