#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"

#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QString>
#include <QStringList>

namespace Kestrova::Shared::Document::Markup {

// A group has one primary member, which lists every member's id in
// GroupMemberIds; the others list nothing and name the primary in
// PrimaryGroupMemberId. Every member has IsInGroup true.
class IDocumentMarkup : public virtual Annotations::IDocumentAnnotation
{
public:
    virtual QString Author() const = 0;
    virtual Types::Numerics::Proportion Opacity() const = 0;
    virtual bool IsInGroup() const = 0;
    virtual QString PrimaryGroupMemberId() const = 0;
    virtual QStringList GroupMemberIds() const = 0;
};

} // namespace Kestrova::Shared::Document::Markup
