/*
 * Gives the shared link logic its access to the engine: it reads the link's entries, web address
 * and dashes, and writes a changed action back.
 */
#include "Kv.Document.Sdk/SdkAnnotations/SdkLink.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Document.Portable/PortableValues.h"

namespace Kestrova::Sdk {

using namespace Shared::Document;

namespace {

// The page number of a page dictionary of the document, 0 for none.
pc_page_number PageNumberOf(const PdfDoc& document)
{
    // The returned function holds the document by reference, so it must not outlive it.
    return [&document](const pc_dictionary& page) {
        const std::int32_t count = document.GetNumPages();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::optional<PdfPage> candidate = document.AcquirePage(i);
            const std::optional<PdsDictionary> dict = candidate ? candidate->GetObject() : std::nullopt;
            // Pages are matched by object identity. Index 0 answers 1, which leaves 0 free to mean
            // no match.
            if (dict && SdkDictionary(*dict).same_object(page))
                return static_cast<int>(i + 1);
        }
        return 0;
    };
}

} // namespace

pc_link_entries SdkLink::ReadLinkEntries() const
{
    return pc_read_link(Entries(), PageNumberOf(EngineDocument()));
}

std::optional<QString> SdkLink::ReadWebAddress() const
{
    const std::unique_ptr<pc_dictionary> action = Entries().get_dictionary("A");
    // A link without an "A" entry, such as one with just a "Dest", has no web address.
    return action ? Portable::WebAddressOf(*action, "URI") : std::nullopt;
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
