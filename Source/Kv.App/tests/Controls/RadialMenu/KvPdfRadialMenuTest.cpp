// The radial menu's behaviour over the real tool records: which buttons
// show the selection, the pen type reset, the group buttons, the colours
// and tips, the options menu with its meters and colour slots, and the
// opening, closing and navigation sequences in driven time.
#include "Controls/RadialMenu/RadialMenuTestFixture.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QSet>
#include <QUuid>

namespace Kestrova::Controls::RadialMenu::Testing {
namespace kv_pdf_radial_menu_test {

using AppData::Settings::Keys::EnablePressureSensitiveInk;
using AppData::Settings::Keys::IsRadialMenuOpen;
using AppData::Settings::Keys::MeasurementMenuCurrent;
using AppData::Settings::Keys::TextReviewMenuCurrent;
using Shared::Canvas::Tools::Model::PenType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;

// Adds to the shared fixture a way to read back the selection from the buttons themselves.
// Comparing the full set, not one button, also catches a mark left behind on a button the test did
// not think of.
class KvPdfRadialMenuTest : public RadialMenuFixture
{
protected:
    // The buttons that show a selection indicator.
    QSet<QString> Indicated() const
    {
        QSet<QString> shown;
        QStringList names = {QStringLiteral("PART_TextReview"), QStringLiteral("PART_InsertMeasurement")};
        // Walks the tool types by raw value; numbers without a button give an empty name. A type
        // numbered 64 or above would go unseen.
        for (int i = 0; i < 64; ++i) {
            const auto name = KvPdfRadialMenu::ButtonNameOf(static_cast<KvPdfToolType>(i));
            if (!name.isEmpty())
                names.append(name);
        }
        for (const auto& name : names) {
            if (auto* button = menu->Button(name); button && button->IsIndicatorVisible())
                shown.insert(name);
        }
        return shown;
    }
    static QColor Colour(const char* hex) { return QColor::fromRgba(ColorComponents::FromHex(QString::fromLatin1(hex)).Value()); }
};

// A step: select a type through the menu (Select) or make a tool outside
// the radial set current (Elsewhere).
struct IndicatorStep
{
    bool elsewhere;
    KvPdfToolType type;
};

struct IndicatorCase
{
    const char* name;
    std::vector<IndicatorStep> steps;
    QSet<QString> shown;
};

TEST_F(KvPdfRadialMenuTest, IndicatorsFollowTheSelection)
{
    const IndicatorCase cases[] = {
        {"a tool chosen elsewhere hides all", {{false, KvPdfToolType::TextUnderline}, {true, KvPdfToolType::Pen1}}, {}},
        {"the same pen twice shows one", {{false, KvPdfToolType::Pen1}, {false, KvPdfToolType::Pen1}}, {"PART_Pen"}},
        {"a text review tool shows two", {{false, KvPdfToolType::TextUnderline}}, {"PART_Underline", "PART_TextReview"}},
        {"a pen afterwards only its own",
         {{false, KvPdfToolType::TextUnderline}, {false, KvPdfToolType::Pen1}},
         {"PART_Pen"}},
        {"a measurement shows two", {{false, KvPdfToolType::MeasureLinear}}, {"PART_MeasureLinear", "PART_InsertMeasurement"}},
        {"a shape moves the mark", {{false, KvPdfToolType::Eraser}, {false, KvPdfToolType::ShapeRectangle}}, {"PART_InsertRectangle"}},
    };
    // The cases share one menu and nothing is reset between them, so a case starts with the marks
    // the one before left. The first ends with none; the second starts from there and must end
    // with the pen alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& step : c.steps) {
            // The copy has the type of a radial tool but is another record, so the menu must not
            // mark PART_Pen for it: the type alone does not make a match.
            if (step.elsewhere) {
                // A favourite of the toolbar: not one of the radial tools.
                canvas->SetCurrentTool(Tool(step.type)->Duplicate(false));
            } else {
                ASSERT_TRUE(menu->TrySelectTool(step.type));
                EXPECT_EQ(canvas->CurrentTool(), Tool(step.type));
            }
        }
        EXPECT_EQ(Indicated(), c.shown);
    }
}

