/*
 * Tests the label that shows a line's length and angle and lets both be edited from the keyboard.
 * Keys go in through OnKeyDownEvent; the results are read from the recorded handler calls, the
 * editing state in the shared service and the focus in the window. The service outlives single
 * labels, so the state can pass from one label to the next. The fixture runs on virtual time, so a
 * delayed focus change happens only when a test advances the clock. The filter test at the end
 * needs none of this and runs without the fixture.
 */
#include "Views/Measurement/MeasurementLabelFakes.h"

#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"
#include "Kv.App/Views/Measurement/MeasurementLabelService.h"
#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <chrono>

namespace line_measurement_label_test {

using namespace Kestrova::Testing::Measurement;
using Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType;
using Kestrova::Shared::Document::Data::DataNumberFormat;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Shared::Types::Numerics::Length;
using Kestrova::Testing::QuickWindow;
using Kestrova::Views::Measurement::LineMeasurementLabel;
using Kestrova::Views::Measurement::MeasurementInputValidator;
using Kestrova::Views::Measurement::MeasurementLabelService;

class LineMeasurementLabelTest : public ::testing::Test
{
protected:
    // The current time source is shared by the whole process, so the destructor must put the
    // previous one back or later tests would run on a clock that stands still.
    LineMeasurementLabelTest() { previous = TimeSource::SetCurrent(time); }
    ~LineMeasurementLabelTest() override { TimeSource::SetCurrent(previous); }

