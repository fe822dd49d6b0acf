/*
 * Drives a recording subclass of ToolPathBase, and ToolBase alone, with fakes for the services
 * around them. A press enters as a FakeInput, and a press that is taken leaves a capture on that
 * input. The tests then feed points, a release or a loss through the capture and read the counters
 * on the tool, the icon states and the transformer's end count. Errors thrown inside a stroke are
 * switched on by flags on the recording tool before the press.
 */
#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/ToolPathBase.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace tool_path_base_test {

namespace {

using Services::VisualToolIconState;

// Counts the hooks ToolPathBase calls, so a test can tell which of Start, Apply, End and Reset ran
// and how often. The fields are public because tests read and set them directly.
class RecordingPathTool final : public ToolPathBase
{
public:
    RecordingPathTool(std::shared_ptr<FakeIconService> icons, std::shared_ptr<FakeInkSettings> settings,
                      std::shared_ptr<FakeTransformer> transformer, EraserFactory factory)
        : ToolPathBase(std::move(icons), std::move(settings), std::move(transformer), std::move(factory))
    {
    }

    void OnScaleChanged(double oldScale, double newScale) override { scaleChanges.push_back({oldScale, newScale}); }
    void OnEraserCreated(IEraser& eraser, bool isEraseAll) override
    {
        ++erasersCreated;
        lastEraseAll = isEraseAll;
        // The mark is read back from the factory's eraser in the eraser-end test, which shows that
        // this hook was given that very object.
        eraser.SetTargetType(9);
    }

    std::vector<std::pair<double, double>> scaleChanges;
    int starts = 0, applies = 0, ends = 0, resets = 0, erasersCreated = 0;
    bool lastEraseAll = false;
    bool throwOnApply = false, throwOnEnd = false;

protected:
    void Start(const PointerInput&) override { ++starts; }
    void Apply(const std::vector<PointerInput>&) override
    {
        // Counted before the throw, so a failing call still shows in the total; End does the same.
        ++applies;
        if (throwOnApply)
            throw std::runtime_error("apply");
    }
    void End(const PointerInput&) override
    {
        ++ends;
        if (throwOnEnd)
            throw std::runtime_error("end");
    }
    void Reset() override { ++resets; }
};

// Adds nothing to ToolBase, so whatever it returns is the base class's default.
class PlainTool final : public ToolBase
{
public:
    PlainTool() : ToolBase(nullptr) {}
};

// One tool with its fakes. The lambda given to the tool keeps this fixture's address, so the
// fixture must stay where it was built while the tool can still ask for an eraser.
struct Fixture
{
    Fixture()
    {
        tool = std::make_shared<RecordingPathTool>(icons, settings, transformer, [this] {
            // Kept in the fixture as well as returned: a null eraser afterwards means the factory
            // was not called.
            eraser = std::make_shared<FakeEraser>();
            return std::shared_ptr<IEraser>(eraser);
        });
    }

    std::shared_ptr<FakeIconService> icons = std::make_shared<FakeIconService>();
    std::shared_ptr<FakeInkSettings> settings = std::make_shared<FakeInkSettings>();
    std::shared_ptr<FakeTransformer> transformer = std::make_shared<FakeTransformer>();
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
    std::shared_ptr<FakeEraser> eraser;
    std::shared_ptr<RecordingPathTool> tool;
};

TEST(ToolPathBaseTest, ASecondPressIsRefusedAndTheRunningStrokeGoesOn)
{
    Fixture f;
    FakeInput first(f.page, Input(1, 1));
    FakeInput second(f.page, Input(5, 5));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(first));
    EXPECT_TRUE(first.capture->usePrecision);
    // The first input still holds its capture. The refusal must leave that stroke alone, so the
    // counts below stay at one start, one apply and one end.
    EXPECT_FALSE(f.tool->ProcessPointerPressed(second));
    // One batch makes one Apply call, however many points it holds.
    first.capture->Add({Input(2, 2)});
    first.capture->Release(Input(2, 2));
    EXPECT_EQ(f.tool->starts, 1);
    EXPECT_EQ(f.tool->applies, 1);
    EXPECT_EQ(f.tool->ends, 1);
    EXPECT_TRUE(first.capture->disposed);
    EXPECT_EQ(f.transformer->ended, 1);
    EXPECT_EQ(f.icons->states.back(), VisualToolIconState::WaitingForInput);
}

