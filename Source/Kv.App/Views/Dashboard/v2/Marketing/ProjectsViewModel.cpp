/*
 * Publishes the contact command to QML under the name "ContactUsCommand", through a table built
 * once on first use and then shared.
 */
#include "Kv.App/Views/Dashboard/v2/Marketing/ProjectsViewModel.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

const Shared::Foundation::Qml::BindingTable<ProjectsViewModel>& ProjectsViewModel::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<ProjectsViewModel>().Command("ContactUsCommand", &ProjectsViewModel::ContactUsCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
