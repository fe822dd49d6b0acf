/*
 * Checks a round menu of slices: the sector of each slice, the shapes drawn for it and the place
 * and timing of its content. Pizza lays the slices out in item order and gives them animations,
 * which FinishPizza jumps to their end so that no test has to wait. The shape classes are also
 * tested alone, as they work out their geometry from radius, angles and stroke. Angles are in
 * degrees, with 0 at the top and growing clockwise.
 */
#include "Kv.App/Controls/Pizza.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace pizza_test {

namespace {

using Kestrova::Controls::Pizza;
using Kestrova::Controls::PizzaSliceArc;
using Kestrova::Controls::PizzaSlicePath;
using Kestrova::Testing::QuickWindow;

void ExpectNear(QPointF actual, QPointF expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

// Sets the animations to their last moment, which applies the end values at once. Slices without
// an animation are skipped.
void FinishPizza(Pizza& pizza)
{
    for (auto* slice : pizza.Slices()) {
        if (auto* sweep = slice->SectorAnimation())
            sweep->setCurrentTime(sweep->totalDuration());
        if (auto* content = slice->ContentAnimation())
            content->setCurrentTime(content->totalDuration());
    }
}

TEST(PizzaTest, SlicesTakeTheirSectorsInItemOrder)
{
    QuickWindow window(300, 300);
    Pizza pizza(window.Root());
    pizza.setSize({300, 300});
    pizza.SetItems({"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    struct Row
    {
        int index;
        double start;
        double end;
    };
    // A slice spans 45 degrees centred on 45 times its index, also with nine items: index 1 runs
    // from 22.5 to 67.5. The ninth item therefore lands on the first sector, at 337.5 to 382.5.
    const Row rows[] = {{0, -22.5, 22.5}, {1, 22.5, 67.5}, {7, 292.5, 337.5}, {8, 337.5, 382.5}};
    for (const auto& row : rows) {
        auto* slice = pizza.Slices().at(row.index);
        EXPECT_DOUBLE_EQ(slice->SectorStart(), row.start) << row.index;
        EXPECT_DOUBLE_EQ(slice->SectorEnd(), row.end) << row.index;
        EXPECT_EQ(slice->SectorAnimation()->totalDuration(), 600);
    }
    FinishPizza(pizza);
    EXPECT_DOUBLE_EQ(pizza.Slices().at(8)->Shape()->StartAngle(), 337.5) << "not wrapped";
    EXPECT_DOUBLE_EQ(pizza.Slices().at(8)->Select()->EndAngle(), 382.5);
}

TEST(PizzaTest, WedgeAndArcGeometry)
{
    struct Row
    {
        double start;
        double end;
        double stroke;
        bool largeArc;
    };
    // A sweep of exactly 180 counts as a large arc; 179.9, from 10 to 189.9, does not.
    const Row rows[] = {{0, 90, 0, false}, {0, 180, 2, true}, {-22.5, 22.5, 4, false}, {10, 189.9, 0, false}};
    for (const auto& row : rows) {
        PizzaSlicePath wedge;
        PizzaSliceArc arc;
        for (auto* shape : {static_cast<Kestrova::Controls::PizzaSliceShapeBase*>(&wedge),
                            static_cast<Kestrova::Controls::PizzaSliceShapeBase*>(&arc)}) {
            shape->SetStrokeThickness(row.stroke);
            shape->SetStartAngle(row.start);
            shape->SetEndAngle(row.end);
            shape->SetRadius(100);
        }
        // Half the stroke lies outside the outline, so the radius shrinks by that much: stroke 4
        // leaves 98 of 100. The wedge is centred on (98, 98), while the arc keeps its centre at
        // (100, 100).
        const double r = 100 - row.stroke / 2;
        const double s = row.start * M_PI / 180, e = row.end * M_PI / 180;
        ASSERT_TRUE(wedge.Data().has_value());
        EXPECT_TRUE(wedge.Data()->IsClosed);
        ExpectNear(wedge.Data()->Start, {r, r}, "wedge centre");
        // On screen y grows downward, so the cosine is subtracted: at angle 0 the point is
        // straight above the centre.
        ExpectNear(*wedge.Data()->Line, {r + r * std::sin(s), r - r * std::cos(s)}, "wedge rim start");
        ExpectNear(wedge.Data()->ArcEnd, {r + r * std::sin(e), r - r * std::cos(e)}, "wedge rim end");
        EXPECT_EQ(wedge.Data()->IsLargeArc, row.largeArc) << row.end;
        ASSERT_TRUE(arc.Data().has_value());
        EXPECT_FALSE(arc.Data()->IsClosed);
        EXPECT_FALSE(arc.Data()->Line.has_value());
        ExpectNear(arc.Data()->Start, {100 + r * std::sin(s), 100 - r * std::cos(s)}, "arc start");
        ExpectNear(arc.Data()->ArcEnd, {100 + r * std::sin(e), 100 - r * std::cos(e)}, "arc end");
        EXPECT_EQ(arc.Data()->IsLargeArc, row.largeArc);
        EXPECT_EQ(wedge.width(), 200);
    }
}

TEST(PizzaTest, NoGeometryWithoutASizeAndTheOldOneUnderAThickStroke)
{
    PizzaSlicePath wedge;
    wedge.SetStartAngle(0);
    wedge.SetEndAngle(45);
    EXPECT_FALSE(wedge.Data().has_value()) << "nothing before the first measure";
    wedge.SetRadius(50);
    ASSERT_TRUE(wedge.Data().has_value());
    const QPointF before = wedge.Data()->ArcEnd;
    // Half of 100 takes up the whole radius of 50, so there is nothing left to draw with. The new
    // end angle would move ArcEnd if the geometry were rebuilt.
    wedge.SetStrokeThickness(100);
    wedge.SetEndAngle(90);
    ASSERT_TRUE(wedge.Data().has_value());
    EXPECT_EQ(wedge.Data()->ArcEnd, before) << "a stroke of twice the radius keeps the geometry";

    PizzaSliceArc late;
    late.SetStartAngle(0);
    late.SetEndAngle(90);
    EXPECT_FALSE(late.Data().has_value());
    late.SetStrokeThickness(0);
    EXPECT_FALSE(late.Data().has_value());
    late.setSize({80, 80});
    EXPECT_FALSE(late.Data().has_value()) << "no radius yet";
}

TEST(PizzaTest, TheDialMovesTheContentOutwardStaggeredOnlyAtFirst)
{
    QuickWindow window(300, 300);
    Pizza pizza(window.Root());
    pizza.setSize({300, 300});
    pizza.SetItems({"0", "1", "2", "3", "4", "5", "6", "7"});
    // Distance of the content from the centre: 102 * 2 / 3 = 68. Slice 2 is centred at 90 degrees,
    // so its target is (68, 0), and (81.6, 0) once the dial is engaged.
    const double d = 102.0 * 2 / 3;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pizza.Slices().at(i)->LastContentDelay(), i * 50) << "first appearance";
    const auto* second = pizza.Slices().at(2);
    ExpectNear(second->ContentTarget(), {d * std::sin(M_PI / 2), -d * std::cos(M_PI / 2)}, "two thirds out");
    FinishPizza(pizza);
    ExpectNear({second->ContentTransform()->TranslateX(), second->ContentTransform()->TranslateY()},
               second->ContentTarget(), "content placed");

    pizza.SetIsDialEngaged(true);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pizza.Slices().at(i)->LastContentDelay(), 0) << "no stagger once shown";
    ExpectNear(second->ContentTarget(), {1.2 * d, 0}, "pushed out");
    FinishPizza(pizza);

    // A slice that has not faded in fully is staggered again.
    pizza.Slices().at(3)->Content()->setOpacity(0.5);
    pizza.SetIsDialEngaged(false);
    // Index 3 times 50, the same delay as on first appearance; its fully shown neighbour moves at
    // once.
    EXPECT_EQ(pizza.Slices().at(3)->LastContentDelay(), 150);
    EXPECT_EQ(pizza.Slices().at(4)->LastContentDelay(), 0);
}

TEST(PizzaTest, AMissingPartIsLoggedAndLeavesTheSliceInert)
{
    auto log = std::make_shared<Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Kestrova::Shared::Diagnostics::Logging::Logger::Attach(log);
    Kestrova::Controls::PizzaSlice slice;
    // The shape is built without this part: the slice must notice that it is gone rather than use
    // it.
    delete slice.Select();
    EXPECT_NO_THROW(slice.ConstructRadiusSectorShape(100, 0, 45, 1));
    // Detached before the checks, as a failed ASSERT leaves the test at once and would keep this
    // service attached for later tests.
    Kestrova::Shared::Diagnostics::Logging::Logger::Detach(log);
    EXPECT_EQ(slice.SectorAnimation(), nullptr);
    ASSERT_FALSE(log->Entries.empty());
    EXPECT_EQ(log->Entries.front().Message,
              QStringLiteral("PATH_Select should not be null! Check the default Generic.xaml."));
}

TEST(PizzaTest, EightSlicesForAPerson)
{
    QuickWindow window(520, 260);
    window.Window->setColor(QColor(0x15, 0x19, 0x1F));
    QImage sheet(520, 260, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    const QStringList labels{"Pen", "Marker", "Eraser", "Text", "Shape", "Note", "Line", "Select"};
    for (int engaged = 0; engaged < 2; ++engaged) {
        // Made anew for each state and destroyed at the end of the pass, so the second picture
        // holds no slices of the first.
        Pizza pizza(window.Root());
        pizza.setSize({260, 260});
        pizza.SetItems(labels);
        pizza.SetIsDialEngaged(engaged == 1);
        FinishPizza(pizza);
        pizza.Slices().at(1)->Select()->SetColor(QColor(0x5A, 0xE2, 0x84));
        QuickWindow::ProcessEvents();
        const QImage shot = window.Window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        // The left half of the window goes to x 0 for the resting menu and to x 260 for the
        // engaged one.
        painter.drawImage(engaged * 260, 0, shot.copy(0, 0, 260, 260));
    }
    painter.end();
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    EXPECT_TRUE(sheet.save(QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(QStringLiteral("pizza-menu.png"))));
#endif
}

} // namespace

} // namespace pizza_test
