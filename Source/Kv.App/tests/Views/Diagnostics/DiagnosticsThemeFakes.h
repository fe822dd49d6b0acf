/*
 * Gives themed page tests a desktop whose colour settings are fixed and a way to save the pictures
 * they take, so the machine's own theme has no say in the result.
 */
#pragma once

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IOperatingSystemUISettingsFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/ImageArtifacts.h"

#include <QImage>
#include <QTemporaryDir>

namespace Kestrova::Testing::Diagnostics {

// A light desktop.
class LightDesktop final : public Themes::Rebrand::ThemeSystem::Services::UI::IOperatingSystemUISettingsFacade,
                           public Shared::Foundation::NotifyBase2
{
public:
    using ApplicationTheme = Themes::Rebrand::ThemeSystem::Services::UI::ApplicationTheme;
    QColor AccentColour() const override { return QColor(0, 120, 215); }
    // Writes are dropped here and in SetDefaultAppMode, so the accent and the light mode read the
    // same however often the code under test sets them.
    void SetAccentColour(QColor) override {}
    ApplicationTheme DefaultAppMode() const override { return ApplicationTheme::Light; }
    void SetDefaultAppMode(ApplicationTheme) override {}
    bool IsHighContrast() const override { return false; }
};

// Keeps a window's picture under name in the artifacts folder.
inline bool KeepShot(const QImage& shot, const QString& name)
{
    // KV_TEST_ARTIFACTS must expand to a string literal, since QStringLiteral accepts nothing
    // else.
    return KeepImage(shot, QStringLiteral(KV_TEST_ARTIFACTS), name);
}

} // namespace Kestrova::Testing::Diagnostics
