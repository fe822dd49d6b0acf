/*
 * Tests the PageOptions control, which offers page actions for the commands its host sets and has
 * a form for inserting pages. The early tests call the click handlers and setters directly and
 * look at what the commands received, which signals came or which state resulted. The long form
 * test works through the window instead, with focus, arrow keys and mouse clicks, and therefore
 * has to switch the control to its Inserting state first. Events are processed between acting and
 * checking wherever the QML side has to catch up with the control.
 */
#include "Kv.App/Views/Parts/ContextMenus/PageOptions.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace Kestrova::Views::Parts::ContextMenus {
namespace page_options_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Foundation::DelegateCommand;
using Shared::Types::Geometry::Enumerations::RotationDirection;

// Repeater items are found through the item tree.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    // Accepting null here means a caller can search below an item that may not exist.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Walks the visual children depth first. QObject::findChild follows QObject parents instead
    // and can miss items that a Repeater made. When names repeat, the first match in this order
    // wins.
    for (auto* child : root->childItems()) {
        if (auto* found = FindItem(child, name))
            return found;
    }
    // Null also serves as an answer: tests use it to show that an action is not in the menu.
    return nullptr;
}

// Gives each test a new control in its own window, with no commands set and the action list
// showing.
class PageOptionsTest : public ::testing::Test
{
protected:
    PageOptionsTest() : window(300, 520)
    {
        // Created without a QObject parent, so the fixture owns it; setParentItem places it in the
        // scene and no more.
        options = new PageOptions();
        options->setParentItem(window.Root());
        options->setSize({280, 500});
        QuickWindow::ProcessEvents();
    }
    // Runs before the window member is destroyed, so the control leaves the scene while its window
    // still exists.
    ~PageOptionsTest() override { delete options; }

    QuickWindow window;
    PageOptions* options;
};

// The two kinds of command count differently: for page 3 the delete command receives the number 3,
// the rotate command the zero-based index 2.
TEST_F(PageOptionsTest, ListActionsPassThePageAndRotationPassesTheIndex)
{
    // Empty until a command runs, which tells "not called" apart from any value. The commands hold
    // references to these locals and so must not run after the test body ends.
    std::optional<PageOptions::PageList> deleted;
    std::optional<PageOptions::RotateArgs> rotated;
    options->SetCommandDelete(std::make_shared<DelegateCommand<PageOptions::PageList>>(
        [&deleted](const PageOptions::PageList& pages) { deleted = pages; }));
    options->SetCommandRotatePages(std::make_shared<DelegateCommand<PageOptions::RotateArgs>>(
        [&rotated](const PageOptions::RotateArgs& args) { rotated = args; }));
    options->SetPageNumber(3);
    EXPECT_EQ(options->HeaderText(), QStringLiteral("Page 3"));
    // The list follows the commands that are set: the one rotate command brings both directions,
    // and the delete command brings the last entry.
    EXPECT_EQ(options->VisibleActions(),
              (QStringList{QStringLiteral("RotateClockwise"), QStringLiteral("RotateCounterClockwise"), QStringLiteral("DeletePage")}));

    options->DeletePage_OnClick();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(*deleted, (PageOptions::PageList{3}));
    options->RotateCW_OnClick();
    ASSERT_TRUE(rotated);
    EXPECT_EQ(rotated->first, (PageOptions::PageList{2}));
    EXPECT_EQ(rotated->second, RotationDirection::Clockwise);
    options->RotateCCW_OnClick();
    EXPECT_EQ(rotated->second, RotationDirection::CounterClockwise);
    // Unset commands are not shown and clicking them does nothing.
    EXPECT_NO_THROW(options->Flatten_OnClick());
}

