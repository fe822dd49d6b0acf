/*
 * Drives a width and height label through its public calls and checks the texts it shows, the
 * edits that reach its handlers and the box the shared service holds as being edited. The fixture
 * builds a label at a 1 : 100 measure, puts it in a small window and records each handler call in
 * a string list. Tests then type by setting a box's text property and pass keys straight to the
 * label. Time comes from a virtual clock, so a delayed step happens when a test moves the clock
 * forward.
 */
#include "Views/Measurement/MeasurementLabelFakes.h"

#include "Kv.App/Views/Measurement/MeasurementLabelService.h"
#include "Kv.App/Views/Measurement/ShapeMeasurementLabel.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <chrono>

namespace shape_measurement_label_test {

using namespace Kestrova::Testing::Measurement;
using Kestrova::Shared::Canvas::Model::Selection::MeasurementInputType;
using Kestrova::Shared::Document::Elements::IDocumentElement;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Kestrova::Shared::Types::Numerics::Length;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::Document::MemoryEllipse;
using Kestrova::Testing::Document::MemoryRectangle;
using Kestrova::Views::Measurement::MeasurementLabelService;
using Kestrova::Views::Measurement::ShapeMeasurementLabel;

// Shares one clock, service and window among the labels of a test. A test that creates several
// labels has to reset the editing state and the recorded texts itself.
class ShapeMeasurementLabelTest : public ::testing::Test
{
protected:
    // The clock source is global, so the previous one is kept and put back in the destructor;
    // otherwise later tests in the process would run on a clock that stands still. Member
    // initialisers run before this body, so time is already set here.
    ShapeMeasurementLabelTest() { previous = TimeSource::SetCurrent(time); }
    ~ShapeMeasurementLabelTest() override { TimeSource::SetCurrent(previous); }

