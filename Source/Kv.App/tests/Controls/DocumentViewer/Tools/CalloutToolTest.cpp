/*
 * Drives the callout tool and the text input factory against a bench page of 612 by 792. On one
 * path a press, move and release draw the leader, the release opens a text input, and finalizing
 * that input adds a callout record to the page. On the other an existing callout is taken off the
 * page while its text is edited, then comes back changed or stays deleted, as one undo step. Both
 * paths share the factory, and inputs open and close asynchronously, so the tests pump the bench's
 * events until a condition holds before they check the outcome.
 */
#include "TextToolFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/CalloutTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"

#include "KvTesting/Document/MemoryMarkupKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Controls::Testing {
namespace callout_tool_test {

namespace {

using Shared::Canvas::KestrovaCanvas::Helpers::TextInput;
using Shared::Document::PageRotation;
using Shared::Document::Data::DataFreeTextCallout;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// The constructor hands the factory a lambda that captures this, so a fixture has to stay where it
// was built for as long as the factory may open inputs.
struct CalloutFixture
{
    explicit CalloutFixture(PageRotation rotation = PageRotation::None) : p({BenchPageSize{612, 792, rotation}})
    {
        p.AddViewerPages();
        // Runs whenever the factory needs an input. Keeping the newest one in lastInput lets a
        // test reach an editor that was opened through the factory directly and not by a drawn
        // leader.
        factory = std::make_shared<TextInputFactory>(s.canvas, [this] {
            lastInput = std::make_shared<TextInput>(s.container, s.canvas, s.settings);
            return lastInput;
        });
        // The fill 0xFFFFFF00 and the closing 0.5 together give the background the tests expect,
        // 0x80FFFF00: alpha 255 × 0.5 = 127.5, rounded to 128, which is 0x80.
        auto record = Record(KvPdfToolType::Callout, Style{ColorComponents(0xFF802020u), 1.0f, 10.0f,
                                                           ColorComponents(0xFFFFFF00u), 0.5f});
        tool = std::make_shared<CalloutTool>(p.bench.icons, p.bench.settings, p.bench.EraserFactory(), factory,
                                             [](const QString& family) { return family; });
        tool->SetTool(record);
    }
    // The point is arbitrary: the input is built only to reach its page, which the factory's edit
    // calls take as an argument.
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> Page() { return p.Input(Point2D(0, 0)).Page(); }
    // Types into the running input and ends it.
    void Finish(TextInput& input, const QString& text)
    {
        // A fatal assertion leaves only this helper, not the calling test. Without a text box the
        // failure is recorded, nothing is finalized, and the test goes on to its own wait.
        ASSERT_TRUE(input.TextBox());
        input.TextBox()->setProperty("text", text);
        input.FinalizeTextInput();
    }
    // The knee (180, 400) lies 20 units left of the box, level with its middle: (380 + 420) / 2 =
    // 400. The tip (100, 300) is below and further left, so tests can tell the extent of the
    // leader from that of the box.
    std::shared_ptr<DataFreeTextCallout> AddCallout(const QString& text)
    {
        auto record = DataFreeTextCallout::CreateNew(
            p.bench.Page()->DocumentPage(), text, Rectangle2D(200, 380, 300, 420), QStringLiteral("Liberation Sans"),
            Shared::Types::Numerics::UFloat(10), ColorComponents(0xFF000000u), ColorComponents(0u), Point2D(100, 300),
            Point2D(180, 400), GeoEnum::LineEndStyle::ArrowOpen, GeoEnum::VerticalAlignment::Top,
            GeoEnum::HorizontalAlignment::Left, GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal,
            GeoEnum::TextDecoration::None);
        p.bench.Editor().AddAnnotation(record);
        return record;
    }
    // A callout "Old" on the page, through the real editor, opened for editing.
    std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout> EditOldCallout()
    {
        p.world.useRealEditor = true;
        AddCallout(QStringLiteral("Old"));
        // The page starts without annotations, so index 0 is the callout just added. A failed cast
        // or a refused edit returns null, and callers must check that before they touch lastInput.
        auto existing = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeTextCallout>(
            p.bench.Annotations()[0]);
        if (!existing || !Run(factory->StartEditCallout(existing, Page())))
            return nullptr;
        return existing;
    }
    // Turns an asynchronous task into a plain bool by pumping events until the task is done. If
    // the wait ends before that, the result stays false, the same as a refused edit.
    bool Run(Shared::Types::Async::SharedTask<bool> task)
    {
        bool result = false;
        bool done = false;
        // The lambda captures nothing and gets everything as parameters, because a coroutine
        // copies its parameters into its frame, while captures stay behind in the lambda object.
        auto waiter = [](Shared::Types::Async::SharedTask<bool> inner, bool* out,
                         bool* finished) -> Shared::Types::Async::SharedTask<void> {
            *out = co_await std::move(inner);
            *finished = true;
        };
        auto waiting = waiter(std::move(task), &result, &done);
        p.bench.RunUntil([&] { return done; });
        return result;
    }

