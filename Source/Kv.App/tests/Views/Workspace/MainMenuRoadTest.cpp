// The whole application over a six-page PDF with an outline: the side bar's
// navigation menu searches and follows a bookmark, the options show, the
// page manager moves a page, and the keys close it and save the file.
#include "WholeAppRoad.h"

#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/MainMenuViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Options/AnnotationsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "KvTesting/Artifacts.h"

#include <QElapsedTimer>
#include <QProcess>

namespace Kestrova::App {
namespace main_menu_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// Six Letter pages saying "Page 1" to "Page 6"; Chapter One goes to page 1,
// Chapter Two to page 3.
std::string OutlinedTextPdf()
{
    // An entry's place in this list is its object number, counted from 1: the catalog is 1, the
    // page tree 2, the outline 3 and its two entries 4 and 5. The references in the strings depend
    // on this order, so an inserted object shifts them all.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>",
        "<< /Type /Pages /Kids [6 0 R 8 0 R 10 0 R 12 0 R 14 0 R 16 0 R] /Count 6 >>",
        "<< /Type /Outlines /First 4 0 R /Last 5 0 R /Count 2 >>",
        "<< /Title (Chapter One) /Parent 3 0 R /Next 5 0 R /A << /S /GoTo /D [6 0 R /Fit] >> >>",
        "<< /Title (Chapter Two) /Parent 3 0 R /Prev 4 0 R /A << /S /GoTo /D [10 0 R /Fit] >> >>",
    };
    // Each round adds a page and then its content, so pages get 6, 8 up to 16 and contents 7, 9 up
    // to 17. For i = 2 the page is object 10 and its content 11, which is why Chapter Two, aimed
    // at 10, leads to page 3.
    for (int i = 0; i < 6; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 18 0 R >> >> "
                          "/Contents " + std::to_string(7 + 2 * i) + " 0 R >>");
        objects.push_back(kit_test::stream_object("", "BT /F1 36 Tf 72 700 Td (Page " + std::to_string(i + 1) + ") Tj ET"));
    }
    // The font comes last and is object 18, after 5 fixed objects and 12 from the loop; the pages'
    // resources refer to that number.
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    return kit_test::pdf_of_objects(objects);
}

// Offers three ways to see a result: the display's page number, the text of the file on disk and
// the pixels of the window. There is no set-up of its own, so the test writes its document before
// the start.
class MainMenuRoadTest : public whole_app_road::WholeAppRoad
{
protected:
    AppData::UI::DocumentHostDisplay& Display() const
    {
        return *app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
    }
    // Asks for one page by giving it as both first and last. Trimming removes the line ends and
    // the form feed that pdftotext adds, so the result can be compared with "Page 5" directly. The
    // tool must be installed, as a failed run is recorded as a test failure.
    static QString Text(const QString& path, int page)
    {
        QProcess text;
        const QString number = QString::number(page);
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, path,
                                                 QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput()).trimmed();
    }
    // Pixels of the window over a page rectangle (PDF points) that are
    // clearly coloured: a highlight, not black text on white.
    struct Pixels
    {
        // The two counts are independent, so a dark and strongly coloured pixel adds to both.
        int Coloured = 0;
        int Dark = 0;
    };
    // Takes the rectangle through three systems: page points to viewer, viewer to window, and
    // window to the pixels of a screenshot.
    Pixels Count(std::uint32_t page, double left, double bottom, double right, double top) const
    {
        auto* viewer = Viewer();
        // Page coordinates grow upwards and window coordinates downwards, so the top left corner
        // is made from left and top, and the bottom right one from right and bottom.
        const auto a = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(left, top), page);
        const auto b = viewer->TransformPagePointToDocViewPoint(Shared::Types::Geometry::Point2D(right, bottom), page);
        const QPointF topLeft = viewer->mapToScene(QPointF(a.X(), a.Y()));
        const QPointF bottomRight = viewer->mapToScene(QPointF(b.X(), b.Y()));
        // Only what the menu leaves uncovered counts.
        double from = topLeft.x();
        // When the side menu is shown, counting starts 2 units right of its edge, so the menu's
        // own colours are not taken for a highlight.
        if (auto* menu = Shown(Content(), QStringLiteral("LeftSideMenuView")))
            from = std::max(from, menu->mapToScene(QPointF(menu->width(), 0)).x() + 2);
        const QImage shot = app->MainWindow()->grabWindow();
        // The screenshot may have more pixels than the window has units. A window 1000 wide
        // grabbed at 2000 gives a scale of 2, and a point at x 72 is looked up at 144.
        const double scale = shot.width() / static_cast<double>(app->MainWindow()->width());
        Pixels counted;
        for (int y = static_cast<int>(topLeft.y() * scale); y < static_cast<int>(bottomRight.y() * scale); ++y) {
            for (int x = static_cast<int>(from * scale); x < static_cast<int>(bottomRight.x() * scale); ++x) {
                // Parts of the rectangle that lie outside the screenshot are left out, so a page
                // scrolled partly away gives lower counts.
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
                    continue;
                const QColor c = shot.pixelColor(x, y);
                // The spread is the distance between the strongest and weakest channel. Grey,
                // black and white have 0, while a yellow of (255, 255, 0) has 255 and passes the
                // limit of 40.
                const int spread = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
                counted.Coloured += spread > 40 ? 1 : 0;
                counted.Dark += c.lightness() < 80 ? 1 : 0;
            }
        }
        return counted;
    }
    // Returns the button once it is enabled and has a width, so that a click can hit it, and null
    // until then, which suits the polling loops.
    QQuickItem* ShownButton(const char* name) const
    {
        auto* item = Shown(Content(), QString::fromLatin1(name));
        return item && item->isEnabled() && item->width() > 0 ? item : nullptr;
    }
};

