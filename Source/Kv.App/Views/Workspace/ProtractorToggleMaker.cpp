/*
 * Builds the toggle in two halves, a component object and a QML item, joined by a bridge that the
 * item receives as its "viewModel" property. The component gets the workspace's protractor and two
 * callbacks, one for analytics and one for the use count. The item is made last and hung under the
 * holder, so an early return shows nothing.
 */
#include "Kv.App/Views/Workspace/ProtractorToggleMaker.h"

#include "Kv.App/Components/SingleElement/ToggleProtractorComponent.h"
#include "Kv.App/Services/Settings/AppCanvasSettings.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Views::Workspace {

std::shared_ptr<Components::ToggleProtractorComponent> MakeProtractorToggle(QQuickItem* holder,
                                                                            const std::shared_ptr<WorkspaceViewModel>& viewModel,
                                                                            QObject* owner)
{
    auto protractor = viewModel ? viewModel->Protractor() : nullptr;
    // Null for a holder that no QML engine created.
    auto* engine = holder ? qmlEngine(holder) : nullptr;
    if (!holder || !protractor || !engine)
        return nullptr;
    Components::ToggleProtractorComponent::TrackEvent track;
    // Analytics is optional: without it the callback stays empty. The lambda holds its own
    // reference to the service.
    if (auto analytics = viewModel->Analytics()) {
        track = [analytics](int category, const QString& action, const QString& label) {
            analytics->TrackEvent(static_cast<Enumerations::AnalyticsCategory>(category), action, label);
        };
    }
    // Each click counts towards the protractor's use count.
    Components::ToggleProtractorComponent::IncrementUseCount count =
        [weak = std::weak_ptr<WorkspaceViewModel>(viewModel)](
            Components::ToggleProtractorComponent::CampaignUseCountType type) {
            // The weak reference keeps the toggle from holding the workspace alive; a click after
            // the workspace has gone counts nothing.
            const auto workspace = weak.lock();
            if (workspace && workspace->Settings())
                Services::Settings::AppCanvasSettings(workspace->Settings()).IncrementUseCountByType(type);
        };
    auto toggle = std::make_shared<Components::ToggleProtractorComponent>(std::move(track), std::move(count));
    toggle->SetViewModel(protractor);
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(toggle, owner);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Components/SingleElement/ToggleProtractorComponent.qml")));
    // As an initial property the bridge is in place before the item's bindings are first
    // evaluated.
    auto* item = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}}));
    if (!item) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The protractor's toggle did not load"))
            .WithProperty(QStringLiteral("Error"), component.errorString())
            .Write();
        return nullptr;
    }
    // The QObject parent makes the holder delete the item, the parent item puts it into the scene;
    // neither call does the other's work.
    item->setParent(holder);
    item->setParentItem(holder);
    return toggle;
}

} // namespace Kestrova::Views::Workspace
