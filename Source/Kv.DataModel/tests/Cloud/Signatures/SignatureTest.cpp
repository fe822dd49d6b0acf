/*
 * Builds signatures through the overloads of Signature::Create and sends them to the cloud's
 * record and back. Scribble supplies the shared geometry, a closed and an open figure, so that the
 * round trip can show both cases. The factory tests check the defaults that each overload fills in
 * and the refusal of negative numbers. The conversion tests go through JSON text and also cover
 * records without annotations or colours.
 */
#include "Kv.DataModel/Cloud/Extensions/UserSignatureExtensions.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace Kestrova {
namespace signature_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using Cloud::Data::User::UserSignatureDto;
using Shared::Types::Color::ColorComponents;

// The triangle's last line returns to its start (0, 0), while the curve runs from (20, 5) to (40,
// 5). The round trip test depends on this difference. Each call builds new geometry, so tests
// share none.
std::shared_ptr<Geo::PathGeometry2D> Scribble()
{
    // One closed triangle and one open curve.
    auto geometry = std::make_shared<Geo::PathGeometry2D>();
    auto triangle = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(0, 0));
    triangle->AppendLine(10, 0);
    triangle->AppendLine(10, 10);
    triangle->AppendLine(0, 0);
    triangle->SetIsClosed(true);
    geometry->Figures().push_back(triangle);
    auto curve = std::make_shared<Geo::PathFigure2D>(Geo::Point2D(20, 5));
    curve->AppendBezier(Geo::Point2D(40, 5), Geo::Point2D(25, 15), Geo::Point2D(35, -5));
    geometry->Figures().push_back(curve);
    return geometry;
}

TEST(SignatureTest, FactoriesGiveEachFormItsStyle)
{
    // An id made by the factory is 32 lowercase hex digits without hyphens or braces.
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    const auto named = Signature::Create(QStringLiteral("Ann Lee"), QStringLiteral("Acme"), Scribble());
    EXPECT_TRUE(hex.match(named->Id()).hasMatch()) << named->Id().toStdString();
    EXPECT_EQ(named->Company(), QStringLiteral("Acme"));
    // No colour was passed, so the fill is the default, opaque black.
    EXPECT_EQ(named->Path()->Fill().Value(), 0xFF000000u);

    const auto titled = Signature::Create(QStringLiteral("Initials"), Scribble(), ColorComponents(0xFF0000FFu), QStringLiteral("t1"));
    EXPECT_EQ(titled->Id(), QStringLiteral("t1"));
    // This form uses its one colour as the fill and draws no stroke.
    EXPECT_EQ(titled->Path()->StrokeThickness(), 0.0f);
    EXPECT_EQ(titled->Path()->Fill().Value(), 0xFF0000FFu);

    const auto stroked = Signature::Create(QStringLiteral("Sig"), Scribble(), ColorComponents(), ColorComponents(0xFF112233u), 1.5);
    ASSERT_TRUE(stroked->Path()->Size());
    // No size was passed: 100 by 40 is what this overload fills in.
    EXPECT_EQ(stroked->Path()->Size()->Width(), 100.0);
    EXPECT_EQ(stroked->Path()->Size()->Height(), 40.0);
    EXPECT_EQ(stroked->Path()->Stroke().Value(), 0xFF112233u);
    EXPECT_EQ(stroked->Path()->Data()->FillRule(), Geo::Enumerations::FillRule2D::Nonzero);
    EXPECT_TRUE(stroked->Company().isEmpty());
}

TEST(SignatureTest, NegativeSizesAndThicknessesAreRefused)
{
    // Each row has a single negative number, so each of the three checks has to throw by itself.
    const struct
    {
        double thickness, width, height;
    } cases[] = {{-1, 10, 10}, {1, -10, 10}, {1, 10, -0.5}};
    for (const auto& c : cases) {
        try {
            Signature::Create(QStringLiteral("n"), QStringLiteral("c"), Scribble(), ColorComponents(), ColorComponents(),
                              c.thickness, c.width, c.height, QStringLiteral("id"));
            FAIL() << c.thickness << " " << c.width << " " << c.height;
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
        }
    }
}

