#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/LinkTool.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"

namespace Kestrova::Services::AppLaunch {

// The window's link menu service with its menu, panel and prompt factories.
void RegisterHyperLinkServices(Shared::Services::DependencyInjection::Container& container);

// The link tool's panel over a dragged area: create mode, in its modal,
// with the tool's look.
Controls::LinkTool::HyperLinkPanelFactory
MakeHyperLinkPanelFactory(const Shared::Services::DependencyInjection::Resolver& r);


} // namespace Kestrova::Services::AppLaunch