    // Order matters: members are destroyed in reverse, so the fixture lets go of the tool and the
    // factory before the bench and the text services they were built from.
    PlacingBench p;
    TextServices s;
    std::shared_ptr<TextInput> lastInput;
    std::shared_ptr<TextInputFactory> factory;
    std::shared_ptr<CalloutTool> tool;
};

// The press point becomes the tip (LineStart) and the release point the knee (LineKnee). Drawing
// the leader and typing the text count as one completion, and one undo takes the whole callout
// away again.
TEST(CalloutToolTest, ADragDrawsTipToKneeAndTheTypedCalloutUndoesAndRedoes)
{
    CalloutFixture f;
    Completions completions(*f.tool);
    f.p.Press(*f.tool, Point2D(100, 300));
    f.p.Move(*f.tool, Point2D(200, 400));
    ASSERT_TRUE(f.tool->Layer());
    f.p.bench.Screenshot(QStringLiteral("callout-drag"));
    f.p.Release(*f.tool, Point2D(200, 400));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.tool->ActiveInput() != nullptr; }));
    EXPECT_FLOAT_EQ(f.tool->ActiveInput()->Padding, 3.5f);
    f.Finish(*f.tool->ActiveInput(), QStringLiteral("Note"));
    // Both counts are awaited: LastRecord below needs the record, while undo and redo are judged
    // by the annotations on the page.
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.RecordCount() == 1 && f.p.bench.Annotations().size() == 1; }));
    auto callout = std::dynamic_pointer_cast<DataFreeTextCallout>(f.p.bench.LastRecord());
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->Contents(), QStringLiteral("Note"));
    EXPECT_EQ(callout->LineStart(), Point2D(100, 300));
    EXPECT_EQ(callout->LineKnee(), Point2D(200, 400));
    EXPECT_EQ(callout->LineEndStyle(), GeoEnum::LineEndStyle::ArrowOpen);
    EXPECT_EQ(callout->Background(), ColorComponents(0x80FFFF00u));
    EXPECT_EQ(completions.count, 1);
    f.p.bench.Undo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    f.p.bench.Redo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);
}

// The preview never shows the typed text: kept on the page as the callout's
// drawing, it would hide the text until the page next redrew.
TEST(CalloutToolTest, TheTypedCalloutIsDrawnByThePageNotByItsPreview)
{
    CalloutFixture f;
    f.p.Press(*f.tool, Point2D(100, 300));
    f.p.Move(*f.tool, Point2D(200, 400));
    // Fetched during the drag and held by shared pointer, so that its merge count and finished
    // flag can still be read once the tool is done with the layer.
    const auto layer = std::dynamic_pointer_cast<Kestrova::Testing::Tools::BenchLayer>(f.tool->Layer());
    ASSERT_TRUE(layer);
    f.p.Release(*f.tool, Point2D(200, 400));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.tool->ActiveInput() != nullptr; }));
    f.Finish(*f.tool->ActiveInput(), QStringLiteral("Shown"));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.Annotations().size() == 1; }));
    EXPECT_EQ(layer->merges, 0) << "the empty preview was kept on the page";
    EXPECT_TRUE(layer->finished);
    // An id in this list is one the page leaves undrawn. The new callout must not be there, or its
    // text would stay invisible although the annotation exists.
    const auto ignored = f.p.bench.Page()->Ignored();
    EXPECT_EQ(std::count(ignored.begin(), ignored.end(), f.p.bench.Annotations()[0]->Id()), 0)
        << "the page does not draw the added callout";
}

