/*
 * Drives the UI model against real settings, chrome, pointer and toolbar state objects, with the
 * analytics replaced by a recorder. The fixture builds the shared objects, passes them to the
 * model, gives it the recorder in a second construction step and then subscribes to its property
 * changes. A test either calls the model's setters or changes one of the shared objects behind it,
 * and then looks for the effect on the other side. Effects show up in the model's getters, the
 * stored settings, the recorded analytics calls and the list of raised property names.
 */
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace Kestrova::AppData::UI {
namespace app_model_ui_test {

namespace {

using namespace Enumerations;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
namespace Keys = Settings::Keys;

// Gives all tools the same attributes, so they differ by type alone. Each call makes a new object,
// and the tests compare shared pointers, so two tools of one type would still count as different.
std::shared_ptr<KvPdfTool> MakeTool(KvPdfToolType type)
{
    using namespace Shared::Types;
    return KvPdfTool::Create(type, Numerics::ProportionF(1.0f), Numerics::UFloat(1.0f), Color::ColorComponents(),
                             nullptr, KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Color::ColorComponents(), Numerics::ProportionF(1.0f));
}

// Keeps the calls as short strings in the order they arrive. Comparing the whole list therefore
// checks the order and also that nothing extra was reported.
class Analytics final : public Services::IAnalytics
{
public:
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override { Calls.push_back(QStringLiteral("state")); }
    void TrackToolMenuStateChange(bool toolbar) override { Calls.push_back(toolbar ? "toolbar" : "radial"); }
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
    void TrackToolSelection(const KvPdfTool& tool) override
    {
        // The entry carries the numeric value of the type, so an expected string has to be built
        // with the same cast.
        Calls.push_back(QStringLiteral("tool %1").arg(static_cast<int>(tool.Type())));
    }
    std::vector<QString> Calls;
};

class AppModelUITest : public ::testing::Test
{
protected:
    AppModelUITest()
    {
        // The members handed over here have default initialisers and so exist before this body
        // runs. The pen is the sole tool offered, which makes it the current tool at the start of
        // each test.
        ui = std::make_unique<AppModelUI>(settings, std::make_shared<DocumentHostDisplay>(),
                                          std::make_shared<ActiveScreenState>(), chrome, pointer,
                                          std::make_shared<::Kestrova::Services::Tools::ToolbarState>(), std::vector{pen});
        ui->FinaliseConstruction(analytics);
        // Subscribing after the construction steps keeps whatever they raise out of the list.
        connection = ui->PropertyChanged.Subscribe([this](const QString& name) { names.push_back(name); });
    }

    // Must stay ahead of the settings, whose initialiser takes its file paths from here. Members
    // are destroyed in reverse order, so the folder is removed after the settings are released.
    // Each test has its own fixture and so begins with default settings.
    QTemporaryDir dir;
    std::shared_ptr<Settings::AppSettings> settings = std::make_shared<Settings::AppSettings>(
        dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
    // Shares the settings object with the model, so both see the same stored values.
    std::shared_ptr<Chrome::AppChromeState> chrome = std::make_shared<Chrome::AppChromeState>(settings);
    std::shared_ptr<Shared::Canvas::Model::UI::Pointer::CanvasPointerState> pointer =
        std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<KvPdfTool> pen = MakeTool(KvPdfToolType::Pen1);
    std::unique_ptr<AppModelUI> ui;
    std::vector<QString> names;
    // Declared last and so destroyed first, before the list its callback writes to.
    Shared::Types::Framework::EventConnection connection;
};

// Follows the previous tool through two choices. At the start it is null; after the eraser is
// chosen it is the eraser itself, not the pen; after the text tool is chosen it is still the
// eraser, now because that was current before.
TEST_F(AppModelUITest, ThePreviousToolIsTheOneCurrentBeforeTheLatestChoice)
{
    EXPECT_EQ(ui->CurrentTool(), pen);
    EXPECT_EQ(ui->PreviousTool(), nullptr);
    const auto eraser = MakeTool(KvPdfToolType::Eraser);
    const auto text = MakeTool(KvPdfToolType::TextInsert);
    ui->SetCurrentTool(eraser);
    EXPECT_EQ(ui->PreviousTool(), eraser); // the window's first choice
    ui->SetCurrentTool(text);
    EXPECT_EQ(ui->PreviousTool(), eraser);
    // Emptied so that the list shows just what the next two calls raise.
    names.clear();
    ui->SetCurrentTool(text);
    // Null is ignored like the repeated choice above: nothing is raised and the text tool stays
    // current.
    ui->SetCurrentTool(nullptr);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(ui->CurrentTool(), text);
    // Each real change is reported to the analytics, once.
    EXPECT_EQ(analytics->Calls, (std::vector<QString>{QStringLiteral("tool %1").arg(static_cast<int>(KvPdfToolType::Eraser)),
                                                      QStringLiteral("tool %1").arg(static_cast<int>(KvPdfToolType::TextInsert))}));
}

// Checks which dock states are stored and when. One setting holds the current state, the other the
// last state in which the toolbar was visible, and they part company when the toolbar is hidden or
// dragged.
TEST_F(AppModelUITest, DockStatesReachTheirSettings)
{
    // A drag is a passing state: the model reports it, but the stored value stays as it was.
    ui->SetToolbarDockState(ToolbarDockState::Dragging);
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::Dragging);
    EXPECT_EQ(settings->Get(Keys::ToolbarDockState), 1); // still the default
    ui->SetToolbarDockState(ToolbarDockState::None);
    EXPECT_EQ(settings->Get(Keys::ToolbarDockState), 1000);
    // None is stored as 1000 in the current state, but it is no visible place, so the last visible
    // state keeps its 1.
    EXPECT_EQ(settings->Get(Keys::LastVisibleToolbarDockState), 1);
    ui->SetIsToolbarDragging(true);
    // While the drag flag is set the new state is stored at once as 4, but the last visible state
    // waits. Clearing the flag below brings it from 1 to 4.
    ui->SetToolbarDockState(ToolbarDockState::DockedLeft);
    EXPECT_EQ(settings->Get(Keys::ToolbarDockState), 4);
    EXPECT_EQ(settings->Get(Keys::LastVisibleToolbarDockState), 1);
    ui->SetIsToolbarDragging(false);
    EXPECT_EQ(settings->Get(Keys::LastVisibleToolbarDockState), 4);
}

// Regression: choosing the left side for the favourites toolbox left the
// toolbar on the right, and a restart did not read the choice either.
TEST_F(AppModelUITest, TheToolboxSideMovesTheToolbarAndADragToTheOtherSideChangesIt)
{
    // Asserted rather than expected, because the move to the left proves nothing unless the
    // toolbar starts on the right.
    ASSERT_EQ(ui->ToolbarDockState(), ToolbarDockState::FloatingRight);
    // Written to the settings directly, so the model has to react to a change it did not make
    // itself.
    settings->Set(Keys::FavouritesToolboxSide, static_cast<int32_t>(LegacyFavsSide::Left));
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::FloatingLeft);
    EXPECT_EQ(settings->Get(Keys::ToolbarDockState), static_cast<int32_t>(ToolbarDockState::FloatingLeft));
    EXPECT_EQ(settings->Get(Keys::LastVisibleToolbarDockState), static_cast<int32_t>(ToolbarDockState::FloatingLeft));

    // The next start's model reads it.
    AppModelUI next(settings, std::make_shared<DocumentHostDisplay>(), std::make_shared<ActiveScreenState>(), chrome,
                    pointer, std::make_shared<::Kestrova::Services::Tools::ToolbarState>(), std::vector{pen});
    // The second model shares nothing of the first one's dock state except through the settings,
    // so this value must have been read from there on construction.
    EXPECT_EQ(next.ToolbarDockState(), ToolbarDockState::FloatingLeft);

    // Docked right by its grip: the side follows; at the top it stays.
    ui->SetIsToolbarDragging(true);
    ui->SetToolbarDockState(ToolbarDockState::DockedRight);
    ui->SetIsToolbarDragging(false);
    // The side is read after the drag flag is cleared, once the new place has become final.
    EXPECT_EQ(settings->Get(Keys::FavouritesToolboxSide), static_cast<int32_t>(LegacyFavsSide::Right));
    ui->SetToolbarDockState(ToolbarDockState::DockedTop);
    // The side is Right at this point, so this is a real change. The top edge belongs to neither
    // side, and the dock state must not move.
    settings->Set(Keys::FavouritesToolboxSide, static_cast<int32_t>(LegacyFavsSide::Left));
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::DockedTop);
}

TEST_F(AppModelUITest, TheToolSelectorReportsOnlyRealChanges)
{
    ui->SetActiveToolSelector(ToolSelectorType::RadialMenu);
    EXPECT_FALSE(settings->Get(Keys::IsToolsBladeDefault));
    // One change gives two entries: first the state, then the change with its flag false, which
    // the recorder writes as radial.
    EXPECT_EQ(analytics->Calls, (std::vector<QString>{"state", "radial"}));
    // Choosing the selector already in use adds nothing, so the count stays at two.
    ui->SetActiveToolSelector(ToolSelectorType::RadialMenu);
    EXPECT_EQ(analytics->Calls.size(), 2u);
    EXPECT_EQ(settings->Get(Keys::ActiveToolSelector), 0);
}

// Two separate sources feed the answer, and either is enough. Docking the side menu turns it off
// again, and the toolbar's menu alone then turns it back on.
TEST_F(AppModelUITest, AnOverlaidSideMenuIsALightDismissMenu)
{
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
    EXPECT_TRUE(ui->IsLightDismissMenuPresent());
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Docked);
    EXPECT_FALSE(ui->IsLightDismissMenuPresent());
    ui->SetIsToolbarMenuOpen(true);
    EXPECT_TRUE(ui->IsLightDismissMenuPresent());
}

