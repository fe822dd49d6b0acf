#include "Kv.Document.Sdk/SdkAnnotations/SdkLink.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include <QRegularExpression>

namespace Kestrova::Sdk {

using namespace Shared::Document;

namespace {

// The page number of a page dictionary of the document, 0 for none.
pc_page_number PageNumberOf(const PdfDoc& document)
{
    return [&document](const pc_dictionary& page) {
        const std::int32_t count = document.GetNumPages();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::optional<PdfPage> candidate = document.AcquirePage(i);
            const std::optional<PdsDictionary> dict = candidate ? candidate->GetObject() : std::nullopt;
            if (dict && SdkDictionary(*dict).same_object(page))
                return static_cast<int>(i + 1);
        }
        return 0;
    };
}

// Only web addresses: http and https, a scheme-less address taken as
// http; any other scheme ("javascript:", "file:") is refused.
std::optional<QString> WebAddressOf(const pc_dictionary& action)
{
    const std::optional<std::string> bytes = action.get_string("URI");
    if (!bytes)
        return std::nullopt;
    QString text = QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://"))) {
        // "host:8080" is a host with a port, not a scheme.
        static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
        if (otherScheme.match(text).hasMatch())
            return std::nullopt;
        text.prepend(QLatin1String("http://"));
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    return url.toString();
}

} // namespace

pc_link_entries SdkLink::ReadLinkEntries() const
{
    return pc_read_link(Entries(), PageNumberOf(EngineDocument()));
}

std::optional<QString> SdkLink::ReadWebAddress() const
{
    const std::unique_ptr<pc_dictionary> action = Entries().get_dictionary("A");
    return action ? WebAddressOf(*action) : std::nullopt;
}

QList<double> SdkLink::ReadDashes() const
{
    return SdkExtensions::GetDashedLineStyle(Dictionary());
}

void SdkLink::WriteLinkAction(const Data::DataLink& data)
{
    SdkExtensions::WriteLinkAction(Dictionary(), EngineDocument(), data);
}

} // namespace Kestrova::Sdk
