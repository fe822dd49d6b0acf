/*
 * Pins the defaults, cloning rules, visibility checks and bounds of the path and text elements.
 * Path2D keeps its shape in a shared geometry object next to its transform, while Text2D keeps a
 * list of runs, and that difference decides what a clone with a matrix changes: the figures of a
 * path, but the transform of a text. Bounds are not worked out from the element alone; they go
 * through a geometry service that has to be installed in the static CanvasServiceLocator first.
 */
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Elements/VectorElement2DExtensions.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Document::Geometry::Elements {
namespace vector_elements_test {

namespace {

using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::UDouble;
using Types::Numerics::UFloat;

TEST(VectorElementsTest, ANewPathHasTheDefaultStyle)
{
    const Path2D path;
    EXPECT_EQ(path.Type(), VectorElementType::Path);
    EXPECT_EQ(static_cast<double>(path.MiterLimit()), 10.0);
    EXPECT_TRUE(path.Transform().IsIdentity());
    EXPECT_EQ(path.StartCap(), Types::Geometry::Enumerations::CapStyle::Flat);
    EXPECT_EQ(path.EndCap(), Types::Geometry::Enumerations::CapStyle::Flat);
    EXPECT_EQ(path.LineJoin(), Types::Geometry::Enumerations::LineJoin::Miter);
    // No dash pattern means an unset value here, which is a different state from a pattern that is
    // set to an empty list.
    EXPECT_FALSE(path.DashedPattern());
    EXPECT_EQ(path.Stroke(), ColorComponents());
    EXPECT_EQ(path.Fill(), ColorComponents());
    EXPECT_FALSE(path.Size());
    EXPECT_FALSE(path.SeparateBorder());
}

TEST(VectorElementsTest, AMiterLimitBelowOneIsRefused)
{
    Path2D path;
    try {
        path.SetMiterLimit(UDouble(0.5));
        FAIL() << "0.5 was accepted";
    } catch (const Diagnostics::ArgumentOutOfRangeException& error) {
        // The reported name is that of the property, not of a setter argument, and callers may
        // compare it as text.
        EXPECT_EQ(error.ParamName(), QStringLiteral("MiterLimit"));
    }
    // The limit itself is allowed: 1.0 is the smallest accepted value.
    path.SetMiterLimit(UDouble(1.0));
    EXPECT_EQ(static_cast<double>(path.MiterLimit()), 1.0);
}

TEST(VectorElementsTest, TextIsItsRunsJoined)
{
    Text2D text;
    text.SetText(QStringLiteral("ab"));
    EXPECT_EQ(text.Text(), QStringLiteral("ab"));
    // SetText replaces the content with a single run at the origin, and a null string leaves no
    // run at all instead of one empty run. Code that reads Runs()[0] must therefore check for an
    // empty list.
    ASSERT_EQ(text.Runs().size(), 1);
    EXPECT_EQ(text.Runs()[0].Offset, Types::Geometry::Point2D(0, 0));
    text.SetText(QString());
    EXPECT_TRUE(text.Runs().isEmpty());
    EXPECT_EQ(text.Text(), QStringLiteral(""));
}

TEST(VectorElementsTest, AClonedTextIsOneRunWithTheDefaultsOfWhatIsNotCopied)
{
    Text2D text;
    text.Runs().append({QStringLiteral("a"), {0, 0}});
    // The second run has its own offset so that the clone below shows what is lost: the texts are
    // joined to "ab" in one run, and the offset (0, -12) is gone.
    text.Runs().append({QStringLiteral("b"), {0, -12}});
    text.SetFontWeight(700);
    text.SetFontFamily(QStringLiteral("Arial"));
    text.SetFontSize(UFloat(12.0f));
    text.SetCharacterSpacing(3);
    text.SetMiterLimit(UDouble(4));
    text.SetTransform(Matrix2D::CreateTranslation(5, 5));

    const auto clone = text.CloneTyped();
    ASSERT_EQ(clone->Runs().size(), 1);
    EXPECT_EQ(clone->Runs()[0].Text, QStringLiteral("ab"));
    // Weight, character spacing and miter limit were set to 700, 3 and 4 above, yet the clone has
    // the defaults 400, 0 and 10. Font family and transform do carry over. If cloning starts to
    // copy one of the former, this test has to change with it.
    EXPECT_EQ(clone->FontWeight(), 400);
    EXPECT_EQ(clone->CharacterSpacing(), 0.0f);
    EXPECT_EQ(static_cast<double>(clone->MiterLimit()), 10.0);
    EXPECT_EQ(clone->FontFamily(), QStringLiteral("Arial"));
    EXPECT_EQ(clone->Transform(), text.Transform());

    const auto moved = std::dynamic_pointer_cast<Text2D>(text.Clone(Matrix2D::CreateTranslation(10, 0)));
    ASSERT_TRUE(moved);
    // The matrix is combined with the existing transform, (5, 5) + (10, 0) = (15, 5), and the run
    // stays at its offset. Two translations give the same product either way round, so this does
    // not pin the order of multiplication.
    EXPECT_EQ(moved->Transform(), Matrix2D::CreateTranslation(15, 5));
    EXPECT_EQ(moved->Runs()[0].Offset, Types::Geometry::Point2D(0, 0));
}

TEST(VectorElementsTest, AClonedPathMovesItsFiguresAndKeepsItsTransform)
{
    Path2D path;
    path.SetData(std::make_shared<PathGeometry2D>(QStringLiteral("M0,0 L10,0")));
    path.SetTransform(Matrix2D::CreateScale(2));
    path.SetSeparateBorder(true);
    path.SetDashedPattern(QList<double>{2, 1});

    const auto moved = path.CloneTyped(Matrix2D::CreateTranslation(5, 5));
    // Here the matrix goes into the points: (0, 0) and (10, 0) become (5, 5) and (15, 5), while
    // the scale by 2 stays as it was. Applying it to the transform as well would move the path
    // twice. The expected text comes from a parsed path, so both sides share one number format.
    EXPECT_EQ(moved->Data()->Abbreviation(), PathGeometry2D(QStringLiteral("M5,5 L15,5")).Abbreviation());
    EXPECT_EQ(moved->Transform(), path.Transform());
    // SeparateBorder was set to true and is not carried over, unlike the dash pattern.
    EXPECT_FALSE(moved->SeparateBorder());
    EXPECT_EQ(moved->DashedPattern(), path.DashedPattern());
    const auto copy = path.CloneTyped();
    // Without a matrix the clone still gets a geometry object of its own, with equal content.
    EXPECT_NE(copy->Data(), path.Data());
    EXPECT_EQ(copy->Data()->Abbreviation(), path.Data()->Abbreviation());
}

TEST(VectorElementsTest, StrokeAndFillShowOnlyWhenVisible)
{
    struct Case
    {
        const char* name;
        float thickness;
        std::uint32_t stroke;
        std::uint32_t fill;
        bool hasStroke;
        bool hasFill;
    };
    // Colours are ARGB with alpha in the top byte. A stroke needs both a thickness above 0 and a
    // non-zero alpha, while a fill needs only the alpha. The last row shows that an alpha of 1 out
    // of 255 already counts as visible.
    const Case cases[] = {
        {"no thickness", 0, 0xFF000000u, 0x00FFFFFFu, false, false},
        {"transparent stroke", 2, 0x00000000u, 0xFF000000u, false, true},
        {"visible", 2, 0x80000000u, 0x01000000u, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Path2D path;
        path.SetStrokeThickness(UFloat(c.thickness));
        path.SetStroke(ColorComponents(c.stroke));
        path.SetFill(ColorComponents(c.fill));
        EXPECT_EQ(VectorElement2DExtensions::HasStroke(path), c.hasStroke);
        EXPECT_EQ(VectorElement2DExtensions::HasFill(path), c.hasFill);
    }
}

TEST(VectorElementsTest, BoundsComeFromTheInstalledGeometryService)
{
    EXPECT_THROW(Services::ServiceLocator::CanvasServiceLocator::Initialise(nullptr), Diagnostics::ArgumentNullException);
    // Must run before the first ComputeBounds call, which takes no service argument and finds it
    // through the locator.
    Testing::Document::FakeCanvasServiceLocator::Install();
    Path2D path;
    path.SetData(std::make_shared<PathGeometry2D>(QStringLiteral("M0,0 L10,0 L10,10")));
    path.SetStrokeThickness(UFloat(2.0f));
    path.SetTransform(Matrix2D::CreateTranslation(100, 0));
    const auto bounds = path.ComputeBounds();
    // Half of the stroke of 2 is added on each side: 0 - 1 = -1. On the right the translation
    // comes on top, 10 + 1 + 100 = 111.
    EXPECT_DOUBLE_EQ(bounds.MinY(), -1.0);
    EXPECT_DOUBLE_EQ(bounds.MaxX(), 111.0);
    Text2D text;
    text.SetText(QStringLiteral("abcd"));
    text.SetFontSize(UFloat(10.0f));
    const auto textBounds = text.ComputeBounds();
    // The fake service counts half the font size per character: 4 * 0.5 * 10 = 20.
    EXPECT_DOUBLE_EQ(textBounds.MaxX(), 20.0);
    EXPECT_NEAR(textBounds.MaxY(), 11.2, 1e-6);
}

} // namespace

} // namespace vector_elements_test
} // namespace Kestrova::Shared::Document::Geometry::Elements
