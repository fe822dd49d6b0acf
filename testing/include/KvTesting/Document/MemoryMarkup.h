/*
 * Adds author, opacity and group membership to MemoryAnnotation as stored values that the more
 * specific kinds inherit. Setters only write the fields, without a lock or a change notice.
 */
#pragma once

#include "KvTesting/Document/MemoryAnnotation.h"

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

namespace Kestrova::Testing::Document {

class MemoryMarkup : public MemoryAnnotation, public virtual Shared::Document::Markup::IDocumentMarkup
{
public:
    explicit MemoryMarkup(AnnotationType type) : MemoryAnnotation(type) {}

    QString Author() const override { return _author; }
    Shared::Types::Numerics::Proportion Opacity() const override { return _opacity; }
    bool IsInGroup() const override { return _isInGroup; }
    QString PrimaryGroupMemberId() const override { return _primaryGroupMemberId; }
    QStringList GroupMemberIds() const override { return _groupMemberIds; }

    void SetAuthor(const QString& value) { _author = value; }
    void SetOpacity(Shared::Types::Numerics::Proportion value) { _opacity = value; }
    // Replaces all three values without checking that they agree. SetGroup(false, "a", {"a"})
    // keeps both the primary id and the member list, so readers must ask IsInGroup too.
    void SetGroup(bool isInGroup, const QString& primaryId, const QStringList& memberIds)
    {
        _isInGroup = isInGroup;
        _primaryGroupMemberId = primaryId;
        _groupMemberIds = memberIds;
    }

private:
    QString _author;
    // Fully opaque until SetOpacity is called.
    Shared::Types::Numerics::Proportion _opacity{1.0};
    bool _isInGroup = false;
    QString _primaryGroupMemberId;
    QStringList _groupMemberIds;
};

} // namespace Kestrova::Testing::Document
