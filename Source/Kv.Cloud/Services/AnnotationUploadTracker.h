#pragma once

#include "Kv.DataModel/Cloud/Data/SocketRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <mutex>

namespace Kestrova::Cloud::Services {

// This client's recent annotation uploads by correlation id, from just
// before the request. The hub can report a conflict before the answer, when
// no command of the annotation is sent yet: the change processor holds it
// here and the upload service, once it has marked the commands, repairs it as
// a late conflict is repaired. Holding and answering take one lock, so a
// conflict is either held before the answer takes it or processed after the
// commands are marked. A record naming an upload that is none of these
// reports another client's command.
class AnnotationUploadTracker
{
public:
    // An answered upload is forgotten after this: its commands are past the
    // minute after which the refresh confirms a sent command. One not
    // answered yet is kept until its answer or its failure.
    static constexpr std::chrono::minutes Keep{2};

    // Before the request goes, with the annotations it carries and the ids
    // of the commands it marks sent.
    void Begin(const QString& correlationId, const QList<QString>& annotationIds,
               const QList<QString>& commandIds = {});
    // Holds a conflict record of an upload not answered yet; false when the
    // record is not one to hold (answered, or not this client's upload).
    bool HoldConflict(const Data::Annotation::AnnotationSocketDto& record);
    // The upload's commands are marked sent: the conflicts held for it.
    QList<Data::Annotation::AnnotationSocketDto> Answered(const QString& correlationId);
    // Whether the record reports a command of this client's: one of its
    // uploads carried the annotation. A record naming no upload cannot tell
    // and counts as this client's.
    bool IsOwn(const Data::Annotation::AnnotationSocketDto& record) const;
    // Whether the service's saved record confirms this client's sent
    // command: a record of another upload, or of another client's, does not.
    // A record naming no upload cannot tell and confirms it.
    bool Confirms(const Data::Annotation::AnnotationSocketDto& saved, const QString& commandId) const;
    // The request failed; its commands stay pending and go again under another id.
    void Abandon(const QString& correlationId);

private:
    struct Upload
    {
        QSet<QString> AnnotationIds;
        QSet<QString> CommandIds;
        QList<Data::Annotation::AnnotationSocketDto> Held;
        bool Answered = false;
        std::chrono::steady_clock::time_point Began;
    };

    mutable std::mutex _mutex;
    QHash<QString, Upload> _uploads;
};

} // namespace Kestrova::Cloud::Services
