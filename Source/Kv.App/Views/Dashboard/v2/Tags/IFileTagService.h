#pragma once

#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include "Kv.Shared.Types/Framework/Event.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Kestrova::Views::Dashboard::v2::Tags {

// The tags of the cloud documents the dashboard knows, with their counts,
// and the one way to change a document's tags on the service. Used on the
// UI thread.
class IFileTagService
{
public:
    virtual ~IFileTagService() = default;

    // One tag per name some document carries, with its count; the same list
    // for the service's life, and a name keeps its tag while it lasts.
    virtual const QList<TagPtr>& TagsOverview() const = 0;
    // New custom tags, one per known name, counts unassigned.
    virtual QList<TagPtr> GetAllTags() const = 0;
    virtual int GetTagCount(const QString& name) const = 0;
    virtual QCoro::Task<bool> Add(QString tag, QString docId) = 0;
    virtual QCoro::Task<bool> Remove(QString tag, QString docId) = 0;
    // The whole tag set of a document; none does nothing.
    virtual void AddDocumentTags(const std::optional<QSet<QString>>& tags, const QString& docId) = 0;
    // An unknown document is nothing to forget.
    virtual void RemoveDocumentTags(const QString& docId) = 0;

    Shared::Types::Framework::Event<IFileTagService&, const QList<QString>&> TagAdded;
    Shared::Types::Framework::Event<IFileTagService&, const QList<QString>&> TagRemoved;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
