/*
 * Checks the layout, state and command handling of SidebarButton, SidebarMenuItem and
 * SidebarToggle, together with the canvas and toggle behaviour they share. Layout tests set size
 * and padding, call ApplyTemplate by hand and compare element rectangles, with no window involved.
 * Tests of taps, hover, tool tips and flyouts need a window, real mouse events and processed
 * events before they read the result. Elements such as the label, the arrow and the accent strip
 * exist only while they are wanted, so many checks compare an element pointer with null. Several
 * tests also save a screenshot to the test's temporary directory.
 */
#include "Kv.App/Controls/SidebarButton.h"
#include "Kv.App/Controls/SidebarMenuItem.h"
#include "Kv.App/Controls/SidebarToggle.h"

#include "Kv.Shared.Foundation/RelayCommand.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace sidebar_button_test {

namespace {

using Kestrova::Controls::CanvasVisualBase;
using Kestrova::Controls::SidebarButton;
using Kestrova::Controls::SidebarMenuItem;
using Kestrova::Controls::SidebarToggle;
using Kestrova::Controls::ToggleVisualBase;
using Rectangle2D = Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Foundation::RelayCommand;
using Kestrova::Testing::QuickWindow;

// Position and size are relative to the parent item, so for elements on a canvas the expected
// rectangles are in canvas coordinates.
QRectF Geometry(const QQuickItem* item)
{
    return {item->position(), item->size()};
}

// Counts direct children only. The type is matched by name because QQuickText is a private Qt
// class with no public header.
int TextBlocksOn(QQuickItem* canvas)
{
    int count = 0;
    for (QQuickItem* child : canvas->childItems())
        if (child->inherits("QQuickText"))
            ++count;
    return count;
}

struct ButtonLayoutCase
{
    const char* name;
    QSizeF size;
    QMarginsF padding;
    QString label;
    double iconScale;
    QRectF icon;
    // No value means that no label element may exist, which is stricter than an empty rectangle.
    std::optional<QRectF> label_;
};

class SidebarButtonLayoutTest : public ::testing::TestWithParam<ButtonLayoutCase> {};

// Laid out without a window: the template is applied by hand.
TEST_P(SidebarButtonLayoutTest, IconAndLabelArePlacedInTheContentRectangle)
{
    const ButtonLayoutCase& c = GetParam();
    SidebarButton button;
    button.setSize(c.size);
    button.SetPadding(c.padding);
    button.SetLabel(c.label);
    button.SetIconScale(c.iconScale);
    button.ApplyTemplate();
    ASSERT_NE(button.Canvas(), nullptr);
    EXPECT_EQ(Geometry(button.IconElement()), c.icon) << c.name;
    if (c.label_) {
        ASSERT_NE(button.LabelElement(), nullptr);
        EXPECT_EQ(Geometry(button.LabelElement()), *c.label_) << c.name;
        EXPECT_EQ(button.LabelElement()->parentItem(), button.Canvas());
    } else {
        EXPECT_EQ(button.LabelElement(), nullptr);
    }
}

// The gap between the icon's square and the label is one font size, so the expected label
// rectangles are written in terms of it.
constexpr double Font = SidebarButton::DefaultFontSize;

// Padding 8 on 200 by 40 leaves the content (8, 8) to (192, 32), and the icon's square is as wide
// as the content is high, 24. With a label the icon stands at the left and the label starts at 8 +
// 24 + Font. Without one the icon is centred: 8 + (184 - 24) / 2 = 88. Scale 0.5 shrinks the icon
// to 12 about the middle of its square, so it moves to 14 while the label stays. With top 10 and
// bottom 2 the height is 28, at x = (200 - 28) / 2 = 86.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SidebarButtonLayoutTest,
    ::testing::Values(
        ButtonLayoutCase{"padding 8 with a label", {200, 40}, {8, 8, 8, 8}, "Tools", 1, {8, 8, 24, 24},
                         QRectF(32 + Font, 8, 192 - 32 - Font, 24)},
        ButtonLayoutCase{"padding 8 without a label", {200, 40}, {8, 8, 8, 8}, "", 1, {88, 8, 24, 24}, std::nullopt},
        ButtonLayoutCase{"icon scale 0.5 keeps the label", {200, 40}, {8, 8, 8, 8}, "Tools", 0.5, {14, 14, 12, 12},
                         QRectF(32 + Font, 8, 192 - 32 - Font, 24)},
        ButtonLayoutCase{"no padding", {200, 40}, {}, "Tools", 1, {0, 0, 40, 40}, QRectF(40 + Font, 0, 160 - Font, 40)},
        ButtonLayoutCase{"no padding, scale 0.5, no label", {200, 40}, {}, "", 0.5, {90, 10, 20, 20}, std::nullopt},
        // The bottom padding moves the top edge (MinY), the top padding the bottom one.
        ButtonLayoutCase{"padding pairs bottom with MinY", {200, 40}, {0, 10, 0, 2}, "", 1, {86, 2, 28, 28}, std::nullopt}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "no padding"
        // becomes "no_padding". Names must still differ after this. The cast is needed because
        // isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(SidebarButtonTest, TheSameLabelTwiceMakesOneBlock)
{
    SidebarButton button;
    button.setSize({200, 40});
    button.ApplyTemplate();
    button.SetLabel("Share");
    QQuickItem* first = button.LabelElement();
    int changes = 0;
    // Connected after the first SetLabel, so the count covers the repeated one alone.
    QObject::connect(&button, &SidebarButton::labelChanged, [&changes] { ++changes; });
    button.SetLabel("Share");
    EXPECT_EQ(button.LabelElement(), first);
    EXPECT_EQ(changes, 0);
    // A new text goes into the existing block. Creating another would leave two texts on the
    // canvas.
    button.SetLabel("Export");
    EXPECT_EQ(button.LabelElement(), first);
    EXPECT_EQ(TextBlocksOn(button.Canvas()), 1);
    EXPECT_EQ(button.ToolTip(), "Export");
    // An empty label removes the block from the canvas as well as from the button.
    button.SetLabel("");
    EXPECT_EQ(button.LabelElement(), nullptr);
    EXPECT_EQ(TextBlocksOn(button.Canvas()), 0);
    EXPECT_EQ(button.ToolTip(), "Export") << "clearing the label leaves the last tool tip";
}

TEST(SidebarButtonTest, AnArrowSetBeforeTheTemplateAppearsWhenTheCanvasIsReady)
{
    SidebarButton button;
    button.setSize({200, 40});
    // The content is (8, 8) to (192, 32). The arrow ends at its right edge, 192 - 6 = 186, and is
    // centred on y = 20, so its top is 20 - 3 = 17.
    button.SetPadding({8, 8, 8, 8});
    button.SetLabel("Tools");
    // The arrow element is made at once, but there is no canvas to hold it yet. It waits without a
    // parent until ApplyTemplate attaches it.
    button.SetShowArrow(true);
    ASSERT_NE(button.ArrowElement(), nullptr);
    EXPECT_EQ(button.ArrowElement()->parentItem(), nullptr);
    button.ApplyTemplate();
    EXPECT_EQ(button.ArrowElement()->parentItem(), button.Canvas());
    EXPECT_EQ(button.ArrowElement()->Icon(), Kestrova::Controls::KestrovaIcon::ArrowRight);
    // CenterRight of (8, 8)-(192, 32), a 6 x 6 square.
    EXPECT_EQ(Geometry(button.ArrowElement()), QRectF(186, 17, 6, 6));
    button.SetShowArrow(false);
    EXPECT_EQ(button.ArrowElement(), nullptr);
}

TEST(SidebarButtonTest, ADisabledButtonIsDrawnAtReducedOpacity)
{
    SidebarButton button;
    button.setSize({200, 40});
    button.ApplyTemplate();
    EXPECT_EQ(button.Canvas()->opacity(), 1.0);
    // No window or event processing is needed here: the canvas opacity follows the enabled state
    // directly, in both directions.
    button.setEnabled(false);
    EXPECT_FLOAT_EQ(static_cast<float>(button.Canvas()->opacity()), SidebarButton::OpacityDisabled);
    button.setEnabled(true);
    EXPECT_EQ(button.Canvas()->opacity(), 1.0);
}

// Holds a labelled button at (10, 10) to (210, 50) in a 300 by 100 window. Clicks at (100, 30) hit
// it and (290, 90) is clear of it. The button is deleted in the destructor body, while the window
// is still there.
class SidebarButtonWindowTest : public ::testing::Test
{
protected:
    SidebarButtonWindowTest() : window(300, 100)
    {
        button = new SidebarButton();
        button->setPosition({10, 10});
        button->setSize({200, 40});
        button->SetLabel("Tools");
        button->SetBackground(Qt::white);
        button->SetBackgroundHover(QColor(0, 0, 255));
        button->SetForeground(Qt::black);
        button->SetForegroundPressed(QColor(255, 0, 0));
        button->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
    }
    ~SidebarButtonWindowTest() override { delete button; }

    QuickWindow window;
    SidebarButton* button;
};

TEST_F(SidebarButtonWindowTest, TheArrowIsDrawnFromTheApplicationsArtwork)
{
    button->SetShowArrow(true);
    // The arrow was added after the button was already on screen, so events are processed before
    // its drawing is looked for.
    QuickWindow::ProcessEvents();
    ASSERT_NE(button->ArrowElement(), nullptr);
    EXPECT_NE(button->ArrowElement()->TemplateRoot(), nullptr) << "the arrow has a drawing";
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SidebarButtonArrow.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

TEST_F(SidebarButtonWindowTest, ATapRunsTheCommand)
{
    int runs = 0;
    RelayCommand<void> command([&runs] { ++runs; });
    button->SetCommand(&command);
    // The click sends both press and release before it returns, so the count can be read straight
    // away.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
    EXPECT_EQ(runs, 1);
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SidebarButton.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

// The label's tool tip was only a property: resting on a button whose label
// is cut short never showed the full text.
TEST_F(SidebarButtonWindowTest, TheLabelsToolTipShowsWhileThePointerRestsOnTheButtonOrTabFocusesIt)
{
    QQuickItem* tip = button->ToolTipElement();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->property("tip").toString(), "Tools");
    // Reads the property afresh on each call, so it can be polled until the tip appears or goes.
    // The tip element itself exists the whole time, with its text set even while it is not shown.
    auto shown = [tip] { return tip->property("shown").toBool(); };
    EXPECT_FALSE(shown());

    // From outside: Qt drops a move to where the pointer already is.
    QTest::mouseMove(window.Window.get(), QPoint(290, 90));
    QTest::mouseMove(window.Window.get(), QPoint(100, 30));
    EXPECT_TRUE(QuickWindow::WaitUntil(shown)) << "resting on the button";
    QTest::mouseMove(window.Window.get(), QPoint(290, 90));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !shown(); })) << "gone with the pointer";