// Copy, copy selected and paste each ask once, which makes 3. Insert and clear come afterwards and
// must leave the count at 3.
TEST_F(PageOptionsTest, OnlyTheClipboardItemsAskTheHostToClose)
{
    QSignalSpy closes(options, &PageOptions::closeRequested);
    std::optional<std::uint32_t> copied, pasted, inserted;
    int copiedSelected = 0;
    options->SetCommandCopyPages(std::make_shared<DelegateCommand<std::uint32_t>>([&](const std::uint32_t& p) { copied = p; }));
    options->SetCommandPastePages(std::make_shared<DelegateCommand<std::uint32_t>>([&](const std::uint32_t& p) { pasted = p; }));
    // This command takes no argument, so a counter shows that it ran, and ran once.
    options->SetCommandCopySelectedPages(std::make_shared<DelegateCommand<>>([&] { ++copiedSelected; }));
    options->SetCommandInsertPagesV2(std::make_shared<DelegateCommand<std::uint32_t>>([&](const std::uint32_t& p) { inserted = p; }));
    options->SetPageNumber(7);
    options->CopyPagesMenu_OnClick();
    options->CopySelectedPagesMenu_OnClick();
    options->PastePagesMenu_OnClick();
    EXPECT_EQ(closes.count(), 3);
    options->InsertMenu_OnClick();
    options->Clear_OnClick();
    EXPECT_EQ(closes.count(), 3);
    EXPECT_EQ(copied, 7u);
    EXPECT_EQ(pasted, 7u);
    EXPECT_EQ(inserted, 7u);
    EXPECT_EQ(copiedSelected, 1);
    // Insert is shown by the five-value command only.
    EXPECT_FALSE(options->VisibleActions().contains(QStringLiteral("InsertPages")));
}

// Pins the starting values that other tests here rely on, such as After for the placement and the
// first paper size. Adding a colour or a pattern changes the list sizes checked here.
TEST_F(PageOptionsTest, AFreshControlHasTheFormsDefaults)
{
    EXPECT_EQ(options->PagesToAdd(), 1);
    EXPECT_EQ(options->SelectedPlacement(), BeforeOrAfter::After);
    EXPECT_EQ(options->SelectedOrientation(), PageOrientation::Portrait);
    EXPECT_EQ(options->SelectedPageSize(), Data::PageOptionsStatics::PageSizes().front());
    EXPECT_EQ(options->SelectedColorIndex(), 0);
    // The components are given as red, green, blue and then alpha, so this is #608B8B at full
    // alpha.
    EXPECT_EQ(options->CustomColor(), Shared::Types::Color::ColorComponents(0x60, 0x8B, 0x8B, 0xFF));
    EXPECT_EQ(options->ColorOptions().size(), 11);
    EXPECT_EQ(options->BackgroundPattern().size(), 23);
    EXPECT_EQ(options->PlacementOptions(), (QList<BeforeOrAfter>{BeforeOrAfter::Before, BeforeOrAfter::After}));
    EXPECT_EQ(options->PageOptionsViewState(), PageOptions::OptionsMenuStateEnum::Default);
}

TEST_F(PageOptionsTest, CustomColourTextThatIsNotHexadecimalIsIgnored)
{
    const auto before = options->CustomColor();
    // In turn: empty, too short, six characters that are not hexadecimal, one digit too many, and
    // a space inside an otherwise fitting length. The last one matters because some number parsers
    // would accept part of it.
    for (const char* text : {"", "#12", "zzzzzz", "#1234567", "12 456"}) {
        options->SetCustomColorText(QString::fromLatin1(text));
        EXPECT_EQ(options->CustomColor(), before) << text;
    }
    // Lower-case input is accepted and read back in upper case, with alpha filled in as 0xFF.
    options->SetCustomColorText(QStringLiteral("#ff8000"));
    EXPECT_EQ(options->CustomColor(), Shared::Types::Color::ColorComponents(0xFF, 0x80, 0x00, 0xFF));
    EXPECT_EQ(options->CustomColorText(), QStringLiteral("#FF8000"));
}

