// Which of the moves the X server recorded lie between two the window
// system delivered: the ones it merged away, in order, whatever share a
// millisecond.
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PointerMotionHistory.h"

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace pointer_motion_history_test {

namespace {

using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::PointerMotionHistory;
using Sample = PointerMotionHistory::Sample;

// The function under test gets the recorded list and the two delivered moves as plain values, so
// these cases need neither a window nor an X server.
TEST(PointerMotionHistoryTest, TheMovesBetweenTwoDeliveredOnesAreTheMergedOnesInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<Sample> recorded;
        Sample from;
        Sample to;
        // The moves expected back. The delivered ones are left out, as they reach the canvas by
        // themselves.
        std::vector<QPointF> between;
    };
    // Time alone cannot decide, as the second case shows: all five records have time 10. The place
    // (0, 0) finds the first delivered move, which drops (5, 5) before it, and (3, 0) finds the
    // second, leaving (1, 0) and (2, 0). The places need not be equal: 2.6 still matches the
    // recorded 2, while a record one whole pixel away stays a move of its own.
    const Case cases[] = {
        {"one a millisecond: those strictly between",
         {{10, {0, 0}}, {11, {1, 0}}, {12, {2, 0}}, {13, {3, 0}}},
         {10, {0, 0}},
         {13, {3, 0}},
         {{1, 0}, {2, 0}}},
        {"many in one millisecond: after the delivered one, before the next",
         {{10, {5, 5}}, {10, {0, 0}}, {10, {1, 0}}, {10, {2, 0}}, {10, {3, 0}}},
         {10, {0, 0}},
         {10, {3, 0}},
         {{1, 0}, {2, 0}}},
        {"what came before the first delivered one is its past",
         {{8, {-2, 0}}, {9, {-1, 0}}, {10, {0, 0}}, {11, {1, 0}}, {12, {2, 0}}},
         {10, {0, 0}},
         {12, {2, 0}},
         {{1, 0}}},
        {"those after the second delivered one come as their own",
         {{10, {0, 0}}, {11, {1, 0}}, {12, {2, 0}}, {12, {2.5, 0}}},
         {10, {0, 0}},
         {12, {2, 0}},
         {{1, 0}}},
        {"a place within its pixel is the same place",
         {{10, {0, 0}}, {11, {1, 0}}, {12, {2, 0}}},
         {10, {0.4, 0.3}},
         {12, {2.6, 0.2}},
         {{1, 0}}},
        {"a pixel's neighbour is another place",
         {{10, {0, 0}}, {10, {1, 0}}, {10, {2, 0}}, {10, {3, 0}}},
         {10, {0, 0}},
         {10, {3, 0}},
         {{1, 0}, {2, 0}}},
        {"no record of the first: its millisecond is its own",
         {{10, {7, 7}}, {11, {1, 0}}, {12, {2, 0}}},
         {10, {0, 0}},
         {12, {2, 0}},
         {{1, 0}}},
        {"no record of the second yet: what its millisecond holds came before it",
         {{10, {0, 0}}, {11, {1, 0}}, {12, {1.5, 0}}},
         {10, {0, 0}},
         {12, {2, 0}},
         {{1, 0}, {1.5, 0}}},
        {"nothing recorded, nothing missed", {}, {10, {0, 0}}, {20, {5, 0}}, {}},
        {"nothing merged", {{10, {0, 0}}, {11, {1, 0}}}, {10, {0, 0}}, {11, {1, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointerMotionHistory::Between(c.recorded, c.from, c.to), c.between);
    }
}

TEST(PointerMotionHistoryTest, WithoutAnXDisplayNothingIsRecorded)
{
    // On xcb there may be real records, so an empty answer could not be demanded there.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "on an X display the server records";
    QWindow window;
    window.resize(100, 100);
    // Creates the native window without showing it, so that the calls below get a window that
    // really exists on the platform.
    window.create();
    // The span is wide on purpose: an empty answer then comes from the platform and not from a
    // range too narrow to hold a move.
    EXPECT_TRUE(PointerMotionHistory::Recorded(&window, 0, 100000).empty());
    EXPECT_TRUE(PointerMotionHistory::Missed(&window, {0, {0, 0}}, {100000, {50, 50}}).empty());
    // A null window is a permitted argument and gives an empty list, as a platform without records
    // does.
    EXPECT_TRUE(PointerMotionHistory::Missed(nullptr, {0, {0, 0}}, {100000, {50, 50}}).empty());
}

} // namespace
} // namespace pointer_motion_history_test
