#pragma once

#include "Kv.DataModel/Cloud/Data/SocketRecords.h"
#include "Kv.DataModel/Cloud/Http/HttpContent.h"
#include "Kv.DataModel/Cloud/Serialization/CloudRecordJson.h"

#include <memory>
#include <optional>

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

class RootSocketDtoExtensions
{
public:
    // The envelope's payload as a T; none without a payload. A payload that
    // does not fit T is logged with its text and gives none: it never throws.
    template <typename T>
    static std::optional<T> ToPayload(const RootSocketDto& envelope)
    {
        if (envelope.Payload.is_null())
            return std::nullopt;
        try {
            return Serialization::RecordReader::Value<T>(envelope.Payload, "payload");
        } catch (...) {
            LogFailure(envelope.Payload, std::current_exception());
        }
        return std::nullopt;
    }

private:
    static void LogFailure(const nlohmann::json& payload, std::exception_ptr error);
};

} // namespace Kestrova::Cloud::Data
