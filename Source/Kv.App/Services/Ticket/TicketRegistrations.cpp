/*
 * Tells the container how to build the ticket service, the dialog's view model and its view, and
 * gives the modal service a way to open the dialog. The three have different lifetimes: the
 * service belongs to a window, the view to a modal, and the view model is made per request. A
 * ticket record enters through the modal factory, is passed to the view model's factory, and the
 * finished view model is passed to the view's.
 */
#include "Kv.App/Services/Ticket/TicketRegistrations.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogView.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogViewModel.h"
#include "Kv.App/Services/Ticket/TicketService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Ticket/TicketData.h"

namespace Kestrova::Services::Ticket {

using namespace Shared::Services::DependencyInjection;
using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

// Dependencies are resolved inside the lambdas, when an object is built and not when it is
// registered, so they may be registered after this call.
void RegisterTickets(Container& container)
{
    // One service per window, so it works with the modal service and the document display that the
    // resolver of that window yields.
    container.Register<ITicketService, TicketService>(Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
        return std::make_shared<TicketService>(r.Resolve<Modal::IModalService>(), r.Resolve<AppData::UI::DocumentHostDisplay>());
    });
    // The last template argument is a value the caller supplies at creation; the container does
    // not look it up. That is how a particular record reaches its view model.
    container.RegisterFactory<TicketDialog::TicketDialogViewModel, TicketDialog::TicketDialogViewModel,
                              std::shared_ptr<TicketData>>(
        Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<TicketData> data) {
            // The dependencies travel in one struct, filled by member name. A service added to the
            // struct must be assigned here too, or it stays at its default.
            TicketDialog::TicketDialogServices s;
            s.UiThreadService = r.Resolve<IUIThreadService>();
            s.DataRepository = r.Resolve<Cloud::IDataRepository>();
            s.FileSystemService = r.Resolve<IFileSystemService>();
            s.DialogService = r.Resolve<IDialogService>();
            s.Screen = r.Resolve<AppData::UI::ActiveScreenState>();
            s.AppModelUser = r.Resolve<AppData::User::AppUserState>();
            s.AppRecordingState = r.Resolve<AppData::UI::AppModelUI>();
            s.ThemeApplicator = r.Resolve<ThemeApplicator>();
            s.Settings = r.Resolve<AppData::Settings::AppSettings>();
            s.PackageService = r.Resolve<IPackageService>();
            s.OperatingSystemInfo = r.Resolve<IOperatingSystemInfo>();
            return std::make_shared<TicketDialog::TicketDialogViewModel>(std::move(s), std::move(data));
        });
    // Scoped to the modal, so asking again within the same modal gives the same view, and another
    // modal gets a view of its own. The view model comes in as an argument and is not resolved
    // here.
    container.RegisterFactory<TicketDialog::TicketDialogView, TicketDialog::TicketDialogView,
                              std::shared_ptr<TicketDialog::TicketDialogViewModel>>(
        Lifetime::Scoped(ContainerScope::Modal), [](const Resolver& r, std::shared_ptr<TicketDialog::TicketDialogViewModel> viewModel) {
            return std::make_shared<TicketDialog::TicketDialogView>(std::move(viewModel), r.Resolve<ThemeApplicator>());
        });
}

void RegisterTicketModals(Modal::ModalFactories& modals)
{
    // The dialog and its view model live as long as this modal.
    modals.TicketDialog = [](Modal::ModalService& m, std::shared_ptr<TicketData> data) {
        // The type arguments name the view, the view model and the argument type, and must agree
        // with the two factories registered in RegisterTickets. The lambda captures nothing, so it
        // can be kept and called long after this function has returned.
        return m.ShowModal<TicketDialog::TicketDialogView, TicketDialog::TicketDialogViewModel,
                           std::shared_ptr<TicketData>>(std::move(data));
    };
}

} // namespace Kestrova::Services::Ticket
