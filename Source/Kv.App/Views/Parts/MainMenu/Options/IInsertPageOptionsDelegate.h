#pragma once

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/PaperSize.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

// The insert-pages menu's owner.
class IInsertPageOptionsDelegate
{
public:
    virtual ~IInsertPageOptionsDelegate() = default;

    // 0 without a document.
    virtual std::uint32_t GetPageCount() = 0;
    // The page the document display shows; null without one.
    virtual std::shared_ptr<Shared::Document::IPage> GetActivePageObject() = 0;
    // Null without a document.
    virtual std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() = 0;
    // The first entry of each is the menu's default; missing or empty lists
    // refuse the menu.
    virtual std::optional<QList<Data::ColorOption>> GetColorOptions() = 0;
    virtual std::optional<QList<Shared::Document::PaperSize>> GetPaperSizes() = 0;
};

// Marks the insert-pages menu's view model.
class IInsertPageOptionsProxy
{
public:
    virtual ~IInsertPageOptionsProxy() = default;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
