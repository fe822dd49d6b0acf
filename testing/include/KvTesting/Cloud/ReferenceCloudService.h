#pragma once

#include "KvTesting/SpawnedProcess.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QNetworkReply;

namespace Kestrova::Testing::Cloud {

// The project's reference cloud service, run with Node.js on 127.0.0.1 over
// a temporary data folder, with its test controls on.
class ReferenceCloudService
{
public:
    static inline const QString ClientId = QStringLiteral("kestrova-desktop");

    ReferenceCloudService();
    ~ReferenceCloudService();

    ReferenceCloudService(const ReferenceCloudService&) = delete;
    ReferenceCloudService& operator=(const ReferenceCloudService&) = delete;

    // False (with the reason in Error()) when the service did not come up.
    bool Start();
    void Kill();
    // Again over the same data folder, on the same port.
    bool Restart();

    QString Url() const { return _url; }
    quint16 Port() const { return _port; }
    QString DataFolder() const { return _data.path(); }
    QString Error() const { return _error; }

    // The deployment file that points every address of the cloud here.
    QByteArray DeploymentJson() const;
    // Writes it into the data folder; the path, for KESTROVA_CLOUD_DEPLOYMENT.
    QString WriteDeploymentOverride() const;

    // The test controls; each waits for its answer.
    QJsonObject AddUser(const QString& email, const QString& password, const QString& firstName = {},
                        const QString& lastName = {}, const QString& company = {}, const QString& industry = {});
    void AddFault(const QJsonObject& fault);
    void SetAccessTokenLifetime(int seconds);
    // Ends the grants (and with them every token) of the user, or of everybody.
    void Revoke(const QString& userId = {});
    // Refuses the access tokens issued so far; refresh tokens still work.
    void RevokeAccessTokens();
    QJsonArray RequestLog();
    QJsonArray AcrValues();
    void Reset();
    int CountRequests(const QString& method, const QString& path);

    // One request and its answer, waited for; for tests that call the service directly.
    struct Answer
    {
        int Status = 0;
        QByteArray Body;
    };
    Answer Send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                const QByteArray& contentType = "application/json");

private:
    bool Launch(quint16 port);
    enum class Launched { WithAddress, Ended, Stuck, TooSlow };
    Launched LaunchOnce(quint16 port);

    QTemporaryDir _data;
    std::unique_ptr<SpawnedProcess> _process;
    QString _url;
    quint16 _port = 0;
    QString _error;
};

// A browser for the sign-in: follows the provider's redirects, keeps its
// cookies, fills the sign-in or registration form and comes back to the
// loopback callback. Its Open is the launcher handed to the sign-in.
class ScriptedSignInAgent
{
public:
    enum class Action
    {
        SignIn,
        // Presses the page's cancel: the provider answers access_denied.
        Refuse,
        // Leaves the page open, like a user who walked away.
        Abandon,
    };

    ScriptedSignInAgent();
    ~ScriptedSignInAgent();

    QString Email = QStringLiteral("ada@example.test");
    QString Password = QStringLiteral("correct horse");
    QString FirstName = QStringLiteral("Ada");
    QString LastName = QStringLiteral("Byron");
    Action Next = Action::SignIn;

    // Starts the visit and returns at once.
    bool Open(const QUrl& address);

    int Opened() const { return _opened; }
    // The address it was last asked to open.
    QUrl LastOpened;
    // The status the loopback callback answered, 0 before it did.
    int CallbackStatus() const { return _callbackStatus; }

private:
    void Visit(const QUrl& address, const QByteArray& method, const QByteArray& body);
    void Answered(QNetworkReply* reply);

    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _opened = 0;
    int _callbackStatus = 0;
};

} // namespace Kestrova::Testing::Cloud
