#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}

namespace Kestrova::Views::Parts::MainMenu::Navigation {

// The navigation menu's parts; also their places in its part list.
enum class DocNavSubMenu : std::int32_t { Search = 0, MarkupHistory = 1, Bookmarks = 2 };

// The navigation menu as the main menu drives it.
class IDocNavVM
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

    virtual ~IDocNavVM() = default;
    virtual Shared::Types::Async::SharedTask<void> SetSelectedDoc(std::shared_ptr<ContextDoc> selectedDoc) = 0;
    // Throws ArgumentOutOfRangeException ("subMenu") for a value outside the enumeration.
    virtual void ShowSubMenu(DocNavSubMenu subMenu) = 0;
};

// What the navigation menu asks of the main menu.
class IDocNavVMDelegate
{
public:
    virtual ~IDocNavVMDelegate() = default;
    virtual std::shared_ptr<IDocNavVM::ContextDoc> GetSelectedDoc() = 0;
    virtual void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Navigation
