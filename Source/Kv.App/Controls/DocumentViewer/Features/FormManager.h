#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QQmlEngine;

namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidgetSignature;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}

namespace Kestrova::Controls {
class DocumentFormElementBase;
class DocumentSignatureBox;
class IDocumentFormElement;
} // namespace Kestrova::Controls

namespace Kestrova::Controls::DocumentViewerFeatures {

// A page that carries form controls: the page, the host placed on its
// overlay and the controls, in document order.
struct ShownFormPage
{
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> Page;
    QPointer<QQuickItem> FormHostElement;
    std::vector<std::shared_ptr<IDocumentFormElement>> FormElements;
};

// Lays the form widgets of the visible pages out as controls the user
// fills in: on a tap on a widget, or when the tool becomes one that works
// with forms; they go on an unhandled tap, with a tool that does not, or
// when the viewer lets the page go. UI thread only.
class FormManager final : public Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature
{
public:
    using DocumentViewer = Shared::Canvas::KestrovaCanvas::DocumentViewer;
    using DocumentViewerPage = Shared::Canvas::KestrovaCanvas::DocumentViewerPage;
    using IDocumentInputHandler = Shared::Canvas::KestrovaCanvas::IDocumentInputHandler;
    using SignatureBoxFactory = std::function<std::shared_ptr<DocumentSignatureBox>(
        QQmlEngine& engine, std::shared_ptr<Shared::Document::Annotations::IDocumentWidgetSignature> data)>;

    static constexpr const char* HostName = "DocumentViewerPage_FormElementsContentControl";
    static constexpr const char* ContainerName = "DocumentViewerPage_FormElementsContainer";

    // Fails naming "threadDispatcher" or "canvasDocumentHost"; without a
    // factory, signature fields are skipped.
    FormManager(SignatureBoxFactory documentSignatureBoxFactory,
                std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> canvasDocumentHost);
    ~FormManager() override;

    void AttachViewer(DocumentViewer* viewer) override;
    void DetachViewer() override;

    // Whether a tool's handler works with form fields.
    static bool SupportsForms(const std::shared_ptr<IDocumentInputHandler>& handler);

    void ShowAllFormElements(const std::shared_ptr<DocumentViewerPage>& currentPage,
                             const std::shared_ptr<Shared::Document::Annotations::IDocumentWidget>& startingElement);
    void ShowFormElements(const std::shared_ptr<DocumentViewerPage>& page,
                          const std::shared_ptr<Shared::Document::Annotations::IDocumentWidget>& startingElement);
    void HideFormElements(const std::shared_ptr<DocumentViewerPage>& page);
    void HideAllForms();
    void NotifyToolChanged(const std::shared_ptr<IDocumentInputHandler>& oldTool,
                           const std::shared_ptr<IDocumentInputHandler>& newTool);

    bool IsShowingForm() const { return _showingForm; }
    const std::map<std::uint32_t, ShownFormPage>& PagesWithShownForms() const { return _pagesWithShownForms; }

private:
    struct PageHooks;

    void ViewerOnTapped(bool handled);
    void CanvasDocumentHostOnPropertyChanged(const QString& name);
    void PageOnDisposed(const std::shared_ptr<DocumentViewerPage>& page);
    std::vector<std::uint32_t> VisiblePageNumbers() const;
    // A save or close prompt of the document writes what the shown fields
    // still hold.
    void WatchPendingEdits(const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>& context);
    static Shared::Types::Async::SharedTask<> CommitEdits(std::vector<std::shared_ptr<DocumentFormElementBase>> elements);

    std::map<std::uint32_t, ShownFormPage> _pagesWithShownForms;
    std::map<std::uint32_t, Shared::Types::Framework::EventConnection> _pageDisposed;
    QPointer<DocumentViewer> _viewer;
    SignatureBoxFactory _documentSignatureBoxFactory;
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> _canvasDocumentHost;
    bool _showingForm = false;
    std::vector<Shared::Types::Framework::EventConnection> _viewerHooks;
    Shared::Types::Framework::EventConnection _displayHook;
    const void* _pendingEditsOf = nullptr;
    Shared::Types::Framework::EventConnection _pendingEditsHook;
};

} // namespace Kestrova::Controls::DocumentViewerFeatures
