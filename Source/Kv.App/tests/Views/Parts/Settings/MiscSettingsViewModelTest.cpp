// The Miscellaneous page: its values from the settings, writes only on a
// change, file logging following the choice at once, the consent switch
// and the reset; the page itself in a window.
#include "AppStrings.h"
#include "Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsFakes.h"
#include "Views/Dashboard/v2/KeyboardShortcuts/ShortcutViewTesting.h"

#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Logging/FileLoggingService.h"
#include "Kv.App/Views/Parts/Settings/Misc.h"
#include "Kv.App/Views/Parts/Settings/MiscViewModel.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageViews.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Settings {
namespace misc_settings_view_model_test {

namespace {

namespace Keys = AppData::Settings::Keys;
using Enumerations::FileLoggingMode;
using Enumerations::WindowCloseAction;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using ::Kestrova::Testing::QuickWindow;
using Dialogs = Dashboard::v2::KeyboardShortcuts::Testing::FakeDialogs;
using namespace Dashboard::v2::KeyboardShortcuts::Testing;

// Runs the page over a settings store kept in two files of a temporary folder, one local and one
// roaming. The names of changed properties are collected in Written, which lets a test tell a real
// write from a setter that did nothing.
class MiscSettingsViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(Root.isValid());
        ::Kestrova::Testing::UseAppStrings();
        Converters::ConverterRegistry::Register();
        Settings = OpenSettings();
        // Subscribed once the store is open, so Written starts with changes made after that.
        Writes = Settings->PropertyChanged.Subscribe([this](const QString& name) { Written << name; });
    }
    // Each call creates a separate store over the same two files. A second one sees what has
    // reached the disk and not what the first holds in memory.
    std::shared_ptr<AppData::Settings::AppSettings> OpenSettings() const
    {
        return std::make_shared<AppData::Settings::AppSettings>(Root.filePath(QStringLiteral("local.json")),
                                                                Root.filePath(QStringLiteral("roaming.json")));
    }
    // Returns a page that is already activated, which matters because the page takes its values
    // from the settings on activation: a test must store its starting values before calling this.
    std::shared_ptr<MiscViewModel> Make(std::shared_ptr<Services::Telemetry::TelemetryGate> gate = nullptr,
                                        bool enterprise = false)
    {
        auto page = std::make_shared<MiscViewModel>(DialogService, Settings, std::move(gate), enterprise);
        ::Kestrova::Testing::WaitFor(page->Activate());
        return page;
    }

    // Declared first and so destroyed last: the folder is removed after the settings that keep
    // their files in it are gone.
    QTemporaryDir Root;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    // The dialogs answer with Answer and note each question in Asked, so a test decides the user's
    // reply beforehand.
    std::shared_ptr<Dialogs> DialogService = std::make_shared<Dialogs>();
    Shared::Types::Framework::EventConnection Writes;
    QStringList Written;
};

// The switch changes which store the settings are read from: what the pen
// listens to follows at once, not only at the next start.
TEST_F(MiscSettingsViewModelTest, TheRoamingSwitchRereadsTheLiveSettings)
{
    // Gives the two stores opposite values. Roaming is on at the start, so this false goes to the
    // roaming store; the true two lines down goes to the local one, and roaming is then switched
    // on again.
    Settings->Set(Keys::EnablePressureSensitiveInk, false);
    Settings->SetUseRoamingSettings(false);
    Settings->Set(Keys::EnablePressureSensitiveInk, true);
    Settings->SetUseRoamingSettings(true);
    const auto pressure = Settings->ObservableBool(Keys::EnablePressureSensitiveInk.Property);
    ASSERT_NE(pressure, nullptr);
    ASSERT_FALSE(pressure->Value());
    int changes = 0;
    // Hooked up after the stores are filled, so the count covers just the switches made through
    // the page.
    const auto hook = pressure->Changed.Subscribe([&changes](AppData::Settings::AppSettings*, const auto&) { ++changes; });

    const auto page = Make();
    page->SetUseRoamingSettings(false);
    EXPECT_FALSE(Settings->UseRoamingSettings());
    // The observable obtained before the switch must itself change to the local store's true; code
    // holding on to it does not have to ask the settings again.
    EXPECT_TRUE(pressure->Value());
    EXPECT_TRUE(Settings->Get(Keys::EnablePressureSensitiveInk));
    EXPECT_EQ(changes, 1);

    page->SetUseRoamingSettings(true);
    // Getting false back shows that the switch rereads and does not copy: the local true has not
    // overwritten the roaming value.
    EXPECT_FALSE(pressure->Value());
    EXPECT_EQ(changes, 2);
}