// Compares the panel flags with each option's own answers and not with fixed rows, so the colours
// may be reordered without touching this test.
TEST_F(PageOptionsTest, TheColourChoiceShowsItsPanel)
{
    const auto& colours = options->ColorOptions();
    for (int i = 0; i < colours.size(); ++i) {
        options->SetSelectedColorIndex(i);
        EXPECT_EQ(options->IsCustomColorShown(), colours[i].IsCustomColor()) << i;
        EXPECT_EQ(options->IsPatternShown(), colours[i].IsPattern()) << i;
    }
}

TEST_F(PageOptionsTest, BackAndUnloadingReturnToTheActionList)
{
    options->SetPageOptionsViewState(PageOptions::OptionsMenuStateEnum::Inserting);
    options->InsertMenuBack_OnClick();
    EXPECT_EQ(options->PageOptionsViewState(), PageOptions::OptionsMenuStateEnum::Default);
    options->SetPageOptionsViewState(PageOptions::OptionsMenuStateEnum::Inserting);
    // Taking the control out of the window is the unloading. The fixture still deletes it, as the
    // visual parent never owned it.
    options->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(options->PageOptionsViewState(), PageOptions::OptionsMenuStateEnum::Default);
}

// Each change runs twice under one spy: the first call must emit, the second must find the value
// in place and stay silent. This works just when the target differs from the current value, so
// every case picks something other than the default.
TEST_F(PageOptionsTest, TheFormsChoicesNotifyOnlyWhenTheyChange)
{
    using Shared::Document::Enumerations::PageOverlayMode;
    struct Case
    {
        const char* name;
        void (PageOptions::*signal)();
        std::function<void()> change;
    };
    // The last paper size, chosen because the control starts with the first.
    const auto letter = Data::PageOptionsStatics::PageSizes().back();
    const std::vector<Case> cases = {
        {"orientation", &PageOptions::selectedOrientationChanged,
         [this] { options->SetSelectedOrientation(PageOrientation::Landscape); }},
        {"paper size", &PageOptions::selectedPageSizeChanged, [this, letter] { options->SetSelectedPageSize(letter); }},
        {"placement", &PageOptions::selectedPlacementChanged,
         [this] { options->SetSelectedPlacement(BeforeOrAfter::Before); }},
        {"pattern", &PageOptions::selectedBackgroundPatternChanged,
         [this] { options->SetSelectedBackgroundPattern(PageOverlayMode::BlankStaveSheet); }},
    };
    for (const auto& c : cases) {
        QSignalSpy spy(options, c.signal);
        c.change();
        c.change();
        EXPECT_EQ(spy.count(), 1) << c.name;
    }
    EXPECT_EQ(options->SelectedOrientation(), PageOrientation::Landscape);
    EXPECT_EQ(options->SelectedPageSize(), letter);
    EXPECT_EQ(options->SelectedPlacement(), BeforeOrAfter::Before);
    EXPECT_EQ(options->SelectedBackgroundPattern(), PageOverlayMode::BlankStaveSheet);
    // An index outside its list is no choice.
    for (int outside : {-1, 99}) {
        // A Qt combo box reports -1 when nothing is selected, and 99 lies past the longest of
        // these lists, the 23 patterns. Both must leave the earlier choices standing.
        options->SetSelectedOrientationIndex(outside);
        options->SetSelectedPageSizeIndex(outside);
        options->SetSelectedPlacementIndex(outside);
        options->SetSelectedBackgroundPatternIndex(outside);
    }
    EXPECT_EQ(options->SelectedOrientation(), PageOrientation::Landscape);
    EXPECT_EQ(options->SelectedPageSize(), letter);
    EXPECT_EQ(options->SelectedPlacement(), BeforeOrAfter::Before);
    EXPECT_EQ(options->SelectedBackgroundPattern(), PageOverlayMode::BlankStaveSheet);
}

