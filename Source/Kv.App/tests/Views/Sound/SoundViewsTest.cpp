#include "Kv.App/ViewModels/Sound/SoundViewModels.h"
#include "Kv.App/Views/Sound/SoundViewFactories.h"
#include "Kv.App/Views/Sound/SoundViews.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>

#include <string>
#include <vector>

namespace Kestrova::Views::Sound {
namespace sound_views_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Document::Enumerations::AddSoundOption;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using ViewModels::Sound::SoundOptionSelectionViewModel;
using ViewModels::Sound::SoundRecordViewModel;
using ViewModels::Sound::SoundReviewViewModel;

class ScriptedRecorder final : public ViewModels::Sound::IAudioRecorder
{
public:
    void Start(std::function<void()> startedHandler, std::function<void(QString)>) override
    {
        ++starts;
        started = std::move(startedHandler);
    }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    SharedTask<QByteArray> Stop() override
    {
        ++stops;
        return recorded.Task();
    }
    std::chrono::milliseconds Duration() const override { return duration; }

    std::function<void()> started;
    TaskCompletionSource<QByteArray> recorded;
    std::chrono::milliseconds duration{0};
    int starts = 0, pauses = 0, resumes = 0, stops = 0;
};

TEST(SoundOptionSelectionViewModelTest, TheViewClosesThenTheTickedChoiceIsRememberedThenItRuns)
{
    for (const bool remember : {false, true}) {
        for (const bool record : {false, true}) {
            std::vector<std::string> calls;
            SoundOptionSelectionViewModel viewModel([&] { calls.push_back("close"); }, [&] { calls.push_back("record"); },
                                                    [&] { calls.push_back("pick"); },
                                                    [&](AddSoundOption option) {
                                                        calls.push_back("remember " + std::to_string(static_cast<int>(option)));
                                                    });
            viewModel.SetIsRememberChoice(remember);
            if (record)
                viewModel.RecordCommand.Execute(QVariant());
            else
                viewModel.PickCommand.Execute(QVariant());
            std::vector<std::string> expected{"close"};
            if (remember)
                expected.push_back(record ? "remember 1" : "remember 2");
            expected.push_back(record ? "record" : "pick");
            EXPECT_EQ(calls, expected);
        }
    }
}

TEST(SoundRecordViewModelTest, StoppingSavesTheBytesThenFinishes)
{
    auto recorder = std::make_shared<ScriptedRecorder>();
    std::vector<std::string> calls;
    QByteArray saved;
    auto viewModel = std::make_shared<SoundRecordViewModel>(
        [&] { calls.push_back("start"); }, [&] { calls.push_back("finish"); }, [&] { calls.push_back("close"); },
        [&](QByteArray bytes) -> SharedTask<void> {
            saved = bytes;
            calls.push_back("save");
            co_return;
        },
        recorder);
    EXPECT_EQ(viewModel->TimerText(), QStringLiteral("00:00:00"));
    viewModel->Stop();
    EXPECT_EQ(recorder->stops, 0) << "nothing to stop before recording";
    viewModel->Start();
    EXPECT_FALSE(viewModel->IsRecording()) << "recording once the backend says so";
    recorder->started();
    EXPECT_TRUE(viewModel->IsRecording());
    viewModel->Pause();
    EXPECT_TRUE(viewModel->IsPaused());
    viewModel->Resume();
    EXPECT_FALSE(viewModel->IsPaused());
    viewModel->Stop();
    EXPECT_FALSE(viewModel->CanClose()) << "a stopping recording is finished, not closed";
    recorder->recorded.TrySetResult(QByteArray("mp3"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "save", "finish"}));
    EXPECT_EQ(saved, QByteArray("mp3"));
    EXPECT_EQ(recorder->pauses, 1);
    EXPECT_EQ(recorder->resumes, 1);
}

