/*
 * Fills a record from an in-memory annotation: the common properties first, then the markup and
 * shape ones where its runtime type has them. The record also keeps the annotation it was made
 * from.
 */
#include "KvTesting/Document/MemoryRecord.h"

#include "KvTesting/Document/MemoryShape.h"

namespace Kestrova::Testing::Document {

// The annotation must not be null: its type is read here, before the body runs.
MemoryRecord::MemoryRecord(const std::shared_ptr<MemoryAnnotation>& annotation) : _type(annotation->Type())
{
    SetPage(annotation->Page());
    SetBounds(annotation->Bounds());
    SetIndex(annotation->Index());
    SetId(annotation->Id());
    SetDateCreated(annotation->DateCreated());
    SetDateModified(annotation->DateModified());
    SetContents(annotation->Contents());
    SetAssociatedAnnotation(annotation);
    // The two casts are separate tests, not alternatives, so an annotation that is both a markup
    // and a shape gets both sets.
    if (const auto* markup = dynamic_cast<const MemoryMarkup*>(annotation.get())) {
        SetAuthor(markup->Author());
        SetOpacity(markup->Opacity());
        SetIsInGroup(markup->IsInGroup());
        SetPrimaryGroupMemberId(markup->PrimaryGroupMemberId());
        SetGroupMemberIds(markup->GroupMemberIds());
    }
    if (const auto* shape = dynamic_cast<const MemoryShape*>(annotation.get())) {
        SetStrokeThickness(shape->StrokeThickness());
        SetStrokeColor(shape->StrokeColor());
        SetFillColor(shape->FillColor());
        SetIsCloudy(shape->IsCloudy());
        SetBorderEffectIntensity(shape->BorderEffectIntensity());
        SetDashedPattern(shape->DashedPattern());
        SetBorderStyle(shape->BorderStyle());
        SetMeasure(shape->Measure());
    }
}

} // namespace Kestrova::Testing::Document
