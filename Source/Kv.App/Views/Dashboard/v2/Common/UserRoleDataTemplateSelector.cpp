/*
 * Chooses the drop-down template for a role entry and gives the name under which the markup knows
 * it. SelectTemplateCore unwraps a variant and hands over to SelectTemplate.
 */
#include "Kv.App/Views/Dashboard/v2/Common/UserRoleDataTemplateSelector.h"

#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <memory>

namespace Kestrova::Views::Dashboard::v2::Common {

UserRoleDataTemplateSelector::Template UserRoleDataTemplateSelector::SelectTemplateCore(const QVariant& item)
{
    using Ptr = std::shared_ptr<UserRoleViewItem>;
    // The type must match exactly; nothing is converted. A variant holding a null pointer of the
    // right type also ends in the exception below.
    const Ptr role = item.metaType() == QMetaType::fromType<Ptr>() ? item.value<Ptr>() : nullptr;
    if (!role)
        throw Shared::Diagnostics::NotImplementedException(QStringLiteral("Item is not a UserRoleViewItem"));
    return SelectTemplate(*role);
}

UserRoleDataTemplateSelector::Template UserRoleDataTemplateSelector::SelectTemplate(const UserRoleViewItem& item)
{
    // Decided by option and not by role, because the removal entry carries Reader as well.
    return item.Option() == Cloud::Enumerations::UserRoleOptions::Delete ? Template::UserRoleActionTemplate
                                                                         : Template::UserRoleViewItemTemplate;
}

QString UserRoleDataTemplateSelector::TemplateName(Template choice)
{
    return choice == Template::UserRoleActionTemplate ? QStringLiteral("UserRoleAction")
                                                      : QStringLiteral("UserRoleViewItem");
}

} // namespace Kestrova::Views::Dashboard::v2::Common
