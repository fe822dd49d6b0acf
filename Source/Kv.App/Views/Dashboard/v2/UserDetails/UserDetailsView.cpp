/*
 * Builds the QML face of the account pane and ties it to its view model and to the theme. The
 * constructor checks its arguments, installs the picture source, creates the face and then hooks
 * up theming. The destructor undoes this by cutting the theme subscription and retiring the face.
 */
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsView.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"
#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::UserDetails {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

UserDetailsView::UserDetailsView(std::shared_ptr<UserDetailsViewModel> viewModel,
                                 std::shared_ptr<IThemeApplicatorService> themeApplicator)
    : _viewModel(std::move(viewModel)), _themeApplicator(std::move(themeApplicator))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    Shared::Diagnostics::Guard::IsNotNull(_themeApplicator, "themeApplicator");
    _backNavigationName =
        Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("UserProfile"));
    // Pictures come from memory, on the UI thread.
    BlankDocument::TemplatePictures::Install(*Shared::Services::Controls::TemplateEngine::For(nullptr));
    // The pictures are installed before this call because the bindings the face reads publish the
    // profile image through TemplatePictures.
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/UserDetails/UserDetailsView.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("account pane"));
    // Without a face the theme is left alone: nothing is registered or subscribed, and Item()
    // returns null.
    if (!_face)
        return;
    // Keeps the QML engine's garbage collector from deleting the item, whose end is left to the
    // destructor.
    QQmlEngine::setObjectOwnership(_face, QQmlEngine::CppOwnership);
    _themeApplicator->Register(_face, ThemeSystemElementThemePalette::Light);
    _themeChangeCompleted = _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
}

UserDetailsView::~UserDetailsView()
{
    // The handler captures this, so it is cut off before the face is retired.
    _themeChangeCompleted.Disconnect();
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Dashboard::v2::UserDetails
