/*
 * Drives a drawing pad by raising pointer events straight on its drawing panel, with no real mouse
 * or pen, and then checks both things a stroke leaves behind: the recorded geometry and the
 * painted image. The fixture builds the pad in a window, counts its change signals and offers
 * helpers that turn points into press, move and release events. A stroke needs them in that order
 * and with one pointer id. Painted pixels are looked up in the pad's own coordinates, whatever the
 * screen's scale.
 */
#include "Kv.App/Controls/InkInput.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QLinearGradient>

#include <gtest/gtest.h>

namespace Kestrova::Controls::Testing {
namespace ink_input_test {

namespace {

using Shared::Canvas::Gestures::PointerEventArgs;
using Shared::Canvas::Gestures::PointerPoint;
using Shared::Canvas::Model::UI::Pointer::PointerType;
using Shared::Types::Geometry::PathFigure2D;
using Shared::Types::Geometry::PathGeometry2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Geometry::Enumerations::FillRule2D;

class InkInputTest : public ::testing::Test
{
protected:
    InkInputTest()
    {
        pad = new InkInput(window.Root());
        pad->setSize({200, 120});
        pad->SetStroke(QBrush(QColor(0, 0, 200)));
        pad->SetStrokeThickness(6);
        // Events are processed before the subscription, so signals raised up to here aren't
        // counted and changes starts at zero.
        window.ProcessEvents();
        hook = pad->DataChanged.Subscribe([this] { ++changes; });
    }
    // Runs before the members are destroyed, so the pad leaves the window's root while that root
    // still exists.
    ~InkInputTest() override { delete pad; }

    // The id picks the device too: 1 is the mouse and any other number a pen. The folded points
    // come oldest first and are stored in reverse.
    static PointerEventArgs Args(std::uint32_t id, Point2D at, std::vector<Point2D> folded = {})
    {
        PointerEventArgs e;
        e.Current = PointerPoint{id, id == 1 ? PointerType::Mouse : PointerType::Pen, at,
                                 Shared::Types::Numerics::ProportionF(1.0f)};
        // Newest first, as reported.
        for (auto it = folded.rbegin(); it != folded.rend(); ++it)
            e.Intermediate.push_back(PointerPoint{e.Current.PointerId, e.Current.DeviceType, *it, e.Current.Pressure});
        return e;
    }
    void Press(std::uint32_t id, Point2D at)
    {
        auto e = Args(id, at);
        pad->DrawingPanel()->PointerPressed.Raise(e);
    }
    void Move(std::uint32_t id, std::vector<Point2D> points)
    {
        // The points must not be empty, since the last one becomes the current position. It is
        // also among the folded points, where it ends up first.
        auto e = Args(id, points.back(), points);
        pad->DrawingPanel()->PointerMoved.Raise(e);
    }
    void Release(std::uint32_t id, Point2D at)
    {
        auto e = Args(id, at);
        pad->DrawingPanel()->PointerReleased.Raise(e);
    }
    void Line(Point2D from, Point2D to, std::uint32_t id = 1)
    {
        // One whole stroke with a single move event carrying eight points. From (20, 60) to (180,
        // 60) they lie 20 apart: 40, 60 and so on up to 180.
        Press(id, from);
        std::vector<Point2D> points;
        for (int i = 1; i <= 8; ++i)
            points.push_back(from + (to - from) * (i / 8.0));
        Move(id, points);
        Release(id, to);
    }
    QRgb At(double x, double y) const
    {
        const QImage& t = pad->Target();
        // The target is measured in device pixels: at a ratio of 2, the point (100, 60) reads
        // pixel (200, 120).
        const double r = t.devicePixelRatio();
        return t.pixel(static_cast<int>(x * r), static_cast<int>(y * r));
    }
    // Alpha alone decides, so ink of any colour counts and an untouched, transparent spot doesn't.
    bool Painted(double x, double y) const { return qAlpha(At(x, y)) > 0; }

