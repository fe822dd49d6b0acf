#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QUuid>

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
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
};

} // namespace Kestrova::Views
