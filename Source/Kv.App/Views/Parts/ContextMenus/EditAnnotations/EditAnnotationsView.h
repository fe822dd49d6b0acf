#pragma once

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyRowsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace Kestrova::Views::Parts::ContextMenus {

class EditAnnotsVM;

// The rules of the annotation property editor's view behind its markup
// (EditAnnotationsView.qml): which row is chosen, which of the panels the
// markup made once shows it, and the two panel states a switch passes
// through. Declared in the markup, so not final.
class EditAnnotationsView : public QObject
{
    Q_OBJECT
    // The editor's bridge, or null.
    Q_PROPERTY(QObject* viewModel READ ViewModelObject WRITE SetViewModelObject NOTIFY viewModelChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ Rows CONSTANT)
    Q_PROPERTY(int selectedIndex READ SelectedIndex NOTIFY selectedIndexChanged)
    // "PanelCollapsed" or "PanelVisible".
    Q_PROPERTY(QString panelState READ PanelState NOTIFY panelStateChanged)
    // The objectName of the panel shown, empty for none.
    Q_PROPERTY(QString displayedPanel READ DisplayedPanel NOTIFY displayedPanelChanged)
    Q_PROPERTY(QObject* strokeColorSwatchPanel MEMBER _strokeColorSwatchPanel)
    Q_PROPERTY(QObject* highlightStrokeColorSwatchPanel MEMBER _highlightStrokeColorSwatchPanel)
    Q_PROPERTY(QObject* fillColorSwatchPanel MEMBER _fillColorSwatchPanel)
    Q_PROPERTY(QObject* sizePanel MEMBER _sizePanel)
    Q_PROPERTY(QObject* fontPanel MEMBER _fontPanel)
    Q_PROPERTY(QObject* fontStylePanel MEMBER _fontStylePanel)
    Q_PROPERTY(QObject* strokeStylePanel MEMBER _strokeStylePanel)
    Q_PROPERTY(QObject* borderStylePanel MEMBER _borderStylePanel)
    Q_PROPERTY(QObject* horizontalAlignmentPanel MEMBER _horizontalAlignmentPanel)
    Q_PROPERTY(QObject* verticalAlignmentPanel MEMBER _verticalAlignmentPanel)
    Q_PROPERTY(QObject* lineEndStartStylePanel MEMBER _lineEndStartStylePanel)
    Q_PROPERTY(QObject* lineEndEndStylePanel MEMBER _lineEndEndStylePanel)
    Q_PROPERTY(QObject* linePatternStylePanel MEMBER _linePatternStylePanel)

public:
    explicit EditAnnotationsView(QObject* parent = nullptr);
    ~EditAnnotationsView() override;

    QObject* ViewModelObject() const { return _viewModelObject; }
    void SetViewModelObject(QObject* value);
    // The editor itself, for callers that hold it.
    void SetViewModel(std::shared_ptr<EditAnnotsVM> viewModel);
    const std::shared_ptr<EditAnnotsVM>& ViewModel() const { return _viewModel; }
    QAbstractItemModel* Rows() { return &_rows; }
    int SelectedIndex() const { return _selectedIndex; }
    const QString& PanelState() const { return _panelState; }
    const QString& DisplayedPanel() const { return _displayedPanel; }

    // A row by its index: nothing for none, nothing more when it shows
    // already; else it is chosen and its panel shown, after the shown one
    // was collapsed.
    Q_INVOKABLE void UpdatePanelStates(int row);
    // The markup's state group reached a state.
    Q_INVOKABLE void OnPanelStateChanged(const QString& state);
    Q_INVOKABLE void OnLoaded();
    Q_INVOKABLE void OnUnloaded();
    // Escape: the host closes the editor.
    Q_INVOKABLE void StopEditing();

    static QString PanelCollapsed() { return QStringLiteral("PanelCollapsed"); }
    static QString PanelVisible() { return QStringLiteral("PanelVisible"); }

signals:
    void viewModelChanged();
    void selectedIndexChanged();
    void panelStateChanged();
    void displayedPanelChanged();

private:
    void DisplayPanel();
    void SetPanelState(const QString& state);
    void SetSelectedIndex(int value);
    void OnRowsReset();

    QPointer<QObject> _viewModelObject;
    std::shared_ptr<EditAnnotsVM> _viewModel;
    PropertyRowsModel _rows;
    std::shared_ptr<IEditablePropertyVM> _currentlySelectedPanelVM;
    int _selectedIndex = -1;
    bool _loaded = false;
    int _selectedKind = -1;
    QString _panelState = PanelCollapsed();
    QString _displayedPanel;
    // The view model bound to the shown panel; it outlives the binding.
    std::shared_ptr<IEditablePropertyVM> _boundVM;
    PropertyPanelBinding _binding;
    QObject* _strokeColorSwatchPanel = nullptr;
    QObject* _highlightStrokeColorSwatchPanel = nullptr;
    QObject* _fillColorSwatchPanel = nullptr;
    QObject* _sizePanel = nullptr;
    QObject* _fontPanel = nullptr;
    QObject* _fontStylePanel = nullptr;
    QObject* _strokeStylePanel = nullptr;
    QObject* _borderStylePanel = nullptr;
    QObject* _horizontalAlignmentPanel = nullptr;
    QObject* _verticalAlignmentPanel = nullptr;
    QObject* _lineEndStartStylePanel = nullptr;
    QObject* _lineEndEndStylePanel = nullptr;
    QObject* _linePatternStylePanel = nullptr;
};

} // namespace Kestrova::Views::Parts::ContextMenus
