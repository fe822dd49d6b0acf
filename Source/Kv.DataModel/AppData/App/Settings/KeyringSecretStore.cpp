/*
 * Keeps secrets in the system keyring through QKeychain, whose jobs run on the main thread's event
 * loop here. The constructor probes the keyring once, and without it reads return nothing while
 * writes and deletes do nothing. Reads block until their job has finished; writes and deletes are
 * queued and counted in _pending. A read on the main thread first waits for that count to reach
 * zero, so it sees the changes made before it.
 */
#include "Kv.DataModel/AppData/App/Settings/KeyringSecretStore.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <future>

namespace Kestrova::AppData::Settings {

using Shared::Diagnostics::Logging::Logger;

namespace {

bool OnMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Runs one job to its end and gives back its error and text.
std::pair<QKeychain::Error, QString> ReadNow(const QString& service, const QString& key, QString* errorText)
{
    auto run = [&] {
        QKeychain::ReadPasswordJob job(service);
        // The job lives on the stack, so it must not delete itself when it finishes.
        job.setAutoDelete(false);
        job.setKey(key);
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
        if (errorText)
            *errorText = job.errorString();
        return std::make_pair(job.error(), job.textData());
    };
    if (OnMainThread())
        return run();
    std::promise<std::pair<QKeychain::Error, QString>> answered;
    auto answer = answered.get_future();
    // Off the main thread the job is handed over and this thread blocks on the future, so the main
    // thread must be running its event loop and not waiting for this thread. Capturing by
    // reference works because this frame stays alive until the value is set.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { answered.set_value(run()); }, Qt::QueuedConnection);
    return answer.get();
}

void LogFailure(const char* message, const QString& key, const QString& error)
{
    Logger::AsError(QString::fromLatin1(message))
        .WithProperty(QStringLiteral("key"), key)
        .WithProperty(QStringLiteral("error"), error)
        .Write();
}

// Starts the job on the main thread and forgets it; its end is logged.
void StartLater(QKeychain::Job* job, const QString& key, const char* failure,
                const std::shared_ptr<std::atomic<int>>& pending)
{
    // Counted before the job is queued, so a waiter cannot miss it. The finished handler holds its
    // own share of the counter and lowers it on failure too.
    ++*pending;
    job->setKey(key);
    job->moveToThread(QCoreApplication::instance()->thread());
    QObject::connect(job, &QKeychain::Job::finished, QCoreApplication::instance(), [key, failure, pending](QKeychain::Job* done) {
        if (done->error() != QKeychain::NoError && done->error() != QKeychain::EntryNotFound)
            LogFailure(failure, key, done->errorString());
        --*pending;
    });
    QMetaObject::invokeMethod(job, [job] { job->start(); }, Qt::QueuedConnection);
}

} // namespace

KeyringSecretStore::KeyringSecretStore(QString service) : _service(std::move(service))
{
    // Without a session bus the keyring library would try to start one.
    if (QCoreApplication::instance() && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const auto [error, text] = ReadNow(_service, QStringLiteral("probe"), nullptr);
        // A missing "probe" entry still proves that the keyring answered, so nothing has to be
        // stored under that name.
        _available = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    if (!_available)
        Logger::AsWarning(QStringLiteral("No keyring: the cloud sign-in lasts for this run only")).Write();
}

KeyringSecretStore::~KeyringSecretStore() = default;

std::optional<QString> KeyringSecretStore::Read(const QString& key)
{
    if (!_available)
        return std::nullopt;
    if (OnMainThread())
        WaitForWrites();
    QString errorText;
    const auto [error, text] = ReadNow(_service, key, &errorText);
    if (error == QKeychain::NoError)
        return text;
    // An absent entry is a normal result and is not logged; the caller gets nullopt in both cases.
    if (error != QKeychain::EntryNotFound)
        LogFailure("Unable to read a secret from the keyring", key, errorText);
    return std::nullopt;
}

void KeyringSecretStore::Write(const QString& key, const QString& value)
{
    if (!_available)
        return;
    auto* job = new QKeychain::WritePasswordJob(_service);
    job->setTextData(value);
    StartLater(job, key, "Unable to write a secret to the keyring", _pending);
}

void KeyringSecretStore::Delete(const QString& key)
{
    if (!_available)
        return;
    StartLater(new QKeychain::DeletePasswordJob(_service), key, "Unable to delete a secret from the keyring", _pending);
}

void KeyringSecretStore::WaitForWrites()
{
    if (!OnMainThread())
        return;
    // What was queued behind the call this runs in is sent first: a loop
    // nested in a queued call would not see it.
    while (*_pending > 0) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

} // namespace Kestrova::AppData::Settings
