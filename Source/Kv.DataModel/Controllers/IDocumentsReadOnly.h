#pragma once

#include <QUuid>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}

namespace Kestrova::Services {

// The open documents looked up by their identifier, for readers that change
// nothing.
class IDocumentsReadOnly
{
public:
    virtual ~IDocumentsReadOnly() = default;
    // Null when no open document has this identifier.
    virtual std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> GetDocById(QUuid docId) const = 0;
};

} // namespace Kestrova::Services
