/*
 * These tests check the editors a pen or highlighter gets in the toolbar: pen style, ink pressure
 * and the line and shape switches. The editors of one pen share no state except the tool itself,
 * so a change made through one, or on the tool directly, is expected to show in the others. Most
 * tests work on the view models alone; the last one opens the three QML views over a single pen
 * and drives them with signals, a function call and a mouse click. A released editor keeps its
 * last answer, which is why several checks change the tool or the application setting after
 * Dispose.
 */
#include "ToolOptionEditorsFixture.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditInkPressureViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditPenStyleViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarInkToLineViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_pen_editors_test {

namespace {

using namespace Edit;
using Shared::Canvas::Tools::Model::PenType;
using Shared::Types::Numerics::ProportionF;

// Adds nothing to the fixture; it gives the pen tests a suite name of their own.
class ToolbarPenEditorsTest : public ToolOptionEditorsFixture
{
};

TEST_F(ToolbarPenEditorsTest, EachPenTypeChoosesOneTileAndPrecisionNone)
{
    struct Case
    {
        PenType type;
        // The expected answers of the editor's four flags, in the order they are read below. One
        // is true in each row, and for Precision it is the one that has no tile in the view.
        bool standard, pressure, calligraphy, precision;
    };
    const Case cases[] = {
        {PenType::Standard, true, false, false, false},
        {PenType::Pressure, false, true, false, false},
        {PenType::Calligraphy, false, false, true, false},
        {PenType::Precision, false, false, false, true},
    };
    // One pen and one editor are used for all rows, so each row is also a change from the type
    // left by the row before it.
    auto pen = Tool(KvPdfToolType::Pen1);
    auto style = Editor<ToolbarEditPenStyleViewModel>(ToolEditorKind::PenStyle, pen);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // From the tool, and from the editor into the tool.
        pen->SetPenType(c.type);
        EXPECT_EQ(style->PenType(), c.type);
        EXPECT_EQ(style->IsStandardPen(), c.standard);
        EXPECT_EQ(style->IsPressureSensitive(), c.pressure);
        EXPECT_EQ(style->IsCalligraphyPen(), c.calligraphy);
        EXPECT_EQ(style->IsPrecisionPen(), c.precision);
        // Moves the pen to a different type first, Pressure for the Standard row and Standard for
        // the others. Without this the pen would already hold the wanted type, and the check after
        // the setter would pass even if the setter did nothing.
        pen->SetPenType(PenType::Standard == c.type ? PenType::Pressure : PenType::Standard);
        style->SetPenType(c.type);
        EXPECT_EQ(pen->PenType(), c.type);
        EXPECT_EQ(style->IsStandardPen(), c.standard);
        EXPECT_EQ(style->IsPrecisionPen(), c.precision);
    }
    // The last row leaves the editor at Precision. The pen then goes to Calligraphy, so an editor
    // still listening would give itself away.
    style->Dispose();
    pen->SetPenType(PenType::Calligraphy);
    EXPECT_EQ(style->PenType(), PenType::Precision) << "a released editor stops following";
}

TEST_F(ToolbarPenEditorsTest, PressureIsAWholePercentEnabledUnlessStandard)
{
    auto pen = Tool(KvPdfToolType::Pen1);
    pen->SetPenType(PenType::Precision);
    // The proportion 0.555 is 55.5 percent and must be shown as 55; rounding to the nearest would
    // give 56.
    pen->SetInkPressure(ProportionF(0.555f));
    auto pressure = Editor<ToolbarEditInkPressureViewModel>(ToolEditorKind::InkPressure, pen);
    EXPECT_EQ(pressure->Pressure(), 55);
    EXPECT_TRUE(pressure->IsPressureSensitiveEnabled()) << "precision has pressure";

    pressure->SetPressure(56);
    EXPECT_FLOAT_EQ(pen->InkPressure().Value(), 0.56f);
    // A percent above 100 is refused, not clamped: the call does not throw, and both the pen and
    // the editor stay at 56 instead of going to 100.
    EXPECT_NO_THROW(pressure->SetPressure(101));
    EXPECT_FLOAT_EQ(pen->InkPressure().Value(), 0.56f);
    EXPECT_EQ(pressure->Pressure(), 56) << "a refused percent shows the tool's again";

    pen->SetPenType(PenType::Standard);
    EXPECT_FALSE(pressure->IsPressureSensitiveEnabled()) << "at once";
    // The pen is Standard now and the pressure editor is disabled, yet it must still follow the
    // tool's value.
    pen->SetInkPressure(ProportionF(0.2f));
    EXPECT_EQ(pressure->Pressure(), 20);
}

