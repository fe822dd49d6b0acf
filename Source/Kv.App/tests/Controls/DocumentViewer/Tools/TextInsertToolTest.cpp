/*
 * Drives a TextInsertTool with taps, drags, presses and hovers on a bench page and checks the text
 * it leaves in the document. A gesture opens an editor that the tool exposes as ActiveInput;
 * typing and Ctrl+Return then commit it, and the added record is read back from the bench. Adding,
 * selecting and closing may finish after the gesture returns, so the tests pump events until a
 * condition holds, and pump a few before they assert that nothing happened. Page y grows upwards,
 * so a box's MaxY is its top edge.
 */
#include "TextToolFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/TextInsertTool.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>

namespace Kestrova::Controls::Testing {
namespace text_insert_tool_test {

namespace {

using Shared::Document::PageRotation;
using Shared::Document::Data::DataFreeText;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// One upright 612 x 792 page by default, with a tool ready to use. The tool is declared last, so
// it is destroyed before the bench and the services it was built from. The services hold a
// callback to their own address, so a fixture must stay where it was built.
struct InsertFixture
{
    explicit InsertFixture(PageRotation rotation = PageRotation::None) : p({BenchPageSize{612, 792, rotation}})
    {
        // The style's thickness of 12 becomes the font size, and the opacity of 0.5 becomes the
        // alpha of the text colour: 0xFF204080 is written as 0x80204080. Font and centring differ
        // from the Arial, left and top of a cloud tap, so the tests can tell the two styles apart.
        auto record = Record(KvPdfToolType::TextInsert, Style{ColorComponents(0xFF204080u), 0.5f, 12.0f});
        record->SetFontFamily(QStringLiteral("Liberation Serif"));
        record->SetHorizontalAlignment(GeoEnum::HorizontalAlignment::Center);
        tool = std::make_shared<TextInsertTool>(p.bench.icons, p.bench.settings, p.bench.EraserFactory(), s.canvas,
                                                s.factory, [](const QString& family) { return family; });
        tool->SetTool(record);
    }
    // Types into the open editor, confirms it and hands back the record. Null means that no editor
    // was open, that the text did not arrive in time, or that the record is no free text. It waits
    // for exactly one record and one annotation, so it serves only the first text of a fixture.
    std::shared_ptr<DataFreeText> Committed(const QString& text)
    {
        auto input = tool->ActiveInput();
        if (!input || !input->IsOpen())
            return nullptr;
        Type(input->TextBox(), text);
        Key(input->TextBox(), Qt::Key_Return, Qt::ControlModifier);
        // Both counts are awaited: the editor having been given the record does not by itself show
        // that the page lists the annotation.
        if (!p.bench.RunUntil([&] { return p.bench.RecordCount() == 1 && p.bench.Annotations().size() == 1; }))
            return nullptr;
        return std::dynamic_pointer_cast<DataFreeText>(p.bench.LastRecord());
    }

