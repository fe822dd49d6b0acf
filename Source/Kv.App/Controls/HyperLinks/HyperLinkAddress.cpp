/*
 * Checks, completes and filters link addresses by pattern and scheme. Validation, completion and
 * opening are separate rules: an ftp address passes ValidateWebAddress but is refused by
 * IsSafeToOpen. None of them contacts the host.
 */
#include "Kv.App/Controls/HyperLinks/HyperLinkAddress.h"

#include <QRegularExpression>

namespace Kestrova::Controls::HyperLinks {

namespace {

const QRegularExpression& HyperLinkHostPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(((www\.).*?([.]).+)|[a-zA-Z\d]+([.])[a-zA-Z]+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& HyperLinkSchemePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(http|ftp|https)://[\w\-_]+(\.[\w\-_]+)+([\w\-\.,@?^=%&:/~\+#]*[\w\-\@?^=%&/~\+#])?$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// "scheme://..." or "mailto:...".
const QRegularExpression& HyperLinkAnySchemePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^([a-z][a-z\d+.\-]*://|mailto:))"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

bool HyperLinkAddress::ValidateWebAddress(const QString& address)
{
    if (address.isEmpty())
        return false;
    return HyperLinkHostPattern().match(address).hasMatch() || HyperLinkSchemePattern().match(address).hasMatch();
}

QString HyperLinkAddress::AddHttpProtocol(const QString& address, Shared::Document::Enumerations::LinkType type)
{
    if (address.isEmpty())
        return {};
    if (type != Shared::Document::Enumerations::LinkType::Website)
        return address;
    if (HyperLinkAnySchemePattern().match(address).hasMatch())
        return address;
    return QStringLiteral("http://") + address;
}

bool HyperLinkAddress::IsSafeToOpen(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.isRelative()
           && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")
               || scheme == QStringLiteral("mailto"));
}

} // namespace Kestrova::Controls::HyperLinks