    // The pointer is away by now, so the focus alone must bring the tip back. The reason passed
    // marks this as focus reached with the Tab key.
    button->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QuickWindow::WaitUntil(shown)) << "focused from the keyboard";
    // The text must follow the label even while the tip is showing.
    button->SetLabel("Export");
    EXPECT_EQ(tip->property("tip").toString(), "Export");
}

TEST_F(SidebarButtonWindowTest, ATapWithoutACommandOpensTheContextFlyout)
{
    QObject* flyout = window.Load("import QtQuick.Templates as T\nT.Popup { width: 50; height: 50 }");
    ASSERT_NE(flyout, nullptr);
    // A Popup is not an item and has two separate parents. The QObject parent ties its lifetime to
    // the window's root, and its own "parent" property is the item it opens in.
    flyout->setParent(window.Root());
    flyout->setProperty("parent", QVariant::fromValue(window.Root()));
    button->SetContextFlyout(flyout);
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
    // "opened" turns true once any enter transition has finished, while "visible" is true from the
    // start, so either one proves that the tap opened it.
    EXPECT_TRUE(flyout->property("opened").toBool() || flyout->property("visible").toBool());
}

struct AccentCase
{
    QSizeF size;
    QMarginsF padding;
};

class SidebarMenuItemAccentTest : public ::testing::TestWithParam<AccentCase> {};

