/*
 * Supplies the shared LinkOf code with the kit's side of a link: its entries, web address and dash
 * pattern, and the writing of its action. Each of these goes through WritableDocument and so
 * throws for a detached link.
 */
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronLink.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "kit_pc_dictionary.h"

namespace Kestrova::Shared::Document::PdfTron {

using Extensions::TronExtensions;

PdfTronLink::PdfTronLink(kit::Obj annotation, const std::shared_ptr<IPage>& page, std::int32_t index)
    : LinkOf(std::move(annotation), AnnotationType::Link, page, index)
{
}

pc_link_entries PdfTronLink::ReadLinkEntries() const
{
    kit::Document& document = WritableDocument();
    return pc_read_link(Entries(), TronExtensions::PageNumberOf(document), TronExtensions::NamedDestinationOf(document));
}

std::optional<QString> PdfTronLink::ReadWebAddress() const
{
    // The address sits in the URI entry of the action dictionary A, not in the annotation itself.
    return TronExtensions::GetUri(kit::PcDictionary(WritableDocument(), TronObject().get("A")), "URI");
}

QList<double> PdfTronLink::ReadDashes() const
{
    const std::vector<double> dash = TronExtensions::GetDashedLineStyle(Entries());
    return QList<double>(dash.begin(), dash.end());
}

void PdfTronLink::WriteLinkAction(const Data::DataLink& data)
{
    TronExtensions::WriteLinkAction(WritableDocument(), TronObject(), data);
}

} // namespace Kestrova::Shared::Document::PdfTron
