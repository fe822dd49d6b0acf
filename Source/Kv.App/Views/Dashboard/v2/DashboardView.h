#pragma once

// The meta-object compiler cannot read the standard library's concepts.
#ifndef Q_MOC_RUN
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#endif

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <memory>

class QQmlEngine;

namespace Kestrova::Shared::Foundation::Qml {
class ViewModelBridge;
}
namespace Kestrova::Views::Dashboard::v2::Files {
class FileViewItem;
class HeldItemBridges;
}

namespace Kestrova::Views::Dashboard::v2 {

class DashboardViewModel;

// The home screen's code-behind: makes the view over the window's view
// model and turns the view's clicks, hovers and refresh gestures into calls
// on it. The view reaches it as `view`.
class DashboardView final : public QObject
{
    Q_OBJECT

public:
    static QUrl ViewUrl();

    DashboardView(QQmlEngine& engine, std::shared_ptr<DashboardViewModel> viewModel, QQuickItem* parent);
    ~DashboardView() override;

    QQuickItem* Item() const { return _item.data(); }
    const std::shared_ptr<DashboardViewModel>& ViewModel() const { return _viewModel; }

    // A bridge over a file item of the view model's list, one per item;
    // null for anything else. A `holder` (a tile) keeps the bridge while it
    // shows the item; once none does, the bridge goes.
    Q_INVOKABLE QObject* itemBridge(const QVariant& item, QObject* holder = nullptr);
    // Control wins over Shift; neither selects or deselects (a second click
    // on the selected file opens it).
    Q_INVOKABLE void itemClicked(const QVariant& item, int modifiers);
    Q_INVOKABLE void itemHovered(const QVariant& item, bool hovered);
    // Awaits the view model's refresh; a failure is logged, never shown.
    Q_INVOKABLE void refreshRequested();
    Q_INVOKABLE void chooseSortOption(int option);
    Q_INVOKABLE static QString sortOptionName(int option);
    // The five start tiles: type, title, subtitle and command name.
    Q_INVOKABLE static QVariantList onboardingItems();
    // Moves the single selection by `step` files, kept within the list.
    Q_INVOKABLE void moveSelection(int step);
    Q_INVOKABLE void openSelected();
    Q_INVOKABLE void endMultiSelect();
    // The empty-search placeholder shows only while neither holds.
    Q_INVOKABLE static bool searchNotFoundVisible(bool isDisplayingAnyFile, bool isZeroCount)
    {
        return !isDisplayingAnyFile && !isZeroCount;
    }

    // The left and top margins an element carries for animations: each
    // change moves that edge of the item's anchor margins and keeps the
    // other three. Anything but an item is ignored.
    static void SetMarginLeft(QObject* element, double value);
    static void SetMarginTop(QObject* element, double value);
    static double GetMarginLeft(const QObject* element);
    static double GetMarginTop(const QObject* element);

    // What the click handler would call, for a click with these modifiers.
    enum class ClickAction { StartMultiSelect, StartShiftMultiSelect, SelectDeselect };
    static ClickAction ActionFor(Qt::KeyboardModifiers modifiers);

    // Awaits a refresh as the pull gesture does.
    Shared::Types::Async::SharedTask<void> RefreshAsync();

Q_SIGNALS:
    // The pull gesture's indicator goes when the refresh ends.
    void refreshFinished();

private:
    std::shared_ptr<Files::FileViewItem> ItemOf(const QVariant& item) const;
    void DropBridgesOfRemovedItems();

    std::shared_ptr<DashboardViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    std::unique_ptr<Files::HeldItemBridges> _itemBridges;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Shared::Types::Framework::EventConnection _filesChanged;
};

} // namespace Kestrova::Views::Dashboard::v2
