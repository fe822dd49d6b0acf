/*
 * Declares the asynchronous reads and writes for the annotations, bookmarks and calibration of a
 * cloud document. Most calls name a page by document id and page id together; bookmarks and the
 * bulk upload take the document id alone. Arguments are taken by value, so an implementation
 * written as a coroutine owns its copies after the caller's variables are gone.
 */
#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationRecords.h"
#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.DataModel/Cloud/Data/CommandRecords.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace Kestrova::Cloud::Services {

// The per-page data of a cloud document: annotations, bookmarks, calibration.
class IDocumentDataService
{
public:
    virtual ~IDocumentDataService() = default;

    virtual Shared::Types::Async::SharedTask<bool> IsHashUpToDate(QString documentId, QString pageId, QString hash) = 0;
    virtual Shared::Types::Async::SharedTask<Data::AnnotationIndexDto> GetAnnotationIndex(QString documentId,
                                                                                         QString pageId) = 0;
    // Each annotation carries its root's revision.
    virtual Shared::Types::Async::SharedTask<QList<Data::AnnotationRootDto>>
    GetAnnotations(QString documentId, QString pageId, QStringList annotationIds) = 0;
    // The outcome is a list of responses, so a caller reads those as well as waiting for the task
    // to end.
    virtual Shared::Types::Async::SharedTask<QList<Data::UploadAnnotationResponseDto>>
    SendCommands(QString documentId, QString pageId, Data::AnnotationUploadRootDto root, std::stop_token stop,
                 QString correlationId) = 0;
    // Takes no page id, and the correlation id comes before the stop token, the reverse of
    // SendCommands.
    virtual Shared::Types::Async::SharedTask<QList<Data::UploadAnnotationResponseDto>>
    UploadBulkAnnotations(QString documentId, Data::Annotation::AnnotationBulkUploadDto bulk, QString correlationId,
                          std::stop_token stop) = 0;
    virtual Shared::Types::Async::SharedTask<QList<Data::BookmarkDto>> GetBookmarks(QString documentId) = 0;
    virtual Shared::Types::Async::SharedTask<void> SendBookmarkCommands(QString documentId,
                                                                        QList<Data::BookmarkCommandDto> commands,
                                                                        std::stop_token stop, QString correlationId) = 0;
    // The optional lets a page without a calibration be told apart from a failed call.
    virtual Shared::Types::Async::SharedTask<std::optional<Data::CalibrationDto>> GetCalibration(QString documentId,
                                                                                                QString pageId) = 0;
    // Neither this nor DeleteCalibration takes a stop token, so a caller cannot cancel them
    // through this interface.
    virtual Shared::Types::Async::SharedTask<void> SetCalibration(QString documentId, QString pageId,
                                                                  Data::CalibrationDto calibration,
                                                                  QString correlationId) = 0;
    virtual Shared::Types::Async::SharedTask<void> DeleteCalibration(QString documentId, QString pageId) = 0;
};

} // namespace Kestrova::Cloud::Services
