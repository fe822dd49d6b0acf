#pragma once

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IOperatingSystemUISettingsFacade.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QDBusConnection>
#include <QObject>

class QDBusVariant;

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// The desktop's appearance through the settings portal: "color-scheme" 1 is
// dark, "contrast" 1 is high contrast. Without a portal, a bus or an answer
// within 500 ms, the application palette decides (a window lightness below
// 128 is dark). Reads never block the UI thread; answers and changes arrive
// on it. The accent is the palette's highlight.
class OperatingSystemUISettingsFacade : public QObject,
                                        public IOperatingSystemUISettingsFacade,
                                        public Shared::Foundation::NotifyBase2
{
    Q_OBJECT

public:
    explicit OperatingSystemUISettingsFacade(QDBusConnection bus = QDBusConnection::sessionBus());

    QColor AccentColour() const override { return _accentColour; }
    void SetAccentColour(QColor value) override { SetValue(_accentColour, value, "AccentColour"); }
    ApplicationTheme DefaultAppMode() const override { return _defaultAppMode; }
    void SetDefaultAppMode(ApplicationTheme value) override { SetValue(_defaultAppMode, value, "DefaultAppMode"); }
    bool IsHighContrast() const override { return _highContrast; }
    void Refresh() override;

    // True once the portal answered; false while the fallback holds.
    bool IsPortalAnswered() const { return _portalAnswered; }

    static constexpr int PortalTimeoutMs = 500;

Q_SIGNALS:
    // Both first reads are done, answered or not.
    void synchronised();

private Q_SLOTS:
    void OnSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void ReadSetting(const QString& key);
    void Apply(const QString& key, const QVariant& value);
    void UseFallback(const QString& reason);
    static ApplicationTheme PaletteMode();

    QDBusConnection _bus;
    ApplicationTheme _defaultAppMode = ApplicationTheme::Light;
    QColor _accentColour;
    bool _highContrast = false;
    bool _portalAnswered = false;
    bool _fallbackLogged = false;
    int _pendingReads = 0;
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
