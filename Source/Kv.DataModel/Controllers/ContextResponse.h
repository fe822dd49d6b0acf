#pragma once

#include <QString>

#include <cstdint>
#include <utility>

namespace Kestrova::Controllers {

// How a controller operation ended. Expected outcomes are statuses, never
// exceptions.
enum class ContextResponseType : std::int32_t
{
    None = 0,
    Failed = 1,
    Successful = 2,
    Unauthorized = 3,
    NotFound = 4,
    AlreadyExists = 5,
    Canceled = 6,
};

class ContextResponse
{
public:
    ContextResponse() = default;
    explicit ContextResponse(ContextResponseType status, QString message = {})
        : Status(status)
        , Message(std::move(message))
    {
    }

    static ContextResponse Create(ContextResponseType status, QString message = {})
    {
        return ContextResponse(status, std::move(message));
    }
    static ContextResponse CreateSuccess() { return ContextResponse(ContextResponseType::Successful); }

    bool IsSuccessful() const { return Status == ContextResponseType::Successful; }

    ContextResponseType Status = ContextResponseType::None;
    QString Message;
};

// A response that carries the operation's value: the default value unless
// the operation passed one, whatever the status.
template <typename T>
class ContextResponseOf : public ContextResponse
{
public:
    ContextResponseOf() = default;
    ContextResponseOf(ContextResponseType status, T result, QString message = {})
        : ContextResponse(status, std::move(message))
        , Result(std::move(result))
    {
    }

    static ContextResponseOf Create(ContextResponseType status, QString message = {})
    {
        return ContextResponseOf(status, T{}, std::move(message));
    }
    // Any status, the given result and message, unchecked.
    static ContextResponseOf Create(ContextResponseType status, T result, QString message)
    {
        return ContextResponseOf(status, std::move(result), std::move(message));
    }
    static ContextResponseOf CreateSuccess(T result)
    {
        return ContextResponseOf(ContextResponseType::Successful, std::move(result));
    }

    T Result{};
};

} // namespace Kestrova::Controllers
