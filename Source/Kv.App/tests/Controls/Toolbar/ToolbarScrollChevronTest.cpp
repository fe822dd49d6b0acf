/*
 * Drives a scroll chevron by hand, without waiting in real time, and checks the lines it draws and
 * the scroll amounts it raises. The fixture installs a virtual time source before a chevron exists
 * and puts the old one back afterwards. Make builds a chevron and records what its Move event
 * sends. Advance moves the virtual clock for the hold timing, while Finish jumps the drawing
 * animations to their end, so lines and colours are read after it.
 */
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

namespace toolbar_scroll_chevron_test {

namespace {

using Kestrova::Controls::Toolbar::ToolbarScrollChevron;
using Kestrova::Controls::Toolbar::ToolbarScrollChevronOrientation;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Kestrova::Testing::QuickWindow;
using Orientation = ToolbarScrollChevronOrientation;

// The outer ends of the lines are drawn in from both sides by this share of the length: at 40 long
// they sit at 40 * kS and 40 * (1 - kS).
constexpr double kS = ToolbarScrollChevron::SqueezeFactor;

class ToolbarScrollChevronTest : public ::testing::Test
{
protected:
    // The member time is initialised before this body runs, so it can be installed here.
    ToolbarScrollChevronTest() { previous = TimeSource::SetCurrent(time); }
    ~ToolbarScrollChevronTest() override
    {
        // The chevron goes first, while the virtual clock it was made under is still current.
        delete chevron;
        TimeSource::SetCurrent(previous);
    }

    // May be called several times in one test: the earlier chevron is deleted, but moved keeps
    // what it has recorded. The tests show gray at the extent, white at rest, green under the
    // pointer and dark green when pressed.
    void Make(Orientation orientation, QSizeF size)
    {
        delete chevron;
        chevron = new ToolbarScrollChevron();
        chevron->SetOrientation(orientation);
        chevron->SetColours(Qt::gray, Qt::white, Qt::green, Qt::darkGreen, Qt::black);
        chevron->setParentItem(window.Root());
        chevron->setSize(size);
        chevron->ApplyTemplate();
        moves = chevron->Move.Subscribe([this](double amount) { moved.append(amount); });
        Finish();
    }
    // Sets each animation to its full duration instead of waiting; either may be null and is then
    // skipped.
    void Finish()
    {
        if (auto* animation = chevron->ExtentAnimation())
            animation->setCurrentTime(ToolbarScrollChevron::ExtentAnimationMs);
        if (auto* animation = chevron->ColourAnimation())
            animation->setCurrentTime(ToolbarScrollChevron::ColourAnimationMs);
    }
    // Events are processed after the clock has moved, so what a tick posts can arrive before the
    // caller looks.
    void Advance(int milliseconds)
    {
        time->Advance(std::chrono::milliseconds(milliseconds));
        QuickWindow::ProcessEvents();
    }

