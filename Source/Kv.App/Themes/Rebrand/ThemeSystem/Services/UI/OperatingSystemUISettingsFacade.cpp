/*
 * Keeps a local copy of the desktop's colour mode and contrast, fed by asynchronous D-Bus reads
 * and by the portal's change signal. Both paths unwrap the value and meet in Apply, which stores
 * it and announces a change through SetValue. Failed reads go to UseFallback, which takes the mode
 * from the palette only while no colour scheme has come from the portal. Refresh repeats the
 * reads.
 */
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/OperatingSystemUISettingsFacade.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPalette>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

namespace {

Q_LOGGING_CATEGORY(desktopAppearanceLog, "kv.themes.desktop")

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kContrast = QStringLiteral("contrast");

// Older portals wrap the value in a second variant.
QVariant UnwrapPortalValue(QVariant value)
{
    // A Read answer comes in as variant(1) or variant(variant(1)), and one or two rounds give 1.
    // The bound of four ends the loop on deeper nesting.
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// Empty rather than 0 for a value that is no number, because 0 is itself a valid answer.
std::optional<uint> PortalNumber(const QVariant& value)
{
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

OperatingSystemUISettingsFacade::OperatingSystemUISettingsFacade(QDBusConnection bus) : _bus(std::move(bus))
{
    // A signal's variant argument reaches the slot only once its type is known.
    qRegisterMetaType<QDBusVariant>();
    // The palette holds until the portal answers.
    _defaultAppMode = PaletteMode();
    _accentColour = QGuiApplication::palette().color(QPalette::Highlight);
    if (!_bus.isConnected()) {
        UseFallback(QStringLiteral("no session bus"));
        // Queued, so that a caller can still connect to the signal after the constructor returns.
        QMetaObject::invokeMethod(this, &OperatingSystemUISettingsFacade::synchronised, Qt::QueuedConnection);
        return;
    }
    // Subscribed before the first reads, so a change made while they are under way is not missed.
    _bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                 SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
    ReadSetting(kColorScheme);
    ReadSetting(kContrast);
}

void OperatingSystemUISettingsFacade::Refresh()
{
    if (!_bus.isConnected()) {
        SetDefaultAppMode(PaletteMode());
        return;
    }
    ReadSetting(kColorScheme);
    ReadSetting(kContrast);
}

ApplicationTheme OperatingSystemUISettingsFacade::PaletteMode()
{
    // Lightness runs from 0 to 255: a window colour of 127 counts as dark, 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? ApplicationTheme::Dark
                                                                               : ApplicationTheme::Light;
}

void OperatingSystemUISettingsFacade::ReadSetting(const QString& key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
    call << kAppearance << key;
    // The constructor's two reads raise this to 2; the second to finish, failed or not, brings it
    // to 0 and emits the signal once. A Refresh in between raises the count and delays the signal;
    // a later one ends with the signal again.
    ++_pendingReads;
    // As a child of the facade the watcher goes away with it, so the handler cannot run on a
    // destroyed facade.
    auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call, PortalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, key] {
        // Deferred, since the watcher is still emitting the signal handled here.
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isError())
            UseFallback(reply.error().name() + QStringLiteral(": ") + reply.error().message());
        else
            Apply(key, UnwrapPortalValue(QVariant::fromValue(reply.value())));
        if (--_pendingReads == 0)
            Q_EMIT synchronised();
    });
}

void OperatingSystemUISettingsFacade::OnSettingChanged(const QString& nameSpace, const QString& key,
                                                       const QDBusVariant& value)
{
    // The portal reports changes of other namespaces through the same signal.
    if (nameSpace == kAppearance)
        Apply(key, UnwrapPortalValue(value.variant()));
}

void OperatingSystemUISettingsFacade::Apply(const QString& key, const QVariant& value)
{
    const std::optional<uint> number = PortalNumber(value);
    if (!number)
        return;
    if (key == kColorScheme) {
        // Set by a colour scheme only: an answered contrast read does not stop the palette from
        // deciding the mode.
        _portalAnswered = true;
        // 0 is "no preference": the palette decides.
        SetDefaultAppMode(*number == 1 ? ApplicationTheme::Dark : *number == 2 ? ApplicationTheme::Light : PaletteMode());
    } else if (key == kContrast) {
        SetValue(_highContrast, *number == 1, "IsHighContrast");
    }
}

void OperatingSystemUISettingsFacade::UseFallback(const QString& reason)
{
    if (!_fallbackLogged) {
        _fallbackLogged = true;
        qCInfo(desktopAppearanceLog) << "Desktop appearance from the palette:" << reason;
    }
    // A read that fails after an earlier answer keeps the portal's mode.
    if (!_portalAnswered)
        SetDefaultAppMode(PaletteMode());
}

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
