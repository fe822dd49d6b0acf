#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {
class BookmarksViewModel;
class TreeNodeBase;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

class BookmarksMenuItem;
class BookmarksMenuRowNode;

// The bookmarks menu's rows for its list: one BookmarksMenuItem per shown
// node of the outline, made when the list first asks for it and dropped when
// the node leaves the list. UI thread only.
class BookmarksMenuRows final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double parentWidth READ ParentWidth WRITE SetParentWidth NOTIFY parentWidthChanged)

public:
    // Throws ArgumentNullException ("viewModel").
    explicit BookmarksMenuRows(std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksViewModel> viewModel,
                               QObject* parent = nullptr);
    ~BookmarksMenuRows() override;

    // The row's bindable view model for the shown node at index; none
    // outside the list.
    Q_INVOKABLE QObject* rowAt(int index);
    // The row made for a node, none before the list asked for it.
    std::shared_ptr<BookmarksMenuItem> RowOf(const Parts::MainMenu::Bookmarks::TreeNodeBase* node) const;

    double ParentWidth() const { return _parentWidth; }
    void SetParentWidth(double value);

Q_SIGNALS:
    void parentWidthChanged();

private:
    struct Row
    {
        std::shared_ptr<BookmarksMenuRowNode> Node;
        std::shared_ptr<BookmarksMenuItem> Item;
        QPointer<QObject> Bridge;
    };

    void DropRowsNotShown();

    std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksViewModel> _viewModel;
    QHash<const Parts::MainMenu::Bookmarks::TreeNodeBase*, Row> _rows;
    double _parentWidth;
    Shared::Types::Framework::EventConnection _shownChanged;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
