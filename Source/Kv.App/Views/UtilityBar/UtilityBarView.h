#pragma once

#include "Kv.App/Views/UtilityBar/UtilityBarViewModel.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Components {
class DocumentUtilitiesBinding;
class ToggleProtractorComponent;
}
namespace Kestrova::Services {
class IDialogService;
}

namespace Kestrova::Views::UtilityBar {

// The code-behind of UtilityBarView.qml: makes the strip over its view
// model; a tap on the page indicator puts the page input in edit mode, the
// drawer follows the view model, and the zoom controls, the annotations
// toggle and the page settings act on the workspace's document. One per
// window.
class UtilityBarView final
{
public:
    // Throws ArgumentNullException ("dialogService"). The markup is made
    // first; a null view model makes a strip that binds nothing.
    UtilityBarView(std::shared_ptr<Services::IDialogService> dialogService, std::shared_ptr<UtilityBarViewModel> viewModel);
    ~UtilityBarView();
    UtilityBarView(const UtilityBarView&) = delete;
    UtilityBarView& operator=(const UtilityBarView&) = delete;

    static QUrl ViewUrl();

    const std::shared_ptr<UtilityBarViewModel>& ViewModel() const { return _viewModel; }
    // Null when the markup fails.
    QQuickItem* Item() const { return _item.data(); }

private:
    void SynchroniseDocument();

    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<UtilityBarViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    Shared::Types::Framework::EventConnection _drawerConnection;
    Shared::Types::Framework::EventConnection _workspaceConnection;
    // A child of the item.
    QPointer<Components::DocumentUtilitiesBinding> _utilities;
    std::shared_ptr<Components::ToggleProtractorComponent> _protractorToggle;
};

} // namespace Kestrova::Views::UtilityBar
