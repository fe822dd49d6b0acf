// The protractor: its constraint, the dial's item and rotation, and the
// chrome's toggle with its colours, events and counts.
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Components/SingleElement/ToggleProtractorComponent.h"
#include "Kv.App/Controls/CircularProtractor/CircularProtractor.h"
#include "Kv.App/Views/Workspace/ProtractorCircularModel.h"
#include "Kv.App/Views/Workspace/ProtractorHost.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/Canvas/NoDialInputDeviceService.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Views::Workspace::Testing {
namespace protractor_view_model_test {

namespace {

using Components::ToggleProtractorComponent;
using Kestrova::Testing::WaitFor;
using Shared::Types::Geometry::Rectangle2D;

// The toggle and host fixtures derive from this one, so they drive and observe the same view model
// as the plain tests. GoogleTest builds a new fixture for each test, so angle, bounds and active
// state never carry over from one test to the next.
class ProtractorViewModelTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, and the initialiser of the view model reads
    // this pointer, so the dial has to stay above it.
    std::shared_ptr<FakeDial> dial = std::make_shared<FakeDial>();
    std::shared_ptr<ProtractorViewModel> protractor =
        std::make_shared<ProtractorViewModel>(dial, std::make_shared<FakeTransformer>());
};

TEST_F(ProtractorViewModelTest, TheTransformerIsCheckedBeforeTheDial)
{
    try {
        // With both arguments null, the name in the exception tells which check runs first. The
        // second case passes a real transformer, so only the dial is left to be refused.
        ProtractorViewModel(nullptr, nullptr);
        ADD_FAILURE();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "inputTransformer");
    }
    try {
        ProtractorViewModel(nullptr, std::make_shared<FakeTransformer>());
        ADD_FAILURE();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "dialInputDeviceService");
    }
}

// Rectangles are given as left, top, right, bottom, so a moved rectangle has to change both
// corners by the same amount to keep its size.
struct ConstrainRow
{
    const char* Name;
    Rectangle2D Value;
    Rectangle2D Expected;
};

