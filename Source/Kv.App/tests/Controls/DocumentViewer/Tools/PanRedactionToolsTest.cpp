/*
 * Exercises the pan and redaction tools with scripted pointer input and waits that the tests
 * advance by hand. Both tools pick a mode from how long the pointer rests and what lies under it:
 * a pan can turn into a rectangle or text selection, and a redaction can mark text or draw a
 * rectangle. The text modes need the page's text to be extracted already, so tests that want them
 * hover once, let the extraction finish and move again. Results are read from the tool's mode, the
 * cursor, the fake viewer and the page's annotations.
 */
#include "ViewerToolBench.h"

#include "Kv.App/Controls/DocumentViewer/Tools/HighlighterCursor.h"
#include "Kv.App/Controls/DocumentViewer/Tools/PanTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/RedactionTool.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Canvas.Tools/CustomCursorExtensions.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include <gtest/gtest.h>

namespace Kestrova::Controls::Testing {
namespace pan_redaction_tools_test {

namespace {

using Shared::Document::Annotations::AnnotationType;
using CursorState = PanTool::PanToolCursorState;

// By these figures a letter and the gap between words are each 5 units wide, so x 101 and 124 lie
// in the first and last letters of "alpha", and 149 in the last letter of "beta".
void OneLine(ViewerBench& v)
{
    // "alpha" 100-125, "beta" 130-150, y 700-710.
    v.SetText({{700, {"alpha", "beta"}}});
}

// Moves once to start the page's text extraction and waits for it.
void Extracted(ViewerBench& v, Shared::Canvas::Tools::ToolBase& tool)
{
    // The point is far from the line at y 700-710, so this move cannot count as a rest over text.
    v.Move(tool, Point2D(400, 400));
    v.bench.RunUntil([&] { return v.MemoryPage().ExtractTextCalls() > 0; });
    // The call counter shows that extraction was asked for, not that the tool has its result, so
    // further events are run to let it arrive.
    v.bench.RunEvents(20);
}

// The two factories keep a plain pointer to the bench and use it when the tool asks for a nested
// tool. Declare the bench before the tool, so that the tool is destroyed first.
std::shared_ptr<PanTool> MakePan(ViewerBench& v)
{
    auto* bench = &v;
    return std::make_shared<PanTool>(
        v.bench.icons, v.canvas,
        [bench] {
            return std::make_shared<TextSelectTool>(bench->bench.icons, bench->bench.settings,
                                                    bench->bench.EraserFactory(), bench->canvas);
        },
        [bench](bool selectionOnly) {
            return std::make_shared<RectangleSelectionTool>(bench->bench.icons, bench->geometry, bench->canvas,
                                                            bench->settings, bench->bench.settings,
                                                            bench->bench.EraserFactory(), selectionOnly);
        });
}

// The offset starts at 500 on both axes. A delta of 50 at a scale of 1.5 gives 500 - 75 = 425, and
// with Shift 500 - 1875 = -1375, so the expected offset is not clamped at zero.
TEST(PanToolTest, DraggingScrollsByTheDeltaTimesTheDpiScaleAndShiftGoesTwentyFiveTimesFurther)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        double expectedX;
    };
    for (const auto& c : {Case{{}, 500 - 50 * 1.5}, Case{Qt::ShiftModifier, 500 - 50 * 1.5 * 25}}) {
        // Each case gets its own bench, because the scroll offset and the list of drags carry over
        // between presses.
        ViewerBench v;
        auto tool = MakePan(v);
        ASSERT_TRUE(v.Press(*tool, Point2D(100, 100)));
        ASSERT_EQ(v.world.drags.size(), 1u);
        // The drag's callback is called directly, so the scroll depends on this delta and not on a
        // pointer move.
        v.world.drags[0]->delta(QPointF(50, 0), c.modifiers);
        EXPECT_DOUBLE_EQ(v.world.viewer->scrollOffset.x(), c.expectedX);
        EXPECT_DOUBLE_EQ(v.world.viewer->scrollOffset.y(), 500);
        EXPECT_EQ(v.world.cursor, ToolCursors::PanHold);
        // Completion has to end the drag on both sides: the viewer's drag object is disposed and
        // the tool stops reporting a drag.
        v.world.drags[0]->completed();
        EXPECT_TRUE(v.world.drags[0]->disposed);
        EXPECT_FALSE(tool->IsDragging());
    }
}

// The 5 unit move at 500 ms restarts the 750 ms wait. At 1000 ms in all, just 500 ms have passed
// since that move and the pan still holds; the last 250 ms complete the wait.
TEST(PanToolTest, HoldingStillFor750MsTurnsTheNextMoveIntoARectangleSelection)
{
    ViewerBench v;
    auto tool = MakePan(v);
    ASSERT_TRUE(v.Press(*tool, Point2D(100, 100), Pen()));
    // Small moves restart the wait.
    v.Advance(500);
    v.Move(*tool, Point2D(105, 100), Pen());
    v.Advance(500);
    EXPECT_EQ(tool->CursorState(), CursorState::PanHold);
    v.Advance(250);
    EXPECT_EQ(tool->CursorState(), CursorState::RectSelect);
    EXPECT_EQ(v.world.cursor, ToolCursors::Cross);

    // The mode has changed but the viewer's drag is still open; this first move afterwards
    // disposes it and starts the rectangle.
    v.Move(*tool, Point2D(110, 110), Pen());
    EXPECT_TRUE(v.world.drags[0]->disposed);
    v.Move(*tool, Point2D(200, 200), Pen());
    v.Release(*tool, Point2D(200, 200), Pen());
    v.bench.RunEvents(10);
    ASSERT_FALSE(v.bench.Page()->bands.empty());
    EXPECT_TRUE(v.bench.Page()->bands.back()->finished);
    // The left edge sits at page x 110, where the first move after the hold fell, and not at the
    // press at 100. The band is placed in item coordinates, so the page value is mapped before
    // comparing.
    EXPECT_NEAR(v.bench.Page()->bands.back()->placed.left(), v.bench.Page()->PageToItem().map(QPointF(110, 0)).x(), 1e-9);
    EXPECT_EQ(tool->CursorState(), CursorState::Pan);
}

// The pointer travels 11 units, just past the limit, which stops the hold timer for good: 1000 ms
// more, well over the 750 ms hold, leaves the pan as it was.
TEST(PanToolTest, AMoveOfMoreThanTenPixelsKeepsThePan)
{
    ViewerBench v;
    auto tool = MakePan(v);
    v.Press(*tool, Point2D(100, 100), Pen());
    v.Move(*tool, Point2D(111, 100), Pen());
    EXPECT_FALSE(tool->IsHoldTimerRunning());
    v.Advance(1000);
    EXPECT_EQ(tool->CursorState(), CursorState::PanHold);
}

// The press is reported as unhandled and leaves nothing behind: no drag is started and no hold
// timer runs.
TEST(PanToolTest, TouchIsLeftToTheViewer)
{
    ViewerBench v;
    auto tool = MakePan(v);
    EXPECT_FALSE(v.Press(*tool, Point2D(100, 100), Touch()));
    EXPECT_TRUE(v.world.drags.empty());
    EXPECT_FALSE(tool->IsHoldTimerRunning());
}

// A link with a page number shows "Page 4" and one with a uri shows that address. The last point,
// (400, 500), is outside both rectangles, so the text and the cursor must both go back.
TEST(PanToolTest, ALinkShowsItsDestinationAndMovingOffEmptiesIt)
{
    ViewerBench v;
    auto link = std::make_shared<TestLink>();
    link->targetPageNumber = 4;
    Place(v.MemoryPage(), link, Rectangle2D(100, 100, 200, 120), QStringLiteral("link"));
    auto web = std::make_shared<TestLink>();
    web->uri = QUrl(QStringLiteral("https://example.org/a"));
    Place(v.MemoryPage(), web, Rectangle2D(100, 300, 200, 320), QStringLiteral("web"));
    v.bench.Annotations();
    auto tool = MakePan(v);

    v.Move(*tool, Point2D(150, 110));
    EXPECT_EQ(v.world.viewer->hyperlinkDestination, QStringLiteral("Page 4"));
    EXPECT_EQ(tool->CursorState(), CursorState::Link);
    EXPECT_EQ(v.world.cursor, ToolCursors::Pin);
    v.Move(*tool, Point2D(150, 310));
    EXPECT_EQ(v.world.viewer->hyperlinkDestination, QStringLiteral("https://example.org/a"));
    v.Move(*tool, Point2D(400, 500));
    EXPECT_EQ(v.world.viewer->hyperlinkDestination, QString());
    EXPECT_EQ(tool->CursorState(), CursorState::Pan);
    EXPECT_EQ(v.world.cursor, ToolCursors::PanHand);
}

TEST(PanToolTest, RestingOverTextTurnsThePressIntoATextSelectionOnceTheTextIsExtracted)
{
    ViewerBench v;
    OneLine(v);
    auto tool = MakePan(v);
    // The first hover starts the extraction and finds no text yet.
    v.Move(*tool, Point2D(110, 705));
    // This wait is longer than the 250 ms rest, so the unchanged mode is due to the missing text
    // and not to a short wait.
    v.Advance(300);
    EXPECT_EQ(tool->CursorState(), CursorState::Pan);
    ASSERT_TRUE(v.bench.RunUntil([&] { return v.MemoryPage().ExtractTextCalls() == 1; }));
    v.bench.RunEvents(20);

    // A new move is needed to start the countdown now that the text is known. The mode holds at
    // 249 ms and changes at 250.
    v.Move(*tool, Point2D(111, 705));
    v.Advance(249);
    EXPECT_EQ(tool->CursorState(), CursorState::Pan);
    v.Advance(1);
    EXPECT_EQ(tool->CursorState(), CursorState::TextSelect);
    EXPECT_EQ(v.world.cursor, ToolCursors::IBeam);

    ASSERT_TRUE(v.Press(*tool, Point2D(101, 705)));
    // No viewer drag exists, so the press went to the text selection and not to a pan.
    EXPECT_TRUE(v.world.drags.empty());
    v.Move(*tool, Point2D(124, 705));
    v.Release(*tool, Point2D(124, 705));
    v.bench.RunEvents(10);
    ASSERT_EQ(v.canvas->SelectedText().Count(), 1);
    EXPECT_EQ(v.canvas->SelectedText().At(0)->ToString(), QStringLiteral("alpha"));
    // The count stood at 1 after the hover, so exactly one more extraction took place by the end
    // of the selection.
    EXPECT_EQ(v.MemoryPage().ExtractTextCalls(), 2);
}

// Qt reports a cursor made from a pixmap as BitmapCursor, so a fallback to a standard shape would
// fail here. The hot spots are pixel positions within the 32 by 32 image.
TEST(PanToolTest, TheHandAndHighlighterCursorsAreImageCursorsWithTheirHotSpots)
{
    ASSERT_TRUE(PanTool::RegisterCursors());
    ASSERT_TRUE(HighlighterCursor::Register());
    Kestrova::Testing::QuickWindow window(100, 100);
    for (const auto& [type, hotSpot] : {std::pair{Shared::Canvas::Tools::CustomCursorType::PanHand, QPoint(16, 15)},
                                        std::pair{Shared::Canvas::Tools::CustomCursorType::PanHold, QPoint(16, 17)},
                                        std::pair{Shared::Canvas::Tools::CustomCursorType::Highlight, QPoint(8, 9)}}) {
        ASSERT_TRUE(Shared::Canvas::Tools::CustomCursorExtensions::SetCustomCursor(window.Window.get(), type));
        const QCursor cursor = window.Window->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), hotSpot);
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    }
}

