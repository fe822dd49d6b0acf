/*
 * Makes, keeps and drops the row objects that the bookmarks list draws. rowAt finds the shown node
 * by index and, on the first request, builds its adapter, its item and the bridge for QML; later
 * requests return the same bridge from a hash keyed by the node's address. Each change of the
 * outline's flattened collection runs DropRowsNotShown, which clears out rows whose node has left.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuRows.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeNodeBase.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeRoot.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuRowNode.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QSet>
#include <QVariant>

namespace Kestrova::Views::Workspace::Chrome::Menus {

using Parts::MainMenu::Bookmarks::BookmarksViewModel;
using Parts::MainMenu::Bookmarks::TreeNodeBase;

BookmarksMenuRows::BookmarksMenuRows(std::shared_ptr<BookmarksViewModel> viewModel, QObject* parent)
    : QObject(parent), _parentWidth(BookmarksMenuItem::DefaultParentWidth)
{
    Shared::Diagnostics::Guard::IsNotNull(viewModel, "viewModel");
    _viewModel = std::move(viewModel);
    _shownChanged = _viewModel->Bookmarks().FlattenedCollection().CollectionChanged.Subscribe(
        [this](const auto&) { DropRowsNotShown(); });
}

BookmarksMenuRows::~BookmarksMenuRows()
{
    // Unsubscribed first, so no collection change can reach _rows while its bridges are being
    // deleted.
    _shownChanged = {};
    for (const auto& row : std::as_const(_rows))
        delete row.Bridge.data();
}

QObject* BookmarksMenuRows::rowAt(int index)
{
    const auto& shown = _viewModel->Bookmarks().FlattenedCollection();
    if (index < 0 || index >= shown.Count())
        return nullptr;
    const auto node = shown[index];
    if (!node)
        return nullptr;
    // Adds an empty entry for a new node. The raw address is sound as a key because the adapter
    // stored in the entry holds the node, so the address cannot be reused while the entry exists.
    auto& row = _rows[node.get()];
    if (!row.Item) {
        std::weak_ptr<BookmarksViewModel> weakViewModel = _viewModel;
        std::weak_ptr<TreeNodeBase> weakNode = node;
        // The outline's own toggle, so the children's rows come and go with it.
        row.Node = std::make_shared<BookmarksMenuRowNode>(node, [weakViewModel, weakNode](bool) {
            auto viewModel = weakViewModel.lock();
            auto target = weakNode.lock();
            if (!viewModel || !target)
                return;
            // Looked up at each call, since the node's position shifts as rows above it open and
            // close; -1 means it is no longer shown.
            const int at = viewModel->Bookmarks().FlattenedCollection().IndexOf(target);
            if (at >= 0)
                static_cast<Shared::Foundation::ICommand&>(viewModel->CommandToggle()).Execute(QVariant(at));
        });
        row.Item = std::make_shared<BookmarksMenuItem>();
        row.Item->SetParentWidth(_parentWidth);
        row.Item->SetViewModel(row.Node);
    }
    // The QPointer turns null if the bridge is deleted elsewhere; a new one is then made over the
    // same item.
    if (!row.Bridge)
        row.Bridge = new Shared::Foundation::Qml::ViewModelBridge(row.Item, this);
    return row.Bridge;
}

std::shared_ptr<BookmarksMenuItem> BookmarksMenuRows::RowOf(const TreeNodeBase* node) const
{
    // constFind, because operator[] would add an entry for a node the list never asked for.
    const auto found = _rows.constFind(node);
    return found == _rows.constEnd() ? nullptr : found->Item;
}

void BookmarksMenuRows::SetParentWidth(double value)
{
    if (_parentWidth == value)
        return;
    _parentWidth = value;
    // Rows made later take the stored width in rowAt.
    for (const auto& row : std::as_const(_rows))
        if (row.Item)
            row.Item->SetParentWidth(value);
    Q_EMIT parentWidthChanged();
}

void BookmarksMenuRows::DropRowsNotShown()
{
    // Collected first, so each row is checked by a hash lookup instead of a search through the
    // list.
    QSet<const TreeNodeBase*> shown;
    for (const auto& node : _viewModel->Bookmarks().FlattenedCollection())
        shown.insert(node.get());
    for (auto it = _rows.begin(); it != _rows.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        // The list may still be drawing the row it had.
        if (it->Bridge)
            it->Bridge->deleteLater();
        // The entry goes now even though its bridge is deleted later, so a node that is shown
        // again gets a new row and not one about to disappear.
        it = _rows.erase(it);
    }
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
