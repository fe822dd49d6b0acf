#pragma once

#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <stop_token>

class QIODevice;

namespace Kestrova::Shared::Foundation {
class ICommand;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}

namespace Kestrova::DocumentManagement {
class IDocumentEditor;
}

namespace Kestrova::Views::Parts::Menus::Pages {

// The page manager's owner: the active document and the window's commands.
class IPageManagerVmDelegate
{
public:
    virtual ~IPageManagerVmDelegate() = default;

    virtual Shared::Foundation::ICommand& GetCommandShowPageManager() = 0;
    virtual Shared::Foundation::ICommand& GetCommandExitPageManager() = 0;
    virtual Shared::Foundation::ICommand& GetCommandShowHelp() = 0;
    virtual Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() = 0;
    // Takes an optional settings section.
    virtual Shared::Foundation::ICommand& GetCommandShowSettings() = 0;
    virtual std::uint32_t GetPageCount() = 0;
    // Null without a document.
    virtual std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() = 0;
    // The active document model's page editor; null without one. Where it
    // offers an edit, the page manager edits through it.
    virtual std::shared_ptr<DocumentManagement::IDocumentEditor> GetDocumentEditor() { return nullptr; }
    // Empty without a document.
    virtual QString GetCurrentDocumentName() = 0;
    // Null without a document.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber,
                                                                                  std::uint32_t width,
                                                                                  std::uint32_t height,
                                                                                  std::stop_token token) = 0;
    virtual Shared::Document::PaperSize GetPaperSize(std::uint32_t pageNumber) = 0;
    // Waiting for its password, or corrupt.
    virtual bool GetIsLocked() = 0;
    virtual bool GetIsOnline() = 0;
};

} // namespace Kestrova::Views::Parts::Menus::Pages
