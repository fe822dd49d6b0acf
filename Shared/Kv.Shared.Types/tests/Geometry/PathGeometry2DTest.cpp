/*
 * Reads path text into figures and segments, writes it back with Abbreviation, and checks both
 * directions against each other. Reading bad text does not throw: it stops at the broken command
 * and keeps what came before, or puts an unreadable point at the origin. Writing rounds to two
 * decimals, and that written form is a fixed point, so reading and writing it again gives the same
 * text. The fill rule, the fill flags and further decimals are not in the text and do not survive.
 * Grid lines, counts, copies and reduction are checked on the same objects.
 */
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>

namespace path_geometry2_d_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::NotImplementedException;
using Kestrova::Shared::Types::Geometry::Enumerations::FillRule2D;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Shared::Types::Numerics::Angle;

namespace {

void ExpectPoint(Point2D actual, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.X(), x, tolerance);
    EXPECT_NEAR(actual.Y(), y, tolerance);
}

// A path's segments as text, one kind letter per segment, figures separated by "|".
QString Shape(const PathGeometry2D& path)
{
    QString shape;
    for (const auto& figure : path.Figures()) {
        // The bar depends on text already being there, so a leading open figure without segments
        // leaves no trace. Where that matters, the number of figures is checked separately.
        if (!shape.isEmpty())
            shape += u'|';
        // The numeric value of the segment type indexes the letters, so line, cubic, quadratic and
        // arc must keep the values 0 to 3.
        for (const auto& segment : figure->Segments())
            shape += QChar(u"LCQA"[static_cast<int>(segment->Type())]);
        if (figure->IsClosed())
            shape += u'Z';
    }
    return shape;
}

// Already in the exact form the writer produces, with two decimals, a space after each segment and
// none between Z and the next M. That lets it be compared character for character.
const QString NoteIcon = QStringLiteral(
    "M9.40,8.00 L7.00,20.00 L9.40,20.00 L9.20,23.00 L23.30,23.00 L23.30,8.00 L9.40,8.00 ZM21.20,15.80 L21.20,21.00 "
    "L11.30,21.00 L11.40,20.00 L20.00,20.00 L21.20,15.80 Z");

// Compact text with commands touching the numbers, horizontal lines and up to six decimals. It can
// be read but is not what the writer would return, so only its points are checked.
const QString Star = QStringLiteral(
    "M6 0L7.34708 3.80041H11.7063L8.17963 6.14919L9.52671 9.94959L6 7.60081L2.47329 9.94959L3.82037 "
    "6.14919L0.293661 3.80041H4.65292L6 0Z");

} // namespace

TEST(PathGeometry2D, ReadsWhatItWroteForEveryCommand)
{
    const QString texts[] = {
        NoteIcon,
        QStringLiteral("M1.00,2.00 L3.00,4.00 C1.00,2.00 3.00,4.00, 5.00,6.00 Q7.00,8.00 9.00,10.00 "
                       "A5.00,6.00 0.50 1,1 10.00,0.00 Z"),
        QStringLiteral("M-1.50,-2.25 L0.00,0.00 "),
        QStringLiteral("M5.00,5.00 "),
        QStringLiteral("M0.00,0.00 A1.00,1.00 0.00 0,0 2.00,0.00 ZM3.00,3.00 Q4.00,4.00 5.00,3.00 Z"),
    };
    // Equality holds only for text already in written form. That includes the extra comma after
    // the second control point of a cubic, which the reader has to accept.
    for (const QString& text : texts) {
        const PathGeometry2D path(text);
        EXPECT_EQ(path.Abbreviation(), text);
        EXPECT_EQ(PathGeometry2D(path.Abbreviation()).Abbreviation(), text);
    }
}

TEST(PathGeometry2D, ReadsEveryCommandInEitherCase)
{
    // Lowercase commands are read as absolute coordinates: after M 2,3 the command h 10 goes to
    // 10,3 and not to 12,3. H keeps the current y, V keeps the current x, and both are written as
    // L. In H 1,000 the comma groups digits and gives 1000. Z does not start a new figure, so a
    // line after it joins the same figure and Z moves to the end of the written text.
    const struct {
        const char* text;
        const char* shape;
        const char* written;
    } cases[] = {
        {"M 0,0 L 1,1 Q 2,2 3,3 Z", "LQZ", "M0.00,0.00 L1.00,1.00 Q2.00,2.00 3.00,3.00 Z"},
        {"m 0,0 l 1,1 q 2,2 3,3 z", "LQZ", "M0.00,0.00 L1.00,1.00 Q2.00,2.00 3.00,3.00 Z"},
        {"M 0,0 H 10", "L", "M0.00,0.00 L10.00,0.00 "},
        {"M 2,3 h 10 v 7", "LL", "M2.00,3.00 L10.00,3.00 L10.00,7.00 "},
        {"M 0,0 H 1,000", "L", "M0.00,0.00 L1000.00,0.00 "},
        {"M0 0c1 2 3 4 5 6", "C", "M0.00,0.00 C1.00,2.00 3.00,4.00, 5.00,6.00 "},
        {"M 0,0 a 5,5 0 1 1 10,0", "A", "M0.00,0.00 A5.00,5.00 0.00 1,1 10.00,0.00 "},
        {"M0,0 L10,10z", "LZ", "M0.00,0.00 L10.00,10.00 Z"},
        {"M0,0 Z L1,1", "LZ", "M0.00,0.00 L1.00,1.00 Z"},
        {"M0,0 ZM1,1 L2,2", "Z|L", "M0.00,0.00 ZM1.00,1.00 L2.00,2.00 "},
    };
    for (const auto& c : cases) {
        const PathGeometry2D path(QString::fromLatin1(c.text));
        EXPECT_EQ(Shape(path), QString::fromLatin1(c.shape)) << c.text;
        EXPECT_EQ(path.Abbreviation(), QString::fromLatin1(c.written)) << c.text;
    }
}

TEST(PathGeometry2D, MalformedTextEndsTheReadingSilently)
{
    // The shape holds just what was read before the bad command. In the NaN case the line gets the
    // argument N, which is no point and becomes the origin. The letter a then starts an arc with
    // too few numbers, which ends the reading before L 2,2.
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        {"", ""},
        {" \t\n", ""},
        {"L 1,1", ""},
        {"X M 1,1", ""},
        {"M 0,0 C 1,1 2,2", ""},            // too few numbers: the figure stays without segments
        {"M 0,0 L 1,1 C 1 2 3 4 5", "L"},
        {"M 0,0 Q 1,1", ""},
        {"M 0,0 A 5,5 0 1 1 10", ""},
        {"M 0,0 A 5,5 x 1 1 10,0 L 1,1", ""},
        {"M 0,0 H x L 1,1", ""},
        {"M 0,0 H 1 2 L 1,1", ""},
        {"M 0,0 L", ""},
        {"M 0,0 Z 5,5 L 1,1", "Z"},          // an argument where a command belongs
        {"M 0,0 L NaN,1 L 2,2", "L"},        // the "a" of NaN is a command letter
        {"M 0,0 L 1,1 L", "L"},
    };
    for (const auto& c : cases) {
        const PathGeometry2D path(QString::fromLatin1(c.text));
        EXPECT_EQ(Shape(path), QString::fromLatin1(c.shape)) << c.text;
    }
    EXPECT_TRUE(PathGeometry2D(QString()).Figures().empty());
    EXPECT_TRUE(PathGeometry2D(QString()).Abbreviation().isEmpty());
    // The shape is empty here, yet the figure opened by M remains, which only the figure count can
    // show.
    EXPECT_EQ(PathGeometry2D(QStringLiteral("M 0,0 C 1,1 2,2")).Figures().size(), 1u);
}

TEST(PathGeometry2D, UnreadablePointsBecomeTheOrigin)
{
    // A line or move with some argument that is not one point still counts, but lands on the
    // origin. So M 9,9 L 1 runs to 0,0, and L 1,1 2,2 is one line, not two. Too few numbers for a
    // curve end the reading instead. A trailing minus or parentheses make a number negative, so
    // (3),4- is -3,-4.
    const struct {
        const char* text;
        double x;
        double y;
    } cases[] = {
        {"M 0,0 L 1,1 2,2", 0, 0},
        {"M 0,0 L x,1", 0, 0},
        {"M 9,9 L 1", 0, 0},
        {"M 0,0 C 1,1 2,2 x,3", 0, 0},
        {"M 0,0 L 1e2,-.5", 100, -0.5},
        {"M 0,0 L (3),4-", -3, -4},
        {"M 0,0 L 1,\t,2", 0, 0},
    };
    for (const auto& c : cases) {
        const PathGeometry2D path(QString::fromLatin1(c.text));
        // Both sizes are asserted first because the indexing below would be undefined on an empty
        // list.
        ASSERT_EQ(path.Figures().size(), 1u) << c.text;
        ASSERT_EQ(path.Figures()[0]->Segments().size(), 1u) << c.text;
        ExpectPoint(path.Figures()[0]->EndPoint(), c.x, c.y);
    }
    ExpectPoint(PathGeometry2D(QStringLiteral("M x")).Figures()[0]->StartPoint(), 0, 0);
}

TEST(PathGeometry2D, AMoveAloneIsAFilledFigure)
{
    const PathGeometry2D path(QStringLiteral("M 5,5"));
    ASSERT_EQ(path.Figures().size(), 1u);
    ExpectPoint(path.Figures()[0]->StartPoint(), 5, 5);
    // Figures that come from text are filled, unlike a newly constructed PathFigure2D, which
    // starts unfilled.
    EXPECT_TRUE(path.Figures()[0]->IsFilled());
    EXPECT_FALSE(path.Figures()[0]->IsClosed());
    EXPECT_EQ(path.FillRule(), FillRule2D::EvenOdd);
    EXPECT_EQ(path.Abbreviation(), "M5.00,5.00 ");
}

TEST(PathGeometry2D, ArcFlagsAndRotation)
{
    // A flag is set only by 1; the values 2 and true count as not set and do not stop the reading.
    // The second flag chooses clockwise when set.
    const struct {
        const char* text;
        bool isLarge;
        RotationDirection direction;
    } cases[] = {
        {"M 0,0 A 5,6 0.25 1 1 10,0", true, RotationDirection::Clockwise},
        {"M 0,0 A 5,6 0.25 0 0 10,0", false, RotationDirection::CounterClockwise},
        {"M 0,0 A 5,6 0.25 1,0 10,0", true, RotationDirection::CounterClockwise},
        {"M 0,0 A 5,6 0.25 2 1 10,0", false, RotationDirection::Clockwise},
        {"M 0,0 A 5,6 0.25 true 1 10,0", false, RotationDirection::Clockwise},
    };
    for (const auto& c : cases) {
        const PathGeometry2D path(QString::fromLatin1(c.text));
        ASSERT_EQ(path.ArcCount(), 1u) << c.text;
        const auto arc = std::dynamic_pointer_cast<ArcSegment2D>(path.Figures()[0]->Segments()[0]);
        EXPECT_EQ(arc->RadiusX(), 5);
        EXPECT_EQ(arc->RadiusY(), 6);
        // The rotation is taken as radians with no conversion from degrees. Exact comparison works
        // because 0.25 has an exact binary form.
        EXPECT_EQ(arc->Angle().Radians(), 0.25);
        EXPECT_EQ(arc->IsLarge(), c.isLarge) << c.text;
        EXPECT_EQ(arc->Direction(), c.direction) << c.text;
    }
    // The rotation keeps two decimals of radians.
    PathFigure2D figure;
    figure.AppendArc(Point2D(1, 1), 2, 3, Angle(std::numbers::pi), RotationDirection::Clockwise, true);
    const PathGeometry2D back(PathGeometry2D(std::make_shared<PathFigure2D>(figure)).Abbreviation());
    const auto arc = std::dynamic_pointer_cast<ArcSegment2D>(back.Figures()[0]->Segments()[0]);
    EXPECT_EQ(arc->RadiusX(), 2);
    EXPECT_EQ(arc->RadiusY(), 3);
    EXPECT_EQ(arc->Angle().Radians(), 3.14);
}

