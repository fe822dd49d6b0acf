/*
 * Tests the context menu of a document link, mostly through its view model and once through the
 * real view. The fixture hands the view model recording fakes for editing, navigation, dialogs and
 * prompts, so a test acts on the menu and then reads what the fakes noted. Edits arrive from a
 * thread pool, so tests wait for them and read their number under a lock. The last test clicks
 * buttons in a window and moves animation time by hand, which makes positions halfway through a
 * slide predictable.
 */
#include "Controls/DocumentViewer/Tools/ViewerToolBench.h"
#include "Controls/HyperLinks/HyperLinkFakes.h"

#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenu.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/BorderPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/ColorPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/ThicknessPanelViewModel.h"
#include "Kv.App/Services/AppLaunch/HyperLinkRegistrations.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/SelectionState.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/QuickWindow.h"

#include <QAnimationDriver>
#include <QTest>

#include <gtest/gtest.h>

namespace hyper_link_context_menu_test {

using Kestrova::Controls::HyperLinks::BorderPanelViewModel;
using Kestrova::Controls::HyperLinks::HyperLinkContextMenu;
using Kestrova::Controls::HyperLinks::ColorPanelViewModel;
using Kestrova::Controls::HyperLinks::HyperLinkContextMenuOption;
using Kestrova::Controls::HyperLinks::HyperLinkContextMenuViewModel;
using Kestrova::Controls::HyperLinks::HyperLinkMenuOpenDirection;
using Kestrova::Controls::HyperLinks::HyperLinkPanelViewModel;
using Kestrova::Controls::HyperLinks::ThicknessPanelViewModel;
using Kestrova::Controls::HyperLinks::Testing::FakeMenuHost;
using Kestrova::Controls::HyperLinks::Testing::PagedDisplay;
using Kestrova::Controls::HyperLinks::Testing::RecordingDialogs;
using Kestrova::Controls::HyperLinks::Testing::RecordingLinkEditor;
using Kestrova::Controls::HyperLinks::Testing::RecordingModals;
using Kestrova::Controls::HyperLinks::Testing::RecordingNavigation;
using Kestrova::Controls::HyperLinks::Testing::RecordingPrompt;
using Kestrova::Controls::HyperLinks::Testing::StyledLink;
using Kestrova::Controls::HyperLinks::Testing::TemporarySettings;
using Kestrova::Controls::Testing::FakeCanvasModelUI;
using Kestrova::Shared::Canvas::Model::UI::State::EditMode;
using Kestrova::Shared::Canvas::Tools::Model::LinkBorderThickness;
using Kestrova::Shared::Document::Enumerations::LinkAnnotationBorderStyle;
using Kestrova::Shared::Document::Enumerations::LinkType;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Testing::QuickWindow;
namespace Keys = Kestrova::AppData::Settings::Keys;

// Animation time that moves only when the test says.
class SteppedTime final : public QAnimationDriver
{
public:
    // Installing replaces Qt's own animation driver, so animations stand still between calls to
    // Step. The destructor gives the default driver back, so later tests run in real time again.
    SteppedTime() { install(); }
    ~SteppedTime() override { uninstall(); }
    qint64 elapsed() const override { return _now; }
    void Step(int milliseconds)
    {
        // The timers start from the event loop once an animation has begun.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (int i = 0; i < milliseconds; ++i) {
            // Time moves by one millisecond per tick, and before advance(), which makes the
            // animations read elapsed(). Small ticks let an animation that follows another start
            // close to the moment the first one ends, instead of after one big jump.
            ++_now;
            advance();
        }
    }

private:
    qint64 _now = 0;
};

// Expected texts are looked up by key like the menu's own, so the tests do not depend on the
// language in use.
QString Text(const char* key)
{
    return Kestrova::Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key), {});
}

