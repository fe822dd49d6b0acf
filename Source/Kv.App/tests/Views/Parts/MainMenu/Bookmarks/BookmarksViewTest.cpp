/*
 * Drives a BookmarksView in a real Quick window whose view model runs on fake services, and checks
 * what a user would see and do. The helpers walk the visual tree by object name, so the test
 * depends on the names given in the view and not on its layout. The steps build on one another:
 * rows are loaded, expanded and clicked, then the two menus are opened and closed, a picture is
 * kept, and last the document is taken away. Waits pump the window between a click and its check,
 * because the view answers later than the click.
 */
#include "Views/Parts/MainMenu/Bookmarks/BookmarkFakes.h"
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace bookmarks_view_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu::Bookmarks;
using namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing;
using Kestrova::Testing::QuickWindow;

// Goes through the visual children depth first and into rows too, so nested rows are found as
// well. isVisible is the effective state in Qt Quick: a row under a hidden parent is left out even
// if its own flag is set.
void CollectRows(QQuickItem* item, QList<QQuickItem*>& rows)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QStringLiteral("BookmarkRow") && child->isVisible())
            rows << child;
        CollectRows(child, rows);
    }
}

// Top to bottom.
QList<QQuickItem*> Rows(QQuickItem* item)
{
    QList<QQuickItem*> rows;
    CollectRows(item, rows);
    // The order of childItems need not be the order on screen, hence the sort. The y is relative
    // to the parent, so the result is top to bottom as long as the rows share one parent.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

// Looks at a child before its own children and returns the first match in that order, or null when
// the name is not found.
QQuickItem* Child(QQuickItem* item, const QString& name)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = Child(child, name))
            return found;
    }
    return nullptr;
}

// An empty bold pair in the title text is cut out, so titles compare as plain text. The row must
// have a Title item, since the result of Child is used at once.
QString TitleOf(QQuickItem* row) { return Child(row, QStringLiteral("Title"))->property("text").toString().remove("<b></b>"); }