// One run of the application carries all the steps, and later ones rest on earlier ones: the view
// kept from the search is compared after the options, and the save is checked against the page
// move.
TEST_F(MainMenuRoadTest, SearchBookmarksOptionsAndThePageManagerFromTheSideBarAndTheWorkspace)
{
    Write(DocumentPath(), OutlinedTextPdf());
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NE(Workspace().MenuVM(), nullptr);

    // The side bar's navigation button opens the menu on its search.
    QQuickItem* button = nullptr;
    // The condition stores the button as it tests it, so the click below uses the item that
    // passed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (button = ShownButton("ShowLegacyNavigationButton")) != nullptr; }, 10000));
    Click(button);
    QQuickItem* query = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* nav = Shown(Content(), QStringLiteral("NavigationView"));
        query = nav ? Shown(nav, QStringLiteral("txtSearch")) : nullptr;
        // A query that is not null implies that nav is not null, so the last lookup is reached
        // with a valid parent.
        return query && query->width() > 0 && Shown(nav, QStringLiteral("NavigationContent"));
    }, 15000)) << "the navigation menu shows its search";
    // A QPointer becomes null if the view is destroyed. The comparison further down then fails for
    // a rebuilt view, even one placed at the same address.
    QPointer<QQuickItem> navigationFace = Shown(Content(), QStringLiteral("NavigationView"));
    // Docked, the menu takes room from the document instead of covering it.
    app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>()->SetLeftSideMenuState(
        Enumerations::ChromeItemVisualState::Docked);
    // The new layout has to be in place before the click on the search field, whose position can
    // change with the docking.
    QuickWindow::ProcessEvents();
    Click(query);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return query->hasActiveFocus(); }, 10000));
    // Selects any text already in the field, so that the typing replaces it.
    QMetaObject::invokeMethod(query, "selectAll");
    Type(QStringLiteral("Page 4"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    QQuickItem* results = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        results = Shown(Content(), QStringLiteral("results"));
        // Just one page of the document says "Page 4", so one result also shows that the search
        // was for the whole phrase and not for "Page", which is on all six.
        return results && results->property("count").toInt() == 1;
    }, 20000)) << "one hit for Page 4";

    // Picking the hit shows page 4 with the highlight over its text.
    QQuickItem* hit = nullptr;
    // A list view gives no item for an index until it has created the delegate, so the row is
    // asked for until it exists and has a width.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        QMetaObject::invokeMethod(results, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, hit), Q_ARG(int, 0));
        return hit && hit->isVisible() && hit->width() > 0;
    }, 10000));
    // On a loaded machine the list can still be settling when the first
    // click lands; picking the same hit again only shows the same page.
    QElapsedTimer sinceClick;
    Click(hit);
    sinceClick.start();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // The page is tested before a new click is considered, so no click follows once page 4
        // shows. The row is fetched again before a repeat because the list may have replaced it.
        if (Display().ActivePageNumber() == 4)
            return true;
        if (sinceClick.elapsed() > 4000) {
            QMetaObject::invokeMethod(results, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, hit), Q_ARG(int, 0));
            if (hit && hit->isVisible())
                Click(hit);
            sinceClick.restart();
        }
        return false;
    }, 20000)) << "page 4 shows";
    // The text drawn, and coloured over it.
    Pixels seen;
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        // The text starts at x 72 on the baseline 700 in 36 point Helvetica and is about 114
        // points wide, ending near 186, so this rectangle holds it with a small margin.
        seen = Count(4, 72, 690, 200, 740);
        // Both counts are needed: dark pixels alone would be plain text without a highlight, and
        // coloured ones alone a highlight that hides the text.
        return seen.Dark > 20 && seen.Coloured > 50;
    }, 15000)) << "the highlight over the hit: " << seen.Dark << " dark, " << seen.Coloured << " coloured";
    Shot(QStringLiteral("main-menu-search.png"));

    // Its bookmarks part follows Chapter Two to page 3.
    auto* bookmarksTab = ShownButton("PartButton2");
    ASSERT_NE(bookmarksTab, nullptr);
    Click(bookmarksTab);
    QQuickItem* chapterTwo = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* bookmarks = Shown(Content(), QStringLiteral("BookmarksView"));
        if (!bookmarks)
            return false;
        // Searches depth first and returns the first visible title that contains the words, or
        // null while the outline is still being built, so the wait goes on.
        std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            if (item->isVisible() && item->objectName() == u"Title" && item->property("text").toString().contains(u"Chapter Two"))
                return item;
            for (auto* child : item->childItems())
                if (auto* found = find(child))
                    return found;
            return nullptr;
        };
        chapterTwo = find(bookmarks);
        return chapterTwo && chapterTwo->width() > 0;
    }, 15000)) << "the outline shows";
    Click(chapterTwo);
    // The search left the display on page 4, so page 3 can come only from following the bookmark.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Display().ActivePageNumber() == 3; }, 15000)) << "Chapter Two's page";

    // The options button shows the document options.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (button = ShownButton("ShowOtherOptionsButton")) != nullptr; }, 10000));
    Click(button);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("OptionsView")) != nullptr; }, 15000))
        << "the options show";
    // Hiding annotations in the document view reaches the options menu.
    auto options = Workspace().MenuVM()->LegacyOptionsViewModel();
    ASSERT_NE(options, nullptr);
    auto annotations = options->GetAnnotationsProxy();
    ASSERT_NE(annotations, nullptr);
    EXPECT_TRUE(annotations->IncludeAnnotations());
    auto documentView = std::dynamic_pointer_cast<Views::Parts::Document::DocumentViewModel>(Workspace().DocumentVM());
    ASSERT_NE(documentView, nullptr);
    // The proxy fetched above is read again straight after the command, with no wait, so the
    // change has to arrive before Execute returns. The second call puts the setting back for the
    // steps that follow.
    documentView->CommandIncludeAnnotations.Execute(false);
    EXPECT_FALSE(annotations->IncludeAnnotations());
    documentView->CommandIncludeAnnotations.Execute(true);
    EXPECT_TRUE(annotations->IncludeAnnotations());
    // The navigation menu shows again as the one view made before.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (button = ShownButton("ShowLegacyNavigationButton")) != nullptr; }, 10000));
    Click(button);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("NavigationView")) != nullptr; }, 10000));
    EXPECT_EQ(Shown(Content(), QStringLiteral("NavigationView")), navigationFace.data());
    // The comparison above could hold with a second copy beside the first, so the shown views are
    // counted too.
    EXPECT_EQ(CountShown(Content(), QStringLiteral("NavigationView")), 1);
    // Searching, following a bookmark and switching annotations off and on must not count as
    // edits. This is also the starting point for the check after the page move.
    EXPECT_FALSE(Workspace().MenuVM()->CommandSave.IsEnabled()) << "nothing to save yet";

    // The page-manager button shows the grid; page 5 moves to position 2.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (button = ShownButton("PageManagerButton")) != nullptr; }, 10000));
    Click(button);
    Controls::ThumbView* grid = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* view = Shown(Content(), QStringLiteral("PageManager"));
        grid = view ? qobject_cast<Controls::ThumbView*>(FindItem(view, QStringLiteral("_ThumbView"))) : nullptr;
        return grid && grid->Pages() && grid->Pages()->Count() == 6;
    }, 20000)) << "the page manager shows six pages";
    auto manager = Workspace().PageManagerVM();
    ASSERT_NE(manager, nullptr);
    // The command has to be ready before the event is raised, since the reorder is reported just
    // once below.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return manager->CommandPageReorder->IsEnabled(); }, 10000));
    // Offscreen cannot drag: what the grid does at a drop.
    const auto before = grid->Pages()->ToList();
    // Positions count from 0, so index 4 is page 5 and index 1 the second place: the order becomes
    // 1, 5, 2, 3, 4, 6. The list was copied before the move because the event carries both the old
    // and the new order.
    grid->Pages()->Move(4, 1);
    grid->PageOrderChanged.Raise(grid, Controls::ThumbView::Payload(before, grid->Pages()->ToList()));
    const auto doc = Workspace().ActiveContextDoc();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // The command was enabled before the event as well, so that alone proves nothing; together
        // with the unsaved changes it shows that the reorder has reached the document and
        // finished.
        return manager->CommandPageReorder->IsEnabled() && doc->HasUnsavedChanges();
    }, 20000)) << "the document takes the new order";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().MenuVM()->CommandSave.IsEnabled(); }, 10000))
        << "the main menu's save follows the unsaved changes";

    // Escape closes it; Ctrl+S saves the file.
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().OverlayVM() == nullptr; }, 10000)) << "Escape closes it";
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    // The document's flag is tested first, so pdftotext is not run while the save is still
    // pending. The file's second page must then be the one that says "Page 5".
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !doc->HasUnsavedChanges() && Text(DocumentPath(), 2) == u"Page 5"; },
                                       30000))
        << "the file is saved";
    // The move touches positions 2 to 5, so the first page has to stay as it was.
    EXPECT_EQ(Text(DocumentPath(), 1), QStringLiteral("Page 1"));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("main-menu-edited.pdf")));
}

} // namespace

} // namespace main_menu_road_test
} // namespace Kestrova::App