class HyperLinkContextMenuTest : public ::testing::Test
{
protected:
    // Builds a new view model over the fixture's shared fakes. A test sets the link and the
    // settings first, because the menu may read them while it is being constructed. The panel
    // factory captures the fixture and uses its services whenever the menu asks for a panel, so a
    // menu must not outlive its test.
    std::shared_ptr<HyperLinkContextMenuViewModel> Menu(HyperLinkContextMenuOption option = {})
    {
        HyperLinkContextMenuViewModel::Services services{
            navigation, dialogs, canvas, store.settings, prompt, nullptr,
            [this](auto edited, auto editor) {
                return std::make_shared<HyperLinkPanelViewModel>(
                    HyperLinkPanelViewModel::Services{modals, canvas, selection, store.settings, display, screen},
                    std::move(edited), std::move(editor));
            },
            Kestrova::Services::AppLaunch::LinkLookEdits()};
        return std::make_shared<HyperLinkContextMenuViewModel>(services, link, editor, host, option);
    }
    // Edits reach the editor from the pool; the menu's flow ends on this thread.
    void Settle() { QTest::qWait(0); }
    std::size_t Edits()
    {
        // The editor's list is appended to from pool threads, so its size is read under the
        // editor's own mutex.
        std::lock_guard lock(editor->mutex);
        return editor->edits.size();
    }

    TemporarySettings store;
    std::shared_ptr<StyledLink> link = std::make_shared<StyledLink>();
    std::shared_ptr<RecordingLinkEditor> editor = std::make_shared<RecordingLinkEditor>();
    std::shared_ptr<FakeMenuHost> host = std::make_shared<FakeMenuHost>();
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<RecordingPrompt> prompt = std::make_shared<RecordingPrompt>();
    std::shared_ptr<FakeCanvasModelUI> canvas = std::make_shared<FakeCanvasModelUI>();
    std::shared_ptr<RecordingModals> modals = std::make_shared<RecordingModals>();
    std::shared_ptr<Kestrova::AppData::UI::SelectionState> selection =
        std::make_shared<Kestrova::AppData::UI::SelectionState>();
    std::shared_ptr<PagedDisplay> display = std::make_shared<PagedDisplay>(5);
    std::shared_ptr<Kestrova::AppData::UI::ActiveScreenState> screen =
        std::make_shared<Kestrova::AppData::UI::ActiveScreenState>();
};

TEST_F(HyperLinkContextMenuTest, ExchangesTheClickOptionsAndStoresThemOnlyOnSave)
{
    // Following on a plain click is the stored state, so the menu must start with "go to" on click
    // and the options on Ctrl+click.
    store.settings->Set(Keys::IsFollowLinkOnClick, true);
    auto menu = Menu();
    const QString goTo = Text("_LinkGoToLink");
    const QString toOption = Text("_LinkToOption");
    EXPECT_EQ(menu->SelectedClickOption(), goTo);
    EXPECT_EQ(menu->SelectedCtrlClickOption(), toOption);
    EXPECT_EQ(HyperLinkContextMenuViewModel::HyperLinkClickOptions(), (QStringList{goTo, toOption}));

    menu->CommandToggleClickSettingsPanel.Execute();
    EXPECT_TRUE(menu->IsLinkClickOptionPanelVisible());
    // The two gestures share two options and never hold the same one, so setting one moves the
    // other. Click takes the options and Ctrl+click gets "go to"; giving Ctrl+click the options
    // swaps them back; giving it "go to" swaps once more. Click ends on the options.
    menu->SetSelectedClickOption(toOption);
    EXPECT_EQ(menu->SelectedCtrlClickOption(), goTo);
    menu->SetSelectedCtrlClickOption(toOption);
    EXPECT_EQ(menu->SelectedClickOption(), goTo);
    menu->SetSelectedCtrlClickOption(goTo);
    EXPECT_EQ(menu->SelectedClickOption(), toOption);

    // Closed without saving: nothing stored.
    menu->CommandToggleClickSettingsPanel.Execute();
    EXPECT_TRUE(store.settings->Get(Keys::IsFollowLinkOnClick));

    // The choice outlives the closed panel, so saving now stores it. Click stands on the options,
    // which is why the follow setting turns false.
    menu->CommandSaveClickSettings.Execute();
    EXPECT_FALSE(store.settings->Get(Keys::IsFollowLinkOnClick));
    EXPECT_FALSE(menu->IsLinkClickOptionPanelVisible());
}

