/*
 * Declares what a bookmark row needs from a tree node, and the row that presents it. The interface
 * keeps the row apart from the outline's own node types: the row reads values through it, listens
 * to its change event and sends expand requests back. The inline getters check for a missing node,
 * so a row can exist before it is given one.
 */
#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Views::Workspace::Chrome::Menus {

// One node of the bookmark tree as a row reads it; raises its members' names.
class IBookmarksItemNode : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    // 1 for top-level bookmarks.
    virtual int32_t Level() const = 0;
    // Not virtual: implementers supply Level and this follows. A level of 0 also counts as not
    // first.
    bool IsNotFirstLevel() const { return Level() != 1; }
    virtual bool HasChildren() const = 0;
    virtual bool IsExpanded() const = 0;
    // In BookmarksMenuRowNode this is a request passed on to the outline, not a direct write to
    // the node.
    virtual void SetIsExpanded(bool value) = 0;
    virtual bool IsSelected() const = 0;
    virtual uint32_t TargetPageNumber() const = 0;
    // The name around the current search match.
    virtual QString PreResult() const = 0;
    virtual QString Result() const = 0;
    virtual QString PostResult() const = 0;
};

// One row of the bookmarks menu: indentation, the expand toggle, the name
// with its match and the target page.
class BookmarksMenuItem final : public Shared::Foundation::ViewModelBase2
{
public:
    // BookmarksMenuRows starts from this width as well, until the list sets its own.
    static constexpr double DefaultParentWidth = 280;

    const std::shared_ptr<IBookmarksItemNode>& ViewModel() const { return _viewModel; }
    // Null is allowed and blanks the row.
    void SetViewModel(std::shared_ptr<IBookmarksItemNode> value);
    double ParentWidth() const { return _parentWidth; }
    void SetParentWidth(double value);

    bool IsSeparatorVisible() const;
    bool IsFirstLevelParentVisible() const;
    double IndentWidth() const;
    double NameMaxWidth() const;
    // Where this is false, IndentWidth is one step wider.
    bool IsToggleVisible() const { return _viewModel && _viewModel->HasChildren(); }
    bool IsExpanded() const { return _viewModel && _viewModel->IsExpanded(); }
    void SetIsExpanded(bool value);
    bool IsNotFirstLevel() const { return _viewModel && _viewModel->IsNotFirstLevel(); }
    QString PreResult() const { return _viewModel ? _viewModel->PreResult() : QString(); }
    QString Result() const { return _viewModel ? _viewModel->Result() : QString(); }
    QString PostResult() const { return _viewModel ? _viewModel->PostResult() : QString(); }
    QString PageNumberText() const;

    static const Shared::Foundation::Qml::BindingTable<BookmarksMenuItem>& Bindings();

private:
    void RaiseAll();

    std::shared_ptr<IBookmarksItemNode> _viewModel;
    double _parentWidth = DefaultParentWidth;
    // Declared after _viewModel and so destroyed before it, while the node it listens to is still
    // held.
    Shared::Types::Framework::EventConnection _nodeConnection;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus
