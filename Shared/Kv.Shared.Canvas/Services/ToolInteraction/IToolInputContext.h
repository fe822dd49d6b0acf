#pragma once

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QObject>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}

namespace Kestrova::Shared::Canvas::Services::ToolInteraction {

// What the tool services need of the page an input began on.
class IToolInputPage
{
public:
    virtual ~IToolInputPage() = default;
    // Of the document page, in page space.
    virtual Types::Geometry::Rectangle2D CropBounds() const = 0;
    // The page's display scale.
    virtual double Scale() const = 0;
};

// The viewer's view of one tool input: which viewer, page and data editor
// it belongs to. The viewer hands one over on every press.
class IToolInputContext
{
public:
    virtual ~IToolInputContext() = default;
    virtual QObject* Viewer() const = 0;
    // Null when the input is not on a page.
    virtual std::shared_ptr<IToolInputPage> Page() const = 0;
    virtual std::shared_ptr<Model::Data::ContextDoc::IDataEditor> DocEditor() const = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::ToolInteraction
