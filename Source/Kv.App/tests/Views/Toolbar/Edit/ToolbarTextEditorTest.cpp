/*
 * These tests cover the toolbar's text editor: font, size, weight, decorations, alignment and the
 * limits that apply while a cloud document is shown. Values are set on the tool and read from the
 * editor, and the other way round, with recorded change names used where a write or announcement
 * must or must not happen. The editor also depends on the shown document, and its check of a new
 * document host is queued, so events are drained before the enabled flags are read after a direct
 * host change. The last test walks through the QML view in one long session, where each step
 * starts from the font, weight and document left by the step before.
 */
#include "ToolOptionEditorsFixture.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditTextViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QTest>

namespace Kestrova::Views::Toolbar::Testing {
namespace toolbar_text_editor_test {

namespace {

using namespace Edit;
using Shared::Types::Geometry::Enumerations::FontStyle;
using Shared::Types::Geometry::Enumerations::FontWeight;
using Shared::Types::Geometry::Enumerations::HorizontalAlignment;
using Shared::Types::Geometry::Enumerations::TextDecoration;
using Shared::Types::Geometry::Enumerations::VerticalAlignment;
using Shared::Types::Numerics::UFloat;

// Adds to the fixture only a shorter way to make a text editor.
class ToolbarTextEditorTest : public ToolOptionEditorsFixture
{
protected:
    // Builds the editor through the fixture's helper for the Text kind and returns it as its
    // concrete type, so the tests can call its own members without a cast.
    std::shared_ptr<ToolbarEditTextViewModel> Text(const ToolPointer& tool)
    {
        return Editor<ToolbarEditTextViewModel>(ToolEditorKind::Text, tool);
    }
};

TEST_F(ToolbarTextEditorTest, DecorationsCombineIntoTheToolsFlagsAndFollowItBack)
{
    auto tool = Tool(KvPdfToolType::TextInsert);
    auto text = Text(tool);
    text->SetIsUnderline(true);
    text->SetIsStrikethrough(true);
    // The two decorations are separate flags that add up to 3. Clearing underline afterwards must
    // take out that one flag only and leave Linethrough.
    EXPECT_EQ(static_cast<int>(tool->TextDecoration()), 3);
    text->SetIsUnderline(false);
    EXPECT_EQ(tool->TextDecoration(), TextDecoration::Linethrough);
    text->SetIsItalic(true);
    EXPECT_EQ(tool->FontStyle(), FontStyle::Italic);

    // A single change on the tool from Linethrough to Underline has to turn one of the editor's
    // flags on and the other off.
    tool->SetTextDecoration(TextDecoration::Underline);
    EXPECT_TRUE(text->IsUnderline());
    EXPECT_FALSE(text->IsStrikethrough());
    tool->SetFontStyle(FontStyle::Normal);
    EXPECT_FALSE(text->IsItalic());
}

TEST_F(ToolbarTextEditorTest, TheWeightBoxAndTheBoldToggleFollowEachOther)
{
    auto tool = Tool(KvPdfToolType::TextInsert);
    auto text = Text(tool);
    // The rest of the test relies on starting from Normal, so it stops here if the tool begins
    // with another weight.
    ASSERT_EQ(text->SelectedFontWeight(), FontWeight::Normal);
    // The box offers two weights only, which is why a single toggle can stand for the whole
    // choice.
    EXPECT_EQ(text->FontWeightList(), (QList<FontWeight>{FontWeight::Normal, FontWeight::Bold}));

    text->SetSelectedFontWeight(FontWeight::Bold);
    EXPECT_TRUE(text->IsBold()) << "Bold in the box checks the toggle";
    EXPECT_EQ(tool->FontWeight(), FontWeight::Bold);

    // The toggle has just been checked by the box, not by a user. Clearing it must work all the
    // same and take the box and the tool back to Normal.
    text->SetIsBold(false);
    EXPECT_EQ(text->SelectedFontWeight(), FontWeight::Normal) << "clearing the toggle gives Normal";
    EXPECT_EQ(tool->FontWeight(), FontWeight::Normal);

    // Bold is chosen before the weight is emptied, so a fallback to a fixed Normal would not pass
    // for a value taken from the toggle.
    text->SetIsBold(true);
    EXPECT_EQ(tool->FontWeight(), FontWeight::Bold);
    // An empty weight is set from the toggle.
    text->SetSelectedFontWeight(std::nullopt);
    EXPECT_EQ(text->SelectedFontWeight(), FontWeight::Bold);
    EXPECT_EQ(tool->FontWeight(), FontWeight::Bold);

    // Elsewhere: both follow, nothing is written back.
    const auto names = Names(*tool, [&] { tool->SetFontWeight(FontWeight::Normal); });
    // The names are recorded on the tool, which goes from Bold to Normal. Exactly one entry means
    // that the editor, while updating its box and toggle, made no further announced change to the
    // tool.
    EXPECT_EQ(names, QList<QString>{QStringLiteral("FontWeight")});
    EXPECT_FALSE(text->IsBold());
    EXPECT_EQ(text->SelectedFontWeight(), FontWeight::Normal);
}

TEST_F(ToolbarTextEditorTest, TheAlignmentCommandsTakeOnlyExactNamesAndDefinedNumbers)
{
    struct Case
    {
        // The same text is sent to both alignment commands in each case.
        const char* parameter;
        // The number of the horizontal alignment the text stands for, or none if that command must
        // ignore it.
        std::optional<int> horizontal;
        // The same for the vertical command; the two differ where a name exists in only one of the
        // enums, such as "Left" or "Top".
        std::optional<int> vertical;
    };
    // Each starts from Right and Bottom; none means the command is ignored.
    const Case cases[] = {
        {"Left", 0, std::nullopt}, {"Center", 1, 1},          {"left", std::nullopt, std::nullopt},
        {"7", std::nullopt, std::nullopt}, {"-1", std::nullopt, std::nullopt}, {"0", 0, 0},
        {"Top", std::nullopt, 0}, {"", std::nullopt, std::nullopt},
    };
    auto tool = Tool(KvPdfToolType::Callout);
    auto text = Text(tool);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        // Right and Bottom both have the number 2, which no row names as its result. A command
        // that was ignored can therefore be told from one that took effect, whatever the row
        // before left behind.
        tool->SetHorizontalAlignment(HorizontalAlignment::Right);
        tool->SetVerticalAlignment(VerticalAlignment::Bottom);
        text->SetHorizontalAlignmentCommand.Execute(QString::fromLatin1(c.parameter));
        text->SetVerticalAlignmentCommand.Execute(QString::fromLatin1(c.parameter));
        // A row without an expected number falls back to 2, the value set at the start of the
        // round. For "Top" this gives 2 for the horizontal and 0 for the vertical.
        EXPECT_EQ(static_cast<int>(tool->HorizontalAlignment()), c.horizontal.value_or(2));
        EXPECT_EQ(static_cast<int>(tool->VerticalAlignment()), c.vertical.value_or(2));
        // The editor must agree with the tool after ignored commands too, not only after those
        // that were taken.
        EXPECT_EQ(text->HorizontalAlignment(), tool->HorizontalAlignment());
        EXPECT_EQ(text->VerticalAlignment(), tool->VerticalAlignment());
    }
    // A number from QML is its text.
    text->SetHorizontalAlignmentCommand.Execute(1);
    EXPECT_EQ(tool->HorizontalAlignment(), HorizontalAlignment::Center);
    // The previous command left Center, so the undefined 7 must change nothing.
    text->SetHorizontalAlignmentCommand.Execute(7);
    EXPECT_EQ(tool->HorizontalAlignment(), HorizontalAlignment::Center);
}

TEST_F(ToolbarTextEditorTest, StylesAndAlignmentAreOnOnlyForALocalDocumentAfterTheQueuedCheck)
{
    auto text = Text(Tool(KvPdfToolType::TextInsert));
    // Building the editor may queue a check. It is drained first so that the disabled state below
    // is the settled answer and not just the starting value.
    DrainToolbarEvents();
    EXPECT_FALSE(text->IsFontStyleEnabled()) << "no document is shown";
    EXPECT_FALSE(text->IsAlignmentEnabled());

    display->SetDocumentHost(std::make_shared<ToolbarHost>(false));
    // The flag must still be false here, as the new host is only looked at when the queued work
    // runs. Code that reads the flags straight after changing the host gets the old answer.
    EXPECT_FALSE(text->IsFontStyleEnabled()) << "the check is queued, not run at once";
    DrainToolbarEvents();
    EXPECT_TRUE(text->IsFontStyleEnabled());
    EXPECT_TRUE(text->IsAlignmentEnabled());

    // Switches between a cloud document, which turns both flags off, and a local one, which turns
    // them on again.
    ShowDocument(true);
    EXPECT_FALSE(text->IsFontStyleEnabled());
    EXPECT_FALSE(text->IsAlignmentEnabled());
    ShowDocument(false);
    EXPECT_TRUE(text->IsFontStyleEnabled());
    EXPECT_TRUE(text->IsAlignmentEnabled());

    // No host keeps what was shown last.
    display->SetDocumentHost(nullptr);
    // The flags were on for the local document and must stay on: losing the host is not treated as
    // showing a cloud document.
    DrainToolbarEvents();
    EXPECT_TRUE(text->IsFontStyleEnabled());

    // A new editor over a shown cloud document starts disabled and stays so.
    ShowDocument(true);
    auto second = Text(Tool(KvPdfToolType::TextInsert));
    DrainToolbarEvents();
    EXPECT_FALSE(second->IsFontStyleEnabled());

    // Released editors stop following; a check already queued ends quietly.
    display->SetDocumentHost(std::make_shared<ToolbarHost>(false));
    // The order is the point: the new local host queues a check for both editors, they are
    // released, and only then does the queue run. Both were disabled and the local document would
    // have enabled them, so false shows that the late check had no effect.
    second->Dispose();
    text->Dispose();
    DrainToolbarEvents();
    EXPECT_FALSE(second->IsFontStyleEnabled());
    EXPECT_FALSE(text->IsFontStyleEnabled());
}

TEST_F(ToolbarTextEditorTest, AnEmptyFontSelectsTheToolsFontOrArial)
{
    auto tool = Tool(KvPdfToolType::TextInsert);
    // The tool starts with no family, so the font shown has to come from the editor's own
    // fallback.
    tool->SetFontFamily(std::nullopt);
    auto text = Text(tool);
    ASSERT_TRUE(text->FontFamily());
    EXPECT_EQ(text->FontFamily()->FontName, QStringLiteral("Arial")) << "the default family, as its PDF name";
    // The fallback is only shown. The tool keeps its empty family, so opening the editor does not
    // change what would be saved.
    EXPECT_FALSE(tool->FontFamily()) << "construction writes nothing";

    // Emptying the choice while the tool has no family either leads to the same default again.
    text->SetFontFamily(std::nullopt);
    ASSERT_TRUE(text->FontFamily());
    EXPECT_EQ(text->FontFamily()->FontName, QStringLiteral("Arial"));

    // A chosen font: the tool gets the family its name stands for.
    auto verdana = fonts->GetFontByName(QStringLiteral("Verdana"));
    // The lookup can come back empty, so it is checked before the font is handed to the editor.
    ASSERT_TRUE(verdana);
    text->SetFontFamily(verdana);
    EXPECT_EQ(tool->FontFamily(), QStringLiteral("Verdana"));
    text->SetFontFamily(fonts->GetFontByName(QStringLiteral("Arial")));
    // The shown name and the stored family can differ: choosing the font shown as Arial stores
    // "Liberation Sans", whereas Verdana is stored under its own name.
    EXPECT_EQ(tool->FontFamily(), QStringLiteral("Liberation Sans")) << "the default style's name is the real default";

    // With Verdana on the tool the two fallbacks differ, so the empty choice below shows that the
    // tool's font is tried before the default.
    tool->SetFontFamily(QStringLiteral("Verdana"));
    EXPECT_EQ(text->FontFamily()->FontName, QStringLiteral("Verdana"));
    text->SetFontFamily(std::nullopt);
    ASSERT_TRUE(text->FontFamily());
    EXPECT_EQ(text->FontFamily()->FontName, QStringLiteral("Verdana")) << "the tool's font";

    // A family the catalogue does not know shows the default.
    tool->SetFontFamily(QStringLiteral("No Such Family"));
    // An unknown family on the tool must not leave the editor without a font, and what it showed
    // before, Verdana, must not linger.
    ASSERT_TRUE(text->FontFamily());
    EXPECT_EQ(text->FontFamily()->FontName, QStringLiteral("Arial"));
}

TEST_F(ToolbarTextEditorTest, SizeFourteenWritesTheThicknessAndTheNumber)
{
    auto tool = Tool(KvPdfToolType::TextInsert);
    auto text = Text(tool);
    // One size is kept in two places on the tool: 14 as the thickness and "14", without decimals,
    // as the display number. Both must be written together.
    text->SetFontSize(14.0f);
    EXPECT_FLOAT_EQ(tool->Thickness().Value(), 14.0f);
    EXPECT_EQ(tool->DisplayNumber(), QStringLiteral("14"));
    // A negative size is refused without an exception reaching the caller, and the old 14 stays in
    // both the tool and the editor.
    EXPECT_NO_THROW(text->SetFontSize(-2.0f));
    EXPECT_FLOAT_EQ(tool->Thickness().Value(), 14.0f);
    EXPECT_FLOAT_EQ(text->FontSize(), 14.0f) << "a refused size shows the tool's again";
    tool->SetThickness(UFloat(9.0f));
    EXPECT_FLOAT_EQ(text->FontSize(), 9.0f);

    // The editor works in whole percents and the tool in proportions, so 40 becomes 0.4.
    text->SetOpacity(40);
    EXPECT_FLOAT_EQ(tool->Opacity().Value(), 0.4f);
    text->SetColor(QColor(1, 2, 3));
    EXPECT_EQ(tool->Color(), ColorComponents(1, 2, 3));
}

TEST_F(ToolbarTextEditorTest, AFontTheCloudCannotKeepIsMarkedReplacedInACloudDocument)
{
    const Font verdana = UncompatibleFont();
    auto tool = Tool(KvPdfToolType::TextInsert);
    // The tool gets the font before the editor is built, so only the kind of document changes in
    // the first half of the test.
    tool->SetFontFamily(verdana.FontName);
    auto text = Text(tool);
    // A local document comes first. The font counts as replaced only in the cloud, so the switch
    // below is a real change with something to announce.
    ShowDocument(false);
    EXPECT_FALSE(text->IsFontFamilyReplaced());
    EXPECT_EQ(text->FontFamilyReplacement(), QString());

    // The recording covers only the switch of document. The font is untouched, so both names must
    // be announced because of the document alone.
    const auto names = Names(*text, [&] { ShowDocument(true); });
    EXPECT_TRUE(names.contains(QStringLiteral("IsFontFamilyReplaced")));
    EXPECT_TRUE(names.contains(QStringLiteral("FontFamilyReplacement")));
    EXPECT_TRUE(text->IsFontFamilyReplaced());
    EXPECT_EQ(text->FontFamilyReplacement(), QStringLiteral("(replaced with Arial)"));

    // A font the cloud keeps is not replaced; the change is announced.
    const auto again = Names(*text, [&] { tool->SetFontFamily(QStringLiteral("Arial")); });
    EXPECT_TRUE(again.contains(QStringLiteral("FontFamilyReplacement")));
    // The cloud document is still shown, so only the new font can have cleared the mark. The text
    // goes back to empty with it.
    EXPECT_FALSE(text->IsFontFamilyReplaced());
    EXPECT_EQ(text->FontFamilyReplacement(), QString());
}

TEST_F(ToolbarTextEditorTest, BuildingReadsTheToolWritesNothingAndOffersAllFontsInOneGroup)
{
    auto callout = Tool(KvPdfToolType::Callout);
    // Bold, Linethrough and Right are set first so that the new editor has noticeable values to
    // read. Writing its own starting values to the tool during construction would show up as
    // changes.
    callout->SetFontWeight(FontWeight::Bold);
    callout->SetTextDecoration(TextDecoration::Linethrough);
    callout->SetHorizontalAlignment(HorizontalAlignment::Right);
    // Declared outside the recording so that the editor lives on after it and can be examined
    // below.
    std::shared_ptr<ToolbarEditTextViewModel> text;
    // The names are recorded on the callout while the editor is being built, and the list must
    // come out empty.
    const auto changes = Names(*callout, [&] { text = Text(callout); });
    EXPECT_TRUE(changes.isEmpty()) << changes.join(u',').toStdString();
    EXPECT_TRUE(text->IsVerticalAlignmentSupported());
    EXPECT_TRUE(text->IsBold());
    EXPECT_EQ(text->SelectedFontWeight(), FontWeight::Bold);
    EXPECT_TRUE(text->IsStrikethrough());
    EXPECT_EQ(text->HorizontalAlignment(), HorizontalAlignment::Right);
    // The callout supports vertical alignment and the plain text tool does not, so the answer
    // depends on the type of tool.
    EXPECT_FALSE(Text(Tool(KvPdfToolType::TextInsert))->IsVerticalAlignmentSupported());

    ASSERT_EQ(text->Fonts().size(), 1u);
    const auto& group = text->Fonts().front();
    EXPECT_EQ(group.Key(), Enumerations::FontGroupType::All);
    // The sizes must match before the loop runs, because it uses the same index for the group and
    // for the font service's list.
    ASSERT_EQ(group.Fonts().size(), fonts->GetAllFonts().size());
    // Compares position by position, so the group must keep the service's order as well as its
    // contents.
    for (size_t i = 0; i < group.Fonts().size(); ++i) {
        EXPECT_EQ(group.Fonts()[i].FontName, fonts->GetAllFonts()[i].FontName);
        EXPECT_EQ(group.Fonts()[i].Group, Enumerations::FontGroupType::All);
    }

    // Services are checked in order.
    using Shared::Diagnostics::ArgumentNullException;
    // Runs a constructor and returns the parameter name from the exception, or "none" if nothing
    // is thrown. A missing check then fails as a readable difference between two names.
    const auto name = [&](auto make) -> std::string {
        try {
            make();
        } catch (const ArgumentNullException& e) {
            return e.ParamName().toStdString();
        }
        return "none";
    };
    auto tool = Tool(KvPdfToolType::TextInsert);
    // All four services are null here, so the name reported is that of the one checked first. The
    // calls after it leave out one service at a time and must name exactly that one.
    EXPECT_EQ(name([&] { ToolbarEditTextViewModel(nullptr, nullptr, nullptr, nullptr, tool); }), "textInputUiContainer");
    EXPECT_EQ(name([&] { ToolbarEditTextViewModel(textBoxes, nullptr, fonts, display, tool); }), "uiThreadService");
    EXPECT_EQ(name([&] { ToolbarEditTextViewModel(textBoxes, uiThread, nullptr, display, tool); }), "fontService");
    EXPECT_EQ(name([&] { ToolbarEditTextViewModel(textBoxes, uiThread, fonts, nullptr, tool); }), "documentHostDisplay");
}

TEST_F(ToolbarTextEditorTest, TheViewChoosesAFontInTheFlyoutAndDisablesStylesInTheCloud)
{
    auto tool = Tool(KvPdfToolType::Callout);
    tool->SetColor(ColorComponents(0x20, 0x40, 0xC0));
    // Arial is set before the view opens because the name text and the selected row are both
    // compared with it later.
    tool->SetFontFamily(QStringLiteral("Arial"));
    auto text = Text(tool);
    // The document must be local for the first part, as the font button is hidden while a cloud
    // document is shown.
    ShowDocument(false);
    ShownEditor shown(ToolEditorKind::Text, text);
    ASSERT_TRUE(shown.view);
    shown.window.ProcessEvents();

    EXPECT_TRUE(shown.Find(QStringLiteral("fontButton"))->isVisible());
    EXPECT_FALSE(shown.Find(QStringLiteral("compatibilityNotice"))->isVisible());
    EXPECT_EQ(shown.Find(QStringLiteral("fontNameText"))->property("text").toString(), QStringLiteral("Arial"));
    EXPECT_TRUE(shown.Find(QStringLiteral("TopAlignRadioButton"))->isVisible()) << "a callout aligns vertically";

    // The flyout lists all fonts; a row is drawn in its own family, a
    // symbol font's in Arial.
    QMetaObject::invokeMethod(shown.Find(QStringLiteral("fontButton")), "clicked");
    shown.window.ProcessEvents();
    auto* flyout = shown.FindAnywhere(QStringLiteral("_pageFlyout"));
    ASSERT_TRUE(flyout);
    // A Qt popup counts as visible once it starts to open and as opened when its transition is
    // over, so either is accepted.
    ASSERT_TRUE(flyout->property("opened").toBool() || flyout->property("visible").toBool());
    auto* list = qobject_cast<QQuickItem*>(shown.FindAnywhere(QStringLiteral("fontList")));
    ASSERT_TRUE(list);
    // The number of rows is fixed here, so it has to change along with the catalogue's number of
    // fonts.
    EXPECT_EQ(list->property("count").toInt(), 218);
    // From here to the end of the test this name hides the fixture's document display. Use
    // ShowDocument to change the document, as done below.
    QVariant display;
    // A map with just the name and the symbol flag is enough for the view's function. The flag
    // decides: Symbol is drawn in Arial, while Verdana, with the flag off, keeps its own name.
    QVariantMap symbol{{QStringLiteral("FontName"), QStringLiteral("Symbol")}, {QStringLiteral("IsSymbolBased"), true}};
    QMetaObject::invokeMethod(shown.view, "getDisplayFont", Q_RETURN_ARG(QVariant, display), Q_ARG(QVariant, symbol));
    EXPECT_EQ(display.toString(), QStringLiteral("Arial"));
    QVariantMap plain{{QStringLiteral("FontName"), QStringLiteral("Verdana")}, {QStringLiteral("IsSymbolBased"), false}};
    QMetaObject::invokeMethod(shown.view, "getDisplayFont", Q_RETURN_ARG(QVariant, display), Q_ARG(QVariant, plain));
    EXPECT_EQ(display.toString(), QStringLiteral("Verdana"));
    // Finds a font's place in the catalogue, or -1 if it is not there. It can be used as a row
    // number because the list shows the fonts in the same order.
    const auto indexOf = [&](const QString& name) {
        const auto& all = fonts->GetAllFonts();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].FontName == name)
                return static_cast<int>(i);
        }
        return -1;
    };
    EXPECT_EQ(list->property("currentIndex").toInt(), indexOf(QStringLiteral("Arial"))) << "the current font is selected";

    // A row clicked while open writes the font and closes the flyout.
    const int verdana = indexOf(QStringLiteral("Verdana"));
    // A font that is missing would give -1, which is no valid row to scroll to.
    ASSERT_GE(verdana, 0);
    // A QML list creates items only for rows near the visible part. The row is scrolled into view
    // and events are processed first, or itemAtIndex would have nothing to return.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, verdana), Q_ARG(int, 0));
    shown.window.ProcessEvents();
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, verdana));
    ASSERT_TRUE(row);
    QMetaObject::invokeMethod(row, "clicked");
    shown.window.ProcessEvents();
    EXPECT_EQ(tool->FontFamily(), QStringLiteral("Verdana"));
    EXPECT_FALSE(flyout->property("visible").toBool()) << "the flyout closes";
    // A selection change while closed does nothing.
    QMetaObject::invokeMethod(shown.view, "onSelectionChanged", Q_ARG(QVariant, QVariant(QVariantList{symbol})));
    // The call above offered Symbol while the flyout was closed, so Verdana must still be the
    // tool's font. The cloud notice further down depends on it too.
    EXPECT_EQ(tool->FontFamily(), QStringLiteral("Verdana"));

    // Bold from the box checks the toggle; the toggle and alignment write.
    auto* bold = shown.Find(QStringLiteral("BoldToggleButton"));
    auto* weight = shown.Find(QStringLiteral("fontWeightBox"));
    // Sends the signal a combo box gives when the user picks a row. Row 1 is Bold, as the weights
    // are listed as Normal, Bold.
    QMetaObject::invokeMethod(weight, "activated", Q_ARG(int, 1));
    shown.window.ProcessEvents();
    EXPECT_EQ(tool->FontWeight(), FontWeight::Bold);
    EXPECT_TRUE(bold->property("checked").toBool());
    // Calling toggle changes the button without the signal that a user's press would send, so
    // toggled is sent separately, after the state has changed.
    QMetaObject::invokeMethod(bold, "toggle");
    QMetaObject::invokeMethod(bold, "toggled");
    shown.window.ProcessEvents();
    EXPECT_EQ(tool->FontWeight(), FontWeight::Normal);
    // The box goes back to row 0, Normal, although only the toggle was touched.
    EXPECT_EQ(weight->property("currentIndex").toInt(), 0);
    // The horizontal and the vertical button are clicked one after the other, and both must hold:
    // choosing one direction may not undo the other.
    QMetaObject::invokeMethod(shown.Find(QStringLiteral("CenterAlignRadioButton")), "clicked");
    QMetaObject::invokeMethod(shown.Find(QStringLiteral("BottomAlignRadioButton")), "clicked");
    shown.window.ProcessEvents();
    EXPECT_EQ(tool->HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(tool->VerticalAlignment(), VerticalAlignment::Bottom);
    EXPECT_TRUE(shown.Find(QStringLiteral("CenterAlignRadioButton"))->property("checked").toBool());
    EXPECT_FALSE(shown.Find(QStringLiteral("LeftAlignRadioButton"))->property("checked").toBool());

    // The size box writes the size.
    shown.Find(QStringLiteral("fontSizeBox"))->setProperty("value", 20.0);
    shown.window.ProcessEvents();
    // The font size box writes to the tool's thickness, where text tools keep their size.
    EXPECT_FLOAT_EQ(tool->Thickness().Value(), 20.0f);
    EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-text.png"))));

    // In the cloud: the notice with the replacement mark, everything off.
    ShowDocument(true);
    shown.window.ProcessEvents();
    // The button and the notice change places: the font can be chosen only locally, and in the
    // cloud the notice says what happens to it.
    EXPECT_FALSE(shown.Find(QStringLiteral("fontButton"))->isVisible());
    EXPECT_TRUE(shown.Find(QStringLiteral("compatibilityNotice"))->isVisible());
    EXPECT_TRUE(shown.Find(QStringLiteral("replacementIcon"))->isVisible());
    // Puts the tool's font, still Verdana from the flyout, before the replacement text of the
    // editor.
    EXPECT_EQ(shown.Find(QStringLiteral("fontReplacementText"))->property("text").toString(),
              QStringLiteral("Verdana (replaced with Arial)"));
    // Each control is tested on its own, and its name is added to the message so that a failure
    // tells which one was left enabled.
    for (const char* name : {"fontWeightBox", "BoldToggleButton", "ItalicToggleButton", "UnderlineToggleButton",
                             "StrikethroughToggleButton", "LeftAlignRadioButton", "CenterAlignRadioButton",
                             "RightAlignRadioButton", "TopAlignRadioButton", "VerticalCenterAlignRadioButton",
                             "BottomAlignRadioButton"}) {
        EXPECT_FALSE(shown.Find(QString::fromLatin1(name))->isEnabled()) << name;
    }
    EXPECT_TRUE(shown.Save(Artifact(QStringLiteral("tool-editor-text-cloud.png"))));

    // A text tool has no vertical alignment.
    ShownEditor plainText(ToolEditorKind::Text, Text(Tool(KvPdfToolType::TextInsert)));
    ASSERT_TRUE(plainText.view);
    // A cloud document is still shown at this point, so only visibility is checked for the new
    // view: the vertical buttons are left out for this tool, while the horizontal ones remain on
    // show.
    EXPECT_FALSE(plainText.Find(QStringLiteral("TopAlignRadioButton"))->isVisible());
    EXPECT_TRUE(plainText.Find(QStringLiteral("LeftAlignRadioButton"))->isVisible());
}

} // namespace
} // namespace toolbar_text_editor_test
} // namespace Kestrova::Views::Toolbar::Testing
