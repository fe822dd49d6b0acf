// The toolbar's view model: construction, choosing with the cloud refusal,
// the tips, the flyouts, favourites in both directions, search, the drag's
// dock reset and the tool kinds' groups and default lock.
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Views/Toolbar/ToolbarTestFixture.h"

#include "Kv.App/Presentation.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/UIBannerStackService.h"
#include "Kv.App/Views/BannerStack/BannerStackViewModel.h"
#include "Kv.Cloud/AppData/AppCloudState.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "Kv.App/Views/BannerStack/SimpleBannerView.h"
#include "Kv.App/Views/BannerStack/SimpleBannerViewModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/Services/Tools/KestrovaExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QColor>

#include <QMetaEnum>

#include <set>
#include <thread>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_view_model_test {

using AppData::Settings::Keys::IsSnapshotTooltipAcknowledged;
using AppData::Settings::Keys::IsSoundTooltipAcknowledged;
using Enumerations::ToolbarDockState;
using Services::Tools::KestrovaExtensions;
using namespace std::chrono_literals;

// The helpers work by pointer identity, not by kind, so two tools of the same kind stay distinct.
// They read the toolbar that MakeToolbar last built, so a test must build one before it calls Item
// or ItemTools.
class ToolbarViewModelTest : public ToolbarFixture
{
protected:
    // Returns null when the tool has no item on the toolbar. The tests pass the result straight to
    // SetSelectedTool, so the tool has to be a favourite first. A rebuilt toolbar has to be asked
    // again.
    std::shared_ptr<ToolViewModel> Item(const ToolPointer& tool)
    {
        for (const auto& item : toolbar->Tools()) {
            if (item->Tool() == tool)
                return item;
        }
        return nullptr;
    }
    // Copies the tools in toolbar order, so one comparison with an expected list catches a wrong
    // order, a missing tool and a doubled one alike.
    QList<ToolPointer> ItemTools() const
    {
        QList<ToolPointer> result;
        for (const auto& item : toolbar->Tools())
            result << item->Tool();
        return result;
    }
    // Without a tool of kind Pan this falls back to the first static tool. The static list must
    // not be empty, because front() on an empty container is undefined.
    ToolPointer PanTool() const
    {
        for (const auto& tool : tools->StaticTools()) {
            if (tool->Type() == KvPdfToolType::Pan)
                return tool;
        }
        return tools->StaticTools().front();
    }
};

TEST_F(ToolbarViewModelTest, ANewToolbarMakesTheFirstStaticToolCurrent)
{
    // An assert rather than an expect: the checks below call front() on this list, so the test has
    // to stop here if it is empty.
    ASSERT_FALSE(tools->StaticTools().empty());
    MakeToolbar();
    ASSERT_TRUE(toolbar->SelectedTool());
    EXPECT_EQ(toolbar->SelectedTool()->Tool(), tools->StaticTools().front());
    EXPECT_EQ(ui->CurrentTool(), tools->StaticTools().front());
    EXPECT_TRUE(toolbar->IsDrawSelected());
    EXPECT_EQ(toolbar->FlyoutTitle(), QStringLiteral("Choose a new tool"));
    EXPECT_EQ(toolbar->GroupedTools().size(), 4u);
    EXPECT_EQ(toolbar->FilteredTools().Count(), static_cast<int>(tools->AllTools().size()));
}

// The catalogue is opened and a search typed first, so that the state after ApplyDefaultState
// differs from that of a new toolbar only if something was left standing.
TEST_F(ToolbarViewModelTest, ApplyDefaultStateCloses)
{
    MakeToolbar();
    toolbar->SetIsAddToolOpen(true);
    toolbar->SetSearchResults(QStringLiteral("line"));
    operations->ApplyDefaultState();
    EXPECT_FALSE(toolbar->IsAddToolOpen());
    EXPECT_TRUE(toolbar->SearchResults().isEmpty());
}

// Each service missing in turn, the ones before it given: the first missing
// one is named. The edit panel's factory is not checked.
TEST_F(ToolbarViewModelTest, MissingServicesAreNamedInOrder)
{
    // This local hides the fixture's member of the same name for the length of the test.
    auto banners = std::make_shared<Services::AppLaunch::NullServices::UIBannerStackService>();
    ToolbarViewModel::ToolViewModelFactory factory = [this](ToolPointer tool) { return MakeItem(std::move(tool)); };
    // The position of a name is the index passed to given() below, so this list has to follow the
    // constructor's parameter order. With missing = 2, operations and uiThread are passed, the
    // rest is empty, and the exception must name uiBannerStackService.
    const char* const names[] = {"toolbarOperationService", "uiThreadService", "uiBannerStackService", "appModel",
                                 "toolsState", "toolbarState", "appModelUI", "appSettings",
                                 "canvasModelUI", "documentHostDisplay", "toolViewModelFactory"};
    for (int missing = 0; missing < static_cast<int>(std::size(names)); ++missing) {
        SCOPED_TRACE(names[missing]);
        // Passes the value on when its index lies before the missing one, otherwise an empty value
        // of the same type. At missing = 0 nothing is given; at missing = 10 only the tool item
        // factory is left out.
        auto given = [missing](int index, auto value) { return index < missing ? value : decltype(value){}; };
        try {
            ToolbarViewModel(given(0, operations), given(1, uiThread),
                             given(2, std::shared_ptr<Services::IUIBannerStackService>(banners)), given(3, appModel),
                             given(4, tools), given(5, toolbarState), given(6, ui), given(7, settings),
                             given(8, std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>(ui)),
                             given(9, display), given(10, factory), {});
            // Reached only when the constructor did not throw. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "built without " << names[missing];
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(names[missing]));
        }
    }
    // The counterpart to the loop: with the eleven checked services present construction succeeds,
    // so the exceptions above come from the missing argument alone. The same ui object serves as
    // both appModelUI and canvasModelUI.
    EXPECT_NO_THROW(ToolbarViewModel(operations, uiThread, banners, appModel, tools, toolbarState, ui, settings, ui,
                                     display, factory, {}));
}

