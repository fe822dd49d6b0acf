#pragma once

#include "Kv.DataModel/Markup/UserMarkupContextData.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Types/Collections/Generator.h"

#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Elements {
class ITextElement;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentPath;
class IDocumentTextReview;
}

namespace Kestrova {

// The markup of one page as plain records for the markup export: notes,
// text boxes, callouts, text review marks and highlighter strokes, with the
// text they carry or cover. Works over any back-end's page.
class DocumentMarkupContextExtractor
{
public:
    using AnnotationPtr = std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>;
    using TextPtr = std::shared_ptr<Shared::Document::Elements::ITextElement>;

    // One record per exported markup, in the page's annotation order. The
    // page's text is extracted at most once, and only when a review mark or
    // a highlighter stroke needs it. A cancelled token ends the sequence
    // with OperationCanceledException.
    static Shared::Types::Collections::Generator<UserMarkupContextData> GetMarkup(std::shared_ptr<Shared::Document::IPage> page,
                                                                                  std::stop_token token);

    static bool IsTextReview(const AnnotationPtr& annotation);
    // An ink path drawn in highlight mode.
    static bool IsPenHighlight(const AnnotationPtr& annotation);
    // A text box (callouts included) or a note.
    static bool IsOtherMarkup(const AnnotationPtr& annotation);

    // None when the mark covers no text.
    static std::optional<UserMarkupContextData> ExportTextReview(const Shared::Document::Markup::IDocumentTextReview& textReview,
                                                                 const TextPtr& rootTextElement);
    // None when the stroke touches no word.
    static std::optional<UserMarkupContextData> ExportPenHighlight(const Shared::Document::Markup::IDocumentPath& penHighlight,
                                                                   const TextPtr& rootTextElement);

    static Shared::Canvas::Tools::Model::KvPdfToolType GetMarkupToolType(Shared::Document::Annotations::AnnotationType type);
};

} // namespace Kestrova
