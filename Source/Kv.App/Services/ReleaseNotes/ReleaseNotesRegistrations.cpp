/*
 * Hands the container two factories, one for a release lookup shared by the process and one for a
 * what's-new service per window. Dependencies are resolved inside the factories, from the resolver
 * they receive, and not while registering.
 */
#include "Kv.App/Services/ReleaseNotes/ReleaseNotesRegistrations.h"

#include "Kv.App/Services/ReleaseNotes/ReleaseNotesService.h"
#include "Kv.App/Services/WhatsNew/ModalWhatsNewScreen.h"
#include "Kv.App/Services/WhatsNew/WhatsNewService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

namespace Kestrova::Services::ReleaseNotes {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
using AppData::Settings::AppSettings;
using Cloud::Services::IWebService;
using CanvasSettings = ::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings;

void RegisterReleaseNotesServices(Container& container)
{
    // The setting is read inside the factory and the endpoint is fixed in the constructor, so a
    // later change of the setting does not reach an instance that already exists.
    container.Register<IReleaseNotesService, ReleaseNotesService>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<ReleaseNotesService>(r.Resolve<IWebService>(),
                                                     ReleaseNotesService::ServiceAddressFrom(*r.Resolve<AppSettings>()));
    });
    container.Register<IWhatsNewService, WhatsNew::WhatsNewService>(
        Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
            // The screen is made in place and handed straight to the service; this call does not
            // register it as a service of its own.
            return std::make_shared<WhatsNew::WhatsNewService>(std::make_shared<WhatsNew::ModalWhatsNewScreen>(r.Resolve<Modal::IModalService>()),
                                                               r.Resolve<AppSettings>(), r.Resolve<AppData::IAppModelApp>(),
                                                               r.Resolve<CanvasSettings>());
        });
}

} // namespace Kestrova::Services::ReleaseNotes