TEST(ToolPathBaseTest, AThrowingApplyCancelsTheStroke)
{
    Fixture f;
    f.tool->throwOnApply = true;
    FakeInput input(f.page, Input(1, 1));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    // The exception from Apply must stop inside the tool; if it came out of Add, the test would
    // fail here.
    input.capture->Add({Input(2, 2)});
    EXPECT_EQ(f.tool->resets, 1);
    EXPECT_TRUE(input.capture->disposed);
    EXPECT_FALSE(f.tool->IsCapturing());
}

TEST(ToolPathBaseTest, AThrowingEndStillCleansUp)
{
    Fixture f;
    f.tool->throwOnEnd = true;
    int completed = 0;
    auto connection = f.tool->InputOperationCompleted.Subscribe([&](ToolBase&) { ++completed; });
    FakeInput input(f.page, Input(1, 1));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    input.capture->Release(Input(1, 1));
    // End threw, yet the reset, the capture's disposal, the transformer's end and the completion
    // event must each still happen once.
    EXPECT_EQ(f.tool->resets, 1);
    EXPECT_TRUE(input.capture->disposed);
    EXPECT_EQ(f.transformer->ended, 1);
    EXPECT_EQ(completed, 1);
    // A capture left behind by the failed stroke would make the tool refuse this press, as it
    // refuses a second press during a stroke.
    FakeInput next(f.page, Input(3, 3));
    EXPECT_TRUE(f.tool->ProcessPointerPressed(next));
}

TEST(ToolPathBaseTest, APressAfterALostCaptureIsTaken)
{
    Fixture f;
    FakeInput input(f.page, Input(1, 1));
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    // A lost capture is cleaned up like a cancelled stroke: one reset and the capture disposed,
    // after which the tool is free for the next press.
    input.capture->Lose();
    EXPECT_EQ(f.tool->resets, 1);
    EXPECT_TRUE(input.capture->disposed);
    FakeInput next(f.page, Input(3, 3));
    EXPECT_TRUE(f.tool->ProcessPointerPressed(next));
    EXPECT_EQ(f.tool->starts, 2);
}

TEST(ToolPathBaseTest, TheEraserEndGoesToTheFactorysEraser)
{
    Fixture f;
    f.settings->partialErase = false;
    f.settings->eraseAll = true;
    // The last argument marks the press as coming from the eraser end.
    FakeInput input(f.page, Input(1, 1), true);
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    ASSERT_TRUE(f.eraser);
    EXPECT_EQ(f.eraser->presses, 1);
    EXPECT_EQ(f.tool->erasersCreated, 1);
    EXPECT_TRUE(f.tool->lastEraseAll);
    // Both settings are set away from each other so a mix-up would show: eraseAll reaches the hook
    // as true, partialErase reaches the eraser as false.
    EXPECT_FALSE(f.eraser->partialErase);
    EXPECT_EQ(f.eraser->targetType, 9);
    EXPECT_EQ(f.tool->starts, 0);
    // The eraser gets the whole press, so the tool neither starts a stroke nor captures the
    // pointer.
    EXPECT_EQ(input.capture, nullptr);
}

TEST(ToolPathBaseTest, TheEraserItselfErasesWithItsOwnStroke)
{
    Fixture f;
    // With its eraser switched off, the tool treats an eraser-end press as its own stroke: the
    // factory is not called and Start runs once.
    f.tool->SetEnableEraser(false);
    FakeInput input(f.page, Input(1, 1), true);
    ASSERT_TRUE(f.tool->ProcessPointerPressed(input));
    EXPECT_FALSE(f.eraser);
    EXPECT_EQ(f.tool->starts, 1);
}