TEST(BookmarksViewTest, RowsIndentExpandAndNavigate)
{
    QuickWindow window(360, 320);
    QObject context;
    auto ui = std::make_shared<Services::UIThreadService>(&context);
    auto owner = std::make_shared<FakeBookmarksOwner>();
    BookmarksViewModel::Services services;
    services.Delegate = owner;
    services.ModalService = std::make_shared<FakeBookmarkModals>();
    services.DialogService = std::make_shared<FakeBookmarkDialogs>();
    services.UIThreadService = ui;
    services.DocumentHostDisplay = std::make_shared<Kestrova::Views::Parts::MainMenu::Testing::FakeSearchDisplay>();
    auto flyouts = std::make_shared<FakeFlyouts>();
    services.FlyoutManager = flyouts;
    services.ChromeLightDismissService = std::make_shared<FakeLightDismiss>();
    // Two roots, with a chain of two under the first. That gives 2 rows while collapsed, 3 once
    // Chapter One is open and 4 once Section 1.1 is open too. The lambda holds its own share of
    // the UI thread service.
    services.CreateAdapter = [ui](IBookmarksModelAdapterClient* client) {
        auto adapter = std::make_shared<FakeBookmarksAdapter>(client, ui, 6);
        const auto one = adapter->Mark("Chapter One", 1);
        const auto section = adapter->Mark("Section 1.1", 2, one);
        adapter->Mark("Detail 1.1.1", 3, section);
        adapter->Mark("Chapter Two", 5);
        return adapter;
    };
    auto vm = std::make_shared<BookmarksViewModel>(std::move(services));
    {
        // The inner block ends the view before the view model is disposed below.
        BookmarksView view(window.Engine, vm, window.Root());
        view.Item()->setSize(QSizeF(360, 320));
        // Fatal on failure, as the loop below indexes into the rows.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Rows(view.Item()).size() == 2; }));
        EXPECT_FALSE(Child(view.Item(), "lockOverlay")->isVisible());
        auto* states = view.Item()->findChild<QObject*>(QStringLiteral("LoadingStates"));
        ASSERT_TRUE(states);
        EXPECT_EQ(states->property("state").toString(), QStringLiteral("LoadSuccessful"));
        ASSERT_TRUE(Child(view.Item(), "_LoadingView"));
        EXPECT_FALSE(Child(view.Item(), "_LoadingView")->property("running").toBool());

        // The expander of Chapter One, then of Section 1.1.
        for (int expand = 0; expand < 2; ++expand) {
            // The rows are gathered anew in each pass: row 0 is Chapter One, and once that is open
            // row 1 is Section 1.1.
            auto* expander = Child(Rows(view.Item())[expand], "Expander");
            ASSERT_TRUE(expander && expander->isVisible());
            // The click needs window coordinates, so the middle of the expander is mapped to the
            // scene first.
            QTest::mouseClick(window.Window.get(), Qt::LeftButton, {},
                              expander->mapToScene(QPointF(expander->width() / 2, expander->height() / 2)).toPoint());
            // The outcome of this wait is not checked here; the count of 4 after the loop decides.
            QuickWindow::WaitUntil([&] { return Rows(view.Item()).size() == 3 + expand; });
        }
        QuickWindow::ProcessEvents();
        const auto rows = Rows(view.Item());
        ASSERT_EQ(rows.size(), 4);
        QStringList titles;
        QList<qreal> indents;
        for (auto* row : rows) {
            titles << TitleOf(row);
            indents << Child(row, "Expander")->x();
        }
        EXPECT_EQ(titles, (QStringList{"Chapter One", "Section 1.1", "Detail 1.1.1", "Chapter Two"}));
        // The x of the expander stands for the depth: it grows over the three levels, and Chapter
        // Two, a root, is back at that of Chapter One.
        EXPECT_LT(indents[0], indents[1]);
        EXPECT_LT(indents[1], indents[2]);
        EXPECT_EQ(indents[0], indents[3]);
        EXPECT_EQ(Child(rows[0], "Expander")->property("text").toString(), QStringLiteral("\u25BE"));

        // A click on a row goes to its bookmark.
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {},
                          rows[2]->mapToScene(QPointF(rows[2]->width() / 2, rows[2]->height() / 2)).toPoint());
        QuickWindow::WaitUntil([&] { return !owner->Visited.isEmpty(); });
        // Exactly one entry also shows that the two clicks on expanders did not navigate.
        EXPECT_EQ(owner->Visited, QStringList{"Detail 1.1.1"});
        QuickWindow::ProcessEvents();
        // Opening the more menu is told to the view model, closing it too.
        auto* more = view.Item()->findChild<QObject*>(QStringLiteral("MoreMenu"));
        ASSERT_TRUE(more);
        // The menu is known here only as a QObject, so its open method is called by name.
        QMetaObject::invokeMethod(more, "open");
        QuickWindow::WaitUntil([&] { return vm->IsFlyoutOpen(); });
        EXPECT_TRUE(vm->IsFlyoutOpen());
        EXPECT_EQ(vm->ActiveFlyoutBase(), more);
        ASSERT_FALSE(flyouts->Flyouts.isEmpty());
        EXPECT_EQ(flyouts->Flyouts.last(), more) << "the side menu is told which flyout to close";
        // Its expand all, clicked, closes it and shows every row.
        QuickWindow::ProcessEvents();
        // The content of an open popup may hang in the window's visual tree and not under the menu
        // object, so both places are searched.
        auto* expandAll = qobject_cast<QQuickItem*>(more->findChild<QObject*>(QStringLiteral("ExpandAll")));
        if (!expandAll)
            expandAll = Child(window.Window->contentItem(), QStringLiteral("ExpandAll"));
        ASSERT_TRUE(expandAll);
        // Without a width the computed middle would fall on the item's edge and the click could
        // miss.
        QuickWindow::WaitUntil([&] { return expandAll->isVisible() && expandAll->width() > 0; });
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {},
                          expandAll->mapToScene(QPointF(expandAll->width() / 2, expandAll->height() / 2)).toPoint());
        QuickWindow::WaitUntil([&] { return !vm->IsFlyoutOpen(); });
        EXPECT_FALSE(vm->IsFlyoutOpen());
        EXPECT_EQ(flyouts->Flyouts.last(), more) << "its closing too";

        // The other menu replaces it.
        auto* add = view.Item()->findChild<QObject*>(QStringLiteral("AddMenu"));
        ASSERT_TRUE(add);
        QMetaObject::invokeMethod(add, "open");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->IsFlyoutOpen(); }));
        EXPECT_EQ(vm->ActiveFlyoutBase(), add);
        EXPECT_EQ(flyouts->Flyouts.last(), add);
        QMetaObject::invokeMethod(add, "close");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !vm->IsFlyoutOpen(); }));

        // Kept through a folder of its own, as the locale run keeps its
        // picture under the same name at the same time.
        QTemporaryDir shots;
        ASSERT_TRUE(shots.isValid());
        const QString shot = shots.filePath(QStringLiteral("bookmarks.png"));
        // Taken after the add menu has closed, while the four rows are still shown.
        ASSERT_TRUE(window.Window->grabWindow().save(shot));
        // Must run before the block ends, because QTemporaryDir removes its folder with the
        // picture when it is destroyed.
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("bookmarks.png")));

        // No document: the cover.
        Kestrova::Testing::WaitFor(vm->SetSelectedDoc(std::nullopt));
        QuickWindow::ProcessEvents();
        EXPECT_TRUE(Child(view.Item(), "lockOverlay")->isVisible());
        EXPECT_TRUE(Rows(view.Item()).isEmpty());
    }
    vm->Dispose();
}

} // namespace bookmarks_view_test