    // An editable label of 72 × 144 points in the 1 : 100 measure, shown.
    ShapeMeasurementLabel* Shown(bool isEditable = true)
    {
        // The window's root becomes the parent, yet callers also hold the label in a unique_ptr.
        // That works because the pointer goes out of scope before the fixture's window, and a
        // QObject that is deleted removes itself from its parent.
        auto* label = new ShapeMeasurementLabel(isEditable);
        label->SetDimensions(Length::FromPostScriptPoints(72), Length::FromPostScriptPoints(144), OneToHundred());
        label->WithDataNumberFormat(OneToHundred().Distance()->first())->WithEditingState(service);
        // The handlers capture the fixture and append to its lists, so a list's size is the number
        // of times that edit was reported.
        label->RegisterEditWidthHandler([this](const QString& text) { widths.append(text); });
        label->RegisterEditHeightHandler([this](const QString& text) { heights.append(text); });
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
    QStringList heights;
};

TEST_F(ShapeMeasurementLabelTest, ALineOrANearCircleShowsOneValue)
{
    // Equal sides are not enough to collapse the label to one value: the square rectangle still
    // shows two. An ellipse does collapse when its sides differ by less than a hundredth: 0.004
    // passes, 0.02 does not.
    const struct
    {
        const char* name;
        std::shared_ptr<IDocumentElement> shape;
        bool symmetrical;
    } cases[] = {
        {"an ellipse within a hundredth", WithAppearance<MemoryEllipse>(100, 100.004), true},
        {"an ellipse beyond it", WithAppearance<MemoryEllipse>(100, 100.02), false},
        {"a square rectangle", WithAppearance<MemoryRectangle>(100, 100), false},
        {"a line", LineOf(0, 0, 72, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeMeasurementLabel label(true);
        label.WithDataNumberFormat(OneToHundred().Distance()->first())->ConfigureWidthHeightVisibility(c.shape);
        EXPECT_EQ(label.IsSymmetrical(), c.symmetrical);
        ASSERT_NE(label.Part("_HeightTextBlock"), nullptr);
        // The height text and the separator go together; a lone separator would be left behind if
        // just one were hidden.
        EXPECT_EQ(label.Part("_HeightTextBlock")->isVisible(), !c.symmetrical);
        EXPECT_EQ(label.Part("_TextBoxSeperator")->isVisible(), !c.symmetrical);
    }
}

TEST_F(ShapeMeasurementLabelTest, TheTextsTheirToolTipAndANullMeasure)
{
    std::unique_ptr<ShapeMeasurementLabel> label(Shown(false));
    // 72 points are one inch, 25.4 mm, and at 1 : 100 that reads 2,540 mm; 144 points give twice
    // as much. The label shows two decimals, the tool tip four.
    EXPECT_EQ(label->WidthText(), Localised("2,540.00mm"));
    EXPECT_EQ(label->HeightText(), Localised("5,080.00mm"));
    EXPECT_EQ(label->ToolTip(), Localised("2,540.0000mm x 5,080.0000mm"));
    // Without a measure the new dimensions are ignored as well: the label keeps its former texts
    // instead of showing one point.
    label->SetDimensions(Length::FromPostScriptPoints(1), Length::FromPostScriptPoints(1), std::nullopt);
    EXPECT_EQ(label->WidthText(), Localised("2,540.00mm"));
    EXPECT_EQ(label->PreciseHeightText(), Localised("5,080.0000mm"));
    // Display only: its own separator, and a press opens nothing.
    EXPECT_NE(label->Part("_SeperatorText"), nullptr);
    label->OnWidthPointerPressed();
    label->OnHeightPointerPressed();
    EXPECT_FALSE(label->IsEditing());
    EXPECT_EQ(label->width(), 120);
    EXPECT_EQ(label->height(), 25);
}

TEST_F(ShapeMeasurementLabelTest, TheKeysConfirmMoveOnOrEndTheEdit)
{
    // Here handled is the key call's return value, state is what the service holds afterwards, and
    // the two numbers count handler calls. Enter and Tab commit the box they were pressed in but
    // still return false; Escape commits nothing and returns true.
    const struct
    {
        const char* name;
        MeasurementInputType box;
        int key;
        bool handled;
        MeasurementInputType state;
        int widths;
        int heights;
    } cases[] = {
        {"Enter in the width", MeasurementInputType::Width, Qt::Key_Return, false, MeasurementInputType::None, 1, 0},
        {"Enter in the height", MeasurementInputType::Height, Qt::Key_Return, false, MeasurementInputType::None, 0, 1},
        {"Tab in the width", MeasurementInputType::Width, Qt::Key_Tab, false, MeasurementInputType::Height, 1, 0},
        {"Tab in the height", MeasurementInputType::Height, Qt::Key_Tab, false, MeasurementInputType::Width, 0, 1},
        {"Escape", MeasurementInputType::Height, Qt::Key_Escape, true, MeasurementInputType::None, 0, 0},
        {"another key", MeasurementInputType::Height, Qt::Key_A, false, MeasurementInputType::Height, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widths.clear();
        heights.clear();
        std::unique_ptr<ShapeMeasurementLabel> label(Shown());
        label->Focus(c.box);
        // Only the box that had the key was typed into.
        QQuickItem* box = c.box == MeasurementInputType::Width ? label->WidthTextBox() : label->HeightTextBox();
        box->setProperty("text", Localised("1,000mm"));
        // The box is passed as the number of its MeasurementInputType, not as an item.
        EXPECT_EQ(label->OnLengthKeyDown(static_cast<int>(c.box), c.key), c.handled);
        EXPECT_EQ(service->EditingState(), c.state);
        // This differs from the service's state: after Enter the service is at None while the
        // label still reports editing. Escape is the one key here that ends it.
        EXPECT_EQ(label->IsEditing(), c.key != Qt::Key_Escape);
        EXPECT_EQ(widths.size(), c.widths);
        EXPECT_EQ(heights.size(), c.heights);
        if (!widths.isEmpty()) {
            EXPECT_EQ(widths.first(), Localised("1,000mm"));
        }
        if (c.key == Qt::Key_Tab) {
            QQuickItem* other = c.box == MeasurementInputType::Width ? label->HeightTextBox() : label->WidthTextBox();
            // The virtual clock does not run by itself, so the test advances it and then processes
            // events before it looks for the focus in the other box.
            time->Advance(std::chrono::milliseconds(15));
            QuickWindow::ProcessEvents();
            EXPECT_TRUE(other->hasActiveFocus());
        }
        // The service outlives the label, so a state left by this row would leak into the next.
        service->SetEditingState(MeasurementInputType::None);
    }
}

TEST_F(ShapeMeasurementLabelTest, PendingChangesApplyTheEditedBoxOnlyAndTheUnitsComeBack)
{
    std::unique_ptr<ShapeMeasurementLabel> label(Shown());
    label->HeightTextBox()->setProperty("text", Localised("10mm"));
    // Angle belongs to neither box. The height text has changed, yet nothing is applied, and the
    // state is still cleared to None.
    service->SetEditingState(MeasurementInputType::Angle);
    label->ApplyPendingLengthInputChanges();
    EXPECT_TRUE(heights.isEmpty());
    EXPECT_EQ(service->EditingState(), MeasurementInputType::None);
    // The same pending text goes through once the state names the height box.
    service->SetEditingState(MeasurementInputType::Height);
    label->ApplyPendingLengthInputChanges();
    EXPECT_EQ(heights, QStringList{Localised("10mm")});
    // The width box is judged against its own text: unchanged, no call.
    service->SetEditingState(MeasurementInputType::Width);
    label->ApplyPendingLengthInputChanges();
    EXPECT_TRUE(widths.isEmpty());

    // The units deleted from the end are put back; not in feet and inches.
    label->WidthTextBox()->setProperty("text", Localised("12.5"));
    label->OnLengthTextEdited(label->WidthTextBox());
    EXPECT_EQ(label->WidthTextBox()->property("text").toString(), Localised("12.5mm"));
    // A second pass must not append the unit again, since the text already ends with it.
    label->OnLengthTextEdited(label->WidthTextBox());
    EXPECT_EQ(label->WidthTextBox()->property("text").toString(), Localised("12.5mm"));
    label->WithDataNumberFormat(QuarterInchToFoot().Distance()->first());
    // An unfinished feet and inches text stays as typed. The format set just before decides this,
    // not the text alone.
    label->WidthTextBox()->setProperty("text", QStringLiteral("1'-6"));
    label->OnLengthTextEdited(label->WidthTextBox());
    EXPECT_EQ(label->WidthTextBox()->property("text").toString(), QStringLiteral("1'-6"));
}

} // namespace shape_measurement_label_test
