#pragma once

#include "Kv.Shared.Canvas.Model/UI/State/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}

namespace Kestrova::Views {

// The active document's view model as the workspace uses it. Its owner
// declares the rest.
class IDocumentViewModel
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using Factory = std::function<std::shared_ptr<IDocumentViewModel>(const std::shared_ptr<ContextDoc>&)>;

    virtual ~IDocumentViewModel() = default;

    virtual QUuid GetDocId() const = 0;
    // The document view's zoom.
    virtual double Scale() const = 0;
    virtual void SetScale(double scale) = 0;
    // Prepares the view model for its document; awaited before it is shown.
    virtual Shared::Types::Async::SharedTask<void> Initialize() = 0;
    virtual void Dispose() = 0;

    // The document's edit history; a view model without one has nothing to
    // undo.
    virtual bool CanUndo() const { return false; }
    virtual bool CanRedo() const { return false; }
    virtual Shared::Types::Async::SharedTask<void> Undo();
    virtual Shared::Types::Async::SharedTask<void> Redo();
    // Completes once every undo and redo started so far has run: a save
    // started after them includes them.
    virtual Shared::Types::Async::SharedTask<void> WaitForEditorSteps();

    // What the window's keys ask of the document view; a view model without
    // the behaviour does nothing.
    virtual void DeleteSelectedElements() {}
    virtual void AddSelectedElementsToCopyBuffer() {}
    virtual void CutSelectedElementsToCopyBuffer() {}
    // Without a point and page: where the view decides.
    virtual void PasteClipboardContents() {}
    // At point on page; either may be absent.
    virtual Shared::Types::Async::SharedTask<void>
    PasteClipboardContentsAt(std::optional<Shared::Types::Geometry::Point2D> point,
                             std::shared_ptr<Shared::Document::IPage> page);
    // The selected annotations into one group, or a selected group apart.
    virtual bool CanGroupAnnotations() const { return false; }
    virtual Shared::Types::Async::SharedTask<void> GroupAnnotations();
    virtual bool CanUngroupAnnotations() const { return false; }
    virtual Shared::Types::Async::SharedTask<void> UngroupAnnotations();
    virtual void ScrollUp() {}
    virtual void ScrollDown() {}
    virtual void ScrollLeft() {}
    virtual void ScrollRight() {}
    virtual void ScrollUpLarge() {}
    virtual void ScrollDownLarge() {}
    virtual void ScrollLeftLarge() {}
    virtual void ScrollRightLarge() {}
    virtual void ScrollViewportUp() {}
    virtual void ScrollViewportDown() {}
    virtual void ScrollViewportRight() {}
    virtual void ScrollViewportLeft() {}
    virtual void GotoNextPage() {}
    virtual void GotoPreviousPage() {}
    virtual void GotoFirstPage() {}
    virtual void GotoEndPage() {}
    virtual void UndoPageNavigation() {}
    virtual void RedoPageNavigation() {}
    virtual void ZoomIn() {}
    virtual void ZoomOut() {}
    virtual void ZoomReset() {}
    // radians: positive turns clockwise.
    virtual void RotatePages(double /*radians*/) {}
    virtual void ToggleVisualDebuggingTool() {}
    virtual void BringSelectedAnnotsToFront() {}
    virtual void BringSelectedAnnotsForward() {}
    virtual void SendSelectedAnnotsToBack() {}
    virtual void SendSelectedAnnotsBackward() {}

    // The canvas's edit mode as the workspace passes it on entering and
    // leaving a page or area selection.
    virtual void SetEditMode(Shared::Canvas::Model::UI::State::EditMode) {}
    // The chrome's annotation list shows one; the read-only notice was seen.
    virtual void GotoAnnotation(const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>&) {}
    virtual bool UserNotifiedDocIsReadOnly() const { return false; }
    virtual void SetUserNotifiedDocIsReadOnly(bool) {}
    // The bookmark's page, as the window's menus ask for it.
    virtual void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>&) {}
    // Whether the view shows annotations; one without them always does.
    virtual bool GetIncludeAnnots() const { return true; }
    virtual void SetIncludeAnnots(bool) {}
    // Writes the shown document's view settings now, not when the store
    // would: the application is being put away.
    virtual Shared::Types::Async::SharedTask<void> DoForceSaveDocumentViewSettings();
};

inline Shared::Types::Async::SharedTask<void> IDocumentViewModel::Undo() { co_return; }
inline Shared::Types::Async::SharedTask<void> IDocumentViewModel::Redo() { co_return; }
inline Shared::Types::Async::SharedTask<void> IDocumentViewModel::WaitForEditorSteps() { co_return; }
inline Shared::Types::Async::SharedTask<void> IDocumentViewModel::GroupAnnotations() { co_return; }
inline Shared::Types::Async::SharedTask<void> IDocumentViewModel::UngroupAnnotations() { co_return; }
inline Shared::Types::Async::SharedTask<void> IDocumentViewModel::DoForceSaveDocumentViewSettings() { co_return; }
inline Shared::Types::Async::SharedTask<void>
IDocumentViewModel::PasteClipboardContentsAt(std::optional<Shared::Types::Geometry::Point2D>,
                                             std::shared_ptr<Shared::Document::IPage>)
{
    co_return;
}

} // namespace Kestrova::Views
