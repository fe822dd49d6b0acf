/*
 * Puts a restored tab's host into the workspace, provided the display has no host yet and the
 * document builder is not active; otherwise the call changes nothing.
 */
#include "Kv.App/Services/AppLaunch/RestoredTabShowing.h"

#include "Kv.App/Services/IWorkspaceService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

namespace Kestrova::Services {

void ShowLoadedRestoredTab(const std::shared_ptr<IDocumentHost>& host, const AppData::UI::DocumentHostDisplay& display,
                           IWorkspaceService& workspace)
{
    // Closing the builder later shows the first tab.
    if (display.DocumentHost() || workspace.IsDocBuilderActive())
        return;
    workspace.SetDocumentHost(host);
}

} // namespace Kestrova::Services
