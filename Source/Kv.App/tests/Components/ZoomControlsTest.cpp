// The zoom controls' actions, the field's number conversion and the typed
// zoom's range, against a recording document and the real document view model.
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Components/DocumentZoomable.h"
#include "Kv.App/Components/ZoomControls.h"
#include "Kv.App/Components/ZoomConverter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace Kestrova::Components {
namespace zoom_controls_test {

namespace {

using Shared::Document::Enumerations::PageFitMode;
using Views::Parts::Document::Testing::DocumentViewRig;

// Writes each call down as text with its argument. Comparing the whole list then catches a wrong
// argument and a surplus call as well as a missing one.
class RecordingZoomable final : public IZoomable
{
public:
    void ZoomIn() override { Calls << QStringLiteral("ZoomIn"); }
    void ZoomOut() override { Calls << QStringLiteral("ZoomOut"); }
    void SetZoom(int percent) override { Calls << QStringLiteral("SetZoom %1").arg(percent); }
    // The mode is written as its number, which is what the table below expects: 0 for the page, 1
    // for the width and 3 for the height.
    void ZoomToFit(PageFitMode fitMode) override { Calls << QStringLiteral("ZoomToFit %1").arg(static_cast<int>(fitMode)); }
    void LockZoom() override { Calls << QStringLiteral("LockZoom"); }
    void UnlockZoom() override { Calls << QStringLiteral("UnlockZoom"); }