// Padding moves the content but not the accent strip or the background, which are measured from
// the full size. At 120 by 30 with right padding 30 the content ends at 90, yet the strip is still
// (116, 0, 4, 30).
TEST_P(SidebarMenuItemAccentTest, TheAccentStripSpansTheLastFourUnitsWhateverThePadding)
{
    const AccentCase& c = GetParam();
    SidebarMenuItem item;
    item.setSize(c.size);
    item.SetPadding(c.padding);
    item.ApplyTemplate();
    // The strip is created on checking and removed on unchecking, so while unchecked the accessor
    // returns null.
    EXPECT_EQ(item.AccentElement(), nullptr);
    item.SetIsChecked(true);
    ASSERT_NE(item.AccentElement(), nullptr);
    EXPECT_EQ(Geometry(item.AccentElement()), QRectF(c.size.width() - 4, 0, 4, c.size.height()));
    ASSERT_NE(item.BackgroundElement(), nullptr);
    EXPECT_EQ(Geometry(item.BackgroundElement()), QRectF(QPointF(0, 0), c.size));
    item.SetIsChecked(false);
    EXPECT_EQ(item.AccentElement(), nullptr);
}

// The cases are no padding, a different padding on each side, and a right padding much wider than
// the strip.
INSTANTIATE_TEST_SUITE_P(Paddings, SidebarMenuItemAccentTest,
                         ::testing::Values(AccentCase{{200, 40}, {}}, AccentCase{{200, 40}, {8, 3, 12, 5}},
                                           AccentCase{{120, 30}, {0, 0, 30, 0}}));

