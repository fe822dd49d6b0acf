/*
 * Tests how text boxes and callouts are drawn: which layout box and transform the text gets for
 * each page rotation, what paths a callout consists of, and where a new callout ends. The fixture
 * installs a geometry service that passes each call on to a fake and notes the last text box,
 * transform and crop. A test creates an appearance first and then reads those notes, which the
 * next text or crop overwrites. Apart from that, it looks at the paths and bounds of the result.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Document::Data {
namespace data_text_appearance_test {

namespace {

using Types::Color::ColorComponents;
using Types::Geometry::Dimensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::UFloat;
namespace GeoEnum = Types::Geometry::Enumerations;

// The fake's answers, with the layout box and transform of the last text.
class RecordingGeometryService final : public Services::Geometry::IGeometryService
{
public:
    Rectangle2D ComputeBounds(const Types::Geometry::PathGeometry2D& g, UFloat t) const override { return fake.ComputeBounds(g, t); }
    Rectangle2D ComputeBounds(const Geometry::Elements::Path2D& p) const override { return fake.ComputeBounds(p); }
    Rectangle2D ComputeBounds(const Geometry::Elements::Text2D& t) const override { return fake.ComputeBounds(t); }
    std::shared_ptr<Types::Geometry::PathGeometry2D> CreateCircle(Point2D c, double r) const override { return fake.CreateCircle(c, r); }
    std::shared_ptr<Types::Geometry::PathGeometry2D> CreateText(const QString& text, const QString& family, double size,
                                                                const Dimensions& dimensions, const Matrix2D& transform,
                                                                GeoEnum::VerticalAlignment v, GeoEnum::HorizontalAlignment h,
                                                                GeoEnum::FontWeight w, GeoEnum::FontStyle s,
                                                                GeoEnum::TextDecoration d) const override
    {
        // Noted before the call is passed on. Only the latest text is kept, so a test has to look
        // at it before it creates another one.
        lastBox = dimensions;
        lastTransform = transform;
        return fake.CreateText(text, family, size, dimensions, transform, v, h, w, s, d);
    }
    std::shared_ptr<Types::Geometry::PathGeometry2D> CropGeometry(const Types::Geometry::PathGeometry2D& g,
                                                                  const Rectangle2D& r) const override
    {
        lastCrop = r;
        return fake.CropGeometry(g, r);
    }
    bool DoPolygonsIntersect(const Types::Geometry::Polygon2D& a, const Types::Geometry::Polygon2D& b) const override
    {
        return fake.DoPolygonsIntersect(a, b);
    }
    Rectangle2D MeasureTextSize(const QString& text, const QString& family, double size, double width) const override
    {
        return fake.MeasureTextSize(text, family, size, width);
    }

    Testing::Document::FakeGeometryService fake;
    // Mutable because the interface declares its functions const, while the recorder has to write
    // in them.
    mutable Dimensions lastBox;
    mutable Matrix2D lastTransform;
    mutable Rectangle2D lastCrop;
};

// The test framework builds a new fixture for each test, so no notes are left over from the test
// before.
class DataTextAppearanceTest : public ::testing::Test
{
protected:
    // Drawing finds its geometry service through the static locator, not through an argument, so
    // the recorder has to be installed before any appearance is created.
    void SetUp() override
    {
        Services::ServiceLocator::CanvasServiceLocator::Initialise(
            std::make_shared<Testing::Document::FakeCanvasServiceLocator>(service));
    }

    // Fixes text, font, colours and alignment, so that the box and the rotation are all that
    // varies between calls.
    std::shared_ptr<DataAppearance> Text(const Rectangle2D& bounds, PageRotation rotation)
    {
        return DataAppearance::CreateText(QStringLiteral("Hello"), QStringLiteral("Arial"), UFloat(10),
                                          ColorComponents(0xFF000000U), ColorComponents(0xFFFFFF00U), bounds, rotation,
                                          GeoEnum::VerticalAlignment::Top, GeoEnum::HorizontalAlignment::Left,
                                          GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    }

    // Held by its concrete type, so that the tests can read what was noted.
    std::shared_ptr<RecordingGeometryService> service = std::make_shared<RecordingGeometryService>();
};

TEST_F(DataTextAppearanceTest, TheLayoutBoxIsThePageBoxUprightForTheViewer)
{
    const Rectangle2D bounds(100, 200, 180, 240);
    struct Case
    {
        PageRotation rotation;
        double width;
        double height;
        Point2D layoutTopLeftOnPage;
    };
    // The box is 80 by 40. On a page turned by a quarter, its sides change places in the layout,
    // and the top left for the viewer is another corner: unrotated it is (100, 240), the upper
    // left on the page; turned 90 degrees clockwise, the page's lower left (100, 200) comes to lie
    // there.
    const Case cases[] = {
        {PageRotation::None, 80, 40, {100, 240}},
        {PageRotation::Clockwise90, 40, 80, {100, 200}},
        {PageRotation::Clockwise180, 80, 40, {180, 200}},
        {PageRotation::Clockwise270, 40, 80, {180, 240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rotation));
        const auto appearance = Text(bounds, c.rotation);
        EXPECT_EQ(appearance->Bounds(), bounds);
        ASSERT_EQ(appearance->Paths().size(), 1);
        EXPECT_DOUBLE_EQ(service->lastBox.Width(), c.width);
        EXPECT_DOUBLE_EQ(service->lastBox.Height(), c.height);
        // The layout has its top left at (0, 0), so the transform of that point is where the text
        // starts on the page.
        const auto origin = Point2D(0, 0).Transform(service->lastTransform);
        EXPECT_NEAR(origin.X(), c.layoutTopLeftOnPage.X(), 1e-9);
        EXPECT_NEAR(origin.Y(), c.layoutTopLeftOnPage.Y(), 1e-9);
        // The whole layout box lands on the page box.
        EXPECT_TRUE(Rectangle2D(0, 0, c.width, c.height).Transform(service->lastTransform).Bounds().Equals(bounds, 1e-9));
    }
    // 45 is no quarter turn and must be refused, not drawn as if the page were upright.
    EXPECT_THROW(Text(bounds, static_cast<PageRotation>(45)), Diagnostics::ArgumentOutOfRangeException);

    // Text without any characters is no error: the appearance keeps its box and still has one
    // path.
    const auto empty = DataAppearance::CreateText(QString(), QStringLiteral("Arial"), UFloat(10), {}, {}, bounds,
                                                  PageRotation::None, GeoEnum::VerticalAlignment::Top,
                                                  GeoEnum::HorizontalAlignment::Left, GeoEnum::FontWeight::Normal,
                                                  GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    EXPECT_EQ(empty->Bounds(), bounds);
    EXPECT_EQ(empty->Paths().size(), 1);
}

TEST_F(DataTextAppearanceTest, ACalloutDrawsLeaderBorderAndTextCutToItsClearance)
{
    const Rectangle2D container(100, 100, 200, 150);
    const auto appearance = DataAppearance::CreateCallout(
        QStringLiteral("Note"), QStringLiteral("Arial"), UFloat(12), ColorComponents(0xFF112233U), ColorComponents(0xFFFFFFFFU),
        container, PageRotation::None, {0, 0}, {60, 60}, {100, 125}, GeoEnum::VerticalAlignment::Top,
        GeoEnum::HorizontalAlignment::Left, GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal,
        GeoEnum::TextDecoration::None);
    // The paths come in drawing order: leader, border, text. The lines below rely on the first two
    // positions.
    ASSERT_EQ(appearance->Paths().size(), 3);
    const auto& leader = *appearance->Paths()[0];
    const auto& border = *appearance->Paths()[1];
    EXPECT_FLOAT_EQ(leader.StrokeThickness(), 1.5F);
    EXPECT_FLOAT_EQ(border.StrokeThickness(), 1.5F);
    EXPECT_EQ(border.Fill(), ColorComponents(0xFFFFFFFFU));
    EXPECT_EQ(leader.Data()->Figures().size(), 2U);
    // The text is cropped 2.1 inside the container on each side, so 100 to 200 becomes 102.1 to
    // 197.9. The layout box loses the same on both sides and is 100 - 4.2 = 95.8 wide.
    EXPECT_TRUE(service->lastCrop.Equals(Rectangle2D(102.1, 102.1, 197.9, 147.9), 1e-6));
    EXPECT_NEAR(service->lastBox.Width(), 100 - 4.2, 1e-6);
    // The bounds cover the leader as well as the container, from its start at (0, 0) to the far
    // corner (200, 150).
    EXPECT_TRUE(appearance->Bounds().Contains(Rectangle2D(0, 0, 200, 150)));

    // Start on the knee: no head, no failure.
    const auto headless = DataAppearance::CreateCallout(
        QStringLiteral("Note"), QStringLiteral("Arial"), UFloat(12), {}, {}, container, PageRotation::None, {60, 60},
        {60, 60}, {100, 125}, GeoEnum::VerticalAlignment::Top, GeoEnum::HorizontalAlignment::Left,
        GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    // With start and knee on the same point the first stretch has no direction, yet all three
    // paths must be there.
    ASSERT_EQ(headless->Paths().size(), 3);
}

TEST_F(DataTextAppearanceTest, NewTextBoxesKeepTheirBoundsAndCalloutsEndOnTheNearestSide)
{
    const auto box = DataFreeText::CreateNew(nullptr, QStringLiteral("Hi"), Rectangle2D(0, 0, 50, 20), QStringLiteral("Arial"),
                                             UFloat(10), {}, {}, GeoEnum::VerticalAlignment::Top,
                                             GeoEnum::HorizontalAlignment::Left, GeoEnum::FontWeight::Bold,
                                             GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    EXPECT_EQ(box->Bounds(), Rectangle2D(0, 0, 50, 20));
    EXPECT_EQ(box->Contents(), QStringLiteral("Hi"));
    ASSERT_TRUE(box->Appearance());
    // Tripling the font and rebuilding changes the drawing only. A text box keeps the bounds it
    // was given and does not grow with its text.
    box->SetFontSize(UFloat(30));
    box->RebuildAppearance();
    EXPECT_EQ(box->Bounds(), Rectangle2D(0, 0, 50, 20));

    const auto callout = DataFreeTextCallout::CreateNew(
        nullptr, QStringLiteral("Hi"), QStringLiteral("Arial"), UFloat(16), {}, {}, {0, 0}, {100, 10},
        GeoEnum::LineEndStyle::ArrowOpen, GeoEnum::VerticalAlignment::Top, GeoEnum::HorizontalAlignment::Left,
        GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    // No box is passed in, so it is derived from start, knee and font size: 128 by 64, with its
    // centre at 100 + 12 + 64 = 176.
    EXPECT_TRUE(callout->TextContainer().Equals(Rectangle2D::FromCenter(176, 10, 128, 64), 1e-9));
    // The left side of that box lies at 176 - 64 = 112. It is the side nearest to the knee, and
    // the leader ends in its middle.
    EXPECT_EQ(callout->LineEnd(), Point2D(112, 10));
    EXPECT_EQ(callout->Bounds(), callout->Appearance()->Bounds());
    EXPECT_EQ(callout->LineEndStyle(), GeoEnum::LineEndStyle::ArrowOpen);
}

} // namespace

} // namespace data_text_appearance_test
} // namespace Kestrova::Shared::Document::Data
