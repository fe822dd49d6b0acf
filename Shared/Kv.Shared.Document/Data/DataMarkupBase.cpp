/*
 * Copies author, opacity and group data from a live markup once the annotation base is built from
 * it.
 */
#include "Kv.Shared.Document/Data/DataMarkupBase.h"

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

namespace Kestrova::Shared::Document::Data {

// The markup must not be null: it is read unchecked.
DataMarkupBase::DataMarkupBase(const std::shared_ptr<Markup::IDocumentMarkup>& markup, bool populateElements)
    : DataAnnotationBase(markup, populateElements)
    , _author(markup->Author())
    , _opacity(markup->Opacity())
    , _isInGroup(markup->IsInGroup())
    , _primaryGroupMemberId(markup->PrimaryGroupMemberId())
    , _groupMemberIds(markup->GroupMemberIds())
{
}

} // namespace Kestrova::Shared::Document::Data
