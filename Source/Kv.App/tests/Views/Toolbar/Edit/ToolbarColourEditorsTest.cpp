/*
 * Checks that the colour, fill, stroke and thickness editors stay in step with their tool in both
 * directions. The earlier tests call the view models directly: they write through the editor and
 * read the tool, then change the tool and read the editor, including values that are refused and
 * editors that have been disposed. The last three show the QML views, set properties on controls
 * found by object name, and process events before they look at the tool. The pictures they save
 * are artifacts and are not compared with anything.
 */
#include "ToolEditorsTestFixture.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditColourViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditFillViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditStrokeViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditThicknessViewModel.h"

#include "Kv.Shared.Types/Numerics/ProportionF.h"

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_colour_editors_test {

namespace {

using namespace Edit;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;

class ToolbarColourEditorsTest : public ToolEditorsFixture
{
};

// Each editor's opacity as the tool's proportion: read, written, refused.
struct OpacityRoute
{
    const char* name;
    ToolEditorKind kind;
    KvPdfToolType type;
    // Reads and writes the tool itself, not the editor, so the test has an independent view of
    // what was stored.
    std::function<float(const KvPdfTool&)> read;
    std::function<void(KvPdfTool&, float)> write;
};

// Fill and stroke both use a rectangle but different proportions of it: fill goes through
// FillOpacity, stroke through Opacity like the colour editor.
const OpacityRoute kOpacityRoutes[] = {
    {"colour", ToolEditorKind::Colour, KvPdfToolType::TextHighlight,
     [](const KvPdfTool& t) { return t.Opacity().Value(); }, [](KvPdfTool& t, float v) { t.SetOpacity(ProportionF(v)); }},
    {"fill", ToolEditorKind::Fill, KvPdfToolType::ShapeRectangle,
     [](const KvPdfTool& t) { return t.FillOpacity().Value(); },
     [](KvPdfTool& t, float v) { t.SetFillOpacity(ProportionF(v)); }},
    {"stroke", ToolEditorKind::Stroke, KvPdfToolType::ShapeRectangle,
     [](const KvPdfTool& t) { return t.Opacity().Value(); }, [](KvPdfTool& t, float v) { t.SetOpacity(ProportionF(v)); }},
};

TEST_F(ToolbarColourEditorsTest, OpacityIsAWholePercentAndARefusedOneLeavesToolAndEditorAsTheyWere)
{
    for (const auto& route : kOpacityRoutes) {
        SCOPED_TRACE(route.name);
        auto tool = Tool(route.type);
        // Set before the editor is built, so the first read below checks the value an editor
        // starts with: 0.555 is 55.5 percent and must show as 55, where rounding would give 56.
        route.write(*tool, 0.555f);
        auto editor = factories[route.kind](tool);
        ASSERT_TRUE(editor);
        // Goes through the same property table that ShownEditor gives to the bridge, so this
        // covers the path a view uses and lets one loop serve three editor types.
        auto bound = editor->Bound();
        auto opacity = std::find_if(bound.Entries->begin(), bound.Entries->end(),
                                    [](const auto& e) { return e.Name == QLatin1String("Opacity"); });
        // Has to stop the test, because the lambdas below dereference the iterator.
        ASSERT_NE(opacity, bound.Entries->end());
        const auto read = [&] { return opacity->Read(bound.Object).toInt(); };
        const auto write = [&](int percent) { opacity->Write(bound.Object, percent); };

        EXPECT_EQ(read(), 55) << "truncated, not rounded";
        // 100 is the highest percent accepted and must arrive as exactly the full proportion.
        write(100);
        EXPECT_FLOAT_EQ(route.read(*tool), 1.0f);
        // 55 is kept as the float nearest 0.55, which lies slightly above it, so cutting to a
        // whole percent still reads 55 and not 54.
        write(55);
        EXPECT_FLOAT_EQ(route.read(*tool), 0.55f);
        // Above 100: the proportion refuses it, nothing is thrown, and the
        // editor shows the tool's value again.
        EXPECT_NO_THROW(write(101));
        EXPECT_FLOAT_EQ(route.read(*tool), 0.55f);
        EXPECT_EQ(read(), 55);
        // The lower bound is refused in the same way: the value stays 55 and is not clamped to 0.
        EXPECT_NO_THROW(write(-1));
        EXPECT_EQ(read(), 55);
        // The tool's own change reaches the editor.
        route.write(*tool, 0.2f);
        EXPECT_EQ(read(), 20);
        // Each route ends its own editor before the next tool is made.
        editor->Dispose();
    }
}

TEST_F(ToolbarColourEditorsTest, ColoursCopyByteForByteAndFollowTheToolBothWays)
{
    // One tool under two editors, so a write meant for the fill that lands on the stroke, or the
    // reverse, is noticed.
    auto rectangle = Tool(KvPdfToolType::ShapeRectangle);
    auto fill = Editor<ToolbarEditFillViewModel>(ToolEditorKind::Fill, rectangle);
    auto stroke = Editor<ToolbarEditStrokeViewModel>(ToolEditorKind::Stroke, rectangle);
    ASSERT_TRUE(fill && stroke);

    // Another editor of the same tool, or anything else, changes the fill.
    rectangle->SetFillColor(ColorComponents(10, 20, 30, 40));
    // The four channels differ, so swapped ones would show; alpha is the last argument on both
    // sides.
    EXPECT_EQ(fill->Color(), QColor(10, 20, 30, 40));
    EXPECT_NE(stroke->Color(), QColor(10, 20, 30, 40)) << "the stroke follows the tool's colour, not its fill";

    stroke->SetColor(QColor(1, 2, 3, 4));
    EXPECT_EQ(rectangle->Color(), ColorComponents(1, 2, 3, 4));
    fill->SetColor(QColor(250, 251, 252, 253));
    EXPECT_EQ(rectangle->FillColor(), ColorComponents(250, 251, 252, 253));
    // The fill was written after the stroke, and the stroke colour must have survived it.
    EXPECT_EQ(rectangle->Color(), ColorComponents(1, 2, 3, 4));

    auto highlight = Tool(KvPdfToolType::TextHighlight);
    auto colour = Editor<ToolbarEditColourViewModel>(ToolEditorKind::Colour, highlight);
    highlight->SetColor(ColorComponents(0x80, 0x40, 0x20, 0x10));
    EXPECT_EQ(colour->Color(), QColor(0x80, 0x40, 0x20, 0x10));
    // A QColor made from three numbers has alpha 255. The tool's alpha was 0x10 before, so the
    // editor replaces the alpha and does not keep the old one.
    colour->SetColor(QColor(9, 8, 7));
    EXPECT_EQ(highlight->Color(), ColorComponents(9, 8, 7, 255));
}

TEST_F(ToolbarColourEditorsTest, BuildingAnEditorWritesNothingAndReadsTheOnceOnlyValues)
{
    struct Case
    {
        const char* name;
        ToolEditorKind kind;
        KvPdfToolType type;
    };
    const Case cases[] = {
        {"colour", ToolEditorKind::Colour, KvPdfToolType::TextUnderline},
        {"fill", ToolEditorKind::Fill, KvPdfToolType::ShapeEllipse},
        {"stroke of a rectangle", ToolEditorKind::Stroke, KvPdfToolType::ShapeRectangle},
        {"stroke of a pen", ToolEditorKind::Stroke, KvPdfToolType::Pen1},
        {"thickness", ToolEditorKind::Thickness, KvPdfToolType::Eraser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tool = Tool(c.type);
        // Building and disposing both happen while the tool is observed, so a write during either
        // would appear as a property name. An editor that wrote on opening would alter a tool the
        // user merely looked at.
        const auto changes = Names(*tool, [&] { factories[c.kind](tool)->Dispose(); });
        EXPECT_TRUE(changes.isEmpty()) << changes.join(u',').toStdString();
    }

    // The header for a shape with a fill, none for a pen.
    EXPECT_TRUE(Editor<ToolbarEditStrokeViewModel>(ToolEditorKind::Stroke, Tool(KvPdfToolType::ShapeRectangle))->IsHeaderNeeded());
    EXPECT_FALSE(Editor<ToolbarEditStrokeViewModel>(ToolEditorKind::Stroke, Tool(KvPdfToolType::Pen1))->IsHeaderNeeded());

    // The fill's flag and header text are read once.
    auto tool = Tool(KvPdfToolType::ShapeRectangle);
    // Both values are set before the editor is built and changed afterwards. The editor must go on
    // showing the first ones, unlike colour and opacity, which follow the tool.
    tool->SetIsSuppressFillOpacity(true);
    tool->SetFillColourDescriptionText(QStringLiteral("Fill"));
    auto fill = Editor<ToolbarEditFillViewModel>(ToolEditorKind::Fill, tool);
    tool->SetIsSuppressFillOpacity(false);
    tool->SetFillColourDescriptionText(std::nullopt);
    EXPECT_TRUE(fill->IsSuppressFillOpacity());
    EXPECT_EQ(fill->FillColourHeaderDescription(), QStringLiteral("Fill"));
}

TEST_F(ToolbarColourEditorsTest, ThicknessWritesTheDisplayNumberAndARefusedOneIsReadAgain)
{
    auto pen = Tool(KvPdfToolType::Pen1);
    auto stroke = Editor<ToolbarEditStrokeViewModel>(ToolEditorKind::Stroke, pen);
    // A thickness write has two effects on the tool: the number itself and its text form, here 2.5
    // and "2.5".
    stroke->SetThickness(2.5f);
    EXPECT_FLOAT_EQ(pen->Thickness().Value(), 2.5f);
    EXPECT_EQ(pen->DisplayNumber(), QStringLiteral("2.5"));
    // A negative thickness is refused without an exception, and both sides keep 2.5.
    EXPECT_NO_THROW(stroke->SetThickness(-1.0f));
    EXPECT_FLOAT_EQ(pen->Thickness().Value(), 2.5f);
    EXPECT_FLOAT_EQ(stroke->Thickness(), 2.5f) << "the editor shows what the tool holds";

    auto eraser = Tool(KvPdfToolType::Eraser);
    auto size = Editor<ToolbarEditThicknessViewModel>(ToolEditorKind::Thickness, eraser);
    size->SetThickness(12.0f);
    EXPECT_FLOAT_EQ(eraser->Thickness().Value(), 12.0f);
    EXPECT_NO_THROW(size->SetThickness(-3.0f));
    EXPECT_FLOAT_EQ(size->Thickness(), 12.0f);
    // Changed on the tool directly, so this checks the way back into the editor after a refused
    // write.
    eraser->SetThickness(UFloat(4.0f));
    EXPECT_FLOAT_EQ(size->Thickness(), 4.0f);
}

TEST_F(ToolbarColourEditorsTest, ATypeChangeReloadsTheFavouritesAndDisposeStopsFollowingTheTool)
{
    auto pen = Tool(KvPdfToolType::Pen1);
    auto stroke = Editor<ToolbarEditStrokeViewModel>(ToolEditorKind::Stroke, pen);
    // Compares addresses, so the editor must hand out the very list the state returns for the type
    // and not a copy with equal colours.
    EXPECT_EQ(stroke->FavouriteColours(), &split->GetFavouriteColours(KvPdfToolType::Pen1));
    // The tool object stays the same and just changes its kind, so the editor has to announce a
    // new list or a bound picker would keep the old one.
    const auto names = Names(*stroke, [&] { pen->SetType(KvPdfToolType::HighlightPen); });
    EXPECT_TRUE(names.contains(QStringLiteral("FavouriteColours")));
    EXPECT_EQ(stroke->FavouriteColours(), &split->GetFavouriteColours(KvPdfToolType::HighlightPen));
    // Yellow and green are the two colours the split state adds for the highlighter, so the list
    // really changed.
    EXPECT_EQ(ToolbarEditColourViewModel::ColourList(stroke->FavouriteColours()),
              (QVariantList{QColor(255, 255, 0), QColor(0, 255, 0)}));

    stroke->Dispose();
    // Colour, thickness and type are changed in turn, and the disposed editor must raise no name
    // for any of them.
    const auto after = Names(*stroke, [&] {
        pen->SetColor(ColorComponents(1, 1, 1));
        pen->SetThickness(UFloat(9.0f));
        pen->SetType(KvPdfToolType::Pen1);
    });
    EXPECT_TRUE(after.isEmpty()) << after.join(u',').toStdString();
    // The object is still alive, so the call is valid, but 3 must not reach the tool: the 9 set
    // just above stays.
    stroke->SetThickness(3.0f);
    EXPECT_FLOAT_EQ(pen->Thickness().Value(), 9.0f) << "a disposed editor writes nothing";
}

TEST_F(ToolbarColourEditorsTest, TheStrokeViewShowsItsHeaderAndWritesThicknessAndOpacity)
{
    auto rectangle = Tool(KvPdfToolType::ShapeRectangle);
    rectangle->SetColor(ColorComponents(0xD0, 0x20, 0x20));
    rectangle->SetOpacity(ProportionF(0.8f));
    auto editor = Editor<ToolbarEditStrokeViewModel>(ToolEditorKind::Stroke, rectangle);
    ShownEditor shown(ToolEditorKind::Stroke, editor, static_cast<int>(KvPdfToolType::ShapeRectangle));
    // Stops here when the view could not be made, since the Find results below are dereferenced.
    ASSERT_TRUE(shown.view);

    EXPECT_TRUE(shown.Find(QStringLiteral("strokeHeader"))->isVisible());
    EXPECT_EQ(shown.Find(QStringLiteral("strokeToolIcon"))->property("tool").toInt(),
              static_cast<int>(KvPdfToolType::ShapeRectangle));
    auto* picker = shown.Find(QStringLiteral("colourPicker"));
    // A rectangle takes the general favourites, so the expected count comes from the wrapped state
    // and not from the highlighter's two colours.
    EXPECT_EQ(picker->property("colours").toList().size(), tools->FavouriteColours().Count());
    EXPECT_EQ(picker->property("selectedColor").value<QColor>(), QColor(0xD0, 0x20, 0x20));
    EXPECT_EQ(shown.Find(QStringLiteral("opacityBox"))->property("value").toDouble(), 80.0);
    // The box shows percent, the brush takes the proportion: 80 against 0.8. The tolerance allows
    // for 0.8 being stored as a float.
    EXPECT_NEAR(shown.Find(QStringLiteral("previewBrush"))->property("opacity").toDouble(), 0.8, 1e-6);

    // The boxes write the tool; the thickness box stops at 0.
    shown.Find(QStringLiteral("thicknessBox"))->setProperty("value", 6.0);
    // Events are processed before the tool is read, so that changes the view puts off have been
    // carried out.
    shown.window.ProcessEvents();
    EXPECT_FLOAT_EQ(rectangle->Thickness().Value(), 6.0f);
    // Unlike the view model's setter, which refuses a negative number and keeps the old one, the
    // box limits it: -4 becomes 0, not the earlier 6.
    shown.Find(QStringLiteral("thicknessBox"))->setProperty("value", -4.0);
    shown.window.ProcessEvents();
    EXPECT_FLOAT_EQ(rectangle->Thickness().Value(), 0.0f);
    // Back to 6, so the picture below is taken with a stroke that has a width.
    shown.Find(QStringLiteral("thicknessBox"))->setProperty("value", 6.0);
    // The fraction is cut on the way to the tool: 45.7 becomes 45 and is stored as 0.45, where
    // rounding would give 0.46.
    shown.Find(QStringLiteral("opacityBox"))->setProperty("value", 45.7);
    shown.window.ProcessEvents();
    EXPECT_FLOAT_EQ(rectangle->Opacity().Value(), 0.45f) << "written as a whole percent";
    // A swatch of the picker writes the colour.
    picker->setProperty("selectedColor", QColor(0, 0x80, 0));
    shown.window.ProcessEvents();
    EXPECT_EQ(rectangle->Color(), ColorComponents(0, 0x80, 0));
    EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-stroke.png"))));

    // A pen has no header, yet its tool icon shows in the outline colour.
    auto pen = Tool(KvPdfToolType::Pen1);
    pen->SetColor(ColorComponents(0x10, 0x20, 0xC0));
    ShownEditor penShown(ToolEditorKind::Stroke, Editor<ToolbarEditStrokeViewModel>(ToolEditorKind::Stroke, pen),
                         static_cast<int>(KvPdfToolType::Pen1));
    EXPECT_FALSE(penShown.Find(QStringLiteral("strokeHeader"))->isVisible());
    auto* penIcon = penShown.Find(QStringLiteral("strokeToolIcon"));
    EXPECT_TRUE(penIcon->isVisible());
    EXPECT_EQ(penIcon->property("tool").toInt(), static_cast<int>(KvPdfToolType::Pen1));
    // The icon is visible without the header, so the two do not share one visibility condition.
    EXPECT_EQ(penIcon->property("stroke").value<QColor>(), QColor(0x10, 0x20, 0xC0));
}

TEST_F(ToolbarColourEditorsTest, TheFillViewHidesASuppressedOpacityAndShowsItsHeader)
{
    struct Case
    {
        const char* name;
        bool suppressed;
        // An empty optional means the tool has no description text, which hides the header.
        std::optional<QString> header;
    };
    const Case cases[] = {
        {"opacity and header", false, QStringLiteral("Fill colour")},
        {"suppressed without header", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tool = Tool(KvPdfToolType::ShapeRectangle);
        tool->SetFillColor(ColorComponents(0x20, 0x60, 0xE0));
        tool->SetFillOpacity(ProportionF(0.5f));
        // Flag and text are read once when the editor is built, so they have to be set before it.
        tool->SetIsSuppressFillOpacity(c.suppressed);
        tool->SetFillColourDescriptionText(c.header);
        auto editor = Editor<ToolbarEditFillViewModel>(ToolEditorKind::Fill, tool);
        ShownEditor shown(ToolEditorKind::Fill, editor, static_cast<int>(KvPdfToolType::ShapeRectangle));
        ASSERT_TRUE(shown.view);
        // Suppressed: no opacity label, slider or box, but the swatch stays.
        for (const char* control : {"opacityLabel", "opacitySlider", "opacityBox"})
            EXPECT_EQ(shown.Find(QString::fromLatin1(control))->isVisible(), !c.suppressed) << control;
        EXPECT_TRUE(shown.Find(QStringLiteral("previewSwatch"))->isVisible());
        EXPECT_EQ(shown.Find(QStringLiteral("previewBrush"))->property("color").value<QColor>(), QColor(0x20, 0x60, 0xE0));
        // The header depends on the text alone; the opacity controls above depend on the flag
        // alone.
        EXPECT_EQ(shown.Find(QStringLiteral("fillHeader"))->isVisible(), c.header.has_value());
        if (c.header) {
            EXPECT_EQ(shown.Find(QStringLiteral("fillHeader"))->property("text").toString(), *c.header);
        }
        EXPECT_EQ(shown.Find(QStringLiteral("fillToolIcon"))->property("fill").value<QColor>(), QColor(0x20, 0x60, 0xE0));
        EXPECT_TRUE(shown.Find(QStringLiteral("colourPicker"))->isVisible());
        // With opacity shown, 0.5 must read as 50. Taking the picture in this case alone also
        // keeps the second case from overwriting the file.
        if (!c.suppressed) {
            EXPECT_EQ(shown.Find(QStringLiteral("opacityBox"))->property("value").toDouble(), 50.0);
            EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-fill.png"))));
        }
    }
}

TEST_F(ToolbarColourEditorsTest, TheColourAndThicknessViewsWriteTheirTool)
{
    auto highlight = Tool(KvPdfToolType::TextHighlight);
    auto colour = Editor<ToolbarEditColourViewModel>(ToolEditorKind::Colour, highlight);
    {
        // The inner scope closes this window before the thickness view is opened. No tool type is
        // passed, so the view keeps its default.
        ShownEditor shown(ToolEditorKind::Colour, colour);
        ASSERT_TRUE(shown.view);
        shown.Find(QStringLiteral("opacityBox"))->setProperty("value", 30.0);
        shown.window.ProcessEvents();
        EXPECT_FLOAT_EQ(highlight->Opacity().Value(), 0.3f);
        // 0.7 as a float lies just below 0.7. Its product with 100 comes to 70 in float
        // arithmetic, but cut from a double product it would be 69, so this value is sensitive to
        // how the percent is computed.
        highlight->SetOpacity(ProportionF(0.7f));
        shown.window.ProcessEvents();
        EXPECT_EQ(shown.Find(QStringLiteral("opacitySlider"))->property("value").toDouble(), 70.0);
        EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-colour.png"))));
    }
    auto eraser = Tool(KvPdfToolType::Eraser);
    auto size = Editor<ToolbarEditThicknessViewModel>(ToolEditorKind::Thickness, eraser);
    ShownEditor shown(ToolEditorKind::Thickness, size);
    ASSERT_TRUE(shown.view);
    // From the box to the tool: 20 is within range and must arrive unchanged.
    shown.Find(QStringLiteral("thicknessBox"))->setProperty("value", 20.0);
    shown.window.ProcessEvents();
    EXPECT_FLOAT_EQ(eraser->Thickness().Value(), 20.0f);
    EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-thickness.png"))));
}

} // namespace
} // namespace toolbar_colour_editors_test
} // namespace Kestrova::Views::Toolbar::Testing
