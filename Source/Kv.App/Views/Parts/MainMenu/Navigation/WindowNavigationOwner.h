#pragma once

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/IBookmarksVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/IMarkupHistoryVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/IDocSearchVM.h"

#include <memory>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}

namespace Kestrova::Views::Parts::MainMenu {

// The owner the window's outline, search and markup lists share when no
// navigation menu owns them: the document is the one the window shows, once
// it is loaded; a bookmark is shown through the window's registrar.
class WindowNavigationOwner final : public Bookmarks::IBookmarksDelegate,
                                    public Search::IDocSearchUIDelegate,
                                    public MarkupHistory::IMarkupHistoryVMDelegate
{
public:
    // Throws ArgumentNullException ("display", "registrar").
    WindowNavigationOwner(std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                          std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> registrar);

    const std::shared_ptr<AppData::UI::DocumentHostDisplay>& Display() const { return _display; }

    std::optional<QUuid> SelectedDocument() const;

    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override;
    std::optional<QUuid> TryGetSelectedDocId() override { return SelectedDocument(); }
    std::optional<QUuid> TryGetSelectedDocument() override { return SelectedDocument(); }

private:
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _display;
    std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> _registrar;
};

} // namespace Kestrova::Views::Parts::MainMenu
