/*
 * Builds the page from its QML file and starts a timer that keeps ticking while the page is hidden
 * but then requests no reading.
 */
#include "Kv.App/Views/Diagnostics/System/SystemDiagnosticsView.h"

#include <QTimer>

namespace Kestrova::Views::Diagnostics::System {

SystemDiagnosticsView::SystemDiagnosticsView(QQmlEngine& engine, std::shared_ptr<SystemDiagnosticsViewModel> viewModel)
    : DiagnosticPage(engine, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/System/SystemDiagnosticsView.qml"),
                     viewModel, [viewModel] { viewModel->Dispose(); })
{
    // Ends with the item, before the view model is let go.
    auto* memoryTimer = new QTimer(Item());
    memoryTimer->setInterval(2000);
    // The weak pointer keeps the timer from prolonging the view model's life. The raw item pointer
    // stays valid because the connection ends with the item, its context object.
    QObject::connect(memoryTimer, &QTimer::timeout, Item(), [weak = std::weak_ptr(viewModel), item = Item()] {
        if (auto model = weak.lock(); model && item->isVisible())
            model->OnAppMemoryUsageChanged();
    });
    memoryTimer->start();
}

} // namespace Kestrova::Views::Diagnostics::System
