/*
 * Drives the dial's property menu through a fake dial and a fake document, and checks what a notch
 * does to the current tool or to the page background. The fixture joins dial and canvas state in a
 * view model; setting a tool on the canvas or a delegate on the menu makes the menu add its
 * entries to the dial. A test then turns or deselects an entry and reads the outcome from the
 * tool, the document or the menu's read-out. An entry has to exist before it can be turned, so the
 * tool or delegate is set first.
 */
#include "AppStrings.h"

#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenu.h"
#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenuVisuals.h"
#include "Kv.App/Services/Dial/DialInputDeviceService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace dial_input_device_edit_property_menu_test {

namespace {

using namespace Kestrova;
using Controls::DialInputDeviceEditPropertyMenu;
using Controls::DialInputDeviceEditPropertyMenuViewModel;
using Controls::IDialInputDeviceEditPropertyMenuDelegate;
using Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceMenuItem;
using Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceService;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Types::Numerics::Angle;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;
using PropertyType = DialInputDeviceEditPropertyMenu::PropertyType;
namespace Visuals = Controls::DialInputDeviceEditPropertyMenuVisuals;

// A dial entry that a test turns and selects by hand. Its resolution is the angle of one notch and
// never changes, so Turn(2) on a 5 degree entry raises Rotated with -10 degrees.
class FakeDialEntry final : public IDialInputDeviceMenuItem
{
public:
    explicit FakeDialEntry(double degrees) : _resolution(Angle::FromDegrees(degrees)) {}
    Angle Resolution() const override { return _resolution; }
    bool IsSelected() const override { return _selected; }
    // The flag is stored before the event goes out, so a handler that asks IsSelected sees the new
    // state. An unchanged value is not filtered: setting false twice raises the event twice.
    void SetSelected(bool value)
    {
        _selected = value;
        IsSelectedChanged.Raise();
    }
    // Clockwise notches are negative, as the dial service reports them.
    void Turn(int clockwiseNotches) { Rotated.Raise(*this, Angle::FromDegrees(-clockwiseNotches * _resolution.Degrees())); }

private:
    Angle _resolution;
    bool _selected = false;
};

class FakeDial final : public IDialInputDeviceService
{
public:
    std::shared_ptr<IDialInputDeviceMenuItem> AddMenuItem(int type, const QString& label) override
    {
        // One notch is 20 degrees for type 4 and 5 degrees for the others, so Turn(1) reports -20
        // or -5. A menu that took one fixed angle for a notch would miscount on one of the two.
        auto entry = std::make_shared<FakeDialEntry>(type == 4 ? 20 : 5);
        Entries.push_back({type, entry});
        Labels << label;
        return entry;
    }
    void RemoveMenuItem(const std::shared_ptr<IDialInputDeviceMenuItem>& item) override
    {
        // Entries are matched by pointer, and an item that is not in the list changes nothing.
        // Labels is left alone, so it stays a record of what was ever added, in order.
        std::erase_if(Entries, [&](const auto& e) { return e.second == item; });
    }
    void TrySelectMenuItem(const std::shared_ptr<IDialInputDeviceMenuItem>& item) override
    {
        // The others are switched off before the new one goes on, so at no moment are two entries
        // selected. Handlers therefore see the old entry's deselection first, and a null item just
        // clears the selection.
        for (const auto& [kind, entry] : Entries)
            if (entry != item && entry->IsSelected())
                entry->SetSelected(false);
        if (auto entry = std::dynamic_pointer_cast<FakeDialEntry>(item))
            entry->SetSelected(true);
    }
    std::shared_ptr<FakeDialEntry> Of(PropertyType type) const
    {
        // The menu's PropertyType values double as the type numbers it hands to AddMenuItem.
        // Without an entry of that kind the result is null, so a test must not turn it before the
        // tool or delegate has brought it in.
        for (const auto& [kind, entry] : Entries)
            if (kind == static_cast<int>(type))
                return entry;
        return nullptr;
    }

