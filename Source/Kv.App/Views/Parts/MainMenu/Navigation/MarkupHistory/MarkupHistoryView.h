#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

class MarkupHistoryViewModel;

// The markup history sub-menu's view (or, with the filter's markup, its
// filter labels): its view model is loaded while the view is in a window,
// so every appearance reloads the list with the kept filter and sort.
class MarkupHistoryView
{
public:
    enum class Markup { History, Filter };

    // Throws InvalidOperationException with the engine's errors when the
    // view does not load, ArgumentNullException ("viewModel").
    MarkupHistoryView(QQmlEngine& engine, std::shared_ptr<MarkupHistoryViewModel> viewModel, QQuickItem* parent = nullptr,
                      Markup markup = Markup::History);
    ~MarkupHistoryView();
    MarkupHistoryView(const MarkupHistoryView&) = delete;
    MarkupHistoryView& operator=(const MarkupHistoryView&) = delete;

    QQuickItem* Item() const { return _item; }

private:
    void OnWindowChanged(bool inWindow);

    std::shared_ptr<MarkupHistoryViewModel> _viewModel;
    QPointer<QObject> _bridge;
    QPointer<QQuickItem> _item;
    QMetaObject::Connection _windowChanged;
    bool _loads = true;
    bool _isLoaded = false;
};

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
