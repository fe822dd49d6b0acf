/*
 * Lets a document view work with an open-document context through the IViewedDocument interface.
 * Reads and the undo and redo calls go straight to the context or its editor, and nothing is
 * cached here. The constructor subscribes to the context's events and raises them again as
 * PropertyChanged with a name, after which a listener reads the value anew. Unlocking is the
 * exception, as it goes through the documents controller.
 */
#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"

#include "Kv.DataModel/Controllers/IDocumentsController.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Views::Parts::Document {

ContextDocViewedDocument::ContextDocViewedDocument(std::shared_ptr<ContextDoc> contextDoc,
                                                   std::shared_ptr<Services::IDocumentsController> documentsController)
    : _contextDoc(std::move(contextDoc)), _documentsController(std::move(documentsController))
{
    Shared::Diagnostics::Guard::IsNotNull(_contextDoc, "contextDoc");
    Shared::Diagnostics::Guard::IsNotNull(_documentsController, "documentsController");
    // Makes a handler that ignores the event's two arguments and passes on the name alone. The
    // bare pointer is captured, so the name must be a string literal or something else that
    // outlives the subscription.
    const auto raise = [this](const char* name) {
        return [this, name](const auto&, const auto&) { PropertyChanged.Raise(QString::fromLatin1(name)); };
    };
    _connections.push_back(_contextDoc->PageCount().Changed.Subscribe(raise("PageCount")));
    _connections.push_back(_contextDoc->LoadingState().Changed.Subscribe(raise("LoadingState")));
    _connections.push_back(_contextDoc->SavingState().Changed.Subscribe(raise("SavingState")));
    _connections.push_back(_contextDoc->SourceName().Changed.Subscribe(raise("Name")));
    // The event carries no details, so any change of the document's data counts as a possible
    // change of the undo state.
    _connections.push_back(_contextDoc->DocDataChanged.Subscribe([this] { PropertyChanged.Raise(QStringLiteral("CanUndo")); }));
    _connections.push_back(_contextDoc->EditorCommandFailed.Subscribe([this](const auto&) { EditorCommandFailed.Raise(); }));
}

QUuid ContextDocViewedDocument::DocId() const { return _contextDoc->DocId(); }

QString ContextDocViewedDocument::Name() const
{
    // The display name steps in while the source name is empty.
    const QString source = _contextDoc->SourceName().Value();
    return source.isEmpty() ? _contextDoc->DisplayName() : source;
}

std::uint32_t ContextDocViewedDocument::PageCount() const { return _contextDoc->PageCount().Value(); }

IViewedDocument::DocLoadingState ContextDocViewedDocument::LoadingState() const
{
    return _contextDoc->LoadingState().Value();
}

IViewedDocument::SaveState ContextDocViewedDocument::SavingState() const { return _contextDoc->SavingState().Value(); }

bool ContextDocViewedDocument::IsPasswordProtected() const { return _contextDoc->IsPasswordProtected(); }

bool ContextDocViewedDocument::TakeRepairNotice() { return _contextDoc->TakeRepairNotice(); }

bool ContextDocViewedDocument::TakeRecoveredWorkNotice() { return _contextDoc->TakeRecoveredWorkNotice(); }

bool ContextDocViewedDocument::IsKestrovaSdk() const
{
    // A context without a document answers false.
    const auto document = _contextDoc->Document();
    return document && document->IsKestrovaSdk();
}

bool ContextDocViewedDocument::CanUndo() const { return _contextDoc->DataEditor().CanUndo(); }

bool ContextDocViewedDocument::CanRedo() const { return _contextDoc->DataEditor().CanRedo(); }

void ContextDocViewedDocument::Undo() { _contextDoc->DataEditor().Undo(); }

void ContextDocViewedDocument::Redo() { _contextDoc->DataEditor().Redo(); }

QList<Shared::Document::Annotations::AnnotationType> ContextDocViewedDocument::NotesAndTextsAt(std::uint32_t pageNumber,
                                                                                              QPointF point)
{
    using Shared::Document::Annotations::AnnotationType;
    QList<AnnotationType> kinds;
    // Pages count from 1, so 0 means no page and is answered without asking the context.
    const auto page = pageNumber == 0 ? nullptr : _contextDoc->GetPage(pageNumber);
    if (!page)
        return kinds;
    Shared::Document::AnnotationQuery query;
    query.SetIncludeAnnotations(true);
    // The result has one entry per annotation hit, so two notes lying under the point give Note
    // twice.
    query.DoFilterForAnnotationTypes({AnnotationType::Note, AnnotationType::FreeText});
    query.DoHitTest(Shared::Types::Geometry::Point2D(point.x(), point.y()));
    for (const auto& annotation : page->SearchAnnotations(query)) {
        if (annotation)
            kinds.push_back(annotation->Type());
    }
    return kinds;
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ContextDocViewedDocument::ViewerDocument() const
{
    return _contextDoc;
}

Shared::Types::Async::SharedTask<bool> ContextDocViewedDocument::Unlock(QString password)
{
    // Local copies in the coroutine frame keep the controller and the context alive if this object
    // is destroyed during the await; no member is read after it.
    auto controller = _documentsController;
    auto doc = _contextDoc;
    auto unlock = controller->UnlockDocument(doc, std::move(password));
    const auto response = co_await std::move(unlock);
    // The caller learns success or failure but not the reason.
    co_return response.IsSuccessful();
}

} // namespace Kestrova::Views::Parts::Document
