#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Dashboard::v2::DocumentOperations {

class DashboardStatusViewModel;

// The code-behind of the dashboard's status strip.
class DashboardStatusView
{
public:
    // Throws InvalidOperationException when the view does not load (its
    // errors are logged), ArgumentNullException ("viewModel").
    DashboardStatusView(QQmlEngine& engine, std::shared_ptr<DashboardStatusViewModel> viewModel,
                        QQuickItem* parent = nullptr);
    ~DashboardStatusView();
    DashboardStatusView(const DashboardStatusView&) = delete;
    DashboardStatusView& operator=(const DashboardStatusView&) = delete;

    QQuickItem* Item() const { return _item; }
    const std::shared_ptr<DashboardStatusViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<DashboardStatusViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Dashboard::v2::DocumentOperations
