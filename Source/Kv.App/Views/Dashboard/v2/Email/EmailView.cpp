/*
 * Builds the dialog's QML item, binds it to the view model and connects its allow-list field to
 * the current address collection. When the view model announces a new collection, the field is
 * pointed at that one. The item is also registered for theming, and completed theme changes are
 * passed on through NotifyThemeChanged.
 */
#include "Kv.App/Views/Dashboard/v2/Email/EmailView.h"

#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::Email {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

EmailView::EmailView(std::shared_ptr<EmailViewModel> viewModel, std::shared_ptr<IThemeApplicatorService> themeApplicator)
    : _viewModel(std::move(viewModel)), _themeApplicator(std::move(themeApplicator))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(_themeApplicator, "themeApplicator");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/Email/EmailView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("upload e-mail dialog"));
    // Without an item there is nothing to bind, so the object stays usable but Item() returns
    // null.
    if (!_face)
        return;
    // Keeps the QML engine's garbage collector from deleting the item; the destructor retires it
    // instead.
    QQmlEngine::setObjectOwnership(_face, QQmlEngine::CppOwnership);
    _allowList = _face->findChild<Themes::Controls::ItemsTextBox*>(QStringLiteral("AllowList"));
    if (_allowList)
        _allowList->SetItemValidator(&EmailViewModel::EmailValidator);
    BindAllowList();
    _listReplaced = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"Emails")
            BindAllowList();
    });
    _themeApplicator->Register(_face, ThemeSystemElementThemePalette::Light);
    _themeChangeCompleted = _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
}

EmailView::~EmailView()
{
    // Both callbacks capture this, so they are disconnected before the item is retired.
    _listReplaced.Disconnect();
    _themeChangeCompleted.Disconnect();
    Shared::Services::Controls::RetireItem(_face);
}

void EmailView::BindAllowList()
{
    if (_allowList)
        _allowList->SetItems(_viewModel->EmailList());
}

} // namespace Kestrova::Views::Dashboard::v2::Email
