#pragma once

#include "Kv.DataModel/Cloud/Data/SocketRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <mutex>

namespace Kestrova::Cloud::Services {

// This client's annotation uploads by correlation id, from just before the
// request until its answer has marked the commands sent. The hub can report
// a conflict before that, when no command of the annotation is sent yet: the
// change processor holds it here and the upload service, once it has marked
// the commands, repairs it as a late conflict is repaired. Holding and
// answering take one lock, so a conflict is either held before the answer
// takes it or processed after the commands are marked.
class AnnotationUploadTracker
{
public:
    // An upload whose answer never came is forgotten after this.
    static constexpr std::chrono::minutes Keep{2};

    // Before the request goes, with the annotations it carries.
    void Begin(const QString& correlationId, const QList<QString>& annotationIds);
    // Holds a conflict record of an upload not answered yet; false when the
    // record is not one to hold (answered, or not this client's upload).
    bool HoldConflict(const Data::Annotation::AnnotationSocketDto& record);
    // The upload's commands are marked sent: the conflicts held for it.
    QList<Data::Annotation::AnnotationSocketDto> Answered(const QString& correlationId);
    // The request failed; its commands stay pending and go again under another id.
    void Abandon(const QString& correlationId);

private:
    struct Upload
    {
        QSet<QString> AnnotationIds;
        QList<Data::Annotation::AnnotationSocketDto> Held;
        std::chrono::steady_clock::time_point Began;
    };

    mutable std::mutex _mutex;
    QHash<QString, Upload> _uploads;
};

} // namespace Kestrova::Cloud::Services
