#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

class PinnedFolderViewItem;

// The code-behind of a folder's browser.
class DirectoryBrowserView
{
public:
    // Throws InvalidOperationException when the view does not load (its
    // errors are logged), ArgumentNullException ("viewModel").
    DirectoryBrowserView(QQmlEngine& engine, std::shared_ptr<PinnedFolderViewItem> viewModel, QQuickItem* parent = nullptr);
    ~DirectoryBrowserView();
    DirectoryBrowserView(const DirectoryBrowserView&) = delete;
    DirectoryBrowserView& operator=(const DirectoryBrowserView&) = delete;

    QQuickItem* Item() const { return _item; }

private:
    std::shared_ptr<PinnedFolderViewItem> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
