// What the overlay tests stand in for: the window's settings and state
// model, the shortcut engine, analytics and the campaign, on virtual time.
#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"
#include "KvTesting/QuickWindow.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace Kestrova::Testing::Overlays {

using ShortcutContext = Services::Keyboard::ShortcutKeyContext;
using ShortcutCommand = Services::Keyboard::ShortcutKeyCommand;

// Stands in for the shortcut engine by noting what it is told. Disable and Enable are only counted
// and block nothing, so Press works whatever the counts say. RemoveContext leaves Contexts as it
// is, so a removed context can still be the one Press uses.
class RecordingShortcuts final : public Shared::Services::Keyboard::IKeyboardShortcutManager<ShortcutContext, ShortcutCommand>
{
public:
    using ActionSet = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutContext, ShortcutCommand>;

    void SetCurrentContext(const ActionSet& set, bool) override { Contexts.push_back(set); }
    void RemoveContext(ShortcutContext context) override { Removed.push_back(context); }
    void Disable() override { ++Disables; }
    void Enable() override { ++Enables; }
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}

    // Runs the command of the last context opened, as the keys would.
    bool Press(ShortcutCommand command) const
    {
        // False means that nothing ran, either because no context was opened or because the last
        // one does not bind the command. Earlier contexts are not searched.
        if (Contexts.empty())
            return false;
        const auto& actions = *Contexts.back().ShortcutCommandActions();
        const auto found = actions.find(command);
        if (found == actions.end())
            return false;
        // Runs directly, inside this call. True says that the action was run, not that it had an
        // effect.
        found->second();
        return true;
    }

    std::vector<ActionSet> Contexts;
    std::vector<ShortcutContext> Removed;
    int Disables = 0;
    int Enables = 0;
};

// Keeps tracked events as text so that tests can compare whole lists, order and repeats included.
class RecordingAnalytics final : public Services::IAnalytics
{
public:
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    void TrackEvent(Enumerations::AnalyticsCategory category, const QString& action, const std::optional<QString>&) override
    {
        // The category is written as its number, so an event reads like "6
        // ContextTipHyperlinkTool.Viewed". The optional third argument is dropped, and tests
        // cannot check it here.
        Events << QStringLiteral("%1 %2").arg(static_cast<int>(category)).arg(action);
    }
    QStringList Events;
};

// Records just these two calls; the rest of the campaign keeps what NullCampaign does.
class RecordingCampaign final : public Services::NullCampaign
{
public:
    void TrackEventMakeAppDefaultEvent(const QString& action, const QString& fileType) override
    {
        // Action and file type share one entry with a space between: "Set" and "pdf" would give
        // "Set pdf".
        Events << action + u' ' + fileType;
    }
    void TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType type) override { Requests.push_back(type); }
    QStringList Events;
    std::vector<Shared::Canvas::Tools::Model::KvPdfToolType> Requests;
};

// The window's model over settings of its own, on virtual time, on a UI thread.
class OverlayFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Shared::Diagnostics::UIThreadRegistry::Register();
        // Virtual time goes in before the models are built, so that whatever asks for the current
        // time source from here on gets this one. The old source is kept for TearDown.
        previousTime = Shared::Types::Async::TimeSource::SetCurrent(time);
        // Both files lie in this test's own temporary folder, so no stored setting passes from one
        // test to another.
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        display = std::make_shared<AppData::UI::DocumentHostDisplay>();
        screen = std::make_shared<AppData::UI::ActiveScreenState>();
        // The model is given the same settings, display and screen objects the fixture holds, so a
        // test changes the window's state through those members. The last three parts are
        // reachable only through the model.
        ui = std::make_shared<AppData::UI::AppModelUI>(settings, display, screen,
                                                       std::make_shared<AppData::Chrome::AppChromeState>(settings),
                                                       std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
                                                       std::make_shared<Services::Tools::ToolbarState>());
    }
    void TearDown() override
    {
        // The current source is set for the whole process, so without this later tests would run
        // on this test's clock.
        Shared::Types::Async::TimeSource::SetCurrent(previousTime);
        Shared::Diagnostics::UIThreadRegistry::Unregister();
    }

    // Moves virtual time on and lets the UI turn.
    void Advance(std::chrono::milliseconds by)
    {
        // Time moves first and the events are handled after it, so whatever the due timers post to
        // the UI is done when this returns. No real time is waited for, which makes steps of many
        // hours cheap.
        time->Advance(by);
        QuickWindow::ProcessEvents();
    }

    // Declared first and so destroyed last: the folder is still there while the settings that use
    // its files go.
    QTemporaryDir dir;
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> previousTime;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display;
    std::shared_ptr<AppData::UI::ActiveScreenState> screen;
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    // The recorders are made with the fixture, and each test gets a new fixture, so counts and
    // lists start out empty.
    std::shared_ptr<RecordingShortcuts> shortcuts = std::make_shared<RecordingShortcuts>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingCampaign> campaign = std::make_shared<RecordingCampaign>();
};

} // namespace Kestrova::Testing::Overlays

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

namespace Kestrova::Testing::Overlays {

// Records what registers with it; a theme change is raised by the test.
class RecordingThemeApplicator final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    using Palette = Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;
    void ApplyCurrentTheme() override
    {
        // Raised during the call and with DarkMode each time; no theme is applied. Listeners have
        // run when this returns.
        ThemeChangeCompleted.Raise(this, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme::DarkMode);
    }
    // Only the palette is kept, in order of registration. The object is not stored, so it may be
    // destroyed before the recorder.
    void Register(QObject*, Palette palette) override { Palettes.push_back(palette); }
    std::vector<Palette> Palettes;
};

} // namespace Kestrova::Testing::Overlays
