/*
 * Drives a RangeInput through its setters and through real key and mouse events, then checks the
 * stored value, the edit mode, the keyboard focus, the log and the painted colour. The fixture
 * puts one control in a window and fetches its input box from the template, and its tests set
 * bounds, enter edit mode, type into whatever has focus, leave edit mode and read the value back.
 * Return is the way out that stores a number; Escape, lost focus and ending edit mode from code
 * discard it. Tests of pure number handling use a control with no window, and the missing part
 * test builds its own window because it needs its own template.
 */
#include "Kv.App/Controls/RangeInput.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QTest>

#include <gtest/gtest.h>

#include <QDir>

namespace range_input_test {

namespace {

using Kestrova::Controls::RangeInput;
using Kestrova::Testing::QuickWindow;

// Keys go to the window, not to an item, so they land in whatever holds the focus. Edit mode must
// be on first for them to reach the input box.
void TypeText(QWindow* window, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

class RangeInputTest : public ::testing::Test
{
protected:
    RangeInputTest() : window(300, 200)
    {
        input = new RangeInput();
        input->setParentItem(window.Root());
        input->setPosition({20, 20});
        // The control covers (20, 20) to (140, 50), which the click and pixel positions in the
        // tests rely on.
        input->setSize({120, 30});
        // The box belongs to the control's template, so events are processed before it is looked
        // up.
        QuickWindow::ProcessEvents();
        box = input->GetTemplateChild<QQuickItem>("PART_InputBox");
    }

    // A visual parent does not own its items. The destructor body runs before the members are
    // destroyed, so the control goes while the window still exists.
    ~RangeInputTest() override { delete input; }

    QQuickWindow* Window() const { return window.Window.get(); }
    QString BoxText() const { return box->property("text").toString(); }

    QuickWindow window;
    RangeInput* input;
    QQuickItem* box;
};

TEST_F(RangeInputTest, ValuesStayInRangeAndMinWins)
{
    struct Case {
        int min;
        int max;
        int value;
        int expected;
    };
    RangeInput plain;
    // With bounds 1 to 10, 5 is kept, 50 is cut to 10 and -5 is raised to 1.
    for (const Case& c : {Case{1, 10, 5, 5}, Case{1, 10, 50, 10}, Case{1, 10, -5, 1}}) {
        plain.SetMax(c.max);
        plain.SetMin(c.min);
        plain.SetValue(c.value);
        EXPECT_EQ(plain.Value(), c.expected) << c.value;
    }
    // The bounds 1 to 10 are still in place from the last case.
    EXPECT_EQ(plain.ClampValue(11), 10);
}

TEST_F(RangeInputTest, AMinimumSetBeforeItsMaximumIsKept)
{
    // The zoom field's bounds, in the order its markup may apply them.
    RangeInput zoom;
    // The minimum arrives while the maximum still has its default, and must come through the later
    // SetMax unchanged.
    zoom.SetMin(10);
    zoom.SetMax(400);
    zoom.SetValue(100);
    EXPECT_EQ(zoom.Min(), 10);
    EXPECT_EQ(zoom.Max(), 400);
    EXPECT_EQ(zoom.Value(), 100);
    zoom.SetValue(2);
    EXPECT_EQ(zoom.Value(), 10);

    // While the bounds cross, the minimum wins.
    RangeInput crossed;
    crossed.SetMax(10);
    crossed.SetMin(5);
    // The setters keep crossed bounds as given, here minimum 5 and maximum 3. The value was never
    // set, yet reads 5, and 4, which is above the one bound and below the other, also clamps to 5.
    crossed.SetMax(3);
    EXPECT_EQ(crossed.Max(), 3);
    EXPECT_EQ(crossed.Min(), 5);
    EXPECT_EQ(crossed.Value(), 5);
    EXPECT_EQ(crossed.ClampValue(4), 5);
}

TEST_F(RangeInputTest, PressingEditsAndEnterStoresTheClampedNumber)
{
    input->SetMax(100);
    input->SetValue(42);
    // The length limit follows the maximum: 100 has three digits.
    EXPECT_EQ(box->property("maximumLength").toInt(), 3);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 35));
    ASSERT_TRUE(input->IsEditMode());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasActiveFocus());
    EXPECT_EQ(BoxText(), "42");

    // The length limit alone does not keep a number in range: 123 fits in three characters but is
    // over 100, so Return has to clamp it.
    TypeText(Window(), "1234");
    EXPECT_EQ(BoxText(), "123");  // selected text replaced, three characters at most
    QTest::keyClick(Window(), Qt::Key_Return);
    EXPECT_FALSE(input->IsEditMode());
    EXPECT_EQ(input->Value(), 100);
}

