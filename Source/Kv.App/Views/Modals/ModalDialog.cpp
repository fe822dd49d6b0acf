#include "Kv.App/Views/Modals/ModalDialog.h"

#include "Kv.App/Services/IDialogOperation.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Views::Modals {

ModalDialog::ModalDialog(QQuickItem* presenter, QQmlEngine& engine, std::map<int, ViewFactory> views, QObject* parent)
    : QObject(parent), _presenter(presenter), _engine(engine), _views(std::move(views))
{
}

ModalDialog::~ModalDialog()
{
    ClearView();
}

void ModalDialog::SetDataContext(std::shared_ptr<Services::IDialogOperation> viewModel)
{
    if (!viewModel) {
        ClearView();
        _currentViewModel = nullptr;
        return;
    }
    if (_currentViewModel && _currentViewModel->TaskKey() == viewModel->TaskKey()) {
        _currentViewModel = std::move(viewModel);
        return;
    }
    ClearView();
    _currentViewModel = std::move(viewModel);
    // An Id without a view leaves the presenter empty.
    if (const auto found = _views.find(_currentViewModel->Id()); found != _views.end() && found->second)
        _view = found->second(_engine, _currentViewModel, _presenter);
}

void ModalDialog::ClearView()
{
    // A form's own OK or Cancel ends its operation, and that clears it.
    Shared::Services::Controls::RetireItem(_view);
    _view = nullptr;
}

} // namespace Kestrova::Views::Modals
