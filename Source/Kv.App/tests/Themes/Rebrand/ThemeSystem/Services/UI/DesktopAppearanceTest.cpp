/*
 * Checks how the facade turns the desktop portal's D-Bus answers into a light or dark mode and a
 * contrast flag, and how it falls back to the Qt palette when no answer comes. The fixture starts
 * a private dbus-daemon per test; the fake portal sits on one connection to it and the facade on
 * another. Values stored before the facade is built reach it by its first read, later ones by the
 * change signal. Both need a running event loop, so the tests wait on signal spies between a
 * change and its check.
 */
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/OperatingSystemUISettingsFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace desktop_appearance_test {

using namespace Kestrova;
using namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI;

// The portal's settings object as the desktop serves it, on the private bus.
class FakePortalSettings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Keyed by the setting's name alone; a key that is absent reads as 0.
    QMap<QString, uint> Values;

    // Stores the value before emitting, so a read prompted by the signal already finds the new
    // one. The signal wraps its value once, unlike the reply of Read.
    void Change(const QString& key, uint value)
    {
        Values[key] = value;
        Q_EMIT SettingChanged(QStringLiteral("org.freedesktop.appearance"), key, QDBusVariant(QVariant(value)));
    }

    // Set before the facade connects, since its first read is the one that must go unanswered.
    bool Silent = false;

public Q_SLOTS:
    // Wrapped twice, as older portals answer.
    QDBusVariant Read(const QString& nameSpace, const QString& key, const QDBusMessage& message)
    {
        if (Silent) {
            // Never answered: the caller's time-out decides.
            message.setDelayedReply(true);
            // The delayed-reply mark keeps Qt from sending this return value, so the empty variant
            // never reaches the bus.
            return {};
        }
        const uint value = nameSpace == QLatin1String("org.freedesktop.appearance") ? Values.value(key, 0) : 0;
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(value))));
    }

Q_SIGNALS:
    void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};

class DesktopAppearanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // A fatal failure here skips the test body, though TearDown still runs.
        ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon is not installed";
        bus.setProgram(daemon);
        // Without forking, the daemon stays the direct child of the QProcess, so terminate() in
        // TearDown reaches it. The printed address on standard output is how the test learns where
        // to connect.
        bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                          QStringLiteral("--address=unix:path=") + dir.filePath(QStringLiteral("bus"))});
        bus.start();
        ASSERT_TRUE(bus.waitForStarted());
        // Waits for a whole line, giving up after five seconds without output. The address is then
        // empty and the assertion below fails.
        while (!bus.canReadLine() && bus.waitForReadyRead(5000)) {
        }
        address = QString::fromUtf8(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        // Following the desktop is what makes the applicator's roots depend on the facade.
        settings->Set(AppData::Settings::Keys::CurrentTheme, static_cast<int32_t>(ThemeSystemTheme::FromWindowsSettings));
    }

    // Qt keeps named connections for the whole process, and connecting again under a known name
    // returns the old one. Dropping them here lets the next test use the same names on its own
    // daemon.
    void TearDown() override
    {
        for (const QString& name : connections)
            QDBusConnection::disconnectFromBus(name);
        bus.terminate();
        bus.waitForFinished();
    }

    QDBusConnection Connect(const QString& name)
    {
        connections << name;
        return QDBusConnection::connectToBus(address, name);
    }

    // Exports the object before claiming the service name, so a client that sees the name also
    // finds the object. Call it before building the facade, whose first read would otherwise meet
    // no portal.
    void ServePortal()
    {
        QDBusConnection connection = Connect(QStringLiteral("portal"));
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    // Returns once the first exchange with the bus is over, whether or not a portal answered. The
    // spy is attached after construction, which works because the signal arrives while wait() runs
    // the event loop.
    std::unique_ptr<OperatingSystemUISettingsFacade> Facade()
    {
        auto facade = std::make_unique<OperatingSystemUISettingsFacade>(Connect(QStringLiteral("facade")));
        QSignalSpy synchronised(facade.get(), &OperatingSystemUISettingsFacade::synchronised);
        EXPECT_TRUE(synchronised.wait(5000));
        return facade;
    }

    // Announces at least once and then up to 50 times, about 100 ms apart, so a change that is
    // never heard fails after roughly five seconds.
    template <typename Done>
    void AnnounceUntil(const QString& key, uint value, Done done)
    {
        for (int i = 0; i < 50; ++i) {
            portal.Change(key, value);
            // The portal outlives this spy, so the signal does not come and the wait just runs the
            // event loop for 100 ms, which delivers the D-Bus messages.
            QSignalSpy never(&portal, &QObject::destroyed);
            never.wait(100);
            if (done())
                return;
        }
        ADD_FAILURE() << "the change never arrived";
    }

    // Declared first and so destroyed last, after the daemon and the settings whose files lie in
    // it.
    QTemporaryDir dir;
    QProcess bus;
    QString address;
    QStringList connections;
    FakePortalSettings portal;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
};

