/*
 * Connects property view models to their panels in both directions and registers the panel types
 * for QML. A constructor first attaches the view model to the panel's events, then copies the view
 * model's values into the panel and subscribes to PropertyChanged for later copies. The shared
 * work is in BindPanelValues; a constructor supplies only the list of property names and the
 * setters they lead to. The resulting connection is kept in _values, so the copying lasts as long
 * as the binding holds it.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchPanel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotationsView.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizePanel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListPanels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPicker.h"

#include <QPointer>
#include <QtQml/qqml.h>

namespace Kestrova::Views::Parts::ContextMenus {

namespace {

// Copies the view model's values into the panel now (an empty name: all of
// them, in the copy's order) and on each change after.
template <typename VM, typename Panel, typename Copy>
::Kestrova::Shared::Types::Framework::EventConnection BindPanelValues(VM& viewModel, Panel& panel, Copy copy)
{
    // A QPointer turns null when the panel is destroyed, so a change raised after that copies
    // nothing. The view model needs no such guard here, since the handler is called by its own
    // event.
    const QPointer<Panel> target(&panel);
    VM* source = &viewModel;
    // Everything is captured by value because the handler lives on in the subscription after this
    // function returns. The inner test borrows the name, which is enough for the length of one
    // copy call. With the name "SelectedOpacity" just that branch runs; with an empty name all of
    // them do.
    const auto handler = [target, source, copy](const QString& name) {
        if (target)
            copy(*source, *target, [&name](const char* property) { return name.isEmpty() || name == QLatin1String(property); });
    };
    // Runs before subscribing, so the panel is filled even if the view model never raises a
    // change.
    handler(QString());
    return viewModel.PropertyChanged.Subscribe(handler);
}

} // namespace

PropertyPanelBinding::PropertyPanelBinding(ColorSwatchVM& viewModel, ColorSwatchPanel& panel) : _viewModel(&viewModel)
{
    // Listening starts before the values are copied. That relies on panels raising their events
    // only for user input; a setter that raised one would send the copied value back as an edit.
    viewModel.AttachEventSource(panel);
    // The names must match what the view model raises, letter for letter. A mismatch still
    // compiles and still fills the panel the first time, but later changes of that property no
    // longer reach it.
    _values = BindPanelValues(viewModel, panel, [](ColorSwatchVM& vm, ColorSwatchPanel& p, auto is) {
        if (is("SelectedColor"))
            p.SetSelectedColor(vm.SelectedColor());
        if (is("IsMultiColorSelection"))
            p.SetIsMultiColored(vm.IsMultiColorSelection());
        // The view model keeps opacity from 0 to 1 and the panel takes percent, so 0.25 arrives as
        // 25.
        if (is("SelectedOpacity"))
            p.SetColorOpacityPercentage(vm.SelectedOpacity() * 100.0);
        if (is("IsMultiOpacitySelection"))
            p.SetIsMultiOpacity(vm.IsMultiOpacitySelection());
    });
    // Outside the copy function, so a later PropertyChanged does not update it.
    panel.SetIsAvailableOpacity(viewModel.IsAvailableOpacity());
}

PropertyPanelBinding::PropertyPanelBinding(SizeVM& viewModel, SizePanel& panel) : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    // The order of the branches matters only in the first, complete pass. Later changes come one
    // name at a time, in the order the view model raises them.
    _values = BindPanelValues(viewModel, panel, [](SizeVM& vm, SizePanel& p, auto is) {
        if (is("MinSize"))
            p.SetMinSize(vm.MinSize());
        if (is("MaxSize"))
            p.SetMaxSize(vm.MaxSize());
        if (is("IsMultiSizeSelection"))
            p.SetIsMultiSize(vm.IsMultiSizeSelection());
        if (is("Size"))
            p.SetSize(vm.Size());
    });
}

PropertyPanelBinding::PropertyPanelBinding(StrokeStyleVM& viewModel, StrokeStylePanel& panel) : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    _values = BindPanelValues(viewModel, panel, [](StrokeStyleVM& vm, StrokeStylePanel& p, auto is) {
        if (is("SelectedStyle"))
            p.SetSelectedStyle(vm.SelectedStyle());
        if (is("IsMultiStyleSelection"))
            p.SetIsMultiStyle(vm.IsMultiStyleSelection());
    });
}

PropertyPanelBinding::PropertyPanelBinding(LineEndStartStyleVM& viewModel, LineEndStartStylePanel& panel)
    : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    // The start and end panels share the setter name SetSelectedLineEndStyle; what differs is the
    // view model property, StartLineEndStyle here and EndLineEndStyle for the other end.
    _values = BindPanelValues(viewModel, panel, [](LineEndStartStyleVM& vm, LineEndStartStylePanel& p, auto is) {
        if (is("StartLineEndStyle"))
            p.SetSelectedLineEndStyle(vm.StartLineEndStyle());
        if (is("IsMultiStyleSelection"))
            p.SetIsMultiStyle(vm.IsMultiStyleSelection());
    });
}

PropertyPanelBinding::PropertyPanelBinding(LineEndEndStyleVM& viewModel, LineEndEndStylePanel& panel)
    : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    _values = BindPanelValues(viewModel, panel, [](LineEndEndStyleVM& vm, LineEndEndStylePanel& p, auto is) {
        if (is("EndLineEndStyle"))
            p.SetSelectedLineEndStyle(vm.EndLineEndStyle());
        if (is("IsMultiStyleSelection"))
            p.SetIsMultiStyle(vm.IsMultiStyleSelection());
    });
}

PropertyPanelBinding::PropertyPanelBinding(BorderStyleVM& viewModel, BorderStylePanel& panel) : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    // Both the selection and the list of choices are followed, so the choices may change while the
    // panel is shown. No mixed flag is passed on.
    _values = BindPanelValues(viewModel, panel, [](BorderStyleVM& vm, BorderStylePanel& p, auto is) {
        if (is("SelectedBorderStyle"))
            p.SetSelectedStyle(vm.SelectedBorderStyle());
        if (is("BorderStyles"))
            p.SetBorderStyleItems(vm.BorderStyles());
    });
}

PropertyPanelBinding::PropertyPanelBinding(LinePatternVM& viewModel, LinePatternStylePanel& panel) : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    _values = BindPanelValues(viewModel, panel, [](LinePatternVM& vm, LinePatternStylePanel& p, auto is) {
        if (is("SelectedLinePattern"))
            p.SetSelectedStyle(vm.SelectedLinePattern());
        if (is("LinePatterns"))
            p.SetLinePatternItems(vm.LinePatterns());
    });
}

PropertyPanelBinding::PropertyPanelBinding(HorizontalAlignmentVM& viewModel, HorizontalAlignmentPanel& panel)
    : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    // The list of alignments is copied like a value, after the selection in the first pass.
    _values = BindPanelValues(viewModel, panel, [](HorizontalAlignmentVM& vm, HorizontalAlignmentPanel& p, auto is) {
        if (is("SelectedAlignment"))
            p.SetSelectedAlignment(vm.SelectedAlignment());
        if (is("Alignments"))
            p.SetAlignments(vm.Alignments());
    });
}

PropertyPanelBinding::PropertyPanelBinding(VerticalAlignmentVM& viewModel, VerticalAlignmentPanel& panel)
    : _viewModel(&viewModel)
{
    viewModel.AttachEventSource(panel);
    _values = BindPanelValues(viewModel, panel, [](VerticalAlignmentVM& vm, VerticalAlignmentPanel& p, auto is) {
        if (is("SelectedAlignment"))
            p.SetSelectedAlignment(vm.SelectedAlignment());
        if (is("Alignments"))
            p.SetAlignments(vm.Alignments());
    });
}

void RegisterPropertyPanelTypes(const char* uri)
{
    // The colour panel's picker.
    ColorPicker::Register();
    // The QML names add "Logic" to the class name, which leaves the plain name free for the markup
    // file: SizePanel.qml can build on SizePanelLogic. Renaming one of these strings breaks the
    // markup that uses it, and only when that markup loads.
    qmlRegisterType<ColorSwatchPanel>(uri, 1, 0, "ColorSwatchPanelLogic");
    qmlRegisterType<EditAnnotationsView>(uri, 1, 0, "EditAnnotationsViewLogic");
    qmlRegisterType<SizePanel>(uri, 1, 0, "SizePanelLogic");
    qmlRegisterType<StrokeStylePanel>(uri, 1, 0, "StrokeStylePanelLogic");
    qmlRegisterType<LineEndStartStylePanel>(uri, 1, 0, "LineEndStartStylePanelLogic");
    qmlRegisterType<LineEndEndStylePanel>(uri, 1, 0, "LineEndEndStylePanelLogic");
    qmlRegisterType<BorderStylePanel>(uri, 1, 0, "BorderStylePanelLogic");
    qmlRegisterType<LinePatternStylePanel>(uri, 1, 0, "LinePatternStylePanelLogic");
    qmlRegisterType<HorizontalAlignmentPanel>(uri, 1, 0, "HorizontalAlignmentPanelLogic");
    qmlRegisterType<VerticalAlignmentPanel>(uri, 1, 0, "VerticalAlignmentPanelLogic");
}

} // namespace Kestrova::Views::Parts::ContextMenus
