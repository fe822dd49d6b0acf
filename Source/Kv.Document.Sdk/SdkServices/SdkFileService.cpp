/*
 * Connects the file service interface to the engine by handing each request to SdkDocument's
 * factory functions, with Initialize starting the engine first.
 */
#include "Kv.Document.Sdk/SdkServices/SdkFileService.h"

#include "Kv.Document.Sdk/SdkEngine.h"

namespace Kestrova::Services::Sdk {

using ::Kestrova::Sdk::SdkDocument;

void SdkFileService::Initialize(const QString& /*resourcePath*/) { ::Kestrova::Sdk::SdkEngine::Init(); }

std::shared_ptr<IPdfFileService::IDocument> SdkFileService::Open(const QByteArray& stream)
{
    return SdkDocument::OpenBytes(stream);
}

std::shared_ptr<SdkDocument> SdkFileService::OpenStream(StreamContainer& read)
{
    // The stream is read to its end before it is disposed, and it is disposed even when no
    // document results.
    auto document = SdkDocument::OpenBytes(read.Item()->ReadAll());
    read.Dispose();
    return document;
}

// The paper size goes unused, since the new document is made from the page alone.
std::shared_ptr<SdkDocument> SdkFileService::MakeTemplate(const QString& producer, const QString& author,
                                                          const QString& title, Shared::Document::PaperSize,
                                                          const std::shared_ptr<IPage>& page)
{
    return SdkDocument::CreateNewTemplate(producer, author, title, page);
}

} // namespace Kestrova::Services::Sdk