TEST_F(HyperLinkContextMenuTest, EditsTheLookOnlyWhenItChanges)
{
    link->color = ColorComponents(0xFF336699u);
    // A width of 2 must come out as the Medium choice and the text 2pt, and Thick later as 3pt.
    link->thickness = 2;
    link->style = LinkAnnotationBorderStyle::Solid;
    auto menu = Menu();
    EXPECT_EQ(menu->SelectedThicknessText(), QStringLiteral("2pt"));

    menu->SwitchView(QStringLiteral("ThicknessStyle"));
    // The view name decides the type of the current panel; a wrong panel makes the cast null and
    // stops the test here.
    auto thickness = std::dynamic_pointer_cast<ThicknessPanelViewModel>(menu->CurrentPanel());
    ASSERT_TRUE(thickness);
    EXPECT_EQ(thickness->SelectedBorderThickness(), LinkBorderThickness::Medium);
    // Choosing the value the link already has must not reach the editor, or the user would get an
    // undo step that changes nothing.
    thickness->SetSelectedBorderThickness(LinkBorderThickness::Medium);
    Settle();
    EXPECT_EQ(Edits(), 0u) << "the thickness in effect";
    thickness->SetSelectedBorderThickness(LinkBorderThickness::Thick);
    // The edit is made on another thread, so the test waits for the count instead of reading it
    // straight after the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Edits() == 1; }));
    EXPECT_EQ(menu->SelectedThicknessText(), QStringLiteral("3pt"));

    menu->SwitchView(QStringLiteral("ColourStyle"));
    auto colour = std::dynamic_pointer_cast<ColorPanelViewModel>(menu->CurrentPanel());
    ASSERT_TRUE(colour);
    colour->SetSelectedColor(ColorComponents(0xFF336699u));
    // The same colour at another opacity is no new colour either.
    colour->SetSelectedColor(ColorComponents(0x80336699u));
    Settle();
    EXPECT_EQ(Edits(), 1u);
    // The committed colour of a drag over the plane: one edit.
    colour->SetSelectedColor(ColorComponents(0xFFFF0000u));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Edits() == 2; }));
    EXPECT_EQ(menu->GetHyperLinkPanelViewModel()->SelectedColor(), ColorComponents(0xFFFF0000u));

    menu->SwitchView(QStringLiteral("LineStyle"));
    auto border = std::dynamic_pointer_cast<BorderPanelViewModel>(menu->CurrentPanel());
    ASSERT_TRUE(border);
    border->SetSelectedBorderStyle(LinkAnnotationBorderStyle::Solid);
    Settle();
    EXPECT_EQ(Edits(), 2u);
    border->SetSelectedBorderStyle(LinkAnnotationBorderStyle::Dashed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Edits() == 3; }));
    for (const auto& edit : editor->edits)
        EXPECT_EQ(edit.size(), 1) << "each change is one undoable edit";

    const auto before = menu->CurrentPanel();
    // A view name the menu does not know leaves the current panel in place.
    menu->SwitchView(QStringLiteral("Elsewhere"));
    EXPECT_EQ(menu->CurrentPanel(), before);
}

TEST_F(HyperLinkContextMenuTest, DeletesTheLinkInOneStep)
{
    auto menu = Menu();
    // Entering edit mode selects the link on the canvas. The second call must not add it again, so
    // the count stays at 1.
    menu->DoEnterEditMode();
    menu->DoEnterEditMode();
    EXPECT_EQ(canvas->SelectedAnnotations().Count(), 1);
    Kestrova::Shared::Types::Async::BlockingWait(menu->DoDelete());
    ASSERT_EQ(editor->deletions.size(), 1u);
    // One call with one element means that a single undo brings the link back.
    ASSERT_EQ(editor->deletions[0].size(), 1);
    // Converting to the interface first compares the same base address that the editor was given;
    // with several base classes it can differ from the link's own.
    EXPECT_EQ(editor->deletions[0][0].get(), static_cast<Kestrova::Shared::Document::Elements::IDocumentElement*>(link.get()));
    EXPECT_EQ(canvas->SelectedAnnotations().Count(), 0);

    // With the editor made to fail, deleting must end normally and leave a message for the user
    // instead of throwing out of the wait.
    editor->fail = true;
    Kestrova::Shared::Types::Async::BlockingWait(menu->DoDelete());
    EXPECT_EQ(menu->ErrorMessage(), QStringLiteral("Unable to edit link"));
}

