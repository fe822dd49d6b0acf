#pragma once

#include "Kv.App/Controls/ThumbView/ThumbView.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Parts::Menus::Pages {

class PageManagerViewModel;

// The page manager's face: the page grid bound to the view model, a merge
// and a close button. While it is in a window the page manager is the
// current shortcut context and a drag in the grid reorders the document.
// Its markup is PageManager.qml. UI thread only.
class PageManager final : public QObject
{
    Q_OBJECT

public:
    // Throws InvalidOperationException with the engine's errors when the
    // markup does not load, ArgumentNullException ("viewModel").
    PageManager(QQmlEngine& engine, std::shared_ptr<PageManagerViewModel> viewModel, QQuickItem* parent = nullptr);
    ~PageManager() override;

    const std::shared_ptr<PageManagerViewModel>& VM() const { return _viewModel; }
    QQuickItem* Item() const { return _item.data(); }
    Controls::ThumbView* Grid() const { return _grid.data(); }
    bool IsLoaded() const { return _isLoaded; }

    // The markup's buttons.
    Q_INVOKABLE void merge();
    Q_INVOKABLE void close();

private:
    void OnLoaded();
    void OnUnloaded();
    void ApplyOneWayBindings(const QString& name);
    void ApplyOneTimeBindings();
    void OnPageOrderChanged();

    std::shared_ptr<PageManagerViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QPointer<Controls::ThumbView> _grid;
    bool _isLoaded = false;
    Shared::Types::Framework::EventConnection _viewModelChanged;
    Shared::Types::Framework::EventConnection _pageOrderChanged;
};

} // namespace Kestrova::Views::Parts::Menus::Pages