// Holds a redaction tool whose record and default text record have different fill colours, so a
// test can tell which one a mark was coloured from. The factories capture the address of the bench
// and of the fixture, so a fixture must not be copied or moved.
struct RedactionFixture
{
    RedactionFixture()
    {
        Style style;
        style.fill = ColorComponents(0xFF2050A0u);
        style.thickness = 2;
        record = Record(KvPdfToolType::Redaction, style);
        defaults = Record(KvPdfToolType::TextRedaction);
        defaults->SetFillColor(ColorComponents(0xFF000000u));
        auto* bench = &v;
        tool = std::make_shared<RedactionTool>(
            v.bench.icons, v.bench.selection, v.bench.settings, v.bench.snapping, v.bench.settings,
            v.bench.EraserFactory(), v.canvas,
            [bench] {
                return std::make_shared<TextRedactionTool>(bench->bench.icons, bench->bench.settings,
                                                           bench->bench.EraserFactory(), bench->canvas,
                                                           bench->settings);
            },
            [this] { return defaults; });
        tool->SetTool(record);
        tool->SetType(KvPdfToolType::Redaction);
        // The tool cursor is set as the pointer enters.
        v.world.cursor = ToolCursors::Cross;
        v.world.useRealEditor = false;
    }

    // Declared first and so destroyed last, after the tool whose factories point at it.
    ViewerBench v;
    std::shared_ptr<KvPdfTool> record;
    std::shared_ptr<KvPdfTool> defaults;
    std::shared_ptr<RedactionTool> tool;
};