TEST_F(ToolbarPenEditorsTest, APenTypeThatIsNoneOfTheFourLeavesOnlyThePressureEditorOut)
{
    auto pen = Tool(KvPdfToolType::Pen1);
    // The enum can hold a 7 through the cast although no pen type has that number. The tool
    // accepts it; it is the pressure editor that refuses it.
    pen->SetPenType(static_cast<PenType>(7));
    // The braces matter: with round brackets the statement would declare a new variable named pen
    // instead of constructing the editor from the existing one.
    EXPECT_THROW(ToolbarEditInkPressureViewModel{pen}, Shared::Diagnostics::ArgumentOutOfRangeException);

    // The panel logs it and builds the pen's other editors.
    tools->AddFavouriteTool(pen);
    // The pen becomes the current tool before the panel is built, so the panel meets the unknown
    // type while it makes its first editors.
    ui->SetCurrentTool(pen);
    auto panel = std::make_shared<ToolbarEditViewModel>(uiThread, ui, tools, factories);
    EXPECT_FALSE(panel->Editor(ToolEditorKind::InkPressure));
    EXPECT_TRUE(panel->Editor(ToolEditorKind::PenStyle));
    EXPECT_TRUE(panel->Editor(ToolEditorKind::InkToLine));
    EXPECT_TRUE(panel->Editor(ToolEditorKind::Stroke));
    // The tool is not selected again. The change of the pen's type alone must make the panel build
    // the editor it left out.
    pen->SetPenType(PenType::Pressure);
    EXPECT_TRUE(panel->Editor(ToolEditorKind::InkPressure)) << "a known type brings it back";
    panel->Dispose();
}

