#include "Kv.Cloud/Services/AnnotationChangeProcessor.h"

#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <algorithm>
#include <optional>

namespace Kestrova::Cloud::Services {

using Data::AnnotationCommand;
using Data::Annotation::AnnotationSocketDto;
using Enumerations::AnnotationSaveStatusType;
using Enumerations::CommandState;
using Shared::Types::Async::SharedTask;

namespace {

const QString ConflictCode = QStringLiteral("Conflict");
const QString ConflictProperty = QStringLiteral("CurrentVersion");

struct PageWork
{
    QList<AnnotationSocketDto> Ack;
    QList<Data::AnnotationDto> Add;
    QList<QString> Remove;
    AnnotationCommandMap Retry;
    AnnotationCommandMap GiveWay;
    AnnotationCommandMap AckCommands;
    std::optional<QList<Data::UploadAnnotationDto>> Commands;
    // How much of each had been written: a busy page would otherwise write
    // its whole batch again for each of its records.
    qsizetype AddWritten = 0;
    qsizetype RemoveWritten = 0;
    qsizetype RetryWritten = 0;
    qsizetype GiveWayWritten = 0;
    qsizetype AckWritten = 0;
    qsizetype AckCommandsWritten = 0;
};

// The processed command of a preliminary record; a missing or unreadable one fails the batch.
void ReadPreliminary(const AnnotationSocketDto& record, PageWork& work)
{
    if (!record.Command.is_object())
        throw Shared::Diagnostics::FormatException(QStringLiteral("The change record carries no command"));
    const Serialization::RecordReader reader(record.Command, "command");
    Data::BaseAnnotationCommandDto command;
    command.ReadMembers(reader);
    if (command.Type == Enumerations::AnnotationCommandType::DeleteAnnot) {
        work.Remove.append(command.AnnotId);
        return;
    }
    Data::AnnotationChangeCommandDto change;
    change.ReadMembers(reader);
    if (!change.Annotation)
        throw Shared::Diagnostics::FormatException(QStringLiteral("The change record's command has no annotation"));
    work.Add.append(*change.Annotation);
}

// The sent commands of the annotation, newest revision first, equal ones in stored order.
QList<AnnotationCommand> SentCommandsOf(const QList<Data::UploadAnnotationDto>& commands, const QString& annotationId)
{
    QList<AnnotationCommand> matches;
    for (const auto& command : commands)
        if (command.State == CommandState::Sent && command.Data && command.Data->AnnotId == annotationId)
            matches.append(command.Data);
    std::stable_sort(matches.begin(), matches.end(),
                     [](const AnnotationCommand& a, const AnnotationCommand& b) { return a->CurrentRevision > b->CurrentRevision; });
    return matches;
}

} // namespace

AnnotationChangeProcessor::AnnotationChangeProcessor(std::shared_ptr<IDataRepository> dataRepository, PageLock lockPage,
                                                     std::shared_ptr<AnnotationUploadTracker> uploads)
    : _dataRepository(std::move(dataRepository)), _lockPage(std::move(lockPage)), _uploads(std::move(uploads))
{
    Shared::Diagnostics::Guard::IsNotNull(_dataRepository, "dataRepository");
}

SharedTask<void> AnnotationChangeProcessor::DoProcessAnnotations(QList<AnnotationSocketDto> records)
{
    QList<std::pair<QString, QString>> keys;
    QList<QList<AnnotationSocketDto>> groups;
    for (auto& record : records) {
        const auto key = std::make_pair(record.DocumentId, record.PageId);
        qsizetype index = keys.indexOf(key);
        if (index < 0) {
            keys.append(key);
            groups.append(QList<AnnotationSocketDto>());
            index = keys.size() - 1;
        }
        groups[index].append(std::move(record));
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto page = ProcessPage(keys[i].first, keys[i].second, std::move(groups[i]));
        co_await page;
    }
}

SharedTask<void> AnnotationChangeProcessor::ProcessPage(QString documentId, QString pageId,
                                                        QList<AnnotationSocketDto> records)
{
    Shared::Types::Async::AsyncLock<>::Releaser held;
    if (_lockPage)
        held = co_await _lockPage(documentId, pageId);
    IDataRepository& cache = *_dataRepository;
    PageWork work;
    for (const auto& record : records) {
        switch (record.AnnotationSaveStatus) {
        case AnnotationSaveStatusType::Preliminary: ReadPreliminary(record, work); break;
        case AnnotationSaveStatusType::Saved: work.Ack.append(record); break;
        case AnnotationSaveStatusType::Failed:
            if (_uploads) {
                // Its commands are not marked sent yet: repaired once they are.
                if (_uploads->HoldConflict(record))
                    break;
                // Another client's conflict says nothing of this client's sent edit.
                if (!_uploads->IsOwn(record))
                    break;
            }
            for (const auto& error : record.Errors) {
                if (error.ErrorCode != ConflictCode || error.PropertyName != ConflictProperty)
                    continue;
                if (!work.Commands) {
                    const auto read = cache.GetPendingAnnotationCommands(documentId, pageId);
                    work.Commands = co_await read;
                }
                const QList<AnnotationCommand> matches = SentCommandsOf(*work.Commands, record.AnnotationId);
                if (matches.isEmpty())
                    continue;
                const auto serverCopy = cache.GetAnnotationFromServerOnly(documentId, pageId, record.AnnotationId);
                const std::optional<Data::AnnotationDto> copy = co_await serverCopy;
                const AnnotationCommand& newest = matches.first();
                if (copy && newest->CurrentRevision > copy->Revision && !work.Retry.contains(newest->Id)) {
                    newest->CurrentRevision = copy->Revision;
                    work.Retry.insert(newest->Id, newest);
                } else if (copy && !work.Retry.contains(newest->Id)) {
                    // The service kept a record at or past the one this edit
                    // started from: resending cannot win, so the edit gives
                    // way to that record instead of staying sent for ever.
                    work.GiveWay.insert(newest->Id, newest);
                }
                for (qsizetype m = 1; m < matches.size(); ++m)
                    if (!work.AckCommands.contains(matches[m]->Id))
                        work.AckCommands.insert(matches[m]->Id, matches[m]);
            }
            break;
        default: break;
        }

        // What the page has collected so far, in this order, as if all of it
        // were written again: only what is new since the last write goes,
        // and a removal collected earlier goes again after an add of its id,
        // so that removals still win.
        const QList<Data::AnnotationDto> newAdds = work.Add.mid(work.AddWritten);
        if (!newAdds.isEmpty()) {
            const auto adding = cache.AddAnnotations(documentId, pageId, newAdds);
            co_await adding;
            work.AddWritten = work.Add.size();
        }
        QList<QString> removals = work.Remove.mid(work.RemoveWritten);
        for (qsizetype r = 0; r < work.RemoveWritten; ++r)
            if (std::any_of(newAdds.cbegin(), newAdds.cend(),
                            [&](const Data::AnnotationDto& a) { return a.AnnotationId == work.Remove[r]; }))
                removals.append(work.Remove[r]);
        if (!removals.isEmpty()) {
            const auto removed = cache.RemoveAnnotations(documentId, pageId, removals);
            co_await removed;
            work.RemoveWritten = work.Remove.size();
        }
        if (work.Retry.size() != work.RetryWritten) {
            const auto retried = cache.UpdatePendingAnnotationCommands(documentId, pageId, work.Retry, {}, CommandState::Pending);
            co_await retried;
            work.RetryWritten = work.Retry.size();
        }
        if (work.GiveWay.size() != work.GiveWayWritten) {
            const auto dropped =
                cache.UpdatePendingAnnotationCommands(documentId, pageId, work.GiveWay, {}, CommandState::Acknowledged);
            co_await dropped;
            work.GiveWayWritten = work.GiveWay.size();
        }
        if (!work.Ack.isEmpty()
            && (work.Ack.size() != work.AckWritten || work.AckCommands.size() != work.AckCommandsWritten)) {
            const auto read = cache.GetPendingAnnotationCommands(documentId, pageId);
            work.Commands = co_await read;
            for (const auto& command : *work.Commands) {
                if (command.State != CommandState::Sent || !command.Data || work.AckCommands.contains(command.Data->Id))
                    continue;
                // The annotation's id alone would let a record of another
                // upload, or another client's, confirm an edit the service
                // has not seen yet, which then never goes again on a conflict.
                const bool saved = std::any_of(work.Ack.cbegin(), work.Ack.cend(), [&](const AnnotationSocketDto& ack) {
                    return ack.AnnotationId == command.Data->AnnotId
                           && (!_uploads || _uploads->Confirms(ack, command.Data->Id));
                });
                if (saved)
                    work.AckCommands.insert(command.Data->Id, command.Data);
            }
            const auto acknowledged =
                cache.UpdatePendingAnnotationCommands(documentId, pageId, work.AckCommands, {}, CommandState::Acknowledged);
            co_await acknowledged;
            work.AckWritten = work.Ack.size();
            work.AckCommandsWritten = work.AckCommands.size();
        }
    }
}

} // namespace Kestrova::Cloud::Services
