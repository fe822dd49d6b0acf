#pragma once

#include <memory>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}

namespace Kestrova::Services {

class IDocumentHost;
class IWorkspaceService;

// A restored tab whose document has loaded is shown when the window shows no
// tab yet, but never while the document builder is up: showing a tab takes
// the builder away, and the user opened it after the start.
void ShowLoadedRestoredTab(const std::shared_ptr<IDocumentHost>& host, const AppData::UI::DocumentHostDisplay& display,
                           IWorkspaceService& workspace);

} // namespace Kestrova::Services
