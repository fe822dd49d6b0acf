/*
 * Builds the QML face of a pinned folder's browser around its view model and retires that face
 * when the C++ view goes.
 */
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserView.h"

#include "Kv.App/Controls/ImageListItem.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserFileItem.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderViewItem.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

// The face is created at once and placed under parent. The view shares ownership of the view
// model, so the model lives at least as long as this object.
DirectoryBrowserView::DirectoryBrowserView(QQmlEngine& engine, std::shared_ptr<PinnedFolderViewItem> viewModel,
                                           QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    // Checked before the bridge is built on it. The registrations that follow must precede the
    // face, since QML resolves type names while loading.
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    // The selected file's picture.
    Controls::ImageListItem::Register();
    // The rows draw their pictures as the home screen does.
    Dashboard::v2::DashboardRules::Register();
    // The bridge is what the QML sees under the name viewModel.
    _item = CreatePlacedFace(engine,
                             QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserView.qml")),
                             QStringLiteral("viewModel"), new Shared::Foundation::Qml::ViewModelBridge(_viewModel), parent,
                             QStringLiteral("pinned folder's browser"));
}

DirectoryBrowserView::~DirectoryBrowserView()
{
    // The bridge goes with its face.
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
