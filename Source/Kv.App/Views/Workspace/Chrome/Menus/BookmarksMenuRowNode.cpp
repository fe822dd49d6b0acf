/*
 * Adapts an outline node to the interface a menu row reads. Values are read from the node on each
 * call, and the node's change events are raised again under the same names. Expanding alone takes
 * another path: it calls the function given at construction, and the row learns of the result when
 * the node raises its change.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuRowNode.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksItemViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeNodeBase.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome::Menus {

namespace {

// Null for a node of another kind; the callers below then use a fallback.
const Parts::MainMenu::Bookmarks::BookmarksItemViewModel* BookmarkOf(const BookmarksMenuRowNode::Node& node)
{
    return dynamic_cast<const Parts::MainMenu::Bookmarks::BookmarksItemViewModel*>(&node);
}

} // namespace

BookmarksMenuRowNode::BookmarksMenuRowNode(std::shared_ptr<Node> node, Expand expand)
{
    // Both checks come before the subscription, so a failed construction leaves no handler that
    // captures this object.
    Shared::Diagnostics::Guard::IsNotNull(node, "node");
    Shared::Diagnostics::Guard::IsNotNull(expand, "expand");
    _node = std::move(node);
    _expand = std::move(expand);
    _nodeChanged = _node->PropertyChanged.Subscribe([this](const QString& name) {
        RaisePropertyChanged(name);
        // The split name follows a rename.
        if (name == u"Name")
            RaisePropertyChanged(u"PostResult");
    });
}

BookmarksMenuRowNode::~BookmarksMenuRowNode() = default;

int32_t BookmarksMenuRowNode::Level() const { return _node->Level(); }

bool BookmarksMenuRowNode::HasChildren() const { return _node->HasChildren(); }

bool BookmarksMenuRowNode::IsExpanded() const { return _node->IsExpanded(); }

void BookmarksMenuRowNode::SetIsExpanded(bool value)
{
    // The function that BookmarksMenuRows passes in toggles and ignores its argument. Without this
    // comparison, asking for the state the node already has would flip it.
    if (_node->IsExpanded() != value)
        _expand(value);
}

bool BookmarksMenuRowNode::IsSelected() const { return _node->IsSelected(); }

uint32_t BookmarksMenuRowNode::TargetPageNumber() const
{
    const auto* bookmark = BookmarkOf(*_node);
    return bookmark ? bookmark->TargetPageNumber() : 0;
}

QString BookmarksMenuRowNode::PreResult() const
{
    const auto* bookmark = BookmarkOf(*_node);
    return bookmark ? bookmark->PreResult() : QString();
}

QString BookmarksMenuRowNode::Result() const
{
    const auto* bookmark = BookmarkOf(*_node);
    return bookmark ? bookmark->Result() : QString();
}

QString BookmarksMenuRowNode::PostResult() const
{
    const auto* bookmark = BookmarkOf(*_node);
    // With the other two parts empty, the three read in order still give the node's full name.
    return bookmark ? bookmark->PostResult() : _node->Name();
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
