#pragma once

#include "Kv.App/FontGroup.h"
#include "Kv.App/Services/Fonts/Font.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditablePropertyVM.h"

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace Kestrova::Views::Parts::ContextMenus {

// The font list as its view model hears it: the user's choices only.
class IFontPanel
{
public:
    virtual ~IFontPanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<IFontPanel&, const ::Kestrova::Font&> UserInputTriggeredFontChange;
};

// The font family of the selected text annotations.
class FontVM final : public ::Kestrova::Shared::Foundation::NotifyBase, public IEditablePropertyVM
{
public:
    FontVM() = default;

    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetProperty(_title, value, "Title"); }
    // The selected annotations do not share one family; no view reads it.
    bool IsMultiAlignmentSelection() const { return _isMultiAlignmentSelection; }
    void SetIsMultiAlignmentSelection(bool value) { SetProperty(_isMultiAlignmentSelection, value, "IsMultiAlignmentSelection"); }
    const QString& SelectedFont() const { return _selectedFont; }
    void SetSelectedFont(const QString& value) { SetProperty(_selectedFont, value, "SelectedFont"); }
    const std::vector<::Kestrova::FontGroup>& Fonts() const { return _fonts; }
    void SetFonts(std::vector<::Kestrova::FontGroup> value);

    // Replaces a panel attached before.
    void AttachEventSource(IFontPanel& panel);
    // Does nothing when none was attached.
    void DetachEventSource() override;
    // A chosen font shows as selected and goes to FontChanged, also when it
    // was selected already.
    void OnUserInputTriggeredFontChange(IFontPanel& sender, const ::Kestrova::Font& font);

    std::function<void(const ::Kestrova::Font&)> FontChanged;

    // The row a list of these groups selects for a family: exact,
    // case-sensitive; -1 for none.
    static int IndexOf(const std::vector<::Kestrova::FontGroup>& groups, const QString& fontName);
    // The family a font's row is drawn in: symbol fonts in a readable one.
    static QString DisplayFamily(const ::Kestrova::Font& font);

private:
    QString _title;
    bool _isMultiAlignmentSelection = false;
    QString _selectedFont;
    std::vector<::Kestrova::FontGroup> _fonts;
    ::Kestrova::Shared::Types::Framework::EventConnection _eventSource;
};

// The four style toggles as their view model hears them.
class IFontStylePanel
{
public:
    virtual ~IFontStylePanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<IFontStylePanel&, bool> UserInputTriggeredBoldChange;
    ::Kestrova::Shared::Types::Framework::Event<IFontStylePanel&, bool> UserInputTriggeredItalicChange;
    ::Kestrova::Shared::Types::Framework::Event<IFontStylePanel&, bool> UserInputTriggeredUnderlineChange;
    ::Kestrova::Shared::Types::Framework::Event<IFontStylePanel&, bool> UserInputTriggeredStrikethroughChange;
};

// Bold, italic, underline and strikethrough of the selected text
// annotations; underline and strikethrough travel as one decoration.
class FontStyleVM final : public ::Kestrova::Shared::Foundation::NotifyBase, public IEditablePropertyVM
{
public:
    using TextDecoration = ::Kestrova::Shared::Types::Geometry::Enumerations::TextDecoration;

    FontStyleVM() = default;

    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetProperty(_title, value, "Title"); }
    bool IsMultiAlignmentSelection() const { return _isMultiAlignmentSelection; }
    void SetIsMultiAlignmentSelection(bool value) { SetProperty(_isMultiAlignmentSelection, value, "IsMultiAlignmentSelection"); }
    bool Bold() const { return _bold; }
    void SetBold(bool value) { SetProperty(_bold, value, "Bold"); }
    bool Italic() const { return _italic; }
    void SetItalic(bool value) { SetProperty(_italic, value, "Italic"); }
    bool Underline() const { return _underline; }
    void SetUnderline(bool value) { SetProperty(_underline, value, "Underline"); }
    bool Strikethrough() const { return _strikethrough; }
    void SetStrikethrough(bool value) { SetProperty(_strikethrough, value, "Strikethrough"); }

    void AttachEventSource(IFontStylePanel& panel);
    void DetachEventSource() override;
    void OnUserInputTriggeredBoldChange(IFontStylePanel& sender, bool value);
    void OnUserInputTriggeredItalicChange(IFontStylePanel& sender, bool value);
    void OnUserInputTriggeredUnderlineChange(IFontStylePanel& sender, bool value);
    void OnUserInputTriggeredStrikethroughChange(IFontStylePanel& sender, bool value);
    // The decoration the toggles show.
    TextDecoration GetTextDecoration() const;

    std::function<void(bool)> BoldChanged;
    std::function<void(bool)> ItalicChanged;
    std::function<void(TextDecoration)> TextDecorationChanged;

private:
    QString _title;
    bool _isMultiAlignmentSelection = false;
    bool _bold = false;
    bool _italic = false;
    bool _underline = false;
    bool _strikethrough = false;
    std::vector<::Kestrova::Shared::Types::Framework::EventConnection> _eventSource;
};

} // namespace Kestrova::Views::Parts::ContextMenus
