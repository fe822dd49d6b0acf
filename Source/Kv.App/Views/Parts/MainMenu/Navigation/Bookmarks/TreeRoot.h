#pragma once

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeNodeBase.h"

#include <QList>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

// The invisible top of a tree. FlattenedCollection holds the visible nodes
// in pre-order and changes one row at a time, never by a reset. Positions
// are found by walking the tree each time; nothing is cached.
class TreeRoot : public TreeNodeBase
{
public:
    TreeRoot();

    const NodeView& FlattenedCollection() const { return _flattenedView; }

    void InsertAfter(const TreeNodeBase* sibling, const NodePtr& node);
    void InsertBefore(const TreeNodeBase* sibling, const NodePtr& node);
    void InsertChild(TreeNodeBase* parent, const NodePtr& node);
    void RemoveAny(const NodePtr& node);
    std::int32_t IndexOfFlattened(const TreeNodeBase* node) const;
    // Every node below the root in pre-order, collapsed ones too.
    QList<NodePtr> GetExpandedFlattenedCollection() const;
    // Shows a visible node's row again, for views that read its values once.
    void Refresh(const TreeNodeBase* node);

    // Called by the nodes of this tree.
    void Inserted(const NodePtr& node);
    void Removed(const NodePtr& node);
    void Expanded(const TreeNodeBase& node);
    void Collapsed(const TreeNodeBase& node);

private:
    class FlatList : public NodeList
    {
    public:
        void InsertAt(int index, NodePtr node) { Insert(index, std::move(node)); }
        void Replace(int index) { Set(index, At(index)); }
    };

    std::int32_t FindFlattenedIndex(const TreeNodeBase& node) const;
    static bool FindFlattenedIndexRecursive(const TreeNodeBase& parent, const TreeNodeBase& target,
                                            std::int32_t& position);
    static void GetFullFlattenedCollectionRecursive(const NodeView& nodes, QList<NodePtr>& into);

    FlatList _flattenedCollection;
    NodeView _flattenedView{_flattenedCollection};
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
