/*
 * Checks the editors for dash style, line ends with line pattern, and border style, first as view
 * models over a tool and then as views in a window. The tool is the state they share: a choice in
 * an editor is written to the tool, and a change to the tool shows in the editor and its previews.
 * The tests also guard the limits of that path: re-choosing a value sends nothing, and a disposed
 * editor no longer follows its tool. In the view tests a flyout is opened before an item is
 * picked, and events are processed before the result is read.
 */
#include "ToolEditorsTestFixture.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditBorderStyleViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditLineEndViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditLineViewModel.h"

#include <QAccessible>
#include <QTest>

#include <string_view>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_line_editors_test {

namespace {

using namespace Edit;
using BorderStyle = KvPdfTool::BorderStyles;
using LineEndStyle = KvPdfTool::LineEndStyle;
using LinePattern = KvPdfTool::LinePatterns;
using Shared::Canvas::Tools::Model::DashList;

class ToolbarLineEditorsTest : public ToolEditorsFixture
{
protected:
    static DashList Dashes(QList<double> values) { return std::make_shared<const QList<double>>(std::move(values)); }
    // A null list and an empty one both come back as empty, so a test that has to tell them apart
    // looks at DashStyle() itself.
    static QList<double> DashesOf(const KvPdfTool& tool) { return tool.DashStyle() ? *tool.DashStyle() : QList<double>{}; }
    // A null popup reads as closed, so only an expectation that it is open also proves that it was
    // found.
    static bool IsOpen(QObject* popup) { return popup && popup->property("opened").toBool(); }
    // The lists belong to flyouts, so they are looked up with FindAnywhere and not with Find.
    // itemAtIndex gives null for an item that the list view has not created, so callers open the
    // flyout first. Processing the events afterwards lets the handlers finish before the test
    // reads their effect.
    static void ClickItem(ShownEditor& shown, const QString& list, int index)
    {
        auto* view = qobject_cast<QQuickItem*>(shown.FindAnywhere(list));
        ASSERT_TRUE(view) << list.toStdString();
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        ASSERT_TRUE(item) << "no item " << index << " in " << list.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
        shown.window.ProcessEvents();
    }
    // An ASSERT here returns from this helper only and not from the test, so callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to stop when the button is missing.
    static void Open(ShownEditor& shown, const QString& button)
    {
        auto* item = shown.Find(button);
        ASSERT_TRUE(item) << button.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
        shown.window.ProcessEvents();
    }
};

TEST_F(ToolbarLineEditorsTest, DashStylesMapToTheToolsDashListsBothWays)
{
    auto rectangle = Tool(KvPdfToolType::ShapeRectangle);
    rectangle->SetDashStyle(Dashes({}));
    auto line = Editor<ToolbarEditLineViewModel>(ToolEditorKind::Line, rectangle);
    EXPECT_EQ(line->DashedStyles(), (QList<StrokeStyles>{StrokeStyles::None, StrokeStyles::Dotted, StrokeStyles::Hidden,
                                                         StrokeStyles::Dashed, StrokeStyles::DashedDot}));
    EXPECT_EQ(line->DashStyle(), StrokeStyles::None);

    line->SetDashStyle(StrokeStyles::Dashed);
    EXPECT_EQ(DashesOf(*rectangle), (QList<double>{14, 7}));
    line->SetDashStyle(StrokeStyles::None);
    // The pointer is checked before the content: a solid line must be a real list without entries,
    // and DashesOf would make a null one look the same.
    ASSERT_TRUE(rectangle->DashStyle());
    EXPECT_TRUE(rectangle->DashStyle()->isEmpty()) << "None is a solid line, an empty list";

    // Set elsewhere.
    struct Case
    {
        QList<double> dashes;
        StrokeStyles shown;
    };
    const Case cases[] = {
        {{4, 2}, StrokeStyles::Hidden},
        {{2, 2}, StrokeStyles::Unknown},
        {{1, 3}, StrokeStyles::Dotted},
        {{9, 4, 1, 4}, StrokeStyles::DashedDot},
    };
    // 2, 2 belongs to no named style and shows as Unknown. An editor that wrote the shown style
    // back would have no list for it and would lose the tool's dashes, so the tool must still hold
    // exactly what was set.
    for (const auto& c : cases) {
        rectangle->SetDashStyle(Dashes(c.dashes));
        EXPECT_EQ(line->DashStyle(), c.shown);
        EXPECT_EQ(DashesOf(*rectangle), c.dashes) << "reading it back writes nothing";
    }
    EXPECT_FALSE(line->DashedStyles().contains(StrokeStyles::Unknown));

    // The colour shows in the previews and is never written back.
    rectangle->SetColor(ColorComponents(1, 2, 3));
    EXPECT_EQ(line->Color(), QColor(1, 2, 3));
    // The last case left the editor at DashedDot. The tool then goes to 1, 3, which is Dotted, and
    // the disposed editor must still answer DashedDot.
    line->Dispose();
    rectangle->SetDashStyle(Dashes({1, 3}));
    EXPECT_EQ(line->DashStyle(), StrokeStyles::DashedDot) << "after Dispose no tool change reaches it";
}

TEST_F(ToolbarLineEditorsTest, LineEndsAndPatternsFollowTheToolAndSendOnlyRealChanges)
{
    auto tool = Tool(KvPdfToolType::ShapeLine);
    auto ends = Editor<ToolbarEditLineEndViewModel>(ToolEditorKind::LineEnd, tool);
    EXPECT_TRUE(ends->HasLineStartEndStyle());
    // The styles and patterns are listed in enum order from zero. The view tests rely on this when
    // they use the integer value of a style as its position in the list.
    EXPECT_EQ(ends->StartLineEndStyles().size(), 10);
    EXPECT_EQ(ends->EndLineEndStyles().last(), LineEndStyle::Slash);
    EXPECT_EQ(ends->LinePatterns().size(), 23);
    EXPECT_EQ(ends->LinePatterns().last(), LinePattern::StarClosed);

    ends->SetEndLineEndStyle(LineEndStyle::ArrowClosed);
    EXPECT_EQ(static_cast<int>(tool->EndStyle()), 6);
    // Names collects the property names that the tool raises while the lambda runs, so an empty
    // result means that no change was announced.
    const auto again = Names(*tool, [&] { ends->SetEndLineEndStyle(LineEndStyle::ArrowClosed); });
    EXPECT_TRUE(again.isEmpty()) << "re-choosing sends nothing";
    ends->SetPattern(LinePattern::ArcLeft);
    EXPECT_EQ(tool->LinePattern(), LinePattern::ArcLeft);
    tool->SetStartStyle(LineEndStyle::Circle);
    EXPECT_EQ(ends->StartLineEndStyle(), LineEndStyle::Circle);
    // The single entry is the tool's own notice. Any further one would mean that the editor had
    // answered the change by writing to the tool.
    const auto colour = Names(*tool, [&] { tool->SetColor(ColorComponents(9, 9, 9)); });
    EXPECT_EQ(colour, QList<QString>{QStringLiteral("Color")}) << "the colour is never written back";
    EXPECT_EQ(ends->Color(), QColor(9, 9, 9));

    // A polyline uses the same editor for its pattern alone, so the choice of start and end styles
    // is switched off.
    EXPECT_FALSE(Editor<ToolbarEditLineEndViewModel>(ToolEditorKind::LineEnd, Tool(KvPdfToolType::ShapePolyLine))
                     ->HasLineStartEndStyle());
}

TEST_F(ToolbarLineEditorsTest, BorderStylesOfferedAndAPlainCloudRectangleMadeCloudy)
{
    auto rectangle = Tool(KvPdfToolType::ShapeRectangle);
    rectangle->SetBorderStyle(BorderStyle::None);
    auto border = Editor<ToolbarEditBorderStyleViewModel>(ToolEditorKind::BorderStyle, rectangle);
    EXPECT_EQ(border->AvailableBorderStyles(), (QList<BorderStyle>{BorderStyle::None, BorderStyle::Cloud}));
    border->SetBorderStyle(BorderStyle::Cloud);
    EXPECT_EQ(rectangle->BorderStyle(), BorderStyle::Cloud);

    auto cloud = Tool(KvPdfToolType::ShapeRectangleCloud);
    // Set before the subscription below, so that the count holds only what happens once the
    // editors are made.
    cloud->SetBorderStyle(BorderStyle::None);
    int changes = 0;
    auto token = cloud->PropertyChanged.Subscribe([&](const QString& name) { changes += name == QLatin1String("BorderStyle"); });
    // Cloud is the only style offered for this tool, so making the editor over None changes the
    // tool at once, without a choice by the user.
    auto cloudy = Editor<ToolbarEditBorderStyleViewModel>(ToolEditorKind::BorderStyle, cloud);
    EXPECT_EQ(cloudy->AvailableBorderStyles(), QList<BorderStyle>{BorderStyle::Cloud});
    EXPECT_EQ(cloud->BorderStyle(), BorderStyle::Cloud);
    EXPECT_EQ(cloudy->BorderStyle(), BorderStyle::Cloud);
    // A second editor finds Cloud already set and has nothing to write, so the count stays at 1.
    // It is disposed straight away and takes no part in the change to None below.
    Editor<ToolbarEditBorderStyleViewModel>(ToolEditorKind::BorderStyle, cloud)->Dispose();
    EXPECT_EQ(changes, 1) << "made cloudy once";

    cloudy->Dispose();
    cloud->SetBorderStyle(BorderStyle::None);
    EXPECT_EQ(cloudy->BorderStyle(), BorderStyle::Cloud) << "after Dispose no tool change reaches it";
}

TEST_F(ToolbarLineEditorsTest, TheLineViewsFlyoutChoosesAStyleAndClosesWithTheKeyboard)
{
    auto rectangle = Tool(KvPdfToolType::ShapeRectangle);
    rectangle->SetDashStyle(Dashes({}));
    auto editor = Editor<ToolbarEditLineViewModel>(ToolEditorKind::Line, rectangle);
    ShownEditor shown(ToolEditorKind::Line, editor);
    ASSERT_TRUE(shown.view);
    auto* flyout = shown.FindAnywhere(QStringLiteral("_lineStylesFlyout"));
    ASSERT_TRUE(flyout);

    ASSERT_NO_FATAL_FAILURE(Open(shown, QStringLiteral("lineStyleButton")));
    EXPECT_TRUE(IsOpen(flyout));
    auto* list = shown.FindAnywhere(QStringLiteral("LineStylesList"));
    EXPECT_EQ(list->property("currentIndex").toInt(), 0) << "None selected";
    // Counting from zero through None, Dotted, Hidden, Dashed, position 3 is Dashed, so the tool
    // gets 14, 7.
    ClickItem(shown, QStringLiteral("LineStylesList"), 3);
    EXPECT_EQ(DashesOf(*rectangle), (QList<double>{14, 7}));
    EXPECT_FALSE(IsOpen(flyout));

    // 2, 2 is no named style: nothing is selected and nothing written.
    rectangle->SetDashStyle(Dashes({2, 2}));
    shown.window.ProcessEvents();
    // The move to -1 must not be taken for a choice, or the tool would lose its 2, 2.
    EXPECT_EQ(list->property("currentIndex").toInt(), -1);
    EXPECT_EQ(DashesOf(*rectangle), (QList<double>{2, 2}));
    rectangle->SetDashStyle(Dashes({1, 3}));
    shown.window.ProcessEvents();
    EXPECT_EQ(list->property("currentIndex").toInt(), 1) << "moves to Dotted";
    auto* preview = shown.Find(QStringLiteral("linePreview"));
    EXPECT_EQ(preview->property("dashes").value<QList<double>>(), (QList<double>{1, 3}));

    // Enter opens, the arrows choose, Escape closes.
    shown.Find(QStringLiteral("lineStyleButton"))->forceActiveFocus();
    QTest::keyClick(shown.window.Window.get(), Qt::Key_Return);
    shown.window.ProcessEvents();
    EXPECT_TRUE(IsOpen(flyout));
    QTest::keyClick(shown.window.Window.get(), Qt::Key_Down);
    shown.window.ProcessEvents();
    // The list stood at 1 for Dotted, so one Down moves it to 2, Hidden. In this flyout an arrow
    // key writes to the tool at once, while the flyout is still open.
    EXPECT_EQ(DashesOf(*rectangle), (QList<double>{4, 2})) << "Hidden, below Dotted";
    shown.Save(Artifact(QStringLiteral("tool-editor-line.png")));
    QTest::keyClick(shown.window.Window.get(), Qt::Key_Escape);
    shown.window.ProcessEvents();
    EXPECT_FALSE(IsOpen(flyout));
}

TEST_F(ToolbarLineEditorsTest, TheLineEndViewShowsItsButtonsAndAClickClosesItsFlyouts)
{
    auto polyline = Tool(KvPdfToolType::ShapePolyLine);
    {
        ShownEditor shown(ToolEditorKind::LineEnd, Editor<ToolbarEditLineEndViewModel>(ToolEditorKind::LineEnd, polyline));
        ASSERT_TRUE(shown.view);
        EXPECT_FALSE(shown.Find(QStringLiteral("startLineEndStyleButton"))->isVisible());
        EXPECT_FALSE(shown.Find(QStringLiteral("endLineEndStyleButton"))->isVisible());
        EXPECT_TRUE(shown.Find(QStringLiteral("linePatternButton"))->isVisible());
        // With both end buttons hidden the pattern preview has a length of 218. For the line
        // below, where they are visible, it has 98.
        EXPECT_EQ(shown.Find(QStringLiteral("patternPreview"))->property("length").toDouble(), 218.0);
    }

    auto line = Tool(KvPdfToolType::ShapeLine);
    line->SetColor(ColorComponents(0x10, 0x60, 0xC0));
    line->SetEndStyle(LineEndStyle::None);
    line->SetLinePattern(LinePattern::StarClosed);
    auto editor = Editor<ToolbarEditLineEndViewModel>(ToolEditorKind::LineEnd, line);
    ShownEditor shown(ToolEditorKind::LineEnd, editor);
    ASSERT_TRUE(shown.view);
    EXPECT_TRUE(shown.Find(QStringLiteral("startLineEndStyleButton"))->isVisible());
    EXPECT_TRUE(shown.Find(QStringLiteral("endLineEndStyleButton"))->isVisible());
    auto* pattern = shown.Find(QStringLiteral("patternPreview"));
    EXPECT_EQ(pattern->property("length").toDouble(), 98.0);
    EXPECT_EQ(pattern->property("fill").value<QColor>(), QColor(0x10, 0x60, 0xC0)) << "StarClosed is filled";
    EXPECT_FALSE(pattern->property("geometry").value<QPainterPath>().isEmpty());

    // ArrowClosed in the end list: written as 6, and the flyout closes.
    auto* endFlyout = shown.FindAnywhere(QStringLiteral("_endLineEndStyleFlyout"));
    ASSERT_NO_FATAL_FAILURE(Open(shown, QStringLiteral("endLineEndStyleButton")));
    EXPECT_TRUE(IsOpen(endFlyout));
    // Position and enum value are the same number, so picking item 6 must store 6, the value of
    // ArrowClosed.
    ClickItem(shown, QStringLiteral("EndLineEndStylesList"), 6);
    EXPECT_EQ(static_cast<int>(line->EndStyle()), 6);
    EXPECT_FALSE(IsOpen(endFlyout));
    EXPECT_FALSE(shown.Find(QStringLiteral("endPreview"))->property("geometry").value<QPainterPath>().isEmpty());

    // Re-choosing the current start sends nothing and still closes.
    auto* startFlyout = shown.FindAnywhere(QStringLiteral("_startLineEndStyleFlyout"));
    ASSERT_NO_FATAL_FAILURE(Open(shown, QStringLiteral("startLineEndStyleButton")));
    // The position is that of the current start style, so the click changes nothing on the tool.
    // The flyout therefore has to close on the click itself and cannot wait for a property change.
    const auto names = Names(*line, [&] { ClickItem(shown, QStringLiteral("StartLineEndStylesList"),
                                                     static_cast<int>(line->StartStyle())); });
    EXPECT_TRUE(names.isEmpty()) << names.join(u',').toStdString();
    EXPECT_FALSE(IsOpen(startFlyout));

    // A pattern: the flyout closes; ArcLeft has no fill.
    auto* patternFlyout = shown.FindAnywhere(QStringLiteral("_linePatternFlyout"));
    ASSERT_NO_FATAL_FAILURE(Open(shown, QStringLiteral("linePatternButton")));
    EXPECT_TRUE(IsOpen(patternFlyout));
    shown.Save(Artifact(QStringLiteral("tool-editor-line-end.png")));
    ClickItem(shown, QStringLiteral("LinePatternsList"), static_cast<int>(LinePattern::ArcLeft));
    EXPECT_EQ(line->LinePattern(), LinePattern::ArcLeft);
    EXPECT_FALSE(IsOpen(patternFlyout));
    // StarClosed filled the preview with the tool's colour. Switching to ArcLeft must drop that
    // fill, which shows as alpha 0, while the tool's own colour stays as it was.
    EXPECT_EQ(pattern->property("fill").value<QColor>().alpha(), 0) << "ArcLeft stays transparent";
    EXPECT_EQ(line->Color(), ColorComponents(0x10, 0x60, 0xC0));

    // The keyboard: Enter opens, Escape closes.
    shown.Find(QStringLiteral("linePatternButton"))->forceActiveFocus();
    QTest::keyClick(shown.window.Window.get(), Qt::Key_Return);
    shown.window.ProcessEvents();
    EXPECT_TRUE(IsOpen(patternFlyout));
    QTest::keyClick(shown.window.Window.get(), Qt::Key_Escape);
    shown.window.ProcessEvents();
    EXPECT_FALSE(IsOpen(patternFlyout));
}

TEST_F(ToolbarLineEditorsTest, TheLineEndListsNameEachItemByItsStyle)
{
    auto line = Tool(KvPdfToolType::ShapeLine);
    ShownEditor shown(ToolEditorKind::LineEnd, Editor<ToolbarEditLineEndViewModel>(ToolEditorKind::LineEnd, line));
    ASSERT_TRUE(shown.view);
    // A sample of the ten styles that includes the first and the last. The texts are written for
    // people: ArrowClosedReversed reads as "Reversed closed arrow", not as its enum name.
    const std::pair<LineEndStyle, const char*> names[] = {
        {LineEndStyle::None, "None"},
        {LineEndStyle::Circle, "Circle"},
        {LineEndStyle::ArrowOpen, "Open arrow"},
        {LineEndStyle::ArrowClosedReversed, "Reversed closed arrow"},
        {LineEndStyle::Slash, "Slash"},
    };
    for (const char* side : {"start", "end"}) {
        // string_view compares characters, where == on two const char pointers would compare
        // addresses. The list names start with a capital and the button names do not, so the list
        // name is spelled out for each side.
        const QString list = side == std::string_view("start") ? QStringLiteral("StartLineEndStylesList") : QStringLiteral("EndLineEndStylesList");
        ASSERT_NO_FATAL_FAILURE(Open(shown, QString::fromLatin1(side) + QStringLiteral("LineEndStyleButton")));
        auto* view = qobject_cast<QQuickItem*>(shown.FindAnywhere(list));
        ASSERT_TRUE(view) << side;
        for (const auto& [style, name] : names) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, static_cast<int>(style)));
            ASSERT_TRUE(item) << side << " " << name;
            // The name is read through the accessibility interface, as a screen reader would get
            // it, and not from the text drawn in the item.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
            ASSERT_TRUE(face) << side << " " << name;
            EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(name)) << side;
        }
        // Closes this side's flyout before the loop opens the other one.
        QTest::keyClick(shown.window.Window.get(), Qt::Key_Escape);
        shown.window.ProcessEvents();
    }
}

