#include <QProcess>

#include <gtest/gtest.h>

namespace template_engine_exit_test {

// The shared engine went with the application object's children, after the
// application had stopped the event loops its picture loader's thread needs
// to end: a process that had shown a picture given as a data address never
// left.
TEST(TemplateEngineExitTest, AProcessThatShowedADataAddressPictureLeaves)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(KV_TEMPLATE_ENGINE_EXIT_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted(30000)) << qPrintable(probe.errorString());
    const bool finished = probe.waitForFinished(60000);
    const QString said = QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
    if (!finished) {
        probe.kill();
        probe.waitForFinished(10000);
    }
    ASSERT_TRUE(finished) << "the process still ran a minute later; it said: " << qPrintable(said);
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << qPrintable(said);
    EXPECT_EQ(said, QStringLiteral("status 1")) << "the picture was drawn before the process left";
}

} // namespace template_engine_exit_test
