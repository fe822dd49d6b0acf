// The object model through the flat interface.
#include "kestrova-ink-lib.h"

#include "kv_geometry.h"
#include "kv_ink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace kv_ink_test {

namespace {

using KvInkLib::CKvInk;

// GoogleTest builds a new fixture object for each test, but all of them work on one process-wide
// root. Emptying that root before and after each test lets a test count geometries from zero and
// keeps its leftovers out of the next one.
class KvInkTest : public ::testing::Test {
protected:
    void SetUp() override { KvInkDestroy(ink); }
    void TearDown() override { KvInkDestroy(ink); }

    // Reads the list of the C++ singleton behind the flat pointer, so geometries made through the
    // flat functions are counted. Ink attributes do not appear in it.
    static std::size_t Count() { return CKvInk::Instance().Geometries().size(); }

    // The index names one of the segment's point slots; it does not append. Writing the same slot
    // twice replaces the point.
    static void AddPoint(KvSegment* segment, int index, double x, double y, double pressure = 0)
    {
        KvSegmentAddPoint(segment, index, CKvPoint{x, y, pressure});
    }

    // A path of a move and lines through the points, pressure = radius.
    static KvPath* AddStroke(KvGeometry* geometry, std::initializer_list<CKvPoint> points)
    {
        KvPath* path = KvGeometryAddPath(geometry);
        // Points into the initializer list's own array, which lives until the call ends, so
        // keeping the address between rounds is sound.
        const CKvPoint* previous = nullptr;
        for (const CKvPoint& point : points) {
            // An empty path accepts nothing but a move, so the first segment cannot be a line.
            KvSegment* segment = KvPathAddSegment(path, previous ? kLine : kMove);
            if (previous) {
                // A line stores its start as well as its end: slot 0 repeats the point before,
                // slot 1 takes the new one. Two points (0,0) and (10,0) thus give a move to (0,0)
                // and a line holding both.
                KvSegmentAddPoint(segment, 0, *previous);
                KvSegmentAddPoint(segment, 1, point);
            } else {
                KvSegmentAddPoint(segment, 0, point);
            }
            previous = &point;
        }
        return path;
    }

