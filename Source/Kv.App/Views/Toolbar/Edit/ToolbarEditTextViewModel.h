#pragma once

#include "Kv.App/FontGroup.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QColor>
#include <QList>

#include <optional>
#include <vector>

namespace Kestrova {
class TextBoxUIContainer;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
class IDocumentHost;
}
namespace Kestrova::Services {
class IFontService;
class IUIThreadService;
}

namespace Kestrova::Views::Toolbar::Edit {

// The font, size, colour, opacity, weight, style, decorations and
// alignment of the two text tools. Text in a cloud document keeps neither
// styles nor alignment, so while the shown document is in the cloud (and
// until the first check of the shown document has run) they are disabled,
// and a font the cloud cannot keep is marked as replaced with Arial.
class ToolbarEditTextViewModel : public ToolEditorViewModel
{
public:
    using HorizontalAlignments = Shared::Types::Geometry::Enumerations::HorizontalAlignment;
    using VerticalAlignments = Shared::Types::Geometry::Enumerations::VerticalAlignment;
    using FontWeights = Shared::Types::Geometry::Enumerations::FontWeight;

    // Throws ArgumentNullException naming "tool", "textInputUiContainer",
    // "uiThreadService", "fontService" or "documentHostDisplay", in that
    // order; what the text container throws before the default text styles
    // are set.
    ToolbarEditTextViewModel(std::shared_ptr<TextBoxUIContainer> textInputUiContainer,
                             std::shared_ptr<Services::IUIThreadService> uiThreadService,
                             std::shared_ptr<Services::IFontService> fontService,
                             std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                             std::shared_ptr<KvPdfTool> tool, std::shared_ptr<AppData::IToolsState> toolsState = nullptr);
    ~ToolbarEditTextViewModel() override;

    QColor Color() const { return _color; }
    void SetColor(const QColor& value) { SetValue(_color, value, "Color"); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float value) { SetValue(_fontSize, value, "FontSize"); }
    int Opacity() const { return _opacity; }
    void SetOpacity(int value) { SetValue(_opacity, value, "Opacity"); }
    HorizontalAlignments HorizontalAlignment() const { return _horizontalAlignment; }
    void SetHorizontalAlignment(HorizontalAlignments value) { SetValue(_horizontalAlignment, value, "HorizontalAlignment"); }
    VerticalAlignments VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(VerticalAlignments value) { SetValue(_verticalAlignment, value, "VerticalAlignment"); }
    const std::optional<Font>& FontFamily() const { return _fontFamily; }
    // Fonts are the same when their names are.
    void SetFontFamily(std::optional<Font> value);
    bool IsBold() const { return _isBold; }
    void SetIsBold(bool value) { SetValue(_isBold, value, "IsBold"); }
    bool IsItalic() const { return _isItalic; }
    void SetIsItalic(bool value) { SetValue(_isItalic, value, "IsItalic"); }
    bool IsUnderline() const { return _isUnderline; }
    void SetIsUnderline(bool value) { SetValue(_isUnderline, value, "IsUnderline"); }
    bool IsStrikethrough() const { return _isStrikethrough; }
    void SetIsStrikethrough(bool value) { SetValue(_isStrikethrough, value, "IsStrikethrough"); }
    const std::optional<FontWeights>& SelectedFontWeight() const { return _selectedFontWeight; }
    void SetSelectedFontWeight(std::optional<FontWeights> value)
    {
        SetValue(_selectedFontWeight, value, "SelectedFontWeight");
    }
    const QList<FontWeights>& FontWeightList() const { return _fontWeights; }
    const std::vector<FontGroup>& Fonts() const { return _fonts; }
    bool IsVerticalAlignmentSupported() const { return _isVerticalAlignmentSupported; }
    bool IsFontStyleEnabled() const { return _isFontStyleEnabled; }
    bool IsAlignmentEnabled() const { return _isAlignmentEnabled; }
    // The font cannot be kept where styles are off (a cloud document).
    bool IsFontFamilyReplaced() const;
    // "(replaced with Arial)" while the font is replaced, else empty.
    QString FontFamilyReplacement() const;

    // Take an alignment's member name or its number as text; anything that
    // names no member is ignored.
    Shared::Foundation::RelayCommand<QVariant> SetHorizontalAlignmentCommand;
    Shared::Foundation::RelayCommand<QVariant> SetVerticalAlignmentCommand;
    void DoSetHorizontalAlignment(const QVariant& parameter);
    void DoSetVerticalAlignment(const QVariant& parameter);

    void SynchroniseFonts();
    // Follows the document the display shows; the cloud check is queued.
    void SynchroniseActiveDocumentHost();

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditTextViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;
    void OnDispose() override;

private:
    void SetIsFontStyleEnabled(bool value);
    void SetIsAlignmentEnabled(bool value) { SetValue(_isAlignmentEnabled, value, "IsAlignmentEnabled"); }
    void SynchroniseIsCloudDocument();
    void ReadFontFamily();
    void ReadDecorations();
    void WriteDecorations();
    void AnnounceReplacement();
    // The view's choice: a font row by its name, or none.
    void SetFontFamilyFromView(const QVariant& value);

    std::shared_ptr<TextBoxUIContainer> _textInputUiContainer;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::IFontService> _fontService;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    std::shared_ptr<AppData::UI::IDocumentHost> _activeHost;
    Shared::Types::Framework::EventConnection _displayChanged;
    Shared::Types::Framework::EventConnection _hostChanged;
    // Lets checks queued before Dispose end quietly; the token is never
    // reassigned, as a host may ask for a check from another thread.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    const std::weak_ptr<int> _aliveToken = _alive;

    QColor _color;
    float _fontSize = 0;
    int _opacity = 0;
    HorizontalAlignments _horizontalAlignment = HorizontalAlignments::Left;
    VerticalAlignments _verticalAlignment = VerticalAlignments::Top;
    std::optional<Font> _fontFamily;
    bool _isBold = false;
    bool _isItalic = false;
    bool _isUnderline = false;
    bool _isStrikethrough = false;
    std::optional<FontWeights> _selectedFontWeight;
    QList<FontWeights> _fontWeights;
    std::vector<FontGroup> _fonts;
    bool _isVerticalAlignmentSupported = false;
    bool _isFontStyleEnabled = false;
    bool _isAlignmentEnabled = false;
};

} // namespace Kestrova::Views::Toolbar::Edit