    std::vector<std::pair<int, std::shared_ptr<FakeDialEntry>>> Entries;
    QStringList Labels;
};

// Stands for the open document: it offers a list of backgrounds and holds the chosen one.
// Selections counts the calls to SelectOverlayMode, which lets a test tell a notch that chose
// nothing from one that chose the same mode again.
class FakeDocument final : public IDialInputDeviceEditPropertyMenuDelegate
{
public:
    QList<PageOverlayMode> GetPageOverlayModes() const override { return Modes; }
    PageOverlayMode GetSelectedOverlayMode() const override { return Selected; }
    void SelectOverlayMode(PageOverlayMode mode) override
    {
        Selected = mode;
        ++Selections;
    }

    // The order matters, because a notch moves to the neighbour in this list: one clockwise from
    // None is Notebook, and the last entry has nothing after it.
    QList<PageOverlayMode> Modes{PageOverlayMode::None, PageOverlayMode::Notebook, PageOverlayMode::GridEngineering,
                                 PageOverlayMode::GridLightBlueOneQuarterInch};
    PageOverlayMode Selected = PageOverlayMode::None;
    int Selections = 0;
};

// Builds a tool where only the type, thickness and opacity matter to the tests. The defaults of
// 1.0 leave room for a thickness notch both ways, while opacity already stands at its upper end.
std::shared_ptr<KvPdfTool> DialTool(KvPdfToolType type, float thickness = 1.0f, float opacity = 1.0f)
{
    return KvPdfTool::Create(type, ProportionF(opacity), UFloat(thickness), {}, {}, {}, {}, {}, {}, ProportionF(1.0f));
}

class DialInputDeviceEditPropertyMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::UseAppStrings();
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        canvas = std::make_shared<AppData::UI::AppModelUI>(
            settings, std::make_shared<AppData::UI::DocumentHostDisplay>(),
            std::make_shared<AppData::UI::ActiveScreenState>(), std::make_shared<AppData::Chrome::AppChromeState>(settings),
            std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
            std::make_shared<Services::Tools::ToolbarState>());
        menu = new DialInputDeviceEditPropertyMenu(window.Root());
        menu->setSize({400, 300});
        // The view model gets the canvas while no tool is set, so the dial has no entries yet when
        // a test body starts.
        menu->SetViewModel(std::make_shared<DialInputDeviceEditPropertyMenuViewModel>(dial, canvas));
    }
    // TearDown runs before the fixture's members are destroyed, so the menu goes while its window,
    // dial and canvas are still there. Deleting null does nothing, which lets a test delete the
    // menu itself and reset the pointer.
    void TearDown() override { delete menu; }

    template <typename T>
    T* Visual() const
    {
        // Gives null both when no read-out is showing and when the one showing is of another type,
        // so a non-null result also proves which property is on display.
        return qobject_cast<T*>(menu->CurrentVisual());
    }

    // Declared before the settings and so destroyed after them: the folder with their two files
    // outlives the object that was given the paths.
    QTemporaryDir dir;
    Testing::QuickWindow window;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::UI::AppModelUI> canvas;
    std::shared_ptr<FakeDial> dial = std::make_shared<FakeDial>();
    std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>();
    DialInputDeviceEditPropertyMenu* menu = nullptr;
};

// The window's own dial service, over a device menu that takes what it is
// given: the menu's entries reach the device and its notches come back.
class DeviceMenu final : public Services::Dial::IRadialControllerSource
{
public:
    void AddMenuItem(const Item& item) override { Items.push_back(item); }
    void RemoveMenuItem(const Item& item) override
    {
        std::erase(Items, item);
        // A removed item must not stay selected, or a test would still see a selection for an
        // entry the device no longer has.
        if (Selected == item)
            Selected = nullptr;
    }
    bool TrySelectMenuItem(const Item& item) override
    {
        Selected = item;
        return true;
    }
    Item SelectedMenuItem() const override { return Selected; }

    std::vector<Item> Items;
    Item Selected;
};

