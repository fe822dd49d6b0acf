#pragma once

#include "Kv.Shared.Canvas.Model/Data/Enums.h"

#include "Kv.Shared.Foundation/ObservableReadOnly.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

class ContextDoc;
class IGatedDataEditor;

// What the viewer, the ink and tool layers and the page menus see of an
// open document.
class IContextDocForView
{
public:
    template <typename T>
    using View = Foundation::ObservableReadOnly<ContextDoc*, T>;

    virtual ~IContextDocForView() = default;

    virtual IGatedDataEditor& DataEditor() = 0;
    virtual std::shared_ptr<Shared::Document::IDocument> Document() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void SetIsReadOnly(bool value) = 0;
    virtual const View<std::uint32_t>& PageCount() const = 0;
    virtual const View<DocLoadingState>& LoadingState() const = 0;
    virtual bool IsPasswordProtected() const = 0;
    virtual QUuid DocId() const = 0;
    virtual QUuid UniqueDocId() const = 0;

    // The layout change is in the scratch copy and PageCount is refreshed.
    Types::Framework::Event<> DocLayoutModified;

    virtual std::shared_ptr<Shared::Document::IPage> GetPage(std::uint32_t pageNumber) = 0;
    virtual std::optional<QList<std::shared_ptr<Shared::Document::IPage>>> GetPages() = 0;
    virtual QList<std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>>
    GetAllAnnotationsForPage(std::int32_t pageNumber) = 0;

    // The sender is the context.
    Types::Framework::Event<const std::shared_ptr<ContextDoc>&> EditorCommandFailed;

    // Edits a control still holds (a form field being typed in): a save or
    // a close prompt raises this first, on the UI thread, and each
    // subscriber adds what writes its edits, so neither misses what was
    // typed.
    Types::Framework::Event<QList<Types::Async::SharedTask<>>&> CommittingPendingEdits;
    // Raises CommittingPendingEdits and completes once every edit added is
    // written. UI thread.
    Types::Async::SharedTask<> CommitPendingEdits();
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