TEST_F(ToolbarViewModelTest, ChoosingALocalToolMakesItCurrent)
{
    auto pen = Favourite(KvPdfToolType::Pen1);
    MakeToolbar();
    toolbar->SetSelectedTool(Item(pen));
    EXPECT_EQ(ui->CurrentTool(), pen);
    EXPECT_FALSE(toolbar->Tooltip().has_value());
}

TEST_F(ToolbarViewModelTest, LocalOnlyToolsAreRefusedOverACloudDocument)
{
    for (KvPdfToolType type : {KvPdfToolType::SoundInsert, KvPdfToolType::Snapshot, KvPdfToolType::Redaction}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto tool = Favourite(type);
        MakeToolbar();
        ShowDocument(true);
        // Read after the document is shown, because showing a cloud document can itself move the
        // selection, as the fall-back test below checks.
        const auto before = ui->CurrentTool();
        // Switched on beforehand so that the refusal has something to clear; the last expectation
        // of the pass would otherwise hold without any work.
        toolbar->SetIsEditToolSelected(true);
        toolbar->SetSelectedTool(Item(tool));
        EXPECT_EQ(ui->CurrentTool(), before);
        EXPECT_EQ(toolbar->Tooltip(), ToolbarTooltipType::DisabledTool);
        ASSERT_TRUE(toolbar->DisabledTool());
        EXPECT_EQ(toolbar->DisabledTool()->Tool(), tool);
        ASSERT_TRUE(toolbar->SelectedTool());
        EXPECT_EQ(toolbar->SelectedTool()->Tool(), before);
        EXPECT_FALSE(toolbar->IsEditToolSelected());
        // The tools and the ui model are shared by the three passes. The old toolbar is disposed
        // before its favourite is removed, so the removal reaches no live toolbar and the next
        // pass starts without this tool.
        toolbar->Dispose();
        tools->RemoveFavoriteTool(tool);
    }
}

TEST_F(ToolbarViewModelTest, ACloudDocumentShownUnderALocalOnlyToolFallsBack)
{
    auto sound = Favourite(KvPdfToolType::SoundInsert);
    // The sound tool has a tip of its own until this setting is stored. Storing it first keeps
    // that tip out, so a tooltip seen later can only stem from the refusal.
    settings->Set(IsSoundTooltipAcknowledged, true);
    MakeToolbar();
    // Over a local document the sound tool is accepted. The assert below secures that starting
    // point, since the fall-back can only be seen if the tool was really current.
    ShowDocument(false);
    toolbar->SetSelectedTool(Item(sound));
    ASSERT_EQ(ui->CurrentTool(), sound);
    ShowDocument(true);
    EXPECT_EQ(toolbar->SelectedTool()->Tool(), tools->StaticTools().front());
    EXPECT_EQ(ui->CurrentTool(), tools->StaticTools().front());
    EXPECT_EQ(toolbar->Tooltip(), ToolbarTooltipType::DisabledTool);
    EXPECT_EQ(toolbar->DisabledTool()->Tool(), sound);
}

TEST_F(ToolbarViewModelTest, ADisplayChangeFromAnotherThreadIsAppliedOnTheUIThread)
{
    auto sound = Favourite(KvPdfToolType::SoundInsert);
    settings->Set(IsSoundTooltipAcknowledged, true);
    MakeToolbar();
    toolbar->SetSelectedTool(Item(sound));
    // The join makes sure that the host has been set and its change raised before the checks run.
    // The lambda may use the fixture through this because the thread ends within the test.
    std::thread other([this] { display->SetDocumentHost(std::make_shared<ToolbarHost>(true)); });
    other.join();
    // Still the old tool: the change must not touch the view model on the foreign thread, only
    // queue work. The fall-back shows once DrainToolbarEvents has run that queue.
    EXPECT_EQ(toolbar->SelectedTool()->Tool(), sound);
    DrainToolbarEvents();
    EXPECT_EQ(toolbar->SelectedTool()->Tool(), tools->StaticTools().front());
    EXPECT_EQ(toolbar->Tooltip(), ToolbarTooltipType::DisabledTool);
}

TEST_F(ToolbarViewModelTest, ADisplayChangeStillQueuedWhenTheToolbarIsDisposedIsDropped)
{
    auto sound = Favourite(KvPdfToolType::SoundInsert);
    settings->Set(IsSoundTooltipAcknowledged, true);
    MakeToolbar();
    toolbar->SetSelectedTool(Item(sound));
    std::thread other([this] { display->SetDocumentHost(std::make_shared<ToolbarHost>(true)); });
    other.join();
    // The order matters: the reaction is already queued when the toolbar is disposed, and the
    // queue is run only afterwards. The test still holds the toolbar, so its state can be read
    // after Dispose.
    toolbar->Dispose();
    DrainToolbarEvents();
    EXPECT_EQ(toolbar->SelectedTool()->Tool(), sound) << "the queued reaction ran after the toolbar went";
    EXPECT_FALSE(toolbar->Tooltip().has_value());
}