    // A label of a 72-point line in the 1 : 100 measure, shown in the
    // window with the service.
    LineMeasurementLabel* Shown()
    {
        // The label is fully set up before it enters the window, because it acts on a waiting
        // editing state when it loads. Callers may own the result through a unique_ptr although it
        // also has a QObject parent: a child deleted first removes itself from its parent.
        auto* label = new LineMeasurementLabel();
        label->SetDimensions(Length::FromPostScriptPoints(72), Angle(), OneToHundred());
        label->WithDataNumberFormat(OneToHundred().Distance()->first())->WithEditingState(service);
        label->RegisterEditWidthHandler([this](const QString& text) { widths.append(text); });
        label->RegisterEditAngleHandler([this](double degrees) { angles.push_back(degrees); });
        label->setParentItem(window.Root());
        label->setParent(window.Root());
        QuickWindow::ProcessEvents();
        return label;
    }

    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> previous;
    std::shared_ptr<MeasurementLabelService> service =
        std::make_shared<MeasurementLabelService>(std::make_shared<LabelCanvasSettings>());
    QuickWindow window{300, 120};
    QStringList widths;
    std::vector<double> angles;
};

TEST_F(LineMeasurementLabelTest, TheAngleReadsWholeDegreesFromZeroToOneEightyAndANullMeasureKeepsTheLength)
{
    LineMeasurementLabel label;
    ASSERT_NE(label.Face(), nullptr);
    // 72 points are 25.4 mm on paper, which at 1 : 100 reads as 2,540 mm.
    label.SetDimensions(Length::FromPostScriptPoints(72), Angle(), OneToHundred());
    const struct
    {
        // The sign is dropped and the value rounded: -179.6 becomes 179.6 and then 180, while 90.4
        // goes down to 90.
        double degrees;
        const char* text;
    } cases[] = {{0.4, "0°"}, {-179.6, "180°"}, {-30, "30°"}, {90.4, "90°"}};
    for (const auto& c : cases) {
        // The 10 points passed without a measure must not show up in the length text, which is
        // still 2,540 mm after the loop; only the angle changes.
        label.SetDimensions(Length::FromPostScriptPoints(10), Angle::FromDegrees(c.degrees), std::nullopt);
        EXPECT_EQ(label.AngleText(), QString::fromUtf8(c.text)) << c.degrees;
    }
    EXPECT_EQ(label.WidthText(), Localised("2,540.00mm"));
    EXPECT_EQ(label.PreciseWidthText(), Localised("2,540.0000mm"));
    // LabelWidth and LabelHeight stay unscaled, while the item's own size is multiplied by the
    // page scale: 110 x 2 = 220 and 28 x 2 = 56.
    EXPECT_EQ(label.LabelWidth(), 110);
    EXPECT_EQ(label.width(), 110);
    label.SetPageScale(2);
    EXPECT_EQ(label.width(), 220);
    EXPECT_EQ(label.height(), 56);
    EXPECT_EQ(label.LabelHeight(), 28);
}

TEST_F(LineMeasurementLabelTest, TheKeysConfirmMoveOnOrEndTheEdit)
{
    const struct
    {
        const char* name;
        MeasurementInputType box;
        int key;
        bool handled;
        // The state names the box to edit next. Tab leaves the opposite box there, Enter leaves
        // None yet keeps the label editing, and Escape ends the edit without calling a handler.
        MeasurementInputType state;
        bool editing;
        int widths;
        int angles;
    } cases[] = {
        {"Enter in the length", MeasurementInputType::Width, Qt::Key_Return, false, MeasurementInputType::None, true, 1, 0},
        {"Enter in the angle", MeasurementInputType::Angle, Qt::Key_Enter, false, MeasurementInputType::None, true, 0, 1},
        {"Tab in the length", MeasurementInputType::Width, Qt::Key_Tab, false, MeasurementInputType::Angle, true, 1, 0},
        {"Tab in the angle", MeasurementInputType::Angle, Qt::Key_Tab, false, MeasurementInputType::Width, true, 0, 1},
        {"Escape", MeasurementInputType::Width, Qt::Key_Escape, true, MeasurementInputType::None, false, 0, 0},
        {"another key in the length", MeasurementInputType::Width, Qt::Key_5, false, MeasurementInputType::Width, true, 0, 0},
        {"another key in the angle", MeasurementInputType::Angle, Qt::Key_5, false, MeasurementInputType::Angle, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widths.clear();
        angles.clear();
        std::unique_ptr<LineMeasurementLabel> label(Shown());
        label->Focus(c.box);
        // Both boxes are changed in every case, so the counts prove that a key commits only the
        // box it was pressed in.
        label->SetPreciseWidthText(Localised("5,000.00mm"));
        label->SetAngleText(QStringLiteral("-45°"));
        EXPECT_EQ(label->OnKeyDownEvent(static_cast<int>(c.box), c.key), c.handled);
        EXPECT_EQ(service->EditingState(), c.state);
        EXPECT_EQ(label->IsEditing(), c.editing);
        ASSERT_EQ(widths.size(), c.widths);
        if (c.widths) {
            // The handler gets the number without its unit: "5,000.00mm" arrives as "5,000.00".
            EXPECT_EQ(widths.first(), Localised("5,000.00"));
        }
        ASSERT_EQ(static_cast<int>(angles.size()), c.angles);
        if (c.angles) {
            // The sign reaches the handler, although AngleText shows angles without one.
            EXPECT_EQ(angles.front(), -45);
        }
        if (c.key == Qt::Key_Tab) {
            // The other box takes the focus 15 ms later, its number selected.
            QQuickItem* other = c.box == MeasurementInputType::Width ? label->AngleTextBox() : label->WidthTextBox();
            // Events are run once before the clock moves, to show that the focus waits for the
            // delay and not just for the event loop.
            QuickWindow::ProcessEvents();
            EXPECT_FALSE(other->hasActiveFocus());
            time->Advance(std::chrono::milliseconds(15));
            QuickWindow::ProcessEvents();
            EXPECT_TRUE(other->hasActiveFocus());
            const auto [number, units] =
                Kestrova::Views::Measurement::MeasurementPreviewHelper::ParseMeasurementText(other->property("text").toString());
            EXPECT_EQ(other->property("selectedText").toString(), number);
        }
        // The service is shared by all cases. After Tab in the length it still holds Angle, and
        // the next label would open that box on loading.
        service->SetEditingState(MeasurementInputType::None);
    }
}

TEST_F(LineMeasurementLabelTest, AnUnchangedOrSignOnlyValueCallsNoHandlerAndAGoneLabelIsNotRefocused)
{
    std::unique_ptr<LineMeasurementLabel> label(Shown());
    label->Focus(MeasurementInputType::Angle);
    // None of these texts holds a number, with or without the degree sign, so Enter has no angle
    // to report.
    for (const char* sign : {"-", "+", "-°"}) {
        label->SetAngleText(QString::fromUtf8(sign));
        label->OnKeyDownEvent(static_cast<int>(MeasurementInputType::Angle), Qt::Key_Return);
    }
    label->ApplyPendingLengthInputChanges();
    EXPECT_TRUE(angles.empty());
    // The length box still holds what it loaded with.
    EXPECT_TRUE(widths.isEmpty());

    // Tab schedules the delayed focus, and the label is destroyed before the time is up. Advancing
    // the clock then must not reach the deleted label; a failure would show as a crash, so there
    // is no value to compare.
    label->OnKeyDownEvent(static_cast<int>(MeasurementInputType::Angle), Qt::Key_Tab);
    label.reset();
    time->Advance(std::chrono::milliseconds(15));
    QuickWindow::ProcessEvents();
    SUCCEED();
}

TEST_F(LineMeasurementLabelTest, TheEditingStateReopensTheBoxInARebuiltLabel)
{
    // Set before the label exists, as when an edit is under way while the label is replaced.
    service->SetEditingState(MeasurementInputType::Angle);
    std::unique_ptr<LineMeasurementLabel> label(Shown());
    EXPECT_TRUE(label->IsEditable());
    EXPECT_TRUE(label->IsEditing());
    EXPECT_TRUE(label->AngleTextBox()->hasActiveFocus());
    // The state is used up on loading, so another label built later does not open its box as well.
    EXPECT_EQ(service->EditingState(), MeasurementInputType::None);

    // Without a state, the type registered before loading is focused.
    auto* second = new LineMeasurementLabel();
    // Unlike the labels from Shown, this one gets no number format and no edit handlers. It is not
    // editable, but it still counts as editing and takes the focus.
    second->WithEditingState(service);
    second->RegisterFocusInputElementOnLoaded(MeasurementInputType::Width);
    EXPECT_TRUE(second->IsEditing());
    EXPECT_FALSE(second->IsEditable());
    second->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(second->WidthTextBox()->hasActiveFocus());
    // Only the visual parent was set, which does not own the label, so it is deleted by hand.
    delete second;
}

TEST(LineMeasurementLabelFilter, TheWidthBoxTakesOnlyNumbersInTheFormatsUnits)
{
    const auto decimal = OneToHundred().Distance()->first();
    const auto fraction = QuarterInchToFoot().Distance()->first();
    // The unit may be left out or must be the format's own: "12.5 mm" passes and "12.5 cm" does
    // not. The decimal format also takes an empty text or a bare unit, the feet and inches format
    // refuses zero in both spellings, and without a format even "abc" passes.
    const struct
    {
        std::optional<DataNumberFormat> format;
        const char* text;
        bool allowed;
    } cases[] = {
        {decimal, "12.5", true},        {decimal, "", true},         {decimal, "12.5 mm", true},
        {decimal, "abc", false},        {decimal, "mm", true},       {decimal, "12.5 cm", false},
        {fraction, "0", false},         {fraction, "0'-0\"", false}, {fraction, "1'-6\"", true},
        {fraction, "x", false},         {std::nullopt, "abc", true},
    };
    MeasurementInputValidator validator;
    for (const auto& c : cases) {
        // The validator is reused across rows, so a new format, or none, has to replace the
        // previous one completely.
        validator.SetFormat(c.format);
        QString text = Localised(c.text);
        // validate takes both arguments by non-const reference, so they must be variables.
        int pos = 0;
        // An Intermediate result counts as refused here, just like Invalid.
        EXPECT_EQ(validator.validate(text, pos) == QValidator::Acceptable, c.allowed) << c.text;
    }
    LineMeasurementLabel label;
    label.WithDataNumberFormat(decimal);
    ASSERT_NE(label.WidthTextBox(), nullptr);
    // The filter sits on the length box alone; the angle box has no validator.
    EXPECT_EQ(label.WidthTextBox()->property("validator").value<QObject*>(), label.Validator());
    EXPECT_EQ(label.AngleTextBox()->property("validator").value<QObject*>(), nullptr);
}

} // namespace line_measurement_label_test
