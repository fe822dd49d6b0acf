/*
 * Runs the built application twice as real processes and checks that the second hands its file to
 * the first and exits. Both runs share one home folder and one instance name, and the second is
 * started only once the first one's socket exists, because otherwise either could end up as the
 * receiver. What the first process did is read from its stderr, from the crash folder under the
 * home folder and from the socket path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace single_instance_process_test {

namespace {

QProcessEnvironment AppEnvironment(const QString& instanceName, const QString& home)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Basic"));
    environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"), instanceName);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kestrova.app.info=true"));
    return environment;
}

TEST(SingleInstanceProcessTest, ASecondProcessForwardsItsFileAndExits)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString document = home.filePath(QStringLiteral("forwarded report.pdf"));
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A report a crashed run left: this start logs it.
    const QString crashes = home.filePath(QStringLiteral("data/Kestrova/Kestrova/v2/Logs/Crashes"));
    ASSERT_TRUE(QDir().mkpath(crashes));
    {
        QFile report(QDir(crashes).filePath(QStringLiteral("crash-20260101-000000000-1.txt")));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write("Signal: 11\n");
    }
    // The id adds 32 hex digits to a prefix of 20 characters. "/tmp/" plus the name is then 57
    // characters, which fits the short limit on a Unix socket path.
    const QString name = QStringLiteral("kv-app-process-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString socketPath = QDir::temp().filePath(name);

    QProcess first;
    first.setProcessEnvironment(AppEnvironment(name, home.path()));
    first.start(QStringLiteral(KV_APP_PATH), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Stops on either event, so a child that dies early fails the test at once and not after 30
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socketPath) || first.state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

    // The second start passes a relative path, as a shell would.
    QProcess second;
    second.setProcessEnvironment(AppEnvironment(name, home.path()));
    // The relative argument resolves only against this folder. The first process runs in the
    // test's own folder, so the path must be absolute by the time it arrives there.
    second.setWorkingDirectory(home.path());
    second.start(QStringLiteral(KV_APP_PATH), {QStringLiteral("forwarded report.pdf")});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    QByteArray log;
    const QByteArray expected = "Activation received Running files: " + QDir::cleanPath(document).toUtf8();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each read drains the pipe and a log line can arrive in pieces, so the chunks are
            // joined before the search.
            log += first.readAllStandardError();
            return log.contains(expected);
        },
        10000))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Activation received NotRunning launch:")) << log.toStdString();
    EXPECT_TRUE(log.contains("Application crash detected")) << log.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(crashes).filePath(QStringLiteral("report-20260101-000000000-1.txt"))));

    // This sends SIGTERM on Unix, so an exit code of 0 needs the application to turn the signal
    // into a normal quit.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
    // An orderly quit leaves no socket behind for the next start.
    EXPECT_FALSE(QFile::exists(socketPath));
}

} // namespace

} // namespace single_instance_process_test
