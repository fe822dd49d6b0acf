/*
 * Adds author, opacity and group membership to an annotation record, as the common base of markup
 * records. The values are plain copies with no link back to the live markup.
 */
#pragma once

#include "Kv.Shared.Document/Data/DataAnnotationBase.h"

#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Kestrova::Shared::Document::Markup {
class IDocumentMarkup;
}

namespace Kestrova::Shared::Document::Data {

// The record of a markup: author, opacity and group.
class DataMarkupBase : public DataAnnotationBase
{
public:
    const QString& Author() const { return _author; }
    void SetAuthor(const QString& value) { _author = value; }
    Types::Numerics::Proportion Opacity() const { return _opacity; }
    void SetOpacity(Types::Numerics::Proportion value) { _opacity = value; }
    bool IsInGroup() const { return _isInGroup; }
    // The flag and the group ids are stored apart; setting one does not update the others.
    void SetIsInGroup(bool value) { _isInGroup = value; }
    const QString& PrimaryGroupMemberId() const { return _primaryGroupMemberId; }
    void SetPrimaryGroupMemberId(const QString& value) { _primaryGroupMemberId = value; }
    // Absent on a new record; a snapshot holds its own list.
    const std::optional<QStringList>& GroupMemberIds() const { return _groupMemberIds; }
    // An empty list is kept as such and is not the same as an absent one.
    void SetGroupMemberIds(std::optional<QStringList> value) { _groupMemberIds = std::move(value); }

protected:
    // Constructors are protected, so only derived records can be created or copied.
    DataMarkupBase() = default;
    DataMarkupBase(const std::shared_ptr<Markup::IDocumentMarkup>& markup, bool populateElements);
    DataMarkupBase(const DataMarkupBase&) = default;

private:
    QString _author;
    // A new markup starts fully opaque.
    Types::Numerics::Proportion _opacity{1.0};
    bool _isInGroup = false;
    QString _primaryGroupMemberId;
    std::optional<QStringList> _groupMemberIds;
};

} // namespace Kestrova::Shared::Document::Data
