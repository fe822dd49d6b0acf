/*
 * Declares the kit side of a link, whose private overrides answer the virtual calls of the shared
 * LinkOf base.
 */
#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Document.Portable/Annotations/PortableLink.h"

namespace Kestrova::Shared::Document::PdfTron {

// A kit Link.
class PdfTronLink final : public Portable::LinkOf<PdfTronMarkupBase>
{
    PdfTronLink(kit::Obj annotation, const std::shared_ptr<IPage>& page, std::int32_t index);
    // Make is a member of this friend, which is how it can call the private constructor.
    friend class PdfTronAnnotationBase;

    pc_link_entries ReadLinkEntries() const override;
    std::optional<QString> ReadWebAddress() const override;
    QList<double> ReadDashes() const override;
    void WriteLinkAction(const Data::DataLink& data) override;
};

} // namespace Kestrova::Shared::Document::PdfTron
