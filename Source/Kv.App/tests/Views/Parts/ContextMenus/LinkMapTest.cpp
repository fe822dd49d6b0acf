/*
 * Checks how LinkMap reads a link's stroke and how it turns a requested change into an edit
 * record. MapOf wraps a FakeLink with a chosen colour, thickness and style, a Create call on the
 * map returns a general argument pointer, and Link casts that to the link record whose fields are
 * compared. A field left empty in the record means that nothing is to change, so many checks are
 * about whether a field is set at all.
 */
#include "Kv.App/Views/Parts/ContextMenus/LinkMap.h"

#include "KvTesting/Document/MemoryMarkup.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace link_map_test {

namespace {

using Shared::Document::Enumerations::LinkAnnotationBorderStyle;
using Shared::Types::Color::ColorComponents;

// A link whose stroke the test sets.
class FakeLink final : public Testing::Document::MemoryMarkup, public virtual Shared::Document::Annotations::IDocumentLink
{
public:
    FakeLink(ColorComponents color, float thickness, LinkAnnotationBorderStyle style)
        : MemoryMarkup(AnnotationType::Link), _color(color), _thickness(thickness), _style(style)
    {
        // A fixed id lets a test see that the edit record names the link it was made from.
        SetId(QStringLiteral("link-1"));
    }

    // From here on, the stroke colour, thickness and border style are the values given to the
    // constructor; the other answers are constants that fill out the interface.
    Shared::Document::Enumerations::LinkType LinkType() const override { return Shared::Document::Enumerations::LinkType::Website; }
    QUrl Uri() const override { return QUrl(QStringLiteral("https://example.org")); }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return nullptr; }
    std::optional<std::int32_t> TargetPageNumber() const override { return std::nullopt; }
    ColorComponents StrokeColor() const override { return _color; }
    float StrokeThickness() const override { return _thickness; }
    QList<double> DashedPattern() const override { return {}; }
    LinkAnnotationBorderStyle BorderStyle() const override { return _style; }
    Shared::Types::Geometry::Rectangle2D DestinationArea() const override { return {}; }
    Shared::Document::Enumerations::LinkHighLight HighLightMode() const override
    {
        return Shared::Document::Enumerations::LinkHighLight::None;
    }

private:
    ColorComponents _color;
    float _thickness;
    LinkAnnotationBorderStyle _style;
};

// The link's own record behind the map's answer.
std::shared_ptr<Shared::Document::EditArgs::PdfLinkEditArgs> Link(const AnnotationEditArgsPtr& args)
{
    // The cast gives null for a record of another kind, and the expectation then fails the calling
    // test.
    auto link = std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfLinkEditArgs>(args);
    EXPECT_TRUE(link);
    return link;
}

// The default colour is packed with alpha first: 0x80, then red 0x33, green 0x66 and blue 0x99. An
// alpha other than 0xFF makes it visible when a colour change loses it.
LinkMap MapOf(ColorComponents color = ColorComponents(0x80336699u), float thickness = 2,
              LinkAnnotationBorderStyle style = LinkAnnotationBorderStyle::Solid)
{
    return LinkMap(std::make_shared<FakeLink>(color, thickness, style));
}

TEST(LinkMapTest, ReadsTheLinksStroke)
{
    const LinkMap map = MapOf();
    EXPECT_EQ(map.GetStrokeColor(), (ColorBytes{0x33, 0x66, 0x99}));
    // The alpha byte 0x80 is 128, so the opacity is 128 / 255, about 0.502 and not exactly one
    // half.
    EXPECT_DOUBLE_EQ(map.GetStrokeOpacity(), 0x80 / 255.0);
    EXPECT_EQ(map.GetBorderStyle(), LinkAnnotationBorderStyle::Solid);
    EXPECT_DOUBLE_EQ(map.GetThicknessSize(), 2);
}

TEST(LinkMapTest, RefusesAMissingLink)
{
    try {
        LinkMap map(nullptr);
        // Reached when the constructor does not throw. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "a map without a link";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("source"));
    }
}