TEST_F(AppModelUITest, OpeningThePageMenuKeepsThePointerOnThePage)
{
    pointer->SetIsOverPage(true);
    // Marked beforehand so that the check below shows that opening the menu clears the mark.
    ui->SetIsPageContextMenuRefired(true);
    ui->SetIsPageContextMenuOpen(true);
    EXPECT_FALSE(ui->IsPageContextMenuRefired());
    EXPECT_FALSE(pointer->IsOverPage()); // taken off before the menu opened
    pointer->SetIsOverPage(true);
    // With the menu open, the pointer's leaving is not taken, so it still counts as over the page.
    pointer->SetIsOverPage(false);
    EXPECT_TRUE(pointer->IsOverPage());
}

TEST_F(AppModelUITest, SettingsMirrorsAndMissingParts)
{
    ui->SetIsSnappingEnabled(false);
    EXPECT_FALSE(settings->Get(Keys::UseAnnotationSnapping));
    // Writes back the value just read. Even without a change of value there must be an entry in
    // the local store afterwards.
    ui->SetIsShowToolIcon(ui->IsShowToolIcon());
    EXPECT_TRUE(settings->HasValue(QStringLiteral("KeyShowToolIcon"), Settings::SettingStore::Local));
    // The null here is the pointer state. The list of tools is left out, so the constructor must
    // supply a default for it.
    EXPECT_THROW(AppModelUI(settings, std::make_shared<DocumentHostDisplay>(), std::make_shared<ActiveScreenState>(),
                            chrome, nullptr, std::make_shared<::Kestrova::Services::Tools::ToolbarState>()),
                 Shared::Diagnostics::ArgumentNullException);
    SelectionState selection;
    selection.SetSelectedArea(Shared::Types::Geometry::Rectangle2D(0, 0, 10, 10));
    EXPECT_TRUE(selection.SelectedArea());
}

} // namespace

} // namespace app_model_ui_test
} // namespace Kestrova::AppData::UI
