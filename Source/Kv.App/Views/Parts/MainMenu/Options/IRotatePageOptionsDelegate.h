#pragma once

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

// The rotate-pages menu's owner.
class IRotatePageOptionsDelegate
{
public:
    virtual ~IRotatePageOptionsDelegate() = default;

    // 0 without a document.
    virtual std::uint32_t GetPageCount() = 0;
    // Null without a document.
    virtual std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() = 0;
};

// Marks the rotate-pages menu's view model.
class IRotatePageOptionsProxy
{
public:
    virtual ~IRotatePageOptionsProxy() = default;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