    PlacingBench p;
    TextServices s;
    std::shared_ptr<TextInsertTool> tool;
};

// Both helpers work in page space, so the text's "up" turns with the page. TapStart moves the
// start up by half the size: 12 gives 6, which is y + 6 at 0 degrees and x - 6 at 90.
// AdjustedPoint keeps the pointer's coordinate along the line and puts the other one line height
// from the start: with 10 at 0 degrees, (150, 250) becomes (150, 190).
TEST(TextInsertToolTest, StartPointsAndAdjustedPointsFollowTheRotation)
{
    struct Case
    {
        int rotation;
        Point2D tap;
        Point2D adjusted;
    };
    const Point2D start(100, 200);
    const Point2D point(150, 250);
    for (const Case& c : {Case{0, Point2D(100, 206), Point2D(150, 190)}, Case{90, Point2D(94, 200), Point2D(110, 250)},
                          Case{180, Point2D(100, 194), Point2D(150, 210)},
                          Case{270, Point2D(106, 200), Point2D(90, 250)}}) {
        SCOPED_TRACE(c.rotation);
        EXPECT_EQ(TextInsertTool::TapStart(start, 12, c.rotation), c.tap);
        EXPECT_EQ(TextInsertTool::AdjustedPoint(start, point, 10, c.rotation), c.adjusted);
    }
    // Only quarter turns have such a mapping; another angle throws instead of being rounded to the
    // nearest one.
    EXPECT_THROW(TextInsertTool::AdjustedPoint(start, point, 10, 45), Shared::Diagnostics::ArgumentException);
    EXPECT_THROW(TextInsertTool::TapStart(start, 12, 45), Shared::Diagnostics::ArgumentException);
}

// Follows one tap from the cursor to redo. The preview is off while the editor is open and comes
// back after the commit, and the new text ends up selected, unlike the text of a drag.
TEST(TextInsertToolTest, ATapCreatesSelectedTextInTheToolsStyleThatUndoesAndRedoes)
{
    InsertFixture f;
    EXPECT_EQ(f.tool->ToolCursorType(), TextInsertTool::IBeamCursor);
    EXPECT_TRUE(f.p.Tap(*f.tool, Point2D(100, 400)));
    ASSERT_TRUE(f.tool->ActiveInput());
    EXPECT_FALSE(f.tool->IsPreviewEnabled());
    f.p.bench.Screenshot(QStringLiteral("text-insert-tap"));
    auto text = f.Committed(QStringLiteral("Hello"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Contents(), QStringLiteral("Hello"));
    EXPECT_EQ(text->FontFamily(), QStringLiteral("Liberation Serif"));
    EXPECT_FLOAT_EQ(static_cast<float>(text->FontSize()), 12.0f);
    EXPECT_EQ(text->Foreground(), ColorComponents(0x80204080u));
    EXPECT_EQ(text->HorizontalAlignment(), GeoEnum::HorizontalAlignment::Center);
    // The first line's middle is on the tap: its top is half a size above.
    EXPECT_NEAR(text->Bounds().MaxY(), 406, 1e-9);
    // The tap fixes the left edge even though the text is centred; the alignment works inside the
    // box and does not move it.
    EXPECT_NEAR(text->Bounds().MinX(), 100, 1e-9);
    // Nothing of the closed editor stays on the page: the page draws the
    // added box, so it must not leave it out.
    EXPECT_TRUE(f.p.bench.Page(0)->Ignored().empty());
    // Selection and preview are each awaited, since Committed returns as soon as the annotation is
    // listed and promises nothing about either.
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.s.canvas->SelectedAnnotations().Count() == 1; }));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.tool->IsPreviewEnabled(); }));
    f.p.bench.Undo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    f.p.bench.Redo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);
}

// In an online document the tap ignores the record's font and alignment, while its size is not
// part of this rule. The drag half asks StyleFor directly, with false for the tap flag, so no
// second editor has to be opened.
TEST(TextInsertToolTest, ACloudDocumentsTapTextIsArialLeftAndTopButADragKeepsTheToolsFont)
{
    InsertFixture f;
    f.p.bench.Document()->SetIsOnline(true);
    f.p.Tap(*f.tool, Point2D(100, 400));
    auto tapped = f.Committed(QStringLiteral("Cloud"));
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->FontFamily(), QStringLiteral("Arial"));
    EXPECT_EQ(tapped->HorizontalAlignment(), GeoEnum::HorizontalAlignment::Left);
    EXPECT_EQ(tapped->VerticalAlignment(), GeoEnum::VerticalAlignment::Top);

    const NewTextStyle dragged = f.tool->StyleFor(f.p.bench.Page()->DocumentPage(), false);
    EXPECT_EQ(dragged.FontFamily, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(dragged.Horizontal, GeoEnum::HorizontalAlignment::Center);
}