    Kestrova::Testing::QuickWindow window{300, 200};
    InkInput* pad = nullptr;
    int changes = 0;
    Shared::Types::Framework::EventConnection hook;
};

TEST_F(InkInputTest, AStrokeIsPaintedAndAppendedWithAChangeSignal)
{
    EXPECT_EQ(pad->VisualState(), QStringLiteral("Empty"));
    EXPECT_EQ(pad->PathWidth(), 200);
    EXPECT_EQ(pad->PathHeight(), 120);
    EXPECT_EQ(pad->Data(), nullptr);
    Line(Point2D(20, 60), Point2D(180, 60));
    ASSERT_NE(pad->Data(), nullptr);
    EXPECT_FALSE(pad->Data()->Figures().empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pad->VisualState(), QStringLiteral("Editing"));
    EXPECT_FALSE(pad->IsDrawing());
    // The stroke is 6 thick around y = 60, so (100, 60) lies in its middle and (100, 20) well
    // clear of it.
    EXPECT_TRUE(Painted(100, 60));
    EXPECT_FALSE(Painted(100, 20));
    const size_t figures = pad->Data()->Figures().size();
    // This stroke crosses the first at (100, 60), yet the number of figures must grow: it is added
    // to what is there and doesn't replace it.
    Line(Point2D(100, 10), Point2D(100, 110));
    EXPECT_EQ(changes, 2);
    EXPECT_GT(pad->Data()->Figures().size(), figures);
    // Written for a person to look at; no check depends on the picture.
    window.Window->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ink-input.png")));
}

TEST_F(InkInputTest, ASecondPointerIsIgnoredAndCaptureLossKeepsTheStroke)
{
    Press(1, Point2D(20, 30));
    Move(1, {Point2D(60, 30), Point2D(100, 30)});
    // A pen joins in: nothing of it is drawn, its release ends nothing.
    Press(2, Point2D(50, 100));
    Move(2, {Point2D(150, 100)});
    Release(2, Point2D(150, 100));
    EXPECT_TRUE(pad->IsDrawing());
    EXPECT_FALSE(Painted(150, 100));
    EXPECT_EQ(changes, 0);
    // The first pointer is never released. Losing the capture has to end its stroke as a release
    // would, keeping the geometry and signalling once.
    auto lost = Args(1, Point2D(100, 30));
    pad->DrawingPanel()->PointerCaptureLost.Raise(lost);
    EXPECT_FALSE(pad->IsDrawing());
    ASSERT_NE(pad->Data(), nullptr);
    EXPECT_FALSE(pad->Data()->Figures().empty());
    EXPECT_EQ(changes, 1);
}

TEST_F(InkInputTest, ANonSolidBrushRecordsWithoutPainting)
{
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    pad->SetStroke(QBrush(gradient));
    Line(Point2D(20, 60), Point2D(180, 60));
    ASSERT_NE(pad->Data(), nullptr);
    EXPECT_FALSE(pad->Data()->Figures().empty());
    // The same spot is painted for the same line with a solid brush, so the empty pixel comes from
    // the gradient and not from the position.
    EXPECT_FALSE(Painted(100, 60));
}

TEST_F(InkInputTest, SettingDataOrStrokeRepaintsWithTheNonzeroRule)
{
    // Two overlapping squares: the nonzero rule fills their overlap.
    auto data = std::make_shared<PathGeometry2D>();
    data->Figures().push_back(PathFigure2D::CreateRectangle(Rectangle2D(10, 10, 60, 60), true));
    data->Figures().push_back(PathFigure2D::CreateRectangle(Rectangle2D(40, 40, 90, 90), true));
    // Data set from outside signals a change just as a drawn stroke does.
    pad->SetData(data);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Painted(20, 20));
    EXPECT_FALSE(Painted(120, 20));
    pad->SetStroke(QBrush(QColor(200, 0, 0)));
    EXPECT_EQ(data->FillRule(), FillRule2D::Nonzero);
    // (50, 50) lies in both squares and (20, 20) in the first alone. The squares are built the
    // same way, so the overlap winds twice: an even-odd fill would leave it empty, the nonzero one
    // paints it.
    EXPECT_EQ(qRed(At(50, 50)), 200);
    EXPECT_EQ(qRed(At(20, 20)), 200);
    pad->SetData(nullptr);
    EXPECT_FALSE(Painted(20, 20));
}

TEST_F(InkInputTest, AResizeRepaintsAndLaterStrokesShowInTheNewArea)
{
    Line(Point2D(20, 60), Point2D(180, 60));
    pad->setSize({280, 180});
    EXPECT_EQ(pad->PathWidth(), 280);
    EXPECT_EQ(pad->PathHeight(), 180);
    // The image's width is divided by the ratio to get back to the pad's units. It may be larger
    // than the pad, but not smaller.
    EXPECT_GE(pad->Target().width() / pad->Target().devicePixelRatio(), 280);
    EXPECT_TRUE(Painted(100, 60));
    // The stroke's middle, (245, 160), lies outside the former 200 x 120 area, so it shows only if
    // the target has grown.
    Line(Point2D(220, 150), Point2D(270, 170));
    EXPECT_TRUE(Painted(245, 160));
}

TEST_F(InkInputTest, ANegativeThicknessLeavesThePadUsable)
{
    pad->SetStrokeThickness(-1);
    // With a negative thickness the press starts no stroke. It isn't released either, so the line
    // below, with the same pointer id, shows that nothing of it was left behind.
    Press(1, Point2D(20, 30));
    EXPECT_FALSE(pad->IsDrawing());
    EXPECT_EQ(pad->Data(), nullptr);
    EXPECT_EQ(pad->VisualState(), QStringLiteral("Empty"));
    pad->SetStrokeThickness(4);
    Line(Point2D(20, 60), Point2D(180, 60));
    ASSERT_NE(pad->Data(), nullptr);
    EXPECT_FALSE(pad->Data()->Figures().empty());
}

} // namespace

} // namespace ink_input_test
} // namespace Kestrova::Controls::Testing
