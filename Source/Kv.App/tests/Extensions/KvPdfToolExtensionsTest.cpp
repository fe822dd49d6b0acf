/*
 * Checks which usage counters a tool adds to, and in what order. The counters come as a lazy
 * sequence: nothing is computed or logged until it is walked, and each walk does the work again.
 * Where a tool has counters, the group comes first, then the more specific ones, and the general
 * Tool counter closes the list. The log is watched as well, because an unknown dash style warns in
 * the middle of the walk.
 */
#include "Kv.App/Extensions/KvPdfToolExtensions.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova {
namespace kv_pdf_tool_extensions_test {

namespace {

using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using C = CampaignUseCountType;
using T = KvPdfToolType;
using Counts = std::vector<CampaignUseCountType>;

// Builds a tool in which only the type and the dashes vary; the other settings are fixed neutral
// values, so they cannot explain a difference between cases.
std::shared_ptr<KvPdfTool> Tool(T type, std::optional<QList<double>> dashes = std::nullopt)
{
    using namespace Shared::Types;
    // Without dashes this stays a null pointer, while an empty list becomes a pointer to an empty
    // list. The dash test covers both, and they must count the same.
    Shared::Canvas::Tools::Model::DashList list;
    if (dashes)
        list = std::make_shared<const QList<double>>(*dashes);
    return KvPdfTool::Create(type, Numerics::ProportionF(1.0f), Numerics::UFloat(1.0f), Color::ColorComponents(),
                             list, KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Color::ColorComponents(), Numerics::ProportionF(1.0f));
}

class KvPdfToolExtensionsTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // Walks the whole sequence while the caller still holds the tool.
    static Counts CountsOf(const std::shared_ptr<KvPdfTool>& tool)
    {
        return KvPdfToolExtensions::GetCampaignUseCountTypes(*tool).ToVector();
    }
};

TEST_F(KvPdfToolExtensionsTest, CountersOfEachToolKind)
{
    struct Case
    {
        T type;
        Counts expected;
    };
    // The order inside each list is part of the check, since vectors are compared element by
    // element. An arrow, for instance, counts as ToolShape, then ToolShapeArrow, then Tool.
    // PageSelection and AreaSelection count nothing, not even Tool. Tools without a counter of
    // their own, and the bare number 6, count as Tool alone.
    const Case cases[] = {
        {T::Signature, {C::ToolSignature, C::Tool}},
        {T::TextInsert, {C::ToolTextbox, C::Tool}},
        {T::Pen1, {C::ToolPen, C::Tool}},
        {T::Pen2, {C::ToolPen, C::Tool}},
        {T::Eraser, {C::ToolEraser, C::Tool}},
        {T::ShapeArrow, {C::ToolShape, C::ToolShapeArrow, C::Tool}},
        {T::ShapeEllipse, {C::ToolShape, C::ToolShapeEllipse, C::Tool}},
        {T::ShapeLine, {C::ToolShape, C::ToolShapeLine, C::Tool}},
        {T::ShapeRectangle, {C::ToolShape, C::ToolShapeRectangle, C::Tool}},
        {T::ShapePolygon, {C::ToolShape, C::ToolShapePolygon, C::Tool}},
        {T::ShapeRectangleCloud, {C::ToolShape, C::ToolShapeCloud, C::Tool}},
        {T::ShapePolyLine, {C::ToolShape, C::ToolShapePolyline, C::Tool}},
        {T::ImageInsertFromCamera, {C::ToolImage, C::ToolImageFromCamera, C::Tool}},
        {T::ImageInsertFromFile, {C::ToolImage, C::ToolImageFromFile, C::Tool}},
        {T::NoteInsert, {C::ToolStickyNote, C::Tool}},
        {T::SoundInsert, {C::ToolAudioNote, C::Tool}},
        {T::Bookmark, {C::ToolBookmark, C::Tool}},
        {T::TextHighlight, {C::ToolTextReview, C::ToolTextReviewHighlight, C::Tool}},
        {T::TextSquiggly, {C::ToolTextReview, C::ToolTextReviewSquiggle, C::Tool}},
        {T::TextUnderline, {C::ToolTextReview, C::ToolTextReviewUnderline, C::Tool}},
        {T::TextStrikeout, {C::ToolTextReview, C::ToolTextReviewStrikeThrough, C::Tool}},
        {T::LaserPen, {C::ToolLaserPen, C::Tool}},
        {T::Link, {C::ToolHyperlink, C::Tool}},
        {T::MeasureCalibration, {C::ToolMeasure, C::ToolMeasureCalibrate, C::Tool}},
        {T::MeasureLinear, {C::ToolMeasure, C::ToolMeasureLength, C::Tool}},
        {T::MeasureAreaRectangle, {C::ToolMeasure, C::ToolMeasureArea, C::Tool}},
        {T::MeasureAreaPolygon, {C::ToolMeasure, C::ToolMeasurePolygonArea, C::Tool}},
        {T::MeasureLinearPolyLine, {C::ToolMeasure, C::ToolMeasurePolylength, C::Tool}},
        {T::Callout, {C::ToolCallout, C::Tool}},
        {T::HighlightPen, {C::ToolHighlighter, C::Tool}},
        {T::Redaction, {C::Redaction, C::RedactionRectangle, C::Tool}},
        {T::TextRedaction, {C::Redaction, C::TextRedaction, C::Tool}},
        {T::PageSelection, {}},
        {T::AreaSelection, {}},
        {T::Pan, {C::Tool}},
        {T::TextSelect, {C::Tool}},
        {T::RectangleSelect, {C::Tool}},
        {T::TextReviewEraser, {C::Tool}},
        {T::LassoSelect, {C::Tool}},
        {T::Snapshot, {C::Tool}},
        {T::MarkupLibrary, {C::Tool}},
        {static_cast<T>(6), {C::Tool}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountsOf(Tool(c.type)), c.expected) << static_cast<int>(c.type);
}

TEST_F(KvPdfToolExtensionsTest, DashStylesOfTheLineTool)
{
    struct Case
    {
        std::optional<QList<double>> dashes;
        Counts expected;
    };
    // No dashes and an empty list mean a solid line and add no style counter. A known pattern adds
    // two, the specific one before the general ToolShapeLineStyle: 1, 3 gives small dots and then
    // line style, both ahead of Tool.
    const Case cases[] = {
        {std::nullopt, {C::ToolShape, C::ToolShapeLine, C::Tool}},
        {QList<double>{}, {C::ToolShape, C::ToolShapeLine, C::Tool}},
        {QList<double>{1, 3},
         {C::ToolShape, C::ToolShapeLine, C::ToolShapeLineStyleSmallDots, C::ToolShapeLineStyle, C::Tool}},
        {QList<double>{4, 2},
         {C::ToolShape, C::ToolShapeLine, C::ToolShapeLineStyleSmallBrokenLine, C::ToolShapeLineStyle, C::Tool}},
        {QList<double>{14, 7},
         {C::ToolShape, C::ToolShapeLine, C::ToolShapeLineStyleLargeBrokenLine, C::ToolShapeLineStyle, C::Tool}},
        {QList<double>{9, 4, 1, 4},
         {C::ToolShape, C::ToolShapeLine, C::ToolShapeLineStyleAlternatingBrokenLine, C::ToolShapeLineStyle, C::Tool}},
    };
    const auto sink = AttachSink();
    for (const Case& c : cases)
        EXPECT_EQ(CountsOf(Tool(T::ShapeLine, c.dashes)), c.expected);
    // Known patterns and solid lines must not log anything; the warning belongs to patterns that
    // match nothing.
    EXPECT_TRUE(sink->Entries.empty());
}

TEST_F(KvPdfToolExtensionsTest, AnUnknownDashStyleWarnsBeforeTool)
{
    const auto sink = AttachSink();
    // The pattern 2, 5 matches no known style. Asking for the counters is not enough to log the
    // warning, because the sequence has not been walked yet.
    const auto counts = KvPdfToolExtensions::GetCampaignUseCountTypes(*Tool(T::ShapeLine, QList<double>{2, 5}));
    EXPECT_TRUE(sink->Entries.empty());

    // Stores each counter with the number of log entries at the moment it is handed out, which
    // shows where in the walk the warning falls.
    std::vector<std::pair<C, size_t>> seen;
    for (C counter : counts.Enumerate())
        seen.emplace_back(counter, sink->Entries.size());
    // The general style counter is still given, only the specific one is missing. The log is empty
    // up to that point and holds one entry when Tool arrives, so the warning is written between
    // the two.
    const std::vector<std::pair<C, size_t>> expected = {
        {C::ToolShape, 0}, {C::ToolShapeLine, 0}, {C::ToolShapeLineStyle, 0}, {C::Tool, 1}};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Message, QStringLiteral("Can't find metric to record for dash style"));
    // The dashes are logged as readable text, so the unmatched pattern can be told from the entry.
    EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("DashStyle")), QStringLiteral("2, 5"));
    EXPECT_EQ(sink->Entries[0].Member, QStringLiteral("GetCampaignUseCountTypes"));

    // A second walk runs the same steps again and so logs a second warning.
    counts.ToVector();
    EXPECT_EQ(sink->Entries.size(), 2u);
}

} // namespace

} // namespace kv_pdf_tool_extensions_test
} // namespace Kestrova
