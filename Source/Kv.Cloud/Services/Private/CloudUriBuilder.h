#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace Kestrova::Cloud::Services::Private {

// Joins a cloud address from its parts: the REST base first, then path
// parts with "/" between them, then the query.
class CloudUriBuilder
{
public:
    // As it stands: a part such as "me/statistics" gives two segments.
    CloudUriBuilder& AppendPath(const QString& path);
    // One segment whatever it holds: every character outside the unreserved
    // set is percent-encoded, so an id from outside cannot climb the path.
    CloudUriBuilder& AppendPathSegment(const QString& segment);
    // Key and value percent-encoded; throws ArgumentNullException for an
    // absent one.
    CloudUriBuilder& AppendQuery(const QString& key, const QString& value);
    // Throws FormatException when the text is no absolute address.
    QUrl Build() const;

private:
    QStringList _paths;
    QStringList _queries;
};

} // namespace Kestrova::Cloud::Services::Private
