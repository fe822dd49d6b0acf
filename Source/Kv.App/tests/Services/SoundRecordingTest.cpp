// The recorder and the player on the real media backend, against a sound
// server of the test's own (a null sink and a silent source in a private
// runtime folder), stopped afterwards. Skipped where no server is installed.

#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"
#include "Kv.App/ViewModels/Sound/SoundViewModels.h"
#include "Kv.App/Views/Sound/SoundViewFactories.h"
#include "Kv.App/Views/Sound/SoundViews.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "Services/LateCaptureSource.h"
#include "Views/Sound/PrivateSoundServer.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QBuffer>
#include <QMediaPlayer>
#include <QProcess>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QThread>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Kestrova::ViewModels::Sound {
namespace sound_recording_test {

namespace {

using Kestrova::Testing::QuickWindow;

// A private sound server with a null sink and a silent source.
class SoundServer : public Kestrova::Sound::Testing::SoundServer
{
public:
    bool Start()
    {
        return Kestrova::Sound::Testing::SoundServer::Start(
            {QStringLiteral("module-null-sink sink_name=null"), QStringLiteral("module-null-source source_name=silence")});
    }
};

// One server for the whole process: the media backend keeps its first
// connection, so a second server would not be heard.
class SoundRecordingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            return;
        server = new SoundServer;
        started = server->Start();
        output = server->Output();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server)
            GTEST_SKIP() << "no sound server installed";
        ASSERT_TRUE(started) << output.toStdString();
    }

    static inline SoundServer* server = nullptr;
    static inline bool started = false;
    static inline QString output;
};

TEST_F(SoundRecordingTest, AOneSecondRecordingBecomesAnMp3ThatPlaysToItsEnd)
{

    // The real recorder, as the recorder's view model drives it.
    ASSERT_TRUE(MediaAudioCaptureDevices().HasInputDevice());
    auto recorder = std::make_shared<MediaAudioRecorder>();
    // Read and raised off the UI thread.
    std::atomic<int> chunks = 0;
    std::atomic<int> onUIThread = 0;
    auto counting = recorder->PcmChunk.Subscribe([&](const QByteArray&) {
        ++chunks;
        if (QThread::currentThread() == qApp->thread())
            ++onUIThread;
    });
    Kestrova::Testing::WaitFor(recorder->Initialize());
    Kestrova::Testing::WaitFor(recorder->Start());
    // About a second of sound.
    QuickWindow::WaitUntil([&] { return recorder->Duration() >= std::chrono::milliseconds(1000); }, 10000);
    const QByteArray bytes = Kestrova::Testing::WaitFor(recorder->Stop());
    recorder->Release();
    EXPECT_GT(chunks, 0) << "the level's PCM came";
    EXPECT_EQ(onUIThread, 0);
    ASSERT_GT(bytes.size(), 1000);
    const bool tagged = bytes.startsWith("ID3");
    const bool frame = static_cast<unsigned char>(bytes[0]) == 0xFF && (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(tagged || frame) << "an MP3 stream";

    // The player of a sound note, from memory.
    QQmlEngine engine;
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    ASSERT_TRUE(buffer->open(QIODevice::ReadOnly));
    bool closed = false;
    auto player = std::dynamic_pointer_cast<Views::Sound::SoundPlayerView>(
        Views::Sound::SoundViewFactories::PlayerView(engine)(buffer, QStringLiteral("audio/mpeg"), [&] { closed = true; }));
    ASSERT_TRUE(player);
    std::optional<QString> playError;
    QObject::connect(&player->Player(), &QMediaPlayer::errorOccurred,
                     [&](QMediaPlayer::Error, const QString& text) { playError = text; });
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return player->Player().mediaStatus() == QMediaPlayer::EndOfMedia || playError.has_value(); }, 20000))
        << "status " << player->Player().mediaStatus();
    EXPECT_FALSE(playError) << playError->toStdString();
    EXPECT_GE(player->Duration(), 500);
    player->close();
    EXPECT_TRUE(closed);
}

// A busy machine starts a capture's source late: after the recording has been
// linked to it. Such a source never agreed its format and stayed silent, and
// so did the new capture made after it: the start failed with no sound.
TEST_F(SoundRecordingTest, ACaptureWhoseSourceStartsLateStillHearsItsInput)
{
    Kestrova::Sound::Testing::LateCaptureSource late;
    auto recorder = std::make_shared<MediaAudioRecorder>();
    Kestrova::Testing::WaitFor(recorder->Initialize());
    std::string failure;
    try {
        Kestrova::Testing::WaitFor(recorder->Start());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    EXPECT_GT(late.Holds(), 0) << "the capture's source was held back";
    EXPECT_EQ(failure, "") << "the start hears its input";
    if (failure.empty()) {
        QuickWindow::WaitUntil([&] { return recorder->Duration() >= std::chrono::milliseconds(500); }, 10000);
        EXPECT_GT(Kestrova::Testing::WaitFor(recorder->Stop()).size(), 0);
    }
    recorder->Release();
}

// A capture that never delivers, as the backend's sometimes does: the start
// says so instead of a recording that keeps nothing.
TEST_F(SoundRecordingTest, AStartThatHearsNoSoundFailsInsteadOfRecordingNothing)
{
    const auto suspend = [](const char* state) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("suspend-source"), QStringLiteral("silence"), QString::fromLatin1(state)});
        return pactl.waitForFinished(30000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    };
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        GTEST_SKIP() << "no pactl";
    ASSERT_TRUE(suspend("1")) << "the input delivers nothing";
    auto recorder = std::make_shared<MediaAudioRecorder>();
    Kestrova::Testing::WaitFor(recorder->Initialize());
    auto starting = recorder->Start();
    EXPECT_THROW(Kestrova::Testing::WaitFor(starting), Shared::Diagnostics::InvalidOperationException);
    EXPECT_THROW(Kestrova::Testing::WaitFor(recorder->Stop()), Shared::Diagnostics::InvalidOperationException)
        << "nothing to hand over";
    recorder->Release();
    EXPECT_TRUE(suspend("0"));
}

TEST_F(SoundRecordingTest, DestroyingTheRecorderWaitsForAChunkInFlight)
{
    auto recorder = std::make_shared<MediaAudioRecorder>();
    std::atomic<bool> entered = false;
    std::atomic<bool> destroying = false;
    std::atomic<bool> inHandler = false;
    std::atomic<int> chunks = 0;
    std::atomic<bool> started = false;
    // The first chunk's handler once the recording runs holds the reading
    // thread until the UI thread is about to destroy the recorder, and a
    // little beyond.
    auto holding = recorder->PcmChunk.Subscribe([&](const QByteArray&) {
        inHandler = true;
        ++chunks;
        if (started && !entered.exchange(true)) {
            while (!destroying)
                QThread::yieldCurrentThread();
            for (int i = 0; i < 1000; ++i)
                QThread::yieldCurrentThread();
        }
        inHandler = false;
    });
    Kestrova::Testing::WaitFor(recorder->Initialize());
    Kestrova::Testing::WaitFor(recorder->Start());
    started = true;
    const bool arrived = QuickWindow::WaitUntil([&] { return entered.load(); }, 10000);
    destroying = true;
    ASSERT_TRUE(arrived) << "no chunk came";
    recorder.reset();
    EXPECT_FALSE(inHandler) << "the chunk in flight ended before the recorder went";
    const int counted = chunks;
    QuickWindow::ProcessEvents();
    EXPECT_EQ(chunks, counted) << "no chunk after the recorder went";
}

} // namespace

} // namespace sound_recording_test
} // namespace Kestrova::ViewModels::Sound
