#pragma once

#include "Kv.DataModel/Cloud/Data/SocketRecords.h"

#include <exception>
#include <optional>

namespace Kestrova::Cloud::Data {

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
