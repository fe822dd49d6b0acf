#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include <QString>
#include <QUrl>

namespace Kestrova::Controls::HyperLinks {

// The rules for a link's web address: what the editing panel accepts and
// stores, and what may be opened outside the program.
class HyperLinkAddress final
{
public:
    HyperLinkAddress() = delete;

    // A host name with a dot ("example.com", "www.a.b"), or an http, https
    // or ftp address whose host has a dot; the whole text must match, and
    // letters match in either case.
    static bool ValidateWebAddress(const QString& address);
    // The address to store: a Website address without a scheme gets
    // "http://"; any other address, or any other type, stays as it is.
    static QString AddHttpProtocol(const QString& address, Shared::Document::Enumerations::LinkType type);
    // Only absolute http, https and mailto addresses open; a document's
    // file: or custom address never does.
    static bool IsSafeToOpen(const QUrl& address);
};

} // namespace Kestrova::Controls::HyperLinks