// An unlocked tool is replaced by Pan as soon as the leader is drawn: the
// editor stays open and what is typed becomes the callout.
TEST(CalloutToolTest, TheCalloutTypedAfterTheToolIsGoneIsStillAdded)
{
    CalloutFixture f;
    f.p.Press(*f.tool, Point2D(100, 300));
    f.p.Move(*f.tool, Point2D(200, 400));
    f.p.Release(*f.tool, Point2D(200, 400));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.tool->ActiveInput() != nullptr; }));
    const std::weak_ptr<TextInput> input = f.tool->ActiveInput();
    f.tool.reset();
    ASSERT_FALSE(input.expired()) << "the editor outlives the tool";

    f.Finish(*input.lock(), QStringLiteral("After"));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.Annotations().size() == 1; }));
    // The fixture has given up its tool by now, yet the text, the knee and the fill must still be
    // those of the drag and the typing.
    auto callout = std::dynamic_pointer_cast<DataFreeTextCallout>(f.p.bench.LastRecord());
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->Contents(), QStringLiteral("After"));
    EXPECT_EQ(callout->LineKnee(), Point2D(200, 400));
    EXPECT_EQ(callout->Background(), ColorComponents(0x80FFFF00u)) << "in the style it was drawn with";
}

TEST(CalloutToolTest, TheConstraintSnapsTheLeaderToFifteenDegrees)
{
    CalloutFixture f;
    // The drag runs 100 units at 20°. The nearest multiples of fifteen are 15° (5° away) and 30°
    // (10° away), so the leader must settle on 15°.
    const double a = 20 * std::numbers::pi / 180;
    f.p.Drag(*f.tool, Point2D(100, 100), Point2D(100 + 100 * std::cos(a), 100 + 100 * std::sin(a)),
             Mouse(Qt::ShiftModifier));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.tool->ActiveInput() != nullptr; }));
    f.Finish(*f.tool->ActiveInput(), QStringLiteral("x"));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.RecordCount() == 1; }));
    auto callout = std::dynamic_pointer_cast<DataFreeTextCallout>(f.p.bench.LastRecord());
    ASSERT_TRUE(callout);
    // The angle is taken from the press point (100, 100). Only the direction is checked, so the
    // test says nothing about the length of the snapped leader.
    const Point2D knee = callout->LineKnee();
    EXPECT_NEAR(std::atan2(knee.Y() - 100, knee.X() - 100) * 180 / std::numbers::pi, 15, 1e-6);
}

TEST(CalloutToolTest, AShortDragEditsTheCalloutUnderItAndOverNothingDoesNothing)
{
    CalloutFixture f;
    f.p.world.useRealEditor = true;
    f.AddCallout(QStringLiteral("Old"));
    // Three units of travel count as a short drag, and (400, 100) is well outside the box of 200
    // to 300 by 380 to 420, so there is nothing to edit.
    f.p.Drag(*f.tool, Point2D(400, 100), Point2D(403, 100));
    // That no input opens cannot be awaited as a condition, so a fixed number of event rounds
    // gives a wrongly started edit the chance to show itself.
    f.p.bench.RunEvents(20);
    EXPECT_FALSE(f.lastInput);
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);

    f.p.Drag(*f.tool, Point2D(250, 400), Point2D(253, 400));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.lastInput && f.lastInput->TextBox(); }));
    EXPECT_EQ(f.lastInput->TextBox()->property("text").toString(), QStringLiteral("Old"));
    // The callout is off the page while its editor is open. Finalizing below closes the edit
    // before the fixture goes away.
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    f.lastInput->FinalizeTextInput();
    f.p.bench.RunUntil([&] { return f.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
}

TEST(CalloutToolTest, TheBoxGrowsFromItsDisplayedTop)
{
    const Rectangle2D box(100, 200, 180, 240);
    struct Case
    {
        int rotation;
        Rectangle2D expected;
    };
    // The edge shown on top stays and the opposite one moves: MaxY stays at 0°, MinX at 90°, MaxY
    // gives way to MinY at 180°, and MaxX stays at 270°. The height 60 comes out as 30 page units
    // each time, as in 240 - 210 = 30 at 0°, and the other dimension keeps its size.
    for (const Case& c : {Case{0, Rectangle2D(100, 210, 180, 240)}, Case{90, Rectangle2D(100, 200, 130, 240)},
                          Case{180, Rectangle2D(100, 200, 180, 230)}, Case{270, Rectangle2D(150, 200, 180, 240)}}) {
        SCOPED_TRACE(c.rotation);
        // At 90° the box grows to the right on the page (down on screen).
        EXPECT_EQ(CalloutTool::GrowFromTop(box, c.rotation % 180 == 0 ? 60 : 60, c.rotation), c.expected);
    }
}

TEST(CalloutToolTest, EditingKeepsTipAndKneeAndIsOneStep)
{
    CalloutFixture f;
    ASSERT_TRUE(f.EditOldCallout());
    ASSERT_TRUE(f.lastInput && f.lastInput->TextBox());
    f.Finish(*f.lastInput, QStringLiteral("New"));
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.p.bench.Annotations().size() == 1; }));
    f.p.bench.RunUntil([&] { return f.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
    // Read from the page again and not through the pointer used to start the edit, since the
    // callout left the page in between.
    auto edited = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeTextCallout>(
        f.p.bench.Annotations()[0]);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->Contents(), QStringLiteral("New"));
    EXPECT_EQ(edited->LineStart(), Point2D(100, 300));
    EXPECT_EQ(edited->LineKnee(), Point2D(180, 400));
    // One undo has to bring back "Old" with a single annotation on the page. Were removal and
    // re-adding two steps, the page would be empty here.
    f.p.bench.Undo();
    ASSERT_EQ(f.p.bench.Annotations().size(), 1);
    EXPECT_EQ(f.p.bench.Annotations()[0]->Contents(), QStringLiteral("Old"));
}