    QuickWindow window{200, 200};
    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> previous;
    ToolbarScrollChevron* chevron = nullptr;
    Kestrova::Shared::Types::Framework::EventConnection moves;
    QList<double> moved;
};

} // namespace

TEST_F(ToolbarScrollChevronTest, TheLinesFollowTheOrientationAndLieFlatAtTheExtent)
{
    // A 41 by 25 chevron draws in 40 by 24 (its last pixel is left out);
    // a side one of 25 by 41 in 24 by 40.
    struct Case {
        Orientation Direction;
        bool AtExtent;
        QLineF A, B;
    };
    const double w = 40, h = 40;
    const Case cases[] = {
        {Orientation::Up, false, {w * kS, 24, 20, 0}, {20, 0, w * (1 - kS), 24}},
        {Orientation::Up, true, {0, 0, 20, 0}, {20, 0, w, 0}},
        {Orientation::Down, false, {w * kS, 0, 20, 24}, {20, 24, w * (1 - kS), 0}},
        {Orientation::Down, true, {0, 24, 20, 24}, {20, 24, w, 24}},
        {Orientation::Left, false, {24, h * kS, 0, 20}, {0, 20, 24, h * (1 - kS)}},
        {Orientation::Left, true, {0, 0, 0, 20}, {0, 20, 0, h}},
        {Orientation::Right, false, {0, h * kS, 24, 20}, {24, 20, 0, h * (1 - kS)}},
        {Orientation::Right, true, {24, 0, 24, 20}, {24, 20, 24, h}},
    };
    for (const Case& c : cases) {
        const bool upright = c.Direction == Orientation::Up || c.Direction == Orientation::Down;
        Make(c.Direction, upright ? QSizeF(41, 25) : QSizeF(25, 41));
        // Make has already finished its own animations, so the change of extent needs a second
        // Finish.
        chevron->SetIsAtExtent(c.AtExtent);
        Finish();
        const auto name = QStringLiteral("%1 %2").arg(static_cast<int>(c.Direction)).arg(c.AtExtent);
        EXPECT_TRUE(chevron->IsDrawn()) << qPrintable(name);
        EXPECT_NEAR(chevron->LineA().x1(), c.A.x1(), 1e-9) << qPrintable(name);
        EXPECT_NEAR(chevron->LineA().y1(), c.A.y1(), 1e-9) << qPrintable(name);
        EXPECT_EQ(chevron->LineA().p2(), c.A.p2()) << qPrintable(name);
        EXPECT_EQ(chevron->LineB().p1(), c.B.p1()) << qPrintable(name);
        EXPECT_NEAR(chevron->LineB().x2(), c.B.x2(), 1e-9) << qPrintable(name);
        EXPECT_NEAR(chevron->LineB().y2(), c.B.y2(), 1e-9) << qPrintable(name);
        EXPECT_EQ(chevron->FadeOpacity(), c.AtExtent ? 0 : 1) << qPrintable(name);
        EXPECT_EQ(chevron->LineColour(), c.AtExtent ? QColor(Qt::gray) : QColor(Qt::white)) << qPrintable(name);
    }
    Make(Orientation::Up, {41, 25});
    EXPECT_EQ(chevron->GradientStart(), QPointF(0, 1));
    EXPECT_EQ(chevron->GradientEnd(), QPointF(0, 1));
    EXPECT_EQ(chevron->ActiveArea(), QRectF(0, 0, 40, 24));
}

// One pixel is left out on each axis, so 1 by 1 leaves nothing to draw, and a width of 0.5 falls
// below zero. Each resize decides anew.
TEST_F(ToolbarScrollChevronTest, AOneByOneChevronDrawsNothing)
{
    Make(Orientation::Left, {1, 1});
    EXPECT_FALSE(chevron->IsDrawn());
    chevron->setSize({25, 41});
    EXPECT_TRUE(chevron->IsDrawn());
    chevron->setSize({0.5, 30});
    EXPECT_FALSE(chevron->IsDrawn());
}

// Holding waits twice: with an interval of 400, the first move of 30 comes at 400 ms, the first of
// 20 at 800, and the next ones at 820 and 840.
TEST_F(ToolbarScrollChevronTest, HoldingScrollsAfterOneDoubleClickTimeThenEvery20Ms)
{
    Make(Orientation::Down, {41, 25});
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    chevron->OnPointerEntered();
    chevron->OnPointerPressed();
    Finish();
    EXPECT_EQ(chevron->LineColour(), QColor(Qt::darkGreen));
    Advance(interval - 1);
    EXPECT_TRUE(moved.isEmpty());
    Advance(1);
    EXPECT_EQ(moved, (QList<double>{30}));
    Advance(interval - 1);
    EXPECT_EQ(moved, (QList<double>{30}));
    Advance(1);
    EXPECT_EQ(moved, (QList<double>{30, 20}));
    Advance(20);
    Advance(20);
    EXPECT_EQ(moved, (QList<double>{30, 20, 20, 20}));
    chevron->OnPointerReleased();
    Advance(100);
    EXPECT_EQ(moved, (QList<double>{30, 20, 20, 20}));   // released: no click move on top
    Finish();
    EXPECT_EQ(chevron->LineColour(), QColor(Qt::green));

    moved.clear();
    chevron->OnPointerPressed();
    chevron->OnPointerReleased();
    // Waits past both holding steps, so a timer left running after the release would show up as
    // extra moves.
    Advance(interval * 3);
    EXPECT_EQ(moved, (QList<double>{30}));   // a click is one move
}

// Tries both a click and a hold. By the timings of the test above, this hold on an active chevron
// would give 30, then 20 at the second interval and five more in the last 100 ms.
TEST_F(ToolbarScrollChevronTest, AClickAtTheExtentRaisesNothing)
{
    Make(Orientation::Right, {25, 41});
    chevron->SetIsAtExtent(true);
    chevron->OnPointerPressed();
    chevron->OnPointerReleased();
    chevron->OnPointerPressed();
    Advance(QGuiApplication::styleHints()->mouseDoubleClickInterval() * 2 + 100);
    chevron->OnPointerReleased();
    EXPECT_TRUE(moved.isEmpty());
}

} // namespace toolbar_scroll_chevron_test
