#include "Kv.App/Extensions/IDocumentMarkupExtensions.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkup.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryShape.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace i_document_markup_extensions_test {

namespace {

using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Kestrova::Testing::Document::MemoryFreeText;
using Kestrova::Testing::Document::MemoryLine;
using Kestrova::Testing::Document::MemoryMarkup;
using Kestrova::Testing::Document::MemoryShape;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Enumerations::LineEndStyle;

template <typename T>
std::shared_ptr<T> Create(AnnotationType type)
{
    auto created = std::dynamic_pointer_cast<T>(CreateMemoryAnnotation(type));
    EXPECT_NE(created, nullptr);
    return created;
}

TEST(IDocumentMarkupExtensionsTest, ToolTypesFollowTheMarkupsMarks)
{
    auto rectangle = Create<MemoryShape>(AnnotationType::Rectangle);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*rectangle), KvPdfToolType::ShapeRectangle);
    rectangle->SetMeasure(Shared::Document::Data::DataMeasure());
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*rectangle), KvPdfToolType::MeasureAreaRectangle);
    rectangle->SetIsCloudy(true); // cloudy wins over the measure
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*rectangle), KvPdfToolType::ShapeRectangleCloud);

    auto line = Create<MemoryLine>(AnnotationType::Line);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*line), KvPdfToolType::ShapeLine);
    line->SetStyles(LineEndStyle::None, LineEndStyle::ArrowOpen);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*line), KvPdfToolType::ShapeArrow);
    line->SetMeasure(Shared::Document::Data::DataMeasure());
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*line), KvPdfToolType::MeasureLinear);

    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*Create<MemoryMarkup>(AnnotationType::Note)),
              KvPdfToolType::NoteInsert);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*Create<MemoryMarkup>(AnnotationType::Path)), KvPdfToolType::Pen1);
    try {
        IDocumentMarkupExtensions::ToKvPdfToolType(*Create<MemoryMarkup>(AnnotationType::EraseContent));
        FAIL();
    } catch (const Shared::Diagnostics::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("EraseContent is not a supported markup type."));
    }
}

TEST(IDocumentMarkupExtensionsTest, IconColours)
{
    auto text = Create<MemoryFreeText>(AnnotationType::FreeText);
    text->SetColors(ColorComponents(10, 20, 30, 200), ColorComponents(0, 0, 0, 0));
    const auto [first, second] = IDocumentMarkupExtensions::ToolIconColorComponents(*text);
    EXPECT_EQ(first.Value(), 0xFF0A141Eu); // a transparent background shows the text colour twice
    EXPECT_EQ(second.Value(), 0xFF0A141Eu);

    auto path = Create<MemoryShape>(AnnotationType::Path);
    path->SetFillColor(ColorComponents(255, 0, 0, 255));
    path->SetStrokeColor(ColorComponents(0u));
    const auto [pathFirst, pathSecond] = IDocumentMarkupExtensions::ToolIconColorComponents(*path);
    EXPECT_EQ(pathFirst.Value(), 0xFF000000u);
    EXPECT_EQ(pathSecond.Value(), 0xFFFF0000u);

    auto preview = Create<MemoryShape>(AnnotationType::RedactionPreview);
    preview->SetStrokeColor(ColorComponents(0, 0, 255, 255));
    EXPECT_EQ(IDocumentMarkupExtensions::ToolIconColorComponents(*preview).second.Value(), 0x800000FFu);
}

} // namespace

} // namespace i_document_markup_extensions_test
} // namespace Kestrova
