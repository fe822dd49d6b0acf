#pragma once

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace Kestrova::Services::AppLaunch {

// Whether the sign-in service the deployment names answers: its discovery
// document comes back, well formed, within the time given. A first start
// may insist on signing in only then; with no service to sign in to, the
// insistence would lock the user out of the app.
class SignInServiceProbe
{
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{2500};

    // authority: the identity service's address; empty means none is named.
    // client: sends the request; without one, a client of its own with the timeout.
    explicit SignInServiceProbe(QString authority, std::unique_ptr<IHttpClient> client = nullptr,
                                std::chrono::milliseconds timeout = DefaultTimeout);
    ~SignInServiceProbe();
    SignInServiceProbe(const SignInServiceProbe&) = delete;
    SignInServiceProbe& operator=(const SignInServiceProbe&) = delete;

    // Never throws: every failure is "no".
    QCoro::Task<bool> Answers();

private:
    QString _authority;
    std::unique_ptr<IHttpClient> _client;
};

} // namespace Kestrova::Services::AppLaunch