    // Fetched once per fixture object. It stays valid across KvInkDestroy, which empties the root
    // but leaves it in place.
    KvInk* ink = GetKvInk();
};

TEST_F(KvInkTest, RootIsAlwaysTheSameAndItsErrorTypeStaysOne)
{
    EXPECT_EQ(GetKvInk(), ink);
    // The error type reads 1 before anything has failed and still reads 1 after the two failures
    // below, so a caller has to go by the null result.
    EXPECT_EQ(KvInkGetErrorType(ink), 1);
    KvGeometry* geometry = KvInkCreateGeometry(ink);
    KvInkAttributes* rectangle = KvInkCreateInkAttributes(ink);
    KvInkAttributesSetPenShape(rectangle, kRectangle);
    EXPECT_EQ(KvGeometryCreateInk(geometry, rectangle, 0), nullptr);
    EXPECT_EQ(KvGeometryOutline(geometry, 0), nullptr);
    EXPECT_EQ(KvInkGetErrorType(ink), 1);
}

TEST_F(KvInkTest, NewPathIsEmptyClosedAndFilled)
{
    KvGeometry* geometry = KvInkCreateGeometry(ink);
    KvPath* path = KvGeometryAddPath(geometry);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(KvGeometryGetNumPaths(geometry), 1);
    EXPECT_EQ(KvGeometryGetPath(geometry, 0), path);
    EXPECT_EQ(KvPathGetNumSegments(path), 0);
    KvSegment* move = KvPathAddSegment(path, kMove);
    AddPoint(move, 0, 1, 2);
    // The text uses the PDF path operators: m moves, h closes, f fills. Nothing set them here, so
    // h and f show the defaults of a new path.
    EXPECT_STREQ(KvGeometryGetAnnot(geometry), "1.000000 2.000000 m h f ");
}

TEST_F(KvInkTest, FirstSegmentMustBeAMove)
{
    KvPath* path = KvGeometryAddPath(KvInkCreateGeometry(ink));
    EXPECT_EQ(KvPathAddSegment(path, kLine), nullptr);
    EXPECT_EQ(KvPathAddSegment(path, kBezier), nullptr);
    EXPECT_EQ(KvPathGetNumSegments(path), 0);
    EXPECT_NE(KvPathAddSegment(path, kMove), nullptr);
    // Once the path has its first move, the type number is taken as given and read back unchanged,
    // 7 included. A second move is accepted too. The braces turn the enumerators into int so that
    // the list has a single element type.
    for (int type : {int{kLine}, int{kBezier}, int{kMove}, 7}) {
        KvSegment* segment = KvPathAddSegment(path, type);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(KvSegmentGetType(segment), type);
    }
    // The opening move and the four added in the loop; the two refused at the start left nothing
    // behind.
    EXPECT_EQ(KvPathGetNumSegments(path), 5);
}

TEST_F(KvInkTest, SegmentPointsOutsideZeroToThree)
{
    KvSegment* segment = KvPathAddSegment(KvGeometryAddPath(KvInkCreateGeometry(ink)), kMove);
    // A slot that was never written reads as zeros.
    const CKvPoint unset = KvSegmentGetPoint(segment, 2);
    EXPECT_EQ(unset.x, 0);
    EXPECT_EQ(unset.y, 0);
    EXPECT_EQ(unset.pressure, 0);
    for (int i = 0; i < 4; ++i)
        AddPoint(segment, i, i + 1, 10 * (i + 1), 100 * (i + 1));
    // Writes outside 0 to 3 are dropped. Had 4 been clamped to 3, or -1 to 0, one of the x values
    // 1 to 4 read next would be -5.
    AddPoint(segment, 4, -5, -5, -5);
    AddPoint(segment, -1, -5, -5, -5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(KvSegmentGetPoint(segment, i).x, i + 1);
    // Reads outside the range do not fail but give slot 0, here (1, 10, 100). A caller cannot tell
    // such an answer from a real point.
    for (int index : {4, -1, 100}) {
        const CKvPoint point = KvSegmentGetPoint(segment, index);
        EXPECT_EQ(point.x, 1);
        EXPECT_EQ(point.y, 10);
        EXPECT_EQ(point.pressure, 100);
    }
}

TEST_F(KvInkTest, IndexesOutsideTheListsGiveNull)
{
    KvGeometry* geometry = KvInkCreateGeometry(ink);
    KvPath* path = KvGeometryAddPath(geometry);
    KvSegment* move = KvPathAddSegment(path, kMove);
    EXPECT_EQ(KvGeometryGetPath(geometry, -1), nullptr);
    // With one path, index 1 is the first one past the end, the usual off-by-one case.
    EXPECT_EQ(KvGeometryGetPath(geometry, 1), nullptr);
    EXPECT_EQ(KvPathGetSegment(path, -1), nullptr);
    EXPECT_EQ(KvPathGetSegment(path, 1), nullptr);
    EXPECT_EQ(KvPathGetSegment(path, 0), move);
}

TEST_F(KvInkTest, DestroyKeepsTheOthersInOrder)
{
    KvGeometry* first = KvInkCreateGeometry(ink);
    KvGeometry* second = KvInkCreateGeometry(ink);
    KvGeometry* third = KvInkCreateGeometry(ink);
    // Marks the third geometry, so that the path counts at the end tell it from the first.
    KvGeometryAddPath(third);
    KvGeometryDestroy(second);
    const auto list = CKvInk::Instance().Geometries();
    ASSERT_EQ(list.size(), 2u);
    // A flat handle carries the address of the KvInkLib::KvGeometry base. The list element must
    // therefore be converted to that base with static_cast before comparing, since a base may sit
    // at another address than the whole object.
    EXPECT_EQ(static_cast<KvInkLib::KvGeometry*>(list[0]), reinterpret_cast<KvInkLib::KvGeometry*>(first));
    EXPECT_EQ(static_cast<KvInkLib::KvGeometry*>(list[1]), reinterpret_cast<KvInkLib::KvGeometry*>(third));
    EXPECT_EQ(KvGeometryGetNumPaths(third), 1);
    EXPECT_EQ(KvGeometryGetNumPaths(first), 0);
}

TEST_F(KvInkTest, DestroyingAGeometryTheRootDoesNotHoldChangesNothing)
{
    // Built with the root as its argument but never adopted, and living on the stack: if
    // KvInkDestroy's counterpart for geometries deleted whatever it was handed, this would free
    // stack memory.
    KvInkLib::CKvGeometry loose(CKvInk::Instance());
    loose.AddPath();
    KvInkCreateGeometry(ink);
    KvGeometryDestroy(reinterpret_cast<KvGeometry*>(static_cast<KvInkLib::KvGeometry*>(&loose)));
    EXPECT_EQ(Count(), 1u);
    // Reading the path count shows that the object is still alive and kept its content.
    EXPECT_EQ(loose.GetNumPaths(), 1);
}

TEST_F(KvInkTest, RootStaysUsableAfterDestroy)
{
    KvInkCreateGeometry(ink);
    KvInkCreateGeometry(ink);
    // Destroying the root drops its geometries, which makes earlier handles to them dangle, but
    // the root itself goes on accepting new ones.
    KvInkDestroy(ink);
    EXPECT_EQ(Count(), 0u);
    KvGeometry* geometry = KvInkCreateGeometry(ink);
    ASSERT_NE(geometry, nullptr);
    const auto list = CKvInk::Instance().Geometries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(static_cast<KvInkLib::KvGeometry*>(list[0]), reinterpret_cast<KvInkLib::KvGeometry*>(geometry));
}

TEST_F(KvInkTest, EveryOperationReturnsANewGeometry)
{
    KvGeometry* stroke = KvInkCreateGeometry(ink);
    AddStroke(stroke, {{0, 0, 1}, {10, 0, 1}});
    KvInkAttributes* circle = KvInkCreateInkAttributes(ink);
    ASSERT_NE(circle, nullptr);

    KvGeometry* inkGeometry = KvGeometryCreateInk(stroke, circle, 0);
    ASSERT_NE(inkGeometry, nullptr);
    // Two stroke points with radius 1, far enough apart, give a circle for each and a
    // quadrilateral joining them.
    EXPECT_EQ(KvGeometryGetNumPaths(inkGeometry), 3);
    EXPECT_EQ(Count(), 2u);
    // Two paths: a copy, but a new geometry.
    KvGeometry* copy = KvGeometryFlatten(stroke, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, stroke);
    EXPECT_EQ(KvGeometryGetNumPaths(copy), 1);
    EXPECT_EQ(Count(), 3u);
    // The count rises by one with each operation, and the root owns every result. The input keeps
    // its three paths, so a caller may go on using both.
    KvGeometry* snapped = KvGeometryUpdateInk(inkGeometry, 0);
    ASSERT_NE(snapped, nullptr);
    EXPECT_NE(snapped, inkGeometry);
    EXPECT_EQ(Count(), 4u);
    EXPECT_EQ(KvGeometryGetNumPaths(inkGeometry), 3);
}

TEST_F(KvInkTest, FailedOperationsLeaveNothingInTheRoot)
{
    KvGeometry* stroke = KvInkCreateGeometry(ink);
    KvPath* path = KvGeometryAddPath(stroke);
    AddPoint(KvPathAddSegment(path, kMove), 0, 0, 0, 1);
    KvSegment* line = KvPathAddSegment(path, kLine);
    // Slot 0 is left at its zeros, which happens to be where the move ended; only the end point of
    // the line is not a number.
    AddPoint(line, 1, std::numeric_limits<double>::quiet_NaN(), 0, 1);
    KvInkAttributes* circle = KvInkCreateInkAttributes(ink);
    EXPECT_EQ(KvGeometryCreateInk(stroke, circle, 0), nullptr);
    EXPECT_EQ(KvGeometryCreateInk(stroke, nullptr, 0), nullptr);
    // Three paths of which the third is neither a circle nor a quadrilateral.
    KvGeometry* wrong = KvInkCreateGeometry(ink);
    for (int i = 0; i < 3; ++i)
        AddStroke(wrong, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(KvGeometryUpdateInk(wrong, 0), nullptr);
    // Just the stroke and the wrong ink, both made by the test itself. A result registered before
    // its checks had passed would raise this number.
    EXPECT_EQ(Count(), 2u);
}

// Snapping and outlining check the numbers as they read the ink: any
// place of it, made or snapped, refuses them as a check beforehand would.
TEST_F(KvInkTest, InkHoldingANumberThatIsNotFiniteIsRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    KvGeometry* stroke = KvInkCreateGeometry(ink);
    // None of these circles swallows its neighbour, so the ink has seven paths: circle, circle,
    // quadrilateral, then circle and quadrilateral twice more. Index -2 is thus path 5, the last
    // circle, and -1 is path 6, the last connector.
    AddStroke(stroke, {{0, 0, 1}, {10, 0, 2}, {20, 5, 1}, {25, 15, 1.5}});
    KvInkAttributes* circle = KvInkCreateInkAttributes(ink);
    struct Case {
        int path; // from the end when negative
        int segment;
        int point;
        CKvPoint value;
    };
    // A circle is a move and four Beziers, so segment 4 is its last; a connector is a move and
    // three lines, so segment 3 is. Two of the cases spoil nothing but the pressure, which has to
    // be finite as well.
    const Case cases[] = {
        // Circles, first and last.
        {0, 0, 0, {0, 0, inf}},
        {0, 1, 1, {nan, 0, 0}},
        {-2, 2, 2, {nan, nan, 0}},
        {-2, 4, 3, {inf, 0, 0}},
        // Connectors, first and last.
        {2, 2, 1, {0, -inf, 0}},
        {-1, 3, 1, {0, 0, nan}},
    };
    for (const bool snapped : {false, true}) {
        for (const Case& c : cases) {
            // Made afresh for each case, so the number spoiled in one round cannot cause the
            // refusal in the next.
            KvGeometry* made = KvGeometryCreateInk(stroke, circle, 0);
            ASSERT_NE(made, nullptr);
            KvGeometry* target = snapped ? KvGeometryUpdateInk(made, 0) : made;
            ASSERT_NE(target, nullptr);
            // The outline has to succeed first; otherwise the null further down might come from
            // something other than the number put in.
            ASSERT_NE(KvGeometryOutline(target, 0.01), nullptr);
            const int index = c.path < 0 ? KvGeometryGetNumPaths(target) + c.path : c.path;
            KvSegment* segment = KvPathGetSegment(KvGeometryGetPath(target, index), c.segment);
            ASSERT_NE(segment, nullptr) << index << " " << c.segment;
            KvSegmentAddPoint(segment, c.point, c.value);
            // Taken after the successful outline, which added a geometry of its own. From here on
            // nothing may be added.
            const std::size_t before = Count();
            EXPECT_EQ(KvGeometryOutline(target, 0.01), nullptr) << index << " " << c.segment << " " << snapped;
            if (!snapped) {
                // One tolerance for each way of updating: 0 snaps, -1 builds the envelope, -2 cuts
                // triangles.
                for (const double tolerance : {0.0, -1.0, -2.0})
                    EXPECT_EQ(KvGeometryUpdateInk(target, tolerance), nullptr) << index << " " << c.segment << " " << tolerance;
            }
            EXPECT_EQ(Count(), before);
        }
    }
}

// Around the nine segments a path holds in place, and well beyond.
TEST_F(KvInkTest, CopiesHoldEverySegmentInOrderApartFromTheOriginal)
{
    for (const std::size_t length : {std::size_t{1}, std::size_t{8}, std::size_t{9}, std::size_t{10}, std::size_t{33}}) {
        SCOPED_TRACE(length);
        // A root of its own, apart from the singleton that the fixture empties. It adopts the
        // original and so owns it until the round ends.
        CKvInk root;
        KvInkLib::CKvGeometry& original = root.Adopt(std::make_unique<KvInkLib::CKvGeometry>(root));
        original.NewPath().AppendMove({-1, -2, -3});
        KvInkLib::CKvPath& path = original.NewPath();
        path.SetClose(false);
        path.SetFill(false);
        path.SetFillMode(1);
        // The pressure s * 4 + i differs for every segment and slot, so a swapped or shifted point
        // shows up: segment 2, slot 3 has 11, and segment 3, slot 0 has 12.
        const auto point = [](std::size_t s, int i) { return CKvPoint{double(s), double(i), double(s * 4 + i)}; };
        path.AppendMove(point(0, 0));
        for (std::size_t s = 1; s < length; ++s) {
            if (s % 2)
                path.AppendLine(point(s, 0), point(s, 1));
            else
                path.AppendBezier(point(s, 0), point(s, 1), point(s, 2), point(s, 3));
        }
        const auto copy = original.Copy();
        ASSERT_EQ(copy->Size(), 2u);
        ASSERT_EQ((*copy)[0].Size(), 1u);
        EXPECT_EQ((*copy)[0][0].Point(0).pressure, -3);
        const KvInkLib::CKvPath& copied = (*copy)[1];
        EXPECT_FALSE(copied.Close());
        EXPECT_FALSE(copied.Fill());
        EXPECT_EQ(copied.FillMode(), 1);
        ASSERT_EQ(copied.Size(), length);
        for (std::size_t s = 0; s < length; ++s) {
            // Equal values at different addresses: the copy shares no segment with the original.
            EXPECT_NE(&copied[s], &path[s]);
            EXPECT_EQ(copied[s].Type(), path[s].Type());
            // All four slots are compared, also those that a move or a line leaves unset.
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(copied[s].Point(i).x, path[s].Point(i).x);
                EXPECT_EQ(copied[s].Point(i).y, path[s].Point(i).y);
                EXPECT_EQ(copied[s].Point(i).pressure, path[s].Point(i).pressure);
            }
        }
        // The copy grows and changes on its own.
        KvInkLib::CKvPath& grown = (*copy)[1];
        // For a length of nine this append is the one that outgrows the segments held in place, so
        // it also covers a copy that has to move its segments.
        grown.AppendLine(point(99, 0), point(99, 1));
        grown[0].Point(0).x = 42;
        EXPECT_EQ(grown.Size(), length + 1);
        EXPECT_EQ(grown.Back().Point(1).y, 1);
        EXPECT_EQ(path.Size(), length);
        EXPECT_EQ(path[0].Point(0).x, 0);
    }
}

TEST_F(KvInkTest, TextPointersStayWithTheGeometry)
{
    KvGeometry* geometry = KvInkCreateGeometry(ink);
    AddStroke(geometry, {{0, 0, 0}, {12.5, -0.25, 0}});
    // Each text is copied into a std::string at once, so no comparison depends on how long the
    // returned pointer stays good.
    const std::string svg = GetSVG(geometry, false);
    EXPECT_EQ(svg, "M0,0 L12.5,-0.25 Z ");
    EXPECT_EQ(std::string(KvGeometryGetAnnot(geometry)), "0.000000 0.000000 m 12.500000 -0.250000 l h f ");
    KvPathSetClose(KvGeometryGetPath(geometry, 0), false);
    KvPathSetFill(KvGeometryGetPath(geometry, 0), false);
    // With false the text ends in Z even though the path is now open; with true, Z follows the
    // path's close flag and disappears.
    EXPECT_EQ(std::string(GetSVG(geometry, false)), svg);
    EXPECT_EQ(std::string(GetSVG(geometry, true)), "M0,0 L12.5,-0.25 ");
    // Neither closed nor filled: h is gone, and the PDF stroke operator S takes the place of f.
    EXPECT_EQ(std::string(KvGeometryGetAnnot(geometry)), "0.000000 0.000000 m 12.500000 -0.250000 l S ");
    KvPathSetFill(KvGeometryGetPath(geometry, 0), true);
    KvPathSetFillMode(KvGeometryGetPath(geometry, 0), 1);
    // Fill mode 1 turns f into f*, the PDF operator for the even-odd rule. There is still no h, as
    // the path was left open.
    EXPECT_EQ(std::string(KvGeometryGetAnnot(geometry)), "0.000000 0.000000 m 12.500000 -0.250000 l f* ");
}

} // namespace

} // namespace kv_ink_test
