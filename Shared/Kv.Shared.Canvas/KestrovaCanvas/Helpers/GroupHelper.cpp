/*
 * Sorts a batch of records into groups by their old primary id, then points each group at its
 * first record in batch order. Only that first record receives the list of member ids. Records
 * that are in no group are left as they were.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/GroupHelper.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include <utility>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Document::Data::DataMarkupBase;

void GroupHelper::UpdateMarkups(const std::vector<std::shared_ptr<DataMarkupBase>>& markups)
{
    // Every group is formed before any record changes, so rewriting a key
    // cannot move a record into another group.
    std::vector<std::pair<QString, std::vector<std::shared_ptr<DataMarkupBase>>>> groups;
    for (const auto& markup : markups) {
        if (!markup->IsInGroup())
            continue;
        const QString& key = markup->PrimaryGroupMemberId();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == key; });
        if (it == groups.end()) {
            groups.emplace_back(key, std::vector<std::shared_ptr<DataMarkupBase>>{});
            it = std::prev(groups.end());
        }
        it->second.push_back(markup);
    }

    for (const auto& [key, members] : groups) {
        // A group is created only together with its first member, so front() is valid.
        const auto& first = members.front();
        const QString firstId = first->Id();
        first->SetPrimaryGroupMemberId(firstId);
        QStringList ids{firstId};
        for (const auto& member : members) {
            member->SetPrimaryGroupMemberId(firstId);
            // The first record already heads the list, so it is not added twice: ids 7, 8 and 9
            // under old key 3 give primary 7 and the list 7, 8, 9.
            if (member->Id() != firstId)
                ids.append(member->Id());
        }
        first->SetGroupMemberIds(std::move(ids));
    }
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
