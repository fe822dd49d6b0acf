#pragma once

#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"
#include "Kv.App/Views/Diagnostics/System/SystemDiagnosticsViewModel.h"

#include <memory>

namespace Kestrova::Views::Diagnostics::System {

// The system page: reads the memory every two seconds while it is shown and
// disposes its view model when released.
class SystemDiagnosticsView final : public DiagnosticPage<SystemDiagnosticsViewModel>
{
public:
    SystemDiagnosticsView(QQmlEngine& engine, std::shared_ptr<SystemDiagnosticsViewModel> viewModel);
};

} // namespace Kestrova::Views::Diagnostics::System
