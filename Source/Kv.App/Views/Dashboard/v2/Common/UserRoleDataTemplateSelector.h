#pragma once

#include <QString>
#include <QVariant>

namespace Kestrova::Views::Dashboard::v2::Common {

class UserRoleViewItem;

// Which template draws a role drop-down's entry: the removal as an action,
// every role as a role. The views name the choice in the entry's
// "template" role and pick their delegate by it.
class UserRoleDataTemplateSelector
{
public:
    enum class Template
    {
        UserRoleViewItemTemplate,
        UserRoleActionTemplate,
    };

    // Throws NotImplementedException ("Item is not a UserRoleViewItem") for
    // anything but a shared UserRoleViewItem.
    static Template SelectTemplateCore(const QVariant& item);
    static Template SelectTemplate(const UserRoleViewItem& item);
    // The role's value: "UserRoleViewItem" or "UserRoleAction".
    static QString TemplateName(Template choice);
};

} // namespace Kestrova::Views::Dashboard::v2::Common