TEST_F(ToolbarPenEditorsTest, TheHighlighterNeverShowsTheShapeSwitchAndTheToolsFlagsReachBothSwitches)
{
    auto highlighter = Tool(KvPdfToolType::HighlightPen);
    // Two editors over different tools share the same application setting, so each change of that
    // setting is checked on both.
    auto marker = Editor<ToolbarInkToLineViewModel>(ToolEditorKind::InkToLine, highlighter);
    auto pen = Tool(KvPdfToolType::Pen1);
    auto lines = Editor<ToolbarInkToLineViewModel>(ToolEditorKind::InkToLine, pen);
    EXPECT_TRUE(marker->IsHideInkToShape());
    EXPECT_FALSE(lines->IsHideInkToShape());
    // The switch is hidden when the tool is a highlighter or the application has the feature off.
    // The pen's editor changes with the setting, while the highlighter's stays hidden for either
    // value.
    app->SetIsInkToShapeEnabled(false);
    EXPECT_TRUE(marker->IsHideInkToShape());
    EXPECT_TRUE(lines->IsHideInkToShape());
    app->SetIsInkToShapeEnabled(true);
    EXPECT_TRUE(marker->IsHideInkToShape()) << "whatever the application offers";
    EXPECT_FALSE(lines->IsHideInkToShape());
    // The editor must work this out again when its tool's type changes, not only once when it is
    // built. The type is put back afterwards because the checks that follow need an ordinary pen.
    pen->SetType(KvPdfToolType::HighlightPen);
    EXPECT_TRUE(lines->IsHideInkToShape());
    pen->SetType(KvPdfToolType::Pen1);

    // Shape recognition turned on elsewhere, with lines.
    pen->SetIsInkToLine(true);
    // Both flags may be on together: setting one does not clear the other, and each is then
    // switched off on its own.
    pen->SetIsInkToShape(true);
    EXPECT_TRUE(lines->IsInkToShape());
    EXPECT_TRUE(lines->IsInkToLine());
    lines->SetIsInkToLine(false);
    EXPECT_FALSE(pen->IsInkToLine());
    lines->SetIsInkToShape(false);
    EXPECT_FALSE(pen->IsInkToShape());

    // Released while the setting is on, so the last answer is false. The setting then goes off,
    // which would turn a listening editor's answer to true.
    lines->Dispose();
    app->SetIsInkToShapeEnabled(false);
    EXPECT_FALSE(lines->IsHideInkToShape()) << "a released editor stops following the application";

    EXPECT_THROW(ToolbarInkToLineViewModel(nullptr, pen), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(ToolbarPenEditorsTest, TheViewsTilesSliderAndSwitchesWriteThePen)
{
    // The three views below share this pen, so the state left by one section is the start of the
    // next.
    auto pen = Tool(KvPdfToolType::Pen1);
    pen->SetPenType(PenType::Precision);
    pen->SetInkPressure(ProportionF(0.4f));
    auto style = Editor<ToolbarEditPenStyleViewModel>(ToolEditorKind::PenStyle, pen);
    auto pressure = Editor<ToolbarEditInkPressureViewModel>(ToolEditorKind::InkPressure, pen);
    auto lines = Editor<ToolbarInkToLineViewModel>(ToolEditorKind::InkToLine, pen);

    ShownEditor styleView(ToolEditorKind::PenStyle, style);
    ASSERT_TRUE(styleView.view);
    const auto selected = [&](const char* tile) {
        return styleView.Find(QString::fromLatin1(tile))->property("selected").toBool();
    };
    EXPECT_FALSE(selected("StandInkGrid") || selected("PressureSensitiveInkGrid") || selected("CalligraphyPenInk"))
        << "precision shows no tile";
    // Calls the view's QML function with the number 2, which must arrive at the pen as
    // Calligraphy.
    QMetaObject::invokeMethod(styleView.view, "choose", Q_ARG(QVariant, 2));
    styleView.window.ProcessEvents();
    EXPECT_EQ(pen->PenType(), PenType::Calligraphy);
    EXPECT_TRUE(selected("CalligraphyPenInk"));
    EXPECT_FALSE(selected("StandInkGrid"));
    // Selection is judged by opacity, not by a certain colour: an unselected tile is fully
    // transparent and the selected one is not, so the highlight colour may change freely.
    EXPECT_EQ(styleView.Find(QStringLiteral("StandInkGrid"))->property("color").value<QColor>().alpha(), 0);
    EXPECT_NE(styleView.Find(QStringLiteral("CalligraphyPenInk"))->property("color").value<QColor>().alpha(), 0);
    EXPECT_TRUE(styleView.Save(Artifact(QStringLiteral("tool-editor-pen.png"))));

    ShownEditor pressureView(ToolEditorKind::InkPressure, pressure);
    ASSERT_TRUE(pressureView.view);
    auto* slider = pressureView.Find(QStringLiteral("pressureSlider"));
    EXPECT_EQ(slider->property("value").toDouble(), 40.0);
    EXPECT_TRUE(slider->isEnabled());
    // The slider can rest between whole percents. 37.9 is cut to 37 and stored as 0.37, and the
    // slider itself must later show 37 and not 37.9.
    slider->setProperty("value", 37.9);
    QMetaObject::invokeMethod(slider, "moved");
    pressureView.window.ProcessEvents();
    EXPECT_FLOAT_EQ(pen->InkPressure().Value(), 0.37f) << "truncated toward zero";
    pen->SetPenType(PenType::Standard);
    pressureView.window.ProcessEvents();
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(slider->property("value").toDouble(), 37.0) << "disabled, still showing the pressure";

    ShownEditor linesView(ToolEditorKind::InkToLine, lines);
    ASSERT_TRUE(linesView.view);
    auto* shapeSwitch = linesView.Find(QStringLiteral("inkToShapeSwitch"));
    auto* lineSwitch = linesView.Find(QStringLiteral("inkToLineSwitch"));
    ASSERT_TRUE(shapeSwitch && lineSwitch);
    EXPECT_TRUE(linesView.Find(QStringLiteral("inkToShapeRow"))->isVisible());
    // In Qt a switch sends toggled only when the user operates it, so calling toggle changes its
    // state silently. The signal is sent by hand afterwards, when the handler can read the new
    // state.
    QMetaObject::invokeMethod(lineSwitch, "toggle");
    QMetaObject::invokeMethod(lineSwitch, "toggled");
    linesView.window.ProcessEvents();
    EXPECT_TRUE(pen->IsInkToLine());
    // The other direction: the flag is set on the pen and the switch must follow.
    pen->SetIsInkToShape(true);
    linesView.window.ProcessEvents();
    EXPECT_TRUE(shapeSwitch->property("checked").toBool());
    app->SetIsInkToShapeEnabled(false);
    linesView.window.ProcessEvents();
    // Only the shape row goes away with the application setting; the line switch has to stay
    // usable.
    EXPECT_FALSE(linesView.Find(QStringLiteral("inkToShapeRow"))->isVisible());
    EXPECT_TRUE(lineSwitch->isVisible());
    // The info icon opens its explanation.
    auto* info = linesView.Find(QStringLiteral("inkToLineInfo"));
    ASSERT_TRUE(info);
    // Its sign is the icon font's; the text fonts drew an empty box for it.
    QFontDatabase::addApplicationFont(QStringLiteral(":/Kestrova/App/Themes/Fonts/MaterialIcons-Regular.ttf"));
    const QFont infoFont = info->property("font").value<QFont>();
    const QString infoSign = info->property("text").toString();
    // One UTF-16 unit means that the first element is the whole sign. A longer text, or a sign
    // stored as a surrogate pair, would make the glyph lookup below test the wrong code.
    ASSERT_EQ(infoSign.size(), 1);
    EXPECT_TRUE(QFontMetrics(infoFont).inFontUcs4(infoSign.at(0).unicode()))
        << infoFont.family().toStdString() << " has no " << std::hex << int(infoSign.at(0).unicode());
    // Qt Quick shows a popup in the window's overlay and not under the item that declares it, so
    // it is looked up with the wider search.
    auto* popup = linesView.FindAnywhere(QStringLiteral("inkToLineInfoPopup"));
    ASSERT_TRUE(popup);
    QTest::mouseClick(linesView.window.Window.get(), Qt::LeftButton, {},
                      info->mapToScene(QPointF(info->width() / 2, info->height() / 2)).toPoint());
    linesView.window.ProcessEvents();
    EXPECT_TRUE(popup->property("visible").toBool());
}

} // namespace
} // namespace toolbar_pen_editors_test
} // namespace Kestrova::Views::Toolbar::Testing
