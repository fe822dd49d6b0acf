/*
 * Holds one colour of the selection, its opacity and the flags that say how to show them. Writing
 * a property stores it through SetProperty; only the two user input handlers go on to call
 * ColorChanged or OpacityChanged. A value written from outside is therefore not taken for an edit.
 * A panel's input arrives between AttachEventSource and DetachEventSource.
 */
#pragma once

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditablePropertyVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelEventSource.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelInterfaces.h"

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Kestrova::Views::Parts::ContextMenus {

// Which colour of the selection a swatch pair edits; it also picks the
// panel that shows it.
enum class ColorSwatchTargetPropertyType : std::int32_t { Stroke = 0, Fill = 1, HighlightStroke = 2 };

// One colour of the selection with its opacity.
class ColorSwatchVM final : public ::Kestrova::Shared::Foundation::NotifyBase, public IEditablePropertyVM
{
public:
    using ColorComponents = ::Kestrova::Shared::Types::Color::ColorComponents;

    ColorSwatchVM() = default;

    // Set once, at creation; not observed.
    ColorSwatchTargetPropertyType TargetPropertyType() const { return _targetPropertyType; }
    // Raises no notification. EditAnnotationsView reads the value when it opens a panel, so a
    // later change does not move the colour to another panel.
    void SetTargetPropertyType(ColorSwatchTargetPropertyType value) { _targetPropertyType = value; }
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetProperty(_title, value, "Title"); }
    ColorComponents SelectedColor() const { return _selectedColor; }
    // Does not touch the mixed-colour flag; a caller that sets one definite colour clears the flag
    // itself.
    void SetSelectedColor(ColorComponents value) { SetProperty(_selectedColor, value, "SelectedColor"); }
    double SelectedOpacity() const { return _selectedOpacity; }
    // A fraction, where the panel counts in percent: 0.45 here is 45 there. The setter does not
    // check the range.
    void SetSelectedOpacity(double value) { SetProperty(_selectedOpacity, value, "SelectedOpacity"); }
    bool IsMultiColorSelection() const { return _isMultiColorSelection; }
    void SetIsMultiColorSelection(bool value) { SetProperty(_isMultiColorSelection, value, "IsMultiColorSelection"); }
    bool IsMultiOpacitySelection() const { return _isMultiOpacitySelection; }
    void SetIsMultiOpacitySelection(bool value)
    {
        SetProperty(_isMultiOpacitySelection, value, "IsMultiOpacitySelection");
    }
    bool IsTransparent() const { return _isTransparent; }
    // Independent of the opacity: nothing here sets one from the other.
    void SetIsTransparent(bool value) { SetProperty(_isTransparent, value, "IsTransparent"); }
    bool UseHighlightColors() const { return _useHighlightColors; }
    // Not derived from the target property, so HighlightStroke does not switch it on by itself.
    void SetUseHighlightColors(bool value) { SetProperty(_useHighlightColors, value, "UseHighlightColors"); }
    bool IsAvailableOpacity() const { return _isAvailableOpacity; }
    void SetIsAvailableOpacity(bool value) { SetProperty(_isAvailableOpacity, value, "IsAvailableOpacity"); }

    void AttachEventSource(IColorSwatchPanel& eventSource);
    // Part of the common interface, so a holder can release the panel without knowing which kind
    // of property this is.
    void DetachEventSource() override;
    IColorSwatchPanel* EventSource() const { return _eventSource.Panel(); }
    // Stores the colour, clears the mixed-colour flag, calls ColorChanged.
    void OnUserInputTriggeredColorChange(IColorSwatchPanel& sender, ColorComponents color);
    // Stores the opacity and calls OpacityChanged; the mixed-opacity flag
    // stays (the panel clears its own). An opacity that is no finite number
    // is dropped.
    void OnUserInputTriggeredOpacityChange(IColorSwatchPanel& sender, double opacity);

    // Called only for user input, after SelectedColor is stored and the mixed flag cleared. May
    // stay empty.
    std::function<void(ColorComponents)> ColorChanged;
    // Receives the opacity as the panel raised it, a fraction from 0 to 1. May stay empty.
    std::function<void(double)> OpacityChanged;

private:
    ColorSwatchTargetPropertyType _targetPropertyType = ColorSwatchTargetPropertyType::Stroke;
    QString _title;
    ColorComponents _selectedColor;
    // Fully opaque until set.
    double _selectedOpacity = 1.0;
    bool _isMultiColorSelection = false;
    bool _isMultiOpacitySelection = false;
    bool _isTransparent = false;
    bool _useHighlightColors = false;
    bool _isAvailableOpacity = true;
    // Declared last and so destroyed first, while the fields and callbacks its handlers use still
    // exist.
    PanelEventSource<IColorSwatchPanel> _eventSource;
};

} // namespace Kestrova::Views::Parts::ContextMenus
