#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Services {
class IUIThreadService;
class TypedDocumentOperationManagerList;
} // namespace Kestrova::Services

namespace Kestrova::Views::DocumentOperations {

class TypedDocumentOperationManagerListViewModel;

// The code-behind of one operation list view: its own view model, which
// mirrors whatever list is given as its data.
class TypedDocumentOperationManagerListView
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load.
    TypedDocumentOperationManagerListView(QQmlEngine& engine,
                                          std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                                          QQuickItem* parent = nullptr);
    ~TypedDocumentOperationManagerListView();
    TypedDocumentOperationManagerListView(const TypedDocumentOperationManagerListView&) = delete;
    TypedDocumentOperationManagerListView& operator=(const TypedDocumentOperationManagerListView&) = delete;

    QQuickItem* Item() const { return _item; }
    const std::shared_ptr<::Kestrova::Services::TypedDocumentOperationManagerList>& DataModel() const
    {
        return _dataModel;
    }
    void SetDataModel(std::shared_ptr<::Kestrova::Services::TypedDocumentOperationManagerList> list);
    const std::shared_ptr<TypedDocumentOperationManagerListViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<::Kestrova::Services::TypedDocumentOperationManagerList> _dataModel;
    std::shared_ptr<TypedDocumentOperationManagerListViewModel> _viewModel;
    QPointer<QObject> _bridge;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::DocumentOperations
