#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Cloud::Services {

// The cloud's document endpoints. Only what its callers use so far is
// declared; its owner declares the rest.
class IDocumentService
{
public:
    using ProgressSink = std::function<void(std::int32_t percent)>;

    virtual ~IDocumentService() = default;

    // Page templates, under "/documents/templates": true when the service
    // answers with a success status.
    virtual Shared::Types::Async::SharedTask<bool>
    UploadPageTemplatePdf(std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                          ::Kestrova::Enumerations::FileCompressionType compressionType, QString fileName,
                          Data::Document::UploadPageTemplatePdfDto record, ProgressSink progress, std::stop_token stop,
                          QString correlationId) = 0;
    virtual Shared::Types::Async::SharedTask<bool> RemovePageTemplate(QString templateId) = 0;
    virtual Shared::Types::Async::SharedTask<bool> EditPageTemplateName(QString templateId, QString name,
                                                                        QString correlationId) = 0;
};

} // namespace Kestrova::Cloud::Services
