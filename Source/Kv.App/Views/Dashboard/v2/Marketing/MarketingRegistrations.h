#pragma once

namespace Kestrova::Shared::Services::DependencyInjection {
class Container;
}

namespace Kestrova::Views::Dashboard::v2::Marketing {

// The promotion card and its three panels, made anew for every home screen.
void RegisterMarketing(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Dashboard::v2::Marketing
