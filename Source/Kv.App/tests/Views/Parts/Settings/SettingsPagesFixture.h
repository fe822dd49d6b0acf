/*
 * Builds the application's shared models over a settings store in a temporary folder, then one
 * window's models on top of them, as the base for tests of the settings pages. SetUp creates the
 * store first because the later models take it, registers the shared models with the process-wide
 * AppModel, and creates the window last. Tests change a page or the store and then read the
 * store's values or the names gathered in Writes. TearDown works the other way round: the window
 * goes first, then the store is flushed.
 */
#pragma once

#include "AppStrings.h"

#include "Kv.App/Extensions/WindowCanvasModels.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Views::Parts::Settings::Testing {

// One window's models over a real settings store.
struct SettingsPageWindow
{
    explicit SettingsPageWindow(const std::shared_ptr<AppData::Settings::AppSettings>& settings,
                                const std::shared_ptr<AppData::Window::AppModelWindows>& windows)
    {
        Chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
        UI = std::make_shared<AppData::UI::AppModelUI>(
            settings, std::make_shared<AppData::UI::DocumentHostDisplay>(),
            std::make_shared<AppData::UI::ActiveScreenState>(), Chrome,
            std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
            std::make_shared<Kestrova::Services::Tools::ToolbarState>());
        Record = AppData::Window::AppModelWindow::Create(windows);
        // The source captures a weak pointer, so holding it does not keep UI alive; once UI is
        // gone, lock() gives the canvas code a null model.
        std::weak_ptr<AppData::UI::AppModelUI> ui = UI;
        WindowCanvasModels::SetCanvasModelSource(
            Record, [ui]() -> std::shared_ptr<WindowCanvasModels::CanvasModel> { return ui.lock(); });
    }
    ~SettingsPageWindow()
    {
        // The source is taken away before Dispose, so the record is not disposed with a callback
        // into this window still set.
        WindowCanvasModels::SetCanvasModelSource(Record, nullptr);
        Record->Dispose();
    }

    std::shared_ptr<AppData::Chrome::AppChromeState> Chrome;
    std::shared_ptr<AppData::UI::AppModelUI> UI;
    std::shared_ptr<AppData::Window::AppModelWindow> Record;
};

// Only the type varies between callers; sizes and proportions are 1, colours are default and there
// are no line ends or patterns.
inline std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> MakeTool(Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    using namespace Shared::Types;
    using Shared::Canvas::Tools::Model::KvPdfTool;
    return KvPdfTool::Create(type, Numerics::ProportionF(1.0f), Numerics::UFloat(1.0f), Color::ColorComponents(), {},
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Color::ColorComponents(), Numerics::ProportionF(1.0f));
}

// A real settings store that counts the writes it announces (a first read
// that stores a default is no write of a page).
class SettingsPagesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ::Kestrova::Testing::UseAppStrings();
        Store = std::make_shared<AppData::Settings::AppSettings>(Root.filePath(QStringLiteral("local.json")),
                                                                 Root.filePath(QStringLiteral("roaming.json")));
        // Subscribed before the other models exist, so a write made while they are built is
        // recorded too. A test that counts writes has to clear Writes just before the step it
        // measures.
        Counting = Store->PropertyChanged.Subscribe([this](const QString& name) {
            if (name != u"GetValue")
                Writes.append(name);
        });
        Windows = std::make_shared<AppData::Window::AppModelWindows>();
        Tools = std::make_shared<Kestrova::Services::Tools::ToolsState>(Store);
        auto app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(),
                                                          Store, std::make_shared<AppData::AppModelFeatureFlags>(Store));
        auto user = std::make_shared<AppData::User::AppUserState>();
        // TouchViewModel is created without arguments, yet its changes must land in Store, so this
        // has to run before a page is made.
        AppData::AppModel::Initialise(std::make_shared<AppData::AppModelInstance>(app, Tools, user, Windows));
        Main = std::make_unique<SettingsPageWindow>(Store, Windows);
    }

    // The process-wide model keeps the store past the test: what it holds is
    // written now, while its folder is there, so nothing is left to write.
    void TearDown() override
    {
        // Destroying the window clears its canvas source and disposes its record, so the flush
        // after it also covers a setting changed on the way.
        Main.reset();
        Store->Flush();
    }

    // Declared first and so destroyed last: the folder outlives the fixture's own references to
    // the store.
    QTemporaryDir Root;
    std::shared_ptr<AppData::Settings::AppSettings> Store;
    QStringList Writes;
    // Declared after Writes, so the connection is destroyed before the list its handler appends
    // to.
    Shared::Types::Framework::EventConnection Counting;
    std::shared_ptr<AppData::Window::AppModelWindows> Windows;
    std::shared_ptr<AppData::IToolsState> Tools;
    std::unique_ptr<SettingsPageWindow> Main;
};

} // namespace Kestrova::Views::Parts::Settings::Testing
