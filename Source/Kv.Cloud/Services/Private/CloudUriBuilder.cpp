/*
 * Collects path parts and query pairs as text and turns them into a checked QUrl at the end.
 * Escaping happens as parts are added, so Build only joins and validates.
 */
#include "Kv.Cloud/Services/Private/CloudUriBuilder.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

namespace Kestrova::Cloud::Services::Private {

namespace {

QString Escaped(const QString& data)
{
    // QUrl's encoding leaves exactly the unreserved set alone.
    return QString::fromLatin1(QUrl::toPercentEncoding(data));
}

} // namespace

CloudUriBuilder& CloudUriBuilder::AppendPath(const QString& path)
{
    _paths.append(path);
    return *this;
}

CloudUriBuilder& CloudUriBuilder::AppendPathSegment(const QString& segment)
{
    // A segment "a/b" is stored as "a%2Fb" and so stays one segment after the join.
    _paths.append(Escaped(segment));
    return *this;
}

CloudUriBuilder& CloudUriBuilder::AppendQuery(const QString& key, const QString& value)
{
    if (key.isNull())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("key"));
    // Only a null string is refused; an empty one that is not null passes and gives "key=".
    if (value.isNull())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("value"));
    _queries.append(Escaped(key) + QLatin1Char('=') + Escaped(value));
    return *this;
}

QUrl CloudUriBuilder::Build() const
{
    QString text = _paths.join(QLatin1Char('/'));
    if (!_queries.isEmpty())
        text += QLatin1Char('?') + _queries.join(QLatin1Char('&'));
    // Parts from AppendPath arrive here unescaped, so strict parsing rejects bad characters
    // instead of repairing them. A text without a scheme or a host is refused too.
    const QUrl uri(text, QUrl::StrictMode);
    if (!uri.isValid() || uri.isRelative() || uri.host().isEmpty())
        throw Shared::Diagnostics::FormatException(
            QStringLiteral("Invalid URI: The format of the URI could not be determined."));
    return uri;
}

} // namespace Kestrova::Cloud::Services::Private
