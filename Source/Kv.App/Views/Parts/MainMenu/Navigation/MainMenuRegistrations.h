#pragma once

#include <functional>
#include <memory>

namespace Kestrova::Shared::Services::DependencyInjection {
class Container;
}

namespace Kestrova::Views::Parts::MainMenu {

namespace Search {
class DocumentSearchViewModel;
class IDocSearchUIDelegate;
}
namespace MarkupHistory {
class IMarkupHistoryVMDelegate;
class MarkupHistoryViewModel;
}
namespace Bookmarks {
class BookmarksViewModel;
class IBookmarksDelegate;
}

// The window's makers of the search and markup history sub-menus: the
// navigation menu that owns them passes itself as their owner.
struct DocumentSearchViewModelFactory
{
    std::function<std::shared_ptr<Search::DocumentSearchViewModel>(std::shared_ptr<Search::IDocSearchUIDelegate>)> Create;
};
struct MarkupHistoryViewModelFactory
{
    std::function<std::shared_ptr<MarkupHistory::MarkupHistoryViewModel>(std::shared_ptr<MarkupHistory::IMarkupHistoryVMDelegate>)>
        Create;
};

struct BookmarksViewModelFactory
{
    std::function<std::shared_ptr<Bookmarks::BookmarksViewModel>(std::shared_ptr<Bookmarks::IBookmarksDelegate>)> Create;
};

// Registers the three factories per window, and the window's own outline, search
// and markup views with their view models and their one owner.
void RegisterMainMenuNavigation(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Parts::MainMenu
