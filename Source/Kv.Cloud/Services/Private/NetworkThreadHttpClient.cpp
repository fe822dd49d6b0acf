/*
 * Runs HTTP transfers on the cloud network thread for callers on other threads. Each public call
 * packs its request, a copy of the default headers and a shared slot into a job; on the network
 * thread the job takes the one HttpClientWrapper from the slot, making it if needed, and starts
 * the transfer. Results come back either through a QCoro task or through a shared task, both using
 * the same helper coroutines, except that streams are handed over differently. The slot outlives
 * this object while a job still holds it.
 */
#include "Kv.Cloud/Services/Private/NetworkThreadHttpClient.h"

#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QThread>

namespace Kestrova::Cloud::Services::Private {

using ::Kestrova::Services::HttpClientWrapper;
using ::Kestrova::Services::HttpHeaders;
using ::Kestrova::Services::HttpProgress;
using ::Kestrova::Services::HttpRequestMessage;
using ::Kestrova::Services::HttpResponseMessage;

// The wrapper is made on the network thread at the first request and goes
// there once the client and its last transfer are gone.
struct NetworkClientSlot
{
    HttpClientWrapper::Options Options;
    std::shared_ptr<HttpClientWrapper> Client;

    // Only the call that makes the client uses its stop token: the token becomes the client's own
    // cancellation and so covers later transfers too. Tokens passed by later calls are dropped.
    std::shared_ptr<HttpClientWrapper> Take(std::stop_token shutdown, const HttpHeaders& defaults)
    {
        if (!Client) {
            HttpClientWrapper::Options options = Options;
            options.Cancellation = std::move(shutdown);
            Client = std::make_shared<HttpClientWrapper>(options);
        }
        // A transfer reads them before it first waits: concurrent requests keep their own.
        Client->DefaultRequestHeaders() = defaults;
        return Client;
    }
};

namespace {

QCoro::Task<HttpResponseMessage> SendOnNetworkThread(std::shared_ptr<HttpClientWrapper> client,
                                                     HttpRequestMessage request, HttpProgress progress,
                                                     std::stop_token cancellation)
{
    // The client parameter lives in the coroutine frame until the end, which keeps the wrapper
    // alive during the transfer even if the NetworkThreadHttpClient is destroyed meanwhile.
    auto send = client->SendRequestAsync(std::move(request), std::move(progress), std::move(cancellation));
    co_return co_await std::move(send);
}

QCoro::Task<QByteArray> BufferOnNetworkThread(std::shared_ptr<HttpClientWrapper> client, QUrl uri,
                                              HttpProgress progress)
{
    auto download = client->GetBufferAsync(std::move(uri), std::move(progress));
    co_return co_await std::move(download);
}

// The caller's thread is passed in because QObject::moveToThread can only push an object away from
// the thread it belongs to, so the move has to happen here and not after the result has arrived.
QCoro::Task<std::unique_ptr<QIODevice>> StreamOnNetworkThread(std::shared_ptr<HttpClientWrapper> client, QUrl uri,
                                                              HttpProgress progress, QThread* caller)
{
    auto download = client->GetInputStreamAsync(std::move(uri), std::move(progress));
    std::unique_ptr<QIODevice> device = co_await std::move(download);
    // The file is the caller's from here on.
    if (device && caller)
        device->moveToThread(caller);
    co_return device;
}

QCoro::Task<std::shared_ptr<Shared::Services::Storage::ByteStream>>
UnboundStreamOnNetworkThread(std::shared_ptr<HttpClientWrapper> client, QUrl uri, HttpProgress progress)
{
    // The device is detached before it is wrapped, while this code still runs on the thread that
    // owns it. A null device is not an error here: it gives a ByteStream built from null.
    auto download = client->GetInputStreamAsync(std::move(uri), std::move(progress));
    std::unique_ptr<QIODevice> device = co_await std::move(download);
    // Whichever thread awaits it reads it; a file needs no events.
    if (device)
        device->moveToThread(nullptr);
    co_return std::make_shared<Shared::Services::Storage::ByteStream>(std::move(device));
}

} // namespace

NetworkThreadHttpClient::NetworkThreadHttpClient(std::shared_ptr<CloudNetworkThread> networkThread,
                                                 HttpClientWrapper::Options options)
    : _networkThread(std::move(networkThread)), _slot(std::make_shared<NetworkClientSlot>())
{
    Shared::Diagnostics::Guard::IsNotNull(_networkThread, "networkThread");
    // Written before any job can see the slot, so the network thread needs no lock to read it
    // later.
    _slot->Options = options;
}

NetworkThreadHttpClient::~NetworkThreadHttpClient()
{
    // Only the reference is moved into the job, so that the slot is released on the network thread
    // and not on the destroying one. Jobs still holding the slot keep it longer.
    _networkThread->Post([slot = std::move(_slot)]() mutable { slot.reset(); });
}

QCoro::Task<HttpResponseMessage> NetworkThreadHttpClient::SendRequestAsync(HttpRequestMessage request,
                                                                          HttpProgress progress,
                                                                          std::stop_token cancellation)
{
    // The headers are copied here, on the calling thread, so the job never reads the member. It
    // captures the slot and not this object, and moves its captures out, so it can run only once.
    auto run = _networkThread->Run<HttpResponseMessage>(
        [slot = _slot, defaults = _defaultHeaders, request = std::move(request), progress = std::move(progress),
         cancellation = std::move(cancellation)](std::stop_token shutdown) mutable {
            return SendOnNetworkThread(slot->Take(std::move(shutdown), defaults), std::move(request),
                                       std::move(progress), std::move(cancellation));
        });
    co_return co_await std::move(run);
}

QCoro::Task<QByteArray> NetworkThreadHttpClient::GetBufferAsync(QUrl uri, HttpProgress progress)
{
    auto run = _networkThread->Run<QByteArray>(
        [slot = _slot, defaults = _defaultHeaders, uri = std::move(uri),
         progress = std::move(progress)](std::stop_token shutdown) mutable {
            return BufferOnNetworkThread(slot->Take(std::move(shutdown), defaults), std::move(uri), std::move(progress));
        });
    co_return co_await std::move(run);
}

QCoro::Task<std::unique_ptr<QIODevice>> NetworkThreadHttpClient::GetInputStreamAsync(QUrl uri, HttpProgress progress)
{
    // Must be read before the job is queued: inside the lambda the current thread would be the
    // network thread. The caller's thread has to stay alive until the device has been moved to it.
    QThread* const caller = QThread::currentThread();
    auto run = _networkThread->Run<std::unique_ptr<QIODevice>>(
        [slot = _slot, defaults = _defaultHeaders, uri = std::move(uri), progress = std::move(progress),
         caller](std::stop_token shutdown) mutable {
            return StreamOnNetworkThread(slot->Take(std::move(shutdown), defaults), std::move(uri),
                                         std::move(progress), caller);
        });
    co_return co_await std::move(run);
}

Shared::Types::Async::SharedTask<HttpResponseMessage>
NetworkThreadHttpClient::Send(HttpRequestMessage request, HttpProgress progress, std::stop_token cancellation)
{
    // The same job as in SendRequestAsync, but the shared task is returned directly, with no QCoro
    // coroutine around it that would be tied to the caller's thread.
    return _networkThread->RunShared<HttpResponseMessage>(
        [slot = _slot, defaults = _defaultHeaders, request = std::move(request), progress = std::move(progress),
         cancellation = std::move(cancellation)](std::stop_token shutdown) mutable {
            return SendOnNetworkThread(slot->Take(std::move(shutdown), defaults), std::move(request),
                                       std::move(progress), std::move(cancellation));
        });
}

Shared::Types::Async::SharedTask<QByteArray> NetworkThreadHttpClient::GetBuffer(QUrl uri, HttpProgress progress)
{
    return _networkThread->RunShared<QByteArray>(
        [slot = _slot, defaults = _defaultHeaders, uri = std::move(uri),
         progress = std::move(progress)](std::stop_token shutdown) mutable {
            return BufferOnNetworkThread(slot->Take(std::move(shutdown), defaults), std::move(uri), std::move(progress));
        });
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::ByteStream>>
NetworkThreadHttpClient::GetStream(QUrl uri, HttpProgress progress)
{
    // No caller thread is captured, in contrast to GetInputStreamAsync, since the stream may be
    // read on whichever thread awaits the result.
    return _networkThread->RunShared<std::shared_ptr<Shared::Services::Storage::ByteStream>>(
        [slot = _slot, defaults = _defaultHeaders, uri = std::move(uri),
         progress = std::move(progress)](std::stop_token shutdown) mutable {
            return UnboundStreamOnNetworkThread(slot->Take(std::move(shutdown), defaults), std::move(uri),
                                                std::move(progress));
        });
}

} // namespace Kestrova::Cloud::Services::Private
