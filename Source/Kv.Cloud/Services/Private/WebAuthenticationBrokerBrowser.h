#pragma once

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QTcpServer;

namespace Kestrova::Cloud::Services::Private {

enum class BrowserResultType
{
    Success,
    HttpError,
    UserCancel,
    Timeout,
    UnknownError,
};

enum class BrowserDisplayMode
{
    Visible,
    Hidden,
};

struct BrowserOptions
{
    QString StartUrl;
    QString EndUrl;
    BrowserDisplayMode DisplayMode = BrowserDisplayMode::Visible;
};

struct BrowserResult
{
    BrowserResultType ResultType = BrowserResultType::UnknownError;
    // The callback address the browser came back to (it carries the code:
    // never logged).
    QString Response;
    QString Error;
};

// The sign-in window: the desktop's browser opens the provider's page and
// comes back to a one-shot listener on 127.0.0.1 (an ephemeral port). The
// hidden mode goes back-channel, without the browser.
class WebAuthenticationBrokerBrowser
{
public:
    // Opens the address in the desktop's browser; false when it could not.
    using Launcher = std::function<bool(const QUrl&)>;

    static constexpr std::chrono::minutes AbandonedAfter{5};

    WebAuthenticationBrokerBrowser(Launcher launcher, std::shared_ptr<::Kestrova::Services::IHttpClient> http,
                                   bool enableWindowsAuthentication = false,
                                   std::chrono::milliseconds abandonedAfter = AbandonedAfter);
    ~WebAuthenticationBrokerBrowser();

    WebAuthenticationBrokerBrowser(const WebAuthenticationBrokerBrowser&) = delete;
    WebAuthenticationBrokerBrowser& operator=(const WebAuthenticationBrokerBrowser&) = delete;

    // Binds the listener on 127.0.0.1 and gives the callback address; empty
    // when no port could be had.
    QUrl OpenCallback();
    // Throws ArgumentException "Missing StartUrl" or "Invalid DisplayMode" ("options").
    QCoro::Task<BrowserResult> InvokeAsync(BrowserOptions options);
    // The in-app cancel: a pending visible sign-in ends as a user cancel.
    void Cancel();

private:
    struct Pending;

    Launcher _launcher;
    std::shared_ptr<::Kestrova::Services::IHttpClient> _http;
    bool _enableWindowsAuthentication;
    std::chrono::milliseconds _abandonedAfter;
    std::unique_ptr<QTcpServer> _listener;
    std::shared_ptr<Pending> _pending;
};

} // namespace Kestrova::Cloud::Services::Private
