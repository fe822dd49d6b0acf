/*
 * Runs the colour pickers in a real window and checks two colours against each other: Color, which
 * follows a change at once, and DelayedColor, which stays put during a spectrum or hue drag and
 * catches up on release. The fixture builds each picker, attaches it to the window's root, applies
 * its template, sizes it and collects the use counts it reports. The tests then act by key, mouse
 * or direct call and compare colours, hex text, palette contents, counts and layout. Pure
 * conversions between hex, HSV and ARGB are checked without a picker.
 */
#include "Kv.App/Controls/Toolbar/ColorPalette.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPicker.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerPopup.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValuePicker.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace color_picker_test {

namespace {

using Kestrova::ColorPicker;
using Kestrova::ColorPickerBase;
using Kestrova::ColorPickerPopup;
using Kestrova::Controls::SaturationValuePicker;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Testing::QuickWindow;
using CountType = ColorPickerBase::CampaignUseCountType;

// With KV_TEST_ARTIFACTS defined the file goes to that directory, created first because saving an
// image does not create missing folders. Otherwise the test framework's temporary directory is
// used.
QString ArtifactPath(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

class ColorPickerTest : public ::testing::Test
{
protected:
    // Returns a picker that is attached, templated and laid out, so its parts can be looked up and
    // clicked right away. The fixture keeps ownership; a test must not delete the result.
    template <typename T>
    T* Make(double x = 0, double y = 0)
    {
        auto* picker = new T();
        // Set before the picker joins the window, so no count is missed. The lambda holds the
        // fixture's address, so the picker must not outlive it.
        picker->SetUseCounter([this](CountType type) { counted.append(type); });
        picker->setParentItem(window.Root());
        picker->setPosition({x, y});
        picker->setSize({picker->implicitWidth(), picker->implicitHeight()});
        picker->ApplyTemplate();
        // Sized again because the implicit size can differ once the template's parts exist.
        picker->setSize({picker->implicitWidth(), picker->implicitHeight()});
        QuickWindow::ProcessEvents();
        window.Window->grabWindow();   // lays the grids out
        owned.append(picker);
        return picker;
    }
    // The destructor body runs before the members go, so the pickers are deleted while the window
    // and the counted list still exist.
    ~ColorPickerTest() override { qDeleteAll(owned); }

    static QQuickItem* Part(ColorPickerBase* picker, const char* name)
    {
        return picker->GetTemplateChild<QQuickItem>(QString::fromLatin1(name));
    }
    // Dereferences the part unchecked, so it suits only pickers whose template has a HexInput.
    static QString HexBox(ColorPickerBase* picker)
    {
        return Part(picker, "HexInput")->property("text").toString();
    }

    QuickWindow window{900, 600};
    QList<QQuickItem*> owned;
    QList<CountType> counted;
};

} // namespace

// Two conversions with different promises: FromHSV must return each palette colour exactly, while
// FromHsvTruncating may lose one step in a channel.
TEST_F(ColorPickerTest, ThePaletteColoursSurviveTheHsvRoundTripAndTruncationStaysWithinAStep)
{
    ASSERT_EQ(ColorPickerBase::_colorStrings.size(), 40u);
    for (const char* text : ColorPickerBase::_colorStrings) {
        const ColorComponents colour = ColorComponents::FromHex(QString::fromLatin1(text));
        const auto hsv = ColorPickerBase::ToHsv(colour);
        EXPECT_EQ(ColorComponents::FromHSV(hsv.Hue, hsv.Saturation, hsv.Value), colour) << text;
        // A channel that comes out a hair below a whole number is cut to the number beneath, hence
        // the tolerance of one. Alpha 1.0 must still give exactly 255.
        const ColorComponents cut = ColorPickerBase::FromHsvTruncating(hsv.Hue, hsv.Saturation, hsv.Value, 1.0);
        EXPECT_LE(std::abs(cut.Red() - colour.Red()), 1) << text;
        EXPECT_LE(std::abs(cut.Green() - colour.Green()), 1) << text;
        EXPECT_LE(std::abs(cut.Blue() - colour.Blue()), 1) << text;
        EXPECT_EQ(cut.Alpha(), 255) << text;
    }
    struct Case {
        double Hue, S, V, Alpha;
        uint32_t Expected;
    };
    // Fractions are dropped, not rounded: 0.5 * 255 is 127.5 and becomes 127, or 0x7F, in the
    // colour channels and in alpha.
    const Case cases[] = {
        {360, 1, 1, 1, 0xFFFF0000u},   // the end of the slider is red again
        {0, 1, 1, 1, 0xFFFF0000u},
        {120, 1, 1, 1, 0xFF00FF00u},
        {30, 1, 1, 1, 0xFFFF7F00u},    // 127.5 cut to 127
        {0, 0, 0.5, 0.5, 0x7F7F7F7Fu}, // grey and alpha cut alike
    };
    // Two cases share hue 0, so a failure there is told apart by its expected value.
    for (const Case& c : cases)
        EXPECT_EQ(ColorPickerBase::FromHsvTruncating(c.Hue, c.S, c.V, c.Alpha).Value(), c.Expected) << c.Hue;
    // 360 passed above, so both ends of 0 to 360 belong to the range and only values beyond them
    // throw.
    EXPECT_THROW(ColorPickerBase::FromHsvTruncating(360.5, 1, 1, 1),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(ColorPickerBase::FromHsvTruncating(-1, 1, 1, 1),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    // An opaque colour is written as six bare digits. Once alpha is below 255 the text gets a #
    // and eight digits, alpha first.
    EXPECT_EQ(ColorPickerBase::HexTextOf(ColorComponents(0xFFFF8800u)), QStringLiteral("FF8800"));
    EXPECT_EQ(ColorPickerBase::HexTextOf(ColorComponents(0x80112233u)), QStringLiteral("#80112233"));
}

TEST_F(ColorPickerTest, HexEntryCommitsOnEnterAndIgnoresAnythingButThreeOrSixDigits)
{
    auto* picker = Make<ColorPicker>();
    QQuickItem* input = Part(picker, "HexInput");
    ASSERT_NE(input, nullptr);
    ASSERT_NE(Part(picker, "FocusSink"), nullptr);

    // Setting the text commits nothing by itself. The key press goes to the focused item, so the
    // box needs the focus before Enter is sent.
    input->setProperty("text", QStringLiteral("f80"));
    input->forceActiveFocus();
    QuickWindow::ProcessEvents();
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    // Each of the three digits is doubled: f, 8 and 0 become FF, 88 and 00, with full alpha. Enter
    // sets both colours, and the box is rewritten in the six digit form.
    EXPECT_EQ(picker->Color().Value(), 0xFFFF8800u);
    EXPECT_EQ(picker->DelayedColor().Value(), 0xFFFF8800u);
    EXPECT_EQ(HexBox(picker), QStringLiteral("FF8800"));
    // An accepted entry gives up the focus; the loop below shows that a refused one keeps it.
    EXPECT_FALSE(input->hasActiveFocus());

    // One case for each way to fail: a wrong length, a leading # before six good digits, and three
    // characters that are not all hex digits.
    for (const QString& text : {QStringLiteral("ff880"), QStringLiteral("#ff8800"), QStringLiteral("ggg")}) {
        input->setProperty("text", text);
        input->forceActiveFocus();
        QuickWindow::ProcessEvents();
        QTest::keyClick(window.Window.get(), Qt::Key_Return);
        EXPECT_TRUE(input->hasActiveFocus()) << qPrintable(text);   // Enter on invalid text does nothing
        // Losing the focus is the other way out of the box, and it must not commit the bad text
        // either.
        QuickWindow::FocusElsewhere(window.Root());
        QuickWindow::ProcessEvents();
        EXPECT_EQ(picker->Color().Value(), 0xFFFF8800u) << qPrintable(text);
        EXPECT_EQ(HexBox(picker), text) << qPrintable(text);   // left until the next colour change
    }

    // Setting a colour from code replaces the stale "ggg" in the box. Only alpha changes here,
    // from FF to 80, and that is enough to refresh the text.
    picker->SetColor(ColorComponents(0x80FF8800u));
    EXPECT_EQ(HexBox(picker), QStringLiteral("#80FF8800"));
}

TEST_F(ColorPickerTest, ASwatchSetsBothColoursAndTheSpectrumFollows)
{
    auto* picker = Make<ColorPicker>();
    int raised = 0;
    auto token = picker->ColorChanged.Subscribe([&](ColorPickerBase*) { ++raised; });

    // Pure red is hue 0 at full saturation and value, and the first swatch. One click sets both
    // colours and the three HSV parts, yet the event is raised once.
    picker->OnColorItemClick(QColor(0xff, 0x00, 0x00));
    EXPECT_EQ(picker->Color().Value(), 0xFFFF0000u);
    EXPECT_EQ(picker->DelayedColor().Value(), 0xFFFF0000u);
    EXPECT_EQ(picker->H(), 0);
    EXPECT_EQ(picker->S(), 1);
    EXPECT_EQ(picker->V(), 1);
    EXPECT_EQ(picker->SelectedIndex(), 0);
    EXPECT_EQ(raised, 1);

    picker->SetColor(picker->Color());
    EXPECT_EQ(raised, 1);   // no change, no event
    // The handler also accepts values that are not colours and leaves the picker untouched by
    // them.
    picker->OnColorItemClick(QStringLiteral("not a colour"));
    EXPECT_EQ(picker->Color().Value(), 0xFFFF0000u);

    // A spectrum change clears the selection even onto a swatch's colour.
    picker->SetH(120);
    // Saturation and value are still 1 from the red swatch, so moving the hue to 120 gives pure
    // green, which the palette holds at index 16.
    EXPECT_EQ(picker->Color().Value(), 0xFF00FF00u);
    EXPECT_EQ(picker->AvailableColors().IndexOf(picker->Color()), 16);
    EXPECT_EQ(picker->SelectedIndex(), -1);
    EXPECT_EQ(picker->DelayedColor().Value(), 0xFFFF0000u);   // live only
    EXPECT_EQ(raised, 2);
}

TEST_F(ColorPickerTest, ASpectrumDragChangesColourAtEveryStepAndCommitsOnRelease)
{
    auto* picker = Make<ColorPicker>(10, 10);
    // Starts from a known committed colour, pure red, which none of the points used below can
    // produce.
    picker->OnColorItemClick(QColor(0xff, 0x00, 0x00));
    picker->SpectrumButton_OnClick();
    // A frame lays the spectrum out: its height must not change under the drag.
    window.Window->grabWindow();
    QuickWindow::ProcessEvents();
    auto* spectrum = picker->GetTemplateChild<SaturationValuePicker>(QStringLiteral("SaturationValuePicker"));
    ASSERT_NE(spectrum, nullptr);
    QQuickItem* area = spectrum->SelectionArea();
    ASSERT_NE(area, nullptr);
    // Wider than 100 pixels, a tenth of the width is more than ten pixels, so each step of the
    // drag lands on a clearly different colour.
    ASSERT_GT(area->width(), 100);
    ASSERT_TRUE(area->isVisible());

    const ColorComponents committed = picker->DelayedColor();
    // Turns fractions of the area into window coordinates. The mapping is redone on each call, so
    // the points follow the area's current place and size.
    const auto at = [&](double fx, double fy) {
        return area->mapToScene(QPointF(area->width() * fx, area->height() * fy)).toPoint();
    };
    // The press alone already changes the live colour, before any move.
    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, at(0.5, 0.5));
    ColorComponents last = picker->Color();
    EXPECT_NE(last, committed);
    // y runs downwards while value runs upwards, so the steps raise both: (0.6, 0.4) is saturation
    // 0.6 and value 0.6, and the last step reaches 0.8 for both.
    for (const auto& [fx, fy] : {std::pair{0.6, 0.4}, std::pair{0.7, 0.3}, std::pair{0.8, 0.2}}) {
        QTest::mouseMove(window.Window.get(), at(fx, fy));
        QuickWindow::ProcessEvents();
        EXPECT_NE(picker->Color(), last) << fx;
        EXPECT_EQ(picker->DelayedColor(), committed) << fx;
        last = picker->Color();
    }
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, at(0.8, 0.2));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(picker->DelayedColor(), picker->Color());
    EXPECT_NE(picker->DelayedColor(), committed);
    // Mouse points are whole pixels. On an area 100 pixels wide one pixel is 0.01, so 0.02 allows
    // for the rounding.
    EXPECT_NEAR(picker->S(), 0.8, 0.02);
    EXPECT_NEAR(picker->V(), 0.8, 0.02);
}

TEST_F(ColorPickerTest, TheHueSliderCommitsWhenItIsLetGo)
{
    auto* picker = Make<ColorPicker>(10, 10);
    picker->OnColorItemClick(QColor(0xff, 0x00, 0x00));
    picker->SpectrumButton_OnClick();
    window.Window->grabWindow();
    QQuickItem* slider = Part(picker, "HueSlider");
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->isVisible());
    // The middle of a 0 to 360 slider is near 180. The wide bounds of 90 and 270 below leave room
    // for the handle's size and still prove that the press moved it.
    const QPoint middle = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2)).toPoint();
    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, middle);
    QuickWindow::ProcessEvents();
    EXPECT_GT(picker->H(), 90);
    EXPECT_LT(picker->H(), 270);
    EXPECT_EQ(picker->DelayedColor().Value(), 0xFFFF0000u);   // live only while held
    EXPECT_NE(picker->Color().Value(), 0xFFFF0000u);
    // Released where it was pressed: the commit needs no move in between.
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, middle);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(picker->DelayedColor(), picker->Color());
    EXPECT_NE(picker->DelayedColor().Value(), 0xFFFF0000u);
    // HueColor is the current hue at full saturation and value, cut in the same truncating way as
    // the picker's own colours.
    EXPECT_EQ(picker->HueColor(), ColorPickerBase::ToQColor(ColorPickerBase::FromHsvTruncating(picker->H(), 1, 1, 1)));
}