// The preview follows the style a tap would give: the tool's own font over a local document, Arial
// and left over an online one. The inner scope ends the local fixture before the online one is
// built.
TEST(TextInsertToolTest, ThePreviewOverACloudDocumentShowedTheToolsFontNotTheTapsArial)
{
    {
        InsertFixture local;
        ASSERT_TRUE(local.p.Move(*local.tool, Point2D(100, 400)));
        EXPECT_EQ(local.tool->PreviewStyle().FontFamily, QStringLiteral("Liberation Serif"));
    }
    InsertFixture f;
    f.p.bench.Document()->SetIsOnline(true);
    ASSERT_TRUE(f.p.Move(*f.tool, Point2D(110, 400)));
    const NewTextStyle preview = f.tool->PreviewStyle();
    EXPECT_EQ(preview.FontFamily, QStringLiteral("Arial"));
    EXPECT_EQ(preview.Horizontal, GeoEnum::HorizontalAlignment::Left);
}

// Cancel resets the edit mode to None only for a locked tool. An unlocked one leaves the mode as
// it found it.
TEST(TextInsertToolTest, CancellingALockedToolLeavesTheTextEditMode)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        InsertFixture f;
        f.tool->Tool()->SetIsToolLocked(locked);
        f.s.canvas->SetActiveEditMode(Shared::Canvas::Model::UI::State::EditMode::TextAnnotationOnPage);
        f.tool->Cancel();
        EXPECT_EQ(f.s.canvas->ActiveEditMode(),
                  locked ? Shared::Canvas::Model::UI::State::EditMode::None
                         : Shared::Canvas::Model::UI::State::EditMode::TextAnnotationOnPage);
    }
}

// The box takes its width from the drag, 300 - 100 = 200, and its top from the start point at y
// 400. The 100 units dragged downwards do not set its height, and there is no half-size shift as
// there is for a tap.
TEST(TextInsertToolTest, ADragIsOneLineTallAndItsTextIsNotSelected)
{
    InsertFixture f;
    f.p.Drag(*f.tool, Point2D(100, 400), Point2D(300, 300));
    ASSERT_TRUE(f.tool->ActiveInput());
    // The text box is 5 units wider than the dragged 200, and item widths here are twice the page
    // units: (200 + 5) x 2 = 410. The committed bounds below are back at 200.
    EXPECT_DOUBLE_EQ(f.tool->ActiveInput()->TextBox()->width(), (200 + 5) * 2);
    auto text = f.Committed(QStringLiteral("Dragged"));
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->Bounds().MaxY(), 400, 1e-9);
    EXPECT_NEAR(text->Bounds().Width(), 200, 1e-9);
    // A selection could still arrive late, so events run before its absence is checked.
    f.p.bench.RunEvents(20);
    EXPECT_EQ(f.s.canvas->SelectedAnnotations().Count(), 0);
}

TEST(TextInsertToolTest, ADragUnderTenSquareUnitsOpensNothing)
{
    InsertFixture f;
    // Three units wide, one line tall: about 40 square units; two wide and
    // a line shorter than 5 is under 10.
    f.tool->Tool()->SetThickness(Shared::Types::Numerics::UFloat(2));
    // The 100 units of vertical travel do not save this drag: only its width of 2 and the line
    // height count towards the area.
    f.p.Drag(*f.tool, Point2D(100, 400), Point2D(102, 300));
    EXPECT_FALSE(f.tool->ActiveInput());
}

