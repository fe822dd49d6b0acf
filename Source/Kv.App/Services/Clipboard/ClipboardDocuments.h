#pragma once

#include "Kv.DataModel.Win10/Services/Clipboard/IClipboardDocuments.h"

#include <memory>

namespace Kestrova::Services {

class IDocumentsController;

// The page clipboard's documents made by a window's documents controller:
// the combined document is a new A4 PDF of one blank page, the files other programs
// copied open as temporary documents.
class ClipboardDocuments final : public IClipboardDocuments
{
public:
    // Throws ArgumentNullException ("controller").
    explicit ClipboardDocuments(std::shared_ptr<IDocumentsController> controller);

    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<ContextDoc>> CreateCombinedDocument() override;
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<ContextDoc>>
    OpenTemporaryDocument(std::shared_ptr<IFile> file, QString name) override;

private:
    std::shared_ptr<IDocumentsController> _controller;
};

} // namespace Kestrova::Services