TEST_F(ToolbarViewModelTest, SnapshotAndSoundTipsUntilAcknowledged)
{
    auto snapshot = Favourite(KvPdfToolType::Snapshot);
    auto sound = Favourite(KvPdfToolType::SoundInsert);
    MakeToolbar();
    toolbar->SetSelectedTool(Item(snapshot));
    EXPECT_EQ(toolbar->Tooltip(), ToolbarTooltipType::Snapshot);
    EXPECT_TRUE(toolbar->IsToolTipVisible());
    EXPECT_FALSE(ui->IsLightDismissMenuPresent()) << "a tip keeps no press from the page";
    // The command does two things, both checked: it stores the acknowledgement in the settings and
    // puts the tip away at once.
    toolbar->SnapshotTooltipDontShowCommand.Execute(QVariant());
    EXPECT_TRUE(settings->Get(IsSnapshotTooltipAcknowledged));
    EXPECT_FALSE(toolbar->IsToolTipVisible());
    toolbar->SetSelectedTool(Item(sound));
    EXPECT_EQ(toolbar->Tooltip(), ToolbarTooltipType::Sound);
    toolbar->SoundTooltipDontShowCommand.Execute(QVariant());
    // Both acknowledgements are stored by now, so choosing either kind again brings up no tip. The
    // two tools alternate, so that each choice is a real change of selection.
    toolbar->SetSelectedTool(Item(snapshot));
    EXPECT_FALSE(toolbar->Tooltip().has_value());
    toolbar->SetSelectedTool(Item(sound));
    EXPECT_FALSE(toolbar->Tooltip().has_value());
}

// One run of choosing a tool, falling back to Pan, waiting for the time in after, and choosing the
// tool again. The last field says whether the tool lock tip is expected then.
struct LockTipCase
{
    KvPdfToolType type;
    std::chrono::seconds after;
    bool spacePan;
    bool shown;
};

