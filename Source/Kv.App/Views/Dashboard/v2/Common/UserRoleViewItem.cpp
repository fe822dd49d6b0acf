/*
 * Creates the entries of the role drop-downs, with localised texts, and the lists that offer them.
 * Callers work with list positions, so the order in which the lists are built is part of the
 * contract: the roles come first and the removal last.
 */
#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"

#include "Kv.App/Views/Dashboard/v2/Common/UserRoleDataTemplateSelector.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Dashboard::v2::Common {

using Shared::Services::Localization::Localizer;

UserRoleViewItem::UserRoleViewItem(UserRoleOptions option) : _option(option)
{
    switch (option) {
    case UserRoleOptions::Collaborator:
        _userRole = UserRole::Collaborator;
        _title = Localizer::LocalizeByKeyOrDefault(QStringLiteral("Collaborator"));
        _description = Localizer::LocalizeByKeyOrDefault(QStringLiteral("CollaboratorDescription"));
        break;
    case UserRoleOptions::Reader:
        _userRole = UserRole::Reader;
        _title = Localizer::LocalizeByKeyOrDefault(QStringLiteral("Reader"));
        _description = Localizer::LocalizeByKeyOrDefault(QStringLiteral("ReaderDescription"));
        break;
    // Sets no role or description, so the entry keeps the default Reader and an empty text.
    // Callers must look at Option before they trust Role.
    case UserRoleOptions::Delete:
        _title = Localizer::LocalizeByKeyOrDefault(QStringLiteral("Remove"));
        break;
    }
}

QList<std::shared_ptr<UserRoleViewItem>> UserRoleViewItem::AvailableUserRoles()
{
    // The order has to agree with ReaderIndex and CollaboratorIndex.
    return {std::make_shared<UserRoleViewItem>(UserRoleOptions::Reader),
            std::make_shared<UserRoleViewItem>(UserRoleOptions::Collaborator)};
}

QList<std::shared_ptr<UserRoleViewItem>> UserRoleViewItem::AvailableUserOptions()
{
    auto items = AvailableUserRoles();
    // Appended at the end, at index 2, so that Reader stays at 0 and Collaborator at 1 in both
    // lists.
    items.append(std::make_shared<UserRoleViewItem>(UserRoleOptions::Delete));
    return items;
}

UserRoleViewItem::UserRole UserRoleViewItem::RoleAt(const QList<std::shared_ptr<UserRoleViewItem>>& items, int index)
{
    // Covers a drop-down with no selection, whose index is -1: the answer is then Reader.
    if (index < 0 || index >= items.size())
        return UserRole::Reader;
    return items[index]->Role();
}

QString UserRoleViewItem::RoleName(UserRole role)
{
    switch (role) {
    case UserRole::Reader:
        return Localizer::LocalizeByKeyOrDefault(QStringLiteral("Reader"));
    case UserRole::Collaborator:
        return Localizer::LocalizeByKeyOrDefault(QStringLiteral("Collaborator"));
    case UserRole::Owner:
        return Localizer::LocalizeByKeyOrDefault(QStringLiteral("Owner"));
    }
    // Reached only by a value outside the named roles, which yields an empty text.
    return QString();
}

const Shared::Foundation::Qml::BindingTable<UserRoleViewItem>& UserRoleViewItem::Bindings()
{
    using M = UserRoleViewItem;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("UserRole", &M::Role)
                                  .Property("Option", &M::Option)
                                  .Property("Title", &M::Title)
                                  .Property("Description", &M::Description)
                                  .Property("Template", [](const M& m) {
                                      // Computed from the option, which has no setter, so the
                                      // result stays the same for the entry's lifetime.
                                      return UserRoleDataTemplateSelector::TemplateName(
                                          UserRoleDataTemplateSelector::SelectTemplate(m));
                                  });
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Common
