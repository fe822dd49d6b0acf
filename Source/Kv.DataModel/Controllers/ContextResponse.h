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
        : _status(status)
        , _message(std::move(message))
    {
    }

    static ContextResponse Create(ContextResponseType status, QString message = {})
    {
        return ContextResponse(status, std::move(message));
    }
    static ContextResponse CreateSuccess() { return ContextResponse(ContextResponseType::Successful); }

    bool IsSuccessful() const { return _status == ContextResponseType::Successful; }

    // Set once, by the constructors and factories.
    ContextResponseType Status() const { return _status; }
    const QString& Message() const { return _message; }

private:
    ContextResponseType _status = ContextResponseType::None;
    QString _message;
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
        , _result(std::move(result))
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

    const T& Result() const& { return _result; }
    // A response used up hands its value on without a copy.
    T Result() && { return std::move(_result); }

private:
    T _result{};
};

} // namespace Kestrova::Controllers
