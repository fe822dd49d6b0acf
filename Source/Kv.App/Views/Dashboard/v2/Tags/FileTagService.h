#pragma once

#include "Kv.App/Views/Dashboard/v2/Tags/DocumentTags.h"
#include "Kv.App/Views/Dashboard/v2/Tags/IFileTagService.h"

#include <QUrl>

#include <memory>

namespace Kestrova::Cloud::Services {
class IApiVersionService;
class IWebService;
} // namespace Kestrova::Cloud::Services

namespace Kestrova::Views::Dashboard::v2::Tags {

// Keeps the tag sets of the cloud documents in memory, rebuilt from the
// documents' records as they arrive, and sends single tag changes to
// "/documents/{id}/tags". One per process.
class FileTagService final : public IFileTagService
{
public:
    // Throws ArgumentNullException ("webService", "apiVersionService").
    FileTagService(std::shared_ptr<Cloud::Services::IWebService> webService,
                   std::shared_ptr<Cloud::Services::IApiVersionService> apiVersionService);

    const QList<TagPtr>& TagsOverview() const override { return _tagsOverview; }
    QList<TagPtr> GetAllTags() const override;
    int GetTagCount(const QString& name) const override;
    QCoro::Task<bool> Add(QString tag, QString docId) override;
    QCoro::Task<bool> Remove(QString tag, QString docId) override;
    void AddDocumentTags(const std::optional<QSet<QString>>& tags, const QString& docId) override;
    void RemoveDocumentTags(const QString& docId) override;

    const QList<DocumentTags>& DocumentTagsList() const { return _documentTagsList; }
    const QSet<QString>& AllUniqueTags() const { return _allUniqueTags; }

    // The document's tags address, its id percent-encoded as one segment.
    static QUrl TagsUrl(const QString& base, const QString& docId);

private:
    // Sends one change; false when the service refused it or could not be reached.
    QCoro::Task<bool> Send(QString tag, QString docId, bool add);
    // Makes the names and the overview match the document sets again.
    void SyncAllUniqueTags();
    DocumentTags* FindDocument(const QString& docId);

    std::shared_ptr<Cloud::Services::IWebService> _webService;
    std::shared_ptr<Cloud::Services::IApiVersionService> _apiVersionService;
    QList<DocumentTags> _documentTagsList;
    QSet<QString> _allUniqueTags;
    QList<TagPtr> _tagsOverview;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