TEST(ToolPathBaseTest, ScaleIgnoresChangesWithinTheTolerance)
{
    Fixture f;
    // A change of 0.000005 is dropped and leaves exactly 1.0, while 0.00002 from the same 1.0 is
    // stored unrounded and reported once as the pair old, new.
    f.tool->SetScale(1.000005);
    EXPECT_EQ(f.tool->Scale(), 1.0);
    EXPECT_TRUE(f.tool->scaleChanges.empty());
    f.tool->SetScale(1.00002);
    EXPECT_EQ(f.tool->Scale(), 1.00002);
    ASSERT_EQ(f.tool->scaleChanges.size(), 1u);
    EXPECT_EQ(f.tool->scaleChanges[0], std::make_pair(1.0, 1.00002));
}

TEST(ToolPathBaseTest, ARefusedPressStillShowsAnnotatingUntilTheNextStrokeEnds)
{
    Fixture f;
    // Construction alone already sets the waiting state, once.
    ASSERT_EQ(f.icons->states, std::vector<VisualToolIconState>{VisualToolIconState::WaitingForInput});
    FakeInput refused(f.page, Input(1, 1));
    refused.refuseCapture = true;
    EXPECT_FALSE(f.tool->ProcessPointerPressed(refused));
    // The icon changes before the capture is asked for, so a refused capture leaves it on
    // Annotating with no stroke running.
    EXPECT_EQ(f.icons->states.back(), VisualToolIconState::Annotating);
    FakeInput unhandled(f.page, Input(1, 1));
    unhandled.canHandle = false;
    EXPECT_FALSE(f.tool->ProcessPointerPressed(unhandled));
    EXPECT_EQ(f.icons->states.back(), VisualToolIconState::Annotating);
    FakeInput taken(f.page, Input(1, 1));
    EXPECT_TRUE(f.tool->ProcessPointerPressed(taken));
    EXPECT_EQ(f.icons->states.back(), VisualToolIconState::Annotating);
    // Only a stroke that was really taken has a release, and that release brings the waiting state
    // back.
    taken.capture->Release(Input(2, 2));
    EXPECT_EQ(f.icons->states.back(), VisualToolIconState::WaitingForInput);
}

TEST(ToolPathBaseTest, ATakenPressTellsTheIconItsDevice)
{
    // A pen hides the floating icon: the icon must learn which device pressed.
    const PointerType devices[] = {PointerType::Pen, PointerType::Mouse, PointerType::Touch};
    for (const PointerType device : devices) {
        // A fresh fixture for each device keeps the list of reported devices at one entry per
        // round.
        Fixture f;
        FakeInput taken(f.page, Input(1, 1, 1, device));
        taken.touchEnabled = true;
        ASSERT_TRUE(f.tool->ProcessPointerPressed(taken));
        ASSERT_EQ(f.icons->devices.size(), 1u);
        EXPECT_EQ(f.icons->devices.back(), device);
        EXPECT_EQ(f.icons->states.back(), VisualToolIconState::Annotating);
    }
}

