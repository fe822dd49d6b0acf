#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/LinkTool.h"
#include "Kv.App/Controls/HyperLinks/HyperLinkContextMenuViewModel.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Services::AppLaunch {

// The window's link menu service with its menu, panel and prompt factories.
void RegisterHyperLinkServices(Shared::Services::DependencyInjection::Container& container);

// The link menu's edits of a link's look: the property panels' own.
Controls::HyperLinks::HyperLinkContextMenuViewModel::LookEdits LinkLookEdits();

// The link tool's panel over a dragged area: create mode, in its modal,
// with the tool's look.
Controls::LinkTool::HyperLinkPanelFactory
MakeHyperLinkPanelFactory(const Shared::Services::DependencyInjection::Resolver& r);

// Linking selected text: the panel in create mode over the text's box, in
// its modal; completes when the modal closes. Nothing shows without a page
// or an editor.
using HyperLinkModalShower = std::function<Shared::Types::Async::SharedTask<void>(
    std::shared_ptr<Shared::Document::IPage> page, Shared::Types::Geometry::Rectangle2D area,
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor)>;
HyperLinkModalShower MakeHyperLinkModalShower(Shared::Services::DependencyInjection::Scope& windowScope);


} // namespace Kestrova::Services::AppLaunch
