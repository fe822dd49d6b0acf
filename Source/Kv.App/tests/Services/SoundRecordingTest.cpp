// The recorder and the player on the real media backend, against a sound
// server of the test's own (a null sink and a silent source in a private
// runtime folder), stopped afterwards. Skipped where no server is installed.

#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QBuffer>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace Kestrova::ViewModels::Sound {
namespace {

using Kestrova::Testing::QuickWindow;

class SoundServer
{
public:
    bool Start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !_runtime.isValid())
            return false;
        _socket = _runtime.filePath(QStringLiteral("native"));
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime.path());
        environment.insert(QStringLiteral("HOME"), _runtime.path());
        _server.setProcessEnvironment(environment);
        _server.setProcessChannelMode(QProcess::MergedChannels);
        _server.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("--disable-shm=yes"),
                                QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=null"),
                                QStringLiteral("-L"), QStringLiteral("module-null-source source_name=silence"),
                                QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + _socket});
        if (!_server.waitForStarted(10000))
            return false;
        // Ready once its socket answers.
        const bool ready = QuickWindow::WaitUntil([&] { return QFile::exists(_socket); }, 10000);
        qputenv("XDG_RUNTIME_DIR", _runtime.path().toUtf8());
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + _socket).toUtf8());
        return ready;
    }

    ~SoundServer()
    {
        if (_server.state() == QProcess::NotRunning)
            return;
        _server.terminate();
        if (!_server.waitForFinished(5000)) {
            _server.kill();
            _server.waitForFinished(5000);
        }
    }

    QString Output() { return QString::fromLocal8Bit(_server.readAll()); }

private:
    QTemporaryDir _runtime;
    QString _socket;
    QProcess _server;
};

TEST(SoundRecordingTest, AOneSecondRecordingBecomesAnMp3ThatPlaysToItsEnd)
{
    SoundServer server;
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << "no sound server installed";
    ASSERT_TRUE(server.Start()) << server.Output().toStdString();

    MediaAudioRecorder recorder;
    bool started = false;
    std::optional<QString> failure;
    recorder.Start([&] { started = true; }, [&](const QString& error) { failure = error; });
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return started || failure; }, 15000));
    ASSERT_FALSE(failure) << failure->toStdString();
    // About a second of sound.
    QuickWindow::WaitUntil([&] { return recorder.Duration() >= std::chrono::milliseconds(1000); }, 10000);
    auto stopping = recorder.Stop();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return stopping.IsCompleted(); }, 15000));
    ASSERT_TRUE(stopping.IsCompletedSuccessfully());
    const QByteArray bytes = Kestrova::Testing::WaitFor(stopping);
    ASSERT_GT(bytes.size(), 1000);
    const bool tagged = bytes.startsWith("ID3");
    const bool frame = static_cast<unsigned char>(bytes[0]) == 0xFF && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(tagged || frame) << "an MP3 stream";

    QBuffer buffer;
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QAudioOutput output;
    QMediaPlayer player;
    player.setAudioOutput(&output);
    std::optional<QString> playError;
    QObject::connect(&player, &QMediaPlayer::errorOccurred,
                     [&](QMediaPlayer::Error, const QString& text) { playError = text; });
    player.setSourceDevice(&buffer, QUrl(QStringLiteral("recording.mp3")));
    player.play();
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return player.mediaStatus() == QMediaPlayer::EndOfMedia || playError.has_value(); }, 20000))
        << "status " << player.mediaStatus();
    EXPECT_FALSE(playError) << playError->toStdString();
    EXPECT_GE(player.duration(), 500);
}

} // namespace
} // namespace Kestrova::ViewModels::Sound
