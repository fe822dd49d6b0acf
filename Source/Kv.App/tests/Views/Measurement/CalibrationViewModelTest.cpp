/*
 * Drives the calibration view model without a window: its starting values, how its choices affect
 * each other, applying, undo, the stored default, automatic applying and the scale indicator.
 * Ready makes a form from the rig and waits for its initialization; a test then sets choices,
 * awaits DoApplyScale and inspects the bench document's viewports, the fake store, the modal and
 * the dialogs. The form learns of a page's scale through the workspace's Refresh or through
 * SetMeasurement, followed by RunEvents where the update is queued. What a form reads while it
 * initializes, such as the stored default and the unit system, has to be in the rig before Ready.
 */
#include "Views/Measurement/CalibrationFakes.h"

#include "AppStrings.h"

#include "Kv.App/Extensions/DataMeasureExtensions.h"

#include "KvTesting/SharedTaskWait.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace calibration_view_model_test {

using Kestrova::Cloud::Data::CalibrationDto;
using Kestrova::Shared::Types::Numerics::LengthPrecision;
using Kestrova::Shared::Types::Numerics::LengthPrecisionType;
using Kestrova::Shared::Types::Numerics::LengthUnit;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::Calibration::CalibrationRig;
using Kestrova::Testing::Tools::BenchPageSize;
using Kestrova::Testing::Tools::ToolBench;
using Kestrova::Views::Measurement::CalibrationViewModel;
using Option = CalibrationViewModel::SelectedOption;

// One millimetre on the page stands for the given number of millimetres, so 100 gives the label
// "1mm = 100mm".
CalibrationDto MillimetreDefault(double to)
{
    CalibrationDto dto;
    dto.FromUnit = LengthUnit::Millimeters;
    dto.FromValue = 1;
    dto.ToUnit = LengthUnit::Millimeters;
    dto.ToValue = to;
    dto.Precision = 2;
    dto.DisplayUnit = LengthUnit::Millimeters;
    return dto;
}

std::shared_ptr<CalibrationViewModel> Ready(CalibrationRig& rig, std::shared_ptr<Kestrova::Shared::Document::IPage> page = nullptr,
                                            double fromValue = 0, LengthUnit fromUnit = LengthUnit::Millimeters)
{
    auto form = rig.Make(std::move(page), fromValue, fromUnit);
    WaitFor(form->Initialised());
    // Work that initialization queued on the event loop runs here, so the test starts from a
    // settled form.
    rig.workspace->bench.RunEvents();
    return form;
}

// The page index counts from 0. A page with no viewport and a viewport with no measurement both
// give an empty label.
QString FirstLabel(ToolBench& bench, int page)
{
    const auto viewports = bench.Page(page)->DocumentPage()->SearchViewports();
    return viewports.isEmpty() || !viewports.first()->Measurement() ? QString()
                                                                      : viewports.first()->Measurement()->RatioLabel();
}

