// The real recorder while its sound server goes away and comes back at the
// same address, as a user's server does when it restarts. Its own binary:
// the media backend's own inputs never connect again once their server has
// gone, so no other test may run after this one in the process (the level
// reads from the server itself, and connects again).
// Skipped where no server is installed.

#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"

#include "Views/Sound/PrivateSoundServer.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <atomic>
#include <memory>
#include <string>

namespace Kestrova::ViewModels::Sound {
namespace sound_server_restart_test {

namespace {

using Kestrova::Sound::Testing::SoundServer;
using Kestrova::Testing::QuickWindow;

const QString kSilentOutput = QStringLiteral("module-null-sink sink_name=null");
const QString kSilentInput = QStringLiteral("module-null-source source_name=silence");

// A recorder owned as the recorder's view model owns one: a failure's report
// releases and drops it there and then.
struct OwnedRecorder
{
    OwnedRecorder()
    {
        failing = recorder->Failed.Subscribe([this](int, const QString&) {
            ++failures;
            if (auto gone = std::exchange(recorder, nullptr))
                gone->Release();
        });
        counting = recorder->PcmChunk.Subscribe([this](const QByteArray&) { ++chunks; });
    }

    // Whether starting threw (the start's wait ends with the failure); its
    // message in Failure.
    bool StartFails()
    {
        try {
            Kestrova::Testing::WaitFor(recorder->Initialize());
            Kestrova::Testing::WaitFor(recorder->Start());
        } catch (const std::exception& error) {
            Failure = error.what();
            return true;
        }
        return false;
    }

    std::shared_ptr<MediaAudioRecorder> recorder = std::make_shared<MediaAudioRecorder>();
    int failures = 0;
    std::atomic<int> chunks = 0;
    std::string Failure;
    Shared::Types::Framework::EventConnection failing;
    Shared::Types::Framework::EventConnection counting;
};

TEST(SoundServerRestartTest, TheRecorderFailsWhileItsServerIsGoneAndRecordsOnceItIsBack)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << "no sound server installed";
    SoundServer server;
    ASSERT_TRUE(server.Start({kSilentOutput, kSilentInput})) << server.Output().toStdString();

    // The server goes while a recording and its level are running: the
    // recording fails and says so; the level's input, gone with the server,
    // is let go without being touched.
    {
        OwnedRecorder owned;
        ASSERT_FALSE(owned.StartFails()) << owned.Failure;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return owned.chunks > 0; }, 10000)) << "the level is read";
        server.Stop();
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return owned.failures > 0; }, 10000)) << "the failure is told";
        EXPECT_EQ(owned.recorder, nullptr);
    }

    // It comes back without the input: the recording cannot start, says so,
    // and its owner drops it while the backend reports.
    ASSERT_TRUE(server.Start({kSilentOutput})) << server.Output().toStdString();
    {
        OwnedRecorder owned;
        const bool threw = owned.StartFails();
        EXPECT_TRUE(threw || QuickWindow::WaitUntil([&] { return owned.failures > 0; }, 10000)) << "the failure is told";
        owned.recorder.reset();
        QuickWindow::ProcessEvents();
    }

    // With its input back, a recording is made as before, and its level is
    // read again.
    server.Stop();
    ASSERT_TRUE(server.Start({kSilentOutput, kSilentInput})) << server.Output().toStdString();
    OwnedRecorder owned;
    ASSERT_FALSE(owned.StartFails()) << owned.Failure;
    QuickWindow::WaitUntil([&] { return owned.recorder && owned.recorder->Duration() >= std::chrono::milliseconds(1000); },
                           10000);
    ASSERT_NE(owned.recorder, nullptr) << "no failure";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return owned.chunks > 0; }, 10000)) << "the level is read again";
    const QByteArray bytes = Kestrova::Testing::WaitFor(owned.recorder->Stop());
    EXPECT_GT(bytes.size(), 1000);
}

} // namespace

} // namespace sound_server_restart_test
} // namespace Kestrova::ViewModels::Sound
