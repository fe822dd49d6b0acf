#pragma once

#include "Kv.DataModel/Cloud/Http/HttpContent.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include <memory>

namespace Kestrova::Cloud::Data {

class DtoExtensions
{
public:
    // The record in the service's JSON as a UTF-8 "application/json" body.
    template <typename T>
    static std::shared_ptr<::Kestrova::Services::StringContent> ToStringContent(const T& record)
    {
        return std::make_shared<::Kestrova::Services::StringContent>(
            QString::fromUtf8(Serialization::Serialize(record, JsonSettings::CloudSerializerSettings)),
            QByteArrayLiteral("application/json"));
    }
};

} // namespace Kestrova::Cloud::Data