TEST_F(ToolbarViewModelTest, ToolLockTipAfterAFallBackToPan)
{
    // The first two rows bracket the time limit: 29 seconds after the fall-back the tip comes, at
    // 31 it does not. The other two stay well within the limit at 1 second, so there the kind of
    // tool or the active space pan must be what holds the tip back.
    const LockTipCase cases[] = {
        {KvPdfToolType::Pen1, 29s, false, true},
        {KvPdfToolType::Pen1, 31s, false, false},
        {KvPdfToolType::Signature, 1s, false, false},
        {KvPdfToolType::ShapeLine, 1s, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto tool = Favourite(c.type);
        MakeToolbar();
        ui->SetIsToolbarSpacePanModeActive(c.spacePan);
        toolbar->SetSelectedTool(Item(tool));
        // The fall-back comes through the ui model, not through the toolbar's own setter. The
        // assert makes sure that the toolbar has followed before the clock moves on.
        ui->SetCurrentTool(PanTool());
        ASSERT_EQ(toolbar->SelectedTool()->Tool(), PanTool());
        Advance(c.after);
        toolbar->SetSelectedTool(Item(tool));
        // Only the tool lock tip is compared. An empty tooltip compares unequal to it, which gives
        // the false that the rows without a tip expect.
        EXPECT_EQ(toolbar->Tooltip() == ToolbarTooltipType::ToolLock, c.shown);
        if (c.shown) {
            // Once per fall-back.
            toolbar->SetTooltip(std::nullopt);
            // Another tool is chosen in between so that going back to the first is a real change.
            // The arrow becomes a favourite while the toolbar is live, and its item must be there
            // at once, or Item would return null.
            toolbar->SetSelectedTool(Item(Favourite(KvPdfToolType::ShapeArrow)));
            toolbar->SetSelectedTool(Item(tool));
            EXPECT_FALSE(toolbar->Tooltip().has_value());
        }
        toolbar->Dispose();
        // The ui model outlives the pass, so a space pan left on would suppress the tip in a later
        // row.
        ui->SetIsToolbarSpacePanModeActive(false);
    }
}

TEST_F(ToolbarViewModelTest, TheFlyouts)
{
    auto rectangle = Favourite(KvPdfToolType::ShapeRectangle);
    MakeToolbar();
    // The command works as a toggle in add mode: the first call opens the catalogue, the second
    // closes it together with the flyout.
    toolbar->AddToolsCommand.Execute(QVariant());
    EXPECT_TRUE(toolbar->IsAddToolOpen());
    EXPECT_TRUE(toolbar->IsFlyoutOpen());
    EXPECT_TRUE(ui->IsToolbarMenuOpen());
    toolbar->AddToolsCommand.Execute(QVariant());
    EXPECT_FALSE(toolbar->IsAddToolOpen());
    EXPECT_FALSE(toolbar->IsFlyoutOpen());

    // A kind without editable properties keeps the panel shut.
    toolbar->EditToolCommand.Execute(QVariant());
    EXPECT_TRUE(toolbar->IsEditToolSelected());
    EXPECT_FALSE(toolbar->IsEditToolOpen());

    // IsEditToolSelected is the wish for the panel, IsEditToolOpen the result. The wish is still
    // set from the step before, so choosing a tool that has editable properties opens the panel
    // without another command.
    toolbar->SetSelectedTool(Item(rectangle));
    EXPECT_TRUE(toolbar->IsEditToolOpen());
    EXPECT_TRUE(toolbarState->IsEditToolOpen());
    EXPECT_TRUE(toolbar->IsFlyoutOpen());

    // The panel's change command: the catalogue in change mode.
    toolbar->GetToolbarEditViewModel()->ChangeToolCommand()->Execute(QVariant());
    EXPECT_TRUE(toolbar->IsAddToolOpen());
    EXPECT_TRUE(toolbar->IsChangeTool());
    EXPECT_FALSE(toolbar->IsEditToolOpen());
    EXPECT_EQ(toolbar->FlyoutTitle(), QStringLiteral("Change tool"));
    EXPECT_TRUE(toolbar->AllTools().front()->IsChangeTool());
    // In change mode the catalogue's items carry the tool that is to be replaced, so that they can
    // show it.
    EXPECT_EQ(toolbar->AllTools().front()->SelectedTool(), toolbar->SelectedTool());
    // Add in change mode: add mode, flyout still open.
    toolbar->AddToolsCommand.Execute(QVariant());
    EXPECT_FALSE(toolbar->IsChangeTool());
    EXPECT_TRUE(toolbar->IsAddToolOpen());
    // Cancelling leads back to the options panel, even though the catalogue had been switched from
    // change mode to add mode in the meantime.
    toolbar->CancelChangeCommand.Execute(QVariant());
    EXPECT_TRUE(toolbar->IsEditToolOpen());
    EXPECT_FALSE(toolbar->IsAddToolOpen());

    // Another part asks for the panel through the shared state.
    toolbar->CloseCommand.Execute(QVariant());
    EXPECT_FALSE(toolbar->IsFlyoutOpen());
    // The shared flag acts as a request. The toolbar takes it over into its own state and sets it
    // back to false, so a later request is a change again and gets noticed.
    toolbarState->SetIsEditToolSelected(true);
    EXPECT_TRUE(toolbar->IsEditToolSelected());
    EXPECT_FALSE(toolbarState->IsEditToolSelected());
    EXPECT_TRUE(toolbar->IsEditToolOpen());
}

// What the user does between adding a tool from the catalogue and the toolbar's own delayed pick
// of that tool.
enum class Chosen
{
    Nothing,
    TheNewTool,
    AStaticTool,
    AnotherFavouriteWithItsOptions,
};

// NewToolPicked tells whether the added tool is current at the end, OptionsOpen whether the edit
// panel is open then. The flyout as a whole must agree with the panel, because the catalogue is
// closed in each case.
struct ChosenDuringAddCase
{
    const char* Name;
    Chosen What;
    std::chrono::milliseconds At;   // after the add
    bool NewToolPicked;
    bool OptionsOpen;
};

// A tool chosen during the add's wait left the catalogue open over the page
// for good; closing it must not take away any options open by then.
TEST_F(ToolbarViewModelTest, ACatalogueAddEndsWithTheCatalogueClosedAndTheOptionsLeftOpen)
{
    // The delayed pick lies between 50 and 150 milliseconds after the add, so these two times fall
    // on either side of it. A choice at 50 ms stops the pick from opening the options; at 150 ms
    // they are already open and must stay so. The 0 ms of the first row is not used.
    const ChosenDuringAddCase cases[] = {
        {"nothing: the pick opens the new tool's options", Chosen::Nothing, 0ms, true, true},
        {"the new tool during the wait", Chosen::TheNewTool, 50ms, true, false},
        {"a static tool during the wait", Chosen::AStaticTool, 50ms, false, false},
        {"another favourite with its options during the wait", Chosen::AnotherFavouriteWithItsOptions, 50ms, false,
         true},
        {"the new tool after the pick", Chosen::TheNewTool, 150ms, true, true},
    };
    auto ellipse = Favourite(KvPdfToolType::ShapeEllipse);
    MakeToolbar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each row on the second static tool, so that choosing the first one during the
        // wait is a real change of selection.
        toolbar->SetSelectedTool(toolbar->StaticTools()[1]);
        toolbar->AddToolsCommand.Execute(QVariant());
        ASSERT_TRUE(toolbar->IsAddToolOpen());
        CatalogueItem(KvPdfToolType::ShapeRectangle)->AddToolCommand.Execute(QVariant());
        DrainToolbarEvents();
        // The added tool stands last among the favourites. Its position is taken from the count
        // because the tools added by earlier rows are still there.
        const auto added = tools->FavouriteTools()[tools->FavouriteTools().Count() - 1];
        if (c.What != Chosen::Nothing) {
            Advance(c.At);
            if (c.What == Chosen::TheNewTool)
                toolbar->SetSelectedTool(Item(added));
            else if (c.What == Chosen::AStaticTool)
                toolbar->SetSelectedTool(toolbar->StaticTools()[0]);
            else {
                toolbar->SetSelectedTool(Item(ellipse));
                toolbar->EditToolCommand.Execute(QVariant());
                ASSERT_TRUE(toolbar->IsEditToolOpen());
            }
        }
        // Long enough to carry each row past the pick, including those that have only used 50
        // milliseconds so far.
        Advance(500ms);
        EXPECT_EQ(ui->CurrentTool() == added, c.NewToolPicked);
        EXPECT_FALSE(toolbar->IsAddToolOpen());
        EXPECT_EQ(toolbar->IsEditToolOpen(), c.OptionsOpen);
        EXPECT_EQ(toolbar->IsFlyoutOpen(), c.OptionsOpen);
        // Shuts options left open by this row, so that the next one starts with the flyout closed.
        toolbar->CloseCommand.Execute(QVariant());
    }
}

