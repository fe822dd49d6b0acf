#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

class IBookmarksVM
{
public:
    virtual ~IBookmarksVM() = default;
    virtual void UpdateCurrentPage(std::uint32_t page) = 0;
    virtual Shared::Types::Async::SharedTask<void> SetSelectedDoc(std::optional<QUuid> docId) = 0;
};

// The owner of the bookmark list: shows a bookmark's target and names the
// selected document.
class IBookmarksDelegate
{
public:
    virtual ~IBookmarksDelegate() = default;
    virtual void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) = 0;
    virtual std::optional<QUuid> TryGetSelectedDocId() = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
