/*
 * Connects the markup's radial menu to its placement and to the workspace's view model. Menu
 * events and finger taps go into the placement, which calls back through two actions to show or
 * close the menu, while the markup reads the result from its "radialPlacement" property. The view
 * model is held weakly and looked up on each use, so the callbacks do nothing once it has gone.
 */
#include "Kv.App/Views/Workspace/RadialMenuHost.h"

#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"
#include "Kv.App/Services/DocumentViewer/ViewerCanvasSettings.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::Views::Workspace {

using Controls::RadialMenu::KvPdfRadialMenu;

RadialMenuHost::RadialMenuHost(std::shared_ptr<WorkspaceViewModel> viewModel, QQuickItem* root, QObject* parent)
    : QObject(parent), _viewModel(viewModel), _root(root), _showToolsDrawer([this] {
          if (const auto vm = _viewModel.lock())
              vm->DoCommandShowToolsDrawer();
      })
{
    RadialMenuPlacement::Actions actions;
    actions.ShowRadialMenuAndToolbar = [this] {
        if (const auto vm = _viewModel.lock(); vm && vm->UIState())
            vm->UIState()->SetActiveToolSelector(Enumerations::ToolSelectorType::RadialMenuAndToolbar);
    };
    actions.CloseRadialMenu = [this] {
        if (_menu)
            _menu->Close(0);
    };
    // Created before the first early return, so Placement() is not null even without a root.
    _placement = std::make_shared<RadialMenuPlacement>(std::move(actions));
    if (!_root)
        return;
    _root->setProperty("radialPlacement",
                       QVariant::fromValue<QObject*>(new Shared::Foundation::Qml::ViewModelBridge(_placement, this)));
    _menu = _root->findChild<KvPdfRadialMenu*>(QStringLiteral("RadialMenu"));
    // The signal is looked up by name at run time, so this signature and the slot's must match the
    // item's exactly.
    QObject::connect(_root, SIGNAL(fingerDoubleTapped(QPointF)), this, SLOT(OnFingerDoubleTapped(QPointF)));
    if (!_menu)
        return;
    // The menu gets a plain pointer to a member of this host, which the destructor has to take
    // back.
    _menu->SetCommandShowToolsDrawer(&_showToolsDrawer);
    _openChanged = _menu->IsRadialOpen().Changed.Subscribe(
        [this](const auto& change) { _placement->OnRadialOpenChanged(change.NewValue()); });
    QObject::connect(_menu, &KvPdfRadialMenu::Loaded, this, &RadialMenuHost::OnMenuLoaded);
    // The menu may have loaded before the connection above was made, and that signal would not
    // come again.
    if (_menu->IsLoaded())
        OnMenuLoaded();
}

RadialMenuHost::~RadialMenuHost()
{
    // The menu can be gone before the host; the QPointer is null then.
    if (_menu)
        _menu->SetCommandShowToolsDrawer(nullptr);
}

KvPdfRadialMenu* RadialMenuHost::Menu() const
{
    return _menu;
}

void RadialMenuHost::OnMenuLoaded()
{
    if (!_menu)
        return;
    // Without a window there is no width to place the menu by, but the view model can still be set
    // below.
    if (auto* window = _menu->window()) {
        _placement->OnRadialMenuLoaded(window->width());
        // A window that changes its width takes the menu back to its
        // resting place, so that it never ends up outside.
        QObject::disconnect(_windowWidth);
        // Dropping the previous connection first keeps a single one when the menu loads again,
        // perhaps in another window.
        _windowWidth = QObject::connect(window, &QWindow::widthChanged, this,
                                        [this](int width) { _placement->OnRadialMenuLoaded(width); });
    }
    // The view model once: the window's canvas state does not change.
    if (_viewModelSet)
        return;
    // Returning here leaves _viewModelSet false, so a later load tries again.
    const auto vm = _viewModel.lock();
    if (!vm || !vm->CanvasModel())
        return;
    _menu->SetViewModel(std::make_shared<Controls::RadialMenu::PdfRadialMenuViewModel>(vm->CanvasModel()));
    _viewModelSet = true;
}

void RadialMenuHost::OnFingerDoubleTapped(QPointF position)
{
    const auto vm = _viewModel.lock();
    if (!vm || !vm->Settings() || !_root)
        return;
    // Settings are read at each tap, so a changed double-tap action applies from the next one. The
    // literal true marks the tap as touch.
    const Services::DocumentViewer::ViewerCanvasSettings canvasSettings(vm->Settings());
    _placement->OnDoubleTapped(canvasSettings.GetDoubleTapAction(), true, vm->IsVisibleRadialMenu(), position);
}

} // namespace Kestrova::Views::Workspace