TEST(ToolPathBaseTest, ConstructionNamesTheMissingService)
{
    auto icons = std::make_shared<FakeIconService>();
    auto settings = std::make_shared<FakeInkSettings>();
    auto transformer = std::make_shared<FakeTransformer>();
    auto factory = [] { return std::shared_ptr<IEraser>(); };
    // Gives the parameter name carried by the exception, or a null string when nothing was thrown,
    // so a missing check fails the comparison. Other exception types pass through and fail the
    // test.
    const auto failing = [](const std::function<void()>& make) -> QString {
        try {
            make();
        } catch (const Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return {};
    };
    // Each case leaves out one service only, so the name in the exception cannot come from another
    // gap.
    EXPECT_EQ(failing([&] { RecordingPathTool(icons, settings, nullptr, factory); }), "inputTransformer");
    EXPECT_EQ(failing([&] { RecordingPathTool(icons, nullptr, transformer, factory); }), "eraserSettings");
    EXPECT_EQ(failing([&] { RecordingPathTool(icons, settings, transformer, {}); }), "eraserFactory");
}

TEST(ToolPathBaseTest, TapsAreSwallowedUnlessTouchMayNotDraw)
{
    struct Case
    {
        PointerType type;
        bool touchEnabled;
        bool swallowed;
    };
    // Touch with drawing off is the one row that lets the tap through. Pen and Mouse have the same
    // flag off and are still swallowed, so the flag counts for touch alone.
    const Case cases[] = {
        {PointerType::Touch, true, true},
        {PointerType::Touch, false, false},
        {PointerType::Pen, false, true},
        {PointerType::Mouse, false, true},
    };
    Fixture f;
    for (const Case& c : cases) {
        FakeInput input(f.page, Input(1, 1, 1, c.type));
        input.touchEnabled = c.touchEnabled;
        EXPECT_EQ(f.tool->ProcessTap(input), c.swallowed);
        EXPECT_EQ(f.tool->ProcessDoubleTap(input), c.swallowed);
    }
    // One tool served all four rows, so this covers eight taps: none of them began a stroke.
    EXPECT_EQ(f.tool->starts, 0);
}

TEST(ToolBaseTest, AToolThatOverridesNothingHandlesNothing)
{
    PlainTool tool;
    FakeInput input(nullptr, Input(1, 1));
    // Preset so that the check after the calls shows the arrow cursor being written, though every
    // handler answers false.
    input.cursor = 7;
    EXPECT_FALSE(tool.ProcessPointerPressed(input));
    EXPECT_FALSE(tool.ProcessPointerMoved(input));
    EXPECT_FALSE(tool.ProcessPointerReleased(input));
    EXPECT_FALSE(tool.ProcessTap(input));
    EXPECT_FALSE(tool.ProcessPointerCanceled(input));
    EXPECT_FALSE(tool.ProcessPointerCaptureLost(input));
    EXPECT_FALSE(tool.ProcessPointerEntered(input));
    EXPECT_EQ(input.cursor, ToolBase::ArrowCursor);
    EXPECT_EQ(tool.ToolCursorType(), ToolBase::ArrowCursor);
}

TEST(ToolBaseTest, OnlyShiftWithAMouseOrTheBarrelWithAPenConstrains)
{
    // The flags are Shift, then the barrel button. Each device is tried with the other device's
    // flag too, and touch stays free even with both set.
    EXPECT_TRUE(ToolBase::GetIsConstrained(PointerType::Mouse, true, false));
    EXPECT_FALSE(ToolBase::GetIsConstrained(PointerType::Mouse, false, true));
    EXPECT_TRUE(ToolBase::GetIsConstrained(PointerType::Pen, false, true));
    EXPECT_FALSE(ToolBase::GetIsConstrained(PointerType::Pen, true, false));
    EXPECT_FALSE(ToolBase::GetIsConstrained(PointerType::Touch, true, true));
}

TEST(ToolBaseTest, CalculateScaleFollowsTheThicknessAndGuardsBadValues)
{
    // The rows fit 5 + log2(thickness) held between 1 and 5: 0.25 gives 5 - 2 = 3, 1/16 gives 5 -
    // 4 = 1, and 4 would give 7 but stops at 5. Zero, negative and NaN thicknesses give the lowest
    // scale, 1.
    const std::pair<double, double> cases[] = {
        {1.0, 5}, {4.0, 5}, {0.5, 4}, {0.25, 3}, {1.0 / 16, 1}, {0.01, 1},
        {0.0, 1}, {-2.0, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& [thickness, scale] : cases)
        EXPECT_EQ(ToolBase::CalculateScale(thickness), scale) << thickness;
}

} // namespace

} // namespace tool_path_base_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
