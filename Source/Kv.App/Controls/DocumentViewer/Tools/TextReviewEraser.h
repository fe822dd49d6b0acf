#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Annotations/Enums.h"

#include <QList>

#include <functional>
#include <memory>

namespace Kestrova::Shared::Document::Data {
class DataTextReviewBase;
}
namespace Kestrova::Shared::Document::Text {
class TextSelectionAccumulator;
}

namespace Kestrova::Controls {

// Cuts selected text out of the text review marks under a selection, as
// one undoable step: a mark left with no region (or, with the cover rule,
// one whose every region a selected line covers within 0.01) is deleted,
// every other found mark is updated with the rest of its regions.
class TextReviewEraser
{
public:
    enum class Cover {
        // Delete only what has no region left.
        RegionsLeft = 0,
        // Also delete a mark whose regions all lie within selected lines.
        WithinTolerance = 1,
    };

    static constexpr double CoverTolerance = 0.01;

    // True when something changed. The three refusals (no editor, no page,
    // no elements) are logged as warnings. A found mark of another kind than
    // types fails with std::invalid_argument.
    static bool Run(const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>& editor,
                    const std::shared_ptr<Shared::Document::Text::TextSelectionAccumulator>& selection,
                    bool includeAnnotations, const QList<Shared::Document::Annotations::AnnotationType>& types,
                    Cover cover,
                    const std::function<void(Shared::Document::Data::DataTextReviewBase&)>& applyAppearance = {});
};

} // namespace Kestrova::Controls