TEST(CalibrationViewModelTest, ABlankFormOffersTheUsersUnitsAndTheMeasuredLength)
{
    struct Case
    {
        const char* name;
        bool metric;
        double fromValue;
        LengthUnit fromUnit;
        const char* shown;
    };
    // 2.54 cm is one inch and 72 points are 25.4 mm, so the measured length is converted to the
    // user's page unit. A length of 0 cannot be calibrated against, and the form offers 1 instead.
    const Case cases[] = {{"metric, nothing measured", true, 0, LengthUnit::Millimeters, "1"},
                          {"imperial, 2.54 cm", false, 2.54, LengthUnit::Centimeters, "1"},
                          {"metric, a 72 pt line", true, 72, LengthUnit::PostScriptPoints, "25.4"},
                          {"imperial, a line of no length", false, 0, LengthUnit::PostScriptPoints, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBench bench;
        CalibrationRig rig(bench);
        rig.settings->metric = c.metric;
        const auto form = Ready(rig, bench.Page()->DocumentPage(), c.fromValue, c.fromUnit);
        EXPECT_EQ(form->CalibrateOption(), Option::Custom);
        // The table uses a point, while the form writes numbers with the locale's decimal sign.
        EXPECT_EQ(form->FromValue(), QString::fromUtf8(c.shown).replace(QLatin1Char('.'), QLocale().decimalPoint()));
        EXPECT_EQ(form->FromUnit(), c.metric ? LengthUnit::Millimeters : LengthUnit::Inches);
        EXPECT_EQ(form->ToUnit(), c.metric ? LengthUnit::Meters : LengthUnit::Feet);
        EXPECT_EQ(form->SelectedPrecision(), c.metric ? LengthPrecision(2, LengthPrecisionType::Decimal)
                                                      : LengthPrecision(4, LengthPrecisionType::Fractional));
        // The page length is already there, so the cursor belongs in the real length, which the
        // user has to supply.
        EXPECT_TRUE(form->IsFocusToValueTextBox());
        // Values offered in the form are not yet a scale, and the label stays empty until the page
        // has one.
        EXPECT_EQ(form->MeasurementLabel(), QString());
    }
}

TEST(CalibrationViewModelTest, ChoicesFollowEachOtherAsTheUserEdits)
{
    ToolBench bench;
    CalibrationRig rig(bench);
    rig.settings->metric = false;
    const auto form = Ready(rig);
    // The fractional choice: allowed by imperial units, never switched on by them.
    form->SetToUnit(LengthUnit::Feet);
    EXPECT_TRUE(form->IsFractionalFeetAndInchesAllowed());
    form->SetIsFractionalFeetAndInches(true);
    EXPECT_EQ(form->SelectedPrecision(), LengthPrecision(4, LengthPrecisionType::Fractional));
    // The choice list depends on the kind of precision: six fractional entries here, five decimal
    // ones once the unit is metres.
    EXPECT_EQ(form->PrecisionValues().size(), 6u);
    form->SetSelectedPrecision(LengthPrecision(5, LengthPrecisionType::Fractional));
    // Leaving imperial units withdraws the fractional choice, and the precision of 5 goes with it:
    // a fractional precision has no meaning for metres.
    form->SetToUnit(LengthUnit::Meters);
    EXPECT_FALSE(form->IsFractionalFeetAndInches());
    EXPECT_FALSE(form->IsFractionalFeetAndInchesAllowed());
    EXPECT_EQ(form->SelectedPrecision(), LengthPrecision(2, LengthPrecisionType::Decimal)) << "the precision resets";
    EXPECT_EQ(form->PrecisionValues().size(), 5u);
    // Going back to feet allows the fractional choice again but does not restore it.
    form->SetToUnit(LengthUnit::Feet);
    EXPECT_TRUE(form->IsFractionalFeetAndInchesAllowed());
    EXPECT_FALSE(form->IsFractionalFeetAndInches());

    // Custom values: only two numbers above 0 apply.
    const std::tuple<const char*, const char*, bool> values[] = {
        {"0", "100", false}, {"1", "100", true}, {"", "100", false}, {"1", "abc", false},
        {"1", "-2", false},  {"1", "inf", false}, {"1", "nan", false}, {"2.5", "10", true}};
    // "inf" and "nan" are listed beside "abc" because number parsers commonly accept them; being
    // above 0 is not enough, the value must be finite too.
    for (const auto& [from, to, enabled] : values) {
        SCOPED_TRACE(std::string(from) + " = " + to);
        form->SetFromValue(QString::fromUtf8(from).replace(QLatin1Char('.'), QLocale().decimalPoint()));
        form->SetToValue(QString::fromUtf8(to).replace(QLatin1Char('.'), QLocale().decimalPoint()));
        EXPECT_EQ(form->CanApplyScale(), enabled);
        // CreateMeasure has to agree with CanApplyScale for the same text, so an enabled form has
        // a measure to apply and a disabled one has none.
        EXPECT_EQ(form->CreateMeasure().has_value(), enabled);
    }
    // A preset is chosen from any option; custom with no page length asks for it.
    form->SetOption(Option::Default);
    // Entry 12 is 1/4" = 1'-0". Choosing it moves the option from Default to Preset and, as it is
    // stated in feet and inches, turns the fractional choice on.
    form->SetSelectedPreset(form->PresetsValues()[12]);
    EXPECT_EQ(form->CalibrateOption(), Option::Preset);
    EXPECT_TRUE(form->IsFractionalFeetAndInches());
    // With the page length emptied, the focus goes there and not to the real length.
    form->SetFromValue(QString());
    form->SetOption(Option::Custom);
    EXPECT_TRUE(form->IsFocusFromValueTextBox());
    EXPECT_FALSE(form->IsFocusToValueTextBox());
}

TEST(CalibrationViewModelTest, APresetOnAllPagesIsOneStepWithEachPagesOwnCropBox)
{
    // The middle page is turned on its side, so a viewport made with the first page's box would
    // not match it.
    ToolBench bench({BenchPageSize{612, 792}, BenchPageSize{792, 612}, BenchPageSize{612, 792}});
    CalibrationRig rig(bench);
    const auto form = Ready(rig, bench.Page()->DocumentPage(), 72, LengthUnit::PostScriptPoints);
    form->SetSelectedPreset(form->PresetsValues()[12]);
    form->SetIsApplyToAllPages(true);
    WaitFor(form->DoApplyScale());
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const auto documentPage = bench.Page(page)->DocumentPage();
        const auto viewports = documentPage->SearchViewports();
        ASSERT_EQ(viewports.size(), 1);
        EXPECT_EQ(viewports[0]->Bounds(), documentPage->CropBounds());
        EXPECT_EQ(viewports[0]->Name(), QStringLiteral("New Viewport"));
        EXPECT_EQ(FirstLabel(bench, page), QStringLiteral("1/4\" = 1'-0\""));
    }
    // Guards the loop above: if the boxes were equal, using one page's box for all would pass
    // unnoticed.
    EXPECT_NE(bench.Page(0)->DocumentPage()->CropBounds(), bench.Page(1)->DocumentPage()->CropBounds());
    EXPECT_EQ(rig.modal->closes, 1);
    EXPECT_EQ(rig.store->saves, 0) << "not asked to keep it as the default";
    EXPECT_EQ(form->MeasurementLabel(), QStringLiteral("1/4\" = 1'-0\""));
    ASSERT_TRUE(bench.CanUndo());
    // The three viewports have to form a single undo step, and after it the history is empty.
    bench.Undo();
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(bench.ViewportCount(page), 0) << "one undo takes all three";
    EXPECT_FALSE(bench.CanUndo());
}