// The rest changes the record's operating mode along with the tool's mode, and the release puts
// both back. The drag from x 101 to 149 spans both words but yields a single annotation.
TEST(RedactionToolTest, RestingOverTextSwitchesToTextModeAndThePressMarksTheTextInTheFillColour)
{
    RedactionFixture f;
    OneLine(f.v);
    Extracted(f.v, *f.tool);
    f.v.Move(*f.tool, Point2D(110, 705));
    EXPECT_TRUE(f.tool->IsCountdownRunning());
    f.v.Advance(250);
    EXPECT_EQ(f.tool->CurrentMode(), RedactionTool::ToolModeType::TextMode);
    EXPECT_EQ(f.record->OperatingModeType(), KvPdfToolType::TextRedaction);
    EXPECT_EQ(f.v.world.cursor, ToolCursors::IBeam);

    f.v.Drag(*f.tool, Point2D(101, 705), Point2D(149, 705));
    ASSERT_TRUE(f.v.bench.RunUntil([&] { return f.v.bench.Annotations().size() == 1; }));
    auto mark =
        std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentTextReview>(f.v.bench.Annotations().at(0));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->Type(), AnnotationType::TextRedactionPreview);
    EXPECT_EQ(mark->Color(), ColorComponents(0xFF2050A0u));
    // The shared default record is left as it was.
    EXPECT_EQ(f.defaults->FillColor(), ColorComponents(0xFF000000u));
    ASSERT_TRUE(f.tool->TextTool());
    // The text tool works on a record other than the shared default, which is how it can carry the
    // redaction's fill without altering that default.
    EXPECT_NE(f.tool->TextTool()->Tool(), f.defaults);
    EXPECT_EQ(f.tool->TextTool()->SelectionColor(), ColorComponents(0x4D348FC3u));
    // The release returns to the rest.
    EXPECT_EQ(f.tool->CurrentMode(), RedactionTool::ToolModeType::ReadyToRedact);
    EXPECT_EQ(f.record->OperatingModeType(), KvPdfToolType::Redaction);
}

// The other tests supply the default record through a factory; this one checks the tool's own
// static lookup.
TEST(RedactionToolTest, TheApplicationsDefaultRecordIsFound)
{
    auto defaults = RedactionTool::DefaultTextRedactionTool();
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Type(), KvPdfToolType::TextRedaction);
}

// The pointer rests for 100 ms and then leaves the text, which drops the countdown: another 300
// ms, more than a full rest, changes nothing. The later drag crosses the words, but it begins off
// the text and without a rest, so it draws a rectangle.
TEST(RedactionToolTest, MovingAcrossTextWithoutRestingDrawsARectanglePreview)
{
    RedactionFixture f;
    OneLine(f.v);
    Extracted(f.v, *f.tool);
    f.v.Move(*f.tool, Point2D(110, 705));
    f.v.Advance(100);
    f.v.Move(*f.tool, Point2D(300, 500));
    f.v.Advance(300);
    EXPECT_EQ(f.tool->CurrentMode(), RedactionTool::ToolModeType::ReadyToRedact);
    EXPECT_EQ(f.v.world.cursor, ToolCursors::Cross);

    f.v.Drag(*f.tool, Point2D(90, 690), Point2D(200, 720));
    ASSERT_TRUE(f.v.bench.RunUntil([&] { return f.v.bench.Annotations().size() == 1; }));
    auto preview = std::dynamic_pointer_cast<Shared::Document::Data::DataRedactionPreview>(f.v.bench.LastRecord());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->StrokeColor(), ColorComponents(0xFF2050A0u));
    // The fill keeps the stroke's lower three bytes and differs in the top one, 0x26 in place of
    // 0xFF.
    EXPECT_EQ(preview->FillColor(), ColorComponents(0x262050A0u));
    // The width is that of the drag, 200 - 90 = 110, with 1.5 units of tolerance.
    EXPECT_NEAR(preview->Bounds().Width(), 110, 1.5);
}

