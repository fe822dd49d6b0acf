/*
 * These tests run the toolbar's link, sound and partial-erase editors, and the panel that hosts
 * them, against tools made by the shared fixture. Most tests follow one value both ways: it is set
 * on the tool and read from the editor, then set through the editor or its QML view and read back
 * from the tool. A tool's stored value is put in place before its editor is built, so that what
 * the editor does on opening can be told from what it does later. After input to a view, pending
 * window events are processed before the result is read. The last test repeats the opening check
 * for the thickness, stroke and text editors, whose boxes accept less than the tool can hold.
 */
#include "ToolOptionEditorsFixture.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditHyperlinkViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditSoundViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarPartialEraseViewModel.h"

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_option_editors_test {

namespace {

using namespace Edit;
using Shared::Canvas::Tools::Model::LinkBorderThickness;
using Shared::Document::Enumerations::AddSoundOption;
using Shared::Document::Enumerations::LinkAnnotationBorderStyle;

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own, as
// GoogleTest groups them by it.
class ToolbarOptionEditorsTest : public ToolOptionEditorsFixture
{
};

TEST_F(ToolbarOptionEditorsTest, TheLinkThicknessStaysOneToThreeAndTheStyleCommandTakesOnlyStyles)
{
    auto link = Tool(KvPdfToolType::Link);
    // The cast stores 0, below the 1 to 3 the editor shows. It is set on the tool directly, so the
    // editor's limits have no part in it and the two checks below can tell a clamp on reading from
    // a write.
    link->SetLinkBorderThickness(static_cast<LinkBorderThickness>(0));
    auto editor = Editor<ToolbarEditHyperlinkViewModel>(ToolEditorKind::Hyperlink, link);
    EXPECT_EQ(editor->LinkBorderThickness(), 1) << "a stored 0 shows as thin";
    EXPECT_EQ(static_cast<int>(link->LinkBorderThickness()), 0) << "and is not written by reading";

    struct Case
    {
        // The number handed to the editor's setter, which may lie outside 1 to 3.
        int typed;
        // The number expected afterwards in both the editor and the tool, since a clamp on writing
        // reaches the tool too.
        int shown;
    };
    // Out-of-range numbers go to the nearer end: 7 becomes 3, while 0 and -4 become 1. The order
    // also covers writes that change nothing, as 3 follows the 7 that was already held as 3, and
    // the last 1 follows the -4 held as 1.
    for (const Case c : {Case{2, 2}, Case{7, 3}, Case{3, 3}, Case{0, 1}, Case{-4, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.typed);
        editor->SetLinkBorderThickness(c.typed);
        EXPECT_EQ(editor->LinkBorderThickness(), c.shown);
        EXPECT_EQ(static_cast<int>(link->LinkBorderThickness()), c.shown);
    }
    // A clamped number equal to the one held is still announced, for the box.
    editor->SetLinkBorderThickness(3);
    // The tool holds 3 and 9 clamps to 3, so the tool's value does not change during this call.
    // The list must hold the name exactly once, so a missing announcement and a repeated one both
    // fail.
    const auto names = Names(*editor, [&] { editor->SetLinkBorderThickness(9); });
    EXPECT_EQ(names, QList<QString>{QStringLiteral("LinkBorderThickness")});

    // The valid name comes second on purpose for the check below: the text "7", the number 9 and
    // the lower-case "dashed" follow it, and each must be ignored for Underline to remain.
    for (const auto& parameter : {QVariant(2), QVariant(QStringLiteral("Underline")), QVariant(QStringLiteral("7")),
                                  QVariant(9), QVariant(QStringLiteral("dashed"))}) {
        editor->SetHyperlinkStrokeStyleCommand.Execute(parameter);
    }
    EXPECT_EQ(link->LinkBorderStyle(), LinkAnnotationBorderStyle::Underline) << "the last defined style given";

    // From here the tool is changed directly and the editor is only read, which checks the path
    // from tool to editor.
    link->SetColor(ColorComponents(0x11, 0x22, 0x33));
    EXPECT_EQ(editor->Color(), QColor(0x11, 0x22, 0x33));
    link->SetLinkBorderThickness(LinkBorderThickness::Medium);
    EXPECT_EQ(editor->LinkBorderThickness(), 2);
    editor->Dispose();
    // The tool moves to Solid after the editor is released. The editor must still answer
    // Underline, the last style it saw, and must stay readable after Dispose.
    link->SetLinkBorderStyle(LinkAnnotationBorderStyle::Solid);
    EXPECT_EQ(editor->LinkBorderStyle(), LinkAnnotationBorderStyle::Underline);
}

TEST_F(ToolbarOptionEditorsTest, TheLinkViewChecksOnlyTheChosenStyleAndATypedThicknessMovesTheSlider)
{
    auto link = Tool(KvPdfToolType::Link);
    // None is set before the view opens, so the first check sees a style that matches no button,
    // and a later checked button can only come from the click.
    link->SetLinkBorderStyle(LinkAnnotationBorderStyle::None);
    link->SetColor(ColorComponents(0x1A, 0x73, 0xE8));
    auto editor = Editor<ToolbarEditHyperlinkViewModel>(ToolEditorKind::Hyperlink, link);
    ShownEditor shown(ToolEditorKind::Hyperlink, editor);
    ASSERT_TRUE(shown.view);
    // Reads the property afresh on each call, so the same helper serves before and after a click.
    // The name must belong to an item of the view, as the found item is used directly.
    const auto checked = [&](const char* name) { return shown.Find(QString::fromLatin1(name))->property("checked").toBool(); };
    EXPECT_FALSE(checked("solidButton") || checked("dashedButton") || checked("underlineButton")) << "None has no button";

    // Sends the signal by name with no mouse event, so the checked state read below has to come
    // from what the view does in answer to clicked.
    QMetaObject::invokeMethod(shown.Find(QStringLiteral("dashedButton")), "clicked");
    shown.window.ProcessEvents();
    EXPECT_EQ(link->LinkBorderStyle(), LinkAnnotationBorderStyle::Dashed);
    EXPECT_TRUE(checked("dashedButton"));
    EXPECT_FALSE(checked("solidButton"));
    EXPECT_FALSE(checked("underlineButton"));
    // Dashed is already the tool's style, so this click changes nothing there. The button must not
    // end up unchecked as a plain toggle would.
    QMetaObject::invokeMethod(shown.Find(QStringLiteral("dashedButton")), "clicked");
    shown.window.ProcessEvents();
    EXPECT_TRUE(checked("dashedButton")) << "pressing it again keeps it";

    // The path tested is box to tool to slider: 3 is put in the box, the tool must become Thick,
    // and the slider must then show 3 without being touched.
    shown.Find(QStringLiteral("thicknessBox"))->setProperty("value", 3.0);
    shown.window.ProcessEvents();
    EXPECT_EQ(link->LinkBorderThickness(), LinkBorderThickness::Thick);
    EXPECT_EQ(shown.Find(QStringLiteral("thicknessSlider"))->property("value").toDouble(), 3.0);
    auto* slider = shown.Find(QStringLiteral("thicknessSlider"));
    slider->setProperty("value", 2.0);
    // Qt's Slider sends moved only when a user drags it, not when its value is set from code. The
    // value is set first and the signal sent by hand, so the handler reads 2.
    QMetaObject::invokeMethod(slider, "moved");
    shown.window.ProcessEvents();
    EXPECT_EQ(link->LinkBorderThickness(), LinkBorderThickness::Medium);
    EXPECT_EQ(shown.Find(QStringLiteral("thicknessBox"))->property("value").toDouble(), 2.0);
    EXPECT_EQ(shown.Find(QStringLiteral("colourPicker"))->property("selectedColor").value<QColor>(), QColor(0x1A, 0x73, 0xE8));
    EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-link.png"))));
}

TEST_F(ToolbarOptionEditorsTest, TheSoundOptionIsReadFromTheNumberAndWrittenBackInItsStoredForm)
{
    struct Case
    {
        // The tool's number text before the editor exists. The optional keeps no text at all apart
        // from an empty string; both are tried.
        std::optional<QString> stored;
        // The option the editor must report, which for some rows is a cast number with no named
        // option.
        AddSoundOption option;
        // The text the tool must hold after the editor has read it, which can differ from the
        // stored one.
        const char* written;
    };
    // Text that reads as an int keeps its number and is written back in plain form, so " 0" loses
    // its space and becomes "0". Text that does not, such as "x" or 99999999999, which is too
    // large for a 32-bit int, gives DecideLater and is written back as "3".
    const Case cases[] = {
        {QString(), AddSoundOption::DecideLater, "3"},
        {QStringLiteral("2"), AddSoundOption::Attach, "2"},
        // A number with no option marks no tile and is kept as it is.
        {QStringLiteral("9"), static_cast<AddSoundOption>(9), "9"},
        {QStringLiteral(" 0"), static_cast<AddSoundOption>(0), "0"},
        {QStringLiteral("-4"), static_cast<AddSoundOption>(-4), "-4"},
        {QStringLiteral("x"), AddSoundOption::DecideLater, "3"},
        {QStringLiteral("99999999999"), AddSoundOption::DecideLater, "3"},
        {std::nullopt, AddSoundOption::DecideLater, "3"},
        {QStringLiteral("1"), AddSoundOption::Record, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("<none>")).toStdString());
        auto sound = Tool(KvPdfToolType::SoundInsert);
        // The number has to be set before the editor is built, because the editor does not pick up
        // later changes of it, as the end of this test shows.
        sound->SetDisplayNumber(c.stored);
        auto editor = Editor<ToolbarEditSoundViewModel>(ToolEditorKind::Sound, sound);
        EXPECT_EQ(editor->AddSoundOption(), c.option);
        // The three flags are compared with the expected option rather than listed in the table.
        // For the stored 9 all three must therefore be false, and that is how no tile gets marked.
        EXPECT_EQ(editor->IsRecord(), c.option == AddSoundOption::Record);
        EXPECT_EQ(editor->IsAttach(), c.option == AddSoundOption::Attach);
        EXPECT_EQ(editor->IsDecideLater(), c.option == AddSoundOption::DecideLater);
        EXPECT_EQ(sound->DisplayNumber(), QString::fromLatin1(c.written));
    }

    auto sound = Tool(KvPdfToolType::SoundInsert);
    auto editor = Editor<ToolbarEditSoundViewModel>(ToolEditorKind::Sound, sound);
    editor->SetAddSoundOption(AddSoundOption::Record);
    EXPECT_EQ(sound->DisplayNumber(), QStringLiteral("1"));
    // The setter is stricter than reading: a stored 9 was kept above, but an undefined 7 given to
    // the setter is dropped, leaving Record and "1" in place.
    editor->SetAddSoundOption(static_cast<AddSoundOption>(7));
    EXPECT_EQ(editor->AddSoundOption(), AddSoundOption::Record) << "no undefined option";
    EXPECT_EQ(sound->DisplayNumber(), QStringLiteral("1"));
    // The editor does not follow the tool.
    sound->SetDisplayNumber(QStringLiteral("2"));
    EXPECT_EQ(editor->AddSoundOption(), AddSoundOption::Record);
}

TEST_F(ToolbarOptionEditorsTest, TheSoundViewMarksTheTappedTileOnly)
{
    auto sound = Tool(KvPdfToolType::SoundInsert);
    // Text that is no number opens as DecideLater, so the view has a known mark before the first
    // tap.
    sound->SetDisplayNumber(QStringLiteral("x"));
    auto editor = Editor<ToolbarEditSoundViewModel>(ToolEditorKind::Sound, sound);
    ShownEditor shown(ToolEditorKind::Sound, editor);
    ASSERT_TRUE(shown.view);
    // Returns the names of all visible marks, so comparing the whole list catches a second mark
    // left on as well as a wrong one. A mark that cannot be found counts as not shown.
    const auto marked = [&] {
        QStringList names;
        for (const char* mark : {"recordMark", "attachMark", "decideLaterMark"}) {
            auto* item = shown.Find(QString::fromLatin1(mark));
            if (item && item->isVisible())
                names.append(QString::fromLatin1(mark));
        }
        return names;
    };
    EXPECT_EQ(marked(), QStringList{"decideLaterMark"});

    auto* record = shown.Find(QStringLiteral("recordTile"));
    ASSERT_TRUE(record);
    // A real mouse click in the middle of the tile, with the point mapped from the tile to the
    // window's scene. Unlike a signal sent by name, it also proves that the tile receives the
    // press.
    QTest::mouseClick(shown.window.Window.get(), Qt::LeftButton, {},
                      record->mapToScene(QPointF(record->width() / 2, record->height() / 2)).toPoint());
    shown.window.ProcessEvents();
    EXPECT_EQ(sound->DisplayNumber(), QStringLiteral("1"));
    EXPECT_EQ(marked(), QStringList{"recordMark"});
    // A tag by number works as by name.
    QMetaObject::invokeMethod(shown.view, "choose", Q_ARG(QVariant, QStringLiteral("2")));
    shown.window.ProcessEvents();
    // The text "2" is the stored form of Attach, so the mark must move from the record tile to the
    // attach tile.
    EXPECT_EQ(marked(), QStringList{"attachMark"});
    EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-sound.png"))));
}

TEST_F(ToolbarOptionEditorsTest, PartialEraseIsWrittenAtOnceAndExactlyOneButtonIsChecked)
{
    auto eraser = Tool(KvPdfToolType::Eraser);
    eraser->SetIsPartialErase(false);
    auto editor = Editor<ToolbarPartialEraseViewModel>(ToolEditorKind::PartialErase, eraser);
    EXPECT_FALSE(editor->IsPartialErase());
    // No events are processed between the command and the check, so the write must happen inside
    // Execute and not in a queued call.
    editor->SetIsPartialEraseCommand.Execute(true);
    EXPECT_TRUE(eraser->IsPartialErase()) << "at once";
    // Puts the tool back to whole erasing behind the editor's back. This checks that the editor
    // follows, and gives the view opened next a known start.
    eraser->SetIsPartialErase(false);
    EXPECT_FALSE(editor->IsPartialErase());

    ShownEditor shown(ToolEditorKind::PartialErase, editor);
    ASSERT_TRUE(shown.view);
    const auto checked = [&](const char* name) { return shown.Find(QString::fromLatin1(name))->property("checked").toBool(); };
    // Both buttons are read before and after the click. With false the whole button is checked
    // alone, with true the partial one, so the pair must swap together.
    EXPECT_TRUE(checked("wholeEraseButton"));
    EXPECT_FALSE(checked("partialEraseButton"));
    QMetaObject::invokeMethod(shown.Find(QStringLiteral("partialEraseButton")), "clicked");
    shown.window.ProcessEvents();
    EXPECT_TRUE(eraser->IsPartialErase());
    EXPECT_FALSE(checked("wholeEraseButton"));
    EXPECT_TRUE(checked("partialEraseButton"));
    EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-eraser.png"))));
}

TEST_F(ToolbarOptionEditorsTest, ThePanelBuildsTheseEditorsForTheirTools)
{
    struct Case
    {
        KvPdfToolType type;
        // The complete set of editors for the tool: a kind that is not listed here must be absent
        // from the panel.
        std::vector<ToolEditorKind> kinds;
    };
    const Case cases[] = {
        {KvPdfToolType::TextInsert, {ToolEditorKind::Text}},
        {KvPdfToolType::Callout, {ToolEditorKind::Text, ToolEditorKind::Fill}},
        {KvPdfToolType::Pen1,
         {ToolEditorKind::PenStyle, ToolEditorKind::InkToLine, ToolEditorKind::InkPressure, ToolEditorKind::Stroke}},
        {KvPdfToolType::HighlightPen, {ToolEditorKind::InkToLine, ToolEditorKind::Stroke}},
        {KvPdfToolType::Eraser, {ToolEditorKind::PartialErase, ToolEditorKind::Thickness}},
        {KvPdfToolType::Link, {ToolEditorKind::Hyperlink}},
        {KvPdfToolType::SoundInsert, {ToolEditorKind::Sound}},
    };
    // One panel serves all the cases, so each switch must also drop what the tool before it
    // needed. Going from Callout to Pen1, for example, Text and Fill must go and the four pen
    // editors must appear.
    auto panel = std::make_shared<ToolbarEditViewModel>(uiThread, ui, tools, factories);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ui->SetCurrentTool(Tool(c.type));
        // Lets work queued by the change of tool finish before the panel's editors are looked at.
        DrainToolbarEvents();
        // Goes through all kinds from 0 up to the count, not only the expected ones, so an editor
        // too many fails as surely as one too few.
        for (int i = 0; i < kToolEditorKindCount; ++i) {
            const auto kind = static_cast<ToolEditorKind>(i);
            const bool expected = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
            EXPECT_EQ(static_cast<bool>(panel->Editor(kind)), expected) << ToolbarEditViewModel::EditorPropertyName(kind).toStdString();
        }
    }
    panel->Dispose();
}

TEST_F(ToolbarOptionEditorsTest, ShowingAToolValueBeyondTheBoxsRangeRewroteTheTool)
{
    // Each box holds a narrower range than the tool; opening the editor
    // over such a value must leave the tool as it was, and a typed value
    // still goes in.
    const struct
    {
        const char* name;
        ToolEditorKind kind;
        KvPdfToolType type;
        const char* box;
        // The thickness given to the tool before the editor opens, chosen outside what the box
        // accepts.
        float stored;
        // A size inside the range of each box used here, to show that normal input still reaches
        // the tool.
        double typed;
    } cases[] = {
        {"eraser above", ToolEditorKind::Thickness, KvPdfToolType::Eraser, "thicknessBox", 150.0f, 20.0},
        {"outline above", ToolEditorKind::Stroke, KvPdfToolType::ShapeRectangle, "thicknessBox", 150.0f, 20.0},
        {"text below", ToolEditorKind::Text, KvPdfToolType::TextInsert, "fontSizeBox", 0.5f, 20.0},
        {"text above", ToolEditorKind::Text, KvPdfToolType::TextInsert, "fontSizeBox", 500.0f, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tool = Tool(c.type);
        // The text cases use the thickness as well, because a text tool keeps its font size there.
        tool->SetThickness(Shared::Types::Numerics::UFloat(c.stored));
        // The factories are indexed by editor kind and the kinds differ between cases, so the
        // result is used through the common editor type. A failed cast gives null, which the next
        // line catches.
        auto editor = std::dynamic_pointer_cast<ToolEditorViewModel>(factories[c.kind](tool));
        ASSERT_TRUE(editor);
        ShownEditor shown(c.kind, editor, static_cast<int>(c.type));
        ASSERT_TRUE(shown.view);
        auto* box = shown.Find(QString::fromLatin1(c.box));
        ASSERT_TRUE(box);
        // Shows that the case really tests something: if the box could display the stored 150 or
        // 0.5 unchanged, the check on the tool below would say nothing about clamping.
        EXPECT_NE(box->property("value").toDouble(), static_cast<double>(c.stored)) << "the box shows its bound";
        EXPECT_FLOAT_EQ(tool->Thickness().Value(), c.stored);

        box->setProperty("value", c.typed);
        shown.window.ProcessEvents();
        EXPECT_FLOAT_EQ(tool->Thickness().Value(), static_cast<float>(c.typed));
        // Releases the editor before the next case makes another.
        editor->Dispose();
    }
}

} // namespace
} // namespace toolbar_option_editors_test
} // namespace Kestrova::Views::Toolbar::Testing
