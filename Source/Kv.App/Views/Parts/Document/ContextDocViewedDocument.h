/*
 * Declares the link between a document view and an open-document context. State is asked of the
 * context on each call, and the context's events come back as this object's own. The object shares
 * ownership of the context and of the controller that unlocks it, so both live at least as long as
 * it does.
 */
#pragma once

#include "Kv.App/Views/Parts/Document/IViewedDocument.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::Services {
class IDocumentsController;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}

namespace Kestrova::Views::Parts::Document {

// An open-document context as its document view reads it. Passes the
// context's changes on, on the thread they come on.
class ContextDocViewedDocument final : public IViewedDocument
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

    // Throws ArgumentNullException ("contextDoc", "documentsController").
    ContextDocViewedDocument(std::shared_ptr<ContextDoc> contextDoc,
                             std::shared_ptr<Services::IDocumentsController> documentsController);

    const std::shared_ptr<ContextDoc>& Context() const { return _contextDoc; }

    QUuid DocId() const override;
    QString Name() const override;
    std::uint32_t PageCount() const override;
    DocLoadingState LoadingState() const override;
    SaveState SavingState() const override;
    bool IsPasswordProtected() const override;
    bool IsKestrovaSdk() const override;
    bool TakeRepairNotice() override;
    bool TakeRecoveredWorkNotice() override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    void Undo() override;
    void Redo() override;
    QList<Shared::Document::Annotations::AnnotationType> NotesAndTextsAt(std::uint32_t pageNumber,
                                                                        QPointF point) override;
    // The password is taken by value because the coroutine may outlast the caller's string.
    Shared::Types::Async::SharedTask<bool> Unlock(QString password) override;
    // The same object as Context(), seen through the interface the viewer needs.
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ViewerDocument() const override;

private:
    // Checked by the constructor and not reassigned, so the methods use it without a null test.
    std::shared_ptr<ContextDoc> _contextDoc;
    std::shared_ptr<Services::IDocumentsController> _documentsController;
    // The handlers capture this object. Being declared last, the connections are destroyed first,
    // before the context reference is released.
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Parts::Document
