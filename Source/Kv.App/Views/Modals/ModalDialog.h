#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <map>
#include <memory>

class QQmlEngine;

namespace Kestrova::Services {
class IDialogOperation;
}

namespace Kestrova::Views::Modals {

// Shows a queued form's view in the legacy modal region, picked by the
// form's Id. A new form over the task already shown keeps the view, and
// what the user typed into it.
class ModalDialog final : public QObject
{
    Q_OBJECT

public:
    using ViewFactory =
        std::function<QQuickItem*(QQmlEngine&, const std::shared_ptr<Services::IDialogOperation>&, QQuickItem* parent)>;

    ModalDialog(QQuickItem* presenter, QQmlEngine& engine, std::map<int, ViewFactory> views, QObject* parent = nullptr);
    ~ModalDialog() override;

    // Null clears the view.
    void SetDataContext(std::shared_ptr<Services::IDialogOperation> viewModel);

    QQuickItem* View() const { return _view.data(); }
    const std::shared_ptr<Services::IDialogOperation>& CurrentViewModel() const { return _currentViewModel; }

private:
    void ClearView();

    QPointer<QQuickItem> _presenter;
    QQmlEngine& _engine;
    std::map<int, ViewFactory> _views;
    std::shared_ptr<Services::IDialogOperation> _currentViewModel;
    QPointer<QQuickItem> _view;
};

} // namespace Kestrova::Views::Modals
