/*
 * Turns one bookmark node into the values a menu row binds to. The row's values are computed from
 * the node when they are read, so nothing but the node, its event connection and the parent width
 * is stored. A node change arrives through the subscription made in SetViewModel, and RaiseAll
 * then has the bindings read again. Expanding goes the other way, from SetIsExpanded into the
 * node. With no node set, the computed values are false, 0 or an empty string.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItem.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuItemXamlHelper.h"

#include <QSet>

namespace Kestrova::Views::Workspace::Chrome::Menus {

using Helper = BookmarksMenuItemXamlHelper;

void BookmarksMenuItem::SetViewModel(std::shared_ptr<IBookmarksItemNode> value)
{
    if (value == _viewModel)
        return;
    // The old node is let go first: its handler captures this item, and a null value makes no new
    // connection to replace it.
    _nodeConnection.Disconnect();
    _viewModel = std::move(value);
    if (_viewModel) {
        _nodeConnection = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
            static const QSet<QString> followed = {
                QStringLiteral("HasChildren"), QStringLiteral("PostResult"),      QStringLiteral("Result"),
                QStringLiteral("Level"),       QStringLiteral("TargetPageNumber"), QStringLiteral("IsNotFirstLevel"),
                QStringLiteral("IsSelected"),  QStringLiteral("IsExpanded"),       QStringLiteral("PreResult"),
            };
            // One node value feeds several row values, so a followed name refreshes the whole row:
            // Level alone changes the indent, the name width and both first-level flags. An empty
            // name counts as a change of everything.
            if (name.isEmpty() || followed.contains(name))
                RaiseAll();
        });
    }
    RaiseAll();
}

void BookmarksMenuItem::SetParentWidth(double value)
{
    // Of the computed values only NameMaxWidth uses the parent width, so the callback raises just
    // that name.
    SetValue(_parentWidth, value, [this](double) { RaisePropertyChanged(u"NameMaxWidth"); }, "ParentWidth");
}

bool BookmarksMenuItem::IsSeparatorVisible() const
{
    return _viewModel && Helper::IsFirstLevelParentAndNotSelectedVisibility(_viewModel->IsNotFirstLevel(),
                                                                             _viewModel->IsSelected());
}

bool BookmarksMenuItem::IsFirstLevelParentVisible() const
{
    return _viewModel && Helper::IsFirstLevelParentVisibility(_viewModel->IsNotFirstLevel(), _viewModel->HasChildren());
}

double BookmarksMenuItem::IndentWidth() const
{
    return _viewModel ? Helper::ToWidth(_viewModel->Level(), _viewModel->HasChildren(), Helper::WidthPerLevel) : 0;
}

double BookmarksMenuItem::NameMaxWidth() const
{
    if (!_viewModel)
        return 0;
    return Helper::ToBookmarkNameMaxWidth(_viewModel->Level(), _viewModel->HasChildren(), Helper::WidthPerLevel,
                                          _parentWidth);
}

void BookmarksMenuItem::SetIsExpanded(bool value)
{
    // A binding that writes back the value it has just read stops here and does not reach the
    // node.
    if (_viewModel && _viewModel->IsExpanded() != value)
        _viewModel->SetIsExpanded(value);
}

QString BookmarksMenuItem::PageNumberText() const
{
    // A page number of 0, which a node that is not a bookmark reports, shows as "0"; only a
    // missing node gives empty text.
    return _viewModel ? QString::number(_viewModel->TargetPageNumber()) : QString();
}

void BookmarksMenuItem::RaiseAll()
{
    // A computed property added to Bindings needs its name here too, or the row keeps showing the
    // old value after a node change. ParentWidth is left out because it does not come from the
    // node.
    for (const char* name : {"IsSeparatorVisible", "IsFirstLevelParentVisible", "IndentWidth", "NameMaxWidth",
                             "IsToggleVisible", "IsExpanded", "IsNotFirstLevel", "PreResult", "Result", "PostResult",
                             "PageNumberText"})
        RaisePropertyChanged(QAnyStringView(name));
}

const Shared::Foundation::Qml::BindingTable<BookmarksMenuItem>& BookmarksMenuItem::Bindings()
{
    using M = BookmarksMenuItem;
    // Built on the first call and shared by all rows. ParentWidth and IsExpanded are the two
    // entries with a setter, so QML can write only those.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("ParentWidth", &M::ParentWidth, &M::SetParentWidth)
                                  .Property("IsSeparatorVisible", &M::IsSeparatorVisible)
                                  .Property("IsFirstLevelParentVisible", &M::IsFirstLevelParentVisible)
                                  .Property("IndentWidth", &M::IndentWidth)
                                  .Property("NameMaxWidth", &M::NameMaxWidth)
                                  .Property("IsToggleVisible", &M::IsToggleVisible)
                                  .Property("IsExpanded", &M::IsExpanded, &M::SetIsExpanded)
                                  .Property("IsNotFirstLevel", &M::IsNotFirstLevel)
                                  .Property("PreResult", &M::PreResult)
                                  .Property("Result", &M::Result)
                                  .Property("PostResult", &M::PostResult)
                                  .Property("PageNumberText", &M::PageNumberText);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