TEST_F(KvPdfRadialMenuTest, AHostToolWithoutAButtonShowsNoSelection)
{
    ASSERT_TRUE(menu->TrySelectTool(KvPdfToolType::Pen1));
    auto signature = Tool(KvPdfToolType::Pen1)->Duplicate(false);
    signature->SetToolType(KvPdfToolType::Signature);
    EXPECT_NO_THROW(menu->SetSelectedTool(signature));
    EXPECT_TRUE(Indicated().isEmpty());
    // Marking must still work after a tool that has no button.
    menu->SetSelectedTool(Tool(KvPdfToolType::Eraser));
    EXPECT_EQ(Indicated(), QSet<QString>{QStringLiteral("PART_Eraser")});
}

TEST_F(KvPdfRadialMenuTest, APenChosenThroughTheMenuTakesThePressureSetting)
{
    // The pressure setting decides and the earlier pen type is overwritten: off gives Standard
    // even for a Pressure pen, on gives Pressure even for a Calligraphy one.
    struct Case { PenType before; bool pressure; PenType after; };
    const Case cases[] = {
        {PenType::Calligraphy, false, PenType::Standard},
        {PenType::Precision, false, PenType::Standard},
        {PenType::Pressure, false, PenType::Standard},
        {PenType::Calligraphy, true, PenType::Pressure},
    };
    for (const auto& c : cases) {
        for (auto type : {KvPdfToolType::Pen1, KvPdfToolType::Pen2}) {
            // The setting and the old pen type are put in place before the selection, because the
            // type is changed while the tool is being selected.
            settings->Set(EnablePressureSensitiveInk, c.pressure);
            Tool(type)->SetPenType(c.before);
            menu->TrySelectTool(type);
            EXPECT_EQ(Tool(type)->PenType(), c.after) << static_cast<int>(c.before) << " " << c.pressure;
        }
    }
}

TEST_F(KvPdfRadialMenuTest, AMissingTypeIsLoggedAndChangesNothing)
{
    ASSERT_TRUE(menu->TrySelectTool(KvPdfToolType::Pen1));
    // No radial tool has this type: null comes back, and both the current tool and the mark stay
    // with the pen.
    EXPECT_EQ(menu->TrySelectTool(KvPdfToolType::Signature), nullptr);
    EXPECT_EQ(canvas->CurrentTool(), Tool(KvPdfToolType::Pen1));
    EXPECT_EQ(Indicated(), QSet<QString>{QStringLiteral("PART_Pen")});
}

