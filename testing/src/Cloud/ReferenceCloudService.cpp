/*
 * Runs a Node.js service as a child process on the local host and gives tests two ways to drive
 * it: HTTP control calls, and an agent that walks its sign-in pages as a browser would. Starting
 * reads the service's address from its first line of output; the control calls, the deployment
 * settings and the request log are all built on that stored address, so a start has to succeed
 * before they are used. Control calls block on a nested event loop until answered or timed out.
 * The agent works asynchronously: each reply decides the next request, until the callback page or
 * a page it can't act on ends the chain.
 */
#include "KvTesting/Cloud/ReferenceCloudService.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

namespace Kestrova::Testing::Cloud {

namespace {

// Node.js, the provider and its keys start in half a second on a quiet
// machine; with every core busy a start has been seen to take over 20 s.
constexpr int ReferenceStartMilliseconds = 60000;
// A start that has used no processor time for this long waits on
// something: it is stuck, not slow. A starved one still gets its turns.
constexpr int StuckMilliseconds = 10000;

// The processor time a process has used, in clock ticks; -1 once it is gone.
qint64 CpuTicks(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The process name may itself contain brackets or spaces, so the split starts after the last
    // closing bracket. That makes the state letter index 0, which puts user time at index 11 and
    // system time at index 12.
    const QByteArray stat = file.readAll();
    // "pid (comm) state ppid ...": user and system time are the 12th and
    // 13th fields after the name's closing bracket.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// What a silent start's process is doing: each thread's name, state and
// where it waits in the kernel, from /proc.
QString DescribeProcess(qint64 pid)
{
    QStringList threads;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto read = [&](const char* name) {
            QFile file(tasks.filePath(task + QLatin1Char('/') + QLatin1String(name)));
            // A thread can end between the listing and this read; its values are then empty and
            // the other threads are still described.
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
        };
        const QString stat = read("stat");
        // "pid (comm) S ...": the state follows the name's closing bracket.
        const int close = stat.lastIndexOf(QLatin1Char(')'));
        // For "12 (node) S 1" the bracket is at index 8, so the state is the one character at
        // index 10. An unreadable stat gives -1 and shows as "?".
        const QString state = close > 0 ? stat.mid(close + 2, 1) : QStringLiteral("?");
        threads << QStringLiteral("%1 %2 %3 %4").arg(task, read("comm"), state, read("wchan"));
    }
    return threads.isEmpty() ? QStringLiteral("no threads to read") : threads.join(QStringLiteral("; "));
}

// Builds a form body from name and value pairs. Values are percent-encoded before they are added
// because QUrlQuery leaves a plus sign alone, and a form decoder reads that as a space: "a+b" has
// to go out as "a%2Bb". Names are added as they are, so they must need no encoding.
QByteArray ReferenceFormBody(std::initializer_list<std::pair<QString, QString>> fields)
{
    QUrlQuery form;
    for (const auto& [name, value] : fields)
        form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return form.toString(QUrl::FullyEncoded).toUtf8();
}

} // namespace

ReferenceCloudService::ReferenceCloudService() = default;

ReferenceCloudService::~ReferenceCloudService()
{
    Kill();
}

// Port 0 leaves the choice of port open; the one the service reports is stored for Restart to ask
// for again.
bool ReferenceCloudService::Start()
{
    return Launch(0);
}

// The old process is dropped first so that its port can be taken again. Port and data directory
// stay the same, so an address handed out earlier still fits the new process.
bool ReferenceCloudService::Restart()
{
    Kill();
    return Launch(_port);
}

bool ReferenceCloudService::Launch(quint16 port)
{
    // A slow start is waited for; a stuck one is said, with where its
    // threads wait, and started once more.
    if (LaunchOnce(port) != Launched::Stuck)
        return !_url.isEmpty();
    // The second launch overwrites _error, so the first message is kept here for the combined one
    // below.
    const QString first = _error;
    Kill();
    if (LaunchOnce(port) == Launched::WithAddress)
        return !_url.isEmpty();
    _error = QStringLiteral("%1 (the first start too: %2)").arg(_error, first);
    return false;
}

// Makes one attempt and says how it went: Ended when the process could not be started or exited
// early, Stuck when it went idle, TooSlow when it kept working past the full limit, WithAddress
// once a whole line was read. Launch tries again only after Stuck.
ReferenceCloudService::Launched ReferenceCloudService::LaunchOnce(quint16 port)
{
    _process = std::make_unique<SpawnedProcess>(
        QStringLiteral(KV_NODE_EXECUTABLE),
        QStringList{QStringLiteral(KV_CLOUD_SERVER_SCRIPT), QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                    QStringLiteral("--port"), QString::number(port), QStringLiteral("--data"), _data.path(),
                    QStringLiteral("--test-controls")});
    if (!_process->Start()) {
        _error = QStringLiteral("node did not start: %1").arg(_process->Error());
        return Launched::Ended;
    }
    const qint64 pid = _process->ProcessId();
    // Its warnings on stderr may come first: read what stdout holds before each wait.
    QByteArray line;
    const QDeadlineTimer deadline(ReferenceStartMilliseconds);
    // Two clocks run side by side. This one restarts whenever processor time moves, the deadline
    // never does. A start that works for 30 s and then goes quiet is stuck at about 40 s; one that
    // keeps working is too slow at 60 s.
    QDeadlineTimer idle(StuckMilliseconds);
    qint64 used = CpuTicks(pid);
    // Output can arrive in pieces, so it is gathered until it holds a newline; half an address
    // line is never parsed.
    while (!(line += _process->TakeOutput()).contains('\n')) {
        const bool ended = !_process->IsRunning();
        if (const qint64 now = CpuTicks(pid); now != used) {
            used = now;
            idle.setRemainingTime(StuckMilliseconds);
        }
        const bool stuck = idle.hasExpired();
        if (ended || stuck || deadline.hasExpired()) {
            _error = QStringLiteral("the service printed no address: %1").arg(QString::fromUtf8(_process->ErrorOutput()));
            // An ended process has no threads left to describe, so its error output is the whole
            // message.
            if (ended)
                return Launched::Ended;
            _error += QStringLiteral(" (%1; its threads: %2)")
                          .arg(stuck ? QStringLiteral("no processor time for %1 ms").arg(StuckMilliseconds)
                                     : QStringLiteral("still starting after %1 ms").arg(ReferenceStartMilliseconds),
                               DescribeProcess(pid));
            // Said even when the next start gets past it: where a stuck
            // start waits is the lead to its cause.
            qWarning().noquote() << "The reference service:" << _error;
            // If both clocks have run out, stuck wins, and with it the second attempt.
            return stuck ? Launched::Stuck : Launched::TooSlow;
        }
        // The wait is kept short so that both clocks and the process state are looked at again
        // even when nothing is printed.
        _process->WaitForOutput(std::chrono::milliseconds(200));
    }
    // Only the first line counts; anything read after it is dropped. A line that isn't a JSON
    // object leaves _url empty, which Launch reports as a failed start.
    const QJsonObject address = QJsonDocument::fromJson(line.left(line.indexOf('\n'))).object();
    _url = address.value(QStringLiteral("url")).toString();
    _port = static_cast<quint16>(address.value(QStringLiteral("port")).toInt());
    return Launched::WithAddress;
}

// Does nothing when there is no process, so the destructor may follow an earlier call. The
// address, port and data directory are kept, which is what Restart relies on.
void ReferenceCloudService::Kill()
{
    _process.reset();
}

// Every host points at the one service, and the four environments share one client id. The address
// is read at the time of the call, so the service must have been started by then.
QByteArray ReferenceCloudService::DeploymentJson() const
{
    QJsonObject clientIds;
    for (const char* environment : {"prod-prod", "qa-staging", "qa-preprod", "dev-ellipse"})
        clientIds.insert(QLatin1String(environment), ClientId);
    QJsonObject deployment{
        {QStringLiteral("apiHost"), _url},
        {QStringLiteral("webHost"), _url},
        {QStringLiteral("identityHost"), _url},
        {QStringLiteral("productionWebUrl"), _url},
        {QStringLiteral("productionIdentityAuthority"), _url},
        {QStringLiteral("signInHelpUrl"), _url + QStringLiteral("/help/sign-in")},
        {QStringLiteral("supportUrl"), _url + QStringLiteral("/help")},
        {QStringLiteral("clientIds"), clientIds},
    };
    return QJsonDocument(deployment).toJson();
}

// The file lies in the data directory the service also uses. Each call replaces it with the
// current address, so write it again after a Start that may have brought a new port.
QString ReferenceCloudService::WriteDeploymentOverride() const
{
    const QString path = _data.filePath(QStringLiteral("cloud-deployment.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(DeploymentJson());
    return path;
}

// Sends one request and blocks until it is answered. The nested event loop keeps delivering the
// calling thread's other events, so code there may run in the meantime.
ReferenceCloudService::Answer ReferenceCloudService::Send(const QByteArray& method, const QString& path,
                                                          const QByteArray& body, const QByteArray& contentType)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(_url + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Redirects are handed back as answers, so a caller sees the 3xx status itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a timeout still pending when this method returns is
    // dropped with it.
    QTimer::singleShot(ReferenceStartMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    // Without an HTTP response, as after a timeout or a refused connection, the attribute is unset
    // and Status is 0.
    answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.Body = reply->readAll();
    reply->deleteLater();
    return answer;
}

// Returns the service's answer as an object, which is empty if the reply was missing or not a JSON
// object.
QJsonObject ReferenceCloudService::AddUser(const QString& email, const QString& password, const QString& firstName,
                                           const QString& lastName, const QString& company, const QString& industry)
{
    const QJsonObject user{{QStringLiteral("email"), email},         {QStringLiteral("password"), password},
                           {QStringLiteral("given_name"), firstName}, {QStringLiteral("family_name"), lastName},
                           {QStringLiteral("company"), company},      {QStringLiteral("industry"), industry}};
    return QJsonDocument::fromJson(Send("POST", QStringLiteral("/__test__/users"), QJsonDocument(user).toJson()).Body)
        .object();
}

void ReferenceCloudService::AddFault(const QJsonObject& fault)
{
    Send("POST", QStringLiteral("/__test__/faults"), QJsonDocument(fault).toJson());
}

void ReferenceCloudService::SetAccessTokenLifetime(int seconds)
{
    Send("POST", QStringLiteral("/__test__/lifetimes"),
         QJsonDocument(QJsonObject{{QStringLiteral("accessTokenSeconds"), seconds}}).toJson());
}

void ReferenceCloudService::Revoke(const QString& userId)
{
    QJsonObject body;
    // With no user given the key is left out altogether, not sent as an empty string.
    if (!userId.isEmpty())
        body.insert(QStringLiteral("userId"), userId);
    Send("POST", QStringLiteral("/__test__/revoke"), QJsonDocument(body).toJson());
}

void ReferenceCloudService::RevokeAccessTokens()
{
    Send("POST", QStringLiteral("/__test__/revoke"),
         QJsonDocument(QJsonObject{{QStringLiteral("accessTokensOnly"), true}}).toJson());
}

// Fetched anew on each call. A failed request also gives an empty array, so CountRequests then
// returns 0 as well.
QJsonArray ReferenceCloudService::RequestLog()
{
    return QJsonDocument::fromJson(Send("GET", QStringLiteral("/__test__/log")).Body).array();
}

QJsonArray ReferenceCloudService::AcrValues()
{
    return QJsonDocument::fromJson(Send("GET", QStringLiteral("/__test__/acr")).Body).array();
}

void ReferenceCloudService::Reset()
{
    Send("POST", QStringLiteral("/__test__/reset"));
}

// Both comparisons are exact and case-sensitive: "get" doesn't count a logged "GET".
int ReferenceCloudService::CountRequests(const QString& method, const QString& path)
{
    int count = 0;
    for (const auto& entry : RequestLog()) {
        const QJsonObject e = entry.toObject();
        if (e.value(QStringLiteral("method")).toString() == method && e.value(QStringLiteral("path")).toString() == path)
            ++count;
    }
    return count;
}

struct ScriptedSignInAgent::Impl
{
    QNetworkAccessManager Manager;
};

// The handler holds this, so the agent must stay at the same address for as long as it lives.
ScriptedSignInAgent::ScriptedSignInAgent() : _impl(std::make_unique<Impl>())
{
    // One connection, to the manager, for every page: a connection to each
    // reply would die with the reply, and Qt may free it on its HTTP thread,
    // a hand-over the thread checker cannot see.
    QObject::connect(&_impl->Manager, &QNetworkAccessManager::finished, &_impl->Manager,
                     [this](QNetworkReply* reply) { Answered(reply); });
}

// Defaulted here and not where Impl is only declared, because destroying it needs the full type.
ScriptedSignInAgent::~ScriptedSignInAgent() = default;

// Returns before any page has arrived; the rest happens in Answered as the caller's event loop
// runs. The callback status is reset to 0, so a status from an earlier sign-in can't be taken for
// this one's.
bool ScriptedSignInAgent::Open(const QUrl& address)
{
    ++_opened;
    LastOpened = address;
    _callbackStatus = 0;
    Visit(address, "GET", {});
    return true;
}

void ScriptedSignInAgent::Visit(const QUrl& address, const QByteArray& method, const QByteArray& body)
{
    QNetworkRequest request(address);
    // Each hop has to come back to Answered, which would otherwise miss the redirects it resolves
    // itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    _impl->Manager.sendCustomRequest(request, method, body);
}

// Takes one step of the sign-in per reply and sends at most one further request. A typical run is
// a redirect to the login page, a POST of the credentials, a redirect to /callback, and its status
// stored.
void ScriptedSignInAgent::Answered(QNetworkReply* reply)
{
    // Deletion waits until control is back in the event loop, so the reply can still be read
    // below.
    reply->deleteLater();
    const QUrl url = reply->url();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray page = reply->readAll();
    // Checked before the redirect and error cases, so whatever status the callback gives is
    // recorded and nothing after it is followed.
    if (url.path() == QLatin1String("/callback")) {
        _callbackStatus = status;
        return;
    }
    if (status >= 300 && status < 400) {
        // Location may be relative, so it is resolved against the page that sent it. The next
        // request is a GET without a body, whichever 3xx status came.
        Visit(url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location")))), "GET", {});
        return;
    }
    // An error page or a failed connection ends the run here, with the callback status still 0.
    if (status != 200)
        return;
    const QString html = QString::fromUtf8(page);
    // A page that posts its own form, as a browser's script would (the provider
    // ending the session of the account signed in before).
    if (html.contains(QStringLiteral("forms[0].submit()"))) {
        // Both patterns expect the attributes in exactly this order and in double quotes. If the
        // markup differs, no target is found and the page is treated like an ordinary one.
        const QRegularExpression form(QStringLiteral("<form method=\"post\" action=\"([^\"]+)\""));
        const QRegularExpression hidden(QStringLiteral("<input type=\"hidden\" name=\"([^\"]+)\" value=\"([^\"]*)\""));
        if (const QString target = form.match(html).captured(1); !target.isEmpty()) {
            QUrlQuery fields;
            for (auto it = hidden.globalMatch(html); it.hasNext();) {
                const auto field = it.next();
                // Encoded first for the same reason as in ReferenceFormBody: a plus sign in a
                // hidden value must not turn into a space.
                fields.addQueryItem(field.captured(1), QString::fromLatin1(QUrl::toPercentEncoding(field.captured(2))));
            }
            Visit(url.resolved(QUrl(target)), "POST", fields.toString(QUrl::FullyEncoded).toUtf8());
            return;
        }
    }
    // Next is read on each page, not in Open. Redirects and self-posting forms have been followed
    // by now, so Abandon stops at the first page that waits for the user.
    if (Next == Action::Abandon)
        return;
    // Finds the form target whose last path segment is the given word: for "login",
    // "/step/7/login" is captured whole. Something must precede that last slash, so a bare
    // "/login" doesn't match. No match gives an empty string.
    const auto action = [&html](const QString& kind) {
        const QRegularExpression pattern(QStringLiteral("action=\"([^\"]+/%1)\"").arg(kind));
        return pattern.match(html).captured(1);
    };
    // Returns even when the page offers no abort form, so a refusing agent never goes on to send
    // credentials.
    if (Next == Action::Refuse) {
        if (const QString abort = action(QStringLiteral("abort")); !abort.isEmpty())
            Visit(url.resolved(QUrl(abort)), "POST", {});
        return;
    }
    // Tried before login, so a page that offers both forms is answered by registering.
    if (const QString reg = action(QStringLiteral("register")); !reg.isEmpty()) {
        Visit(url.resolved(QUrl(reg)), "POST",
              ReferenceFormBody({{QStringLiteral("email"), Email},
                                 {QStringLiteral("password"), Password},
                                 {QStringLiteral("given_name"), FirstName},
                                 {QStringLiteral("family_name"), LastName}}));
        return;
    }
    // A page with neither form gets no further request, and the run ends there.
    if (const QString login = action(QStringLiteral("login")); !login.isEmpty())
        Visit(url.resolved(QUrl(login)), "POST",
              ReferenceFormBody({{QStringLiteral("email"), Email}, {QStringLiteral("password"), Password}}));
}

} // namespace Kestrova::Testing::Cloud