TEST(CalloutToolTest, AnEditedCalloutLostItsLeaderAndBoxFromTheScreen)
{
    CalloutFixture f;
    ASSERT_TRUE(f.EditOldCallout());
    ASSERT_TRUE(f.lastInput && f.lastInput->TextBox());
    // The callout itself is deleted while it is edited: the overlay shows it.
    ASSERT_FALSE(f.p.bench.Page()->layers.empty());
    auto layer = f.p.bench.Page()->layers.back();
    EXPECT_FALSE(layer->finished);
    EXPECT_FALSE(layer->elements.isEmpty());
    // The overlay must reach from the tip at x 100 to the right side of the box at x 300, with
    // half a unit of tolerance.
    EXPECT_LE(layer->bounds.MinX(), 100.5);
    EXPECT_GE(layer->bounds.MaxX(), 299.5);
    const auto before = layer->bounds;

    // The box grows down from its top edge with the text.
    ASSERT_TRUE(f.lastInput->TextBoxHeightChanged);
    // Called by hand in place of a growing text box. The tip at y 300 lies lower than the box's
    // bottom at 380, so the lower bound moves only once the box has grown past the tip.
    f.lastInput->TextBoxHeightChanged(400);
    EXPECT_LT(layer->bounds.MinY(), before.MinY() - 50);
    EXPECT_NEAR(layer->bounds.MaxY(), before.MaxY(), 1e-6);

    f.Finish(*f.lastInput, QStringLiteral("New"));
    EXPECT_TRUE(layer->finished);
    ASSERT_TRUE(f.p.bench.RunUntil([&] { return f.factory->OpenEdits() == 0; }));
}

// Finalizing an empty text leaves the callout deleted instead of adding one without contents. It
// was already off the page during the edit, so the undo is what shows that a single step restores
// it.
TEST(CalloutToolTest, ClearingACalloutDeletesItInOneStep)
{
    CalloutFixture f;
    ASSERT_TRUE(f.EditOldCallout());
    f.lastInput->TextBox()->setProperty("text", QString());
    f.lastInput->FinalizeTextInput();
    f.p.bench.RunUntil([&] { return f.factory->OpenEdits() == 0; });
    f.p.bench.RunEvents(20);
    EXPECT_EQ(f.p.bench.Annotations().size(), 0);
    f.p.bench.Undo();
    EXPECT_EQ(f.p.bench.Annotations().size(), 1);
}

TEST(CalloutToolTest, OtherKindsAreRefusedByName)
{
    CalloutFixture f;
    auto ink = std::make_shared<Kestrova::Testing::Document::MemoryMarkup>(
        Shared::Document::Annotations::AnnotationType::Path);
    // The returned task is dropped without being awaited, so the exception has to come out of the
    // call itself and not out of the task.
    try {
        (void)f.factory->StartEditAnnotation(ink, f.Page());
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Annotation is not of a valid type to be edited with TextInput."));
        EXPECT_EQ(e.ParamName(), QStringLiteral("annotation"));
    }
}

} // namespace

} // namespace callout_tool_test
} // namespace Kestrova::Controls::Testing
