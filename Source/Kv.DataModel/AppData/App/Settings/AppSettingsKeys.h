#pragma once

#include "Kv.DataModel/AppData/App/Settings/SettingValue.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

namespace Kestrova::AppData::Settings {

// A plain setting: the accessor's property name, the key after the prefix,
// its stored type, default and store. Secret values are never logged.
template <typename T>
struct SettingKey
{
    const char* Property;
    const char* Key;
    T Default;
    SettingStore Store;
    bool Secret = false;
};

// One row of the key table, without its type in the C++ type.
struct SettingKeyRow
{
    const char* Property;
    const char* Key;
    SettingValue Default;
    SettingStore Store;
};

// The plain settings, one line each: (type, property, key, default, store).
#define KV_PLAIN_SETTINGS(X)                                                                                        \
    X(bool, AutoCommentTextReview, "Autocommenttextreview", false, Roaming)                                         \
    X(bool, AutoSelectNewShape, "AutoSelectNewShape", true, Roaming)                                                \
    X(bool, DefaultBlankIsLandscape, "DefaultBlankIsLandscape", false, Roaming)                                     \
    X(bool, DefaultBlankIsPattern, "DefaultBlankIsPattern", false, Roaming)                                         \
    X(uint32_t, DefaultBlankColor, "DefaultBlankColor", 0xFFFFFFFFu, Roaming)                                       \
    X(uint32_t, DefaultBlankPageCount, "DefaultBlankPageCount", 1u, Roaming)                                        \
    X(uint8_t, DefaultBlankPageType, "DefaultBlankPageType", uint8_t{5}, Roaming)                                   \
    X(int32_t, DefaultBlankPattern, "DefaultBlankPattern", 1, Roaming)                                              \
    X(QString, DefaultBlankTitle, "DefaultBlankTitle", QStringLiteral("New Document"), Roaming)                     \
    X(QString, DefaultCustomTemplateId, "DefaultCustomTemplateId", QString(), Roaming)                              \
    X(QString, DefaultCustomTemplateName, "DefaultCustomTemplateName", QString(), Roaming)                          \
    X(bool, EnableAutoApplyCalibration, "KeyIsEnableAutoApplyCalibration", false, Roaming)                          \
    X(bool, EraserErasesAllAnnotations, "EraserErasesAllAnnotations", false, Roaming)                               \
    X(bool, FlattenFormFields, "FlattenFormFields", false, Local)                                                   \
    X(bool, GlobalPartialErase, "GlobalPartialErase", false, Roaming)                                               \
    X(int32_t, GroupInkStrokesTime, "KeyGroupInkStrokesTime", 1500, Roaming)                                        \
    X(bool, HasSeenGettingStartedForm, "HasSeenGettingStartedForm", false, Roaming)                                 \
    X(bool, HasSeenGettingStartedSignupForm, "HasSeenGettingStartedSignupForm", false, Roaming)                     \
    X(bool, InvertModeDocumentView, "KeyInvertModeDocumentView", false, Roaming)                                    \
    X(bool, IsAutoSelectMeasurementInput, "KeyIsAutoSelectMeasurementInput", false, Roaming)                        \
    X(bool, IsCutPdfContentWarningDontShowAgain, "IsCutPdfContentWarningDontShowAgain", false, Local)               \
    X(bool, IsDeletePdfContentWarningDontShowAgain, "IsDeletePdfContentWarningDontShowAgain", false, Local)         \
    X(bool, IsForceSaveAs, "IsForceSaveAs", false, Local)                                                           \
    X(bool, IsGroupInkStrokesEnable, "KeyIsGroupInkStrokesEnable", true, Roaming)                                   \
    X(bool, IsInkSmoothing, "IsInkSmoothing", true, Local)                                                          \
    X(bool, IsScaleUniformByDefault, "IsScaleUniformByDefault", false, Roaming)                                     \
    X(bool, IsSnappingToCalibratedPage, "KeyIsSnappingToCalibratedPage", false, Local)                              \
    X(bool, IsToolsBladeDefault, "IsToolsBladeDefault", false, Local)                                               \
    X(double, LastFreeTextHeight, "IsKeyLastFreeTextHeight", 0.0, Local)                                            \
    X(double, LastFreeTextWidth, "IsKeyLastFreeTextWidth", 0.0, Local)                                              \
    X(QUuid, MeasurementMenuCurrent, "MeasurementMenuCurrent", QUuid(), Local)                                      \
    X(bool, SelectAnnotationWithAnyTool, "SelectAnnotationWithAnyTool", true, Local)                                \
    X(bool, SelectTextFromBase, "SelectTextFromBase", true, Local)                                                  \
    X(bool, ShowTooManyDocumentsWarning, "ShowTooManyDocumentsWarning", true, Local)                                \
    X(QUuid, TextReviewMenuCurrent, "TextReviewMenuCurrent", QUuid(), Local)                                        \
    X(uint32_t, TimesLaunched, "TimesLaunched", 0u, Local)                                                          \
    X(bool, UseTouchToAnnotate, "UseTouchToAnnotate", false, Local)                                                 \
    X(QString, UserFirstName, "UserFirstName", QString(), Roaming)                                                  \
    X(bool, UserIsSubscribedChanged, "UserIsSubscribedChanged", true, Local)                                        \
    X(QString, UserLastName, "UserLastName", QString(), Roaming)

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
    X(bool, UserIsSubscribed, "UserUpdates", true, Roaming)                                                         \
    X(bool, UserUsingPen, "UserUsingPen", false, Roaming)                                                           \
    X(bool, IsMetric, "IsMetric", false, Roaming)                                                                   \
    X(int32_t, FileLogMode, "FileLogMode", 1, Roaming)                                                              \
    X(bool, HighlightForms, "HighlightForms", true, Roaming)                                                        \
    X(bool, AnimatePageTransitions, "AnimatePageTransitions", true, Local)                                          \
    X(bool, IsRadialMenuOpen, "IsRadialMenuOpen", true, Local)                                                      \
    X(int32_t, DoubleTapAction, "DoubleTapAction", 1, Roaming)                                                      \
    X(int32_t, FavouritesToolboxSide, "FavouritesToolboxSide", 1, Roaming)                                          \
    X(int32_t, DefaultDocLayoutMode, "DefaultPresentationMode", 2, Roaming)                                         \
    X(int32_t, DefaultPageViewMode, "DefaultPageViewMode", 0, Roaming)

namespace Keys {
#define KV_DECLARE_SETTING_KEY(type, property, key, defaultValue, store)                                           \
    inline const SettingKey<type> property{#property, key, defaultValue, SettingStore::store};
KV_PLAIN_SETTINGS(KV_DECLARE_SETTING_KEY)
KV_OBSERVABLE_SETTINGS(KV_DECLARE_SETTING_KEY)
#undef KV_DECLARE_SETTING_KEY

inline const SettingKey<bool> UseRoamingSettings{"UseRoamingSettings", "UseRoamingSettings", true, SettingStore::Local};
inline const SettingKey<int32_t> ChromeRevealStrategy{"ChromeRevealStrategy", "ChromeItemRevealStrategy", 0,
                                                      SettingStore::Roaming};
inline const SettingKey<QString> CloudRefreshToken{"CloudRefreshToken", "RefreshTokenKey", QString(),
                                                   SettingStore::Roaming, true};
inline const SettingKey<QString> CloudUsername{"CloudUsername", "CloudUsername", QString(), SettingStore::Roaming};
inline const SettingKey<bool> UsePartialSelection{"UsePartialSelection", "UsePartialSelection", true,
                                                  SettingStore::Roaming};
} // namespace Keys

// Every plain and observable setting of the table, in table order.
const std::vector<SettingKeyRow>& AllSettingKeys();

// The keys DoReset removes from both maps, in order.
const std::vector<QString>& ResetKeys();

} // namespace Kestrova::AppData::Settings
