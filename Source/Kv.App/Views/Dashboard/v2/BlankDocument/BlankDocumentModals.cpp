/*
 * Builds the blank document and template dialogs and puts their show functions into the modal
 * factory table. The functions share one path: prepare a scope, resolve the view model from it,
 * configure it where needed, wrap it in its view and pass that to ShowModal. The template picker
 * leads on to the blank document dialog through an action it is given here.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentModals.h"

#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using CreateTemplate::InsertTemplateViewModel;
using Services::Modal::IModalService;
using Services::Modal::ModalService;
using Shared::Types::Async::SharedTask;

namespace {

SharedTask<void> ShowBlankDocument(ModalService& modals)
{
    auto viewModel = modals.PrepareScope().Resolve<BlankDocumentViewModel>();
    return modals.ShowModal(std::make_shared<BlankDocumentView>(std::move(viewModel)), false);
}

SharedTask<void> ShowBlankDocumentOnTemplate(ModalService& modals, bool lockSelectedTemplate,
                                             std::shared_ptr<OverlayHolder> selectedBackgroundPattern)
{
    auto viewModel = modals.PrepareScope().Resolve<BlankDocumentViewModel>();
    // The lock first: saved defaults that arrive later keep the preset.
    viewModel->SetLockSelectedTemplate(lockSelectedTemplate);
    // Null means no preset, and the view model's own selection stays as it is.
    if (selectedBackgroundPattern)
        viewModel->SetSelectedBackgroundPattern(std::move(selectedBackgroundPattern));
    auto showing = modals.ShowModal(std::make_shared<BlankDocumentView>(std::move(viewModel)), false);
    // Awaited here, so this function's task ends only after the dialog's own task has ended.
    co_await std::move(showing);
}

SharedTask<void> ShowNewDocumentWithTemplate(ModalService& modals)
{
    using PageTemplatePicker::TemplatePickerView;
    using PageTemplatePicker::TemplatePickerViewModel;
    auto picker = modals.PrepareScope().Resolve<TemplatePickerViewModel>();
    // Holds the service by reference, so the service has to outlive the picker. The action returns
    // nothing to wait on, so the next dialog's task goes to FireAndForget.
    picker->SetSetBackgroundPatternAction([&modals](const std::shared_ptr<OverlayHolder>& holder) {
        // Pushed onto the picker's container, the template locked.
        Shared::Types::Async::FireAndForget(modals.ShowBlankDocumentModal(true, holder),
                                            QStringLiteral("Unable to show the blank document dialog"));
    });
    // Runs after the action is set, so the action is already in place if syncing the selection
    // calls it.
    picker->SyncSelectedTemplate();
    auto showing = modals.ShowModal(std::make_shared<TemplatePickerView>(std::move(picker)), false);
    co_await std::move(showing);
}

SharedTask<void> ShowInsertTemplate(ModalService& modals, IModalService::DoImportTemplatePages importAction,
                                    IModalService::DoAddBlankPages addPage,
                                    QList<IModalService::InsertPageTargetItem> pages,
                                    IModalService::InsertPageTargetItem selectedPage)
{
    using Item = IModalService::InsertPageTargetItem;
    // ResolveFactory gives a callable that takes the four values known only at run time. Its
    // template arguments after the first must match those values in type and order.
    auto viewModel = modals.PrepareScope()
                         .ResolveFactory<InsertTemplateViewModel, InsertTemplateViewModel::DoImportTemplatePages,
                                         InsertTemplateViewModel::DoAddBlankPages, QList<Item>, Item>()(
                             std::move(importAction), std::move(addPage), std::move(pages), std::move(selectedPage));
    return modals.ShowModal(std::make_shared<InsertTemplateView>(std::move(viewModel)), false);
}

} // namespace

// Assigns only these four entries and leaves the rest of the table alone; running it again sets
// the same functions.
void RegisterBlankDocumentModals(Services::Modal::ModalFactories& modals)
{
    modals.BlankDocument = ShowBlankDocument;
    modals.BlankDocumentOnTemplate = ShowBlankDocumentOnTemplate;
    modals.NewDocumentWithTemplate = ShowNewDocumentWithTemplate;
    modals.InsertTemplate = ShowInsertTemplate;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