TEST(RedactionToolTest, AConstrainedDragDrawsASquareAndTouchIsLeftToTheViewer)
{
    RedactionFixture f;
    EXPECT_FALSE(f.v.Press(*f.tool, Point2D(100, 100), Touch()));
    // The touch is refused, yet the press has already moved the tool to RectangleMode; the drag
    // below must work from that state.
    EXPECT_EQ(f.tool->CurrentMode(), RedactionTool::ToolModeType::RectangleMode);

    // The drag covers 100 by 50 units, so equal sides can come only from the Shift constraint.
    f.v.Drag(*f.tool, Point2D(100, 100), Point2D(200, 150), Mouse(Qt::ShiftModifier));
    ASSERT_TRUE(f.v.bench.RunUntil([&] { return f.v.bench.RecordCount() == 1; }));
    const auto bounds = f.v.bench.LastRecord()->Bounds();
    EXPECT_NEAR(bounds.Width(), bounds.Height(), 1e-6);
}

// Extracted is left out on purpose, so this move is the page's first. No countdown starts, and
// waiting past the 250 ms rest cannot change the mode.
TEST(RedactionToolTest, TheFirstHoverOfAPageWhoseTextIsNotExtractedNeverEntersTextMode)
{
    RedactionFixture f;
    OneLine(f.v);
    f.v.Move(*f.tool, Point2D(110, 705));
    EXPECT_FALSE(f.tool->IsCountdownRunning());
    f.v.Advance(300);
    EXPECT_EQ(f.tool->CurrentMode(), RedactionTool::ToolModeType::ReadyToRedact);
}

// The eraser takes its target as an int, hence the cast, and is given the redaction's own record.
TEST(RedactionToolTest, APenEraserRemovesOnlyRedactionPreviews)
{
    RedactionFixture f;
    f.v.Press(*f.tool, Point2D(100, 100), Pen(false, true));
    ASSERT_EQ(f.v.bench.erasers.size(), 1u);
    EXPECT_EQ(f.v.bench.erasers[0]->targetType, static_cast<int>(AnnotationType::RedactionPreview));
    EXPECT_EQ(f.v.bench.erasers[0]->tool, f.record);
}

TEST(RedactionToolTest, APenEraserThatCompletesLeftTheToolInRectangleMode)
{
    RedactionFixture f;
    // The refused touch is a short way to leave the tool in RectangleMode before the eraser comes
    // down.
    f.v.Press(*f.tool, Point2D(100, 100), Touch());
    ASSERT_EQ(f.tool->CurrentMode(), RedactionTool::ToolModeType::RectangleMode);
    f.v.Press(*f.tool, Point2D(100, 100), Pen(false, true));
    ASSERT_EQ(f.v.bench.erasers.size(), 1u);
    // A cursor the tool would not leave at rest, so the Cross expected below proves that
    // completion set it again.
    f.v.world.cursor = ToolCursors::IBeam;

    auto& eraser = *f.v.bench.erasers[0];
    eraser.eraseComplete.Raise();
    EXPECT_EQ(f.tool->CurrentMode(), RedactionTool::ToolModeType::ReadyToRedact);
    EXPECT_EQ(f.record->OperatingModeType(), KvPdfToolType::Redaction);
    EXPECT_EQ(f.v.world.cursor, ToolCursors::Cross);
    // Only the first completion is heard.
    EXPECT_EQ(eraser.eraseComplete.SubscriberCount(), 0);
}

} // namespace

} // namespace pan_redaction_tools_test
} // namespace Kestrova::Controls::Testing
