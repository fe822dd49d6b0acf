/*
 * Covers the conversion between stored signature records and signature objects in both directions.
 * JSON text is first read into a record, which catches wrong types, and the record is then turned
 * into a signature, which catches values out of range. Geometry can come from path text or from
 * plain point lists, and the tests show which of the two is used and what each one can hold.
 */
#include "Kv.DataModel/Signatures/SignatureLocalDataExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Kestrova {
namespace signature_local_data_extensions_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using nlohmann::json;
using Shared::Types::Color::ColorComponents;

// Conversion happens inside get, so a malformed field already throws here, before ToSignature is
// involved.
SignatureLocalStorageDto Parse(const char* text)
{
    return json::parse(text).get<SignatureLocalStorageDto>();
}

TEST(SignatureLocalDataExtensionsTest, AnOlderRecordIsRebuiltFromItsPointsWithoutHyphensInItsId)
{
    // The empty Abbreviation makes the point list the source. Its numbers are read in pairs: (0,
    // 0) is the start, then (10, 0) and (10, 10) become two line segments. Fill 4278190080 is
    // 0xFF000000, opaque black.
    const auto signature = SignatureLocalDataExtensions::ToSignature(Parse(R"({
        "Id": "6f1c-22ab-9d", "Name": "Ann", "Fill": 4278190080, "StrokeThickness": 0,
        "Abbreviation": "", "Data": [[0, 0, 10, 0, 10, 10]]})"));
    EXPECT_EQ(signature->Id(), QStringLiteral("6f1c22ab9d"));
    const auto& geometry = *signature->Path()->Data();
    EXPECT_EQ(geometry.FillRule(), Geo::Enumerations::FillRule2D::Nonzero);
    ASSERT_EQ(geometry.Figures().size(), 1u);
    const auto& figure = *geometry.Figures()[0];
    EXPECT_TRUE(figure.IsClosed());
    EXPECT_TRUE(figure.IsFilled());
    EXPECT_EQ(figure.StartPoint(), Geo::Point2D(0, 0));
    ASSERT_EQ(figure.Segments().size(), 2u);
    EXPECT_EQ(figure.LineCount(), 2u);
    EXPECT_EQ(figure.Segments()[1]->Point(), Geo::Point2D(10, 10));
    EXPECT_EQ(signature->Path()->Stroke().Value(), 0u); // an opaque fill needs no stroke
}

TEST(SignatureLocalDataExtensionsTest, ATransparentFillIsStrokedInBlack)
{
    // Fill 0 has zero alpha, so the shape would be invisible without a stroke; black is supplied
    // and the stored thickness of 1.5 is kept.
    const auto signature = SignatureLocalDataExtensions::ToSignature(
        Parse(R"({"Id": "a", "Fill": 0, "StrokeThickness": 1.5, "Abbreviation": "M 0 0 L 5 5"})"));
    EXPECT_EQ(signature->Path()->Stroke().Value(), 0xFF000000u);
    EXPECT_EQ(signature->Path()->StrokeThickness(), 1.5f);
    EXPECT_EQ(signature->Id(), QStringLiteral("a"));
}

TEST(SignatureLocalDataExtensionsTest, CurvesStayInThePathTextAndOnlyEndPointsInData)
{
    auto geometry = std::make_shared<Geo::PathGeometry2D>();
    auto figure = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(1, 2));
    // The end point is the first argument, followed by the two control points. That is why Data
    // below reads 1, 2, 7, 8 and holds neither (3, 4) nor (5, 6).
    figure->AppendBezier(Geo::Point2D(7, 8), Geo::Point2D(3, 4), Geo::Point2D(5, 6));
    geometry->Figures().push_back(figure);
    const auto signature = Signature::Create(QStringLiteral("Ann"), QStringLiteral("Acme"), geometry,
                                             ColorComponents(0xFF000000u), ColorComponents(), 0, 120, 48,
                                             QStringLiteral("s1"));

    const SignatureLocalStorageDto dto = SignatureLocalDataExtensions::ToSignatureLocalStorage(*signature);
    EXPECT_EQ(dto.Data, (QList<QList<double>>{{1, 2, 7, 8}}));
    EXPECT_EQ(Geo::PathGeometry2D(dto.Abbreviation).CubicBezierCount(), 1u);
    EXPECT_EQ(dto.Width, 120);
    EXPECT_EQ(dto.Height, 48);

    // Saved and read again, nothing is lost.
    const auto back = SignatureLocalDataExtensions::ToSignature(json::parse(json(dto).dump()).get<SignatureLocalStorageDto>());
    EXPECT_EQ(back->Company(), QStringLiteral("Acme"));
    ASSERT_TRUE(back->Path()->Size());
    EXPECT_EQ(back->Path()->Size()->Width(), 120);
    EXPECT_EQ(back->Path()->Size()->Height(), 48);
    // The curve survives because the path text is preferred over Data, which could only have given
    // a straight line.
    EXPECT_EQ(back->Path()->Data()->CubicBezierCount(), 1u);
    EXPECT_EQ(back->Id(), QStringLiteral("s1"));
}

TEST(SignatureLocalDataExtensionsTest, ASignatureWithoutGeometryHasNoData)
{
    Signature signature;
    const auto dto = SignatureLocalDataExtensions::ToSignatureLocalStorage(signature);
    EXPECT_FALSE(dto.Data);
    EXPECT_TRUE(dto.Abbreviation.isEmpty());
    // The key is still written, with a null value, when there is no geometry.
    EXPECT_TRUE(json(dto).at("Data").is_null());
}

TEST(SignatureLocalDataExtensionsTest, BadRecordsAreRefusedClearly)
{
    // These three fail while the record is read: text in place of a number, and a colour component
    // of 300, above the limit of 255.
    EXPECT_THROW(Parse(R"({"Data": [[0, "x"]]})"), Shared::Diagnostics::FormatException);
    EXPECT_THROW(Parse(R"({"Width": "wide"})"), Shared::Diagnostics::FormatException);
    EXPECT_THROW(Parse(R"({"Fill": {"red": 300}})"), Shared::Diagnostics::FormatException);
    // Negative sizes are well-formed numbers, so parsing accepts them and the refusal comes from
    // ToSignature.
    EXPECT_THROW(SignatureLocalDataExtensions::ToSignature(Parse(R"({"StrokeThickness": -1, "Abbreviation": "M 0 0"})")),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(SignatureLocalDataExtensions::ToSignature(Parse(R"({"Width": -5, "Abbreviation": "M 0 0"})")),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
    // Figures without a start point are left out.
    const auto signature = SignatureLocalDataExtensions::ToSignature(Parse(R"({"Data": [[], [3], [1, 1, 2, 2, 9]]})"));
    // The empty list and [3] hold no full point and are skipped. In [1, 1, 2, 2, 9] the start is
    // (1, 1), one line goes to (2, 2), and the unpaired 9 is dropped.
    ASSERT_EQ(signature->Path()->Data()->Figures().size(), 1u);
    EXPECT_EQ(signature->Path()->Data()->Figures()[0]->Segments().size(), 1u);
}

} // namespace

} // namespace signature_local_data_extensions_test
} // namespace Kestrova
