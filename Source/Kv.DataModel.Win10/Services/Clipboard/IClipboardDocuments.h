#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

// Where the page clipboard gets its documents: the window's documents
// controller, seen from here without depending on it.
class IClipboardDocuments
{
public:
    using ContextDoc = ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using IFile = ::Kestrova::Shared::Services::Storage::IFile;

    virtual ~IClipboardDocuments() = default;

    // A new empty document for copied pages; null when none could be made.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<ContextDoc>> CreateCombinedDocument() = 0;
    // The PDF file opened as a temporary document shown as name; null when it
    // did not open. A corrupt or locked file opens, marked as such.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<ContextDoc>>
    OpenTemporaryDocument(std::shared_ptr<IFile> file, QString name) = 0;
};

} // namespace Kestrova::Services
