/*
 * Carries the user's font and style choices from a panel to the callbacks set on a view model.
 * Attaching subscribes handlers to the panel's events and keeps the connections in _eventSource;
 * each handler stores the value through its setter and then calls its callback, if one is set. A
 * value set from elsewhere goes through the setter alone and reaches no callback, so filling in a
 * view model does not count as an edit.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"

namespace Kestrova::Views::Parts::ContextMenus {

void FontVM::SetFonts(std::vector<::Kestrova::FontGroup> value)
{
    _fonts = std::move(value);
    NotifyPropertyChanged("Fonts");
}

void FontVM::AttachEventSource(IFontPanel& panel)
{
    _eventSource = panel.UserInputTriggeredFontChange.Subscribe(
        [this](IFontPanel& sender, const ::Kestrova::Font& font) { OnUserInputTriggeredFontChange(sender, font); });
}

void FontVM::DetachEventSource()
{
    _eventSource = {};
}

void FontVM::OnUserInputTriggeredFontChange(IFontPanel&, const ::Kestrova::Font& font)
{
    SetSelectedFont(font.FontName);
    if (FontChanged)
        FontChanged(font);
}

// Counts across the groups as one flat list: with groups of two and three fonts, the first font of
// the second group is row 2. Of duplicate names the first wins.
int FontVM::IndexOf(const std::vector<::Kestrova::FontGroup>& groups, const QString& fontName)
{
    int index = 0;
    for (const auto& group : groups) {
        for (const auto& font : group) {
            if (font.FontName == fontName)
                return index;
            ++index;
        }
    }
    return -1;
}

QString FontVM::DisplayFamily(const ::Kestrova::Font& font)
{
    return font.IsSymbolBased ? QStringLiteral("Arial") : font.FontName;
}

void FontStyleVM::AttachEventSource(IFontStylePanel& panel)
{
    // Connections are appended below, so without this a second attach would keep the former
    // panel's four as well.
    _eventSource.clear();
    _eventSource.push_back(panel.UserInputTriggeredBoldChange.Subscribe(
        [this](IFontStylePanel& sender, bool value) { OnUserInputTriggeredBoldChange(sender, value); }));
    _eventSource.push_back(panel.UserInputTriggeredItalicChange.Subscribe(
        [this](IFontStylePanel& sender, bool value) { OnUserInputTriggeredItalicChange(sender, value); }));
    _eventSource.push_back(panel.UserInputTriggeredUnderlineChange.Subscribe(
        [this](IFontStylePanel& sender, bool value) { OnUserInputTriggeredUnderlineChange(sender, value); }));
    _eventSource.push_back(panel.UserInputTriggeredStrikethroughChange.Subscribe(
        [this](IFontStylePanel& sender, bool value) { OnUserInputTriggeredStrikethroughChange(sender, value); }));
}

void FontStyleVM::DetachEventSource()
{
    _eventSource.clear();
}

void FontStyleVM::OnUserInputTriggeredBoldChange(IFontStylePanel&, bool value)
{
    SetBold(value);
    if (BoldChanged)
        BoldChanged(value);
}

void FontStyleVM::OnUserInputTriggeredItalicChange(IFontStylePanel&, bool value)
{
    SetItalic(value);
    if (ItalicChanged)
        ItalicChanged(value);
}

void FontStyleVM::OnUserInputTriggeredUnderlineChange(IFontStylePanel&, bool value)
{
    SetUnderline(value);
    // Runs after the setter because the decoration is put together from the stored toggles;
    // strikethrough stays in it when only underline changes.
    if (TextDecorationChanged)
        TextDecorationChanged(GetTextDecoration());
}

void FontStyleVM::OnUserInputTriggeredStrikethroughChange(IFontStylePanel&, bool value)
{
    SetStrikethrough(value);
    if (TextDecorationChanged)
        TextDecorationChanged(GetTextDecoration());
}

FontStyleVM::TextDecoration FontStyleVM::GetTextDecoration() const
{
    // Neither toggle gives 0, both give the two flags combined.
    int flags = 0;
    if (_underline)
        flags |= static_cast<int>(TextDecoration::Underline);
    if (_strikethrough)
        flags |= static_cast<int>(TextDecoration::Linethrough);
    return static_cast<TextDecoration>(flags);
}

} // namespace Kestrova::Views::Parts::ContextMenus