TEST_F(DialInputDeviceEditPropertyMenuTest, TheWindowsDialServiceCarriesTheEntriesAndTheirNotches)
{
    QObject context;
    auto device = std::make_shared<DeviceMenu>();
    auto service = std::make_shared<Services::DialInputDeviceService>(
        std::make_shared<Services::UIThreadService>(&context), device);
    // Replaces the fixture's view model, so from here on the entries go to the real service and
    // its device instead of the fake dial.
    menu->SetViewModel(std::make_shared<DialInputDeviceEditPropertyMenuViewModel>(service, canvas));
    const auto tool = DialTool(KvPdfToolType::Pen1, 2.0f, 0.5f);
    canvas->SetCurrentTool(tool);
    // Work the service has posted to the UI thread runs only when events are processed, so the
    // device is looked at after this call. The same goes for the two rotations below.
    QCoreApplication::processEvents();

    QStringList shown;
    for (const auto& item : device->Items)
        shown << item->DisplayText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Thickness"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Opacity"))) << shown.join(u',').toStdString();
    ASSERT_NE(device->Selected, nullptr);
    ASSERT_EQ(menu->SelectedProperty(), PropertyType::Thickness);

    // The device counts clockwise as positive, while the menu's entries report it as negative, as
    // in FakeDialEntry::Turn. The service turns the sign round on the way: +5 here must raise the
    // thickness from 2.0 to 2.5, not lower it to 1.5.
    device->RotationChanged.Raise(5.0);   // one notch clockwise
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(tool->Thickness().Value(), 2.5f);

    menu->EnableOpacity(true);
    ASSERT_EQ(menu->SelectedProperty(), PropertyType::Opacity);
    device->RotationChanged.Raise(-5.0);   // one notch back
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(tool->Opacity().Value(), 0.45f);
}

TEST_F(DialInputDeviceEditPropertyMenuTest, ConstructionNamesTheMissingService)
{
    EXPECT_THROW(DialInputDeviceEditPropertyMenuViewModel(nullptr, canvas), std::exception);
    EXPECT_THROW(DialInputDeviceEditPropertyMenuViewModel(dial, nullptr), std::exception);
    // With the fixture's valid view model but neither tool nor delegate there is nothing to
    // adjust, and the menu stays disabled.
    EXPECT_FALSE(menu->isEnabled());
}

TEST_F(DialInputDeviceEditPropertyMenuTest, NotchesChangeTheValueWithinItsClamps)
{
    const bool german = QLocale().language() == QLocale::German;
    struct Row
    {
        PropertyType property;
        float thickness;
        float opacity;
        int clockwiseNotches;
        float expected;
        QString text;
    };
    // Thickness moves by 0.5 and lands on a multiple of it: 2.3 goes to 3.0, not 2.8. It stops at
    // 0.1 and 20. Opacity moves by 0.05 and stops at 0.05 and 1.0, so 0.07 turned back ends at
    // 0.05 rather than 0.02. The text drops the zero before the decimal sign, as in ".5 pts", and
    // follows the locale's sign.
    const Row rows[] = {
        {PropertyType::Thickness, 2.3f, 1.0f, 1, 3.0f, german ? "3,0 pts" : "3.0 pts"},
        {PropertyType::Thickness, 2.0f, 1.0f, 1, 2.5f, german ? "2,5 pts" : "2.5 pts"},
        {PropertyType::Thickness, 1.0f, 1.0f, -1, 0.5f, german ? ",5 pts" : ".5 pts"},
        {PropertyType::Thickness, 20.0f, 1.0f, 1, 20.0f, german ? "20,0 pts" : "20.0 pts"},
        {PropertyType::Thickness, 0.1f, 1.0f, -1, 0.1f, german ? ",1 pts" : ".1 pts"},
        {PropertyType::Opacity, 1.0f, 0.7f, 1, 0.75f, "75%"},
        {PropertyType::Opacity, 1.0f, 0.07f, -1, 0.05f, "5%"},
        {PropertyType::Opacity, 1.0f, 1.0f, 2, 1.0f, "100%"},
    };
    for (const auto& row : rows) {
        const auto tool = DialTool(KvPdfToolType::Pen1, row.thickness, row.opacity);
        // The tool comes before the Enable call because a new pen selects Thickness by itself; the
        // other way round, the opacity rows would turn an entry that is no longer selected.
        canvas->SetCurrentTool(tool);
        if (row.property == PropertyType::Opacity)
            menu->EnableOpacity(true);
        else
            menu->EnableThickness(true);
        ASSERT_EQ(menu->SelectedProperty(), row.property);
        dial->Of(row.property)->Turn(row.clockwiseNotches);
        QString text;
        if (row.property == PropertyType::Thickness) {
            EXPECT_FLOAT_EQ(tool->Thickness().Value(), row.expected) << row.thickness;
            text = Visual<Visuals::ThicknessVisual>()->Label()->Text();
        } else {
            EXPECT_FLOAT_EQ(tool->Opacity().Value(), row.expected) << row.opacity;
            text = Visual<Visuals::OpacityVisual>()->Label()->Text();
        }
        EXPECT_EQ(text, row.text) << row.thickness << " " << row.opacity;
        // The notch makes the read-out fully opaque at once, without a fade in, so no waiting is
        // needed here.
        EXPECT_EQ(menu->CurrentVisual()->opacity(), 1.0);
    }
}