TEST(SidebarMenuItemTest, TheLabelStartsAfterTheContentHeightAndTheFontSize)
{
    SidebarMenuItem item;
    item.setSize({200, 40});
    item.SetPadding({8, 8, 8, 8});
    item.SetLabel("Layers");
    // The offset moves the icon alone, from (8, 8) to (10, 7). The label still starts at 8 + 24 +
    // Font and ends at the content's right edge, 192.
    item.SetIconOffset({2, -1});
    item.ApplyTemplate();
    EXPECT_EQ(Geometry(item.IconElement()), QRectF(10, 7, 24, 24));
    EXPECT_EQ(Geometry(item.LabelElement()), QRectF(8 + 24 + Font, 8, 192 - 32 - Font, 24));
}

TEST(SidebarToggleTest, TheSelectionCoversTheContentAndTheIconIsScaledAboutItsCentre)
{
    SidebarToggle toggle;
    toggle.setSize({40, 40});
    toggle.SetPadding({4, 4, 4, 4});
    toggle.ApplyTemplate();
    ASSERT_NE(toggle.SelectionElement(), nullptr);
    EXPECT_EQ(Geometry(toggle.SelectionElement()), QRectF(4, 4, 32, 32));
    const double scale = SidebarToggle::IconScaleDefault;
    // The content is 32 wide with its centre at 20, so the icon's edge is half its scaled size
    // before 20. A scale of 0.5, for instance, would give (12, 12, 16, 16).
    EXPECT_EQ(Geometry(toggle.IconElement()), QRectF(20 - 32 * scale / 2, 20 - 32 * scale / 2, 32 * scale, 32 * scale));
    EXPECT_DOUBLE_EQ(toggle.IconScale(), double(SidebarToggle::IconScaleDefault));
    // The toggle keeps its selection element in both states and changes its opacity, so the
    // pointer can be used without checking the state first.
    EXPECT_EQ(toggle.SelectionElement()->opacity(), SidebarToggle::BackgroundOpacityOff);
    toggle.SetIsChecked(true);
    EXPECT_EQ(toggle.SelectionElement()->opacity(), SidebarToggle::BackgroundOpacityFull);
}

// Lets a test place controls of different types in one window without deleting them itself.
struct ToggleWindow
{
    template <typename T>
    T* Add(QPointF at)
    {
        auto* control = new T();
        control->setPosition(at);
        control->setSize({80, 40});
        // The item parent puts the control on screen, and the QObject parent makes the window's
        // root delete it. Neither does the other's job.
        control->setParentItem(window.Root());
        control->setParent(window.Root());
        QuickWindow::ProcessEvents();
        return control;
    }
    void Click(QPoint at) { QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, at); }
    QuickWindow window{300, 200};
};

TEST(ToggleVisualBaseTest, ATapFlipsTheToggleWithoutACommandAndRunsTheCommandWithOne)
{
    ToggleWindow w;
    auto* toggle = w.Add<SidebarToggle>({10, 10});
    std::vector<bool> changes;
    QObject::connect(toggle, &SidebarToggle::ToggleChanged, [&changes](bool value) { changes.push_back(value); });
    // The toggle covers (10, 10) to (90, 50), so this is its centre.
    w.Click({50, 30});
    EXPECT_TRUE(toggle->IsChecked());
    EXPECT_EQ(changes, std::vector<bool>{true});

    int runs = 0;
    RelayCommand<void> command([&runs] { ++runs; });
    // With a command set, a tap runs it and leaves the checked state alone, so no further
    // ToggleChanged arrives and the list stays at one entry.
    toggle->SetCommand(&command);
    w.Click({50, 30});
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(toggle->IsChecked()) << "the command decides";
    EXPECT_EQ(changes.size(), 1u);
    // The command is declared after the window and is destroyed first, so the toggle drops its
    // pointer while both still exist.
    toggle->SetCommand(nullptr);
}

