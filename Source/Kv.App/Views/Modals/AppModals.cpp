/*
 * Fills in the functions that open the app's modals, so that a caller holding the factory table
 * can open one without knowing its view or view model. The lambdas capture nothing and work on the
 * ModalService passed to each call.
 */
#include "Kv.App/Views/Modals/AppModals.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Modals/ExportUserMarkupView.h"
#include "Kv.App/Views/Modals/ExportUserMarkupViewModel.h"
#include "Kv.App/Views/Modals/MakeDefaultAppView.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewModel.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewWin11.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

namespace Kestrova::Views::Modals {

using Services::Modal::ModalService;

void RegisterAppModals(Services::Modal::ModalFactories& modals)
{
    modals.ExportUserMarkup = [](ModalService& m,
                                 std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> document) {
        // The scope supplies the services, while the screen comes from the modal service and the
        // document from the caller, so this view model is assembled by hand.
        auto& scope = m.PrepareScope();
        auto viewModel = std::make_shared<ExportUserMarkupViewModel>(
            scope.Resolve<Services::IFileSystemService>(), m.Screen(),
            scope.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(),
            scope.Resolve<Services::IDialogService>(), std::move(document));
        return m.ShowModal(std::make_shared<ExportUserMarkupView>(std::move(viewModel)), false);
    };
    // Both default-app modals share one view model and differ in the view alone; whoever calls
    // picks the entry. The template arguments after the two classes are the types of the values
    // passed on.
    modals.MakeDefaultAppWin10 = [](ModalService& m, bool isDefaultAppSet, QString fileType) {
        return m.ShowModal<MakeDefaultAppView, MakeDefaultAppViewModel, bool, QString>(isDefaultAppSet,
                                                                                      std::move(fileType));
    };
    modals.MakeDefaultAppWin11 = [](ModalService& m, bool isDefaultAppSet, QString fileType) {
        return m.ShowModal<MakeDefaultAppViewWin11, MakeDefaultAppViewModel, bool, QString>(isDefaultAppSet,
                                                                                           std::move(fileType));
    };
}

} // namespace Kestrova::Views::Modals
