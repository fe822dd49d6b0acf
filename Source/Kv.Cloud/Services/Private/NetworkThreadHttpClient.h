#pragma once

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Cloud::Services::Private {

class CloudNetworkThread;
struct NetworkClientSlot;

// An HTTP client whose transfers run on the cloud network thread, where its
// network access manager lives; callers continue on their own thread.
// Progress is reported on the network thread. Every transfer of the client
// ends cancelled when the thread stops.
class NetworkThreadHttpClient final : public ::Kestrova::Services::IHttpClient
{
public:
    // Throws ArgumentNullException ("networkThread").
    explicit NetworkThreadHttpClient(std::shared_ptr<CloudNetworkThread> networkThread,
                                     ::Kestrova::Services::HttpClientWrapper::Options options = {});
    ~NetworkThreadHttpClient() override;

    NetworkThreadHttpClient(const NetworkThreadHttpClient&) = delete;
    NetworkThreadHttpClient& operator=(const NetworkThreadHttpClient&) = delete;

    // Set before the first request; each request takes them as they are then.
    ::Kestrova::Services::HttpHeaders& DefaultRequestHeaders() override { return _defaultHeaders; }
    QCoro::Task<::Kestrova::Services::HttpResponseMessage>
    SendRequestAsync(::Kestrova::Services::HttpRequestMessage request, ::Kestrova::Services::HttpProgress progress = {},
                     std::stop_token cancellation = {}) override;
    QCoro::Task<QByteArray> GetBufferAsync(QUrl uri, ::Kestrova::Services::HttpProgress progress = {}) override;
    QCoro::Task<std::unique_ptr<QIODevice>> GetInputStreamAsync(QUrl uri,
                                                                ::Kestrova::Services::HttpProgress progress = {}) override;

    // The same transfers for a flow on any thread: a QCoro task must not be
    // awaited on one pool thread and finished on another, so these answer
    // shared tasks completed on the pool (a UI thread's awaiter is posted
    // back to it). The downloaded file belongs to no thread.
    Shared::Types::Async::SharedTask<::Kestrova::Services::HttpResponseMessage>
    Send(::Kestrova::Services::HttpRequestMessage request, ::Kestrova::Services::HttpProgress progress = {},
         std::stop_token cancellation = {});
    Shared::Types::Async::SharedTask<QByteArray> GetBuffer(QUrl uri, ::Kestrova::Services::HttpProgress progress = {});
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::ByteStream>>
    GetStream(QUrl uri, ::Kestrova::Services::HttpProgress progress = {});

    const std::shared_ptr<CloudNetworkThread>& NetworkThread() const { return _networkThread; }

private:
    std::shared_ptr<CloudNetworkThread> _networkThread;
    ::Kestrova::Services::HttpHeaders _defaultHeaders;
    // Touched only on the network thread.
    std::shared_ptr<NetworkClientSlot> _slot;
};

} // namespace Kestrova::Cloud::Services::Private
