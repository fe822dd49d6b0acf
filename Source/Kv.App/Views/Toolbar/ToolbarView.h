#pragma once

#include "Kv.App/Controls/Toolbar/Toolbar.h"

#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

#include <memory>
#include <vector>

class QQmlEngine;

namespace Kestrova::Views::Toolbar {

class ToolbarEditView;
class ToolbarToolFace;
class ToolbarViewModel;
class ToolViewModel;

// The code-behind of ToolbarView.qml: a window's toolbar for its view
// model. Both strips (one per orientation) are bound to the view model; the
// catalogue's double taps and drags become favourites; the tip balloon is
// placed beside the tool it points at. The strip's grip drags the bar as an
// in-window drag under the key "toolbar", which the host's drop targets
// take. UI thread only; everything it subscribes to ends with it.
class ToolbarView final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ ViewModelObject CONSTANT)
    Q_PROPERTY(QString orientationState READ OrientationState NOTIFY orientationStateChanged)
    Q_PROPERTY(double toolbarPlaceholderSize READ ToolbarPlaceholderSize NOTIFY toolbarPlaceholderSizeChanged)
    Q_PROPERTY(QVariantList groups READ Groups CONSTANT)
    Q_PROPERTY(QVariantList filteredEntries READ FilteredEntries NOTIFY filteredEntriesChanged)
    Q_PROPERTY(QString tooltipState READ TooltipState NOTIFY tooltipChanged)
    Q_PROPERTY(bool balloonVisible READ BalloonVisible NOTIFY tooltipChanged)
    Q_PROPERTY(QRectF balloonMargin READ BalloonMargin NOTIFY tooltipChanged)
    Q_PROPERTY(QString arrowSide READ ArrowSide NOTIFY tooltipChanged)
    Q_PROPERTY(double arrowOffset READ ArrowOffset NOTIFY tooltipChanged)
    Q_PROPERTY(QString toolMimeType READ ToolMimeType CONSTANT)
    // In change mode the catalogue shows every kind in the colours of the
    // tool being changed; the disabled-tool tip names its tool.
    Q_PROPERTY(QObject* changeFace READ ChangeFaceObject CONSTANT)
    Q_PROPERTY(QObject* disabledFace READ DisabledFaceObject CONSTANT)

public:
    static constexpr int TipEdgeMargin = 10;
    static constexpr int TipStepMs = 50;
    static constexpr int TipHideMs = 100;
    static constexpr int DragImageSize = 35;

    // The item is ToolbarView.qml's root; the view binds it and its strips.
    ToolbarView(std::shared_ptr<ToolbarViewModel> viewModel, QQuickItem* item, QQmlEngine& engine);
    ~ToolbarView() override;

    const std::shared_ptr<ToolbarViewModel>& ViewModel() const { return _viewModel; }
    QObject* ViewModelObject() const { return _bridge; }
    QQuickItem* Item() const { return _item; }
    Controls::Toolbar::Toolbar* VerticalToolbar() const { return _vertical; }
    Controls::Toolbar::Toolbar* HorizontalToolbar() const { return _horizontal; }
    Controls::Toolbar::Toolbar* VisibleToolbar() const;
    ToolbarEditView* EditView() const { return _editView.get(); }

    QString OrientationState() const { return _orientationState; }
    double ToolbarPlaceholderSize() const { return _toolbarPlaceholderSize; }
    QVariantList Groups() const { return _groups; }
    QVariantList FilteredEntries() const { return _filteredEntries; }
    QString TooltipState() const { return _tooltipState; }
    bool BalloonVisible() const { return _balloonVisible; }
    QRectF BalloonMargin() const { return _balloonMargin; }
    QString ArrowSide() const { return _arrowSide; }
    double ArrowOffset() const { return _arrowOffset; }
    QString ToolMimeType() const;
    ToolbarToolFace* ChangeFace() const { return _changeFace; }
    ToolbarToolFace* DisabledFace() const { return _disabledFace; }
    QObject* ChangeFaceObject() const;
    QObject* DisabledFaceObject() const;

    // A catalogue entry, by its key, was tapped twice.
    Q_INVOKABLE void OnGridViewItemDoubleTapped(int key);
    // An entry's add (or, in change mode, change) button.
    Q_INVOKABLE void ExecuteEntry(int key, bool change);
    // A catalogue entry's handle starts a drag: the token its drag carries
    // under the tool type, empty (and logged) when the entry has no tool.
    Q_INVOKABLE QString OnGridDragStarted(int key);
    Q_INVOKABLE void OnGridDragEnded(const QString& token);
    // The grip's drag proxy, the item that carries the "toolbar" drag.
    Q_INVOKABLE void SetToolbarDragProxy(QQuickItem* proxy) { _dragProxy = proxy; }

    void ShowTip();
    void HideTip();
    int TipGeneration() const { return _tipGeneration; }

Q_SIGNALS:
    void orientationStateChanged();
    void toolbarPlaceholderSizeChanged();
    void filteredEntriesChanged();
    void tooltipChanged();

private:
    void BindStrip(Controls::Toolbar::Toolbar* strip, bool horizontal);
    void OnViewModelChanged(const QString& name);
    void RebuildFiltered();
    QVariantMap Entry(const std::shared_ptr<ToolViewModel>& item, int key) const;
    std::shared_ptr<ToolViewModel> EntryItem(int key) const;
    Qt::DropAction RunToolbarDrag();
    void SetTip(bool visible, const QString& state);
    void PlaceTip(int generation);
    void LoadEditView();
    void SynchroniseFaces();
    void SynchroniseSelectedTools(size_t group);

    std::shared_ptr<ToolbarViewModel> _viewModel;
    QPointer<QObject> _bridge;
    QPointer<QQuickItem> _item;
    QQmlEngine& _engine;
    QPointer<Controls::Toolbar::Toolbar> _vertical, _horizontal;
    QPointer<QQuickItem> _dragProxy;
    // Children of the view.
    ToolbarToolFace* _changeFace = nullptr;
    ToolbarToolFace* _disabledFace = nullptr;
    std::unique_ptr<ToolbarEditView> _editView;
    QString _orientationState = QStringLiteral("Right");
    double _toolbarPlaceholderSize = 0;
    QVariantList _groups, _filteredEntries;
    QString _tooltipState = QStringLiteral("TooltipHidden");
    bool _balloonVisible = false;
    QRectF _balloonMargin;
    QString _arrowSide = QStringLiteral("top");
    double _arrowOffset = 0;
    // Every show and hide takes a new number; a wait finding another one
    // gives up, so a hide during a show's waits wins.
    int _tipGeneration = 0;
    bool _isUpdatingSelection = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Toolbar