TEST_F(DialInputDeviceEditPropertyMenuTest, TheBackgroundListHasNoWrapButFlashesAtItsEnds)
{
    struct Row
    {
        PageOverlayMode from;
        int clockwiseNotches;
        PageOverlayMode expected;
    };
    const Row rows[] = {
        {PageOverlayMode::None, 1, PageOverlayMode::Notebook},
        {PageOverlayMode::GridEngineering, -1, PageOverlayMode::Notebook},
        {PageOverlayMode::GridLightBlueOneQuarterInch, 1, PageOverlayMode::GridLightBlueOneQuarterInch},
        {PageOverlayMode::None, -1, PageOverlayMode::None},
    };
    menu->SetDelegate(document);
    ASSERT_TRUE(menu->HasEntry(PropertyType::GridOverlay));
    // Adding the background entry does not select it, unlike the entries a tool brings in.
    EXPECT_EQ(menu->SelectedProperty(), PropertyType::Unknown);
    for (const auto& row : rows) {
        document->Selected = row.from;
        const int selections = document->Selections;
        menu->EnableGridOverlay(true);
        auto* visual = Visual<Visuals::GridOverlayVisual>();
        ASSERT_NE(visual, nullptr);
        // Hidden by hand so that the 1.0 checked below can only come from the notch, also in the
        // two rows where the mode stays as it was.
        visual->setOpacity(0);
        dial->Of(PropertyType::GridOverlay)->Turn(row.clockwiseNotches);
        EXPECT_EQ(document->Selected, row.expected) << static_cast<int>(row.from);
        // At an end the document is not told to select its own mode again. None turned back stays
        // None and the count stays put, while None turned forward to Notebook adds one.
        EXPECT_EQ(document->Selections, selections + (row.expected != row.from ? 1 : 0));
        EXPECT_EQ(visual->opacity(), 1.0) << "the read-out flashes";
        EXPECT_EQ(menu->CurrentStoryboard()->state(), QAbstractAnimation::Running);
        // Leaves the entry deselected, so the next row's EnableGridOverlay selects it afresh with
        // that row's starting mode.
        dial->Of(PropertyType::GridOverlay)->SetSelected(false);
    }
}

TEST_F(DialInputDeviceEditPropertyMenuTest, ANewBackgroundReadOutShowsTheFirstModeThenSlides)
{
    document->Selected = PageOverlayMode::GridEngineering;
    menu->SetDelegate(document);
    menu->EnableGridOverlay(true);
    auto* visual = Visual<Visuals::GridOverlayVisual>();
    ASSERT_NE(visual, nullptr);
    // The document is on GridEngineering, yet the new read-out stands on None. The notch still
    // counts from the document's mode: third in the list of four, so one step on is
    // GridLightBlueOneQuarterInch.
    EXPECT_EQ(visual->SelectedMode(), PageOverlayMode::None);
    // The read-out has a row for 23 modes, not just the four this document offers, so a row's
    // number differs from the mode's place in the document's list.
    EXPECT_EQ(visual->Rows().size(), 23);
    EXPECT_EQ(visual->Rows().at(4)->objectName(), QStringLiteral("CornellNotes"));
    EXPECT_FALSE(visual->Rows().at(4)->Text().isEmpty());
    dial->Of(PropertyType::GridOverlay)->Turn(1);
    EXPECT_EQ(visual->SelectedMode(), PageOverlayMode::GridLightBlueOneQuarterInch);
    EXPECT_EQ(visual->Slide()->duration(), 350);
    EXPECT_EQ(visual->Slide()->easingCurve().type(), QEasingCurve::OutCirc);
    // The strip moves up one read-out height per row. The chosen mode is in row 6 here though it
    // is at index 3 in the document's list, which gives -6 heights.
    EXPECT_DOUBLE_EQ(visual->Slide()->endValue().toDouble(), -6 * visual->height());
}