TEST_F(KvPdfRadialMenuTest, TheTextReviewButtonShowsTheStoredToolOrTextHighlight)
{
    struct Case { const char* name; QUuid stored; KvPdfToolType shown; };
    // A stored id counts only if it belongs to a text review tool. A fresh UUID finds nothing, and
    // the pen's id finds a tool of the wrong kind; both fall back to TextHighlight.
    const Case cases[] = {
        {"missing", QUuid::createUuid(), KvPdfToolType::TextHighlight},
        {"of another kind", Tool(KvPdfToolType::Pen1)->Id(), KvPdfToolType::TextHighlight},
        {"a text review tool", Tool(KvPdfToolType::TextStrikeout)->Id(), KvPdfToolType::TextStrikeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->Set(TextReviewMenuCurrent, c.stored);
        // The stored id is picked up on opening, so each case opens the menu again after writing
        // the setting; the Close below makes that possible.
        menu->Open();
        Finish();
        auto* button = menu->Button(QStringLiteral("PART_TextReview"));
        EXPECT_EQ(button->NewIcon(), c.shown);
        EXPECT_EQ(button->Label(), KvPdfRadialMenu::LocaliseTextReviewLabel(c.shown));
        menu->Close(0);
    }
}

TEST_F(KvPdfRadialMenuTest, GroupButtonsSelectTheLastToolOfTheirGroup)
{
    struct Case { const char* before; const char* group; KvPdfToolType selected; const char* groupButton; };
    // The order counts. The first two rows press the group before a member was chosen and get its
    // default; the last two choose a member first and must get that one back.
    const Case cases[] = {
        {nullptr, "PART_InsertMeasurement", KvPdfToolType::MeasureCalibration, "PART_InsertMeasurement"},
        {nullptr, "PART_TextReview", KvPdfToolType::TextHighlight, "PART_TextReview"},
        {"PART_Squiggly", "PART_TextReview", KvPdfToolType::TextSquiggly, "PART_TextReview"},
        {"PART_MeasureAreaPoly", "PART_InsertMeasurement", KvPdfToolType::MeasureAreaPolygon, "PART_InsertMeasurement"},
    };
    for (const auto& c : cases) {
        if (c.before)
            Press(c.before);
        // Moves the selection away, so that the group button has to bring its tool back instead of
        // finding it already current.
        Press("PART_Pen");
        Press(c.group);
        EXPECT_EQ(canvas->CurrentTool(), Tool(c.selected)) << c.group;
        EXPECT_TRUE(menu->Button(QString::fromLatin1(c.groupButton))->IsIndicatorVisible()) << c.group;
        EXPECT_FALSE(menu->Button(QStringLiteral("PART_Pen"))->IsIndicatorVisible());
    }
}

TEST_F(KvPdfRadialMenuTest, TheTextReviewLabelHasTwoLines)
{
    using Shared::Services::Localization::Localizer;
    const QString first = Localizer::LocalizeByKeyOrDefault(QStringLiteral("Text"));
    EXPECT_EQ(KvPdfRadialMenu::LocaliseTextReviewLabel(KvPdfToolType::TextUnderline),
              first + QLatin1Char('\n') + Localizer::LocalizeByKeyOrDefault(QStringLiteral("TextReviewSubUnderline")));
    // A type that is no text review tool keeps the line break and leaves the second line empty.
    EXPECT_EQ(KvPdfRadialMenu::LocaliseTextReviewLabel(KvPdfToolType::Pen1), first + QLatin1Char('\n'));
}

TEST_F(KvPdfRadialMenuTest, TheMeasurementButtonShowsItsToolsSize)
{
    struct Case { KvPdfToolType type; float thickness; QString tip; bool strokeBackground; };
    // Calibration shows no size and takes the fill colour as background. A linear measure shows
    // its thickness without trailing zeros, 2.0 as "2" and 0.5 as "0.5", over the stroke colour.
    const Case cases[] = {
        {KvPdfToolType::MeasureCalibration, 3.0f, QString(), false},
        {KvPdfToolType::MeasureLinear, 2.0f, QStringLiteral("2"), true},
        {KvPdfToolType::MeasureLinear, 0.5f, QStringLiteral("0.5"), true},
    };
    auto* button = menu->Button(QStringLiteral("PART_InsertMeasurement"));
    for (const auto& c : cases) {
        auto tool = Tool(c.type);
        tool->SetThickness(UFloat(c.thickness));
        // Stroke and fill differ so that the check can tell which one was used; full fill opacity
        // keeps the alpha at FF.
        tool->SetColor(ColorComponents(0xFF112233u));
        tool->SetFillColor(ColorComponents(0xFF445566u));
        tool->SetFillOpacity(ProportionF(1.0f));
        menu->TrySelectTool(c.type);
        EXPECT_EQ(button->Tip(), c.tip);
        EXPECT_EQ(button->IconBackgroundColor().rgba(), c.strokeBackground ? 0xFF112233u : 0xFF445566u);
        EXPECT_TRUE(button->IsIndicatorVisible());
    }
}

TEST_F(KvPdfRadialMenuTest, FillOpacityBecomesTheBackgroundsAlpha)
{
    auto tool = Tool(KvPdfToolType::Pen1);
    tool->SetFillColor(ColorComponents(0xFF00FF00u));
    tool->SetFillOpacity(ProportionF(0.5f));
    auto* button = menu->Button(QStringLiteral("PART_Pen"));
    KvPdfRadialMenu::ApplyColor(button, *tool, false);
    // 0.5 * 255 = 127.5, rounded up to 128; cutting off would give 127.
    EXPECT_EQ(button->IconBackgroundColor().alpha(), 128);
    EXPECT_EQ(button->IconBackgroundColor().green(), 255);
}

TEST_F(KvPdfRadialMenuTest, ASecondViewModelCutsTheFirstOff)
{
    ASSERT_TRUE(menu->TrySelectTool(KvPdfToolType::Pen1));
    auto other = std::make_shared<AppData::UI::AppModelUI>(
        settings, std::make_shared<AppData::UI::DocumentHostDisplay>(), std::make_shared<AppData::UI::ActiveScreenState>(),
        std::make_shared<AppData::Chrome::AppChromeState>(settings),
        std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
        std::make_shared<Services::Tools::ToolbarState>());
    // From here the menu listens to `other`. The old model's change to the eraser copy would clear
    // the marks if it still arrived, so the pen's mark staying shows the link is cut.
    menu->SetViewModel(std::make_shared<PdfRadialMenuViewModel>(other));
    canvas->SetCurrentTool(Tool(KvPdfToolType::Eraser)->Duplicate(false));
    EXPECT_EQ(Indicated(), QSet<QString>{QStringLiteral("PART_Pen")});
    // The same change through the new model does arrive: a copy is not a radial tool, so the marks
    // go.
    other->SetCurrentTool(Tool(KvPdfToolType::Eraser)->Duplicate(false));
    EXPECT_TRUE(Indicated().isEmpty());
}

// Options ---------------------------------------------------------------

TEST_F(KvPdfRadialMenuTest, APensOptions)
{
    auto pen = Tool(KvPdfToolType::Pen1);
    pen->SetColor(ColorComponents::FromHex(QStringLiteral("#FFFF4D5C")));
    pen->SetThickness(UFloat(2.5f));
    pen->SetOpacity(ProportionF(0.75f));
    menu->Open();
    Press("PART_PenExpand");
    EXPECT_EQ(OnShow(), QStringLiteral("PART_OptionsMenu"));
    EXPECT_EQ(menu->Button(QStringLiteral("PART_OptionsSize"))->Tip(), QStringLiteral("2.5"));
    EXPECT_EQ(menu->Button(QStringLiteral("PART_OptionsOpacity"))->Tip(), QStringLiteral("75"));
    // The needle is already set when the options open, before its meter is shown. It turns 18
    // degrees per unit from 270 at thickness 1: 270 + 1.5 * 18 = 297.
    EXPECT_DOUBLE_EQ(menu->Part(QStringLiteral("PART_SelectedStrokeNeedle"))->rotation(), 297.0);
    // The pen's colour belongs to the red button, so the other five must stay unmarked.
    for (const char* name : {"PART_BlackButton", "PART_RedButton", "PART_OrangeButton", "PART_GreenButton",
                             "PART_BlueButton", "PART_PurpleButton"})
        EXPECT_EQ(menu->Button(QString::fromLatin1(name))->IsIndicatorVisible(), QByteArray(name) == "PART_RedButton") << name;
    int marked = 0;
    for (const char* panel : {"PART_BlackMenuButtons", "PART_BlueMenuButtons", "PART_GreenMenuButtons",
                              "PART_RedMenuButtons", "PART_OrangeMenuButtons", "PART_PurpleMenuButtons"}) {
        for (auto* shade : Shades(panel)) {
            const bool same = shade->SelectedColorBrush()->rgba() == 0xFFFF4D5Cu;
            EXPECT_EQ(shade->IsIndicatorVisible(), same);
            marked += same ? 1 : 0;
        }
    }
    // Guards the loop above, which would also pass if no shade had the colour.
    EXPECT_EQ(marked, 1);
    QuickWindow::ProcessEvents();
    window.Window->grabWindow().save(RadialArtifactPath(QStringLiteral("radial-menu-pen-options.png")));
    Press("PART_OptionsCustomSizeExpand");
    EXPECT_EQ(OnShow(), QStringLiteral("PART_StrokeMenu"));
    EXPECT_TRUE(Shows("PART_SelectedStrokeNeedle"));
    EXPECT_DOUBLE_EQ(menu->Part(QStringLiteral("PART_SelectedStrokeNeedle"))->rotation(), 297.0);
    // 2 is no text size: the text size meter would show no needle.
    menu->GoBack();
    Finish();
    auto text = Tool(KvPdfToolType::TextInsert);
    text->SetThickness(UFloat(2.5f));
    menu->GoBack();
    Press("PART_InsertTextExpand");
    Press("PART_OptionsSize");
    EXPECT_FALSE(Shows("PART_TextSizeNeedle"));
}

TEST_F(KvPdfRadialMenuTest, TextSizesAndTheirNeedle)
{
    struct Case { float size; bool needle; double angle; };
    // The needle steps through a list of sizes instead of growing with the number: 8 to 12 is 54
    // degrees, 12 to 16 only 36. The angle starts over at 360, which is why 16 reads 0. A size
    // that is not on the meter, 11.5, hides the needle, and its angle here is not looked at.
    const Case cases[] = {{12.0f, true, 324}, {11.5f, false, 0}, {8.0f, true, 270}, {72.0f, true, 162}, {16.0f, true, 0}};
    auto text = Tool(KvPdfToolType::TextInsert);
    menu->Open();
    Finish();
    for (const auto& c : cases) {
        text->SetThickness(UFloat(c.size));
        menu->ConfigureOptionMenu(nullptr);
        Press("PART_InsertTextExpand");
        EXPECT_EQ(menu->Button(QStringLiteral("PART_OptionsSize"))->Icon(), KestrovaIcon::FontSize);
        Press("PART_OptionsSize");
        EXPECT_EQ(OnShow(), QStringLiteral("PART_TextSizeMenu"));
        auto* needle = menu->Part(QStringLiteral("PART_TextSizeNeedle"));
        EXPECT_EQ(needle->isVisible(), c.needle) << c.size;
        if (c.needle) {
            EXPECT_DOUBLE_EQ(needle->rotation(), c.angle) << c.size;
        }
        // Two levels were opened, the options and the size meter, so it takes two steps back
        // before the next case can press the button again.
        menu->GoBack();
        menu->GoBack();
        Finish();
    }
}

TEST_F(KvPdfRadialMenuTest, TextHighlightHasNoSizeButtons)
{
    menu->Open();
    Press("PART_SubHighlightExpand");
    EXPECT_FALSE(menu->Part(QStringLiteral("PART_OptionsSize"))->property("visible").toBool());
    EXPECT_FALSE(menu->Part(QStringLiteral("PART_OptionsCustomSizeExpand"))->property("visible").toBool());
    // The options menu is shared between the tools, so what was hidden for the highlight has to
    // come back for the pen.
    menu->GoBack();
    Press("PART_PenExpand");
    EXPECT_TRUE(Shows("PART_OptionsSize"));
    EXPECT_EQ(menu->Button(QStringLiteral("PART_OptionsSize"))->Icon(), KestrovaIcon::Stroke);
}

TEST_F(KvPdfRadialMenuTest, TheHighlighterHasItsOwnColours)
{
    // The button names do not match here: for the highlighter PART_BlackButton shows magenta and
    // PART_PurpleButton yellow. These colours offer no shades, so the expand buttons are hidden.
    const std::pair<const char*, QColor> colours[] = {
        {"PART_BlackButton", Colour("FFFF00FF")}, {"PART_RedButton", Colour("FFFF0000")},
        {"PART_OrangeButton", Colour("FFF6901E")}, {"PART_GreenButton", Colour("FF00FF00")},
        {"PART_BlueButton", Colour("FF01AEED")}, {"PART_PurpleButton", Colour("FFFFFF00")}};
    menu->Open();
    Press("PART_FreehandHighlightExpand");
    for (const auto& [name, colour] : colours) {
        EXPECT_EQ(*menu->Button(QString::fromLatin1(name))->SelectedColorBrush(), colour) << name;
        EXPECT_FALSE(menu->Part(QString::fromLatin1(name) + QStringLiteral("Expand"))->property("visible").toBool());
    }
    menu->GoBack();
    Press("PART_PenExpand");
    // ColourSlots runs black, blue, green, red, orange, purple, while the buttons are listed
    // black, red, orange, green, blue, purple; the indices translate one order into the other.
    const QList<QColor> slotsInButtonOrder = {menu->ColourSlots()[0], menu->ColourSlots()[3], menu->ColourSlots()[4],
                                              menu->ColourSlots()[2], menu->ColourSlots()[1], menu->ColourSlots()[5]};
    for (int i = 0; i < 6; ++i) {
        const QString name = QString::fromLatin1(colours[i].first);
        EXPECT_EQ(*menu->Button(name)->SelectedColorBrush(), slotsInButtonOrder[i]) << qPrintable(name);
        EXPECT_TRUE(menu->Part(name + QStringLiteral("Expand"))->isVisible());
    }
}

TEST_F(KvPdfRadialMenuTest, AShadeStaysInItsSlot)
{
    menu->Open();
    Press("PART_PenExpand");
    Press("PART_BlueButtonExpand");
    EXPECT_EQ(OnShow(), QStringLiteral("PART_BlueMenu"));
    auto* shade = Shades("PART_BlueMenuButtons").at(3);
    const QColor chosen = *shade->SelectedColorBrush();
    shade->OnHitBoxReleased();
    EXPECT_EQ(Tool(KvPdfToolType::Pen1)->Color().Value(), chosen.rgba());
    // Slot 1 belongs to the blue button; choosing a shade colours the tool and also replaces the
    // slot, and the shade menu stays open.
    EXPECT_EQ(menu->ColourSlots()[1], chosen);
    EXPECT_EQ(OnShow(), QStringLiteral("PART_BlueMenu"));
    EXPECT_TRUE(shade->IsIndicatorVisible());
    // The slot keeps the shade for every tool.
    menu->GoBack();
    menu->GoBack();
    Press("PART_Pen2Expand");
    EXPECT_EQ(*menu->Button(QStringLiteral("PART_BlueButton"))->SelectedColorBrush(), chosen);
}

TEST_F(KvPdfRadialMenuTest, MeterSlicesAndNeedles)
{
    auto pen = Tool(KvPdfToolType::Pen1);
    menu->Open();
    Press("PART_PenExpand");
    Press("PART_OptionsCustomSizeExpand");
    EXPECT_EQ(OnShow(), QStringLiteral("PART_StrokeMenu"));
    auto* needle = menu->Part(QStringLiteral("PART_SelectedStrokeNeedle"));
    struct Case { float thickness; bool shown; double angle; };
    // At 18 degrees per unit from 270 at thickness 1, 20 gives 270 + 19 * 18 = 612, not reduced by
    // 360. Thickness 0.5 lies below the start of the meter and hides the needle.
    for (const Case& c : {Case{0.5f, false, 0}, Case{20.0f, true, 612}, Case{1.0f, true, 270}}) {
        pen->SetThickness(UFloat(c.thickness));
        menu->ConfigureOptionMenu(pen);
        EXPECT_EQ(needle->isVisible(), c.shown) << c.thickness;
        if (c.shown) {
            EXPECT_DOUBLE_EQ(needle->rotation(), c.angle) << c.thickness;
        }
    }
    // The slice's label is the value: "7" becomes the thickness, and on the opacity meter "100"
    // becomes 1.0.
    Slice("PART_StrokeMenu", QStringLiteral("7"))->OnHitBoxPointerReleased();
    EXPECT_FLOAT_EQ(pen->Thickness(), 7.0f);
    menu->GoBack();
    Press("PART_OptionsOpacity");
    EXPECT_EQ(OnShow(), QStringLiteral("PART_OpacityMenu"));
    Slice("PART_OpacityMenu", QStringLiteral("100"))->OnHitBoxPointerReleased();
    EXPECT_FLOAT_EQ(pen->Opacity(), 1.0f);
    EXPECT_DOUBLE_EQ(menu->Part(QStringLiteral("PART_SelectedOpacityNeedle"))->rotation(), 594.0);
    Slice("PART_OpacityMenu", QStringLiteral("10"))->OnHitBoxPointerReleased();
    EXPECT_DOUBLE_EQ(menu->Part(QStringLiteral("PART_SelectedOpacityNeedle"))->rotation(), 270.0);
}

TEST_F(KvPdfRadialMenuTest, AnOptionChangeMakesTheOptionsToolCurrentAgain)
{
    menu->Open();
    Press("PART_PenExpand");
    Press("PART_OptionsCustomSizeExpand");
    // The selection changes while the options still belong to the pen. A slice pressed now makes
    // the pen current again, which also moves the mark away from the eraser.
    canvas->SetCurrentTool(Tool(KvPdfToolType::Eraser));
    Slice("PART_StrokeMenu", QStringLiteral("5"))->OnHitBoxPointerReleased();
    EXPECT_EQ(canvas->CurrentTool(), Tool(KvPdfToolType::Pen1));
    EXPECT_TRUE(menu->Button(QStringLiteral("PART_Pen"))->IsIndicatorVisible());
    EXPECT_FALSE(menu->Button(QStringLiteral("PART_Eraser"))->IsIndicatorVisible());
}

TEST_F(KvPdfRadialMenuTest, ABadSliceLeavesTheToolUnchanged)
{
    struct Case { const char* meter; const char* slice; QString label; };
    // A label that is no number, is negative, or is above 100 for opacity must be dropped without
    // touching the tool.
    const Case cases[] = {
        {"PART_StrokeMenu", "3", QStringLiteral("thick")},
        {"PART_StrokeMenu", "3", QStringLiteral("-1")},
        {"PART_OpacityMenu", "50", QStringLiteral("150")},
        {"PART_OpacityMenu", "50", QStringLiteral("-5")},
    };
    auto pen = Tool(KvPdfToolType::Pen1);
    pen->SetThickness(UFloat(4.0f));
    pen->SetOpacity(ProportionF(0.4f));
    menu->Open();
    Press("PART_PenExpand");
    for (const auto& c : cases) {
        auto* slice = Slice(c.meter, QString::fromLatin1(c.slice));
        ASSERT_NE(slice, nullptr);
        slice->SetLabel(c.label);
        EXPECT_NO_THROW(slice->OnHitBoxPointerReleased());
        // Both values are checked for both meters, so a bad label cannot spill into the other
        // property either.
        EXPECT_FLOAT_EQ(pen->Thickness(), 4.0f) << qPrintable(c.label);
        EXPECT_FLOAT_EQ(pen->Opacity(), 0.4f) << qPrintable(c.label);
        // The next case may ask for the same slice by this label, so it is put back.
        slice->SetLabel(QString::fromLatin1(c.slice));
    }
}

TEST_F(KvPdfRadialMenuTest, AMissingRadialTypeSkipsOnlyItsButton)
{
    auto reduced = std::make_shared<AppData::IToolsState::ToolList>();
    for (const auto& tool : *tools->RadialTools()) {
        if (tool->Type() != KvPdfToolType::Pen2)
            reduced->push_back(tool);
    }
    tools->SetRadialTools(reduced);
    // Changed after the list is swapped, so the tip "6" below shows that the pen's button is still
    // refreshed although a type is missing.
    Tool(KvPdfToolType::Pen1)->SetThickness(UFloat(6.0f));
    EXPECT_NO_THROW(menu->Open());
    EXPECT_EQ(menu->Button(QStringLiteral("PART_Pen"))->Tip(), QStringLiteral("6"));
}

// Navigation ------------------------------------------------------------

TEST_F(KvPdfRadialMenuTest, TheCentreWalksBackThenCloses)
{
    PressCentre();
    EXPECT_TRUE(menu->IsRadialOpenValue());
    EXPECT_TRUE(Shows("PART_TopMenu"));
    Press("PART_Insert");
    Press("PART_InsertShapes");
    EXPECT_EQ(OnShow(), QStringLiteral("PART_InsertShapeMenu"));
    EXPECT_FALSE(Shows("PART_TopMenu"));
    struct Step { const char* onShow; bool back; bool open; };
    // From the shapes, the centre goes back to the insert menu, back to the top menu, then closes.
    // `back` tells whether the back sign or the logo is in the centre; on the top menu it is the
    // logo, so the next press closes. Closing leaves OnShow at PART_TopMenu although the panel is
    // hidden.
    const Step steps[] = {{"PART_InsertMenu", true, true}, {"PART_TopMenu", false, true}, {"PART_TopMenu", false, false}};
    for (const auto& step : steps) {
        PressCentre();
        EXPECT_EQ(OnShow(), QString::fromLatin1(step.onShow));
        EXPECT_EQ(Shows("PART_Back"), step.back) << step.onShow;
        EXPECT_EQ(Shows("PART_Logo"), !step.back) << step.onShow;
        EXPECT_EQ(menu->IsRadialOpenValue(), step.open);
    }
    EXPECT_FALSE(Shows("PART_TopMenu"));
    EXPECT_FALSE(settings->Get(IsRadialMenuOpen));
    EXPECT_DOUBLE_EQ(menu->Part(QStringLiteral("PART_Logo"))->width(), 44.0);
}

TEST_F(KvPdfRadialMenuTest, ReopeningOnTheOptionsRefreshesTheButtons)
{
    PressCentre();
    Press("PART_PenExpand");
    // Closed from inside the options, the menu keeps that page and opens on it again.
    menu->Close(200);
    Finish();
    EXPECT_FALSE(Shows("PART_OptionsMenu"));
    // Changed while the menu is closed, so the tip below has to be refreshed by the opening.
    Tool(KvPdfToolType::Pen1)->SetThickness(UFloat(7.0f));
    PressCentre();
    EXPECT_TRUE(Shows("PART_OptionsMenu"));
    EXPECT_TRUE(Shows("PART_Back"));
    EXPECT_FALSE(Shows("PART_Logo"));
    EXPECT_EQ(menu->Button(QStringLiteral("PART_Pen"))->Tip(), QStringLiteral("7"));
    EXPECT_FALSE(menu->Part(QStringLiteral("PART_OptionsMenu"))->property("kvRenderTransform").toBool());
}

TEST_F(KvPdfRadialMenuTest, ClosingAClosedMenuWritesTheSettingAgain)
{
    // The stored setting says open while the menu is closed. Close must still write it, or the two
    // would stay apart.
    settings->Set(IsRadialMenuOpen, true);
    menu->Close(0);
    EXPECT_FALSE(menu->IsRadialOpenValue());
    EXPECT_FALSE(settings->Get(IsRadialMenuOpen));
    EXPECT_FALSE(Shows("PART_TopMenu"));
    ASSERT_NE(menu->AnimationStoryboard(), nullptr);
    EXPECT_EQ(menu->AnimationStoryboard()->state(), QAbstractAnimation::Stopped);
}

TEST_F(KvPdfRadialMenuTest, APressWhileClosingRestartsTheOpening)
{
    PressCentre();
    auto* top = menu->Part(QStringLiteral("PART_TopMenu"));
    EXPECT_DOUBLE_EQ(top->rotation(), 0.0);
    EXPECT_DOUBLE_EQ(top->scale(), 1.0);
    // Starts the close without finishing it, so the next press arrives in the middle.
    menu->OnCentreButtonPointerReleased();
    auto* closing = menu->AnimationStoryboard();
    // Paused, the animation moves only when the test sets its time.
    closing->pause();
    closing->setCurrentTime(100);
    EXPECT_LT(top->scale(), 1.0);
    menu->OnCentreButtonPointerReleased();
    EXPECT_TRUE(top->isVisible()) << "the stopped close collapsed the panel";
    auto* opening = menu->AnimationStoryboard();
    ASSERT_NE(opening, closing);
    opening->pause();
    opening->setCurrentTime(0);
    // The opening starts from its own beginning, not from the half-shrunk scale the close had
    // reached.
    EXPECT_DOUBLE_EQ(top->rotation(), -180.0);
    EXPECT_DOUBLE_EQ(top->scale(), 0.0);
    opening->setCurrentTime(KvPdfRadialMenu::OpenDurationMs);
    EXPECT_DOUBLE_EQ(top->rotation(), 0.0);
    EXPECT_DOUBLE_EQ(top->scale(), 1.0);
    EXPECT_FALSE(top->property("kvRenderTransform").toBool());
    EXPECT_TRUE(menu->IsRadialOpenValue());
}

TEST_F(KvPdfRadialMenuTest, TheKeyboardOpensMovesPressesAndGoesBack)
{
    menu->forceActiveFocus();
    ASSERT_TRUE(menu->IsCentreFocused());
    const auto key = [this](Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        // sendEvent delivers at once and does not take the event over, so one on the stack is
        // enough; Finish then completes the animation the key began.
        QCoreApplication::sendEvent(window.Window.get(), &press);
        Finish();
    };
    key(Qt::Key_Return);
    EXPECT_TRUE(menu->IsRadialOpenValue());
    key(Qt::Key_Left);
    // The segments form a ring: Left from the centre enters at the last one, the eraser, and Right
    // from there wraps to the first, Pan.
    EXPECT_EQ(menu->FocusedSegment(), menu->Part(QStringLiteral("PART_Eraser")));
    key(Qt::Key_Right);
    EXPECT_EQ(menu->FocusedSegment(), menu->Part(QStringLiteral("PART_Pan")));
    key(Qt::Key_Right);
    key(Qt::Key_Up);
    // Right moved on to the pen; Up goes outward to the expand button of the same segment.
    EXPECT_EQ(menu->FocusedSegment(), menu->Part(QStringLiteral("PART_PenExpand")));
    key(Qt::Key_Space);
    EXPECT_EQ(OnShow(), QStringLiteral("PART_OptionsMenu"));
    // Opening a tool's options also selects the tool.
    EXPECT_EQ(canvas->CurrentTool(), Tool(KvPdfToolType::Pen1));
    key(Qt::Key_Escape);
    EXPECT_EQ(OnShow(), QStringLiteral("PART_TopMenu"));
    key(Qt::Key_Escape);
    // Escape goes one level back and closes the menu on the top level, like a press on the centre.
    EXPECT_FALSE(menu->IsRadialOpenValue());
}

} // namespace kv_pdf_radial_menu_test
} // namespace Kestrova::Controls::RadialMenu::Testing
