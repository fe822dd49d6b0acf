/*
 * Merges, counts and finds tags by name. Merging shares the Tag objects of the source instead of
 * copying them, so a later count change shows in both lists; counting makes new tags.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/TagsExtension.h"

#include <QHash>

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2::Tags {

void TagsExtension::AddTags(QList<TagPtr>& target, const QList<TagPtr>& source)
{
    for (const TagPtr& tag : source) {
        if (!tag)
            continue;
        // The search includes tags appended earlier in this loop. If the source holds one name
        // twice, with counts 2 and 5, the target gets one tag, and its count ends at 5.
        if (TagPtr present = Find(target, tag->Name()))
            present->SetCount(tag->Count());
        else
            target.append(tag);
    }
}

QList<TagPtr> TagsExtension::CombineAllTagsWithCount(const QList<DocumentTags>& documents)
{
    QList<TagPtr> combined;
    // Index into the same Tag objects as combined, so a count raised through it shows in the
    // result. Documents with {a, b} and {b} give a with 1, then b with 2.
    QHash<QString, TagPtr> byName;
    for (const DocumentTags& document : documents) {
        // A set's order is its own: sorted, so the first-met order is stable.
        QList<QString> names(document.Tags.cbegin(), document.Tags.cend());
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            auto found = byName.constFind(name);
            if (found == byName.cend()) {
                auto tag = std::make_shared<Tag>(name, TagType::Custom);
                tag->SetCount(1);
                byName.insert(name, tag);
                combined.append(tag);
            } else {
                (*found)->SetCount((*found)->Count() + 1);
            }
        }
    }
    return combined;
}

TagPtr TagsExtension::Find(const QList<TagPtr>& tags, const QString& name)
{
    for (const TagPtr& tag : tags)
        if (tag && tag->Name() == name)
            return tag;
    return nullptr;
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
