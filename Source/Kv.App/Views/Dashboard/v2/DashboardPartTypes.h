#pragma once

namespace Kestrova::Views::Dashboard::v2 {

// The home screen's parts as QML types of "Kestrova.DashboardHome": the
// list layout, the details pane and the tag panel. Once; also at start-up.
void RegisterDashboardPartTypes();

} // namespace Kestrova::Views::Dashboard::v2
