#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

namespace Kestrova::Views::Parts::ContextMenus {

class IEditablePropertyVM;
class FontVM;
class FontPanel;
class FontStyleVM;
class FontStylePanel;
class ColorSwatchVM;
class ColorSwatchPanel;
class SizeVM;
class SizePanel;
class StrokeStyleVM;
class StrokeStylePanel;
class LineEndStartStyleVM;
class LineEndStartStylePanel;
class LineEndEndStyleVM;
class LineEndEndStylePanel;
class BorderStyleVM;
class BorderStylePanel;
class LinePatternVM;
class LinePatternStylePanel;
class HorizontalAlignmentVM;
class HorizontalAlignmentPanel;
class VerticalAlignmentVM;
class VerticalAlignmentPanel;

// A panel attached to its view model: the view model hears the panel's
// input, the panel shows the view model's values, each copied when it
// changes (so a flag the panel cleared itself stays cleared until the view
// model's own changes). Ends with the object, which detaches the view
// model; both must outlive it.
class PropertyPanelBinding
{
public:
    PropertyPanelBinding() = default;
    PropertyPanelBinding(FontVM& viewModel, FontPanel& panel);
    PropertyPanelBinding(FontStyleVM& viewModel, FontStylePanel& panel);
    // Copies IsAvailableOpacity once; the opacity shows in percent.
    PropertyPanelBinding(ColorSwatchVM& viewModel, ColorSwatchPanel& panel);
    // Limits first, so the new size arrives inside them.
    PropertyPanelBinding(SizeVM& viewModel, SizePanel& panel);
    PropertyPanelBinding(StrokeStyleVM& viewModel, StrokeStylePanel& panel);
    PropertyPanelBinding(LineEndStartStyleVM& viewModel, LineEndStartStylePanel& panel);
    PropertyPanelBinding(LineEndEndStyleVM& viewModel, LineEndEndStylePanel& panel);
    PropertyPanelBinding(BorderStyleVM& viewModel, BorderStylePanel& panel);
    PropertyPanelBinding(LinePatternVM& viewModel, LinePatternStylePanel& panel);
    // The mixed flag is not shown.
    PropertyPanelBinding(HorizontalAlignmentVM& viewModel, HorizontalAlignmentPanel& panel);
    PropertyPanelBinding(VerticalAlignmentVM& viewModel, VerticalAlignmentPanel& panel);
    PropertyPanelBinding(PropertyPanelBinding&& other) noexcept;
    PropertyPanelBinding& operator=(PropertyPanelBinding&& other) noexcept;
    ~PropertyPanelBinding();

private:
    void Release();

    IEditablePropertyVM* _viewModel = nullptr;
    ::Kestrova::Shared::Types::Framework::EventConnection _values;
};

// The panels' types for their markup, under "Kestrova.Components".
void RegisterPropertyPanelTypes(const char* uri);

} // namespace Kestrova::Views::Parts::ContextMenus