TEST_F(RangeInputTest, TheFilterKeepsWholeNumbersOnly)
{
    // A maximum of 1000 leaves room for four characters, so the missing "a" is the filter's doing
    // and not the length limit's.
    input->SetMax(1000);
    input->SetIsEditMode(true);
    box->setProperty("text", "");
    TypeText(Window(), "12a3");
    EXPECT_EQ(BoxText(), "123");
    // Text set from code is filtered too, and refused as a whole: the box goes back to "123" and
    // does not keep the "4".
    box->setProperty("text", "4x");
    EXPECT_EQ(BoxText(), "123");
}

TEST_F(RangeInputTest, EscapeAndLosingFocusLeaveWithoutStoring)
{
    input->SetMax(100);
    input->SetValue(7);
    input->SetIsEditMode(true);
    TypeText(Window(), "55");
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_FALSE(input->IsEditMode());
    EXPECT_EQ(input->Value(), 7);

    input->SetIsEditMode(true);
    TypeText(Window(), "66");
    // Moving the focus to another item ends edit mode just as Escape does, and the typed 66 is
    // dropped.
    Kestrova::Testing::QuickWindow::FocusElsewhere(window.Root());
    EXPECT_FALSE(input->IsEditMode());
    EXPECT_EQ(input->Value(), 7);
}

// Edit mode ended from outside (the canvas left its edit mode) once left the
// hidden box holding the keyboard, so the window's keys went into it.
TEST_F(RangeInputTest, EditModeEndedFromOutsideLetsGoOfTheKeyboard)
{
    input->SetMax(100);
    input->SetValue(7);
    input->SetIsEditMode(true);
    ASSERT_TRUE(box->hasActiveFocus());
    TypeText(Window(), "5");
    // Hiding the box is not enough. Both the box and the control around it have to give up the
    // focus, or later keys would still reach them.
    input->SetIsEditMode(false);
    EXPECT_FALSE(box->hasActiveFocus());
    EXPECT_FALSE(input->hasActiveFocus());
    EXPECT_EQ(input->Value(), 7) << "nothing typed is applied";
}

TEST_F(RangeInputTest, PercentTapsAreReported)
{
    input->SetIsPercent(true);
    QuickWindow::ProcessEvents();
    int taps = 0;
    QObject::connect(input, &RangeInput::PercentageTapped, [&] { ++taps; });
    auto* percent = input->GetTemplateChild<QQuickItem>("PART_Percent");
    // The click takes window coordinates, so the centre of the part is mapped out of its own
    // coordinates first. Events were processed before this so that the part has its place.
    const QPoint at = percent->mapToScene(QPointF(percent->width() / 2, percent->height() / 2)).toPoint();
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(taps, 1);
    // The same tap must not also count as a press that starts editing.
    EXPECT_FALSE(input->IsEditMode());
}

TEST(RangeInputPartsTest, AMissingPartIsLoggedByNameAndTheControlStaysInert)
{
    using Kestrova::Shared::Diagnostics::Logging::Logger;
    using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
    QuickWindow window(300, 200);
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    QQmlComponent look(&window.Engine);
    // This template has the input box and the overlay but no PART_Percent, so exactly one part is
    // missing.
    look.setData("import QtQuick\nItem { property Item control\n"
                 " TextInput { objectName: \"PART_InputBox\"; width: 100; height: 20 }\n"
                 " Rectangle { objectName: \"PART_Overlay\"; width: 100; height: 20 } }",
                 QUrl(QStringLiteral("qrc:/range.qml")));
    auto* input = new RangeInput();
    input->SetTemplate(&look);
    input->setParentItem(window.Root());
    input->setSize({120, 30});
    QuickWindow::ProcessEvents();
    // Detached before the assertions, because a failing ASSERT returns at once and would leave the
    // recorder attached for later tests.
    Logger::Detach(log);
    QStringList missing;
    // Other log lines may be recorded as well, so the ones that name a part are picked out.
    for (const auto& entry : log->Entries)
        if (entry.Line().contains(QStringLiteral("PART_")))
            missing.append(entry.Line());
    ASSERT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing.front().contains(QStringLiteral("PART_Percent"))) << missing.front().toStdString();
    // The control sits at the origin, so (10, 10) is inside both it and the overlay.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(input->IsEditMode()) << "no press is wired";
    delete input;
}

TEST_F(RangeInputTest, EditStateShowsOnScreen)
{
    // Reads the pixel at (22, 48), two units in from the control's left and bottom edges and so
    // clear of the text. The grabbed image is in device pixels: at a ratio of 2 the pixel read is
    // (44, 96).
    auto probe = [&] {
        const QImage image = Window()->grabWindow();
        return image.pixelColor(static_cast<int>(22 * image.devicePixelRatio()), static_cast<int>(48 * image.devicePixelRatio()));
    };
    input->SetMax(100);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(probe(), QColor("#ffffff"));
    input->SetIsEditMode(true);
    QuickWindow::ProcessEvents();
    Window()->grabWindow().save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("RangeInputTest-edit.png")));
    EXPECT_EQ(probe(), QColor("#e8f0fe"));
}

} // namespace

} // namespace range_input_test