TEST_F(ToolbarViewModelTest, FavouritesAddedElsewhereAreShownInPlace)
{
    auto first = Favourite(KvPdfToolType::Pen1);
    auto second = Favourite(KvPdfToolType::ShapeLine);
    MakeToolbar();
    auto front = tools->AllTools().front()->Duplicate(false);
    auto middle = tools->AllTools()[3]->Duplicate(false);
    auto last = tools->AllTools()[5]->Duplicate(false);
    // From [first, second] the inserts give [front, first, second], then [front, first, middle,
    // second]. Position 99 lies beyond the end, and the tool is put last.
    tools->InsertFavouriteTool(0, front);
    tools->InsertFavouriteTool(2, middle);
    tools->InsertFavouriteTool(99, last);
    EXPECT_EQ(ItemTools(), (QList<ToolPointer>{front, first, middle, second, last}));
    // An insert in the middle shifts the items behind it, so their stored indices have to be
    // renewed, not just that of the new item.
    for (int i = 0; i < toolbar->Tools().Count(); ++i)
        EXPECT_EQ(toolbar->Tools()[i]->Index(), i);
    tools->RemoveFavoriteTool(middle);
    EXPECT_EQ(ItemTools(), (QList<ToolPointer>{front, first, second, last}));
}

TEST_F(ToolbarViewModelTest, AReorderOnTheToolbarIsWrittenBackWithoutEcho)
{
    auto a = Favourite(KvPdfToolType::Pen1);
    auto b = Favourite(KvPdfToolType::ShapeLine);
    auto c = Favourite(KvPdfToolType::ShapeArrow);
    MakeToolbar();
    auto moved = Item(a);
    // A move arrives as a removal followed by an insertion: [a, b, c] becomes [b, c] and then [b,
    // c, a]. The item itself is kept and put back, and the favourites are compared only after both
    // steps.
    toolbar->Tools().Remove(moved);
    toolbar->Tools().Insert(2, moved);
    EXPECT_EQ(ItemTools(), (QList<ToolPointer>{b, c, a}));
    EXPECT_EQ(tools->FavouriteTools().ToList(), (QList<ToolPointer>{b, c, a}));
    EXPECT_EQ(toolbar->Tools()[2]->Index(), 2);
    // A dropped catalogue tool becomes a favourite.
    auto dropped = MakeItem(tools->AllTools()[4]->Duplicate(true));
    // The three items become four. If writing the new favourite back were answered by another
    // insertion on the toolbar, the count would be five.
    toolbar->Tools().Insert(1, dropped);
    EXPECT_EQ(tools->FavouriteTools()[1], dropped->Tool());
    EXPECT_EQ(toolbar->Tools().Count(), 4);
}

TEST_F(ToolbarViewModelTest, Search)
{
    MakeToolbar();
    const int all = static_cast<int>(tools->AllTools().size());
    EXPECT_EQ(toolbar->FilteredTools().Count(), all);
    toolbar->SetSearchResults(QStringLiteral("e"));
    QList<std::shared_ptr<ToolViewModel>> wide = toolbar->FilteredTools().ToList();
    // The search has to leave something out, or the comparison with the narrower one would prove
    // little.
    ASSERT_LT(wide.size(), all);
    toolbar->SetSearchResults(QStringLiteral("ect"));
    QList<std::shared_ptr<ToolViewModel>> narrow = toolbar->FilteredTools().ToList();
    ASSERT_FALSE(narrow.isEmpty());
    // Narrowing keeps the order of what stays.
    QList<std::shared_ptr<ToolViewModel>> kept;
    // Filters the wide result down to the items that the narrow one kept. The two lists are equal
    // only if the narrow one brings in no new item, keeps the order and reuses the same item
    // objects, since pointers are compared.
    for (const auto& item : wide) {
        if (narrow.contains(item))
            kept << item;
    }
    EXPECT_EQ(kept, narrow);
    // "ECTAN" sits inside "Rectangle".
    toolbar->SetSearchResults(QStringLiteral("ECTAN"));
    bool rectangle = false;
    for (const auto& item : toolbar->FilteredTools())
        rectangle = rectangle || item->Tool()->Type() == KvPdfToolType::ShapeRectangle;
    EXPECT_TRUE(rectangle);
    toolbar->SetSearchResults(QString());
    EXPECT_EQ(toolbar->FilteredTools().Count(), all);
}

TEST_F(ToolbarViewModelTest, DraggingADockedToolbarFloatsItThenResetsTheDock)
{
    // The state before the drag and the one expected as soon as it starts. Top and bottom both
    // turn into FloatingTop, the two sides both into FloatingRight.
    const std::pair<ToolbarDockState, ToolbarDockState> cases[] = {
        {ToolbarDockState::DockedTop, ToolbarDockState::FloatingTop},
        {ToolbarDockState::DockedBottom, ToolbarDockState::FloatingTop},
        {ToolbarDockState::DockedRight, ToolbarDockState::FloatingRight},
        {ToolbarDockState::DockedLeft, ToolbarDockState::FloatingRight},
    };
    MakeToolbar();
    for (auto [docked, floating] : cases) {
        ui->SetToolbarDockState(docked);
        DrainToolbarEvents();
        EXPECT_TRUE(toolbar->IsDocked());
        toolbar->SetIsDragging(true);
        EXPECT_TRUE(ui->IsToolbarDragging());
        EXPECT_EQ(ui->ToolbarDockState(), floating);
        // Moves the clock only, while the fixture's own Advance also lets queued work run. The
        // floating state must still hold here at 15 ms and at 15 + 14 = 29 ms; the reset to None
        // is seen at 30 ms.
        time->Advance(15ms);
        // Queued even on the UI thread.
        EXPECT_EQ(ui->ToolbarDockState(), floating);
        Advance(14ms);
        EXPECT_EQ(ui->ToolbarDockState(), floating);
        Advance(1ms);
        EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::None);
        EXPECT_TRUE(toolbar->IsVerticalOrientation());
        // Ends the drag before the next pass docks the toolbar again, so that setting it to true
        // there starts a new drag.
        toolbar->SetIsDragging(false);
        EXPECT_FALSE(ui->IsToolbarDragging());
    }
}

