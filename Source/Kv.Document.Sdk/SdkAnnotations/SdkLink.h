#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"

#include "Kv.Shared.Document.Portable/Annotations/PortableLink.h"

namespace Kestrova::Sdk {

// An engine Link. Its web address is http or https only; a scheme-less
// address is taken as http and any other scheme ("javascript:", "file:")
// makes the link invalid.
class SdkLink final : public Shared::Document::Portable::LinkOf<SdkMarkupBase>
{
    using LinkOf::LinkOf;
    friend class SdkAnnotationBase;

    pc_link_entries ReadLinkEntries() const override;
    std::optional<QString> ReadWebAddress() const override;
    QList<double> ReadDashes() const override;
    void WriteLinkAction(const Shared::Document::Data::DataLink& data) override;
};

} // namespace Kestrova::Sdk