TEST(CalibrationViewModelTest, ACalibrationReplacesThePagesScaleAndUndoBringsTheOldOneBack)
{
    ToolBench bench({BenchPageSize{}, BenchPageSize{}});
    CalibrationRig rig(bench);
    const auto form = Ready(rig);
    for (const double to : {100.0, 50.0}) {
        // All the choices are made again in each round, so the second does not depend on what the
        // first left in the form.
        form->SetOption(Option::Custom);
        form->SetFromUnit(LengthUnit::Millimeters);
        form->SetToUnit(LengthUnit::Millimeters);
        form->SetFromValue(QStringLiteral("1"));
        form->SetToValue(QString::number(to));
        WaitFor(form->DoApplyScale());
        // Reports the scale just applied, so the second round starts from a form that knows the
        // page is calibrated.
        rig.workspace->Refresh();
    }
    // Two rounds leave one viewport: the second scale took the place of the first instead of being
    // added beside it.
    EXPECT_EQ(bench.ViewportCount(0), 1);
    EXPECT_EQ(bench.ViewportCount(1), 0) << "only the current page";
    EXPECT_EQ(FirstLabel(bench, 0), QStringLiteral("1mm = 50mm"));
    // Replacing is one step, so the first undo goes from 50 back to 100 and not to a page without
    // a scale. The second undo takes away the first scale.
    bench.Undo();
    EXPECT_EQ(FirstLabel(bench, 0), QStringLiteral("1mm = 100mm"));
    bench.Undo();
    EXPECT_EQ(bench.ViewportCount(0), 0);
    EXPECT_FALSE(bench.CanUndo());
}