TEST_F(DesktopAppearanceTest, ColourSchemeOneIsDarkAndAChangeToTwoTurnsEveryRootLight)
{
    // Must be set before the facade exists, as it tests the first read and not the signal.
    portal.Values[QStringLiteral("color-scheme")] = 1;
    ServePortal();
    std::shared_ptr<OperatingSystemUISettingsFacade> facade = Facade();
    EXPECT_TRUE(facade->IsPortalAnswered());
    EXPECT_EQ(facade->DefaultAppMode(), ApplicationTheme::Dark);
    // The aliasing constructor points at the interface while sharing ownership of the facade.
    ThemeApplicatorService service(std::shared_ptr<IOperatingSystemUISettingsFacade>(facade, facade.get()), settings);
    QObject first, second;
    service.Register(&first, ThemeSystemElementThemePalette::Light);
    service.Register(&second, ThemeSystemElementThemePalette::Dark);
    // The root registered as Light is still dark: under this setting the desktop's mode outranks
    // the palette given at registration.
    ASSERT_EQ(Themes::KvTheme::For(&first)->RequestedTheme(), ElementTheme::Dark);
    int completed = 0;
    auto token = service.ThemeChangeCompleted.Subscribe([&](IThemeApplicatorService*, ThemeSystemTheme) { ++completed; });

    // The bus takes the facade's signal subscription on its own time, so
    // the desktop announces until heard; a repeated value changes nothing.
    AnnounceUntil(QStringLiteral("color-scheme"), 2, [&] { return facade->DefaultAppMode() == ApplicationTheme::Light; });
    // The condition holds at once, so exactly one more announcement of 2 goes out. The count of
    // completions below must stay at 1.
    AnnounceUntil(QStringLiteral("color-scheme"), 2, [] { return true; });

    EXPECT_EQ(Themes::KvTheme::For(&first)->RequestedTheme(), ElementTheme::Light);
    EXPECT_EQ(Themes::KvTheme::For(&second)->RequestedTheme(), ElementTheme::Light);
    EXPECT_EQ(completed, 1);
}

TEST_F(DesktopAppearanceTest, ContrastOneIsHighContrast)
{
    portal.Values[QStringLiteral("contrast")] = 1;
    ServePortal();
    auto facade = Facade();
    EXPECT_TRUE(facade->IsHighContrast());

    // Going from 1 back to 0 shows that contrast follows the signal too.
    AnnounceUntil(QStringLiteral("contrast"), 0, [&] { return !facade->IsHighContrast(); });
    EXPECT_FALSE(facade->IsHighContrast());
}

// The daemon runs but nobody owns the portal's name, so the facade synchronises without an answer.
TEST_F(DesktopAppearanceTest, WithoutPortalThePaletteDecides)
{
    // The application palette is shared by the whole process, so it is put back at the end.
    const QPalette original = QGuiApplication::palette();
    for (const bool darkPalette : {true, false}) {
        SCOPED_TRACE(darkPalette);
        QPalette palette = original;
        // The lightness is 32 for the dark window and 240 for the light one, well to either side
        // of 128.
        palette.setColor(QPalette::Window, darkPalette ? QColor(0x20, 0x20, 0x20) : QColor(0xf0, 0xf0, 0xf0));
        QGuiApplication::setPalette(palette);
        auto facade = Facade();
        EXPECT_FALSE(facade->IsPortalAnswered());
        EXPECT_EQ(facade->DefaultAppMode(), darkPalette ? ApplicationTheme::Dark : ApplicationTheme::Light);
        EXPECT_FALSE(facade->IsHighContrast());
        // Frees the name, so the second round opens a new connection.
        QDBusConnection::disconnectFromBus(QStringLiteral("facade"));
    }
    // No bus at all: the palette at once, without waiting.
    OperatingSystemUISettingsFacade unconnected(QDBusConnection(QStringLiteral("kv-no-bus")));
    // The loop ended with the light palette, which is still in force here.
    EXPECT_EQ(unconnected.DefaultAppMode(), ApplicationTheme::Light);
    QGuiApplication::setPalette(original);
}

TEST_F(DesktopAppearanceTest, APortalThatNeverAnswersLeavesThePalette)
{
    portal.Silent = true;
    // Would mean dark if it were ever read, but the silent portal does not hand it out.
    portal.Values[QStringLiteral("color-scheme")] = 1;
    ServePortal();
    // Built without Facade(), which would run the event loop before the first check.
    auto facade = std::make_unique<OperatingSystemUISettingsFacade>(Connect(QStringLiteral("facade")));
    // The constructor did not wait for the bus.
    EXPECT_FALSE(facade->IsPortalAnswered());
    QSignalSpy synchronised(facade.get(), &OperatingSystemUISettingsFacade::synchronised);
    // The facade must give up on the unanswered call within these five seconds.
    ASSERT_TRUE(synchronised.wait(5000));
    EXPECT_FALSE(facade->IsPortalAnswered());
    // Works out the expected mode from whatever palette the platform gave: a window lightness of
    // 127 is dark, 128 is light.
    EXPECT_EQ(facade->DefaultAppMode(), QGuiApplication::palette().color(QPalette::Window).lightness() < 128
                                            ? ApplicationTheme::Dark
                                            : ApplicationTheme::Light);
}

} // namespace desktop_appearance_test

#include "DesktopAppearanceTest.moc"