TEST_F(ColorPickerTest, UpdateColorPaletteSwitchesBetweenTheFullAndTheHighlighterSets)
{
    auto* picker = Make<ColorPicker>();
    EXPECT_EQ(picker->AvailableColors().Count(), 40);
    // Leaves the palette view first, so the check after the switch shows that highlight mode
    // brings it back by itself.
    picker->SpectrumButton_OnClick();
    picker->UpdateColorPalette(true);
    ASSERT_EQ(picker->AvailableColors().Count(), 6);
    EXPECT_EQ(picker->AvailableColors()[0].Value(), 0xFFFFFF00u);
    // Six colours, from yellow at index 0 to green at index 5, replace the forty.
    EXPECT_EQ(picker->AvailableColors()[5].Value(), 0xFF00FF00u);
    EXPECT_TRUE(picker->IsHighlightMode());
    EXPECT_TRUE(picker->IsPaletteView());
    QuickWindow::ProcessEvents();
    // With the toggle panel hidden, the user is offered no way over to the spectrum while
    // highlighting.
    EXPECT_FALSE(Part(picker, "TogglePanel")->isVisible());

    // Called directly, this still leaves the palette view in highlight mode. Going back to the
    // full set must then keep the spectrum showing.
    picker->SpectrumButton_OnClick();
    picker->UpdateColorPalette(false);
    EXPECT_EQ(picker->AvailableColors().Count(), 40);
    EXPECT_FALSE(picker->IsHighlightMode());
    EXPECT_FALSE(picker->IsPaletteView());   // left as it was
}