// The reset comes late when the pointer is quick (or the machine busy):
// the target it already reached keeps its state, so the bar previews and
// docks there.
TEST_F(ToolbarViewModelTest, ADropTargetReachedBeforeTheResetKeepsItsState)
{
    MakeToolbar();
    ui->SetToolbarDockState(ToolbarDockState::FloatingRight);
    DrainToolbarEvents();
    toolbar->SetIsDragging(true);
    // Stands for the pointer reaching a drop target while the reset is still pending.
    ui->SetToolbarDockState(ToolbarDockState::DockedTop);
    time->Advance(15ms);
    // Adds up to the same 30 ms after which the test above sees None, so the reset has had its
    // turn and must have left the newer state alone.
    Advance(15ms);
    EXPECT_EQ(ui->ToolbarDockState(), ToolbarDockState::DockedTop);
    toolbar->SetIsDragging(false);
}

TEST_F(ToolbarViewModelTest, DisablingClosesAndSelectsTheFirstStaticTool)
{
    auto pen = Favourite(KvPdfToolType::Pen1);
    MakeToolbar();
    toolbar->SetSelectedTool(Item(pen));
    // The catalogue is opened so that disabling has a flyout to close as well as a tool to give
    // up.
    toolbar->AddToolsCommand.Execute(QVariant());
    ui->SetIsToolbarEnabled(false);
    EXPECT_FALSE(toolbar->IsEnabled());
    EXPECT_FALSE(toolbar->IsFlyoutOpen());
    EXPECT_EQ(ui->CurrentTool(), tools->StaticTools().front());
}

TEST_F(ToolbarViewModelTest, NothingArrivesAfterDispose)
{
    MakeToolbar();
    toolbar->Dispose();
    // Counted after Dispose, so whatever disposing does to the list is part of the baseline, and
    // only later arrivals would change it.
    const int count = toolbar->Tools().Count();
    Favourite(KvPdfToolType::Pen1);
    ui->SetToolbarDockState(ToolbarDockState::DockedTop);
    EXPECT_EQ(toolbar->Tools().Count(), count);
    EXPECT_NE(toolbar->GetToolbarDockState(), ToolbarDockState::DockedTop);
}

// What QML reads: the selected item's tool, its colour and its lock, which
// QML writes back into the record.
TEST_F(ToolbarViewModelTest, ViewsBindTheSelectedToolsRecord)
{
    auto rectangle = Favourite(KvPdfToolType::ShapeRectangle);
    rectangle->SetColor(Shared::Types::Color::ColorComponents(0xFF112233u));
    // Starts unlocked, so that the lock written through the record further down shows up as a
    // change.
    rectangle->SetIsToolLocked(false);
    MakeToolbar();
    Shared::Foundation::Qml::ViewModelBridge bridge(toolbar);
    toolbar->SetSelectedTool(Item(rectangle));
    auto* selected = bridge.value(QStringLiteral("SelectedTool")).value<QObject*>();
    ASSERT_TRUE(selected);
    // The bridge hands out nested objects as property maps: the toolbar's selected item is one,
    // and the tool inside it another. Each level is cast before its keys can be read.
    auto* tool = qobject_cast<QQmlPropertyMap*>(selected)->value(QStringLiteral("Tool")).value<QObject*>();
    ASSERT_TRUE(tool);
    auto* record = qobject_cast<QQmlPropertyMap*>(tool);
    // The colour value is laid out as alpha, red, green, blue: 0xFF112233 is opaque with red 0x11,
    // green 0x22 and blue 0x33.
    EXPECT_EQ(record->value(QStringLiteral("Color")).value<QColor>(), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(record->value(QStringLiteral("Type")).toInt(), static_cast<int>(KvPdfToolType::ShapeRectangle));
    // setProperty writes through Qt's property system, as an assignment in QML does, and the write
    // must reach the tool itself. The colour change after it checks the other direction, from the
    // tool to the map.
    record->setProperty("IsToolLocked", true);
    EXPECT_TRUE(rectangle->IsToolLocked());
    rectangle->SetColor(Shared::Types::Color::ColorComponents(0xFF445566u));
    EXPECT_EQ(record->value(QStringLiteral("Color")).value<QColor>(), QColor(0x44, 0x55, 0x66));
    // The flyout's page hands its group back as the shown list.
    const auto& inserts = toolbar->GroupedTools()[1];
    // The list arrives as a QVariantList of item pointers and has to be turned back into a typed
    // vector with the same items in the same order.
    bridge.setProperty("SelectedTools", QVariantList{QVariant::fromValue(inserts[0]), QVariant::fromValue(inserts[1])});
    EXPECT_EQ(toolbar->SelectedTools(), (std::vector<std::shared_ptr<ToolViewModel>>{inserts[0], inserts[1]}));
}

// Every value from -1 to 80: the groups, the local-only kinds and the
// default lock; values that name no kind are in no group and unlocked.
TEST_F(ToolbarViewModelTest, ToolKindGroupsAndDefaultLock)
{
    // The tables hold raw numbers, so renumbering the enum shows up here. The four groups share no
    // value. The local-only kinds are not a group of their own: 20 is also an insert kind, 65 and
    // 67 are select kinds.
    const std::set<int> draw{2, 3, 5, 10, 11, 12, 14, 22, 23, 24, 25, 26, 47, 53, 59, 62};
    const std::set<int> insert{0, 1, 15, 16, 19, 20, 21, 48, 61, 66};
    const std::set<int> select{4, 17, 18, 45, 58, 63, 64, 65, 67};
    const std::set<int> measure{54, 55, 56, 57, 60};
    const std::set<int> localOnly{20, 65, 67};
    const std::set<int> unlocked{1, 4, 20, 48, 55, 56, 57, 60, 61, 63, 64, 65};
    const QMetaEnum kinds = QMetaEnum::fromType<KvPdfToolType>();
    for (int value = -1; value <= 80; ++value) {
        SCOPED_TRACE(value);
        const auto type = static_cast<KvPdfToolType>(value);
        // valueToKey returns null for a number that has no enumerator, which is how gaps and
        // values outside the enum are told apart from kinds.
        const bool member = kinds.valueToKey(value) != nullptr;
        EXPECT_EQ(KestrovaExtensions::IsDraw(type), draw.contains(value));
        EXPECT_EQ(KestrovaExtensions::IsInsert(type), insert.contains(value));
        EXPECT_EQ(KestrovaExtensions::IsSelect(type), select.contains(value));
        EXPECT_EQ(KestrovaExtensions::IsMeasure(type), measure.contains(value));
        EXPECT_EQ(KestrovaExtensions::IsToolLocalOnly(type), localOnly.contains(value));
        // Locked is the default for a kind, and the unlocked table lists the exceptions. So 4 is
        // expected unlocked although it is a select kind, and a number without an enumerator is
        // expected unlocked without being listed.
        EXPECT_EQ(KestrovaExtensions::IsDefaultLockedTool(type), member && !unlocked.contains(value));
    }
    // The loop takes membership from the enum itself, so a new enumerator would pass into it
    // unnoticed. This list pins the gaps by number, and 1000 lies far beyond the loop's range.
    for (int gap : {6, 7, 8, 9, 13, 27, 44, 46, 49, 52, 69, 1000})
        EXPECT_FALSE(KestrovaExtensions::IsDefaultLockedTool(static_cast<KvPdfToolType>(gap))) << gap;
}

// Keeps the cloud tool requests; the rest reports nothing.
class CloudToolCampaign final : public Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    // Keeps the requests in the order of the calls, so a test can check both how many there were
    // and which came last.
    void TrackCloudToolRequest(KvPdfToolType type) override { Requests.push_back(type); }
    std::vector<KvPdfToolType> Requests;
};