TEST(CanvasVisualBaseTest, TheCommandEnablesTheControl)
{
    ToggleWindow w;
    auto* button = w.Add<SidebarButton>({10, 10});
    bool executable = false;
    RelayCommand<void> command([] {}, [&executable] { return executable; });
    button->SetCommand(&command);
    // Setting the command asks at once whether it can run, without waiting for a Refresh.
    EXPECT_FALSE(button->isEnabled());
    executable = true;
    // Changing the variable tells nobody. Refresh is what makes the button ask the command again.
    command.Refresh();
    EXPECT_TRUE(button->isEnabled());
    executable = false;
    command.Refresh();
    EXPECT_FALSE(button->isEnabled());
    button->SetCommand(nullptr);
    EXPECT_TRUE(button->isEnabled()) << "no command, nothing to wait for";
    // The command still answers false here, so a button that was still listening would be disabled
    // by this call.
    command.Refresh();
    EXPECT_TRUE(button->isEnabled()) << "the old command is no longer followed";
}

TEST(CanvasVisualBaseTest, TheOverlayJoinsTheCanvasAndAReplacementLeavesOnlyTheNewOne)
{
    SidebarButton button;
    button.setSize({200, 40});
    // The overlays are local variables, so the button may attach and detach them but must not
    // delete them.
    QQuickItem first;
    QQuickItem second;
    // An overlay set early is remembered and joins the canvas when the template is applied.
    button.SetOverlay(&first);
    EXPECT_EQ(first.parentItem(), nullptr) << "no canvas yet";
    button.ApplyTemplate();
    ASSERT_NE(button.Canvas(), nullptr);
    EXPECT_EQ(first.parentItem(), button.Canvas());
    button.SetOverlay(&second);
    EXPECT_EQ(first.parentItem(), nullptr);
    EXPECT_EQ(second.parentItem(), button.Canvas());
    button.SetOverlay(nullptr);
    EXPECT_EQ(second.parentItem(), nullptr);
}

TEST(CanvasVisualBaseTest, PrepareElementTakesTheBoundsOrNothingForAnInvalidOne)
{
    QQuickItem element;
    // The rectangle is given by its left, top, right and bottom edges, so (10, 5, 50, 25) becomes
    // a size of 40 by 20.
    CanvasVisualBase::PrepareElement(&element, Rectangle2D(10, 5, 50, 25));
    EXPECT_EQ(Geometry(&element), QRectF(10, 5, 40, 20));
    // A default rectangle counts as invalid and must collapse the element to nothing, not leave it
    // at its earlier 40 by 20.
    CanvasVisualBase::PrepareElement(&element, Rectangle2D());
    EXPECT_EQ(element.size(), QSizeF(0, 0));
}

TEST(SidebarStateTest, TheBackgroundsFollowPointerAndCheckedState)
{
    ToggleWindow w;
    auto* item = w.Add<SidebarMenuItem>({10, 10});
    auto* toggle = w.Add<SidebarToggle>({10, 100});
    item->SetBackground(QColor(0x2d, 0x7f, 0xf9));
    item->SetLabel(QStringLiteral("Layers"));
    toggle->SetBackground(QColor(0x2d, 0x7f, 0xf9));
    // The last two fields are the expected background opacities. For the menu item, -1 stands for
    // no background element at all, where the toggle has one with opacity 0.
    struct Row { bool checked; const char* pointer; double item; double toggle; };
    // Checking swaps the strengths. Unchecked, hover gives 0.35 and a press gives 1. Checked, the
    // background is full at rest and on hover, and a press lowers it to 0.35.
    const Row table[] = {
        {false, "none", -1, 0},      {false, "hover", 0.35, 0.35}, {false, "pressed", 1.0, 1.0},
        {true, "none", 1.0, 1.0},    {true, "hover", 1.0, 1.0},    {true, "pressed", 0.35, 0.35},
    };
    for (const Row& row : table) {
        for (CanvasVisualBase* control : {static_cast<CanvasVisualBase*>(item), static_cast<CanvasVisualBase*>(toggle)}) {
            static_cast<ToggleVisualBase*>(control)->SetIsChecked(row.checked);
            const QPoint inside = control->mapToScene(QPointF(40, 20)).toPoint();
            // The pointer is parked outside both controls first, so each round starts without
            // hover and the next move is a real change of position.
            QTest::mouseMove(w.window.Window.get(), QPoint(290, 190));
            QuickWindow::ProcessEvents();
            // "pressed" passes through here too: the pointer moves onto the control before the
            // button goes down.
            if (std::string(row.pointer) != "none")
                QTest::mouseMove(w.window.Window.get(), inside);
            if (std::string(row.pointer) == "pressed")
                QTest::mousePress(w.window.Window.get(), Qt::LeftButton, Qt::NoModifier, inside);
            QuickWindow::ProcessEvents();
            if (control == item) {
                if (row.item < 0) {
                    EXPECT_EQ(item->BackgroundElement(), nullptr) << row.checked << row.pointer;
                } else {
                    EXPECT_NE(item->BackgroundElement(), nullptr) << row.checked << row.pointer;
                    // The EXPECT_NE above does not stop the test, so a null element is turned into
                    // -1 here. The comparison then fails without a null pointer being followed.
                    const double opacity = item->BackgroundElement() ? item->BackgroundElement()->opacity() : -1;
                    EXPECT_NEAR(opacity, row.item, 1e-6) << row.checked << row.pointer;
                }
            } else {
                EXPECT_NEAR(toggle->SelectionElement()->opacity(), row.toggle, 1e-6) << row.checked << row.pointer;
            }
            if (std::string(row.pointer) == "pressed") {
                // Released outside: no tap, the checked state stays.
                QTest::mouseRelease(w.window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(290, 190));
                // The press has to be fully over before the next round, which changes the checked
                // state and moves the pointer again.
                QuickWindow::ProcessEvents();
            }
        }
    }
    item->SetIsChecked(true);
    toggle->SetIsChecked(true);
    QuickWindow::ProcessEvents();
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SidebarStates.png"));
    EXPECT_TRUE(w.window.Window->grabWindow().save(shot));
    // Disabling fades the whole canvas, so a checked item becomes fainter along with its
    // background.
    item->setEnabled(false);
    EXPECT_FLOAT_EQ(static_cast<float>(item->Canvas()->opacity()), 0.4f);
}