TEST(PathGeometry2D, ReadsHandWrittenText)
{
    const PathGeometry2D star(Star);
    ASSERT_EQ(star.Figures().size(), 1u);
    EXPECT_EQ(star.LineCount(), 10u);
    EXPECT_TRUE(star.Figures()[0]->IsClosed());
    // The second segment comes from H11.7063 and takes its y from the line before it. The ninth,
    // H4.65292, does the same.
    ExpectPoint(star.Figures()[0]->Segments()[1]->Point(), 11.7063, 3.80041);
    ExpectPoint(star.Figures()[0]->Segments()[8]->Point(), 4.65292, 3.80041);

    const PathGeometry2D note(NoteIcon);
    EXPECT_EQ(note.Figures().size(), 2u);
    EXPECT_EQ(note.LineCount(), 11u);
    EXPECT_EQ(note.Abbreviation(), NoteIcon);
}

TEST(PathGeometry2D, WritingKeepsTwoDecimalsAndNeverANonFiniteNumber)
{
    PathFigure2D figure(Point2D(std::numeric_limits<double>::quiet_NaN(), 1.005));
    figure.AppendLine(std::numeric_limits<double>::infinity(), -0.001);
    figure.AppendBezier(Point2D(0.125, 2.675), Point2D(1, 1), Point2D(2, 2));
    const PathGeometry2D path(std::make_shared<PathFigure2D>(figure));
    const QString text = path.Abbreviation();
    // NaN and infinity become 0.00, and -0.001 loses its sign. An exact tie such as 0.125 rounds
    // away from zero to 0.13, while 1.005 and 2.675 are stored slightly below the half and round
    // down. The cubic's end point is written last although the call takes it first.
    EXPECT_EQ(text, "M0.00,1.00 L0.00,0.00 C1.00,1.00 2.00,2.00, 0.13,2.67 ");
    const PathGeometry2D back(text);
    EXPECT_EQ(Shape(back), "LC");
    EXPECT_EQ(back.Abbreviation(), text);
}

TEST(PathGeometry2D, RoundTripLosesOnlyWhatTheTextDoesNotHold)
{
    PathGeometry2D path;
    path.SetFillRule(FillRule2D::Nonzero);
    auto figure = std::make_shared<PathFigure2D>(Point2D(1.234, 5.678));
    figure->AppendLine(2, 3);
    figure->AppendBezier(Point2D(7, 8), Point2D(4.444, 5.555), Point2D(6, 7));
    figure->AppendBezier(Point2D(9, 1), Point2D(8, 0));
    figure->SetIsClosed(true);
    path.Figures().push_back(figure);
    path.Figures().push_back(PathFigure2D::CreateLine(Line2D(Point2D(0, 0), Point2D(1, 1))));

    const PathGeometry2D back(path.Abbreviation());
    // The nonzero rule set above is not part of the text, so the reader's default comes back.
    // Likewise both figures return filled, though neither was marked so.
    EXPECT_EQ(back.FillRule(), FillRule2D::EvenOdd);
    ASSERT_EQ(back.Figures().size(), 2u);
    EXPECT_TRUE(back.Figures()[0]->IsFilled());
    EXPECT_TRUE(back.Figures()[1]->IsFilled());
    EXPECT_TRUE(back.Figures()[0]->IsClosed());
    EXPECT_FALSE(back.Figures()[1]->IsClosed());
    ExpectPoint(back.Figures()[0]->StartPoint(), 1.23, 5.68);
    const auto cubic = std::dynamic_pointer_cast<BezierSegment2D>(back.Figures()[0]->Segments()[1]);
    ExpectPoint(cubic->ControlPoint1(), 4.44, 5.55);  // 5.555 is stored a little below the half
    EXPECT_EQ(Shape(back), "LCQZ|L");
}