// Pure red keeps the link's alpha and becomes 0x80FF0000. Asking for the colour the link already
// has gives a record without changes.
TEST(LinkMapTest, ColourChangesKeepTheAlphaAndAreSetOnlyWhenTheyChange)
{
    const LinkMap map = MapOf();
    const auto changed = Link(map.CreateStrokeColorChangeArgs(0xFF, 0, 0));
    ASSERT_TRUE(changed->Color);
    EXPECT_EQ(changed->Color->Value(), 0x80FF0000u);
    EXPECT_EQ(changed->Id(), QStringLiteral("link-1"));
    EXPECT_FALSE(Link(map.CreateStrokeColorChangeArgs(0x33, 0x66, 0x99))->HasChanges());
}

TEST(LinkMapTest, OpacityBecomesTheAlphaRoundedToNearest)
{
    // An empty colour stands for a record that sets none. The opacity is scaled by 255, raised by
    // 0.5 and truncated: 1.0 gives 255.5 and so 0xFF, 0.0 gives 0.5 and so 0x00. In the last row
    // the leading 0x33 is the new alpha, and the 0x33 after it is the unchanged red.
    const struct
    {
        double opacity;
        std::optional<std::uint32_t> color;
    } cases[] = {
        {1.0, 0xFF336699u},
        {0.0, 0x00336699u},
        {0.5, std::nullopt}, // 127.5 + 0.5 truncates to 128, the alpha it has
        {0.2, 0x33336699u},  // 51.5 truncates to 51
    };
    const LinkMap map = MapOf();
    for (const auto& c : cases) {
        const auto args = Link(map.CreateStrokeOpacityChangeArgs(c.opacity));
        ASSERT_EQ(args->Color.has_value(), c.color.has_value()) << c.opacity;
        // An empty optional must not be dereferenced, so the value is compared just in the rows
        // that expect one.
        if (c.color) {
            EXPECT_EQ(args->Color->Value(), *c.color) << c.opacity;
        }
    }
}

// Tries one value past each end of the range. The parameter name and the message are compared too,
// so changing either in LinkMap breaks this test.
TEST(LinkMapTest, OpacityOutsideZeroToOneIsRefused)
{
    const LinkMap map = MapOf();
    for (const double opacity : {1.2, -0.1}) {
        try {
            Link(map.CreateStrokeOpacityChangeArgs(opacity));
            FAIL() << opacity;
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
            EXPECT_EQ(e.Message(), QStringLiteral("Value must be between 0 and 1."));
        }
    }
}

// Unlike colour, the style is set even when it equals the current one, as the Solid row shows.
// None also sets the thickness to 0, while the other styles leave the thickness out. Dashed brings
// the pattern 2, 4 and the rest an empty pattern.
TEST(LinkMapTest, BorderStylesAlwaysSetTheStyleAndItsPattern)
{
    const struct
    {
        LinkAnnotationBorderStyle style;
        QList<double> pattern;
        std::optional<double> thickness;
    } cases[] = {
        {LinkAnnotationBorderStyle::None, {}, 0.0},
        {LinkAnnotationBorderStyle::Solid, {}, std::nullopt},
        {LinkAnnotationBorderStyle::Dashed, {2, 4}, std::nullopt},
        {LinkAnnotationBorderStyle::Underline, {}, std::nullopt},
    };
    const LinkMap map = MapOf();
    for (const auto& c : cases) {
        const auto args = Link(map.CreateBorderStyleChangeArgs(c.style));
        EXPECT_EQ(args->BorderStyle, c.style);
        EXPECT_EQ(args->DashedPattern, c.pattern);
        EXPECT_EQ(args->Thickness, c.thickness) << static_cast<int>(c.style);
    }
}

TEST(LinkMapTest, ThicknessIsComparedInSinglePrecision)
{
    const LinkMap map = MapOf();
    EXPECT_FALSE(Link(map.CreateThicknessChangeArgs(2.0000000001))->Thickness);
    EXPECT_EQ(Link(map.CreateThicknessChangeArgs(3))->Thickness, 3.0);
}

} // namespace

} // namespace link_map_test
} // namespace Kestrova