TEST_F(ProtractorViewModelTest, OnlyTheMinimumCornerIsKeptInsideTheConstraint)
{
    // The constraint gives the range of the top left corner alone: x from 100 to 500, y from 50 to
    // 400. The size is kept, so the far edges may end up outside. A left edge of 600 goes back to
    // 500, and with a width of 100 the right edge lands on 600, beyond the constraint's own 500.
    protractor->SetConstrainedBounds(Rectangle2D(100, 50, 500, 400));
    const ConstrainRow rows[] = {
        {"both minima below", Rectangle2D(10, 20, 110, 220), Rectangle2D(100, 50, 200, 250)},
        {"x beyond the maximum", Rectangle2D(600, 100, 700, 180), Rectangle2D(500, 100, 600, 180)},
        {"y beyond the maximum", Rectangle2D(200, 450, 260, 470), Rectangle2D(200, 400, 260, 420)},
        {"inside", Rectangle2D(150, 60, 250, 160), Rectangle2D(150, 60, 250, 160)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(protractor->DoConstrainBounds(row.Value), row.Expected) << row.Name;
}

TEST_F(ProtractorViewModelTest, AnUnchangedConstraintRaisesNothing)
{
    protractor->SetConstrainedBounds(Rectangle2D(0, 0, 300, 300));
    // The bounds start inside the constraint, and the subscription comes after both setters, so
    // the list holds only what the later calls raise.
    protractor->SetBounds(Rectangle2D(20, 20, 120, 120));
    QStringList raised;
    auto c = protractor->PropertyChanged.Subscribe([&](const QString& n) { raised << n; });
    protractor->SetConstrainedBounds(Rectangle2D(0, 0, 300, 300));
    EXPECT_TRUE(raised.isEmpty());
    // The new minimum of 50 lies past the bounds' corner at 20, so the bounds are pushed to 50, 50
    // and keep their side of 100. The constraint's name is raised first, then that of the bounds
    // it moved.
    protractor->SetConstrainedBounds(Rectangle2D(50, 50, 300, 300));
    EXPECT_EQ(raised, (QStringList{QStringLiteral("ConstrainedBounds"), QStringLiteral("Bounds")}));
    EXPECT_EQ(protractor->Bounds(), Rectangle2D(50, 50, 150, 150));
}

TEST_F(ProtractorViewModelTest, ASizeThatIsNoNumberFailsNamingValue)
{
    // The rectangle is normalised, so its sides cannot go negative; one that
    // overflows to infinity is the size the check refuses.
    protractor->SetConstrainedBounds(Rectangle2D(0, 0, 10, 10));
    try {
        // Each side is a finite double, but the width is 3.4e308, above the largest double of
        // about 1.8e308, so the subtraction gives infinity.
        protractor->DoConstrainBounds(Rectangle2D(-1.7e308, 0, 1.7e308, 5));
        ADD_FAILURE() << "an endless width was taken";
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
}

TEST_F(ProtractorViewModelTest, EnsuringTwiceAddsOneItemAndDisablingHidesTheProtractor)
{
    // Disabling before an item was ever added must not ask the dial to remove one.
    protractor->DisableProtractor();
    EXPECT_EQ(dial->Removed, 0) << "nothing to take off";
    protractor->EnsureProtractor();
    protractor->EnsureProtractor();
    ASSERT_EQ(dial->Items.size(), 1u);
    EXPECT_EQ(dial->Labels, QStringList{QStringLiteral("Protractor")});
    EXPECT_EQ(dial->Kinds.at(0), ProtractorViewModel::DialMenuItemKind);
    // The protractor is shown first, so that the inactive state checked at the end is a real
    // change and not the starting value.
    EXPECT_TRUE(WaitFor(protractor->ActivateProtractor()));
    protractor->SetDocAvailability(false);
    EXPECT_TRUE(dial->Items.empty());
    EXPECT_FALSE(protractor->IsProtactorActive().Value());
}

TEST_F(ProtractorViewModelTest, DialRotationTurnsOppositeToThePlatformAndFineModeByATenth)
{
    protractor->EnsureProtractor();
    auto& item = dial->Item();
    // Three degrees on the dial become minus three degrees, held in radians: about -0.0524. The
    // small tolerance covers the rounding of the conversion.
    item.Rotate(3);
    EXPECT_NEAR(protractor->ProtractorAngle(), -3 * std::numbers::pi / 180, 1e-12);
    item.Click();
    EXPECT_TRUE(protractor->IsProtractorPrecise());
    // The click before this switched fine mode on, so the same three degrees count as 0.3.
    // Rotation adds to the angle already there, which gives -3.3 degrees in total.
    item.Rotate(3);
    EXPECT_NEAR(protractor->ProtractorAngle(), -3.3 * std::numbers::pi / 180, 1e-12);
    item.Click();
    EXPECT_FALSE(protractor->IsProtractorPrecise());
}

TEST_F(ProtractorViewModelTest, TheDialOnTheScreenSelectsTheItemAndMovesTheProtractor)
{
    protractor->SetConstrainedBounds(Rectangle2D(0, 0, 800, 600));
    protractor->EnsureProtractor();
    // The protractor was never activated here. The contact selects the dial's item, the selection
    // shows the protractor, and the contact's rectangle becomes its bounds.
    dial->ScreenContactStarted.Raise(Rectangle2D(100, 100, 300, 300));
    EXPECT_EQ(dial->Selections, 1);
    EXPECT_TRUE(protractor->IsProtactorActive().Value()) << "selecting the item shows it";
    EXPECT_EQ(protractor->Bounds(), Rectangle2D(100, 100, 300, 300));
    // The left edge of -50 is held at 0 and the width of 200 is kept, so the right edge moves from
    // 150 to 200. The vertical sides are already in range and pass unchanged.
    dial->ScreenContactContinued.Raise(Rectangle2D(-50, 120, 150, 320));
    EXPECT_EQ(protractor->Bounds(), Rectangle2D(0, 120, 200, 320));
    dial->Item().Select(false);
    EXPECT_TRUE(protractor->IsProtactorActive().Value()) << "deselecting changes nothing";
}

TEST_F(ProtractorViewModelTest, WithoutADialNothingIsOfferedButTheToggleStillWorks)
{
    // Activation must not depend on a menu item: here ensuring the protractor adds none, and it
    // can still be shown.
    ProtractorViewModel alone(std::make_shared<Shared::Canvas::KestrovaCanvas::Testing::NoDialInputDeviceService>(),
                              std::make_shared<FakeTransformer>());
    alone.EnsureProtractor();
    EXPECT_FALSE(alone.HasDialMenuItem());
    EXPECT_TRUE(WaitFor(alone.ActivateProtractor()));
    EXPECT_TRUE(alone.IsProtactorActive().Value());
}

class ToggleProtractorTest : public ProtractorViewModelTest
{
protected:
    void SetUp() override
    {
        // Both colours are in place before the view model is attached, so the foreground has a
        // colour for either state as soon as the toggle follows the protractor.
        toggle->SetProtractorActiveBrush(QColor(Qt::blue));
        toggle->SetProtractorInactiveBrush(QColor(Qt::gray));
        toggle->SetViewModel(protractor);
    }

    // The callbacks given to the toggle write to these two lists. Members are destroyed in reverse
    // order, so the fixture lets go of the toggle before the lists go.
    QStringList events;
    QList<ToggleProtractorComponent::CampaignUseCountType> counts;
    std::shared_ptr<ToggleProtractorComponent> toggle = std::make_shared<ToggleProtractorComponent>(
        [this](int category, const QString& action, const QString& label) {
            // The number is filled in first, then action and label in a single call, so a percent
            // marker inside the action could not be replaced by the label. A click that shows the
            // protractor reads 4/SelectProtractorTool/Checked.
            events << QStringLiteral("%1/%2/%3").arg(category).arg(action, label);
        },
        [this](ToggleProtractorComponent::CampaignUseCountType type) { counts << type; });
};

TEST_F(ToggleProtractorTest, EachClickTogglesRecordsAndRaisesInteractedOnce)
{
    int interacted = 0;
    auto c = toggle->Interacted.Subscribe([&] { ++interacted; });
    WaitFor(toggle->Click());
    EXPECT_TRUE(protractor->IsProtactorActive().Value());
    EXPECT_TRUE(toggle->ProtractorShown());
    EXPECT_EQ(toggle->Foreground(), QColor(Qt::blue));
    WaitFor(toggle->Click());
    EXPECT_FALSE(protractor->IsProtactorActive().Value());
    EXPECT_EQ(toggle->Foreground(), QColor(Qt::gray));
    EXPECT_EQ(events, (QStringList{QStringLiteral("4/SelectProtractorTool/Checked"),
                                   QStringLiteral("4/SelectProtractorTool/Unchecked")}));
    EXPECT_EQ(interacted, 2);
    // A use is counted for hiding as well as for showing, so two clicks give two entries.
    EXPECT_EQ(counts, (QList<ToggleProtractorComponent::CampaignUseCountType>{
                          ToggleProtractorComponent::CampaignUseCountType::Protractor,
                          ToggleProtractorComponent::CampaignUseCountType::Protractor}));
    // The number itself is pinned, so reordering or renumbering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(ToggleProtractorComponent::CampaignUseCountType::Protractor), 101);
}

TEST_F(ToggleProtractorTest, TheToggleMirrorsTheProtractorFromTheMomentItIsGivenIt)
{
    WaitFor(protractor->ActivateProtractor());
    // Both callbacks may be null as long as the toggle is only built and attached. Until it has a
    // view model it reports hidden, even though the protractor is already active.
    auto late = std::make_shared<ToggleProtractorComponent>(nullptr, nullptr);
    EXPECT_FALSE(late->ProtractorShown());
    late->SetViewModel(protractor);
    EXPECT_TRUE(late->ProtractorShown()) << "its current value at once";
    protractor->EnsureProtractor();
    protractor->DisableProtractor();
    EXPECT_FALSE(toggle->ProtractorShown()) << "a detached document hides it";
    EXPECT_EQ(toggle->Foreground(), QColor(Qt::gray));
}

// The control the host shows.
class FakeCircularProtractor final : public ICircularProtractor
{
public:
    void Attach() override { ++Attached; }
    void Detach() override { ++Detached; }
    void SetViewspaceScaleFactor(double factor) override { Factors.push_back(factor); }
    void Calibrate(const std::optional<Shared::Document::Data::DataMeasure>& measure,
                   Shared::Types::Numerics::LengthUnit unit) override
    {
        // A call that brings a measure is stored as Unknown. A real unit in the list therefore
        // proves that the host found no measure and fell back to the unit setting.
        Units.push_back(measure ? Shared::Types::Numerics::LengthUnit::Unknown : unit);
    }
    int Attached = 0;
    int Detached = 0;
    std::vector<double> Factors;
    std::vector<Shared::Types::Numerics::LengthUnit> Units;
};

class ProtractorHostTest : public ProtractorViewModelTest
{
protected:
    // The sources read the fixture's fields at the moment the host asks, so a test changes a field
    // and then notifies the host. Without an injected ratio that source stays empty, and the host
    // takes the ratio from the window.
    std::unique_ptr<ProtractorHost> MakeHost(QQuickWindow* window = nullptr, bool injectRatio = true)
    {
        ProtractorHost::Sources sources;
        sources.HasDocument = [this] { return hasDocument; };
        sources.ViewerScale = [this] { return zoom; };
        sources.IsMetric = [this] { return metric; };
        if (injectRatio)
            sources.DevicePixelRatio = [this] { return ratio; };
        return std::make_unique<ProtractorHost>(
            protractor,
            [this](const std::shared_ptr<ProtractorViewModel>&) {
                // The fixture keeps its own reference, so the counters can still be read after the
                // host has dropped the control. A null pointer means the host never asked for one.
                control = std::make_shared<FakeCircularProtractor>();
                return control;
            },
            std::make_shared<::Kestrova::Services::InlineUIThreadService>(), window, sources);
    }

    bool hasDocument = true;
    double zoom = 2;
    double ratio = 1.5;
    bool metric = true;
    std::shared_ptr<FakeCircularProtractor> control;
};

TEST_F(ProtractorHostTest, TheScaleIsZoomOverRatioAfterShowingZoomingAndADpiChange)
{
    auto host = MakeHost();
    WaitFor(protractor->ActivateProtractor());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Attached, 1);
    EXPECT_DOUBLE_EQ(control->Factors.back(), 2 / 1.5);
    // Changing the field alone reaches nobody; the new factor is recorded once the host is told.
    // The factors run 2 / 1.5, then 3 / 1.5 = 2, then 3 / 2 = 1.5.
    zoom = 3;
    host->OnViewerScaleChanged();
    EXPECT_DOUBLE_EQ(control->Factors.back(), 3 / 1.5);
    ratio = 2;
    host->OnDpiChanged();
    EXPECT_DOUBLE_EQ(control->Factors.back(), 1.5);
    protractor->DeactivateProtractor();
    EXPECT_EQ(control->Detached, 1);
    EXPECT_EQ(host->Shown(), nullptr);
}

TEST_F(ProtractorHostTest, WithoutADocumentTheProtractorStaysHidden)
{
    hasDocument = false;
    auto host = MakeHost();
    WaitFor(protractor->ActivateProtractor());
    EXPECT_EQ(control, nullptr);
}

TEST_F(ProtractorHostTest, APageWithoutAFullPageViewportCalibratesByTheUnitSetting)
{
    auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    auto host = MakeHost();
    // The page is set before the protractor is shown, and showing it calibrates exactly once,
    // which is why the whole list is compared and not just its last entry.
    host->SetWatchedPage(document->GetPage(1));
    WaitFor(protractor->ActivateProtractor());
    EXPECT_EQ(control->Units, std::vector<Shared::Types::Numerics::LengthUnit>{Shared::Types::Numerics::LengthUnit::Millimeters});
    metric = false;
    host->OnIsMetricChanged();
    EXPECT_EQ(control->Units.back(), Shared::Types::Numerics::LengthUnit::Inches);
    EXPECT_FALSE(ProtractorHost::FullPageMeasure(*document->GetPage(1)).has_value());
}

TEST_F(ProtractorHostTest, TheWindowMovingToAnotherScreenRescales)
{
    Kestrova::Testing::QuickWindow window;
    auto host = MakeHost(window.Window.get(), false);
    WaitFor(protractor->ActivateProtractor());
    const double expected = zoom / window.Window->effectiveDevicePixelRatio();
    ASSERT_EQ(control->Factors.size(), 1u);
    // The signal is raised by hand with the screen the window is already on, so the factor keeps
    // its value. Only the growing number of entries shows that the host rescaled.
    emit window.Window->screenChanged(window.Window->screen());
    ASSERT_EQ(control->Factors.size(), 2u);
    EXPECT_DOUBLE_EQ(control->Factors.back(), expected);
    emit window.Window->screen()->logicalDotsPerInchChanged(96);
    EXPECT_EQ(control->Factors.size(), 3u);
    protractor->DeactivateProtractor();
    emit window.Window->screen()->logicalDotsPerInchChanged(96);
    EXPECT_EQ(control->Factors.size(), 3u) << "a hidden protractor is not followed";
}

TEST_F(ProtractorViewModelTest, TheControlReadsAndWritesTheViewModelThroughItsModel)
{
    ProtractorCircularModel model(protractor);
    QStringList raised;
    auto c = model.PropertyChanged.Subscribe([&](const QString& n) { raised << n; });
    model.SetProtractorAngle(Shared::Types::Numerics::Angle::FromDegrees(90));
    EXPECT_NEAR(protractor->ProtractorAngle(), std::numbers::pi / 2, 1e-12);
    model.SetIsProtractorPrecise(true);
    // The constraint moves the existing bounds to its corner at 10, 10, which raises the first of
    // the two Bounds entries. The setter after it raises the second: 0, 0, 50, 50 is shifted by 10
    // and keeps its side of 50.
    model.SetConstrainedBounds(Rectangle2D(10, 10, 100, 100));
    model.SetBounds(Rectangle2D(0, 0, 50, 50));
    EXPECT_EQ(protractor->Bounds(), Rectangle2D(10, 10, 60, 60));
    EXPECT_EQ(raised, (QStringList{QStringLiteral("ProtractorAngle"), QStringLiteral("IsProtractorPrecise"),
                                   QStringLiteral("ConstrainedBounds"), QStringLiteral("Bounds"),
                                   QStringLiteral("Bounds")}));
    model.SetIsProtractorActive(true);
    EXPECT_TRUE(protractor->IsProtactorActive().Value());
    model.SetIsProtractorActive(false);
    EXPECT_FALSE(protractor->IsProtactorActive().Value());
}

TEST_F(ProtractorViewModelTest, TheHostPutsTheCircularProtractorInItsHolderWhileActive)
{
    Kestrova::Testing::QuickWindow window(800, 600);
    auto* holder = new QQuickItem(window.Root());
    holder->setParentItem(window.Root());
    holder->setSize(QSizeF(800, 600));
    ProtractorHost::Sources sources;
    sources.HasDocument = [] { return true; };
    sources.ViewerScale = [] { return 1.0; };
    sources.IsMetric = [] { return true; };
    ProtractorHost host(protractor, ProtractorHost::CircularProtractorIn(holder),
                        std::make_shared<::Kestrova::Services::InlineUIThreadService>(), window.Window.get(), sources);
    WaitFor(protractor->ActivateProtractor());
    // Pending events are processed before the holder's children are counted, both after showing
    // and after hiding.
    Kestrova::Testing::QuickWindow::ProcessEvents();
    ASSERT_EQ(holder->childItems().size(), 1);
    auto* control = dynamic_cast<Controls::CircularProtractor*>(holder->childItems().at(0));
    ASSERT_NE(control, nullptr);
    // The zoom source returns 1, so the factor is simply the inverse of the window's pixel ratio.
    EXPECT_DOUBLE_EQ(control->ViewspaceScaleFactor(), 1.0 / window.Window->effectiveDevicePixelRatio());
    EXPECT_NE(control->Calibrator(), nullptr);
    protractor->DeactivateProtractor();
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_TRUE(holder->childItems().isEmpty());
    delete holder;
}

} // namespace

} // namespace protractor_view_model_test
} // namespace Kestrova::Views::Workspace::Testing
