#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Patterns {
class MouseTracker;
}
namespace Kestrova::Controls::Toolbar {
class ToolIcon;
}

namespace Kestrova::Controls::DocViewer::Layers {

class TrackerTransform;
class VisualToolIconViewModel;

// The current tool's icon 14 px to the lower right of the pointer, kept
// inside the layer. While the icon is enabled a tracker on the window's
// content follows the pointer; the layer itself takes no pointer input.
class VisualToolIconView : public QQuickItem
{
    Q_OBJECT

public:
    static constexpr double MousePointerOffsetX = 14.0;
    static constexpr double MousePointerOffsetY = 14.0;

    explicit VisualToolIconView(QQuickItem* parent = nullptr);
    ~VisualToolIconView() override;

    static void Register();

    const std::shared_ptr<VisualToolIconViewModel>& ViewModel() const { return _viewModel; }
    void SetViewModel(std::shared_ptr<VisualToolIconViewModel> value);

    QQuickItem* Grid() const { return _grid; }
    Toolbar::ToolIcon* IconTracker() const { return _iconTracker; }
    TrackerTransform* Transform() const { return _trackerTransform; }
    // The tracker while the icon is enabled, else null.
    Patterns::MouseTracker* Tracker() const { return _mouseTracker.get(); }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void AttachService();
    void DetachService();
    void OnEnableToolIconChanged(bool enabled);
    void DisposeTracker();
    void ShowViewModel();
    void OnViewModelPropertyChanged(const QString& name);
    void UpdateTrackerPosition();

    std::shared_ptr<VisualToolIconViewModel> _viewModel;
    Shared::Types::Framework::EventConnection _enableSubscription;
    Shared::Types::Framework::EventConnection _viewModelSubscription;
    Shared::Types::Framework::EventConnection _trackerSubscription;
    std::unique_ptr<Patterns::MouseTracker> _mouseTracker;
    QQuickItem* _grid = nullptr;
    Toolbar::ToolIcon* _iconTracker = nullptr;
    TrackerTransform* _trackerTransform = nullptr;
};

} // namespace Kestrova::Controls::DocViewer::Layers
