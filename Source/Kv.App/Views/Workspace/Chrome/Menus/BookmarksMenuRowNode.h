#pragma once

#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItem.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {
class TreeNodeBase;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// A node of the outline as its menu row reads it. The node's own changes are
// raised again; expanding goes through the outline, which shows or hides the
// node's children.
class BookmarksMenuRowNode final : public IBookmarksItemNode, public Shared::Foundation::NotifyBase2
{
public:
    using Node = Parts::MainMenu::Bookmarks::TreeNodeBase;
    using Expand = std::function<void(bool)>;

    // Throws ArgumentNullException ("node", "expand").
    BookmarksMenuRowNode(std::shared_ptr<Node> node, Expand expand);
    ~BookmarksMenuRowNode() override;

    const std::shared_ptr<Node>& GetNode() const { return _node; }

    int32_t Level() const override;
    bool HasChildren() const override;
    bool IsExpanded() const override;
    void SetIsExpanded(bool value) override;
    bool IsSelected() const override;
    uint32_t TargetPageNumber() const override;
    QString PreResult() const override;
    QString Result() const override;
    // A node that is not a bookmark shows its whole name here.
    QString PostResult() const override;

private:
    std::shared_ptr<Node> _node;
    Expand _expand;
    Shared::Types::Framework::EventConnection _nodeChanged;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