TEST(SidebarStateTest, TheCheckedBrushesFillTheSelectionAndColourTheIconWhileChecked)
{
    const QColor plainBack(0x20, 0x20, 0x20), plainFore(0xee, 0xee, 0xee);
    const QColor checkedBack(0x2d, 0x7f, 0xf9), checkedFore(0x10, 0x10, 0x10);
    // Fill and icon follow different rules. The toggle's selection takes the checked background
    // even while unchecked, when at rest it has opacity 0, but the icon changes colour only while
    // checked.
    struct Row { bool checked; bool brushesSet; QColor fill; QColor icon; };
    const Row table[] = {
        {false, true, checkedBack, plainFore},
        {true, true, checkedBack, checkedFore},
        {true, false, plainBack, plainFore}, // unset checked brushes fall back to the plain ones
    };
    for (const Row& row : table) {
        // New controls for each row, because the last row needs checked brushes that were never
        // set.
        SidebarToggle toggle;
        SidebarMenuItem item;
        for (ToggleVisualBase* control : {static_cast<ToggleVisualBase*>(&toggle), static_cast<ToggleVisualBase*>(&item)}) {
            control->setSize({80, 40});
            control->SetBackground(plainBack);
            control->SetForeground(plainFore);
            control->ApplyTemplate();
            control->SetIsChecked(row.checked);
        }
        // The brushes arrive after the checked state, so the setters must recolour elements that
        // already exist.
        if (row.brushesSet) {
            toggle.SetBackgroundChecked(checkedBack);
            toggle.SetForegroundChecked(checkedFore);
            item.SetBackgroundChecked(checkedBack);
            item.SetForegroundChecked(checkedFore);
        }
        EXPECT_EQ(toggle.SelectionElement()->property("color").value<QColor>(), row.fill) << row.checked << row.brushesSet;
        EXPECT_EQ(toggle.IconElement()->Foreground(), row.icon) << row.checked << row.brushesSet;
        EXPECT_EQ(item.IconElement()->Foreground(), row.icon) << row.checked << row.brushesSet;
        // The menu item has a background element here only when checked, so its fill is compared
        // in those rows alone.
        if (row.checked) {
            ASSERT_NE(item.BackgroundElement(), nullptr);
            EXPECT_EQ(item.BackgroundElement()->property("color").value<QColor>(), row.fill) << row.brushesSet;
            // The label is added to an item that is already checked, and must still take the plain
            // foreground although the icon beside it uses the checked one.
            item.SetLabel(QStringLiteral("Layers"));
            EXPECT_EQ(item.LabelElement()->property("color").value<QColor>(), plainFore) << "the label keeps the plain brush";
        }
    }
}

} // namespace

} // namespace sidebar_button_test
