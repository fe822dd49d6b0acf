#pragma once

#include <memory>

namespace Kestrova::Views::Parts::MainMenu::Options {

class DeletePageOptionsProxy;
class InsertPageOptionsProxy;
class RotatePageOptionsProxy;

// What the page-manipulation menu needs of the document options: the three
// page menus' view models, each made on its first read and kept after, so
// that their choices outlive the menu.
class IPageManipulationOwner
{
public:
    virtual ~IPageManipulationOwner() = default;

    virtual std::shared_ptr<DeletePageOptionsProxy> GetDeletePageOptionsProxy() = 0;
    virtual std::shared_ptr<RotatePageOptionsProxy> GetRotatePageOptionsProxy() = 0;
    virtual std::shared_ptr<InsertPageOptionsProxy> GetInsertPageOptionsProxy() = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
