#pragma once

#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Kestrova::AppData::User {

// The documents marked as being uploaded, each with what the service
// reported of it so far. The service may report before the upload starts
// waiting for the report; kept here, the report is still seen. What is kept
// goes with the mark. Not locked: its owner locks.
class UploadReports final
{
public:
    void Mark(const QString& documentId);
    void Unmark(const QString& documentId);
    bool IsMarked(const QString& documentId) const;

    // Reports of a document not marked are not kept.
    void Keep(const DocumentUploadStatus& status);
    void Keep(const AnnotationUploadStatus& status);

    // The latest report of each type, in the order the types first came.
    QList<DocumentUploadStatus> UploadStatuses(const QString& documentId) const;
    // The latest annotation report; none that is not done replaces one that is.
    std::optional<AnnotationUploadStatus> AnnotationStatus(const QString& documentId) const;

private:
    struct Reports
    {
        QList<DocumentUploadStatus> Uploads;
        std::optional<AnnotationUploadStatus> Annotations;
    };
    QHash<QString, Reports> _marked;
};

} // namespace Kestrova::AppData::User
