/*
 * Exposes the download command to the views by name, through a table built on the first call and
 * shared by every instance.
 */
#include "Kv.App/Views/Dashboard/v2/Marketing/MacOSViewModel.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

const Shared::Foundation::Qml::BindingTable<MacOSViewModel>& MacOSViewModel::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<MacOSViewModel>().Command("DownloadCommand", &MacOSViewModel::DownloadCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