TEST(SoundRecordViewModelTest, TheTimerShowsHoursMinutesAndSeconds)
{
    using std::chrono::milliseconds;
    EXPECT_EQ(SoundRecordViewModel::FormatTime(milliseconds(0)), QStringLiteral("00:00:00"));
    EXPECT_EQ(SoundRecordViewModel::FormatTime(milliseconds(61999)), QStringLiteral("00:01:01"));
    EXPECT_EQ(SoundRecordViewModel::FormatTime(milliseconds(3723000)), QStringLiteral("01:02:03"));
    EXPECT_EQ(SoundRecordViewModel::FormatTime(milliseconds(-5)), QStringLiteral("00:00:00"));
}

TEST(SoundRecordViewModelTest, ADisposedRecorderIgnoresItsCommands)
{
    auto recorder = std::make_shared<ScriptedRecorder>();
    int closes = 0;
    auto viewModel = std::make_shared<SoundRecordViewModel>(
        [] {}, [] {}, [&] { ++closes; }, [](QByteArray) -> SharedTask<void> { co_return; }, recorder);
    viewModel->Dispose();
    viewModel->Start();
    viewModel->Close();
    EXPECT_EQ(recorder->starts, 0);
    EXPECT_EQ(closes, 0);
}

TEST(SoundReviewViewModelTest, OnlyTheFirstAnswerCounts)
{
    int saves = 0, resets = 0;
    SoundReviewViewModel viewModel([&] { ++saves; }, [&] { ++resets; }, QUrl::fromLocalFile(QStringLiteral("/tmp/a.mp3")));
    viewModel.SaveCommand.Execute(QVariant());
    viewModel.RestartCommand.Execute(QVariant());
    viewModel.SaveCommand.Execute(QVariant());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(resets, 0);
}

// The four dialogs shown in a window: each loads, binds its view model and
// is kept as a screenshot.
TEST(SoundViewsTest, TheDialogsLoadOverTheirViewModelsAndAnswerTheirButtons)
{
    QuickWindow window(460, 400);
    bool closed = false, recorded = false;
    auto option = SoundViewFactories::OptionSelection(window.Engine, [&] { closed = true; })(
        [&] { recorded = true; }, [] {}, [](AddSoundOption) {});
    auto review = SoundViewFactories::Review(window.Engine)([] {}, [] {}, QUrl());
    auto recorder = std::make_shared<ScriptedRecorder>();
    auto recordViewModel = std::make_shared<SoundRecordViewModel>(
        [] {}, [] {}, [] {}, [](QByteArray) -> SharedTask<void> { co_return; }, recorder);
    auto recorderView = SoundViewFactories::RecorderView(window.Engine)(recordViewModel);
    auto stream = std::make_shared<QBuffer>();
    stream->open(QIODevice::ReadOnly);
    auto player = SoundViewFactories::PlayerView(window.Engine)(stream, QStringLiteral("audio/mpeg"), [] {});

    auto* recorderItem = std::dynamic_pointer_cast<SoundDialogView>(recorderView)->Item();
    auto* playerItem = std::dynamic_pointer_cast<SoundPlayerView>(player)->Item();
    double y = 0;
    for (QQuickItem* item : {option->Item(), review->Item(), recorderItem, playerItem}) {
        ASSERT_TRUE(item);
        item->setParentItem(window.Root());
        item->setY(y);
        item->setWidth(item->implicitWidth());
        item->setHeight(item->implicitHeight());
        y += item->implicitHeight() + 8;
    }
    QuickWindow::ProcessEvents();
    auto* timer = recorderItem->findChild<QQuickItem*>(QStringLiteral("TimerText"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->property("text").toString(), QStringLiteral("00:00:00"));

    const QImage shot = window.Window->grabWindow();
    EXPECT_FALSE(shot.isNull());
    shot.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SoundDialogs.png")));

    auto* recordButton = option->Item()->findChild<QObject*>(QStringLiteral("RecordButton"));
    ASSERT_TRUE(recordButton);
    QMetaObject::invokeMethod(recordButton, "clicked");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(recorded);
}

} // namespace

} // namespace sound_views_test
} // namespace Kestrova::Views::Sound