// A context with just enough behind it for the campaign to be reached. Files and Analytics are
// null, and the tasks have nothing to wait for.
class CampaignContext final : public Services::IAppContext
{
public:
    Shared::Types::Async::SharedTask<void> InitializeControllers(std::shared_ptr<Services::IProgressReporter>) override
    {
        co_return;
    }
    std::shared_ptr<Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<Services::IAnalytics> Analytics() const override { return nullptr; }
    std::shared_ptr<Services::ICampaign> Campaign() const override { return campaign; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return reset; }
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    Shared::Types::Async::SharedTask<void> Reset() override { co_return; }
    std::shared_ptr<CloudToolCampaign> campaign = std::make_shared<CloudToolCampaign>();
    // ResetRequested returns a reference to this member, so the event must live as long as the
    // context does.
    Shared::Types::Framework::Event<> reset;
};

TEST_F(ToolbarViewModelTest, AskingForARefusedToolShowsTheFeedbackBannerAndReportsTheTool)
{
    auto context = std::make_shared<CampaignContext>();
    // The context is global to the process. It is cleared before the test sets its own and again
    // after the loop, so that no other test meets this one.
    Presentation::ResetForTesting();
    Presentation::SetContext(context);

    Services::SimpleBannerConfiguration expected(QStringLiteral("ToolbarUnavailableTool"), Services::BannerLifecycle::Timed);
    expected.Text = QStringLiteral("Thanks, your feedback was sent");
    expected.BackgroundOverride = Shared::Types::Color::ColorComponents(0xFF009BE6u);
    expected.ForegroundOverride = Shared::Types::Color::ColorComponents(0xFFFFFFFFu);
    // The helper's result is assigned back, because the icon belongs to the configuration it
    // returns.
    expected = Services::BannerStackExtensions::WithWhiteTickIcon(expected);

    const std::vector<KvPdfToolType> types = {KvPdfToolType::SoundInsert, KvPdfToolType::Snapshot,
                                              KvPdfToolType::Redaction};
    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(types[i]));
        auto tool = Favourite(types[i]);
        MakeToolbar();
        ShowDocument(true);
        toolbar->SetSelectedTool(Item(tool));
        ASSERT_EQ(toolbar->Tooltip(), ToolbarTooltipType::DisabledTool);
        toolbar->FeatureWantedCommand.Execute(QVariant());
        // The banners and the requests add up over the passes while the toolbar is rebuilt, so
        // pass i expects i + 1 of each.
        ASSERT_EQ(banners->Shown.size(), i + 1);
        EXPECT_EQ(banners->Shown.back(), expected);
        EXPECT_EQ(banners->Shown.back().ResolvedTimeToLive(), Services::SimpleBannerConfiguration::DefaultTimeToLive);
        ASSERT_EQ(context->campaign->Requests.size(), i + 1);
        EXPECT_EQ(context->campaign->Requests.back(), types[i]);
        EXPECT_FALSE(toolbar->Tooltip().has_value());
        EXPECT_FALSE(toolbar->IsToolTipVisible());
        toolbar->Dispose();
        tools->RemoveFavoriteTool(tool);
    }
    Presentation::ResetForTesting();

    // Without a context or a refused tool the banner still shows; nothing is reported.
    MakeToolbar();
    toolbar->FeatureWantedCommand.Execute(QVariant());
    // One banner more than the three from the loop, while the requests stay at three. The local
    // pointer keeps the context and its campaign alive, so they can still be read after the reset.
    EXPECT_EQ(banners->Shown.size(), types.size() + 1);
    EXPECT_EQ(context->campaign->Requests.size(), types.size());
}

