/*
 * These tests load the real utility bar view in a small window and work it with mouse clicks and
 * key presses, then check the QML items, the view model and the rig's state against each other.
 * The fixture shows a five-page document and makes the bar before the view, so a test starts with
 * a complete bar on screen. After input the pending events are processed, since bindings and
 * handlers may run only then. The last test saves a picture of the bar in each theme.
 */
#include "Views/UtilityBar/UtilityBarFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/UtilityBar/UtilityBarView.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"

#include "AppStrings.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::UtilityBar {
namespace utility_bar_view_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Testing::UtilityBarRig;
using Enumerations::UtilityFeaturesDisplayLocation;
using Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme;

// A view over a rig with five pages, on page 1, with the utilities placed on the bar.
class UtilityBarViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        rig.ShowPages(5);
        rig.Chrome->SetUtilityDisplayLocation(UtilityFeaturesDisplayLocation::UtilityBar);
        bar = rig.MakeBar();
        view = std::make_unique<UtilityBarView>(std::make_shared<Kestrova::Services::UnusedDialogService>(), bar);
        // A view whose item couldn't be made ends the set-up here, and the test body is then not
        // run.
        ASSERT_NE(view->Item(), nullptr);
        // The item needs a window above it before it can be drawn or receive the clicks and keys
        // sent to that window.
        view->Item()->setParentItem(window.Root());
        view->Item()->setPosition({8, 8});
        QuickWindow::ProcessEvents();
    }

    // Looks the item up by its object name anywhere below the view's root. A name not found is
    // reported with the name itself, as the pointer alone would not tell which one was missing.
    QQuickItem* Item(const char* name) const
    {
        auto* item = view->Item()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    // Clicks the middle of the item, mapped to window coordinates: an item 40 by 20 placed at
    // (100, 8) is clicked at (120, 18). The events are processed before returning, so the caller
    // can check the result on the next line.
    void Tap(QQuickItem* item)
    {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QuickWindow::ProcessEvents();
    }
    // The keys go to the window and not to an item, so they reach whatever has the focus. The
    // input must already be in edit mode.
    void Type(const char* keys)
    {
        for (const char* c = keys; *c; ++c)
            QTest::keyClick(window.Window.get(), *c);
        QuickWindow::ProcessEvents();
    }
    int Shown() const { return rig.Display->ActivePageNumber(); }

    // The order counts on destruction, which runs from the bottom up: the view goes before the
    // window its item sits in, and before the bar and the rig it reads from.
    UtilityBarRig rig;
    std::shared_ptr<UtilityBarViewModel> bar;
    QuickWindow window{900, 80};
    std::unique_ptr<UtilityBarView> view;
};

TEST_F(UtilityBarViewTest, APageTypedBeyondTheDocumentShowsItsLastPageAndEscapeChangesNothing)
{
    EXPECT_EQ(Item("OfPageCountText")->property("text").toString(), QStringLiteral("of 5"));
    auto* input = Item("PageNumberInput");
    // The input's upper limit comes from the page count, and it is what turns the 7 typed below
    // into 5.
    EXPECT_EQ(input->property("max").toInt(), 5);
    EXPECT_FALSE(input->property("isEditMode").toBool());

    // The tap must reach three places: the view model, the input's own property and the canvas's
    // edit mode.
    Tap(Item("PageIndicator"));
    ASSERT_TRUE(bar->IsEditModePageIndicator());
    EXPECT_TRUE(input->property("isEditMode").toBool());
    EXPECT_EQ(rig.UI->ActiveEditMode(), Shared::Canvas::Model::UI::State::EditMode::PageIndicator);
    Type("7");
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    // The document started on page 1, so 5 can only come from the typed number being held to the
    // range.
    EXPECT_EQ(Shown(), 5) << "the input's range holds the page";
    EXPECT_EQ(rig.Operations->ActivePageNumber(), 5);
    EXPECT_EQ(input->property("value").toInt(), 5);
    EXPECT_FALSE(bar->IsEditModePageIndicator()) << "the input left edit mode";
    EXPECT_EQ(rig.UI->ActiveEditMode(), Shared::Canvas::Model::UI::State::EditMode::None);

    Tap(Item("PageIndicator"));
    ASSERT_TRUE(bar->IsEditModePageIndicator());
    // 2 is a valid page, so if the display still shows 5 afterwards, it is Escape that dropped it
    // and not the range.
    Type("2");
    QTest::keyClick(window.Window.get(), Qt::Key_Escape);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Shown(), 5);
    EXPECT_FALSE(bar->IsEditModePageIndicator());
}