// The counts are reported when the picker leaves the window: first the general one, then one for
// the way the colour was last chosen. An untouched picker reports nothing.
TEST_F(ColorPickerTest, UnloadingCountsHowTheColourWasChosen)
{
    struct Case {
        const char* Name;
        std::function<void(ColorPickerBase*)> Act;
        QList<CountType> Expected;
    };
    const Case cases[] = {
        {"unchanged", [](ColorPickerBase*) {}, {}},
        {"eye dropper",
         [](ColorPickerBase* p) {
             // A failed assertion inside the lambda ends only the lambda; the loop goes on to
             // unload the picker and compare its counts.
             ASSERT_NE(p->EyeDropper(), nullptr);
             // Raises the dropper's own event in place of a real pick from the screen.
             p->EyeDropper()->ColorSelected.Raise(QColor(0x12, 0x34, 0x56));
             EXPECT_EQ(p->Color().Value(), 0xFF123456u);
             EXPECT_FALSE(p->IsPaletteView());
         },
         {CountType::CustomColourPicker, CountType::CustomColourPickerFromPdfColourSelector}},
        {"spectrum", [](ColorPickerBase* p) { p->SetV(0.5); },
         {CountType::CustomColourPicker, CountType::CustomColourPickerFromAdvancedGradient}},
        {"spectrum then swatch",
         [](ColorPickerBase* p) {
             // The later choice wins: SetV alone would count as the gradient, but the SetColor
             // after it makes the result count as the grid.
             p->SetV(0.5);
             p->SetColor(ColorComponents(0xFF0070C0u));
         },
         {CountType::CustomColourPicker, CountType::CustomColourPickerFromGrid}},
    };
    for (const Case& c : cases) {
        // The list gathers for the whole fixture, so it is emptied before each case.
        counted.clear();
        auto* picker = Make<ColorPickerPopup>();
        // Without having been loaded, the picker could not unload and no count would be due.
        ASSERT_TRUE(picker->IsLoaded()) << c.Name;
        c.Act(picker);
        // Taking the parent away removes the picker from the window but does not delete it; the
        // fixture still does that at the end.
        picker->setParentItem(nullptr);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(counted, c.Expected) << c.Name;
    }
}

