#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/SideMenuPanel.h"

#include <QPointer>
#include <QUrl>

#include <memory>

class QQmlComponent;

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {
class BookmarksView;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

class BookmarksMenuRows;

// The bookmarks side menu: the outline of the document the window shows,
// a BookmarksMenuItem per shown bookmark.
class BookmarksMenuView final : public SideMenuPanel
{
public:
    static constexpr double MinimumWidth = 200.0;
    static constexpr double DefaultWidth = 280.0;

    // Throws ArgumentNullException ("view", "owner").
    BookmarksMenuView(std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView> view,
                      std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner);
    ~BookmarksMenuView() override;

    const std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView>& View() const { return _view; }
    BookmarksMenuRows& Rows() const { return *_rows; }
    static QUrl RowUrl();

private:
    std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView> _view;
    std::unique_ptr<BookmarksMenuRows> _rows;
    QPointer<QQmlComponent> _rowContent;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
