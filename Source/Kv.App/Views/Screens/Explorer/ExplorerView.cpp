/*
 * Puts the explorer's markup over its view model and ties the explorer's keyboard shortcuts to the
 * time its face spends in a window. The face's windowChanged signal leads to OnWindowChanged,
 * which installs or removes the shortcut context, with one flag keeping the two paired.
 */
#include "Kv.App/Views/Screens/Explorer/ExplorerView.h"

#include "Kv.App/Controls/ImageListItem.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQuickWindow>

namespace Kestrova::Views::Screens::Explorer {

ExplorerView::ExplorerView(std::shared_ptr<ExplorerViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // The folder browser's picture of the selected file.
    Controls::ImageListItem::Register();
    // The rows draw their pictures as the home screen does.
    Dashboard::v2::DashboardRules::Register();
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/Explorer/ExplorerView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("file explorer"));
    if (!_face)
        return;
    _windowChanged = QObject::connect(_face.data(), &QQuickItem::windowChanged,
                                      [this](QQuickWindow* window) { OnWindowChanged(window != nullptr); });
    // The signal reports later changes only, so a face that already has a window is handled here.
    if (_face->window())
        OnWindowChanged(true);
}

ExplorerView::~ExplorerView()
{
    // Disconnected first, since the handler captures this and the face may still change windows
    // while it is being retired.
    QObject::disconnect(_windowChanged);
    OnWindowChanged(false);
    Shared::Services::Controls::RetireItem(_face);
}

// The flag makes repeated calls harmless: moving straight from one window to another keeps the
// installed context, and a removal without an installation does nothing.
void ExplorerView::OnWindowChanged(bool inWindow)
{
    const auto& shortcuts = _viewModel->KeyboardShortcutManager();
    if (inWindow && !_isContextInstalled) {
        shortcuts->SetCurrentContext(_viewModel->ShortcutActions(), false);
        _isContextInstalled = true;
    } else if (!inWindow && _isContextInstalled) {
        shortcuts->RemoveContext(Services::Keyboard::ShortcutKeyContext::Explorer);
        _isContextInstalled = false;
    }
}

} // namespace Kestrova::Views::Screens::Explorer
