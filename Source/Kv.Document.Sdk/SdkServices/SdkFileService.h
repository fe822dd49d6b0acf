#pragma once

#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Shared.Document.Portable/Services/PortableFileService.h"

namespace Kestrova::Services::Sdk {

// The file service over the engine library. Snapshots and office
// conversion are not offered by this back-end.
class SdkFileService : public Portable::FileServiceOf<::Kestrova::Sdk::SdkDocument>
{
public:
    // Starts the engine; the path is not used.
    void Initialize(const QString& resourcePath) override;
    // No password, no repair; none when the engine cannot read the bytes.
    std::shared_ptr<IDocument> Open(const QByteArray& stream) override;
    using FileServiceOf::Open;

protected:
    std::shared_ptr<::Kestrova::Sdk::SdkDocument> OpenStream(StreamContainer& read) override;
    // None when the page is not an engine page; the size is the page's.
    std::shared_ptr<::Kestrova::Sdk::SdkDocument> MakeTemplate(const QString& producer, const QString& author,
                                                               const QString& title, Shared::Document::PaperSize size,
                                                               const std::shared_ptr<IPage>& page) override;
};

} // namespace Kestrova::Services::Sdk