TEST_F(DialInputDeviceEditPropertyMenuTest, ANotchRestartsAFadingReadOut)
{
    canvas->SetCurrentTool(DialTool(KvPdfToolType::Pen1, 2.0f));
    auto* visual = Visual<Visuals::ThicknessVisual>();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->opacity(), 0.0) << "shown only by a notch";
    auto* storyboard = menu->CurrentStoryboard();
    EXPECT_EQ(storyboard->totalDuration(), 1400);
    dial->Of(PropertyType::Thickness)->Turn(1);
    // The animation's clock is set by hand, so the test need not wait: the opacity is still 1.0 at
    // 1000 ms, below half at 1300 and 0 at 1400.
    storyboard->setCurrentTime(1000);
    EXPECT_DOUBLE_EQ(visual->opacity(), 1.0) << "held for a second";
    storyboard->setCurrentTime(1300);
    EXPECT_LT(visual->opacity(), 0.5);
    dial->Of(PropertyType::Thickness)->Turn(1);
    EXPECT_EQ(visual->opacity(), 1.0);
    // The second notch must rewind the running storyboard. Had it gone on from 1300, the read-out
    // would vanish about 100 ms later.
    EXPECT_LT(storyboard->currentTime(), 100);
    storyboard->setCurrentTime(1400);
    EXPECT_EQ(visual->opacity(), 0.0) << "transparent after the fade";
}

TEST_F(DialInputDeviceEditPropertyMenuTest, DeselectingThicknessLeavesTheOpacityReadOut)
{
    canvas->SetCurrentTool(DialTool(KvPdfToolType::Pen1));
    EXPECT_EQ(menu->SelectedProperty(), PropertyType::Thickness);
    menu->EnableOpacity(true);
    EXPECT_EQ(menu->SelectedProperty(), PropertyType::Opacity);
    auto* opacity = menu->CurrentVisual();
    // The event goes out even if Thickness is already off. A handler that cleared the read-out on
    // any deselection would take away the opacity one, which belongs to the entry still selected.
    dial->Of(PropertyType::Thickness)->SetSelected(false);
    EXPECT_EQ(menu->CurrentVisual(), opacity);
    dial->Of(PropertyType::Opacity)->SetSelected(false);
    EXPECT_EQ(menu->CurrentVisual(), nullptr);
    EXPECT_EQ(menu->SelectedProperty(), PropertyType::Unknown);
}

TEST_F(DialInputDeviceEditPropertyMenuTest, TheToolDecidesTheEntries)
{
    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(log);
    struct Row
    {
        KvPdfToolType type;
        bool thickness;
        bool opacity;
        PropertyType selected;
    };
    const Row rows[] = {
        {KvPdfToolType::Pen1, true, true, PropertyType::Thickness},
        {KvPdfToolType::TextSelect, false, false, PropertyType::Unknown},
        {KvPdfToolType::TextHighlight, false, true, PropertyType::Opacity},
        {KvPdfToolType::Eraser, true, true, PropertyType::Thickness},
        {KvPdfToolType::Pan, false, false, PropertyType::Unknown},
    };
    // The same menu goes through the rows, so each row also checks that entries of the tool before
    // it are gone: TextSelect after Pen1 must leave neither thickness nor opacity.
    for (const auto& row : rows) {
        canvas->SetCurrentTool(DialTool(row.type));
        EXPECT_EQ(menu->HasEntry(PropertyType::Thickness), row.thickness) << static_cast<int>(row.type);
        EXPECT_EQ(menu->HasEntry(PropertyType::Opacity), row.opacity) << static_cast<int>(row.type);
        EXPECT_EQ(menu->SelectedProperty(), row.selected) << static_cast<int>(row.type);
    }
    // Thickness has been added and removed several times by now; Labels still holds the very first
    // addition.
    EXPECT_EQ(dial->Labels.first(), QStringLiteral("Thickness"));

    auto unknown = DialTool(KvPdfToolType::Pen1);
    // The type is changed after creation, so the canvas is handed a tool whose type has no case.
    // The menu must log the number and carry on.
    unknown->SetToolType(static_cast<KvPdfToolType>(999));
    canvas->SetCurrentTool(unknown);
    Shared::Diagnostics::Logging::Logger::Detach(log);
    const bool logged = std::any_of(log->Entries.begin(), log->Entries.end(),
                                    [](const auto& e) { return e.Message == QStringLiteral("Unhandled tool type 999"); });
    EXPECT_TRUE(logged);

    canvas->SetCurrentTool(nullptr);
    EXPECT_FALSE(menu->HasEntry(PropertyType::Thickness));
    // The background entry hangs on the delegate alone: it comes with no tool set, and goes when
    // the delegate is set to null.
    menu->SetDelegate(document);
    EXPECT_TRUE(menu->HasEntry(PropertyType::GridOverlay));
    menu->SetDelegate(nullptr);
    EXPECT_TRUE(dial->Entries.empty());

    menu->SetDelegate(document);
    delete menu;
    // TearDown deletes this pointer again, so it has to be null by then.
    menu = nullptr;
    EXPECT_TRUE(dial->Entries.empty()) << "a menu that is gone leaves no entries";
}