    QStringList Calls;
};

struct ActionCase
{
    const char* Name;
    void (ZoomControls::*Action)();
    const char* Call;
    // -1 unchanged from true, else the value afterwards.
    int EditingAfter;
    bool Interacted;
};

class ZoomActions : public ::testing::TestWithParam<ActionCase>
{};

TEST_P(ZoomActions, CallTheDocumentAndEndEditingAsTheTableSays)
{
    const auto& c = GetParam();
    ZoomControls controls;
    auto document = std::make_shared<RecordingZoomable>();
    controls.SetDocument(document);
    // Editing starts switched on so that an action that ends it can be told from one that leaves
    // it alone.
    controls.SetIsEditingZoomLevel(true);
    QSignalSpy interacted(&controls, &ZoomControls::interacted);

    (controls.*c.Action)();

    EXPECT_EQ(document->Calls, QStringList{QString::fromLatin1(c.Call)});
    EXPECT_EQ(controls.IsEditingZoomLevel(), c.EditingAfter == -1 ? true : c.EditingAfter == 1);
    EXPECT_EQ(interacted.count(), c.Interacted ? 1 : 0);
}

// "Hundred" sends SetZoom 200 because the field shows a scale times 50: a shown 100 is scale 2.0,
// or 200 percent. The fits, the hundred and the lock end editing, while stepping and unlocking
// keep it. Locking and unlocking are the two actions that do not raise interacted.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomActions,
    ::testing::Values(ActionCase{"Out", &ZoomControls::zoomOut, "ZoomOut", -1, true},
                      ActionCase{"In", &ZoomControls::zoomIn, "ZoomIn", -1, true},
                      ActionCase{"FitPage", &ZoomControls::zoomToPage, "ZoomToFit 0", 0, true},
                      ActionCase{"FitWidth", &ZoomControls::zoomToWidth, "ZoomToFit 1", 0, true},
                      ActionCase{"FitHeight", &ZoomControls::zoomToHeight, "ZoomToFit 3", 0, true},
                      ActionCase{"Hundred", &ZoomControls::zoomTo100, "SetZoom 200", 0, true},
                      ActionCase{"Lock", &ZoomControls::lockZoom, "LockZoom", 0, false},
                      ActionCase{"Unlock", &ZoomControls::unlockZoom, "UnlockZoom", -1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ZoomControls, WithoutADocumentNothingHappens)
{
    ZoomControls controls;
    controls.SetIsEditingZoomLevel(true);
    QSignalSpy interacted(&controls, &ZoomControls::interacted);
    // With a document, each of these calls would leave a trace: zoomIn and zoomTo100 raise
    // interacted, and zoomTo100 and lockZoom end editing. Without one they must stop before either
    // effect.
    controls.zoomIn();
    controls.zoomTo100();
    controls.lockZoom();
    EXPECT_EQ(interacted.count(), 0);
    EXPECT_TRUE(controls.IsEditingZoomLevel());
}

TEST(ZoomControls, ThePercentTapTogglesEditingUnlessLocked)
{
    ZoomControls controls;
    controls.percentSymbolTapped();
    EXPECT_TRUE(controls.IsEditingZoomLevel());
    controls.percentSymbolTapped();
    EXPECT_FALSE(controls.IsEditingZoomLevel());

    // Editing is off at this point, so the tap below would switch it on if the lock were not
    // respected.
    controls.SetIsZoomLocked(true);
    EXPECT_EQ(controls.State(), ZoomControls::UnchangeableState);
    controls.percentSymbolTapped();
    EXPECT_FALSE(controls.IsEditingZoomLevel()) << "a tap while locked changes nothing";
    controls.SetIsZoomLocked(false);
    EXPECT_EQ(controls.State(), ZoomControls::ChangeableState);
}

TEST(ZoomControls, LockingUnderThePointerShowsTheUnlockedIconUntilItLeaves)
{
    ZoomControls controls;
    auto document = std::make_shared<RecordingZoomable>();
    controls.SetDocument(document);
    int counted = 0;
    // The counter is a plain callback, run once for the single lockZoom below. It holds a
    // reference to the local count.
    controls.SetLockUseCounter([&counted] { ++counted; });
    EXPECT_TRUE(controls.IsLockedIconVisible());
    controls.lockPointerEntered();
    // The recording document merely notes the call and reports no lock state back, so the icon
    // changes through the controls' own pointer and lock handling.
    controls.lockZoom();
    EXPECT_FALSE(controls.IsLockedIconVisible());
    controls.lockPointerExited();
    EXPECT_TRUE(controls.IsLockedIconVisible());
    EXPECT_EQ(counted, 1);
}

struct TypedCase
{
    const char* Name;
    double Typed;
    bool Taken;
    // The scale after the commit. The test starts from 1.0, so a refused entry has to leave
    // exactly 1.0.
    double Scale;
};

class TypedZoom : public ::testing::TestWithParam<TypedCase>
{};

TEST_P(TypedZoom, StaysInsideTheViewersRange)
{
    const auto& c = GetParam();
    ZoomControls controls;
    controls.SetZoomScale(1.0);
    EXPECT_EQ(controls.commitTypedScale(c.Typed), c.Taken);
    EXPECT_DOUBLE_EQ(controls.ZoomScale(), c.Scale);
}

// The accepted range is 0.25 to 25.0. Positive entries outside it are taken and clamped: 99999 /
// 50 = 1999.98 becomes 25.0, 1 / 50 = 0.02 becomes 0.25, and infinity becomes 25.0. Zero, negative
// numbers and NaN are refused instead, so they never turn into the minimum.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedZoom,
    ::testing::Values(TypedCase{"Plain", 1.5, true, 1.5}, TypedCase{"Huge", 99999.0 / 50, true, 25.0},
                      TypedCase{"Tiny", 1.0 / 50, true, 0.25}, TypedCase{"Zero", 0.0, false, 1.0},
                      TypedCase{"Negative", -2.0, false, 1.0},
                      TypedCase{"NaN", std::numeric_limits<double>::quiet_NaN(), false, 1.0},
                      TypedCase{"Infinity", std::numeric_limits<double>::infinity(), true, 25.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ZoomConverter, RoundsHalvesToEvenAtFactorFifty)
{
    struct Case {
        double scale;
        int shown;
    };
    // 0.25 * 50 = 12.5 goes down to 12 while 0.27 * 50 = 13.5 goes up to 14, each to its even
    // neighbour. NaN has no number to show and gives 0.
    for (const Case& c : {Case{0.25, 12}, Case{0.49, 24}, Case{0.51, 26}, Case{0.27, 14}, Case{2.0, 100},
                          Case{1.0, 50}, Case{25.0, 1250}, Case{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(ZoomConverter::ToDisplay(c.scale, 50), c.shown) << c.scale;
}

TEST(ZoomConverter, TheFieldsLimitsAndConversionBack)
{
    ZoomConverter converter;
    // The lower limit is 13 although ToDisplay shows 0.25 as 12: a field value of 12 would convert
    // back to 12 / 50 = 0.24, below the smallest scale. At factor 100 the limit is an exact 25.
    EXPECT_EQ(converter.Minimum(), 13);
    EXPECT_EQ(converter.Maximum(), 1250);
    EXPECT_DOUBLE_EQ(converter.convertBack(100), 2.0);
    EXPECT_DOUBLE_EQ(converter.convertBack(99999), 25.0);
    // A field value of 0 converts to NaN, which commitTypedScale refuses, so an emptied or zeroed
    // field cannot change the zoom.
    EXPECT_TRUE(std::isnan(converter.convertBack(0)));
    converter.SetScalingFactor(0);
    EXPECT_EQ(converter.ScalingFactor(), 50) << "a factor of 0 is ignored";
    converter.SetScalingFactor(100);
    EXPECT_EQ(converter.Minimum(), 25);
    EXPECT_EQ(converter.convert(2.0), 200);
}

TEST(ZoomControls, ActOnTheDocumentViewModel)
{
    struct Case {
        double start;
        void (ZoomControls::*action)();
        double expected;
    };
    DocumentViewRig rig;
    auto vm = rig.Make();
    ZoomControls controls;
    controls.SetDocument(std::make_shared<DocumentZoomable>(vm));
    for (const Case& c : {Case{20.0, &ZoomControls::zoomIn, 25.0}, Case{0.3, &ZoomControls::zoomOut, 0.25},
                          Case{1.0, &ZoomControls::zoomTo100, 2.0}}) {
        // Each row sets its own starting scale, so no row depends on the one before. The first two
        // start close to a limit and must stop on it, at 25.0 and 0.25, rather than step past.
        vm->SetScale(c.start);
        (controls.*c.action)();
        EXPECT_DOUBLE_EQ(vm->Scale(), c.expected) << c.start;
    }
    controls.lockZoom();
    EXPECT_TRUE(vm->IsZoomLocked());
    controls.unlockZoom();
    EXPECT_FALSE(vm->IsZoomLocked());
    // The controls still hold their DocumentZoomable once the view model is disposed and the
    // test's pointer to it is dropped. The last zoomIn has no expectation of its own: it passes by
    // returning without a throw or a crash.
    vm->Dispose();
    vm.reset();
    controls.zoomIn();
}

} // namespace

} // namespace zoom_controls_test
} // namespace Kestrova::Components
