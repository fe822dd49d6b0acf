#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QUuid>

namespace app_startup_test {

namespace {

TEST(AppStartupTest, StartsOffscreenAndQuitsCleanlyOnTerminate)
{
    QProcess app;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Basic"));
    // Its own channel, so that a running application does not take this start.
    environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"),
        QStringLiteral("kv-app-startup-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(QStringLiteral(KV_APP_PATH), {});
    ASSERT_TRUE(app.waitForStarted(10000));

    // A window that fails to load ends the process at once with status 1.
    EXPECT_FALSE(app.waitForFinished(2000)) << "exited early with " << app.exitCode();

    app.terminate();
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

} // namespace

} // namespace app_startup_test
