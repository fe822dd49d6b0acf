/*
 * Shows one property panel at a time for the row chosen in the editor. _currentlySelectedPanelVM
 * is the view model wanted and _boundVM the one last opened; while they differ, a switch is under
 * way. Choosing a row collapses the shown panel, the markup reports the collapse through
 * OnPanelStateChanged, and DisplayPanel then binds the new view model and makes its panel visible.
 * A rebuilt row list either reopens the same row or closes the panel.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotationsView.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchPanel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/ColorSwatchVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotsVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanelViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizePanel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/SizeVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListPanels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

namespace Kestrova::Views::Parts::ContextMenus {

namespace {

// Binds vm to the panel when the panel is of the type it needs.
template <typename TPanel, typename TViewModel>
bool Bind(PropertyPanelBinding& binding, TViewModel& vm, QObject* panel)
{
    // Null for a panel that is not set as well as for one of another class; the binding is then
    // left as it is.
    auto* typed = qobject_cast<TPanel*>(panel);
    if (!typed)
        return false;
    binding = PropertyPanelBinding(vm, *typed);
    return true;
}

} // namespace

EditAnnotationsView::EditAnnotationsView(QObject* parent) : QObject(parent)
{
    connect(&_rows, &PropertyRowsModel::rowsReset, this, &EditAnnotationsView::OnRowsReset);
}

EditAnnotationsView::~EditAnnotationsView()
{
    // The binding joins a view model and a panel by reference, so it is released explicitly here
    // instead of at whatever point member destruction would reach it.
    _binding = {};
    _rows.SetSource(nullptr);
}

void EditAnnotationsView::SetViewModelObject(QObject* value)
{
    if (_viewModelObject == value)
        return;
    _viewModelObject = value;
    std::shared_ptr<EditAnnotsVM> vm;
    // An object that is no bridge, or null, leaves vm null, which takes the rows' source away.
    if (auto* bridge = qobject_cast<Shared::Foundation::Qml::ViewModelBridge*>(value))
        vm = bridge->ViewModel().Self.value<std::shared_ptr<EditAnnotsVM>>();
    SetViewModel(std::move(vm));
    emit viewModelChanged();
}

void EditAnnotationsView::SetViewModel(std::shared_ptr<EditAnnotsVM> viewModel)
{
    if (_viewModel == viewModel)
        return;
    _viewModel = std::move(viewModel);
    _rows.SetSource(_viewModel ? &_viewModel->EditablePropertyVMs() : nullptr);
    // The host hands the editor over once the view has loaded.
    if (_loaded && _viewModel)
        _viewModel->LogEditingStarted();
}

void EditAnnotationsView::SetPanelState(const QString& state)
{
    if (_panelState == state)
        return;
    _panelState = state;
    emit panelStateChanged();
}

void EditAnnotationsView::SetSelectedIndex(int value)
{
    if (_selectedIndex == value)
        return;
    _selectedIndex = value;
    emit selectedIndexChanged();
}

void EditAnnotationsView::UpdatePanelStates(int row)
{
    const auto& items = _rows.Items();
    // An index outside the list or an empty entry changes nothing; the current panel stays.
    if (row < 0 || row >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(row)])
        return;
    const auto& chosen = items[static_cast<std::size_t>(row)];
    // Rows are compared by view model object, not by index, so a rebuilt row counts as a new
    // choice.
    if (chosen == _currentlySelectedPanelVM) {
        // Chosen again while a switch to it is still under way: show it now.
        if (_boundVM != chosen)
            DisplayPanel();
        else if (_panelState != PanelVisible())
            SetPanelState(PanelVisible());
        return;
    }
    // Must be set before the collapse below, because OnPanelStateChanged recognises a switch by
    // this differing from _boundVM.
    _currentlySelectedPanelVM = chosen;
    // Kept because a rebuild replaces the view model objects; OnRowsReset can then compare only
    // the kind.
    _selectedKind = PropertyRowsModel::KindOf(chosen.get());
    SetSelectedIndex(row);
    // Already collapsed, so setting that state again would signal nothing and the switch would
    // never be completed.
    if (_panelState == PanelCollapsed()) {
        DisplayPanel();
        return;
    }
    // The shown panel goes first; the markup reports the state reached.
    SetPanelState(PanelCollapsed());
}

void EditAnnotationsView::OnPanelStateChanged(const QString& state)
{
    // A collapse with nothing selected, or with the selected view model already opened, is a plain
    // close and must not reopen a panel.
    if (state != PanelCollapsed() || !_currentlySelectedPanelVM || _boundVM == _currentlySelectedPanelVM)
        return;
    // After the markup settled in the collapsed state, not inside it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested again because the call runs later: by then the row may have been shown
            // directly, or the view unloaded. With this as the context object, Qt drops the call
            // if the view is destroyed first.
            if (_panelState == PanelCollapsed() && _currentlySelectedPanelVM && _boundVM != _currentlySelectedPanelVM)
                DisplayPanel();
        },
        Qt::QueuedConnection);
}

void EditAnnotationsView::DisplayPanel()
{
    // Held locally, so the view model stays alive through the signals below even if a handler
    // changes the selection.
    auto vm = _currentlySelectedPanelVM;
    if (!vm)
        return;
    // The old view model lets go of its panel before the new one binds.
    _binding = {};
    // Set whether or not a panel can be bound, so the switch counts as finished in either case.
    _boundVM = vm;
    // Stays empty when the panel is not set or the class has no branch below; no panel is then
    // named as displayed.
    QString shown;
    auto* item = vm.get();
    if (auto* colour = dynamic_cast<ColorSwatchVM*>(item)) {
        // The three colour properties share one panel class but have a panel object each, so the
        // class alone does not decide.
        switch (colour->TargetPropertyType()) {
        case ColorSwatchTargetPropertyType::Fill:
            if (Bind<ColorSwatchPanel>(_binding, *colour, _fillColorSwatchPanel))
                shown = QStringLiteral("_fillColorSwatchPanel");
            break;
        case ColorSwatchTargetPropertyType::HighlightStroke:
            if (Bind<ColorSwatchPanel>(_binding, *colour, _highlightStrokeColorSwatchPanel))
                shown = QStringLiteral("_highlightStrokeColorSwatchPanel");
            break;
        case ColorSwatchTargetPropertyType::Stroke:
            if (Bind<ColorSwatchPanel>(_binding, *colour, _strokeColorSwatchPanel))
                shown = QStringLiteral("_strokeColorSwatchPanel");
            break;
        }
    } else if (auto* size = dynamic_cast<SizeVM*>(item)) {
        if (Bind<SizePanel>(_binding, *size, _sizePanel))
            shown = QStringLiteral("_sizePanel");
    } else if (auto* font = dynamic_cast<FontVM*>(item)) {
        if (Bind<FontPanel>(_binding, *font, _fontPanel))
            shown = QStringLiteral("_fontPanel");
    } else if (auto* fontStyle = dynamic_cast<FontStyleVM*>(item)) {
        if (Bind<FontStylePanel>(_binding, *fontStyle, _fontStylePanel))
            shown = QStringLiteral("_fontStylePanel");
    } else if (auto* stroke = dynamic_cast<StrokeStyleVM*>(item)) {
        if (Bind<StrokeStylePanel>(_binding, *stroke, _strokeStylePanel))
            shown = QStringLiteral("_strokeStylePanel");
    } else if (auto* horizontal = dynamic_cast<HorizontalAlignmentVM*>(item)) {
        if (Bind<HorizontalAlignmentPanel>(_binding, *horizontal, _horizontalAlignmentPanel))
            shown = QStringLiteral("_horizontalAlignmentPanel");
    } else if (auto* vertical = dynamic_cast<VerticalAlignmentVM*>(item)) {
        if (Bind<VerticalAlignmentPanel>(_binding, *vertical, _verticalAlignmentPanel))
            shown = QStringLiteral("_verticalAlignmentPanel");
    } else if (auto* border = dynamic_cast<BorderStyleVM*>(item)) {
        if (Bind<BorderStylePanel>(_binding, *border, _borderStylePanel))
            shown = QStringLiteral("_borderStylePanel");
    } else if (auto* start = dynamic_cast<LineEndStartStyleVM*>(item)) {
        if (Bind<LineEndStartStylePanel>(_binding, *start, _lineEndStartStylePanel))
            shown = QStringLiteral("_lineEndStartStylePanel");
    } else if (auto* end = dynamic_cast<LineEndEndStyleVM*>(item)) {
        if (Bind<LineEndEndStylePanel>(_binding, *end, _lineEndEndStylePanel))
            shown = QStringLiteral("_lineEndEndStylePanel");
    } else if (auto* pattern = dynamic_cast<LinePatternVM*>(item)) {
        if (Bind<LinePatternStylePanel>(_binding, *pattern, _linePatternStylePanel))
            shown = QStringLiteral("_linePatternStylePanel");
    }
    // Announced before the state turns visible, so the markup knows which panel to open.
    if (_displayedPanel != shown) {
        _displayedPanel = shown;
        emit displayedPanelChanged();
    }
    SetPanelState(PanelVisible());
}

void EditAnnotationsView::OnRowsReset()
{
    // The editor built its panels anew (another selection, or a change the
    // document refused): the row shown opens again over the new view model
    // when the list still has it, so the panel shows the document's value.
    if (!_currentlySelectedPanelVM)
        return;
    const auto& items = _rows.Items();
    const int row = _selectedIndex;
    // Index and kind must both match. If row 2 held a size and the new list has a font there, or
    // has only two rows, the panel closes.
    const bool same = row >= 0 && row < static_cast<int>(items.size()) &&
                      PropertyRowsModel::KindOf(items[static_cast<std::size_t>(row)].get()) == _selectedKind;
    _currentlySelectedPanelVM = nullptr;
    if (same) {
        // The same row but a new object. DisplayPanel rebinds it at once, without the collapse
        // used for switching between rows.
        _currentlySelectedPanelVM = items[static_cast<std::size_t>(row)];
        DisplayPanel();
        return;
    }
    // The bound view model no longer belongs to the list, so the panel must not go on sending
    // input to it.
    _binding = {};
    _boundVM = nullptr;
    SetSelectedIndex(-1);
    SetPanelState(PanelCollapsed());
}

void EditAnnotationsView::OnLoaded()
{
    // Whichever comes second, loading or the view model, logs the start: here when the view model
    // was already set, otherwise in SetViewModel.
    _loaded = true;
    if (_viewModel)
        _viewModel->LogEditingStarted();
}

void EditAnnotationsView::OnUnloaded()
{
    _loaded = false;
    // Cleared before the collapse, so that OnPanelStateChanged does not take it for a switch and
    // open a panel again.
    _currentlySelectedPanelVM = nullptr;
    SetSelectedIndex(-1);
    SetPanelState(PanelCollapsed());
    if (_viewModel)
        _viewModel->LogEditingFinished();
}

void EditAnnotationsView::StopEditing()
{
    // DoStopEditing hands back a callable that may be empty; the second pair of parentheses below
    // runs it.
    if (_viewModel && _viewModel->DoStopEditing())
        _viewModel->DoStopEditing()();
}

} // namespace Kestrova::Views::Parts::ContextMenus
