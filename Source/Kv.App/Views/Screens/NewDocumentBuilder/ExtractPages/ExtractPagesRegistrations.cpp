/*
 * Registers the page-grid dialog's view model and view for the life of a modal, and the combine
 * and extract service for the life of a window. The dialog's two parts are factories with an
 * argument from the caller: first the view model is made from a pages grid, then the view from
 * that view model. The service receives a callable that makes such a grid from a build model.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesRegistrations.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/PagesCombineExtractService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesView.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages {

using namespace Shared::Services::DependencyInjection;
using DocumentBuilder::Views::PagesViewBuild;
using PagesPtr = std::shared_ptr<PagesViewBuild>;

void RegisterExtractPages(Container& container)
{
    const Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    const Lifetime perModal = Lifetime::Scoped(ContainerScope::Modal);
    // The grid comes from the caller because it holds the pages of this one dialog; the remaining
    // dependencies are resolved. The dialog service goes last, matching the constructor's optional
    // parameter.
    container.RegisterFactory<ExtractPagesViewModel, ExtractPagesViewModel, PagesPtr>(
        perModal, [](const Resolver& r, PagesPtr buildPages) {
            return std::make_shared<ExtractPagesViewModel>(
                r.Resolve<Services::Modal::IModalService>(), r.Resolve<Contracts::IDocBuilderService>(),
                r.Resolve<Services::IUIThreadService>(),
                r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(), std::move(buildPages),
                r.Resolve<Services::IDialogService>());
        });
    // Resolves nothing: the view shows exactly the view model it is handed, so the caller can keep
    // working with the same object.
    container.RegisterFactory<ExtractPagesView, ExtractPagesView, std::shared_ptr<ExtractPagesViewModel>>(
        perModal, [](const Resolver&, std::shared_ptr<ExtractPagesViewModel> viewModel) {
            return std::make_shared<ExtractPagesView>(std::move(viewModel));
        });
    // Registered under both the concrete type and its interface, so either can be asked for.
    container.RegisterAll<PagesCombineExtractService, IPagesCombineExtractService>(window, [](const Resolver& r) {
        auto files = r.Resolve<Services::IFileSystemService>();
        auto pdf = r.Resolve<Services::IPdfFileService>();
        auto settings = r.Resolve<AppData::Settings::AppSettings>();
        // Weak for the callable's sake only. The service itself is given the modal service
        // directly in the constructor call below.
        std::weak_ptr<Services::Modal::IModalService> modals = r.Resolve<Services::Modal::IModalService>();
        // The grid's own dialogs (inserting pages) go to the window's modals.
        auto makePages = [files, pdf, settings, modals](std::shared_ptr<DocumentBuilder::Data::DocBuilderBuildModel> build) {
            // Runs once per build model, and looks up the modal service at that moment; null is
            // passed on if it has gone.
            return std::make_shared<PagesViewBuild>(files, pdf, modals.lock(), settings, std::move(build));
        };
        // The callable holds its own copies of the pointers, so passing files here and moving the
        // callable in the same call do not affect each other.
        return std::make_shared<PagesCombineExtractService>(files, r.Resolve<Services::Modal::IModalService>(),
                                                            r.Resolve<Services::IUIThreadService>(),
                                                            r.Resolve<Services::IFiles>(), std::move(makePages));
    });
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages
