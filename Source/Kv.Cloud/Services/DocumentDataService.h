/*
 * Declares the service that reads and writes a document's annotations, bookmarks and page
 * calibration over the web. Page-level calls take a document id and a page id, while bookmarks and
 * bulk uploads are addressed by document alone. GetUri and GetAnnotationUri give the addresses,
 * and the shared collaborators are handed in once through the constructor.
 */
#pragma once

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IDocumentDataService.h"
#include "Kv.Cloud/Services/WebService.h"

#include <initializer_list>

namespace Kestrova::AppData::Settings {
// A forward declaration is enough because the class is held only through a shared_ptr here; code
// that uses its members needs the full header.
class AppSettings;
}

namespace Kestrova::Cloud::Services {

class DocumentDataService final : public IDocumentDataService
{
public:
    // The setting's value that logs every annotation upload.
    static constexpr std::int32_t DetailedFileLogMode = 2;

    // Throws ArgumentNullException naming "appSettings".
    DocumentDataService(std::shared_ptr<IWebService> webService, std::shared_ptr<IApiVersionService> apiVersionService,
                        std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                        std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    Task<bool> IsHashUpToDate(QString documentId, QString pageId, QString hash) override;
    Task<Data::AnnotationIndexDto> GetAnnotationIndex(QString documentId, QString pageId) override;
    Task<QList<Data::AnnotationRootDto>> GetAnnotations(QString documentId, QString pageId,
                                                        QStringList annotationIds) override;
    // The stop token comes before the correlation id here and after it in UploadBulkAnnotations,
    // so check the order when turning one call into the other.
    Task<QList<Data::UploadAnnotationResponseDto>> SendCommands(QString documentId, QString pageId,
                                                                Data::AnnotationUploadRootDto root, std::stop_token stop,
                                                                QString correlationId) override;
    Task<QList<Data::UploadAnnotationResponseDto>> UploadBulkAnnotations(QString documentId,
                                                                         Data::Annotation::AnnotationBulkUploadDto bulk,
                                                                         QString correlationId,
                                                                         std::stop_token stop) override;
    Task<QList<Data::BookmarkDto>> GetBookmarks(QString documentId) override;
    Task<void> SendBookmarkCommands(QString documentId, QList<Data::BookmarkCommandDto> commands, std::stop_token stop,
                                    QString correlationId) override;
    // An optional result: callers must handle a page that yields no calibration.
    Task<std::optional<Data::CalibrationDto>> GetCalibration(QString documentId, QString pageId) override;
    Task<void> SetCalibration(QString documentId, QString pageId, Data::CalibrationDto calibration,
                              QString correlationId) override;
    Task<void> DeleteCalibration(QString documentId, QString pageId) override;

    // The document's data address; a segment beginning with "?" follows
    // without a "/". Ids go in as one path segment each.
    QUrl GetUri(const QString& documentId, std::initializer_list<QString> segments = {}) const;
    // An initializer_list does not own its strings. Use the segments before the call returns and
    // never store the list.
    QUrl GetAnnotationUri(const QString& documentId, const QString& pageId,
                          std::initializer_list<QString> segments = {}) const;

private:
    // Static, so it can work only from its arguments; the text comes by value and can be extended
    // without touching the caller's string.
    static QString Append(QString text, std::initializer_list<QString> segments);

    // Shared ownership keeps the four collaborators alive for at least as long as this service.
    std::shared_ptr<IWebService> _webService;
    std::shared_ptr<IApiVersionService> _apiVersionService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
};

} // namespace Kestrova::Cloud::Services
