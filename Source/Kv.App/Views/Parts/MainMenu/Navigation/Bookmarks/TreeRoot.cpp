/*
 * Mirrors the open part of the tree in one flat list of rows. TreeNodeBase changes its own links
 * and flags first and then calls Inserted, Removed, Expanded or Collapsed, which add or drop just
 * the rows concerned. Insert positions come from FindFlattenedIndex, so they depend on the tree
 * and the list agreeing up to that point.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeRoot.h"

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

// Inserted gives a node a row only if its parent is expanded, so the root must be open before the
// first top-level node arrives.
TreeRoot::TreeRoot() { SetIsExpanded(true); }

void TreeRoot::InsertAfter(const TreeNodeBase* sibling, const NodePtr& node)
{
    if (!sibling || !sibling->Parent())
        return;
    const int index = sibling->Parent()->IndexOf(sibling);
    if (index >= 0)
        sibling->Parent()->Insert(index + 1, node);
}

void TreeRoot::InsertBefore(const TreeNodeBase* sibling, const NodePtr& node)
{
    if (!sibling || !sibling->Parent())
        return;
    const int index = sibling->Parent()->IndexOf(sibling);
    if (index >= 0)
        sibling->Parent()->Insert(index, node);
}

void TreeRoot::InsertChild(TreeNodeBase* parent, const NodePtr& node)
{
    if (parent)
        parent->Add(node);
}

void TreeRoot::RemoveAny(const NodePtr& node)
{
    if (node && node->Parent())
        node->Parent()->Remove(node);
}

std::int32_t TreeRoot::IndexOfFlattened(const TreeNodeBase* node) const
{
    if (!node || !node->Parent())
        return -1;
    for (int i = 0; i < _flattenedCollection.Count(); ++i) {
        if (_flattenedCollection[i].get() == node)
            return i;
    }
    return -1;
}

void TreeRoot::Refresh(const TreeNodeBase* node)
{
    const int index = IndexOfFlattened(node);
    if (index >= 0)
        _flattenedCollection.Replace(index);
}

QList<TreeNodeBase::NodePtr> TreeRoot::GetExpandedFlattenedCollection() const
{
    QList<NodePtr> all;
    GetFullFlattenedCollectionRecursive(Items(), all);
    return all;
}

void TreeRoot::GetFullFlattenedCollectionRecursive(const NodeView& nodes, QList<NodePtr>& into)
{
    for (const auto& node : nodes) {
        into.append(node);
        GetFullFlattenedCollectionRecursive(node->Items(), into);
    }
}

std::int32_t TreeRoot::FindFlattenedIndex(const TreeNodeBase& node) const
{
    // A visible node is in the list already: its row is its position. The
    // walk below counts the rows before a node that is not there yet.
    for (int i = 0; i < _flattenedCollection.Count(); ++i) {
        if (_flattenedCollection[i].get() == &node)
            return i;
    }
    // Example: with A open over its child A1, a new B placed after A passes A and A1 and gets row
    // 2.
    std::int32_t position = 0;
    FindFlattenedIndexRecursive(*this, node, position);
    return position;
}

bool TreeRoot::FindFlattenedIndexRecursive(const TreeNodeBase& parent, const TreeNodeBase& target,
                                           std::int32_t& position)
{
    for (const auto& child : parent.Items()) {
        if (child.get() == &target)
            return true;
        ++position;
        // The child itself was counted above; a closed branch adds no more than that one row,
        // since its children are not shown.
        if (child->IsExpanded() && FindFlattenedIndexRecursive(*child, target, position))
            return true;
    }
    return false;
}

void TreeRoot::Inserted(const NodePtr& node)
{
    if (!node->Parent() || !node->Parent()->IsExpanded())
        return;
    _flattenedCollection.InsertAt(FindFlattenedIndex(*node), node);
    // The node may arrive with children and its expanded flag already set; their rows then follow
    // its own.
    Expanded(*node);
}

void TreeRoot::Expanded(const TreeNodeBase& node)
{
    if (!node.IsExpanded())
        return;
    // The root is not a row: its children start the list.
    std::int32_t index = &node == this ? -1 : FindFlattenedIndex(node);
    // Direct children go in first as one block, deeper rows afterwards: with the node at row 2, A
    // and B take rows 3 and 4, then an open A's child takes row 4 and pushes B to 5.
    for (const auto& child : node.Items()) {
        ++index;
        _flattenedCollection.InsertAt(index, child);
        OnPropertyChanged("FlattenedCollection");
    }
    for (const auto& child : node.Items())
        Expanded(*child);
}

void TreeRoot::Collapsed(const TreeNodeBase& node)
{
    // Goes depth first without asking IsExpanded, because the callers have already cleared the
    // flag of the node being collapsed.
    for (const auto& child : node.Items())
        Collapsed(*child);
    for (const auto& child : node.Items())
        _flattenedCollection.Remove(child);
}

void TreeRoot::Removed(const NodePtr& node) { _flattenedCollection.Remove(node); }

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
