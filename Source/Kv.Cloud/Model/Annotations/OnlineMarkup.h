#pragma once

#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

namespace Kestrova::Cloud::Model::Annotations {

class OnlineMarkup : public OnlineAnnotation, public virtual Shared::Document::Markup::IDocumentMarkup
{
public:
    using OnlineAnnotation::OnlineAnnotation;

    QString Author() const override { return _annotation.UserId; }
    // Cloud records carry their opacity in their colours.
    Shared::Types::Numerics::Proportion Opacity() const override { return Shared::Types::Numerics::Proportion(1.0); }
    bool IsInGroup() const override { return !_annotation.GroupId.isEmpty(); }
    QString PrimaryGroupMemberId() const override { return _annotation.GroupId; }
    // The page knows a group's members; the object lists none.
    QStringList GroupMemberIds() const override { return {}; }
};

} // namespace Kestrova::Cloud::Model::Annotations