TEST(CalibrationViewModelTest, ASecondUndoAfterDeletingAndAddingAScaleBringsTheDeletedOneBack)
{
    ToolBench bench({BenchPageSize{}});
    CalibrationRig rig(bench);
    // A new form is made for each scale, so nothing kept inside a form can help the undo steps
    // below.
    const auto apply = [&](double to) {
        const auto form = Ready(rig);
        form->SetOption(Option::Custom);
        form->SetFromUnit(LengthUnit::Millimeters);
        form->SetToUnit(LengthUnit::Millimeters);
        form->SetFromValue(QStringLiteral("1"));
        form->SetToValue(QString::number(to));
        WaitFor(form->DoApplyScale());
        rig.workspace->Refresh();
    };
    apply(100);
    ASSERT_EQ(bench.ViewportCount(0), 1);
    // The scale deleted as an element, then a new one made.
    bench.Editor().DeleteElements({bench.Page(0)->DocumentPage()->SearchViewports().first()});
    ASSERT_EQ(bench.ViewportCount(0), 0);
    apply(50);
    ASSERT_EQ(FirstLabel(bench, 0), QStringLiteral("1mm = 50mm"));
    bench.Undo();
    EXPECT_EQ(bench.ViewportCount(0), 0) << "the new scale undone";
    bench.Undo();
    EXPECT_EQ(bench.ViewportCount(0), 1);
    // The count of one would also fit the scale of 50, so the label has to show which scale
    // returned.
    EXPECT_EQ(FirstLabel(bench, 0), QStringLiteral("1mm = 100mm")) << "the deleted scale is back";
    ASSERT_TRUE(bench.CanUndo());
    bench.Undo();
    EXPECT_EQ(bench.ViewportCount(0), 0) << "the first scale undone";
    EXPECT_FALSE(bench.CanUndo()) << FirstLabel(bench, 0).toStdString();
}

TEST(CalibrationViewModelTest, KeepingTheDefaultStoresWhatWasChosenAndAFailedSaveAddsNothing)
{
    ::Kestrova::Testing::UseAppStrings();
    ToolBench bench;
    CalibrationRig rig(bench);
    rig.settings->metric = false;
    const auto form = Ready(rig);
    form->SetSelectedPreset(form->PresetsValues()[12]);
    form->SetIsSetAsDefault(true);
    // Set after the preset, because choosing a preset brings its own precision, which would
    // replace an earlier choice.
    form->SetSelectedPrecision(LengthPrecision(5, LengthPrecisionType::Fractional));
    WaitFor(form->DoApplyScale());
    ASSERT_TRUE(rig.store->stored);
    // The preset 1/4" = 1'-0" is stored as 0.25 inches to 1 foot.
    EXPECT_EQ(rig.store->stored->FromValue, 0.25);
    EXPECT_EQ(rig.store->stored->ToUnit, LengthUnit::Feet);
    EXPECT_EQ(rig.store->stored->Precision, 5) << "the form's precision, not the preset's";
    EXPECT_EQ(rig.store->stored->DisplayUnit, LengthUnit::FeetFractionalInch);
    // The form picks up the new default from the store's change event, and the loop has to run
    // before it shows.
    bench.RunUntil([&] { return form->DefaultCalibration().has_value(); });
    ASSERT_TRUE(form->DefaultCalibration());

    // The default option keeps the stored default as it is.
    const auto stored = *rig.store->stored;
    form->SetOption(Option::Default);
    WaitFor(form->DoApplyScale());
    EXPECT_EQ(*rig.store->stored, stored);
    EXPECT_EQ(rig.dialogs->Shown.size(), 0);

    // A failed save: reported, the form stays open, nothing added.
    ToolBench other;
    // A bench and rig of their own keep the failure apart from the scale and default made above.
    CalibrationRig failing(other);
    failing.store->failSave = true;
    const auto refused = Ready(failing);
    refused->SetSelectedPreset(refused->PresetsValues()[3]);
    refused->SetIsSetAsDefault(true);
    WaitFor(refused->DoApplyScale());
    // A refused save must leave the page unscaled and the modal open, so that the user still has
    // the form with its choices and can apply again.
    EXPECT_EQ(other.ViewportCount(), 0);
    EXPECT_EQ(failing.modal->closes, 0);
    EXPECT_EQ(failing.dialogs->Shown,
              QStringList{QStringLiteral("The scale could not be applied / The page scale could not be applied or kept. "
                                         "If this keeps happening, please contact support.")});
    EXPECT_TRUE(refused->CanApplyScale());

    // A store that cannot be read: reported, and the form works without a default.
    ToolBench third;
    CalibrationRig unreadable(third);
    // Set before Ready, since the form reads the default while it initializes and the failure has
    // to happen there.
    unreadable.store->failGet = true;
    const auto opened = Ready(unreadable);
    EXPECT_EQ(unreadable.dialogs->Shown.size(), 1);
    EXPECT_FALSE(opened->DefaultCalibration());
    opened->SetSelectedPreset(opened->PresetsValues()[3]);
    WaitFor(opened->DoApplyScale());
    EXPECT_EQ(third.ViewportCount(), 1);
}

