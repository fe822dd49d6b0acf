/*
 * Builds the document builder's view on demand and places it in its region. Three paths lead to
 * the same guarded step: an action registered with the window registrar, a workspace change, and a
 * check at construction for a builder that is already active.
 */
#include "Kv.App/Views/Workspace/WorkspaceDocBuilderPresenter.h"

#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMain.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Patterns/PerfTimerLogger.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <QQmlProperty>

namespace Kestrova::Views::Workspace {

WorkspaceDocBuilderPresenter::WorkspaceDocBuilderPresenter(
    QQuickItem& root, std::shared_ptr<Shared::Services::DependencyInjection::Scope> windowScope)
    : _windowScope(windowScope), _region(root.findChild<QQuickItem*>(QStringLiteral("DocBuilderRegion")))
{
    _workspace = windowScope->Resolve<Kestrova::Services::IWorkspaceService>();
    // The registered action can outlast this presenter. Its weak token expires with _alive, so a
    // late call ends before touching this.
    std::weak_ptr<bool> alive = _alive;
    windowScope->Resolve<AppData::Window::IAppModelWindowRegistrar>()->RegisterDocBuilderPrerequisiteActions(
        [this, alive] {
            if (alive.lock())
                EnsureView();
        });
    _workspaceChanged = _workspace->PropertyChanged.Subscribe([this](const QString& name) {
        // An empty name counts as a change of everything. The current value is read as well, so
        // deactivation makes nothing.
        if ((name.isEmpty() || name == u"IsDocBuilderActive") && _workspace->IsDocBuilderActive())
            EnsureView();
    });
    if (_workspace->IsDocBuilderActive())
        EnsureView();
}

WorkspaceDocBuilderPresenter::~WorkspaceDocBuilderPresenter()
{
    *_alive = false;
    // Disconnected before the view goes, so a change raised during teardown cannot make a new one.
    _workspaceChanged.Disconnect();
    _view.reset();
}

void WorkspaceDocBuilderPresenter::EnsureView()
{
    if (_view || !_region)
        return;
    auto scope = _windowScope.lock();
    if (!scope)
        return;
    auto timer = Patterns::PerfTimerLogger::WithName(QStringLiteral("Create Doc Builder View"));
    try {
        _view = scope->Resolve<Screens::NewDocumentBuilder::DocBuilderMain>();
    } catch (...) {
        // The failure is logged, not passed on. _view stays empty, so the next trigger tries
        // again.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The document builder could not be made"));
        return;
    }
    if (auto* face = _view ? _view->Item() : nullptr) {
        face->setParentItem(_region);
        QQmlProperty(face, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem*>(_region));
    }
}

} // namespace Kestrova::Views::Workspace