// The tap at (150, 390) hits the middle of the existing box. The tool then opens no editor of its
// own, so ActiveInput stays empty; the edit goes through the factory, whose newest editor is kept
// in lastInput.
TEST(TextInsertToolTest, ATapOnATextEditsIt)
{
    InsertFixture f;
    // The text must really be in the document for the tap to find it there.
    f.p.world.useRealEditor = true;
    auto record = DataFreeText::CreateNew(f.p.bench.Page()->DocumentPage(), QStringLiteral("Here"),
                                          Rectangle2D(100, 380, 200, 400), QStringLiteral("Liberation Sans"),
                                          Shared::Types::Numerics::UFloat(12), ColorComponents(0xFF000000u),
                                          ColorComponents(0u), GeoEnum::VerticalAlignment::Top,
                                          GeoEnum::HorizontalAlignment::Left, GeoEnum::FontWeight::Normal,
                                          GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    f.p.bench.Editor().AddAnnotation(record);
    EXPECT_TRUE(f.p.Tap(*f.tool, Point2D(150, 390)));
    EXPECT_FALSE(f.tool->ActiveInput());
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.s.lastInput && f.s.lastInput->IsOpen(); }));
    EXPECT_EQ(f.s.lastInput->InitialContents.value_or(QString()), QStringLiteral("Here"));
    f.s.lastInput->FinalizeTextInput();
    // Waits for the factory to count no open edit, so that none is still running when the fixture
    // is torn down.
    f.p.bench.RunUntil([&] { return f.s.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
}

// The operation counts as completed once the editor is out, not when its text is committed: the
// editor is still open after the completion was seen. Place and width match those of a tap, with
// the default width for size 12 and a top at 400 + 6.
TEST(TextInsertToolTest, APressReleasedInPlaceOpensTheTapEditorAndCompletesTheOperation)
{
    // The viewer gives a captured press no tap: the release where it was
    // is the tap.
    InsertFixture f;
    int completed = 0;
    auto connection = f.tool->InputOperationCompleted.Subscribe([&](Shared::Canvas::Tools::ToolBase&) { ++completed; });
    ASSERT_TRUE(f.p.Press(*f.tool, Point2D(100, 400)));
    f.p.Release(*f.tool, Point2D(100, 400));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return completed == 1; }));
    ASSERT_TRUE(f.tool->ActiveInput());
    ASSERT_TRUE(f.tool->ActiveInput()->IsOpen());
    EXPECT_DOUBLE_EQ(f.tool->ActiveInput()->TextBox()->width(), FreeTextInput::GetDefaultWidth(12) * 2);
    auto text = f.Committed(QStringLiteral("Tapped"));
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->Bounds().MaxY(), 406, 1e-9);
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.s.canvas->SelectedAnnotations().Count() == 1; }));
}

// Takes away the tool in mid-edit and checks that the editor still lives, accepts keys and adds
// its text. The test itself holds only a weak pointer, so the editor has to be kept alive by
// something other than the test.
TEST(TextInsertToolTest, TheOpenEditorOutlivesItsToolAndAddsTheTextWhenItEnds)
{
    // An unlocked tool is replaced as soon as the box is out.
    InsertFixture f;
    f.p.Drag(*f.tool, Point2D(100, 400), Point2D(300, 300));
    std::weak_ptr<FreeTextInput> input = f.tool->ActiveInput();
    ASSERT_FALSE(input.expired());
    // The services keep a strong pointer to the last editor made. Left in place, it would keep the
    // editor alive and prove nothing, and the expiry at the end could not happen.
    f.s.lastInput.reset();
    f.tool.reset();
    f.p.bench.RunEvents(20);
    auto open = input.lock();
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->IsOpen());
    Type(open->TextBox(), QStringLiteral("Kept"));
    Key(open->TextBox(), Qt::Key_Return, Qt::ControlModifier);
    // Drops the test's own reference, or the weak pointer could never expire.
    open.reset();
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.Annotations().size() == 1; }));
    auto text = std::dynamic_pointer_cast<DataFreeText>(f.p.bench.LastRecord());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Contents(), QStringLiteral("Kept"));
    EXPECT_TRUE(f.p.bench.RunUntil([&] { return input.expired(); })) << "the closed editor goes";
}

