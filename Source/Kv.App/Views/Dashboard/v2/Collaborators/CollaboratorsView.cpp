/*
 * Shows a document's collaborators by joining their view model to a QML page held by a
 * SharingPageFace. The constructor loads the page and gives it a list model whose roles are
 * answered by RowFor, which makes each user's bridge on first request and caches it. A
 * subscription to the user list drops cached rows as users leave. The destructor hands the
 * remaining bridges to the page's item so that they last as long as its bindings.
 */
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsView.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Common/SharingPageFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Dashboard::v2::Collaborators {

using Shared::Foundation::Qml::ListModelRole;
using Shared::Foundation::Qml::ObservableListModel;
using Shared::Foundation::Qml::ViewModelBridge;

CollaboratorsView::CollaboratorsView(std::shared_ptr<CollaboratorsViewModel> viewModel,
                                     std::shared_ptr<ThemeApplicator> themeApplicator)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(themeApplicator, "themeApplicator");
    // The raw pointer suffices for the callbacks below: _viewModel is declared before _face, so it
    // outlives the face.
    const auto* model = _viewModel.get();
    _face = std::make_unique<Common::SharingPageFace>(
        QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Collaborators/CollaboratorsView.qml")),
        new ViewModelBridge(_viewModel), QStringLiteral("collaborators dialog"), themeApplicator, *_viewModel,
        [model] { return model->Title(); }, [model] { return model->Thumbnail(); });
    _face->OnThemeChanged([this] { NotifyThemeChanged.Raise(); });
    // Without a loaded item there is nothing to own the list model, so no rows are built and
    // Item() returns null.
    if (!_face->Item())
        return;
    using Role = ListModelRole<std::shared_ptr<UserViewModel>>;
    auto* rows = new ObservableListModel(
        _viewModel->UserList(),
        QList<Role>{{"item", [this](const std::shared_ptr<UserViewModel>& user) {
                         return QVariant::fromValue<QObject*>(RowFor(user).Bridge.data());
                     }},
                    {"roleItems", [this](const std::shared_ptr<UserViewModel>& user) {
                         return QVariant(RowFor(user).RoleItems);
                     }}},
        _face->Item());
    _face->Item()->setProperty("rows", QVariant::fromValue<QObject*>(rows));
    _usersChanged = _viewModel->UserList().CollectionChanged.Subscribe([this](const auto& change) {
        for (const auto& gone : change.OldItems()) {
            // An item reported as old can still be listed, for instance after a move; its bridge
            // must then stay.
            if (_viewModel->UserList().Contains(gone))
                continue;
            const Row row = _rows.take(gone.get());
            // Deletion waits for the event loop, since delegates may still be reading the bridge
            // during this change.
            if (row.Bridge)
                row.Bridge->deleteLater();
        }
    });
}

CollaboratorsView::~CollaboratorsView()
{
    // Disconnected first, so that no list change reaches the handler while the rows are being torn
    // down.
    _usersChanged.Disconnect();
    // The face leaves the window now and is deleted after the event: the rows'
    // bridges its bindings read go with it, not before.
    if (_face && _face->Item())
        _rowOwner.release()->setParent(_face->Item());
    _face.reset();
    _rows.clear();
}

CollaboratorsView::Row& CollaboratorsView::RowFor(const std::shared_ptr<UserViewModel>& user)
{
    // Indexing inserts an empty row for a new user. The key is a bare address, so entries must go
    // when their user does, or a later view model at that address would get the old bridge. The
    // returned reference holds only until the hash changes.
    Row& row = _rows[user.get()];
    if (!row.Bridge) {
        auto* bridge = new ViewModelBridge(user, _rowOwner.get());
        row.Bridge = bridge;
        // The role items are made with the bridge as owner, and both list roles share this one
        // cached row.
        row.RoleItems = Common::SharingPageFace::RoleItemObjects(user->UserRoles(), bridge);
    }
    return row;
}

QQuickItem* CollaboratorsView::Item() const
{
    return _face->Item();
}

QString CollaboratorsView::BackNavigationName() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("Permissions"));
}

} // namespace Kestrova::Views::Dashboard::v2::Collaborators