// Every choice of the insert form is named for screen readers and can be
// made with the keyboard (arrow keys on the focused box) and the mouse (a
// click on the box, then on the entry).
TEST_F(PageOptionsTest, EveryChoiceOfTheInsertFormIsMadeByKeyboardAndMouse)
{
    // The form's boxes have to be visible before they can take focus or clicks, so the state is
    // switched before anything else.
    options->SetPageOptionsViewState(PageOptions::OptionsMenuStateEnum::Inserting);
    QuickWindow::ProcessEvents();
    auto* form = FindItem(options, QStringLiteral("InsertingView"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    // Searches again on every call, so no pointer is kept across a change of the form.
    const auto box = [this](const char* name) { return FindItem(options, QString::fromLatin1(name)); };
    // Down on a focused, closed combo box moves the choice one row on. The key goes to the window,
    // so the item must have the active focus first.
    const auto keyDown = [this](QQuickItem* item) {
        item->forceActiveFocus();
        QTest::keyClick(window.Window.get(), Qt::Key_Down);
        QuickWindow::ProcessEvents();
    };
    // Each box has to exist, be visible and have a name for screen readers that is not empty.
    for (const char* name : {"_NumberToAdd", "OrientationBox", "PaperSizeBox", "ColorBox", "PlacementBox"}) {
        auto* item = box(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isVisible()) << name;
        EXPECT_FALSE(Shared::Services::Controls::AccessibleItem::Name(*item).isEmpty()) << name;
    }
    EXPECT_EQ(box("OrientationBox")->property("count").toInt(), 2);
    EXPECT_EQ(box("PaperSizeBox")->property("count").toInt(), 14);
    EXPECT_EQ(box("PlacementBox")->property("count").toInt(), 2);
    EXPECT_EQ(box("ColorBox")->property("count").toInt(), options->ColorOptions().size());
    EXPECT_TRUE(box("PaperSizeBox")->property("displayText").toString().startsWith(QStringLiteral("A0")));

    // The number box wraps an inner text field, and that field holds the text, so it is the one to
    // be focused and written.
    auto* count = box("_NumberToAdd")->findChild<QQuickItem*>(QStringLiteral("PART_TextBox"));
    ASSERT_NE(count, nullptr);
    count->forceActiveFocus();
    count->setProperty("text", QStringLiteral("12"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(options->PagesToAdd(), 12);

    // From Portrait, the first of two rows, to Landscape.
    keyDown(box("OrientationBox"));
    EXPECT_EQ(options->SelectedOrientation(), PageOrientation::Landscape);
    keyDown(box("PaperSizeBox"));
    EXPECT_EQ(options->SelectedPageSize(), Data::PageOptionsStatics::PageSizes().at(1));
    EXPECT_TRUE(box("PaperSizeBox")->property("displayText").toString().startsWith(QStringLiteral("A1")));
    // The default After is the last row, where Down has nowhere to go. Starting from Before lets
    // the key make a real change, and it also shows that the box follows a value set in code.
    options->SetSelectedPlacement(BeforeOrAfter::Before);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(box("PlacementBox")->property("currentIndex").toInt(), 0) << "the box follows the control";
    keyDown(box("PlacementBox"));
    EXPECT_EQ(options->SelectedPlacement(), BeforeOrAfter::After);

    // The colour by the mouse: the custom colour shows its box and swatch,
    // the grid paper its pattern box.
    const auto& colours = options->ColorOptions();
    // Finds the first row for which the given ColorOption test holds, or -1, so the clicks below
    // do not depend on fixed colour positions.
    const auto indexOf = [&colours](bool (Data::ColorOption::*kind)() const) {
        for (int i = 0; i < colours.size(); ++i)
            if ((colours[i].*kind)())
                return i;
        return -1;
    };
    // Opens the list with a click on the middle of the box, waits for the entry, then clicks the
    // middle of that. Positions are mapped to the scene because mouseClick expects window
    // coordinates.
    const auto clickColour = [&](int index) {
        auto* colourBox = box("ColorBox");
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {},
                          colourBox->mapToScene(QPointF(colourBox->width() / 2, colourBox->height() / 2)).toPoint());
        QQuickItem* entry = nullptr;
        EXPECT_TRUE(QuickWindow::WaitUntil([&] {
            // Searched from the window's root, because the items of an open popup are not below
            // the control in the item tree. An entry without height has not been laid out yet, and
            // its middle would be the wrong place to click.
            entry = FindItem(window.Root(), QStringLiteral("ColorOption%1").arg(index));
            return entry && entry->isVisible() && entry->height() > 0;
        }, 10000)) << index;
        // The expectation above has already recorded the failure; leaving here avoids using a null
        // entry.
        if (!entry)
            return;
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {},
                          entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        QuickWindow::ProcessEvents();
    };
    const int custom = indexOf(&Data::ColorOption::IsCustomColor);
    const int pattern = indexOf(&Data::ColorOption::IsPattern);
    ASSERT_GE(custom, 0);
    ASSERT_GE(pattern, 0);
    clickColour(custom);
    EXPECT_EQ(options->SelectedColorIndex(), custom);
    EXPECT_TRUE(box("CustomColorPanel")->isVisible());
    EXPECT_FALSE(box("BackgroundPatternBox")->isVisible());
    // The swatch starts with the control's default custom colour and must follow the text set
    // next.
    EXPECT_EQ(box("CustomColorSwatch")->property("color").value<QColor>(), QColor(0x60, 0x8B, 0x8B));
    options->SetCustomColorText(QStringLiteral("#FF8000"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(box("CustomColorSwatch")->property("color").value<QColor>(), QColor(0xFF, 0x80, 0x00));

    // The list from the first choice must be gone before the box is clicked again, or that click
    // would meet the open popup. Either a missing or a hidden first entry counts as closed.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !FindItem(window.Root(), QStringLiteral("ColorOption0")) ||
                                                    !FindItem(window.Root(), QStringLiteral("ColorOption0"))->isVisible(); },
                                       10000));
    clickColour(pattern);
    EXPECT_EQ(options->SelectedColorIndex(), pattern);
    EXPECT_FALSE(box("CustomColorPanel")->isVisible());
    auto* patterns = box("BackgroundPatternBox");
    ASSERT_TRUE(patterns->isVisible());
    EXPECT_EQ(patterns->property("count").toInt(), 23);
    // One step down from the first pattern selects the second, which is at(1).
    keyDown(patterns);
    EXPECT_EQ(options->SelectedBackgroundPattern(), PageOptions::BackgroundPattern().at(1));

    // Saved in GoogleTest's temporary folder for a person to look at. The test checks that saving
    // works and does not compare the image.
    const QString shot =
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("PageOptionsInsertForm.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

// Handlers that do nothing are enough here, since having a command is what puts an action in the
// menu. Delete and copy are set and must appear; paste has no command and must not be found.
TEST_F(PageOptionsTest, TheMenuShowsTheHostsActions)
{
    options->SetCommandDelete(std::make_shared<DelegateCommand<PageOptions::PageList>>([](const auto&) {}));
    options->SetCommandCopyPages(std::make_shared<DelegateCommand<std::uint32_t>>([](const auto&) {}));
    options->SetPageNumber(2);
    QuickWindow::ProcessEvents();
    // The template has to be in place before its parts can be looked up by name.
    ASSERT_TRUE(options->IsTemplateApplied());
    auto* list = options->GetTemplateChild<QQuickItem>(QStringLiteral("DefaultView"));
    ASSERT_NE(list, nullptr);
    EXPECT_NE(FindItem(options, QStringLiteral("CopyPage")), nullptr);
    EXPECT_NE(FindItem(options, QStringLiteral("DeletePage")), nullptr);
    EXPECT_EQ(FindItem(options, QStringLiteral("PastePages")), nullptr);
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("PageOptions.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

} // namespace

} // namespace page_options_test
} // namespace Kestrova::Views::Parts::ContextMenus