TEST_F(MiscSettingsViewModelTest, WithNoStoredSettingsThePageShowsTheDefaults)
{
    const auto page = Make();
    EXPECT_EQ(page->Id(), static_cast<int>(Framework::Views::ViewType::Miscellaneous));
    // These defaults are also the values that the test of unchanged choices sets again, so a new
    // default has to be carried over there.
    EXPECT_EQ(page->SelectedFileLogMode(), FileLoggingMode::Enabled);
    EXPECT_EQ(page->SelectedCloseBehavior(), WindowCloseAction::PromptUser);
    EXPECT_TRUE(page->UseRoamingSettings());
    EXPECT_FALSE(page->ForceSaveAs());
    EXPECT_FALSE(page->IsTelemetryConsentGiven());
    EXPECT_FALSE(page->IsEnterprise());
    // Comparing whole arrays fixes the order of the options as well as their number.
    EXPECT_EQ(MiscViewModel::FileLogModeOptions,
              (std::array{FileLoggingMode::Disabled, FileLoggingMode::Enabled, FileLoggingMode::Detailed}));
    EXPECT_EQ(MiscViewModel::CloseBehaviorOptions,
              (std::array{WindowCloseAction::KeepDocumentHosts, WindowCloseAction::CloseDocumentHosts,
                          WindowCloseAction::PromptUser}));
}

