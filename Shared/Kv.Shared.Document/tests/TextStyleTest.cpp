#include "Kv.Shared.Document/TextStyle.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Document {
namespace text_style_test {

namespace {

using Types::Color::ColorComponents;
using Types::Geometry::Enumerations::FontStyle;
using Types::Geometry::Enumerations::FontWeight;
using Types::Geometry::Enumerations::HorizontalAlignment;
using Types::Geometry::Enumerations::TextDecoration;
using Types::Geometry::Enumerations::VerticalAlignment;

const QString Resource = QStringLiteral("/Kv.Assets/Arial.ttf#Arial");

class TextStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _locale = QLocale();
        TextStyle::SetDefaultTextStyles(Resource, QStringLiteral("Arial"));
    }
    void TearDown() override { QLocale::setDefault(_locale); }

private:
    QLocale _locale;
};

TEST_F(TextStyleTest, StyleStringsAreReadDeclarationByDeclaration)
{
    struct Case
    {
        const char* style;
        double fontSize;
        QString family;
        FontStyle fontStyle;
        FontWeight fontWeight;
        ColorComponents color;
    };
    const ColorComponents black(0xFF000000U);
    const Case cases[] = {
        {"", 0, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"font-size:10.5pt", 10.5, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"font-size:10.5", 0, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"font-size:1,000pt", 1000, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"font-size:twelvept", 0, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"font:italic bold 12pt 'Times New Roman'", 12, "Times New Roman", FontStyle::Italic, FontWeight::Bold, black},
        {"font:700 12pt Arial", 12, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"font-style:italic; font-style:Normal", 0, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"font-style:Italic", 0, Resource, FontStyle::Normal, FontWeight::Normal, black},
        {"color:#1A2B3C", 0, Resource, FontStyle::Normal, FontWeight::Normal, ColorComponents(0xFF1A2B3CU)},
        {"color:801A2B3C", 0, Resource, FontStyle::Normal, FontWeight::Normal, ColorComponents(0x801A2B3CU)},
        {"font-family:'Comic Sans'", 0, "Comic Sans", FontStyle::Normal, FontWeight::Normal, black},
        // A colour that cannot be read is skipped; the rest stays.
        {"color:; font-size:9pt; font-weight:bold", 9, Resource, FontStyle::Normal, FontWeight::Bold, black},
        {"color:#XYZ; font-family:Courier", 0, "Courier", FontStyle::Normal, FontWeight::Normal, black},
        {"nonsense; a:b:c; font-weight : bold", 0, Resource, FontStyle::Normal, FontWeight::Bold, black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto style = TextStyle::ToTextStyle(QString::fromUtf8(c.style));
        EXPECT_DOUBLE_EQ(style.FontSize(), c.fontSize);
        EXPECT_EQ(style.FontFamily(), c.family);
        EXPECT_EQ(style.FontStyle(), c.fontStyle);
        EXPECT_EQ(style.FontWeight(), c.fontWeight);
        EXPECT_EQ(style.Color(), c.color);
    }
    const auto aligned = TextStyle::ToTextStyle(QStringLiteral("text-align: center; text-valign:bottom; text-decoration:linethrough"));
    EXPECT_EQ(aligned.TextAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(aligned.VerticalAlignment(), VerticalAlignment::Bottom);
    EXPECT_EQ(aligned.TextDecoration(), TextDecoration::Linethrough);
}

TEST_F(TextStyleTest, AStyleIsWrittenUnderThePdfNameAndReadBackWithoutItsAlpha)
{
    TextStyle style;
    style.SetFontSize(12);
    style.SetFontWeight(FontWeight::Bold);
    style.SetColor(ColorComponents(0xFFFF0000U));
    EXPECT_EQ(style.ToString(), QStringLiteral("color:#FF0000; font-family:Arial; font-size:12pt; font-style:normal; "
                                               "font-weight:bold; text-decoration:none; text-align:left; text-valign:top;"));

    style.SetFontFamily(QStringLiteral("Times New Roman"));
    style.SetColor(ColorComponents(0x40123456U));
    style.SetTextAlignment(HorizontalAlignment::Right);
    const auto back = TextStyle::ToTextStyle(style.ToString());
    EXPECT_EQ(back.FontFamily(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(back.Color(), ColorComponents(0xFF123456U));
    EXPECT_EQ(back.TextAlignment(), HorizontalAlignment::Right);
    EXPECT_EQ(back.FontWeight(), FontWeight::Bold);
}

TEST_F(TextStyleTest, TheSizeSurvivesAUserCultureWithADecimalComma)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TextStyle style;
    style.SetFontSize(10.5);
    EXPECT_TRUE(style.ToString().contains(QStringLiteral("font-size:10.5pt;")));
    EXPECT_DOUBLE_EQ(TextStyle::ToTextStyle(style.ToString()).FontSize(), 10.5);
}

TEST_F(TextStyleTest, FamiliesMapBetweenTheResourceAndThePdfName)
{
    EXPECT_EQ(TextStyle::GetFontFamilyPdf(Resource), QStringLiteral("Arial"));
    EXPECT_EQ(TextStyle::GetFontFamilyPdf(QStringLiteral("Courier")), QStringLiteral("Courier"));
    EXPECT_EQ(TextStyle::GetFontFamily(QStringLiteral("Arial")), Resource);
    EXPECT_EQ(TextStyle::GetFontFamily(QStringLiteral("arial")), QStringLiteral("arial"));

    TextStyle::SetDefaultTextStyles(QString(), QString());
    try {
        TextStyle style;
        ADD_FAILURE() << "no failure";
    } catch (const Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TextStyle.SetDefaultTextStyles has not been called yet"));
    }
    EXPECT_THROW(TextStyle::DefaultFontFamilyPdf(), Diagnostics::InvalidOperationException);
}

} // namespace

} // namespace text_style_test
} // namespace Kestrova::Shared::Document
