// The whole application with three PDFs from the command line, met through
// the window's left side bar: its documents button shows the three first
// pages in the side menu, a click there switches the document, and two
// documents chosen with Control-click open together in a new window.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewModel.h"

#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

namespace Kestrova::App {
namespace documents_menu_end_to_end_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Views::Workspace::Chrome::Menus::DocumentsMenuViewModel;

// The finders below look the item up afresh on each call and give null while it is not shown. That
// lets the test poll them inside WaitUntil and also use them as click targets, without keeping a
// pointer to a row across a change of the menu.
class DocumentsMenuEndToEndTest : public whole_app_road::WholeAppRoad
{
protected:
    QString PathOf(const QString& name) const { return root.filePath(name); }

    // Casts the resolved interface to the concrete service. The result is null when the container
    // holds another implementation, so the test asserts it before use.
    std::shared_ptr<Services::WindowManagement::WindowManagementService> Windows() const
    {
        return std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
            app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
    }
    // An empty string means that the scope has no document host, or one of another type. The
    // test's first wait relies on that to tell a window still loading from one that shows a
    // document.
    QString Displayed(const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& scope) const
    {
        const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(
            scope->Resolve<AppData::UI::DocumentHostDisplay>()->DocumentHost());
        return host ? host->DisplayName() : QString();
    }
    // The same button goes by one of two names. The plain one is tried first and then the selected
    // one, so the result is non-null in either form.
    QQuickItem* DocumentsButton() const
    {
        auto* button = Shown(Content(), QStringLiteral("ShowOpenDocumentsButton"));
        return button ? button : Shown(Content(), QStringLiteral("ShowOpenDocumentsButtonSelected"));
    }
    // The menu, once it has slid fully out beside the side bar.
    QQuickItem* Menu() const
    {
        auto* container = FindItem(Content(), QStringLiteral("leftSideMenuContainer"));
        auto* menu = container ? Shown(container, QStringLiteral("documentsMenu")) : nullptr;
        // While the container is still sliding it is narrower than the menu, and the menu counts
        // as absent. Half a pixel is allowed for rounding: with a menu 300 wide, a container of
        // 299.4 gives null and one of 299.6 gives the menu.
        if (!menu || container->width() < menu->width() - 0.5)
            return nullptr;
        return menu;
    }
    // Index counts from 0 in the grid. The list form names its rows differently, so this gives
    // null there, as it does while the menu slides.
    QQuickItem* Row(int index) const
    {
        auto* menu = Menu();
        return menu ? Shown(menu, QStringLiteral("DocumentsMenuGridItem_%1").arg(index)) : nullptr;
    }
    void ClickWith(QQuickItem* item, Qt::KeyboardModifiers modifiers) const
    {
        // A fatal assertion leaves only this helper, not the test. Callers therefore wrap the call
        // in ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_NE(item, nullptr);
        // The click goes to the window, not the item, so it passes through the real hit testing.
        // The item's centre is mapped to scene coordinates for that.
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, modifiers,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void ThemedShot(Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme theme, const QString& name)
    {
        // The loop's name hides the parameter only inside the loop. Shot at the end takes the
        // parameter, which is the picture's file name.
        for (const char* name : {"LeftSideMenuView", "documentsMenu"}) {
            auto* themed = FindItem(Content(), QString::fromLatin1(name));
            ASSERT_NE(themed, nullptr) << name;
            Themes::KvTheme::For(themed)->SetRequestedTheme(theme);
        }
        // The menu has slid fully out.
        auto* container = FindItem(Content(), QStringLiteral("leftSideMenuContainer"));
        auto* menu = Menu();
        ASSERT_NE(menu, nullptr);
        QuickWindow::WaitUntil([&] { return container->width() >= menu->width() - 1; }, 5000);
        QuickWindow::ProcessEvents();
        Shot(name);
    }
};

// One long road in which each stage starts from the state the last one left: the docked menu, the
// displayed document, the new tab order and the grid form. Moving a stage means checking what the
// later ones expect.
TEST_F(DocumentsMenuEndToEndTest, TheSideBarShowsTheDocumentsAClickSwitchesAndTwoOpenInANewWindow)
{
    // Both files are written before Start, which is given their paths.
    ASSERT_NO_FATAL_FAILURE(Write(PathOf(QStringLiteral("Budget.pdf")), kit_test::text_pdf(2)));
    ASSERT_NO_FATAL_FAILURE(Write(PathOf(QStringLiteral("Minutes.pdf")), kit_test::text_pdf(3)));
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath(), PathOf(QStringLiteral("Budget.pdf")), PathOf(QStringLiteral("Minutes.pdf"))}));
    ASSERT_TRUE(WaitForFirstRender());
    const auto scope = app->MainWindowScope();
    auto settings = scope->Resolve<AppData::Settings::AppSettings>();
    // The settings are set outright, not assumed. The enum is stored as an int32_t, and the list
    // form must be off because Row() knows only the grid's names.
    settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(Enumerations::ChromeRevealStrategy::Compact));
    settings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, true);
    settings->Set(AppData::Settings::Keys::IsDocumentsMenuViewListView, false);
    auto chrome = scope->Resolve<AppData::Chrome::AppChromeState>();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return DocumentsButton() != nullptr; }, 20000))
        << "the side bar shows its documents button";
    auto menuModel = scope->Resolve<DocumentsMenuViewModel>();
    // Documents load while events run, so both conditions are awaited: three items in the model,
    // and a displayed document whose name the later comparison needs.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return menuModel->ViewItems().Count() == 3 && !Displayed(scope).isEmpty(); }, 20000));

    // The side bar's documents button opens the menu with the three first pages.
    // A menu the window opened by itself is dismissed first, by a tap beside it.
    auto lightDismiss = scope->Resolve<Services::IManagedLightDismissService>();
    // The tap lands 40 pixels from the right edge at half height, for example at (1160, 400) in a
    // window of 1200 by 800, away from the side bar on the left.
    if (lightDismiss->IsAwaitingLightDismiss()) {
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(app->MainWindow()->width() - 40, app->MainWindow()->height() / 2));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !lightDismiss->IsAwaitingLightDismiss(); }, 10000));
    }
    // Both the state and the button's plain name must agree, so the next click starts from a
    // closed menu and has a button to hit.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            return chrome->LeftSideMenuState() == Enumerations::ChromeItemVisualState::Dismissed &&
                   Shown(Content(), QStringLiteral("ShowOpenDocumentsButton")) != nullptr;
        },
        10000));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("ShowOpenDocumentsButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return chrome->LeftSideMenuType() == Enumerations::LeftSideMenuType::Documents; }, 10000));
    // The menu type changes before the slide ends. Waiting for the rows also waits for the slide,
    // since Row() goes through Menu().
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Menu() && Row(0) && Row(1) && Row(2); }, 20000)) << "three rows";
    // Docked, the menu stays while documents switch.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(FindItem(Content(), QStringLiteral("LeftSideMenuView")), QStringLiteral("DockButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return chrome->LeftSideMenuState() == Enumerations::ChromeItemVisualState::Docked; }, 10000));
    // Rows count from 0, so a missing fourth row together with the three found above means exactly
    // three.
    EXPECT_FALSE(Row(3));
    // Thumbnails arrive after the rows do. The picture below would show blank rows if it were
    // taken earlier.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            for (const auto& item : menuModel->ViewItems()) {
                if (item->Thumbnail().isNull())
                    return false;
            }
            return true;
        },
        30000))
        << "every row shows its first page";
    ASSERT_NO_FATAL_FAILURE(ThemedShot(Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme::Light,
                                       QStringLiteral("documents-menu-grid-light.png")));

    // A click on another row shows its document.
    const QString before = Displayed(scope);
    // Stays -1 if no other document is found. The loop keeps the last match: with the first
    // document displayed, items 1 and 2 both differ and other ends as 2. This relies on the three
    // names being distinct.
    int other = -1;
    for (int i = 0; i < 3; ++i) {
        if (menuModel->ViewItems()[i]->DocumentHost()->DisplayName() != before)
            other = i;
    }
    ASSERT_GE(other, 0);
    const QString otherName = menuModel->ViewItems()[other]->DocumentHost()->DisplayName();
    ASSERT_NO_FATAL_FAILURE(ClickWith(Row(other), Qt::NoModifier));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Displayed(scope) == otherName; }, 20000)) << "the click switches the document";

    // A row held, then dragged with the mouse onto the last, moves its
    // document there in the window's tabs.
    const auto tabNames = [&scope] {
        // Reads the tab order from the document service at each call, so the drag is checked
        // against the window's tabs and not only against the menu.
        QStringList names;
        for (const auto& host : scope->Resolve<Services::IDocumentHostService>()->GetLoadedDocuments())
            names.append(host->DisplayName());
        return names;
    };
    const QStringList tabsBefore = tabNames();
    ASSERT_EQ(tabsBefore.size(), 3);
    {
        auto* first = Row(0);
        auto* last = Row(2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        // Both centres are taken before the press, while the rows still lie in their resting
        // places. The drag then follows fixed points even if the rows move.
        const QPointF from = first->mapToScene(QPointF(first->width() / 2, first->height() / 2));
        const QPointF to = last->mapToScene(QPointF(last->width() / 2, last->height() / 2));
        QTest::mousePress(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
        // A drop in opacity shows that the hold was recognised. The mouse stays still until then,
        // and the wait takes the place of a guessed hold time.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Row(0) && Row(0)->opacity() < 1; }, 5000))
            << "held, the row lifts for its drag";
        // Sixteen even steps, with step 16 exactly on the target. Rows 320 pixels apart give moves
        // of 20 pixels, and events run after each one so the drag can follow.
        for (int step = 1; step <= 16; ++step) {
            QTest::mouseMove(app->MainWindow(), (from + (to - from) * (step / 16.0)).toPoint(), 10);
            QuickWindow::ProcessEvents();
        }
        QTest::mouseRelease(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, to.toPoint(), 10);
    }
    // Moving the first to the end shifts the others up by one: tabs A, B, C become B, C, A.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tabNames() == QStringList{tabsBefore[1], tabsBefore[2], tabsBefore[0]}; },
                                       10000))
        << tabNames().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(menuModel->ViewItems()[2]->DocumentHost()->DisplayName(), tabsBefore[0]) << "the menu follows the tabs";

    // The list, in the dark.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("GridListToggle"))));
    // List rows have names of their own, so the last one is looked up directly and not through
    // Row().
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Menu(), QStringLiteral("DocumentsMenuListItem_2")) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(ThemedShot(Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme::Dark,
                                       QStringLiteral("documents-menu-list-dark.png")));
    // The same toggle brings the grid back, which the Row() calls below need.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("GridListToggle"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Row(2) != nullptr; }, 10000));

    // Control-click two rows, then open them in a new window.
    ASSERT_NO_FATAL_FAILURE(ClickWith(Row(0), Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(ClickWith(Row(2), Qt::ControlModifier));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return menuModel->MultiSelectedCount() == 2; }, 10000));
    // The names are copied now, after the drag has changed the order, so the final comparison does
    // not depend on what this menu holds once the new window opens.
    const QStringList chosen{menuModel->ViewItems()[0]->DocumentHost()->DisplayName(),
                             menuModel->ViewItems()[2]->DocumentHost()->DisplayName()};
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Menu(), QStringLiteral("SelectedMoreButton")) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Menu(), QStringLiteral("SelectedMoreButton"))));
    QQuickItem* entry = nullptr;
    // The assignment inside the condition keeps the item from the last poll for the click below.
    // Being shown is not enough; the entry must be enabled as well.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (entry = Shown(Content(), QStringLiteral("OpenSelectedInNewWindow"))) && entry->isEnabled(); }, 10000));
    // Gives the entry up to two seconds to finish fading in. The result is not checked, and the
    // click follows either way.
    QuickWindow::WaitUntil([&] { return entry->opacity() >= 1.0; }, 2000);
    ASSERT_NO_FATAL_FAILURE(Click(entry));
    const auto windows = Windows();
    ASSERT_TRUE(windows);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return windows->WindowCount() == 2; }, 20000)) << "a second window";
    const auto mainFacade = scope->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> newScope;
    // With two windows open, the one whose facade is not the main scope's is the new one. Its
    // scope leads to its own menu model.
    for (const auto& facade : windows->Windows()) {
        if (facade != mainFacade)
            newScope = windows->ScopeOf(facade.get());
    }
    ASSERT_TRUE(newScope);
    auto newMenu = newScope->Resolve<DocumentsMenuViewModel>();
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // An item without a host yet adds an empty name, so a half-loaded window such as {A,
            // ""} does not match {A, C} and the wait goes on. Comparing sets leaves the order of
            // the tabs open.
            QStringList names;
            for (const auto& item : newMenu->ViewItems())
                names.append(item->DocumentHost() ? item->DocumentHost()->DisplayName() : QString());
            return QSet<QString>(names.begin(), names.end()) == QSet<QString>(chosen.begin(), chosen.end());
        },
        20000))
        << "the new window holds both";
    EXPECT_EQ(menuModel->MultiSelectedCount(), 0) << "the choice ends";
}

} // namespace

} // namespace documents_menu_end_to_end_test
} // namespace Kestrova::App
