/*
 * Hosts the settings pages inside one QML screen. The view model's selected part drives it: each
 * non-null selection goes to ShowPage, which makes the page's view, switches activation from the
 * old page to the new one and places the view in the scrolling region. The destructor undoes the
 * constructor's hooks before the items go.
 */
#include "Kv.App/Views/Screens/Settings.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>
#include <QQmlProperty>

#include <functional>

namespace Kestrova::Views::Screens {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

Settings::Settings(std::shared_ptr<IThemeApplicatorService> themeApplicator, std::shared_ptr<SettingsViewModel> viewModel)
    : _themeApplicator(std::move(themeApplicator)), _viewModel(std::move(viewModel))
{
    if (!_themeApplicator)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("themeApplicator"));
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/Settings.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("settings screen"));
    // Without a face nothing is hooked up: no theme registration, no trim callback and no page
    // changes.
    if (!_face)
        return;
    _themeApplicator->Register(_face, ThemeSystemElementThemePalette::Light);
    _themeChangeCompleted =
        _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
    // The callback captures a QPointer instead of this, so it does nothing once the face has been
    // destroyed.
    QPointer<QQuickItem> face = _face;
    _viewModel->SetTrimCaches([face] {
        if (auto* engine = face ? qmlEngine(face.data()) : nullptr)
            engine->trimComponentCache();
    });
    // A null selection is ignored and leaves the current page in place.
    _selectedPartChanged = _viewModel->SelectedPart().AttachAndNotify([this](const auto& e) {
        if (e.NewValue())
            ShowPage(e.NewValue());
    });
}

Settings::~Settings()
{
    // Both handlers capture this, so they are disconnected before anything they use is torn down.
    // The view model is shared and may outlive the screen, so its trim callback is cleared too.
    _selectedPartChanged.Disconnect();
    _themeChangeCompleted.Disconnect();
    _viewModel->SetTrimCaches({});
    // The page's face lives in the screen's: it goes first.
    _page = {};
    Shared::Services::Controls::RetireItem(_face);
}

Services::Modal::ElementTheme Settings::RequestedTheme() const
{
    if (!_face)
        return Services::Modal::ElementTheme::Light;
    return Themes::KvTheme::IsDark(_face.data()) ? Services::Modal::ElementTheme::Dark : Services::Modal::ElementTheme::Light;
}

// Searches the visual children depth first on every call and returns the first match, or null
// without a face or a match. The lambda is a std::function because it has to call itself.
QQuickItem* Settings::ViewRegion() const
{
    const std::function<QQuickItem*(QQuickItem*)> find = [&find](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == u"_ViewRegion")
            return item;
        for (auto* child : item->childItems()) {
            if (auto* found = find(child))
                return found;
        }
        return nullptr;
    };
    return _face ? find(_face.data()) : nullptr;
}

// Needs a non-null page. If the page already shown comes again, it is not deactivated, but it is
// activated once more and gets a new view.
void Settings::ShowPage(const SettingsViewModel::PagePtr& page)
{
    auto* region = ViewRegion();
    auto face = Parts::Settings::SettingsPageViews::Make(page);
    // The page left is inactive until it shows again, so every visit
    // activates its page anew.
    if (_shownPage && _shownPage != page)
        Shared::Types::Async::FireAndForget(_shownPage->Deactivate(), QStringLiteral("Unable to deactivate a settings page"));
    _shownPage = page;
    Shared::Types::Async::FireAndForget(page->Activate(), QStringLiteral("Unable to activate a settings page"));
    if (region) {
        // The region stays the same across pages, so without this reset a new page would open at
        // the previous one's scroll offset.
        QQmlProperty::write(region, QStringLiteral("contentX"), 0);
        QQmlProperty::write(region, QStringLiteral("contentY"), 0);
        if (face.Item) {
            // A Flickable scrolls what lies in its contentItem, so the page goes there. The region
            // itself is the fallback when that property gives no item.
            auto* content = QQmlProperty::read(region, QStringLiteral("contentItem")).value<QQuickItem*>();
            face.Item->setParentItem(content ? content : region);
            QQmlProperty::write(region, QStringLiteral("page"), QVariant::fromValue<QObject*>(face.Item));
        }
    }
    // The old view goes once the new one is in place.
    _page = std::move(face);
    ++_pagesShown;
}

} // namespace Kestrova::Views::Screens