TEST_F(ToolbarLineEditorsTest, TheBorderViewWritesOnAClickOnly)
{
    auto rectangle = Tool(KvPdfToolType::ShapeRectangle);
    rectangle->SetBorderStyle(BorderStyle::None);
    auto editor = Editor<ToolbarEditBorderStyleViewModel>(ToolEditorKind::BorderStyle, rectangle);
    ShownEditor shown(ToolEditorKind::BorderStyle, editor);
    ASSERT_TRUE(shown.view);
    auto* flyout = shown.FindAnywhere(QStringLiteral("_borderStylesFlyout"));
    auto* preview = shown.Find(QStringLiteral("borderPreview"));
    // Counted while the border is still plain and kept as a number, because the preview's geometry
    // changes later. The cloudy outline has more path elements, which the last check measures
    // against this count.
    const int plainElements = preview->property("geometry").value<QPainterPath>().elementCount();

    ASSERT_NO_FATAL_FAILURE(Open(shown, QStringLiteral("borderStyleButton")));
    EXPECT_TRUE(IsOpen(flyout));
    // The chosen style: closes, sends nothing.
    const auto same = Names(*rectangle, [&] { ClickItem(shown, QStringLiteral("BorderStylesList"), 0); });
    EXPECT_TRUE(same.isEmpty());
    EXPECT_FALSE(IsOpen(flyout));

    ASSERT_NO_FATAL_FAILURE(Open(shown, QStringLiteral("borderStyleButton")));
    // Arrow keys move the highlight only.
    QTest::keyClick(shown.window.Window.get(), Qt::Key_Down);
    shown.window.ProcessEvents();
    // Here the tool changes on a click only, unlike in the line style flyout, where Down writes at
    // once. Browsing with the keys must leave None in place.
    EXPECT_EQ(rectangle->BorderStyle(), BorderStyle::None);
    shown.Save(Artifact(QStringLiteral("tool-editor-border.png")));
    ClickItem(shown, QStringLiteral("BorderStylesList"), 1);
    EXPECT_EQ(rectangle->BorderStyle(), BorderStyle::Cloud);
    EXPECT_FALSE(IsOpen(flyout));
    EXPECT_GT(preview->property("geometry").value<QPainterPath>().elementCount(), plainElements) << "a cloudy line";
}

} // namespace
} // namespace toolbar_line_editors_test
} // namespace Kestrova::Views::Toolbar::Testing