// Doesn't use the fixture, whose set-up already shows a document. Without ShowPages the active
// page stays 0, and typing 3 and pressing Return must leave it there.
TEST(UtilityBarViewWithoutPagesTest, ATypedPageSetsNothingWithoutADocument)
{
    Kestrova::Testing::UseAppStrings();
    UtilityBarRig rig;
    rig.Chrome->SetUtilityDisplayLocation(UtilityFeaturesDisplayLocation::UtilityBar);
    auto bar = rig.MakeBar();
    UtilityBarView view(std::make_shared<Kestrova::Services::UnusedDialogService>(), bar);
    QuickWindow window{900, 80};
    view.Item()->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    // Edit mode is entered through the view model, so the test doesn't depend on whether the
    // indicator can be tapped without a document.
    bar->SetIsEditModePageIndicator(true);
    QuickWindow::ProcessEvents();
    for (const char c : {'3'})
        QTest::keyClick(window.Window.get(), c);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    // Both the operations and the display are read, so a page number written to either one would
    // be noticed.
    EXPECT_EQ(rig.Operations->ActivePageNumber(), 0);
    EXPECT_EQ(rig.Display->ActivePageNumber(), 0);
}

// One tap on the expand button has to travel from the view to the view model and back to the
// drawer, the two buttons and the separators.
TEST_F(UtilityBarViewTest, TheDrawerAndTheSeparatorsFollowTheViewModel)
{
    auto* drawer = Item("zoomDrawer");
    EXPECT_FALSE(drawer->property("isDrawerOpen").toBool());
    EXPECT_TRUE(Item("DrawerExpandButton")->isVisible());
    EXPECT_FALSE(Item("DrawerCollapseButton")->isVisible());
    EXPECT_FALSE(Item("FullScreenSeparator")->isVisible());
    Tap(Item("DrawerExpandButton"));
    EXPECT_TRUE(bar->IsDrawerOpen());
    EXPECT_TRUE(drawer->property("isDrawerOpen").toBool());
    EXPECT_TRUE(Item("DrawerCollapseButton")->isVisible());
    // This separator needs an open drawer and a title bar that isn't docked. The test never sets
    // the title bar, so it relies on the state the rig's chrome starts with.
    EXPECT_TRUE(Item("FullScreenSeparator")->isVisible());
    EXPECT_TRUE(Item("UndoRedoSeparator")->isVisible());
}

TEST_F(UtilityBarViewTest, TheDrawerHoldsTheProtractorToggleAndThePageBackgroundChooser)
{
    // The window's protractor is the workspace's from its start: the bar
    // made after it.
    rig.WorkspaceViewModel->SetProtractor(std::make_shared<Workspace::ProtractorViewModel>(
        std::make_shared<Workspace::Testing::FakeDial>(), std::make_shared<Workspace::Testing::FakeTransformer>()));
    const auto protractor = rig.WorkspaceViewModel->Protractor();
    // A second view over the same view model replaces the one from SetUp, which was made before
    // the workspace had a protractor. It has to be placed in the window again, since the position
    // and parent belonged to the old item.
    view = std::make_unique<UtilityBarView>(std::make_shared<Kestrova::Services::UnusedDialogService>(), bar);
    ASSERT_NE(view->Item(), nullptr);
    view->Item()->setParentItem(window.Root());
    view->Item()->setPosition({8, 8});
    QuickWindow::ProcessEvents();
    Tap(Item("DrawerExpandButton"));
    auto* button = Item("ProtractorButton");
    ASSERT_NE(button, nullptr);
    // The button is inside the drawer that was just opened, so the test waits until it is both
    // visible and has been given a width.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return button->isVisible() && button->width() > 0; }));
    EXPECT_TRUE(Item("PageBackground")->isVisible());
    EXPECT_FALSE(protractor->IsProtactorActive().Value());
    // Pressed as a screen reader presses it.
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return protractor->IsProtactorActive().Value(); })) << "a press shows it";
    // Calls the signal by name, so neither the button's position nor the mouse plays a part.
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !protractor->IsProtactorActive().Value(); })) << "a second hides it";
}

TEST_F(UtilityBarViewTest, TheBarInBothThemes)
{
    QTemporaryDir folder;
    // Opened first so that the pictures also show the drawer's controls.
    bar->ExpandDrawerCommand().Execute({});
    for (const auto& [theme, name] : {std::pair{ElementTheme::Light, "utility-bar-light.png"},
                                      std::pair{ElementTheme::Dark, "utility-bar-dark.png"}}) {
        Themes::KvTheme::For(window.Root())->SetRequestedTheme(theme);
        // The condition never holds, so this waits out the full 600 while events are processed,
        // which gives the new theme time to be drawn before the window is grabbed.
        QuickWindow::WaitUntil([] { return false; }, 600);
        const QString path = folder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(window.Window->grabWindow().save(path));
        // The picture was saved in a temporary folder that is removed when the test ends, so it is
        // handed on here. No pixels are compared: the test fails only if a picture can't be saved
        // or kept.
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS), QString::fromLatin1(name)));
    }
}

} // namespace
} // namespace utility_bar_view_test
} // namespace Kestrova::Views::UtilityBar
