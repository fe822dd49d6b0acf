#pragma once

#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::Views::FileModalSidebar {
class FileModalSidebar;
}

namespace Kestrova::Views::Dashboard::v2::Common {

// What the sharing pages' code-behind has in common: the face made from its
// markup over the view model's bridge, registered with the theme applicator,
// and the document's side bar placed in the face's "SidebarHost", kept on
// the view model's title and thumbnail.
class SharingPageFace
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using ReadTitle = std::function<QString()>;
    using ReadThumbnail = std::function<QImage()>;

    // bridge is owned by the face; a markup failure is logged and leaves no
    // face.
    SharingPageFace(const QUrl& markup, QObject* bridge, const QString& description,
                    const std::shared_ptr<ThemeApplicator>& themeApplicator,
                    Shared::Foundation::INotifyPropertyChanged& viewModel, ReadTitle title, ReadThumbnail thumbnail);
    ~SharingPageFace();
    SharingPageFace(const SharingPageFace&) = delete;
    SharingPageFace& operator=(const SharingPageFace&) = delete;

    QQuickItem* Item() const { return _item.data(); }
    // Calls changed after each theme change the applicator completes, so the
    // page can tell its modal host; one listener, replaced by the next call.
    void OnThemeChanged(std::function<void()> changed);
    // The named object of the face, or null.
    template <typename T = QObject>
    T* Find(const QString& name) const
    {
        return _item ? _item->findChild<T*>(name) : nullptr;
    }
    // Gives the drop-down of that name the entries, as objects with their
    // bound members, owned by the face.
    void SetRoleItems(const QString& dropDownName, const QList<std::shared_ptr<UserRoleViewItem>>& items) const;
    // The role entries as objects QML can bind to, owned by parent.
    static QVariantList RoleItemObjects(const QList<std::shared_ptr<UserRoleViewItem>>& items, QObject* parent);

private:
    void SyncSidebar();

    QPointer<QQuickItem> _item;
    std::unique_ptr<FileModalSidebar::FileModalSidebar> _sidebar;
    ReadTitle _title;
    ReadThumbnail _thumbnail;
    Shared::Types::Framework::EventConnection _changed;
    std::weak_ptr<ThemeApplicator> _themeApplicator;
    Shared::Types::Framework::EventConnection _themeChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::Common
