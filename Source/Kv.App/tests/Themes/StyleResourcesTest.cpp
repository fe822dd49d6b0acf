/*
 * Checks the theme's brush and style tables in three states: filled by the container, freshly
 * constructed, and as a single style written onto a live QML item.
 */
#include "Kv.App/Themes/StyleResources.h"
#include "Kv.App/UIContainer.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace style_resources_test {

namespace {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;

TEST(StyleResourcesTest, TheThemeDeclaresEveryBrushAndStyle)
{
    // The static accessors below share one state in the process, so it is reset first to keep
    // earlier tests from deciding the result.
    UIContainer::ResetForTesting();
    // The exact counts fail as soon as an entry is added or removed; the first and last names pin
    // both ends of the order.
    EXPECT_EQ(BrushResources::Names().size(), 60);
    EXPECT_EQ(StyleResources::Names().size(), 52);
    EXPECT_EQ(BrushResources::Names().front(), "PaletteBrush1");
    EXPECT_EQ(StyleResources::Names().back(), "FreeTextEditTextBoxStyle");

    const BrushResources& brushes = UIContainer::Brushes();
    EXPECT_EQ(brushes.StrawBrush(), QColor("#e9e2c8"));
    EXPECT_EQ(brushes.VeryDarkGrayColor(), QColor("#333333"));
    EXPECT_EQ(brushes.TransparentBrush().alpha(), 0);
    EXPECT_FALSE(UIContainer::Styles().PenIconStyle().IsEmpty());
    EXPECT_FALSE(UIContainer::Styles().FreeTextEditTextBoxStyle().IsEmpty());
}

TEST(StyleResourcesTest, UnsetValuesAreTransparentBlackAndEmpty)
{
    BrushResources brushes;
    EXPECT_EQ(brushes.PaletteBrush30(), QColor(0, 0, 0, 0));
    brushes.SetPaletteBrush30(Qt::red);
    EXPECT_EQ(brushes.PaletteBrush30(), QColor(Qt::red));
    StyleResources styles;
    EXPECT_TRUE(styles.GrayButtonStyle().IsEmpty());
}

TEST(StyleResourcesTest, AStyleSetsItsValuesInOneCall)
{
    QuickWindow window;
    QObject* text = window.Load("import QtQuick\nText { text: \"x\" }");
    ASSERT_NE(text, nullptr);
    const KvStyle style(QVariantMap{{"color", QColor("#1b2430")}, {"font.pixelSize", 21}, {"opacity", 0.5}, {"missing", 1}});
    // Four entries go in and three are counted: Text has no property called missing, while the
    // dotted name reaches into the font group.
    EXPECT_EQ(style.ApplyTo(text), 3);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor("#1b2430"));
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 21);
    EXPECT_DOUBLE_EQ(text->property("opacity").toDouble(), 0.5);
    EXPECT_EQ(style.ApplyTo(nullptr), 0);
}

} // namespace

} // namespace style_resources_test
