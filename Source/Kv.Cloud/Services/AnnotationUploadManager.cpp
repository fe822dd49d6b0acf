/*
 * Reduces a page's queued commands to at most one per annotation before upload. The entries are
 * checked and sorted, then folded so that a later command takes over the slot and the starting
 * revision of the earlier one; last, those starting from revision 0 are dropped if deletes or
 * turned into adds if updates. The command objects are shared with the caller's entries, so
 * changes of revision and type show there too.
 */
#include "Kv.Cloud/Services/AnnotationUploadManager.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace Kestrova::Cloud::Services {

using Data::AnnotationCommand;
using Enumerations::AnnotationCommandType;

ConsolidatedCommands AnnotationUploadManager::ConsolidateCommands(const QList<Data::UploadAnnotationDto>& entries) const
{
    std::vector<AnnotationCommand> sorted;
    sorted.reserve(static_cast<std::size_t>(entries.size()));
    for (const auto& entry : entries) {
        if (!entry.Data || entry.Data->AnnotId.isEmpty())
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("A queued command has no annotation id."),
                                                         QStringLiteral("entries"));
        sorted.push_back(entry.Data);
    }
    // Stable: equal commands keep their queue order.
    std::stable_sort(sorted.begin(), sorted.end(), _comparer);

    ConsolidatedCommands result;
    // Insertion-ordered map of annotation id to its latest command.
    QList<AnnotationCommand> latest;
    // Holds positions in latest, which stay valid because the loop below only appends to it or
    // overwrites a slot.
    QHash<QString, qsizetype> indexOf;
    for (const AnnotationCommand& command : sorted) {
        const auto found = indexOf.constFind(command->AnnotId);
        if (found == indexOf.cend()) {
            indexOf.insert(command->AnnotId, latest.size());
            latest.append(command);
            continue;
        }
        AnnotationCommand& held = latest[*found];
        // Commands at revisions 3, 4 and 5 for one annotation, sorted in that order, end as the
        // last one at 3 with its annotation at 4; the first two are superseded.
        command->CurrentRevision = held->CurrentRevision;
        // The service's preliminary record carries the command's annotation:
        // it must name the revision the service gives it.
        if (auto* change = dynamic_cast<Data::AnnotationChangeCommandDto*>(command.get()); change && change->Annotation)
            change->Annotation->Revision = command->CurrentRevision + 1;
        result.Superseded.append(held);
        held = command;
    }
    QList<AnnotationCommand> removed;
    for (const AnnotationCommand& command : latest) {
        if (command->CurrentRevision != 0)
            continue;
        if (command->Type == AnnotationCommandType::DeleteAnnot)
            removed.append(command);
        else if (command->Type == AnnotationCommandType::UpdateAnnot)
            command->Type = AnnotationCommandType::AddAnnot;
    }
    // An add and a delete both at 0 leave nothing to send: the fold superseded the add, and this
    // supersedes the delete. It runs apart because removing would upset the iteration over latest.
    for (const AnnotationCommand& command : removed) {
        latest.removeOne(command);
        result.Superseded.append(command);
    }
    result.ToSend = std::move(latest);
    return result;
}

} // namespace Kestrova::Cloud::Services
