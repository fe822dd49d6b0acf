/*
 * Builds a sharing page's visual item from markup, places the document side bar inside it and
 * keeps that bar's title and thumbnail current. The constructor does the wiring; afterwards the
 * view model's change events drive SyncSidebar, which reads both values through the callbacks it
 * was given. If the markup fails there is no item, side bar or subscription, and the other methods
 * then do nothing harmful because they test for that.
 */
#include "Kv.App/Views/Dashboard/v2/Common/SharingPageFace.h"

#include "Kv.App/Views/Dashboard/v2/Common/ProfilePicture.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/FileModalSidebar/FileModalSidebar.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>

namespace Kestrova::Views::Dashboard::v2::Common {

SharingPageFace::SharingPageFace(const QUrl& markup, QObject* bridge, const QString& description,
                                 const std::shared_ptr<ThemeApplicator>& themeApplicator,
                                 Shared::Foundation::INotifyPropertyChanged& viewModel, ReadTitle title,
                                 ReadThumbnail thumbnail)
    : _title(std::move(title)), _thumbnail(std::move(thumbnail)), _themeApplicator(themeApplicator)
{
    // The types are registered before the markup is loaded, since it can only name types the
    // engine knows.
    Controls::RegisterControlTypes();
    Themes::RegisterThemeTypes();
    ProfilePicture::Register();
    auto& engine = *Shared::Services::Controls::TemplateEngine::For(nullptr);
    _item = CreateFace(&engine, markup, QStringLiteral("viewModel"), bridge, description);
    if (!_item)
        return;
    // Keeps the QML engine's garbage collector from deleting the item; the destructor gives it up
    // instead.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    if (themeApplicator)
        themeApplicator->Register(_item, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette::Light);
    _sidebar = std::make_unique<FileModalSidebar::FileModalSidebar>();
    _sidebar->SetIsCloud(true);
    if (auto* host = Find<QQuickItem>(QStringLiteral("SidebarHost")); host && _sidebar->Item()) {
        _sidebar->Item()->setParentItem(host);
        // Copies the width once, so a later change of the side bar's implicit width does not reach
        // the host.
        host->setProperty("implicitWidth", _sidebar->Item()->implicitWidth());
    }
    // Fills in the current values, as the subscription below only reports later changes.
    SyncSidebar();
    _changed = viewModel.PropertyChanged.Subscribe([this](const QString& name) {
        // An empty name is taken to mean that everything may have changed.
        if (name.isEmpty() || name == u"Title" || name == u"Thumbnail")
            SyncSidebar();
    });
}

SharingPageFace::~SharingPageFace()
{
    // Both handlers are cut off before the side bar and the face they may touch go away.
    _changed.Disconnect();
    _themeChanged.Disconnect();
    // The side bar's face goes first: it sits inside this face.
    _sidebar.reset();
    Shared::Services::Controls::RetireItem(_item);
}

void SharingPageFace::OnThemeChanged(std::function<void()> changed)
{
    // Runs first, so an empty function simply removes the present listener.
    _themeChanged.Disconnect();
    if (auto applicator = _themeApplicator.lock(); applicator && changed)
        _themeChanged = applicator->ThemeChangeCompleted.Subscribe([changed = std::move(changed)](auto*, auto) { changed(); });
}

void SharingPageFace::SyncSidebar()
{
    if (!_sidebar)
        return;
    _sidebar->SetTitle(_title ? _title() : QString());
    _sidebar->SetThumbnail(_thumbnail ? _thumbnail() : QImage());
}

QVariantList SharingPageFace::RoleItemObjects(const QList<std::shared_ptr<UserRoleViewItem>>& items, QObject* parent)
{
    QVariantList objects;
    // Each bridge is a child of parent and is deleted with it.
    for (const auto& item : items)
        objects.append(QVariant::fromValue<QObject*>(new Shared::Foundation::Qml::ViewModelBridge(item, parent)));
    return objects;
}

void SharingPageFace::SetRoleItems(const QString& dropDownName, const QList<std::shared_ptr<UserRoleViewItem>>& items) const
{
    // A name the face does not contain is passed over silently.
    if (auto* dropDown = Find<QObject>(dropDownName))
        dropDown->setProperty("itemsSource", RoleItemObjects(items, dropDown));
}

} // namespace Kestrova::Views::Dashboard::v2::Common