TEST(PathGeometry2D, CountsCloneAndReduce)
{
    PathGeometry2D path(QStringLiteral("M0,0 L1,0 L1.05,0 L5,0 C6,1 7,1 8,0 ZM0,0 Q1,1 2,0 A1,1 0 0 1 4,0"));
    path.SetFillRule(FillRule2D::Nonzero);
    EXPECT_EQ(path.LineCount(), 3u);
    EXPECT_EQ(path.CubicBezierCount(), 1u);
    EXPECT_EQ(path.QuadraticBezierCount(), 1u);
    EXPECT_EQ(path.ArcCount(), 1u);

    const auto copy = path.Clone();
    EXPECT_EQ(copy->FillRule(), FillRule2D::Nonzero);
    EXPECT_EQ(copy->Abbreviation(), path.Abbreviation());
    EXPECT_NE(copy->Figures()[0], path.Figures()[0]);

    const auto reduced = path.Reduce(0.5);
    EXPECT_EQ(reduced->FillRule(), FillRule2D::Nonzero);
    // The line to 1.05 lies only 0.05 from the point kept at 1 and is dropped, leaving two of
    // three lines. The source keeps its three.
    EXPECT_EQ(reduced->LineCount(), 2u);
    EXPECT_EQ(path.LineCount(), 3u);

    // The second figure contains an arc, which cannot be transformed. Figures gives access to the
    // path's own list, so removing that figure lets the same call succeed.
    EXPECT_THROW(path.Clone(Matrix2D::CreateTranslation(1, 1)), NotImplementedException);
    path.Figures().pop_back();
    const auto moved = path.Clone(Matrix2D::CreateTranslation(1, 1));
    ExpectPoint(moved->Figures()[0]->StartPoint(), 1, 1);
}

TEST(PathGeometry2D, GridLinesInsideTheBounds)
{
    PathGeometry2D path;
    path.AddHorizontalLines(Rectangle2D(0, 0, 4, 10), 2.5);
    // Lines fall strictly inside the bounds: a spacing of 2.5 over 10 gives 2.5, 5 and 7.5, with
    // none on the edges at 0 and 10.
    EXPECT_EQ(path.Abbreviation(), "M0.00,2.50 L4.00,2.50 M0.00,5.00 L4.00,5.00 M0.00,7.50 L4.00,7.50 ");
    PathGeometry2D vertical;
    vertical.AddVerticalLines(Rectangle2D(0, 0, 3, 1), 1);
    EXPECT_EQ(vertical.Abbreviation(), "M1.00,0.00 L1.00,1.00 M2.00,0.00 L2.00,1.00 ");
    EXPECT_FALSE(vertical.Figures()[0]->IsFilled());

    // Zero or negative spacing is refused, since stepping by it would not reach the far edge.
    EXPECT_THROW(path.AddHorizontalLines(Rectangle2D(0, 0, 4, 10), 0), ArgumentOutOfRangeException);
    EXPECT_THROW(path.AddVerticalLines(Rectangle2D(0, 0, 4, 10), -1), ArgumentOutOfRangeException);

    PathGeometry2D far;
    // Neighbouring doubles near 1e20 are 16384 apart, so adding 1 changes nothing. A loop that
    // waits for the position to pass the edge would not end; at most one line may come out.
    far.AddHorizontalLines(Rectangle2D(0, 1e20, 1, 1e20 + 1e6), 1);  // too fine to advance
    EXPECT_LE(far.Figures().size(), 1u);
}

TEST(PathGeometry2D, AnyTextReadsAndItsWrittenFormIsStable)
{
    const char16_t alphabet[] = u"MmLlCcAaQqZzHhVv0123456789.,-+ eE()\t\n\u00A4xN";
    // The array includes the terminating zero, which must not be drawn as a letter.
    const qsizetype letters = static_cast<qsizetype>(std::size(alphabet)) - 1;
    uint64_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = static_cast<int>(i % 97);
        for (int j = 0; j < length; ++j) {
            // A fixed seed and wrapping unsigned arithmetic give the same texts on each run, so a
            // failure can be repeated. The index uses high bits because the low bits of such a
            // generator repeat after short cycles.
            state = state * 6364136223846793005u + 1442695040888963407u;
            text += QChar(alphabet[(state >> 33) % static_cast<uint64_t>(letters)]);
        }
        const QString written = PathGeometry2D(text).Abbreviation();
        // The second writing is compared with the first, not with the random input, which is
        // mostly malformed and would not return unchanged.
        EXPECT_EQ(PathGeometry2D(written).Abbreviation(), written) << text.toStdString();
    }
}

} // namespace path_geometry2_d_test
