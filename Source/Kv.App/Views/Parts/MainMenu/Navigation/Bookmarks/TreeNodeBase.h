#pragma once

#include "Kv.Shared.Foundation/ViewModelPartBase.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Collections/ReadOnlyObservableCollection.h"

#include <QAnyStringView>
#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

class TreeRoot;

// A node of an expandable tree whose visible rows a TreeRoot keeps as one
// flat list. Children are owned; the parent is not (it clears its
// children's link when it goes). UI thread only.
class TreeNodeBase : public Shared::Foundation::ViewModelPartBase
{
public:
    using NodePtr = std::shared_ptr<TreeNodeBase>;
    using NodeList = Shared::Types::Collections::ObservableCollection<NodePtr>;
    using NodeView = Shared::Types::Collections::ReadOnlyObservableCollection<NodePtr>;

    ~TreeNodeBase() override;

    const QString& Name() const { return _name; }
    void SetName(const QString& value);
    bool IsSelected() const override { return _isSelected; }
    void SetIsSelected(bool value) override;
    bool IsExpanded() const { return _isExpanded; }
    void SetIsExpanded(bool value);
    bool HasChildren() const { return _items.Count() > 0; }
    TreeNodeBase* Parent() const { return _parent; }
    void SetParent(TreeNodeBase* value);
    bool IsNotFirstLevel() const { return _level != 1; }
    std::int32_t Level() const { return _level; }
    // Renumbers the whole subtree and raises "Level" even when unchanged.
    void SetLevel(std::int32_t value);
    const NodeView& Items() const { return _itemsView; }
    int Count() const { return _items.Count(); }

    // A position above the child count is ignored; a negative one throws
    // ArgumentOutOfRangeException ("index").
    void Insert(std::int32_t position, const NodePtr& node);
    void Add(const NodePtr& node) { Insert(Count(), node); }
    void InsertEnd(const NodePtr& node) { Add(node); }
    void InsertStart(const NodePtr& node) { Insert(0, node); }
    // Collapses the node first, so its rows leave the list while it is
    // still attached.
    void Remove(const NodePtr& node);
    void RemoveAll();
    std::int32_t IndexOf(const TreeNodeBase* node) const;

protected:
    TreeNodeBase();

    void OnPropertyChanged(QAnyStringView propertyName);
    template <typename T>
    void SetValue(T& field, const T& value, QAnyStringView propertyName)
    {
        if (field == value)
            return;
        field = value;
        OnPropertyChanged(propertyName);
    }

private:
    TreeRoot* Root() const;

    bool _isExpanded = false;
    bool _isSelected = false;
    NodeList _items;
    TreeNodeBase* _parent = nullptr;
    std::int32_t _level = 0;
    QString _name;
    NodeView _itemsView{_items};
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
