/*
 * Drives the font and font style view models without any markup. A bare panel object raises the
 * user input events, an attached view model takes them in, updates its own state and passes the
 * choice on through its callbacks. The tests compare both ends, the properties and the recorded
 * calls. Callbacks are set before an event is raised, and nothing may arrive after detaching.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus {
namespace font_panel_view_models_test {

namespace {

using TextDecoration = FontStyleVM::TextDecoration;

// Adds nothing to the interface. It only gives the tests an object whose inherited events they can
// raise.
class Panel final : public IFontPanel
{
};
class StylePanel final : public IFontStylePanel
{
};

// The catalogue as the pickers file it, in one group of all fonts.
std::vector<FontGroup> Catalogue()
{
    // Symbol is marked as a symbol font by its last value and stands between the others, so
    // Verdana has index 2.
    const std::vector<Font> fonts = {Font{QStringLiteral("Arial")}, Font{QStringLiteral("Symbol"), false, true},
                                     Font{QStringLiteral("Verdana")}};
    return {FontGroup(::Kestrova::Enumerations::FontGroupType::All, fonts)};
}

TEST(FontVM, AChosenFontIsSelectedAndReportedEvenWhenItWasAlready)
{
    FontVM vm;
    vm.SetFonts(Catalogue());
    // Starts on another font, so the first Symbol event is a real change and the second a plain
    // repeat.
    vm.SetSelectedFont(QStringLiteral("Verdana"));
    QStringList chosen;
    vm.FontChanged = [&chosen](const Font& font) { chosen.append(font.FontName); };
    Panel panel;
    vm.AttachEventSource(panel);
    panel.UserInputTriggeredFontChange.Raise(panel, Font{QStringLiteral("Symbol"), false, true});
    panel.UserInputTriggeredFontChange.Raise(panel, Font{QStringLiteral("Symbol"), false, true});
    EXPECT_EQ(vm.SelectedFont(), QStringLiteral("Symbol"));
    EXPECT_EQ(chosen, (QStringList{"Symbol", "Symbol"}));
    // Re-attaching does not double the reports; detached, nothing arrives.
    vm.AttachEventSource(panel);
    panel.UserInputTriggeredFontChange.Raise(panel, Font{QStringLiteral("Arial")});
    // Three and not four: attaching the same panel twice must leave one subscription.
    EXPECT_EQ(chosen.size(), 3);
    vm.DetachEventSource();
    panel.UserInputTriggeredFontChange.Raise(panel, Font{QStringLiteral("Verdana")});
    EXPECT_EQ(chosen.size(), 3);
}

TEST(FontVM, TheListSelectsByExactNameAndDrawsSymbolFontsReadably)
{
    const auto fonts = Catalogue();
    // The lookup is case sensitive, so "verdana" gives -1, as does an empty name.
    const std::pair<const char*, int> cases[] = {{"Arial", 0}, {"Verdana", 2}, {"verdana", -1}, {"", -1}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(FontVM::IndexOf(fonts, QString::fromLatin1(name)), index) << name;
    // Only the family used for drawing is replaced. The font keeps its own name for selection and
    // reports.
    EXPECT_EQ(FontVM::DisplayFamily(Font{QStringLiteral("Symbol"), false, true}), QStringLiteral("Arial"));
    EXPECT_EQ(FontVM::DisplayFamily(Font{QStringLiteral("Verdana")}), QStringLiteral("Verdana"));
}

TEST(FontStyleVM, UnderlineAndStrikethroughAreReportedTogether)
{
    // The first two values are the state before the press, the third says which toggle is pressed.
    // With underline on, pressing strikethrough reports both, the value 3. With only strikethrough
    // on, pressing it again reports None.
    struct Case
    {
        bool Underline;
        bool Strikethrough;
        bool PressUnderline;
        TextDecoration Reported;
    };
    const Case cases[] = {
        {true, false, false, static_cast<TextDecoration>(3)},
        {true, true, true, TextDecoration::Linethrough},
        {false, false, true, TextDecoration::Underline},
        {false, true, false, TextDecoration::None},
    };
    for (const auto& c : cases) {
        FontStyleVM vm;
        vm.SetUnderline(c.Underline);
        vm.SetStrikethrough(c.Strikethrough);
        std::vector<TextDecoration> reported;
        // Set after the starting state, so the single report counted below comes from the press.
        vm.TextDecorationChanged = [&reported](TextDecoration d) { reported.push_back(d); };
        StylePanel panel;
        vm.AttachEventSource(panel);
        if (c.PressUnderline)
            panel.UserInputTriggeredUnderlineChange.Raise(panel, !c.Underline);
        else
            panel.UserInputTriggeredStrikethroughChange.Raise(panel, !c.Strikethrough);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported.front(), c.Reported);
    }
}

TEST(FontStyleVM, BoldAndItalicGoToTheirOwnCallbacks)
{
    FontStyleVM vm;
    QStringList calls;
    vm.BoldChanged = [&calls](bool v) { calls.append(v ? "bold" : "not bold"); };
    vm.ItalicChanged = [&calls](bool v) { calls.append(v ? "italic" : "not italic"); };
    StylePanel panel;
    vm.AttachEventSource(panel);
    panel.UserInputTriggeredBoldChange.Raise(panel, true);
    panel.UserInputTriggeredItalicChange.Raise(panel, true);
    panel.UserInputTriggeredBoldChange.Raise(panel, false);
    // One list for both callbacks also proves their order.
    EXPECT_EQ(calls, (QStringList{"bold", "italic", "not bold"}));
    EXPECT_FALSE(vm.Bold());
    EXPECT_TRUE(vm.Italic());
    vm.DetachEventSource();
    panel.UserInputTriggeredBoldChange.Raise(panel, true);
    EXPECT_EQ(calls.size(), 3);
}

} // namespace

} // namespace font_panel_view_models_test
} // namespace Kestrova::Views::Parts::ContextMenus
