// The fakes first: they name Services::Threading from inside the canvas
// namespace, which Canvas::Services would hide.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/CanvasPageInkState.h"
#include "Kv.Shared.Canvas/Services/Input/IInputCounterService.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {
namespace canvas_page_ink_state_test {

namespace {

// Input counter that tallies pen input alone; the other counts stay 0 and SetContent does nothing.
class Counter final : public Services::Input::IInputCounterService
{
public:
    int32_t MouseUseCount() const override { return 0; }
    int32_t TouchUseCount() const override { return 0; }
    int32_t PenUseCount() const override { return pen; }
    int32_t PhysicalKeyboardUseCount() const override { return 0; }
    int32_t SoftwareKeyboardUseCount() const override { return 0; }
    void SetContent(QObject*) override {}
    // Adds up the calls, so a report forwarded twice would show as 6 instead of 3 in the test
    // below.
    void AddPenInput(int32_t count) override { pen += count; }
    int32_t pen = 0;
};

// Checks both directions: reads and commands go through to the fakes, and their change events come
// back as property names. The two callbacks just count how often they are called.
TEST(CanvasPageInkStateTest, ReadsAndReportsTheApplicationsState)
{
    auto ui = std::make_shared<FakeModelUI>();
    auto settings = std::make_shared<FakeViewerSettings>();
    auto counter = std::make_shared<Counter>();
    int shapes = 0;
    int hidden = 0;
    Helpers::CanvasPageInkState state(ui, settings, counter, [&] { ++shapes; }, [&] { ++hidden; });
    std::vector<QString> changes;
    auto connection = state.PropertyChanged.Subscribe([&](const QString& name) { changes.push_back(name); });

    // Set after the state was built and without raising an event, so the getters are expected to
    // give the services' current values.
    settings->TouchToAnnotate = true;
    ui->LightDismiss = true;
    EXPECT_TRUE(state.UseTouchToAnnotate());
    EXPECT_TRUE(state.IsLightDismissMenuPresent());
    // True selects the ink canvas edit mode and false goes back to None; both are read from the
    // model fake, not from the state.
    state.SetInkCanvasInUse(true);
    EXPECT_EQ(ui->ActiveEditMode(), Model::UI::State::EditMode::MicrosoftInkCanvasInUse);
    state.SetInkCanvasInUse(false);
    EXPECT_EQ(ui->ActiveEditMode(), Model::UI::State::EditMode::None);
    state.AddPenInput(3);
    EXPECT_EQ(counter->pen, 3);
    state.IncrementInkToLineUseCount();
    EXPECT_EQ(shapes, 1);
    state.HideToolIcon();
    EXPECT_EQ(hidden, 1);
    // Three events give two names. CurrentTool passes unchanged, ActiveEditMode is dropped, and
    // the settings event, which carries no name, arrives as UseTouchToAnnotate. The whole list is
    // compared, so a notification from the earlier steps would fail the test as well.
    ui->PropertyChanged.Raise(QStringLiteral("CurrentTool"));
    ui->PropertyChanged.Raise(QStringLiteral("ActiveEditMode"));
    settings->UseTouchToAnnotateChanged.Raise();
    EXPECT_EQ(changes, (std::vector<QString>{QStringLiteral("CurrentTool"), QStringLiteral("UseTouchToAnnotate")}))
        << "edit mode changes are not passed on";
}

TEST(CanvasPageInkStateTest, NamesAMissingService)
{
    try {
        // The other two services are real objects, so the reported name can only come from the
        // null first argument. The two callbacks may be left out.
        Helpers::CanvasPageInkState state(nullptr, std::make_shared<FakeViewerSettings>(), std::make_shared<Counter>());
        FAIL();
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("canvasModelUI"));
    }
}

} // namespace

} // namespace canvas_page_ink_state_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
