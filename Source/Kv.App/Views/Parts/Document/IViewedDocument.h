#pragma once

#include "Kv.Shared.Canvas.Model/Data/Enums.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}

namespace Kestrova::Views::Parts::Document {

// The open document as its view model reads it. Events may come on any
// thread; the view model moves them to the UI thread.
class IViewedDocument
{
public:
    using DocLoadingState = Shared::Canvas::Model::Data::DocLoadingState;
    using SaveState = Shared::Canvas::Model::Data::LoadingState;

    virtual ~IViewedDocument() = default;

    virtual QUuid DocId() const = 0;
    virtual QString Name() const = 0;
    virtual std::uint32_t PageCount() const = 0;
    virtual DocLoadingState LoadingState() const = 0;
    virtual SaveState SavingState() const = 0;
    virtual bool IsPasswordProtected() const = 0;
    // True for a document opened by the app's own engine.
    virtual bool IsKestrovaSdk() const { return false; }
    // True once: the file was damaged and repaired to open.
    virtual bool TakeRepairNotice() { return false; }
    // True once: the document came back from the last session unsaved.
    virtual bool TakeRecoveredWorkNotice() { return false; }
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The kinds of the notes and free texts at a point of a page (page
    // coordinates), topmost first; empty for a page that is not there.
    virtual QList<Shared::Document::Annotations::AnnotationType> NotesAndTextsAt(std::uint32_t pageNumber,
                                                                                QPointF point) = 0;
    // True once the document is open with the password.
    virtual Shared::Types::Async::SharedTask<bool> Unlock(QString password) = 0;
    // What the viewer shows; none for a document the viewer cannot read.
    virtual std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ViewerDocument() const
    {
        return nullptr;
    }

    // "Name", "PageCount", "LoadingState", "SavingState", "CanUndo".
    Shared::Types::Framework::Event<QString> PropertyChanged;
    // The 1-based pages deleted, as numbered before the deletion.
    Shared::Types::Framework::Event<QList<std::uint32_t>> PagesDeleted;
    // An edit of the document failed.
    Shared::Types::Framework::Event<> EditorCommandFailed;
};

} // namespace Kestrova::Views::Parts::Document