// The row under the spectrum lays its parts out side by side at their own
// sizes: the preview shows the colour, the eye dropper sits within the
// picker, and neither lies over the colour code.
TEST_F(ColorPickerTest, ThePreviewAndTheEyeDropperKeepTheirSizeBesideTheColourCode)
{
    auto* popup = Make<ColorPickerPopup>(10, 10);
    popup->SetColor(ColorComponents(0xFFEB7C23u));
    QuickWindow::ProcessEvents();
    window.Window->grabWindow();
    QQuickItem* preview = Part(popup, "Preview");
    QQuickItem* hex = Part(popup, "HexInput");
    QQuickItem* host = Part(popup, "EyeDropperHost");
    ASSERT_TRUE(preview && hex && host);
    EXPECT_EQ(preview->size(), QSizeF(24, 24));
    EXPECT_EQ(host->size(), QSizeF(32, 32));
    // Scene coordinates make the parts comparable whatever their parents are.
    const QRectF previewAt = preview->mapRectToScene(preview->boundingRect());
    const QRectF hexAt = hex->mapRectToScene(hex->boundingRect());
    const QRectF hostAt = host->mapRectToScene(host->boundingRect());
    const QRectF popupAt = popup->mapRectToScene(popup->boundingRect());
    // Checked from left to right: preview, colour code, eye dropper, edge of the picker. Half a
    // pixel is allowed at the edge for fractional layout.
    EXPECT_LE(previewAt.right(), hexAt.left());
    EXPECT_LE(hexAt.right(), hostAt.left());
    EXPECT_LE(hostAt.right(), popupAt.right() + 0.5);
    ASSERT_NE(popup->EyeDropper(), nullptr);
    const QRectF dropperAt = popup->EyeDropper()->mapRectToScene(popup->EyeDropper()->boundingRect());
    EXPECT_TRUE(hostAt.contains(dropperAt.center())) << "the eye dropper sits in its place";

    // The preview is drawn in the colour.
    const QImage shot = window.Window->grabWindow();
    // The grabbed image is in device pixels and the item positions are not. At a ratio of 2 a
    // centre at (30, 200) is read from pixel (60, 400).
    const QPoint centre = (previewAt.center() * window.Window->devicePixelRatio()).toPoint();
    EXPECT_EQ(shot.pixelColor(centre).rgb(), QColor(0xEB, 0x7C, 0x23).rgb());
}

TEST_F(ColorPickerTest, ThePickersAsAPersonSeesThem)
{
    // One picker gets its colour by a swatch click, the other from code, and they stand side by
    // side. The picture is saved for viewing and not compared with anything; only the popup's
    // selected swatch is checked.
    auto* palette = Make<ColorPicker>(10, 10);
    palette->OnColorItemClick(QColor(0x00, 0x70, 0xc0));
    auto* popup = Make<ColorPickerPopup>(360, 10);
    popup->SetColor(ColorComponents(0xFFEB7C23u));
    QuickWindow::ProcessEvents();
    auto* list = popup->GetTemplateChild<Kestrova::Controls::Toolbar::ColorPalette>(QStringLiteral("ColorList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->SelectedColor().Value(), 0xFFEB7C23u);
    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(ArtifactPath(QStringLiteral("colour-picker.png"))));
}

} // namespace color_picker_test
