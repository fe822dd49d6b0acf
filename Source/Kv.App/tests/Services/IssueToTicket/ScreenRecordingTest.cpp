// The window recording of an issue report: where the desktop cannot record
// nothing starts, and on an X display of the test's own the recording
// service the ticket dialog makes writes the window into a playable MP4.
#include "Kv.App/Services/IssueToTicket/ScreenCaptureService.h"
#include "Kv.App/Services/IssueToTicket/WindowRecordingSource.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace screen_recording_test {

namespace {

using namespace Kestrova::Services::IssueToTicket;
using Kestrova::Testing::QuickWindow;

// The boxes of an MP4 file at its top level, by their four-letter types.
QList<QByteArray> TopLevelBoxes(const QByteArray& file)
{
    QList<QByteArray> boxes;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const auto* bytes = reinterpret_cast<const uchar*>(file.constData() + at);
        const quint64 size = (quint64(bytes[0]) << 24) | (quint64(bytes[1]) << 16) | (quint64(bytes[2]) << 8) | bytes[3];
        boxes << file.mid(at + 4, 4);
        if (size < 8)
            break;
        at += static_cast<qsizetype>(size);
    }
    return boxes;
}

TEST(ScreenRecordingTest, WithoutAnXDisplayNothingIsRecorded)
{
    QuickWindow window;
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const auto source = std::make_shared<WindowRecordingSource>(&WindowRecordingSource::FrontWindow);
    EXPECT_FALSE(source->GetStatus().CanRecord);
    QTemporaryDir folder;
    ScreenCaptureService service(source, folder.path());
    Kestrova::Testing::WaitFor(service.StartCapture());
    EXPECT_FALSE(service.StopCapture().has_value());
    EXPECT_FALSE(QFile::exists(folder.filePath(QString::fromLatin1(ScreenCaptureService::FileName))));
}

TEST(ScreenRecordingTest, AWindowOnAnXDisplayIsRecordedIntoAPlayableFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no X server installed";
    // A display of the test's own: the server picks a free one and says which.
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    ASSERT_TRUE(server.waitForStarted());
    const std::shared_ptr<void> stopServer(nullptr, [&](void*) {
        server.terminate();
        if (!server.waitForFinished(3000))
            server.kill();
    });
    QByteArray announced;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        announced += server.readAllStandardOutput();
        return announced.contains('\n');
    }, 30000)) << server.readAllStandardError().toStdString();

    QTemporaryDir folder;
    QProcess probe;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(announced.trimmed()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(KV_SCREEN_RECORDING_PROBE), {folder.path()});
    // Its own waits are bounded and say what they waited for.
    ASSERT_TRUE(probe.waitForFinished(120000)) << "the probe was still running after two minutes";
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    ASSERT_TRUE(probe.readAllStandardOutput().startsWith("recorded "));

    QFile file(folder.filePath(QString::fromLatin1(ScreenCaptureService::FileName)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto boxes = TopLevelBoxes(bytes);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.front(), "ftyp");
    EXPECT_TRUE(boxes.contains("moov"));
    // Two seconds at ten frames a second, a fragment a second.
    EXPECT_GE(boxes.count("moof"), 2);
    EXPECT_TRUE(bytes.contains("vp09"));
}

} // namespace

} // namespace screen_recording_test
