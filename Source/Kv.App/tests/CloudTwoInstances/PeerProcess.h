// One peer process of the whole application, driven by line commands, and
// the seeding of a cloud document on the reference service: shared by the
// two-instance tests and their benchmark. KV_CLOUD_PEER and KV_APP_PATH name
// the peer program and the application.
#pragma once

#include "KvTesting/FirstStart.h"
#include "KvTesting/Cloud/ReferenceCloudService.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>

namespace cloud_two_instances {

// Generous: both processes share a loaded machine with the rest of the suite.
constexpr int AnswerWaitMs = 90000;
constexpr int ConditionWaitMs = 20000;

// One peer process: its own data root, instance name and the deployment
// that points it at the test's service.
class PeerProcess
{
public:
    PeerProcess(const QString& label, const QString& deployment) : _label(label)
    {
        _instance = QStringLiteral("kv-cloud-peer-%1-%2").arg(label, QUuid::createUuid().toString(QUuid::Id128));
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Basic"));
        environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"), _instance);
        environment.insert(QStringLiteral("KESTROVA_CLOUD_DEPLOYMENT"), deployment);
        environment.insert(QStringLiteral("HOME"), _root.path());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(name), _root.filePath(QString::fromLatin1(name)));
        ::Kestrova::Testing::PassFirstStartOfProcess(_root.filePath(QStringLiteral("XDG_CONFIG_HOME")));
        _environment = environment;
        _process.setProcessEnvironment(environment);
        _process.setWorkingDirectory(_root.path());
        _process.setProcessChannelMode(QProcess::SeparateChannels);
        _process.setStandardErrorFile(LogPath());
    }
    ~PeerProcess()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.write("quit\n");
            if (!_process.waitForFinished(30000))
                _process.kill();
            _process.waitForFinished(5000);
        }
    }

    bool Start(const QStringList& arguments = {})
    {
        _process.start(QStringLiteral(KV_CLOUD_PEER), arguments);
        return _process.waitForStarted(20000) && NextLine() == u"ready";
    }

    // The peer's answer to one command.
    QString Ask(const QString& command)
    {
        _process.write(command.toUtf8() + '\n');
        return NextLine();
    }

    // Asks until the answer satisfies the check or the wait is over.
    QString AskUntil(const QString& command, const std::function<bool(const QString&)>& check)
    {
        QElapsedTimer waited;
        waited.start();
        QString answer;
        do {
            answer = Ask(command);
            if (check(answer))
                break;
            // Nothing is due from the peer: this only spaces the questions.
            _process.waitForReadyRead(250);
        } while (waited.elapsed() < ConditionWaitMs);
        return answer;
    }

    // Starts the product's program with the address: it hands it on to this peer.
    int HandOn(const QString& address)
    {
        QProcess later;
        later.setProcessEnvironment(_environment);
        later.setWorkingDirectory(_root.path());
        later.start(QStringLiteral(KV_APP_PATH), {address});
        if (!later.waitForFinished(60000))
            return -1;
        return later.exitCode();
    }

    // A command whose answer is read later, so that two peers can act at once.
    void Send(const QString& command) { _process.write(command.toUtf8() + '\n'); }
    QString Reply() { return NextLine(); }

    // Again over the same data root once the last run has ended, with the
    // peer's arguments; its log goes on in the same file.
    bool Restart(const QStringList& arguments)
    {
        if (_process.state() != QProcess::NotRunning && !_process.waitForFinished(30000))
            return false;
        _process.setStandardErrorFile(LogPath(), QIODevice::Append);
        return Start(arguments);
    }

    bool EndedOrderly()
    {
        return _process.waitForFinished(30000) && _process.exitStatus() == QProcess::NormalExit &&
               _process.exitCode() == 0;
    }

    QString Log() const
    {
        QFile file(LogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
    }

private:
    QString LogPath() const
    {
        const QString kept = qEnvironmentVariable("KV_CLOUD_PEER_LOGS");
        return kept.isEmpty() ? _root.filePath(QStringLiteral("stderr.log"))
                              : QDir(kept).filePath(QStringLiteral("%1.log").arg(_instance));
    }

    QString NextLine()
    {
        while (!_process.canReadLine()) {
            if (_process.state() == QProcess::NotRunning || !_process.waitForReadyRead(AnswerWaitMs))
                return QStringLiteral("error peer %1 gave no answer").arg(_label);
        }
        return QString::fromUtf8(_process.readLine()).trimmed();
    }

    QString _label;
    QTemporaryDir _root;
    QString _instance;
    QProcessEnvironment _environment;
    QProcess _process;
};

inline bool IsOk(const QString& answer)
{
    return answer == u"ok" || answer.startsWith(QLatin1String("ok "));
}

inline QString Value(const QString& answer)
{
    return answer.mid(3);
}

// A cloud document of the owner with that many pages, its page ids in ids.
inline QString SeedDocument(Kestrova::Testing::Cloud::ReferenceCloudService& cloud, const QString& owner,
                            const QString& title, int pages, QStringList* ids = nullptr)
{
    const std::string pdf = kit_test::text_pdf(pages);
    QJsonArray pageIds;
    for (int i = 0; i < pages; ++i) {
        pageIds.append(QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (ids)
            ids->append(pageIds.last().toString());
    }
    const auto seeded = cloud.Send(
        "POST", QStringLiteral("/__test__/documents"),
        QJsonDocument(QJsonObject{{QStringLiteral("ownerId"), owner},
                                  {QStringLiteral("title"), title},
                                  {QStringLiteral("pages"), pageIds},
                                  {QStringLiteral("pdfBase64"),
                                   QString::fromLatin1(QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size())).toBase64())}})
            .toJson(QJsonDocument::Compact));
    if (seeded.Status != 200)
        return {};
    return QJsonDocument::fromJson(seeded.Body).object().value(QStringLiteral("id")).toString();
}

} // namespace cloud_two_instances