TEST_F(ToolbarViewModelTest, TheFeedbackBannerShowsInTheWindowsBannerStackForItsTime)
{
    auto stack = std::make_shared<Services::UIBannerStackService>(
        uiThread, std::make_shared<AppData::User::AppCloudState>(std::make_shared<::Kestrova::Testing::FixedOperatingSystemInfo>()),
        &Views::BannerStack::GenerateSimpleBannerView);
    Views::BannerStack::BannerStackViewModel screen(stack, uiThread);
    // Set before MakeToolbar so that the toolbar is built with the real banner stack in place of
    // the recording one.
    bannerService = stack;
    auto sound = Favourite(KvPdfToolType::SoundInsert);
    MakeToolbar();
    ShowDocument(true);
    toolbar->SetSelectedTool(Item(sound));
    toolbar->FeatureWantedCommand.Execute(QVariant());
    // The first request put the tip away, so the tool is refused once more to give a second
    // request something to act on.
    toolbar->SetSelectedTool(Item(sound));
    toolbar->FeatureWantedCommand.Execute(QVariant());

    // Asked twice: one banner under the key.
    ASSERT_EQ(stack->AvailableBanners().Count(), 1);
    auto shown = std::dynamic_pointer_cast<Views::BannerStack::SimpleBannerView>(stack->AvailableBanners()[0]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->BannerKey(), QStringLiteral("ToolbarUnavailableTool"));
    EXPECT_EQ(shown->Model()->Text(), QStringLiteral("Thanks, your feedback was sent"));
    // A QColor built from a single number ignores the alpha byte and is opaque. The comparison
    // holds because the banner's colour has alpha 0xFF.
    EXPECT_EQ(shown->Model()->BackgroundOverloadBrush(), QColor(0xFF009BE6u));
    EXPECT_TRUE(shown->Model()->IsShowIcon());
    // One millisecond short of its time the banner is still there. The next step adds that
    // millisecond and the fade-out, since the banner leaves the list only after it has faded.
    Advance(Services::SimpleBannerConfiguration::DefaultTimeToLive - 1ms);
    EXPECT_EQ(stack->AvailableBanners().Count(), 1);
    Advance(1ms + std::chrono::milliseconds(Views::BannerStack::BannerStackViewModel::FadeOutMs));
    EXPECT_EQ(stack->AvailableBanners().Count(), 0);
    // Locals such as screen are destroyed before the fixture's members. The toolbar is therefore
    // let go here, while the banner stack's view model still exists.
    toolbar->Dispose();
    toolbar.reset();
}

TEST_F(ToolbarViewModelTest, ATransparentToolIsShownBlackInChangeModeAndKeepsItsColour)
{
    // A colour the favourite is given and the one the catalogue is to show for it in change mode,
    // both as alpha, red, green, blue. Alpha alone decides: 0 is replaced by opaque black, while 1
    // already keeps the colour.
    struct Row
    {
        quint32 colour;
        quint32 shown;
    };
    const std::vector<Row> rows = {
        {0x00000000u, 0xFF000000u}, // fully transparent: shown black
        {0x00FF0000u, 0xFF000000u}, // transparent with a hue: black too
        {0x01FF0000u, 0x01FF0000u}, // barely visible: as it is
        {0xFF2060A0u, 0xFF2060A0u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.colour);
        auto rectangle = Favourite(KvPdfToolType::ShapeRectangle);
        rectangle->SetColor(Shared::Types::Color::ColorComponents(row.colour));
        MakeToolbar();
        int toolChanges = 0;
        // Subscribed after the colour has been set, so the setup is not counted. A count of 0 at
        // the end means that showing the tool has changed nothing on the favourite.
        auto connection = rectangle->PropertyChanged.Subscribe([&](const QString&) { ++toolChanges; });
        toolbar->SetSelectedTool(Item(rectangle));
        toolbar->SetIsEditToolSelected(true);
        toolbar->GetToolbarEditViewModel()->ChangeToolCommand()->Execute(QVariant());
        ASSERT_TRUE(toolbar->IsChangeTool());
        const auto& shown = toolbar->AllTools().front()->SelectedTool();
        ASSERT_TRUE(shown);
        // In the first two rows this colour differs from the favourite's own, so the item shown
        // must hold a tool of its own and not the favourite itself.
        EXPECT_EQ(shown->Tool()->Color().Value(), row.shown);
        EXPECT_EQ(shown->Tool()->Type(), KvPdfToolType::ShapeRectangle);
        // The favourite, saved on every change, is left as it was.
        EXPECT_EQ(rectangle->Color().Value(), row.colour);
        EXPECT_EQ(toolChanges, 0);
        EXPECT_EQ(ui->CurrentTool(), rectangle);
        // The handler refers to a counter that ends with this pass, so it is cut off before the
        // favourite is touched again.
        connection.Disconnect();
        toolbar->Dispose();
        tools->RemoveFavoriteTool(rectangle);
    }
}

} // namespace toolbar_view_model_test
} // namespace Kestrova::Views::Toolbar::Testing
