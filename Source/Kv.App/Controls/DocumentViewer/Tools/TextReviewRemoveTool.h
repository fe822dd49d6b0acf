#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/TextSelectTool.h"

namespace Kestrova::Controls {

// Removes every kind of text review mark from the dragged text, keeping
// the rest of each mark; a mark with nothing left is deleted in the same
// undoable step. Always in eraser mode; the erasing runs on the pool.
class TextReviewRemoveTool final : public TextSelectTool
{
public:
    using TextSelectTool::TextSelectTool;

    bool IsEraser() const override { return true; }

    static bool RunEraser(const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>& editor,
                          const Selection& selection, bool includeAnnotations);

protected:
    void Submit(Selection selection, Layer layer, TextGraphic graphic) override;
    Shared::Types::Async::SharedTask<void> Erase(Selection selection) override;

private:
    static Shared::Types::Async::SharedTask<void>
    EraseOnPool(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor, Selection selection,
                bool includeAnnotations);
};

} // namespace Kestrova::Controls