TEST(CalibrationViewModelTest, ANewDocumentWithoutAScaleGetsTheDefault)
{
    struct Case
    {
        const char* name;
        bool hasDefault;
        bool calibratedPage;
        bool sameDocumentAgain;
        int expectedViewports;
    };
    const Case cases[] = {{"no default", false, false, false, 0},
                          {"a default", true, false, false, 1},
                          {"a page already calibrated", true, true, false, 1},
                          {"the same document again", true, false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBench bench({BenchPageSize{}, BenchPageSize{}, BenchPageSize{}});
        CalibrationRig rig(bench);
        rig.settings->autoApply = true;
        // Put straight into the store before the form is made, so the default is known when the
        // document opens.
        if (c.hasDefault)
            rig.store->stored = MillimetreDefault(100);
        const auto form = Ready(rig);
        if (c.calibratedPage) {
            form->SetSelectedPreset(form->PresetsValues()[2]);
            // Applied to the last page only: the scan looks at every page.
            auto last = bench.Page(2)->DocumentPage();
            // A second form bound to the third page, because the first form works on the
            // workspace's current page, which is the first one.
            const auto page = rig.Make(last);
            WaitFor(page->Initialised());
            page->SetSelectedPreset(page->PresetsValues()[2]);
            WaitFor(page->DoApplyScale());
        }
        const QUuid id = QUuid::createUuid();
        rig.workspace->Open(id);
        // Asked for after Open, which starts the automatic apply; the task has to be the one this
        // opening began.
        WaitFor(form->LastAutoApply());
        if (c.sameDocumentAgain) {
            // The first opening applied the default and the undo removes it. The same id announced
            // again must not bring it back, or the user's undo would be overridden.
            bench.Undo();
            rig.workspace->Open(id);
            WaitFor(form->LastAutoApply());
            EXPECT_EQ(bench.ViewportCount(0), 0);
            continue;
        }
        const int pages = c.calibratedPage ? 2 : 3;
        int counted = 0;
        for (int page = 0; page < 3; ++page)
            counted += static_cast<int>(bench.ViewportCount(page));
        // Without a default nothing is added. With one page already calibrated the count stays at
        // that one viewport, and otherwise each of the three pages gets one.
        EXPECT_EQ(counted, c.hasDefault ? (c.calibratedPage ? 1 : pages) : 0);
        if (c.hasDefault && !c.calibratedPage) {
            for (int page = 0; page < 3; ++page)
                EXPECT_EQ(FirstLabel(bench, page), QStringLiteral("1mm = 100mm"));
            // All three pages share one undo step, so after a single undo the last page is empty
            // too.
            bench.Undo();
            EXPECT_EQ(bench.ViewportCount(2), 0) << "one step";
        }
    }
}

TEST(CalibrationViewModelTest, TheFormOpensOnThePagesScale)
{
    ToolBench bench;
    CalibrationRig rig(bench);
    rig.store->stored = MillimetreDefault(200);
    const auto form = Ready(rig);
    struct Case
    {
        const char* name;
        Kestrova::Shared::Document::Data::DataMeasure measure;
        Option option;
    };
    using Kestrova::Shared::Document::Data::DataMeasure;
    const auto preset = form->PresetsValues()[16];
    // The first measure carries the title of a preset, the second equals the stored default, and
    // the third matches neither, which leaves the custom option.
    const Case cases[] = {
        {"a preset", DataMeasure::CreateNew(1, LengthUnit::Inches, 10, LengthUnit::Feet, 4, LengthUnit::Millimeters, true, preset.Title()), Option::Preset},
        {"the default", Kestrova::Extensions::DataMeasureExtensions::ToDataMeasure(MillimetreDefault(200), LengthUnit::Millimeters), Option::Default},
        {"custom values", DataMeasure::CreateNew(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 3), Option::Custom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from Custom, so the preset and the default have to be recognised and cannot be
        // left over from the case before.
        form->SetOption(Option::Custom);
        form->SetMeasurement(c.measure);
        // The new measure has to settle through the event loop before the form fills itself from
        // it.
        bench.RunEvents();
        form->InitialiseForm();
        EXPECT_EQ(form->CalibrateOption(), c.option);
    }
    // These checks read what the last case left, so the custom measure must stay at the end of the
    // table.
    EXPECT_EQ(form->FromValue(), QStringLiteral("1"));
    EXPECT_EQ(form->ToValue(), QStringLiteral("100"));
    EXPECT_EQ(form->ToUnit(), LengthUnit::Millimeters);
    // The precision of 3 comes from the measure, not from the metric starting value of 2.
    EXPECT_EQ(form->SelectedPrecision(), LengthPrecision(3, LengthPrecisionType::Decimal));
    form->SetMeasurement(cases[0].measure);
    bench.RunEvents();
    form->InitialiseForm();
    EXPECT_EQ(form->SelectedPreset(), preset);
    EXPECT_EQ(form->SelectedPrecision(), LengthPrecision(4, LengthPrecisionType::Fractional));
}

TEST(CalibrationViewModelTest, TheIndicatorStatesARoundedLengthInAnyCulture)
{
    // A default-constructed QLocale copies the current default, which is put back at the end. The
    // checks in between are EXPECTs, so a failed one does not skip that.
    const QLocale saved;
    for (const char* culture : {"en_US", "de_DE"}) {
        SCOPED_TRACE(culture);
        // Changed before the form is made. The two cultures swap point and comma, so a grouped
        // "2,000mm" or "2.000mm" would fail below.
        QLocale::setDefault(QLocale(QString::fromLatin1(culture)));
        ToolBench bench;
        CalibrationRig rig(bench);
        const auto form = Ready(rig);
        form->SetSelectedPreset(form->PresetsValues()[3]);
        WaitFor(form->DoApplyScale());
        bench.RunEvents();
        EXPECT_EQ(form->MeasurementLabel(), QStringLiteral("1 : 100"));
        EXPECT_EQ(form->ScaleText(), QStringLiteral("2000mm"));
        // 1763.89 mm is what 50 points stand for at 1 : 100 (50 × 25.4 / 72 × 100), so 2000 mm
        // gives a width of about 22.68.
        EXPECT_NEAR(form->ScaleIndicatorWidth(), 20 * 2000 / 1763.8888889, 1e-3);
        rig.workspace->Zoom(2);
        // Twice the zoom halves the stated length to another round value, and the form follows the
        // event without the loop being run.
        EXPECT_EQ(form->ScaleText(), QStringLiteral("1000mm"));
        EXPECT_LE(form->ScaleIndicatorWidth(), 100);
        // An uncalibrated page shows no scale.
        form->SetMeasurement(std::nullopt);
        // Clearing the measure reaches the indicator through the event loop, so it runs before the
        // texts and the width are read.
        bench.RunEvents();
        EXPECT_EQ(form->ScaleText(), QString());
        EXPECT_EQ(form->MeasurementLabel(), QString());
        EXPECT_EQ(form->ScaleIndicatorWidth(), 0);
    }
    QLocale::setDefault(saved);
}

} // namespace calibration_view_model_test