// For each setting, first sets the value already in force and expects no write, then sets another
// and looks for it in the store.
TEST_F(MiscSettingsViewModelTest, EachChoiceIsWrittenOnlyWhenItChanges)
{
    const auto page = Make();
    const struct
    {
        const char* name;
        std::function<void()> same;
        std::function<void()> change;
        // The stored numbers are the enum's and not list positions: KeepDocumentHosts comes first
        // in the options but is stored as 2.
        std::function<bool()> stored;
    } cases[] = {
        {"file logging", [&] { page->SetSelectedFileLogMode(FileLoggingMode::Enabled); },
         [&] { page->SetSelectedFileLogMode(FileLoggingMode::Disabled); },
         [&] { return Settings->Get(Keys::FileLogMode) == 0; }},
        {"close behaviour", [&] { page->SetSelectedCloseBehavior(WindowCloseAction::PromptUser); },
         [&] { page->SetSelectedCloseBehavior(WindowCloseAction::KeepDocumentHosts); },
         [&] { return Settings->Get(Keys::WindowCloseAction) == 2; }},
        {"roaming", [&] { page->SetUseRoamingSettings(true); }, [&] { page->SetUseRoamingSettings(false); },
         [&] { return !Settings->Get(Keys::UseRoamingSettings); }},
        {"save as", [&] { page->SetForceSaveAs(false); }, [&] { page->SetForceSaveAs(true); },
         [&] { return Settings->Get(Keys::IsForceSaveAs); }},
        {"consent", [&] { page->SetIsTelemetryConsentGiven(false); }, [&] { page->SetIsTelemetryConsentGiven(true); },
         [&] { return Settings->Get(Keys::TelemetryConsent); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the names recorded by the previous case's change, which would otherwise look like
        // writes of this one.
        Written.clear();
        c.same();
        EXPECT_TRUE(Written.isEmpty()) << Written.join(QLatin1Char(',')).toStdString();
        c.change();
        EXPECT_TRUE(c.stored());
    }
    // Kept where a new store reads it.
    Settings->Flush();
    // The roaming case comes earlier in the table, so the save-as choice was made with roaming
    // off. Asking a newly opened store shows that it went to disk and can be found again.
    EXPECT_TRUE(OpenSettings()->Get(Keys::IsForceSaveAs));
}

TEST_F(MiscSettingsViewModelTest, ChoosingDetailedLogsVerboseEntriesAtOnceAndDisabledStops)
{
    const QString folder = Root.filePath(QStringLiteral("Logs"));
    auto sink = std::make_shared<Services::Logging::FileLoggingService>(Services::Logging::StructuredLoggingIdentity(), folder);
    // The subscription below hears later changes only, so the mode in force now has to be applied
    // once by hand.
    Services::Logging::ApplyFileLogMode(sink, Settings->Get(Keys::FileLogMode));
    // As the start-up wires it: the sink follows the setting.
    const auto follow = Settings->PropertyChanged.Subscribe([&](const QString& name) {
        // Other settings are announced through the same event; without this test each of them
        // would apply the log mode again.
        if (name == QLatin1String(Keys::FileLogMode.Property))
            Services::Logging::ApplyFileLogMode(sink, Settings->Get(Keys::FileLogMode));
    });
    const auto page = Make();
    Logger::Write(SeverityLevel::Verbose, QStringLiteral("too fine while enabled"));
    // The page writes the setting, the setting announces itself and the handler above changes the
    // sink, all before the setter returns. The next entry is written without waiting, so a delayed
    // change would lose it.
    page->SetSelectedFileLogMode(FileLoggingMode::Detailed);
    Logger::Write(SeverityLevel::Verbose, QStringLiteral("fine detail now kept"));
    page->SetSelectedFileLogMode(FileLoggingMode::Disabled);
    // An error is used because Enabled and Detailed would both keep it; its absence can only come
    // from Disabled.
    Logger::Write(SeverityLevel::Error, QStringLiteral("after the switch off"));
    // Closes the sink before the files are read, so that no entry is still waiting to be written.
    sink->CloseAndFlush();
    // Logger is shared by the whole process, so the sink is taken off it and later tests do not
    // write to this one.
    Logger::Detach(sink);

    QString all;
    // Goes through whatever files the folder holds, so the test does not depend on how the sink
    // names them.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll());
    }
    EXPECT_TRUE(all.contains(QStringLiteral("fine detail now kept"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("too fine while enabled")));
    EXPECT_FALSE(all.contains(QStringLiteral("after the switch off")));
}

TEST_F(MiscSettingsViewModelTest, TheConsentSwitchTurnsTheReportingGateBothWays)
{
    // The gate starts off and stores the consent through its callback, so a choice on the page
    // travels by way of the gate into the settings.
    auto gate = std::make_shared<Services::Telemetry::TelemetryGate>(false, [this](bool on) {
        Settings->Set(Keys::TelemetryConsent, on);
    });
    const auto page = Make(gate);
    page->SetIsTelemetryConsentGiven(true);
    EXPECT_TRUE(gate->IsOn());
    EXPECT_TRUE(Settings->Get(Keys::TelemetryConsent));
    // Turned elsewhere, the page follows.
    gate->SetConsent(false);
    // This change did not pass through the page's setter; the page has to take it from the gate
    // they share.
    EXPECT_FALSE(page->IsTelemetryConsentGiven());
    EXPECT_FALSE(page->TelemetryConsentDescription().isEmpty());
}

TEST_F(MiscSettingsViewModelTest, AResetAsksFirstAndOnlyAYesResetsAndTellsToRestart)
{
    // Both values differ from the defaults, false and 1, so a reset can be told from a store left
    // alone.
    Settings->Set(Keys::IsForceSaveAs, true);
    Settings->Set(Keys::FileLogMode, 2);
    const auto page = Make();
    const struct
    {
        const char* name;
        bool answer;
        // Declined has to come first: the confirmed run wipes the values that the declined one
        // expects to find unchanged.
        bool reset;
    } cases[] = {{"declined", false, false}, {"confirmed", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogService->Answer = c.answer;
        DialogService->Asked.clear();
        ::Kestrova::Testing::WaitFor(page->OnReset());
        // One question in both runs, since Asked is cleared before each of them.
        EXPECT_EQ(DialogService->Asked.size(), 1);
        // After a no the stored true remains; after a yes the setting is back at false.
        EXPECT_EQ(Settings->Get(Keys::IsForceSaveAs), !c.reset);
        EXPECT_EQ(Settings->Get(Keys::FileLogMode), c.reset ? 1 : 2);
        // The page shows the old values until it is activated again.
        EXPECT_TRUE(page->ForceSaveAs());
    }
    ::Kestrova::Testing::WaitFor(page->Deactivate());
    ::Kestrova::Testing::WaitFor(page->Activate());
    // Activation is what brings the new values in: until then the page still answered true,
    // although the store had been reset.
    EXPECT_FALSE(page->ForceSaveAs());
    EXPECT_EQ(page->SelectedFileLogMode(), FileLoggingMode::Enabled);
}

TEST_F(MiscSettingsViewModelTest, EachMissingServiceIsNamed)
{
    try {
        // With both arguments missing the settings are named, though they come second: they are
        // checked before the dialogs.
        MiscViewModel(nullptr, nullptr);
        // Without this a constructor that throws nothing would let the test pass unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("appSettings"));
    }
    try {
        MiscViewModel(nullptr, Settings);
        ADD_FAILURE() << "no failure";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("dialogService"));
    }
}

TEST_F(MiscSettingsViewModelTest, ThePageShowsItsChoicesAndHidesTheEnterprisePartOutsideIt)
{
    // Begins with consent on and without a callback, so this gate changes nothing in the settings.
    auto gate = std::make_shared<Services::Telemetry::TelemetryGate>(true);
    const struct
    {
        const char* name;
        bool enterprise;
    } cases[] = {{"store", false}, {"enterprise", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = Make(gate, c.enterprise);
        // The settings screen's table picks this view for the page's Id.
        const auto face = SettingsPageViews::Make(page);
        ASSERT_NE(face.Item, nullptr);
        QuickWindow window(700, 640);
        face.Item->setParentItem(window.Root());
        // Gives the view the window's width, as nothing else here sizes it.
        face.Item->setWidth(700);
        // Lets pending events run, so that bindings and layout have settled before visibility is
        // judged.
        QuickWindow::ProcessEvents();
        EXPECT_TRUE(Shows(Named(face.Item, QStringLiteral("FileLogModeList"))));
        EXPECT_TRUE(Shows(Named(face.Item, QStringLiteral("TelemetryConsentSwitch"))));
        EXPECT_EQ(Shows(Named(face.Item, QStringLiteral("EnterprisePanel"))), c.enterprise);
        EXPECT_EQ(Shows(Named(face.Item, QStringLiteral("EnterpriseSeparator"))), c.enterprise);
        auto* description = Named(face.Item, QStringLiteral("FileLogModeDescription"));
        ASSERT_NE(description, nullptr);
        // The exact wording comes from the app strings loaded in SetUp. Together with the check
        // after the change, it shows that the description follows the chosen mode and is no fixed
        // text.
        EXPECT_EQ(description->property("text").toString(), QStringLiteral("Information, warnings and errors are written to the log file."));
        page->SetSelectedFileLogMode(FileLoggingMode::Detailed);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(description->property("text").toString(),
                  QStringLiteral("Everything, down to the finest detail, is written to the log file."));
        // Both cases share the same Settings. Going back to Enabled gives the next page the first
        // description it expects, and the picture below shows the default choice.
        page->SetSelectedFileLogMode(FileLoggingMode::Enabled);
        QuickWindow::ProcessEvents();
        if (!c.enterprise)
            KeepPicture(*window.Window, QStringLiteral("settings-misc.png"));
    }
}

} // namespace

} // namespace misc_settings_view_model_test
} // namespace Kestrova::Views::Parts::Settings
