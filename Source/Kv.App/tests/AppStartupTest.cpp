#include "KvTesting/FirstStart.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

namespace app_startup_test {

namespace {

// Reads the start's trace until the phase is passed; false when the process
// ended or the limit passed first. What was read goes into seen.
bool ReadTraceUntil(QProcess& app, const QByteArray& phase, QByteArray& seen)
{
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        while (app.canReadLine()) {
            const QByteArray line = app.readLine();
            seen += line;
            if (line.startsWith("startup-trace " + phase + ' '))
                return true;
        }
        if (app.state() == QProcess::NotRunning)
            return false;
        app.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
    return false;
}

TEST(AppStartupTest, StartsOffscreenAndQuitsCleanlyOnTerminate)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess app;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Basic"));
    // Its own channel, so that a running application does not take this start.
    environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"),
        QStringLiteral("kv-app-startup-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    // Its own profile, past the first start's welcome (which waits for a person).
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    ASSERT_TRUE(Kestrova::Testing::PassFirstStartOfProcess(root.filePath(QStringLiteral("config"))));
    // The start says each phase it passes; with no file to show it never
    // reaches its first render, so the trace does not end it.
    environment.insert(QStringLiteral("KESTROVA_STARTUP_TRACE"), QStringLiteral("1"));
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(KV_APP_PATH), {});
    ASSERT_TRUE(app.waitForStarted(30000)) << app.errorString().toStdString();

    // A window that fails to load ends the process at once with status 1.
    QByteArray seen;
    const bool started = ReadTraceUntil(app, "startup complete", seen);
    if (!started && app.state() == QProcess::NotRunning)
        FAIL() << "exited before its start was complete, with " << app.exitCode() << "; its trace:\n" << seen.toStdString();
    if (!started) {
        app.kill();
        app.waitForFinished(10000);
        FAIL() << "its start was not complete after two minutes; its trace:\n" << seen.toStdString();
    }

    app.terminate();
    ASSERT_TRUE(app.waitForFinished(30000)) << "still running half a minute after it was told to quit";
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

} // namespace

} // namespace app_startup_test
