#pragma once

#include "Kv.App/Views/Workspace/RadialMenuPlacement.h"

#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <memory>

class QQuickItem;

namespace Kestrova::Controls::RadialMenu {
class KvPdfRadialMenu;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// The workspace's radial menu: its holder rests at the placement's
// translate, the menu gets the window's canvas state once it has loaded,
// its open state moves the placement's padding, and a finger's double tap
// closes it at once and brings it towards the tap. UI thread only.
class RadialMenuHost final : public QObject
{
    Q_OBJECT

public:
    // The markup's "RadialMenu" under root; without one the host does nothing.
    RadialMenuHost(std::shared_ptr<WorkspaceViewModel> viewModel, QQuickItem* root, QObject* parent = nullptr);
    ~RadialMenuHost() override;

    Controls::RadialMenu::KvPdfRadialMenu* Menu() const;
    const std::shared_ptr<RadialMenuPlacement>& Placement() const { return _placement; }

private Q_SLOTS:
    void OnMenuLoaded();
    void OnFingerDoubleTapped(QPointF position);

private:
    std::weak_ptr<WorkspaceViewModel> _viewModel;
    QPointer<QQuickItem> _root;
    QPointer<Controls::RadialMenu::KvPdfRadialMenu> _menu;
    std::shared_ptr<RadialMenuPlacement> _placement;
    Shared::Foundation::RelayCommand<> _showToolsDrawer;
    Shared::Types::Framework::EventConnection _openChanged;
    QMetaObject::Connection _windowWidth;
    bool _viewModelSet = false;
};

} // namespace Kestrova::Views::Workspace