TEST_F(HyperLinkContextMenuTest, FollowsALinkByItsKind)
{
    struct Case
    {
        const char* name;
        LinkType type;
        const char* uri;
        std::optional<int> target;
        bool accepted;
        int asked;
        int launched;
        int messages;
        int visits;
    } const cases[] = {
        {"page link without target", LinkType::Page, "", std::nullopt, false, 0, 0, 1, 0},
        {"web link without address", LinkType::Website, "", std::nullopt, false, 0, 0, 1, 0},
        {"web link, never accepted", LinkType::Website, "https://example.org", std::nullopt, false, 1, 0, 0, 0},
        {"web link, accepted before", LinkType::Website, "https://example.org", std::nullopt, true, 0, 1, 0, 0},
        {"file link, accepted before", LinkType::Website, "file:///etc/passwd", std::nullopt, true, 1, 0, 0, 0},
        {"page link", LinkType::Page, "", 1, false, 0, 0, 0, 1},
        {"area link", LinkType::AreaInDocument, "", 1, false, 0, 0, 0, 1},
    };
    auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    for (const auto& c : cases) {
        link->linkType = c.type;
        link->uri = QUrl(QString::fromUtf8(c.uri));
        link->targetPageNumber = c.target;
        link->targetPage = c.target ? document->GetPage(1) : nullptr;
        link->destinationArea = Rectangle2D(10, 10, 20, 20);
        store.settings->Set(Keys::HasAcceptedExternalLinkRedirection, c.accepted);
        // The fakes are shared by all cases, so what they recorded is emptied before each one;
        // otherwise the counts would add up.
        prompt->asked.clear();
        navigation->launched.clear();
        dialogs->messages.clear();
        host->visited.clear();
        auto menu = Menu();
        int followed = 0;
        auto connection = menu->OnDestinationClicked.Subscribe([&] { ++followed; });
        Kestrova::Shared::Types::Async::BlockingWait(menu->DoInvokeLink());
        EXPECT_EQ(prompt->asked.size(), c.asked) << c.name;
        EXPECT_EQ(navigation->launched.size(), c.launched) << c.name;
        EXPECT_EQ(dialogs->messages.size(), c.messages) << c.name;
        EXPECT_EQ(static_cast<int>(host->visited.size()), c.visits) << c.name;
        // The event is raised only for a jump inside the document, so it must occur as often as
        // the visits and not for launches or messages.
        EXPECT_EQ(followed, c.visits) << c.name;
        // An area link has to pass its destination rectangle on too, not just the page.
        if (c.type == LinkType::AreaInDocument && !host->visited.empty()) {
            EXPECT_EQ(host->visited[0].second, link->destinationArea) << c.name;
        }
    }
}

TEST_F(HyperLinkContextMenuTest, OpensItsPopupsTowardsTheRoomThereIs)
{
    HyperLinkContextMenuOption top;
    top.SetStylePanelOpenDirection(HyperLinkMenuOpenDirection::Top);
    top.SetHyperLinkPanelOpenDirection(HyperLinkMenuOpenDirection::Right);
    auto up = Menu(top);
    // Opening upwards needs negative offsets, and they differ because each popup must clear its
    // own height. To the right, the link panel is also shifted by -220 across. The default below
    // opens downwards, with the same 26 for each popup and no shift across.
    EXPECT_EQ((std::array{up->StylePopupVerticalOffset, up->StyleOptionsPopupVerticalOffset,
                          up->LinkBehaviourPopupVerticalOffset, up->HyperLinkPanelPopupVerticalOffset,
                          up->HyperLinkPanelPopupHorizontalOffset}),
              (std::array{-95, -121, -178, -150, -220}));
    auto down = Menu();
    EXPECT_EQ((std::array{down->StylePopupVerticalOffset, down->StyleOptionsPopupVerticalOffset,
                          down->LinkBehaviourPopupVerticalOffset, down->HyperLinkPanelPopupVerticalOffset,
                          down->HyperLinkPanelPopupHorizontalOffset}),
              (std::array{26, 26, 26, 26, 0}));
}

