/*
 * Erases four kinds of text review mark from the selected text without holding up the caller.
 * Erase reads the editor and the annotation setting from the tool, then hands them to a static
 * coroutine that moves to the thread pool and runs the eraser there. Submit starts this and
 * finishes the layer at once, without waiting for the result.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewRemoveTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewEraser.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

namespace Kestrova::Controls {

using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Async::SharedTask;

bool TextReviewRemoveTool::RunEraser(
    const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>& editor, const Selection& selection,
    bool includeAnnotations)
{
    return TextReviewEraser::Run(editor, selection, includeAnnotations,
                                 {AnnotationType::TextHighlight, AnnotationType::TextSquiggly,
                                  AnnotationType::TextUnderline, AnnotationType::TextStrikeout},
                                 TextReviewEraser::Cover::RegionsLeft);
}

// Static and with its arguments by value, so the frame owns the editor and the selection and the
// work doesn't depend on the tool still being there.
SharedTask<void> TextReviewRemoveTool::EraseOnPool(
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor, Selection selection,
    bool includeAnnotations)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    RunEraser(editor, selection, includeAnnotations);
}

SharedTask<void> TextReviewRemoveTool::Erase(Selection selection)
{
    return EraseOnPool(Editor(), std::move(selection), CurrentIncludeAnnotations());
}

void TextReviewRemoveTool::Submit(Selection selection, Layer layer, TextGraphic)
{
    auto erasing = Erase(std::move(selection));
    Shared::Types::Async::FireAndForget(std::move(erasing), QStringLiteral("Submit"));
    if (layer)
        layer->Finish();
}

} // namespace Kestrova::Controls
