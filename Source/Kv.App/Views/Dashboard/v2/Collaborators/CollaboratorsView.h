#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::Views::Dashboard::v2::Common {
class SharingPageFace;
}

namespace Kestrova::Views::Dashboard::v2::Collaborators {

class CollaboratorsViewModel;
class UserViewModel;

// The people with access to a cloud document as a modal page; the share
// dialog it opens names this page "Permissions" on its back button.
class CollaboratorsView final : public ::Kestrova::Services::Modal::IModalContent,
    public ::Kestrova::Services::Modal::INotifyModalTheme,
                                public ::Kestrova::Services::Modal::IModalHasBackNavigationName
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("viewModel", "themeApplicator").
    CollaboratorsView(std::shared_ptr<CollaboratorsViewModel> viewModel, std::shared_ptr<ThemeApplicator> themeApplicator);
    ~CollaboratorsView() override;

    QQuickItem* Item() const override;
    // Follows the application's theme; each change the applicator completes is
    // told to the modal host.
    ::Kestrova::Services::Modal::ElementTheme RequestedTheme() const override
    {
        return ::Kestrova::Services::Modal::ElementTheme::Default;
    }
    QString BackNavigationName() const override;
    const std::shared_ptr<CollaboratorsViewModel>& ViewModel() const { return _viewModel; }

private:
    struct Row
    {
        QPointer<QObject> Bridge;
        QVariantList RoleItems;
    };

    Row& RowFor(const std::shared_ptr<UserViewModel>& user);

    std::shared_ptr<CollaboratorsViewModel> _viewModel;
    // Owns the rows' objects.
    std::unique_ptr<QObject> _rowOwner = std::make_unique<QObject>();
    QHash<const UserViewModel*, Row> _rows;
    std::unique_ptr<Common::SharingPageFace> _face;
    Shared::Types::Framework::EventConnection _usersChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::Collaborators
