/*
 * Folds annotation groups in one pass, using the primary member's id as the key of a group already
 * emitted. The group's content comes from the page, so it can hold members that the search results
 * lack.
 */
#include "Kv.DataModel/Grouping/AnnotationQueryExtensions.h"

#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <QSet>

namespace Kestrova {

IDocumentGroupedObject::Members AnnotationQueryExtensions::GroupifyResults(
    const IDocumentGroupedObject::Members& pageSearchResults)
{
    IDocumentGroupedObject::Members results;
    QSet<QString> emitted;
    for (const auto& object : pageSearchResults) {
        const auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(object);
        if (!markup || !markup->IsInGroup()) {
            results.append(object);
            continue;
        }
        // Later members of an emitted group are dropped, since the grouped object already holds
        // them.
        if (emitted.contains(markup->PrimaryGroupMemberId()))
            continue;
        const auto page = markup->Page();
        const auto members = page ? page->GetGroupMembers(markup) : Shared::Document::IPage::AnnotationList();
        if (members.size() <= 1) {
            results.append(object);
            continue;
        }
        // Recorded only once a group is really built; earlier, it would suppress members that must
        // stay single entries.
        emitted.insert(markup->PrimaryGroupMemberId());
        IDocumentGroupedObject::Members group;
        for (const auto& member : members)
            group.append(member);
        results.append(std::make_shared<DataGroupedObject>(std::move(group)));
    }
    return results;
}

} // namespace Kestrova