TEST(UserSignatureExtensionsTest, TheCloudRoundTripThroughJsonKeepsGeometryCompanyAndGivesRoundCaps)
{
    // Every value differs from the factory defaults seen above where it can, such as 120 by 48
    // against 100 by 40, so a lost value would show.
    const auto signature = Signature::Create(QStringLiteral("Ann Lee"), QStringLiteral("Acme"), Scribble(),
                                             ColorComponents(0xFF000000u), ColorComponents(0xFF123456u), 2, 120, 48,
                                             QStringLiteral("s1"));
    const UserSignatureDto dto = UserSignatureExtensions::ToCloudDto(*signature);
    ASSERT_EQ(dto.Annotations.size(), 1);
    EXPECT_EQ(dto.Annotations[0].Type, Cloud::Enumerations::CloudAnnotationType::Ink);
    EXPECT_FALSE(dto.IsFavorite);
    // The cloud's y points down.
    EXPECT_EQ(dto.Annotations[0].InkVertices->Figures()[0]->Segments()[1]->Point(), Geo::Point2D(10, -10));

    // Going through text shows that the names and values are enough to rebuild the signature.
    const auto json = nlohmann::json::parse(nlohmann::json(dto).dump());
    EXPECT_EQ(json.at("annotations").at(0).at("type"), "Ink");
    EXPECT_EQ(json.at("annotations").at(0).at("strokeColor"), "FF123456");
    EXPECT_EQ(json.at("annotations").at(0).at("opacity"), 1.0) << "readers of the record see the signature";
    EXPECT_EQ(json.at("company"), "Acme");
    const auto back = UserSignatureExtensions::ToSignature(json.get<UserSignatureDto>());

    EXPECT_EQ(back->Id(), QStringLiteral("s1"));
    EXPECT_EQ(back->Company(), QStringLiteral("Acme"));
    const auto& path = *back->Path();
    // Equal text means that y was flipped back on reading. The coordinates are whole numbers, so
    // rounding in the JSON cannot change them.
    EXPECT_EQ(path.Data()->Abbreviation(), signature->Path()->Data()->Abbreviation());
    EXPECT_TRUE(path.Data()->Figures()[0]->IsClosed());  // its ends meet
    EXPECT_FALSE(path.Data()->Figures()[1]->IsClosed()); // they do not
    // The signature was created without any choice of caps; the round ones come with reading the
    // cloud record.
    EXPECT_EQ(path.StartCap(), Geo::Enumerations::CapStyle::Round);
    EXPECT_EQ(path.EndCap(), Geo::Enumerations::CapStyle::Round);
    EXPECT_EQ(static_cast<double>(path.MiterLimit()), 10.0);
    EXPECT_EQ(path.Stroke().Value(), 0xFF123456u);
    EXPECT_EQ(path.StrokeThickness(), 2.0f);

    // The record for creating a signature is made from the cloud record, not from the signature,
    // and keeps its company and annotation.
    const auto created = UserSignatureExtensions::ToCreateSignatureDto(dto);
    EXPECT_EQ(created.Company, QStringLiteral("Acme"));
    EXPECT_EQ(created.Annotations.size(), 1);
}

// The path is read from an annotation, so a record with just an id cannot become a signature and
// throws.
TEST(UserSignatureExtensionsTest, ARecordWithoutAnnotationsIsRefused)
{
    UserSignatureDto dto;
    dto.Id = QStringLiteral("empty");
    EXPECT_THROW(UserSignatureExtensions::ToSignature(dto), Shared::Diagnostics::ArgumentOutOfRangeException);
}

// Here an annotation exists but its ink is empty, which is accepted: the signature gets geometry
// without figures, not a null pointer. Both absent colours become the value 0, whose alpha is 0
// too.
TEST(UserSignatureExtensionsTest, MissingColoursReadAsTransparent)
{
    const auto json = nlohmann::json::parse(R"({"id":"x","annotations":[{"type":"Ink","inkVertices":[]}]})");
    const auto signature = UserSignatureExtensions::ToSignature(json.get<UserSignatureDto>());
    EXPECT_EQ(signature->Path()->Fill().Value(), 0u);
    EXPECT_EQ(signature->Path()->Stroke().Value(), 0u);
    EXPECT_TRUE(signature->Path()->Data()->Figures().empty());
}

} // namespace

} // namespace signature_test
} // namespace Kestrova
