/*
 * Adds author, opacity and group membership to an annotation, read from its entries and answered
 * from fields behind one mutex. CopyData is the only writer and lets the annotation base read
 * first. Until it has run, the author is empty, the opacity is 1 and there is no group.
 */
#pragma once

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include "pc_annotation_conventions.h"

#include <QStringList>

#include <mutex>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Document::Portable {

// A markup annotation over a back-end's annotation base, which answers
// Entries(): author, opacity and its group.
template <class AnnotationBase>
class MarkupOf : public AnnotationBase, public virtual Markup::IDocumentMarkup
{
public:
    QString Author() const override
    {
        std::lock_guard hold(_markupMutex);
        return _author;
    }
    Types::Numerics::Proportion Opacity() const override
    {
        std::lock_guard hold(_markupMutex);
        return Types::Numerics::Proportion(_opacity);
    }
    bool IsInGroup() const override
    {
        std::lock_guard hold(_markupMutex);
        return _isInGroup;
    }
    QString PrimaryGroupMemberId() const override
    {
        std::lock_guard hold(_markupMutex);
        return _primaryGroupMemberId;
    }
    QStringList GroupMemberIds() const override
    {
        std::lock_guard hold(_markupMutex);
        return _groupMemberIds;
    }

    void CopyData() override
    {
        AnnotationBase::CopyData();
        const auto dict = this->Entries();
        const pc_markup_entries markup = pc_read_markup(dict);
        const std::optional<pc_group> group = pc_read_group(dict);
        // Locked only after all reading is done, so the base's CopyData and Entries run without
        // this mutex. It is not recursive, and a getter called from there would otherwise block on
        // it.
        std::lock_guard hold(_markupMutex);
        _author = QString::fromStdString(markup.author);
        _opacity = markup.opacity;
        // Cleared first, so an annotation that has left its group does not keep the old ids.
        _isInGroup = false;
        _primaryGroupMemberId.clear();
        _groupMemberIds.clear();
        if (group) {
            // Member ids win over a primary id. Members "a" and "b" make "a" the primary; a group
            // with only the primary id "a" counts as grouped but has an empty member list; with
            // neither, the annotation is not grouped.
            if (!group->member_ids.empty()) {
                _isInGroup = true;
                for (const std::string& id : group->member_ids)
                    _groupMemberIds.append(QString::fromStdString(id));
                _primaryGroupMemberId = _groupMemberIds.first();
            } else if (!group->primary_id.empty()) {
                _isInGroup = true;
                _primaryGroupMemberId = QString::fromStdString(group->primary_id);
            }
        }
    }

protected:
    template <class... Args>
    explicit MarkupOf(Args&&... args) : AnnotationBase(std::forward<Args>(args)...)
    {
    }

private:
    // Guards the fields below; mutable because the const getters lock it too.
    mutable std::mutex _markupMutex;
    QString _author;
    double _opacity = 1;
    bool _isInGroup = false;
    QString _primaryGroupMemberId;
    QStringList _groupMemberIds;
};

} // namespace Kestrova::Shared::Document::Portable
