/*
 * Checks the addresses that CloudUriBuilder makes by chaining calls on a temporary builder,
 * building, and comparing the encoded text. The first test runs a table of path and query
 * combinations, then looks at the path of two built URLs to tell a separator from an escaped
 * slash. The second covers input that has to end in an exception: a null query name or value, and
 * an address without a scheme and host.
 */
#include "Kv.Cloud/Services/Private/CloudUriBuilder.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud::Services::Private {
namespace cloud_uri_builder_test {

namespace {

const QString Base = QStringLiteral("https://us-prod-prod.api.kestrova.example/api/v1");

// Compares the wire form. QUrl::toString() by default shows %20 as a space, which would hide the
// escaping under test; toEncoded() yields pure ASCII, so the Latin-1 conversion loses nothing.
QString Encoded(const CloudUriBuilder& builder)
{
    return QString::fromLatin1(builder.Build().toEncoded());
}

TEST(CloudUriBuilderTest, PartsAndQueriesJoinAsTheServiceExpects)
{
    const struct
    {
        const char* name;
        CloudUriBuilder builder;
        QString expected;
    } cases[] = {
        {"no query, no question mark", CloudUriBuilder().AppendPath(Base).AppendPath(QStringLiteral("documents")),
         Base + QStringLiteral("/documents")},
        {"a space and an ampersand are escaped",
         CloudUriBuilder().AppendPath(Base).AppendPath(QStringLiteral("documents")).AppendQuery(
             QStringLiteral("continuationToken"), QStringLiteral("a b&c=d")),
         Base + QStringLiteral("/documents?continuationToken=a%20b%26c%3Dd")},
        {"two queries", CloudUriBuilder().AppendPath(Base).AppendQuery(QStringLiteral("k"), QStringLiteral("1")).AppendQuery(
                            QStringLiteral("x y"), QStringLiteral("")),
         Base + QStringLiteral("?k=1&x%20y=")},
        {"a constant part keeps its slash: two segments",
         CloudUriBuilder().AppendPath(Base).AppendPath(QStringLiteral("users")).AppendPath(QStringLiteral("me/statistics")),
         Base + QStringLiteral("/users/me/statistics")},
        {"an id with a slash stays one segment",
         CloudUriBuilder().AppendPath(Base).AppendPath(QStringLiteral("links")).AppendPathSegment(
             QStringLiteral("../../users/me/mail-upload/disable")).AppendPath(QStringLiteral("consume")),
         Base + QStringLiteral("/links/..%2F..%2Fusers%2Fme%2Fmail-upload%2Fdisable/consume")},
        {"a GUID passes unchanged",
         CloudUriBuilder().AppendPath(Base).AppendPathSegment(QStringLiteral("0f8fad5bd9cb469fa16570867728950e")),
         Base + QStringLiteral("/0f8fad5bd9cb469fa16570867728950e")},
        {"an id with a query sign cannot add a parameter",
         CloudUriBuilder().AppendPath(Base).AppendPathSegment(QStringLiteral("a?b=c#d")),
         Base + QStringLiteral("/a%3Fb%3Dc%23d")},
    };
    // The builder is reached through a const reference, so Build has to stay callable on a const
    // object.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Encoded(c.builder), c.expected);
    }
    const QUrl segments = CloudUriBuilder().AppendPath(Base).AppendPath(QStringLiteral("me/statistics")).Build();
    EXPECT_EQ(segments.path(), QStringLiteral("/api/v1/me/statistics"));
    // The path is read fully encoded because path() decodes by default: a%2Fb would then read as
    // a/b and look just like two segments.
    const QUrl one = CloudUriBuilder().AppendPath(Base).AppendPathSegment(QStringLiteral("a/b")).Build();
    EXPECT_EQ(one.path(QUrl::FullyEncoded), QStringLiteral("/api/v1/a%2Fb"));
}

TEST(CloudUriBuilderTest, AbsentQueriesAndRelativeAddressesAreRefused)
{
    // QString() is null, unlike the empty literal in the "two queries" row, which is accepted and
    // gives "x%20y=". Only the null one is refused.
    EXPECT_THROW(CloudUriBuilder().AppendQuery(QString(), QStringLiteral("v")), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(CloudUriBuilder().AppendQuery(QStringLiteral("k"), QString()), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(CloudUriBuilder().AppendPath(QStringLiteral("documents")).Build(), Shared::Diagnostics::FormatException);
}

} // namespace

} // namespace cloud_uri_builder_test
} // namespace Kestrova::Cloud::Services::Private
