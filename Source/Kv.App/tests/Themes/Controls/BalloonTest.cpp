/*
 * Loads two themed controls from QML and compares the values they report with what their templates
 * show. The balloon goes through its four arrow placements, and the ring gets values inside and
 * beyond its range. Theme types are registered before each test because the QML names them.
 */
#include "Kv.App/Themes/Controls/Balloon.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

namespace balloon_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Kestrova::Themes::Controls::Balloon;
using Kestrova::Themes::Controls::RadialProgressBarEx;

class BalloonTest : public ::testing::Test
{
protected:
    void SetUp() override { Themes::RegisterThemeTypes(); }
    QuickWindow window{320, 200};
};

// Top, bottom, left, right.
std::array<bool, 4> Arrows(const Balloon& balloon)
{
    return {balloon.TopArrowVisible(), balloon.BottomArrowVisible(), balloon.LeftArrowVisible(),
            balloon.RightArrowVisible()};
}

TEST_F(BalloonTest, OnlyThePlacementsArrowShowsAndNoneBeforeOneIsSet)
{
    auto* balloon = qobject_cast<Balloon*>(window.Load(
        "import QtQuick\nimport Kestrova.Themes\nBalloon { x: 20; y: 20; width: 160; height: 60; content: \"Shared\" }"));
    ASSERT_NE(balloon, nullptr);
    QuickWindow::ProcessEvents();
    // The QML leaves arrowPlacement out, so no side has been chosen yet.
    EXPECT_EQ(Arrows(*balloon), (std::array<bool, 4>{false, false, false, false}));
    struct Case { Balloon::ArrowPlacementOption Placement; std::array<bool, 4> Shown; const char* Part; };
    const Case cases[] = {
        {Balloon::Top, {true, false, false, false}, "TopArrow"},
        {Balloon::Bottom, {false, true, false, false}, "BottomArrow"},
        {Balloon::Left, {false, false, true, false}, "LeftArrow"},
        {Balloon::Right, {false, false, false, true}, "RightArrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Part);
        // Goes through the property name that QML uses, with the enum passed as an int.
        balloon->setProperty("arrowPlacement", static_cast<int>(c.Placement));
        EXPECT_EQ(Arrows(*balloon), c.Shown);
        // The template follows: only that side's arrow is drawn.
        for (const char* part : {"TopArrow", "BottomArrow", "LeftArrow", "RightArrow"}) {
            auto* arrow = balloon->GetTemplateChild<QQuickItem>(QString::fromLatin1(part));
            ASSERT_NE(arrow, nullptr) << part;
            // qstrcmp gives 0 for equal names, so one of the four parts is expected to be visible
            // and three hidden. isVisible also depends on the parents, so the balloon itself must
            // be showing.
            EXPECT_EQ(arrow->isVisible(), qstrcmp(part, c.Part) == 0) << part;
        }
    }
    // The loop ended on Right, so Left is set again for the picture. Pending events run before the
    // grab; nothing is asserted about the image.
    balloon->setProperty("arrowPlacement", static_cast<int>(Balloon::Left));
    QuickWindow::ProcessEvents();
    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    window.Window->grabWindow().save(folder + QStringLiteral("/balloon-left.png"));
}

TEST_F(BalloonTest, TheRingCarriesValueAndRangeUnclamped)
{
    auto* ring = qobject_cast<RadialProgressBarEx*>(window.Load(
        "import QtQuick\nimport Kestrova.Themes\nRadialProgressBarEx { width: 40; height: 40 }"));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->property("value").toDouble(), 0.0);
    EXPECT_EQ(ring->property("minimum").toDouble(), 0.0);
    EXPECT_EQ(ring->property("maximum").toDouble(), 100.0);
    // 150 lies beyond the maximum of 100 and must be read back as it was set.
    ring->setProperty("value", 150.0);
    EXPECT_EQ(ring->property("value").toDouble(), 150.0);
    QuickWindow::ProcessEvents();
    EXPECT_NE(ring->GetTemplateChild<QQuickItem>(QStringLiteral("PART_Ring")), nullptr);
    ring->setProperty("value", 25.0);
    // 25 in the range 0 to 100 gives 25 / 100 = 0.25. For 150 the plain quotient would be 1.5, but
    // the template's share ends at 1.0 while the value stays 150.
    EXPECT_DOUBLE_EQ(ring->TemplateRoot()->property("share").toDouble(), 0.25);
    ring->setProperty("value", 150.0);
    EXPECT_DOUBLE_EQ(ring->TemplateRoot()->property("share").toDouble(), 1.0) << "the drawing stops at a full ring";
}

} // namespace balloon_test