// No key confirms the first text; opening the second box commits it. The first editor is closed by
// the time the tap returns, while its annotation is awaited. The tool then points at a different,
// open editor.
TEST(TextInsertToolTest, ANewBoxFinishesTheOneStillOpen)
{
    InsertFixture f;
    f.p.Drag(*f.tool, Point2D(100, 400), Point2D(300, 300));
    auto first = f.tool->ActiveInput();
    ASSERT_TRUE(first && first->IsOpen());
    Type(first->TextBox(), QStringLiteral("First"));
    EXPECT_TRUE(f.p.Tap(*f.tool, Point2D(100, 200)));
    EXPECT_FALSE(first->IsOpen());
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.Annotations().size() == 1; }));
    auto text = std::dynamic_pointer_cast<DataFreeText>(f.p.bench.LastRecord());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Contents(), QStringLiteral("First"));
    ASSERT_TRUE(f.tool->ActiveInput());
    EXPECT_NE(f.tool->ActiveInput(), first);
    EXPECT_TRUE(f.tool->ActiveInput()->IsOpen());
}

// The preview item is kept while the style stays the same and only follows the pointer. Its width
// is ten times the size, 120 for 12 and 240 for 24, so the width shows the rebuild; the old item's
// address is not compared after it, since a new item might reuse it.
TEST(TextInsertToolTest, ThePreviewIsRebuiltWhenTheSizeChanges)
{
    InsertFixture f;
    ASSERT_TRUE(f.p.Move(*f.tool, Point2D(100, 400)));
    const QQuickItem* first = f.tool->Host().Content();
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->width(), 120);
    f.p.bench.Screenshot(QStringLiteral("text-insert-preview"));
    ASSERT_TRUE(f.p.Move(*f.tool, Point2D(110, 400)));
    EXPECT_EQ(f.tool->Host().Content(), first);
    f.tool->Tool()->SetThickness(Shared::Types::Numerics::UFloat(24));
    ASSERT_TRUE(f.p.Move(*f.tool, Point2D(120, 400)));
    ASSERT_NE(f.tool->Host().Content(), nullptr);
    EXPECT_DOUBLE_EQ(f.tool->Host().Content()->width(), 240);
}

// The preview's font took underline and line-through only one at a time,
// so a style with both showed neither.
TEST(TextInsertToolTest, ThePreviewDrawsUnderlineAndLineThroughTogether)
{
    InsertFixture f;
    // Sets the decoration, hovers, and paints the preview item straight into an image. Each call
    // uses another x, so the move is a real one. The lambda returns an image, so it cannot use the
    // ASSERT macros, which return nothing; a missing item gives a null image instead.
    auto draw = [&](GeoEnum::TextDecoration decoration, double x) {
        f.tool->Tool()->SetTextDecoration(decoration);
        EXPECT_TRUE(f.p.Move(*f.tool, Point2D(x, 400)));
        auto* preview = dynamic_cast<QQuickPaintedItem*>(f.tool->Host().Content());
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return QImage();
        QImage image(preview->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; without the fill, the comparisons below could differ
        // by chance.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        preview->paint(&painter);
        return image;
    };
    const QImage none = draw(GeoEnum::TextDecoration::None, 100);
    const QImage underline = draw(GeoEnum::TextDecoration::Underline, 110);
    const QImage through = draw(GeoEnum::TextDecoration::Linethrough, 120);
    // Value 3 is the two decorations combined as bits, which is why it needs the cast. It must
    // differ from each single one as well as from none, so that drawing just one of the two fails
    // too.
    const QImage both = draw(static_cast<GeoEnum::TextDecoration>(3), 130);
    ASSERT_FALSE(none.isNull());
    EXPECT_NE(underline, none);
    EXPECT_NE(through, none);
    EXPECT_NE(both, none) << "both decorations drew nothing";
    EXPECT_NE(both, underline);
    EXPECT_NE(both, through);
}

} // namespace

} // namespace text_insert_tool_test
} // namespace Kestrova::Controls::Testing
