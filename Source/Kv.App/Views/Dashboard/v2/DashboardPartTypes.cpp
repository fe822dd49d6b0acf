/*
 * Registers three QML types in one module, together with the home screen's smaller items that they
 * draw with. The start-up hook and direct callers share one guarded function, so whichever comes
 * first does the work.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardPartTypes.h"

#include "Kv.App/Views/Dashboard/v2/DashboardDocumentListView.h"
#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"
#include "Kv.App/Views/Dashboard/v2/Files/FileDetailsView.h"
#include "Kv.App/Views/Dashboard/v2/Tags/FileTagsPanel.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Views::Dashboard::v2 {

void RegisterDashboardPartTypes()
{
    static std::once_flag once;
    // DashboardRules keeps a once flag of its own, so registering it from here and from elsewhere
    // does not clash.
    std::call_once(once, [] {
        // The parts draw their pictures with the home screen's own items.
        DashboardRules::Register();
        constexpr const char* uri = "Kestrova.DashboardHome";
        qmlRegisterType<DashboardDocumentListView>(uri, 1, 0, "DashboardDocumentListView");
        qmlRegisterType<Files::FileDetailsView>(uri, 1, 0, "FileDetailsView");
        qmlRegisterType<Tags::FileTagsPanel>(uri, 1, 0, "FileTagsPanel");
    });
}

} // namespace Kestrova::Views::Dashboard::v2

namespace {

// Hosts import Kestrova.DashboardHome before any part exists.
void RegisterDashboardPartTypesAtStartup() { Kestrova::Views::Dashboard::v2::RegisterDashboardPartTypes(); }

} // namespace

// Runs while the QCoreApplication is being constructed, before an engine can load QML that imports
// the module.
Q_COREAPP_STARTUP_FUNCTION(RegisterDashboardPartTypesAtStartup)
