#pragma once

#include "Kv.Shared.Document/DocumentPageDetails.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// What tests and the page tools ask of an open document's state.
class ContextDoc;

class ITestableContextDoc
{
public:
    virtual ~ITestableContextDoc() = default;

    // The sender is the context; raised once the thumbnail cache has the change.
    Types::Framework::Event<const std::shared_ptr<ContextDoc>&, const Shared::Document::StructureChangedArgs&> DocStructureChanged;

    virtual std::optional<QList<std::shared_ptr<Shared::Document::IPage>>> GetPages() = 0;
    virtual bool IsCorrupt() const = 0;
    virtual bool IsPasswordProtected() const = 0;
    virtual bool HasAccess() const = 0;
    virtual void SetHasAccess(bool value) = 0;
    virtual QList<Shared::Document::DocumentPageDetails> GetScratchPageDetails() = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