TEST_F(DialInputDeviceEditPropertyMenuTest, ANotchFromTheDialsThreadIsHandledOnTheUIThread)
{
    const auto tool = DialTool(KvPdfToolType::Pen1, 2.0f);
    canvas->SetCurrentTool(tool);
    auto entry = dial->Of(PropertyType::Thickness);
    // The lambda holds its own shared pointer to the entry. Joining before the check means the
    // notch has certainly been raised, so the unchanged 2.0 shows that its handling was put off
    // and not merely late.
    std::thread dialThread([entry] { entry->Turn(1); });
    dialThread.join();
    EXPECT_FLOAT_EQ(tool->Thickness().Value(), 2.0f) << "not on the dial's thread";
    // WaitUntil lets the UI thread process its events, and only then does the posted notch reach
    // the tool.
    EXPECT_TRUE(Testing::QuickWindow::WaitUntil([&] { return tool->Thickness().Value() == 2.5f; }));
    EXPECT_EQ(Visual<Visuals::ThicknessVisual>()->opacity(), 1.0);
}

TEST_F(DialInputDeviceEditPropertyMenuTest, ASecondViewModelLetsTheFirstCanvasGo)
{
    // Keeps the first view model alive. Otherwise its silence could come from its destruction
    // rather than from the menu letting go of it.
    auto first = menu->ViewModel();
    menu->SetViewModel(std::make_shared<DialInputDeviceEditPropertyMenuViewModel>(std::make_shared<FakeDial>(), canvas));
    canvas->SetCurrentTool(DialTool(KvPdfToolType::Pen1));
    EXPECT_TRUE(dial->Entries.empty()) << "the first dial heard nothing";
}

TEST_F(DialInputDeviceEditPropertyMenuTest, ThreeReadOutsForAPerson)
{
    Testing::QuickWindow shown(660, 80);
    auto* thickness = new Visuals::ThicknessVisual(shown.Root());
    thickness->setPosition({8, 16});
    thickness->SetThicknessValue(UFloat(2.5f));
    auto* opacity = new Visuals::OpacityVisual(shown.Root());
    opacity->setPosition({180, 16});
    opacity->SetOpacityValue(ProportionF(0.75f));
    auto* grid = new Visuals::GridOverlayVisual(shown.Root());
    grid->setPosition({352, 16});
    grid->SetSelectedMode(PageOverlayMode::CornellNotes);
    // Jumps to the end of the slide, so the picture shows the chosen row at rest instead of a
    // strip on the move.
    grid->Slide()->setCurrentTime(grid->Slide()->duration());
    EXPECT_DOUBLE_EQ(grid->Items()->y(), -4 * grid->height());
    Testing::QuickWindow::ProcessEvents();
    const QImage image = shown.Window->grabWindow();
    ASSERT_FALSE(image.isNull());
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    EXPECT_TRUE(image.save(QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(QStringLiteral("dial-readouts.png"))));
#endif
}

} // namespace

} // namespace dial_input_device_edit_property_menu_test
