/*
 * Builds the tabs page from its QML file and places an object inspector in it that follows the
 * view model's selected host. The constructor registers the host's descriptor, creates the
 * inspector, shows the current selection and then subscribes to later changes. The destructor
 * undoes the last two steps in reverse, so the change handler never meets a destroyed inspector.
 */
#include "Kv.App/Views/Diagnostics/DocumentHost/DocumentHostDiagnosticView.h"

#include "Kv.App/Services/Contracts/IDocBuilderReceipt.h"
#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include <typeindex>

namespace Kestrova::Views::Diagnostics::DocumentHost {

// The callback given to the base page owns a reference to the view model, so the model is still
// there when Dispose is called on it.
DocumentHostDiagnosticView::DocumentHostDiagnosticView(
    QQmlEngine& engine, std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
    std::shared_ptr<DocumentHostDiagnosticViewModel> viewModel)
    : DiagnosticPage(engine,
                     QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/DocumentHost/DocumentHostDiagnosticView.qml"),
                     viewModel, [viewModel] { viewModel->Dispose(); })
{
    RegisterDocumentHostDescriptor();
    // Without an item named "Inspector" in the QML, the inspector is placed in the page's root
    // item.
    auto* place = Item()->findChild<QQuickItem*>(QStringLiteral("Inspector"));
    _inspector = std::make_unique<Controls::ObjectDetailsView>(engine, std::move(threadDispatcher), place ? place : Item());
    // The subscription reports later changes only, so the host selected at construction is handed
    // over here.
    _inspector->SetData(viewModel->SelectedDocumentHost());
    // The model is captured as a raw pointer: a shared_ptr inside a handler stored in the model's
    // own event would make the model keep itself alive.
    _selectionChanged = viewModel->PropertyChanged.Subscribe([this, model = viewModel.get()](const QString& name) {
        if (name == QLatin1String("SelectedDocumentHost"))
            _inspector->SetData(model->SelectedDocumentHost());
    });
}

DocumentHostDiagnosticView::~DocumentHostDiagnosticView()
{
    // Disconnected first because the handler dereferences _inspector. The inspector then goes
    // while the base page still exists.
    _selectionChanged = {};
    _inspector.reset();
}

// The initializer of a function-local static runs once even with several callers, so each further
// view finds the descriptor in place. Should registration throw, the next call tries again.
void DocumentHostDiagnosticView::RegisterDocumentHostDescriptor()
{
    static const bool registered = [] {
        using H = Services::DocumentHost;
        // Registered under the concrete class, while the view model hands out hosts by their
        // interface.
        Controls::ObjectDescriptorRegistry::Register(
            std::type_index(typeid(H)),
            Controls::ObjectDescriptorBuilder<H>()
                .Property("DocId", &H::DocId)
                .Property("DocBuilderReceipt", &H::DocBuilderReceipt)
                .Property("UniqueDocId", &H::UniqueDocId)
                .Property("CloudId", &H::CloudId)
                .Property("SourceFileAccessToken", &H::SourceFileAccessToken)
                .Property("DisplayName", &H::DisplayName)
                .Property("IsCloud", &H::IsCloud)
                .Property("IsBusy", &H::IsBusy)
                .Property("IsLoading", &H::IsLoading)
                .Property("ContextResponseStatus", &H::ContextResponseStatus)
                .Property("IsConverting", &H::IsConverting)
                .Property("SourceDocumentFormat", &H::SourceDocumentFormat)
                .Property("IsUploading", &H::IsUploading)
                .Property("IsUploadError", &H::IsUploadError)
                .Property("IsUnsavedChanges", &H::IsUnsavedChanges)
                .Property("OperationManager", &H::OperationManager)
                .Property("Doc", &H::Doc)
                .Property("DocumentModel", &H::DocumentModel)
                .Method("SetUploadStatus", &H::SetUploadStatus,
                        {QStringLiteral("Uploading"), QStringLiteral("UploadsComplete"), QStringLiteral("UploadError")})
                .Build());
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Kestrova::Views::Diagnostics::DocumentHost
