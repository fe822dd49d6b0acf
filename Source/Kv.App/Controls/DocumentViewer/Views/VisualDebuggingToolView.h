#pragma once

#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QVariantList>

#include <memory>
#include <vector>

namespace Kestrova::Patterns {
class MouseTracker;
}

namespace Kestrova::Controls::DocViewer::Layers {

class VisualDebuggingToolViewModel;

// The developer read-out: a box 16 px right of and 24 px below the pointer
// with its position in the window and in the layer, the page under it, and
// the list of named values the debugging service publishes. It writes the
// two positions into that service itself.
class VisualDebuggingToolView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString coreWindowCoordinate READ CoreWindowCoordinate NOTIFY textsChanged)
    Q_PROPERTY(QString docViewerCoordinate READ DocViewerCoordinate NOTIFY textsChanged)
    Q_PROPERTY(QString pageNumber READ PageNumber NOTIFY textsChanged)
    Q_PROPERTY(QString pageCoordinate READ PageCoordinate NOTIFY textsChanged)
    Q_PROPERTY(bool isNotOverPageSpace READ IsNotOverPageSpace NOTIFY textsChanged)
    Q_PROPERTY(QVariantList displayItems READ DisplayItems NOTIFY displayItemsChanged)

public:
    static constexpr double MousePointerOffsetX = 16.0;
    static constexpr double MousePointerOffsetY = 24.0;

    explicit VisualDebuggingToolView(QQuickItem* parent = nullptr);
    ~VisualDebuggingToolView() override;

    static void Register();

    const std::shared_ptr<VisualDebuggingToolViewModel>& ViewModel() const { return _viewModel; }
    // A new view model gets a new tracker; the previous one is disposed.
    // Null keeps the current one.
    void SetViewModel(std::shared_ptr<VisualDebuggingToolViewModel> value);

    QString CoreWindowCoordinate() const;
    QString DocViewerCoordinate() const;
    QString PageNumber() const;
    QString PageCoordinate() const;
    bool IsNotOverPageSpace() const;
    // Each item a map of "name" and "value", in list order.
    QVariantList DisplayItems() const;

    QQuickItem* TrackerBox() const { return _tracker; }
    TrackerTransform* Transform() const { return _trackerTransform; }
    Patterns::MouseTracker* Tracker() const { return _mouseTracker.get(); }

Q_SIGNALS:
    void textsChanged();
    void displayItemsChanged();

protected:
    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;

private:
    void CreateTracker();
    void DisposeTracker();
    void WatchDisplayList();
    void OnTrackerMoved();

    std::shared_ptr<VisualDebuggingToolViewModel> _viewModel;
    std::unique_ptr<Patterns::MouseTracker> _mouseTracker;
    Shared::Types::Framework::EventConnection _trackerSubscription;
    Shared::Types::Framework::EventConnection _viewModelSubscription;
    Shared::Types::Framework::EventConnection _listSubscription;
    std::vector<Shared::Types::Framework::EventConnection> _itemSubscriptions;
    QPointer<QQuickItem> _grid;
    QPointer<QQuickItem> _tracker;
    QPointer<TrackerTransform> _trackerTransform;
};

} // namespace Kestrova::Controls::DocViewer::Layers
