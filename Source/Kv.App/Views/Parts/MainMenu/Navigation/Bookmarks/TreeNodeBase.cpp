/*
 * Keeps the parent links, levels and expansion flags of tree nodes and reports changes that affect
 * rows to the TreeRoot found by climbing the parents. A subtree whose top is not a TreeRoot just
 * updates its own fields. The parent link must therefore be set before the root is told of an
 * insertion, and kept until it has been told of a collapse.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeNodeBase.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeRoot.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

TreeNodeBase::TreeNodeBase() = default;

TreeNodeBase::~TreeNodeBase()
{
    for (const auto& child : _items)
        child->_parent = nullptr;
}

void TreeNodeBase::OnPropertyChanged(QAnyStringView propertyName)
{
    if (PropertyChanged.HasSubscribers())
        PropertyChanged.Raise(propertyName.toString());
}

void TreeNodeBase::SetName(const QString& value)
{
    // A null and an empty QString compare equal, so the isNull test lets a switch between them
    // count as a change.
    if (_name == value && _name.isNull() == value.isNull())
        return;
    _name = value;
    OnPropertyChanged("Name");
}

void TreeNodeBase::SetIsSelected(bool value) { SetValue(_isSelected, value, "IsSelected"); }

void TreeNodeBase::SetParent(TreeNodeBase* value) { SetValue(_parent, value, "Parent"); }

void TreeNodeBase::SetLevel(std::int32_t value)
{
    _level = value;
    for (const auto& child : _items)
        child->SetLevel(value + 1);
    OnPropertyChanged("Level");
}

void TreeNodeBase::SetIsExpanded(bool value)
{
    if (_isExpanded == value)
        return;
    _isExpanded = value;
    // The rows change before IsExpanded is raised, so its observers find the flat list already
    // updated.
    if (auto* root = Root()) {
        if (value)
            root->Expanded(*this);
        else
            root->Collapsed(*this);
    }
    OnPropertyChanged("IsExpanded");
}

TreeRoot* TreeNodeBase::Root() const
{
    const TreeNodeBase* top = this;
    while (top->_parent)
        top = top->_parent;
    return dynamic_cast<TreeRoot*>(const_cast<TreeNodeBase*>(top));
}

void TreeNodeBase::Insert(std::int32_t position, const NodePtr& node)
{
    if (position > Count())
        return;
    if (position < 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"));
    if (!node)
        return;
    // Parent and level are set before the list insertion, so observers of Items see a complete
    // node; under a root at level 0 it gets level 1.
    node->SetParent(this);
    node->SetLevel(_level + 1);
    _items.Insert(position, node);
    if (Count() == 1)
        OnPropertyChanged("HasChildren");
    if (auto* root = Root())
        root->Inserted(node);
}

void TreeNodeBase::Remove(const NodePtr& node)
{
    const int index = IndexOf(node.get());
    if (index < 0)
        return;
    // Only the node's own flag is cleared: open branches deeper down keep theirs and show again if
    // the node is reinserted and expanded.
    if (node->_isExpanded) {
        node->_isExpanded = false;
        if (auto* root = node->Root())
            root->Collapsed(*node);
        node->OnPropertyChanged("IsExpanded");
    }
    _items.RemoveAt(index);
    node->SetLevel(0);
    if (node->_parent) {
        node->_parent = nullptr;
        node->OnPropertyChanged("Parent");
    }
    if (Count() == 0)
        OnPropertyChanged("HasChildren");
    if (auto* root = Root())
        root->Removed(node);
}

void TreeNodeBase::RemoveAll()
{
    // Remove shrinks _items, so the loop walks a copy, which also keeps each child alive until its
    // removal has finished.
    const auto snapshot = _items.ToList();
    for (const auto& child : snapshot)
        Remove(child);
}

std::int32_t TreeNodeBase::IndexOf(const TreeNodeBase* node) const
{
    for (int i = 0; i < _items.Count(); ++i) {
        if (_items[i].get() == node)
            return i;
    }
    return -1;
}

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
