/*
 * Builds a complete menu on live models for each test and offers helpers to work it without
 * waiting for time to pass. Press and PressCentre trigger an action and then run its storyboard to
 * the end through Finish, so a test can read the settled result straight away. Slice, Shades,
 * Shows and OnShow do that reading from the menu's parts, while Tool reads the tool list the menu
 * works on.
 */
#pragma once

// The radial menu in a real offscreen window over the real tool and
// settings models: settings in a temporary folder, the default radial tool
// set, a window's canvas state. Animations are driven by hand.
#include "AppStrings.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"
#include "Kv.App/Controls/RadialMenu/RadialMeterSlice.h"
#include "Kv.App/Controls/RadialMenu/RadialOuterExpandButton.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Controls::RadialMenu::Testing {

using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
using ToolPointer = std::shared_ptr<KvPdfTool>;
using Kestrova::Testing::QuickWindow;

// The macro has to be a string literal, as QStringLiteral accepts nothing else. The folder is
// created on the way, since saving a picture does not create missing folders.
inline QString RadialArtifactPath(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

class RadialMenuFixture : public ::testing::Test
{
protected:
    // The order follows the dependencies: settings come first because the tools, chrome and canvas
    // states are built from them, and the radial tools are in place before the menu is made. The
    // view model is set last, on a menu whose template is already applied.
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        Controls::RegisterControlTypes();
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        tools = std::make_shared<Services::Tools::ToolsState>(settings);
        auto radial = std::make_shared<AppData::IToolsState::ToolList>(Services::Tools::DefaultTools::DefaultRadial());
        tools->SetRadialTools(radial);
        auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
        canvas = std::make_shared<AppData::UI::AppModelUI>(
            settings, std::make_shared<AppData::UI::DocumentHostDisplay>(), std::make_shared<AppData::UI::ActiveScreenState>(),
            chrome, std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
            std::make_shared<Services::Tools::ToolbarState>());
        menu = new KvPdfRadialMenu(KvPdfRadialMenu::Services{tools, settings});
        menu->setParent(window.Root());
        menu->setParentItem(window.Root());
        menu->setSize(QSizeF(300, 300));
        // The menu covers 50 to 350 on both axes, which puts its centre at 200,200 in window
        // coordinates.
        menu->setPosition(QPointF(50, 50));
        menu->ApplyTemplate();
        menu->SetViewModel(std::make_shared<PdfRadialMenuViewModel>(canvas));
        QuickWindow::ProcessEvents();
    }

    ToolPointer Tool(KvPdfToolType type) const
    {
        // The first tool of the type wins. A miss is recorded with ADD_FAILURE because ASSERT
        // macros need a function returning void, so the test goes on and the caller receives null.
        for (const auto& tool : *tools->RadialTools()) {
            if (tool->Type() == type)
                return tool;
        }
        ADD_FAILURE() << "no radial tool of type " << static_cast<int>(type);
        return nullptr;
    }

    // Runs the storyboard on show to its end, as the animation clock would.
    void Finish()
    {
        auto* storyboard = menu->AnimationStoryboard();
        if (!storyboard || storyboard->state() == QAbstractAnimation::Stopped)
            return;
        // Pausing keeps the animation clock from moving the storyboard as well. Setting the time
        // to the total duration applies the end values and makes Qt stop the animation. This needs
        // a finite length, as Qt reports -1 for an endless loop.
        storyboard->pause();
        storyboard->setCurrentTime(storyboard->totalDuration());
    }
    void Press(const char* part)
    {
        // A refused press leaves this helper before Finish, but the calling test carries on after
        // the failure.
        ASSERT_TRUE(menu->Press(QString::fromLatin1(part))) << part;
        Finish();
    }
    void PressCentre()
    {
        menu->OnCentreButtonPointerReleased();
        Finish();
    }
    // The slice of a meter with that label.
    RadialMeterSlice* Slice(const char* meter, const QString& label) const
    {
        // Only direct children are searched. A missing panel and an unknown label both give null.
        auto* panel = menu->Part(QString::fromLatin1(meter));
        for (auto* child : panel ? panel->childItems() : QList<QQuickItem*>()) {
            if (auto* slice = qobject_cast<RadialMeterSlice*>(child); slice && slice->Label() == label)
                return slice;
        }
        return nullptr;
    }
    QList<RadialInnerButton*> Shades(const char* panel) const
    {
        // The buttons come in the panel's child order. An empty list can also mean that the panel
        // itself was not found.
        QList<RadialInnerButton*> found;
        auto* item = menu->Part(QString::fromLatin1(panel));
        for (auto* child : item ? item->childItems() : QList<QQuickItem*>()) {
            if (auto* button = qobject_cast<RadialInnerButton*>(child))
                found.append(button);
        }
        return found;
    }
    bool Shows(const char* part) const
    {
        // Visibility counts the parents too, so a part in a hidden panel is not shown. Opacity
        // plays no role.
        auto* item = menu->Part(QString::fromLatin1(part));
        return item && item->isVisible();
    }
    QString OnShow() const { return menu->MenuOnShow() ? menu->MenuOnShow()->objectName() : QString(); }

    // Members are destroyed in reverse order, so the window goes last. The menu belongs to its
    // root and therefore outlives the fixture's own pointers to the models.
    QuickWindow window{420, 420};
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<Services::Tools::ToolsState> tools;
    std::shared_ptr<AppData::UI::AppModelUI> canvas;
    KvPdfRadialMenu* menu = nullptr;
};

} // namespace Kestrova::Controls::RadialMenu::Testing
