/*
 * Carries a failed cloud request up to the code that handles it. Request and response can be
 * passed on construction or set later, on an exception already made. The alias at the end lets
 * code in the Services namespace use the class by its short name.
 */
#pragma once

#include "Kv.Cloud/Services/EndpointRequest.h"

#include "Kv.Shared.Diagnostics/Exception.h"

#include <optional>

namespace Kestrova::Cloud::Exceptions {

// A cloud request that failed: the request, and the service's answer when
// there was one.
class WebServiceException : public Shared::Diagnostics::Exception
{
public:
    WebServiceException() = default;
    // Keeps the cause but leaves the request default-built and the response empty until they are
    // set.
    explicit WebServiceException(QString message, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }
    // Takes no inner exception; use the other constructor and the setters when there is a cause to
    // keep.
    WebServiceException(QString message, Services::EndpointRequest request,
                        std::optional<::Kestrova::Services::HttpResponseMessage> response = std::nullopt)
        : Exception(std::move(message)), _request(std::move(request)), _response(std::move(response))
    {
    }

    const Services::EndpointRequest& Request() const { return _request; }
    void SetRequest(Services::EndpointRequest request) { _request = std::move(request); }
    // Test for a value before reading it: empty means that no response was recorded.
    const std::optional<::Kestrova::Services::HttpResponseMessage>& Response() const { return _response; }
    void SetResponse(std::optional<::Kestrova::Services::HttpResponseMessage> response)
    {
        _response = std::move(response);
    }

private:
    Services::EndpointRequest _request;
    std::optional<::Kestrova::Services::HttpResponseMessage> _response;
};

} // namespace Kestrova::Cloud::Exceptions

namespace Kestrova::Cloud::Services {
using Exceptions::WebServiceException;
}
