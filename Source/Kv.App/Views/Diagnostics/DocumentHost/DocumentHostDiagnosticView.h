#pragma once

#include "Kv.App/Views/Diagnostics/Controls/ObjectDetailsView.h"
#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"
#include "Kv.App/Views/Diagnostics/DocumentHost/DocumentHostDiagnosticViewModel.h"

#include <memory>

namespace Kestrova::Views::Diagnostics::DocumentHost {

// The tabs page: the host list beside the inspector of the selected host.
class DocumentHostDiagnosticView final : public DiagnosticPage<DocumentHostDiagnosticViewModel>
{
public:
    DocumentHostDiagnosticView(QQmlEngine& engine,
                               std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                               std::shared_ptr<DocumentHostDiagnosticViewModel> viewModel);
    ~DocumentHostDiagnosticView() override;

    Controls::ObjectDetailsView& Inspector() const { return *_inspector; }

    // The document host's members the inspector may show; once per process.
    static void RegisterDocumentHostDescriptor();

private:
    std::unique_ptr<Controls::ObjectDetailsView> _inspector;
    Shared::Types::Framework::EventConnection _selectionChanged;
};

} // namespace Kestrova::Views::Diagnostics::DocumentHost