TEST_F(HyperLinkContextMenuTest, HidesWhileATargetIsPicked)
{
    auto menu = Menu();
    menu->DoEnterEditMode();
    // Picking an area takes over the canvas, so the menu hides and drops its selection; leaving
    // that mode must bring back both.
    canvas->SetActiveEditMode(EditMode::AreaSelection);
    EXPECT_FALSE(menu->IsControlVisible());
    EXPECT_EQ(canvas->SelectedAnnotations().Count(), 0);
    canvas->SetActiveEditMode(EditMode::None);
    EXPECT_TRUE(menu->IsControlVisible());
    EXPECT_EQ(canvas->SelectedAnnotations().Count(), 1);
    // Deactivating ends the menu's link to the canvas state. Without it, a menu already closed
    // would go on hiding and selecting.
    menu->Deactivate();
    canvas->SetActiveEditMode(EditMode::AreaSelection);
    EXPECT_TRUE(menu->IsControlVisible()) << "a deactivated menu follows nothing";
}

TEST_F(HyperLinkContextMenuTest, TheRowsSlideOutAndInInTurn)
{
    // Declared first, so it is installed before any animation exists and removed only after the
    // view and the window are gone.
    SteppedTime time;
    QuickWindow window(400, 200);
    HyperLinkContextMenu view;
    ASSERT_NE(view.Item(), nullptr);
    view.SetViewModel(Menu());
    view.Item()->setParentItem(window.Root());
    view.Item()->setPosition({40, 40});
    QuickWindow::ProcessEvents();
    auto* wrapper = view.Item()->findChild<QQuickItem*>(QStringLiteral("wrapper"));
    auto* main = view.Item()->findChild<QQuickItem*>(QStringLiteral("_MainControls"));
    auto* edit = view.Item()->findChild<QQuickItem*>(QStringLiteral("_EditControls"));
    ASSERT_TRUE(wrapper && main && edit);
    // Where a row is drawn across the menu, its margin aside.
    const auto across = [wrapper](QQuickItem* row) { return row->mapToItem(wrapper, QPointF(0, 0)).x() - 4; };
    // A failed assertion inside the lambda only leaves the lambda, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    const auto click = [&window](const char* name, QQuickItem* under) {
        auto* button = under->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    };

    ASSERT_NO_FATAL_FAILURE(click("EditButton", main));
    time.Step(100);
    EXPECT_TRUE(main->isVisible()) << "the main row slides out first";
    EXPECT_FALSE(edit->isVisible());
    // At one unit per millisecond, 100 ms put the row at -100, and a fade of 150 ms has a third
    // left by then.
    EXPECT_NEAR(across(main), -100, 5);
    EXPECT_NEAR(main->opacity(), 1.0 / 3, 0.05);
    // At 210 ms the rows have changed places: the main row is hidden and the edit row has barely
    // begun to move.
    time.Step(110);
    EXPECT_FALSE(main->isVisible());
    ASSERT_TRUE(edit->isVisible());
    EXPECT_GT(across(edit), 90) << "the edit row comes in from 100 across";
    time.Step(250);
    // By now 460 ms have passed since the click. Halfway through a slide from 100 to 0 the row is
    // at 50 and half opaque; the tolerances allow for the exact moment it set off.
    EXPECT_NEAR(across(edit), 50, 8);
    EXPECT_NEAR(edit->opacity(), 0.5, 0.08);
    time.Step(300);
    // A finished animation must land exactly on its end values, so these are compared without
    // tolerance.
    EXPECT_EQ(across(edit), 0);
    EXPECT_EQ(edit->opacity(), 1);

    ASSERT_NO_FATAL_FAILURE(click("BackButton", edit));
    time.Step(100);
    EXPECT_TRUE(edit->isVisible()) << "the edit row slides out first";
    EXPECT_NEAR(across(edit), -100, 5);
    time.Step(110);
    EXPECT_FALSE(edit->isVisible());
    ASSERT_TRUE(main->isVisible());
    EXPECT_LT(across(main), -150) << "the main row drops back from where it went";
    // Going back is quicker: the main row is fully in place 460 ms after the click, when the edit
    // row was only halfway in on its way.
    time.Step(250);
    EXPECT_EQ(across(main), 0);
    EXPECT_EQ(main->opacity(), 1);
}

} // namespace hyper_link_context_menu_test
