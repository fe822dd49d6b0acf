/*
 * Cuts the quads of a text selection out of the review marks found under it, in two phases. First
 * each found mark is sorted into a delete list or an update list, with its remaining regions
 * worked out on a record made from it. Then both lists go to the editor inside one multi-command
 * operation. A mark of the wrong kind throws in the first phase, before the editor has been asked
 * to change anything.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/TextReviewEraser.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataTextReviewBase.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include <stdexcept>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::Data::DataTextReviewBase;
using Shared::Types::Geometry::TextQuad2D;

namespace {

// One quad has to hold the region's whole bounding box. Two quads that cover half of it each don't
// count together.
bool IsCovered(const TextQuad2D& region, const QList<TextQuad2D>& quads)
{
    const auto box = region.Bounds();
    for (const auto& quad : quads)
        if (quad.Bounds().Contains(box, TextReviewEraser::CoverTolerance))
            return true;
    return false;
}

} // namespace

bool TextReviewEraser::Run(const std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>& editor,
                           const std::shared_ptr<Shared::Document::Text::TextSelectionAccumulator>& selection,
                           bool includeAnnotations,
                           const QList<Shared::Document::Annotations::AnnotationType>& types, Cover cover,
                           const std::function<void(DataTextReviewBase&)>& applyAppearance)
{
    if (!editor) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("Document is null"));
        return false;
    }
    auto page = selection ? selection->Page() : nullptr;
    if (!page) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("selection.Page is null"));
        return false;
    }
    if (selection->Elements().isEmpty()) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("selection.Elements is null"));
        return false;
    }
    Shared::Document::AnnotationQuery query;
    // One box round the whole selection is searched, so it can also reach marks beside the
    // selected text; what is cut is decided by the quads below.
    query.DoHitTest(selection->Bounds());
    query.DoFilterForAnnotationTypes(types);
    query.SetIncludeAnnotations(includeAnnotations);
    const auto found = page->SearchAnnotations(query);

    QList<TextQuad2D> quads;
    for (const auto& element : selection->Elements())
        quads.append(element->Quad());

    Shared::Canvas::Model::Data::ContextDoc::IDataEditor::ElementList deletes;
    Shared::Canvas::Model::Data::ContextDoc::IDataEditor::ElementList updated;
    QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> records;
    for (const auto& annotation : found) {
        auto review = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentTextReview>(annotation);
        if (!review || !types.contains(annotation->Type()))
            throw std::invalid_argument("The annotation is not a text review mark of the erased kinds.");
        if (cover == Cover::WithinTolerance) {
            const auto regions = review->Regions();
            // The empty check matters because all_of is true for an empty range, which would make
            // a mark without regions count as covered. Testing before the subtraction keeps a
            // region that sticks out by less than the tolerance from surviving as a sliver.
            const bool all = !regions.isEmpty() && std::all_of(regions.begin(), regions.end(), [&](const auto& r) {
                return IsCovered(r, quads);
            });
            if (all) {
                deletes.append(annotation);
                continue;
            }
        }
        auto record = std::dynamic_pointer_cast<DataTextReviewBase>(
            Shared::Document::Data::DataAnnotationBase::CreateFrom(annotation));
        if (!record)
            throw std::invalid_argument("The annotation has no text review record.");
        record->SubtractRegions(quads);
        // A mark with nothing left would stay in the file as an empty one.
        if (!record->Regions() || record->Regions()->isEmpty()) {
            deletes.append(annotation);
            continue;
        }
        if (applyAppearance)
            applyAppearance(*record);
        // The two lists are matched by index, so they must grow together.
        updated.append(annotation);
        records.append(record);
    }
    // Leaving here avoids opening an operation with nothing in it.
    if (deletes.isEmpty() && updated.isEmpty())
        return false;
    editor->StartMultiCommandOperation();
    try {
        if (!deletes.isEmpty())
            editor->DeleteElements(deletes);
        if (!updated.isEmpty())
            editor->UpdateElements(updated, records);
    } catch (...) {
        // The operation is closed on failure too, before the exception goes on; otherwise it would
        // stay open on the editor.
        editor->CompleteMultiCommandOperation();
        throw;
    }
    editor->CompleteMultiCommandOperation();
    return true;
}

} // namespace Kestrova::Controls
