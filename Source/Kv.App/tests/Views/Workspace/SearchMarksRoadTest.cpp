// The whole application in this process: a search from the navigation menu
// marks every match on the pages in view as soon as it is found, and the
// current match apart from the others once one is chosen.
#include "WholeAppRoad.h"

#include <QImage>

namespace Kestrova::App {
namespace search_marks_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

class SearchMarksRoad : public whole_app_road::WholeAppRoad
{
protected:
    struct Colours
    {
        int Yellow = 0;
        int Blue = 0;
    };
    // The marks' colours over page 1's six lines of text (PDF points 72..420
    // by 540..660), as the window shows them.
    Colours OverTheLines() const
    {
        Colours seen;
        const QImage shot = app->MainWindow()->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRect pixels = QRectF(WindowAt(72, 660), WindowAt(420, 515)).normalized().toAlignedRect().intersected(shot.rect());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                seen.Yellow += c.red() > 200 && c.green() > 170 && c.blue() < 190 ? 1 : 0;
                seen.Blue += c.blue() > c.red() + 40 ? 1 : 0;
            }
        }
        return seen;
    }
};

TEST_F(SearchMarksRoad, EveryMatchOnThePageShowsMarkedBeforeOneIsChosenAndTheCurrentOneApart)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForPageOneText());
    QQuickItem* button = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (button = Shown(Content(), QStringLiteral("ShowLegacyNavigationButton"))) && button->isEnabled(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(button));
    QQuickItem* query = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* nav = Shown(Content(), QStringLiteral("NavigationView"));
            query = nav ? Shown(nav, QStringLiteral("txtSearch")) : nullptr;
            return query && query->width() > 0;
        },
        15000))
        << "the navigation menu shows its search";
    // Once the menu has slid in whole.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* container = Shown(Content(), QStringLiteral("leftSideMenuContainer"));
            auto* menu = container ? Shown(container, QStringLiteral("LeftSideMenuView")) : nullptr;
            return menu && menu->width() > 0 && container->width() >= menu->width();
        },
        10000));
    ASSERT_NO_FATAL_FAILURE(Click(query));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return query->hasActiveFocus(); }, 10000));
    Type(QStringLiteral("fox"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);

    // Six lines with a fox on each of the two pages; none chosen yet.
    QQuickItem* results = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (results = Shown(Content(), QStringLiteral("results"))) && results->property("count").toInt() == 12; },
        20000))
        << "twelve matches";
    Colours seen;
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return (seen = OverTheLines()).Yellow > 6 * 60; }, 10000))
        << "the six matches of page 1 are marked: " << seen.Yellow << " marked pixels";
    EXPECT_LT(seen.Blue, 20) << "and none of them as the current one";

    // Next goes to the first match, which stands apart from the others.
    QQuickItem* next = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (next = Shown(Content(), QStringLiteral("nextButton"))) && next->isEnabled(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(next));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return (seen = OverTheLines()).Blue > 60 && seen.Yellow > 5 * 60; }, 10000))
        << "the current match in its own colour, the five others still marked: " << seen.Blue << " / " << seen.Yellow;
    Shot(QStringLiteral("search-hits.png"));
}

} // namespace
} // namespace search_marks_road_test
} // namespace Kestrova::App
