/*
 * Exercises the sound recorder, its level meter and the option and review dialogs without a
 * microphone or real waiting. A fixture gives the recorder a scripted capture, whose set-up, start
 * and final bytes arrive when a test completes them, and a virtual clock that moves only when
 * advanced. Callbacks and modal closes are written to string lists, so a test can check their
 * order as well as their number. Two tests replace the inline UI thread with a posting one and
 * raise sound chunks from a second thread, to show where metering runs and what happens when the
 * recorder goes away meanwhile.
 */
#include "SoundNoteFakes.h"

#include "Kv.App/ViewModels/Sound/SoundLevelMeter.h"
#include "Kv.App/ViewModels/Sound/SoundViewModels.h"

#include "AppStrings.h"
#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>

#include <cmath>
#include <memory>
#include <optional>

namespace Kestrova::ViewModels::Sound {
namespace sound_recorder_test {

namespace {

using Kestrova::Sound::Testing::InlineUIThread;
using Kestrova::Sound::Testing::PostingUIThread;
using Kestrova::Sound::Testing::RecordingDialogs;
using Kestrova::Sound::Testing::RecordingModals;
using Kestrova::Sound::Testing::ScriptedDevices;
using Kestrova::Testing::QuickWindow;
using Shared::Document::Enumerations::AddSoundOption;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

// Takes ints because values such as 0x80 would be a narrowing error in a braced list of signed
// chars; the cast keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

TEST(SoundLevelMeterTest, ReadingsAndBarHeights)
{
    // The mean absolute sample of a chunk of 16-bit little-endian PCM.
    struct ReadingCase
    {
        QByteArray chunk;
        // Absent when the chunk holds no whole sample, which is different from a reading of 0 for
        // silence.
        std::optional<double> reading;
    };
    // Bytes 00 80 are the sample -32768, whose absolute value doesn't fit in 16 bits and so needs
    // a wider type. 10 00 F0 FF are 16 and -16: the mean of absolutes is 16, where a signed mean
    // would be 0. An odd last byte is left out, so three bytes read as one sample and a single
    // byte as none.
    const ReadingCase readings[] = {
        {Bytes({0x00, 0x80}), 32768},
        {Bytes({0x10, 0x00, 0xF0, 0xFF}), 16},
        {Bytes({0x10, 0x00, 0xF0}), 16},
        {QByteArray(), std::nullopt},
        {Bytes({0x7F}), std::nullopt},
    };
    for (const auto& c : readings)
        EXPECT_EQ(SoundLevelMeter::Reading(c.chunk), c.reading) << c.chunk.toHex().toStdString();

    // Readings r give the levels 2r; the bar spans the lowest to the highest.
    struct BarCase
    {
        QList<double> readingsBefore;
        double reading;
        double height;
    };
    // For 30 after 5 and 55, the level 60 lies halfway between 10 and 110, and half of 21 is 10.5.
    // That must round to the even 10 to give 9; rounding halves up would give 10.
    const BarCase bars[] = {
        {{}, 30, 0},          // the first reading: lowest and highest are one
        {{5, 55}, 30, 9},     // level 60 of 10..110: ratio 50, nearest(10.5) - 1
        {{5, 55}, 55, 20},    // the highest: 21 - 1
        {{5, 55}, 5, 0},      // the lowest
        {{5, 55}, 6, 0},      // level 12: ratio 2, nearest(0.42) - 1 is below 0
    };
    for (const auto& c : bars) {
        // A meter remembers its lowest and highest level, so each case needs a new one.
        SoundLevelMeter meter;
        for (double r : c.readingsBefore)
            meter.BarHeight(r);
        const double height = meter.BarHeight(c.reading);
        // After a first reading the span from lowest to highest is zero, and a plain division
        // would be 0/0.
        EXPECT_FALSE(std::isnan(height));
        EXPECT_EQ(height, c.height) << "reading " << c.reading << " after " << c.readingsBefore.size();
    }
}

// A recorder over a scripted capture, in virtual time.
struct RecorderFixture
{
    // The UI thread's stand-in runs work at once unless the test gives one.
    explicit RecorderFixture(std::shared_ptr<Services::IUIThreadService> thread = nullptr)
    {
        // The default is the inline thread, so effects of capture events can be checked right
        // after they are raised. Tests of threading pass a posting one, and `ui` then stays
        // unused.
        if (!thread)
            thread = ui;
        Kestrova::Testing::UseAppStrings();
        // The virtual clock goes in before the recorder is built, and the one it replaces is kept
        // for the destructor to put back. The current source is shared beyond this fixture, so
        // leaving it replaced would affect later tests.
        previous = TimeSource::SetCurrent(time);
        // The callbacks capture the fixture itself and write to `calls`, so the fixture must stay
        // where it was built while the recorder can still call them.
        viewModel = std::make_shared<SoundRecordViewModel>(
            [this] { calls.append(QStringLiteral("start")); }, [this] { calls.append(QStringLiteral("finish")); },
            [this] { calls.append(QStringLiteral("close")); },
            [this](QByteArray bytes) -> SharedTask<void> {
                // The bytes are logged as text, which lets a test see both that saving happened
                // and what was saved.
                calls.append(QStringLiteral("save ") + QString::fromLatin1(bytes));
                co_return;
            },
            nullptr, dialogs, nullptr, thread, devices);
    }
    ~RecorderFixture()
    {
        // Disposes the recorder while its callbacks' targets and the virtual clock are still in
        // place. The pointer is null when a test has already dropped the recorder.
        if (viewModel)
            viewModel->Dispose();
        TimeSource::SetCurrent(previous);
    }

    // Lists the commands that can run now, always in the order of the table below, so an expected
    // string must follow that order: "pause stop close", never "stop pause close".
    QString Available()
    {
        QStringList names;
        const std::pair<const char*, Shared::Foundation::RelayCommand<>*> commands[] = {
            {"start", &viewModel->StartCommand}, {"pause", &viewModel->PauseCommand},
            {"resume", &viewModel->ResumeCommand}, {"stop", &viewModel->StopCommand},
            {"close", &viewModel->CloseCommand}};
        for (const auto& [name, command] : commands)
            if (command->CanExecute(QVariant()))
                names.append(QString::fromLatin1(name));
        return names.join(QLatin1Char(' '));
    }
    // Two words, each "-" when its flag is off: "recording -" is running and "- -" is idle.
    QString State() const
    {
        return QStringLiteral("%1 %2").arg(viewModel->IsRecording() ? "recording" : "-",
                                           viewModel->IsPaused() ? "paused" : "-");
    }
    void Ticks(int seconds)
    {
        // Moves the clock in one-second steps, letting a timer fire between them; tests that want
        // a single jump call Advance directly.
        for (int i = 0; i < seconds; ++i)
            time->Advance(std::chrono::seconds(1));
    }
    // Start pressed and the capture set up and started.
    void Begin()
    {
        // Executing the command asks `devices` for a capture before it returns, which is why
        // `last` can be read at once. Both steps are then completed, and the wait lets the
        // recorder carry on until it reports recording. A failed ASSERT here returns from Begin
        // only, not from the test that called it.
        viewModel->StartCommand.Execute(QVariant());
        ASSERT_TRUE(devices->last);
        devices->last->initialized.TrySetResult();
        devices->last->started.TrySetResult();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->IsRecording(); }));
    }

    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> previous;
    std::shared_ptr<InlineUIThread> ui = std::make_shared<InlineUIThread>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    // Keeps the latest capture reachable through `last`, even after the recorder has finished with
    // it.
    std::shared_ptr<ScriptedDevices> devices = std::make_shared<ScriptedDevices>();
    std::shared_ptr<SoundRecordViewModel> viewModel;
    // What the recorder's callbacks did, in order.
    QStringList calls;
};

TEST(SoundRecorderStateTest, TheStatesAndTheirCommands)
{
    RecorderFixture f;
    EXPECT_EQ(f.State(), QStringLiteral("- -"));
    EXPECT_EQ(f.Available(), QStringLiteral("start close"));
    f.Begin();
    EXPECT_EQ(f.calls, QStringList{QStringLiteral("start")});
    EXPECT_EQ(f.State(), QStringLiteral("recording -"));
    EXPECT_EQ(f.Available(), QStringLiteral("pause stop close"));

    f.viewModel->PauseCommand.Execute(QVariant());
    // Pausing and resuming are asynchronous, so the state is awaited before the commands are
    // compared.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.viewModel->IsPaused(); }));
    EXPECT_EQ(f.Available(), QStringLiteral("resume stop close"));
    f.viewModel->ResumeCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !f.viewModel->IsPaused(); }));
    EXPECT_EQ(f.Available(), QStringLiteral("pause stop close"));

    // Held separately so its release count can be read after the recording ends.
    const auto capture = f.devices->last;
    f.viewModel->StopCommand.Execute(QVariant());
    // Stop has been asked for but the bytes haven't arrived. Neither a new start nor a second stop
    // may run in between; closing still can.
    EXPECT_EQ(f.Available(), QStringLiteral("close")) << "while the recording is finalised";
    capture->recorded.TrySetResult(QByteArray("mp3"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.calls.size() == 3; }));
    // Saving comes before finishing, so whoever reacts to the finish finds the recording already
    // saved.
    EXPECT_EQ(f.calls, (QStringList{QStringLiteral("start"), QStringLiteral("save mp3"), QStringLiteral("finish")}));
    EXPECT_EQ(f.viewModel->SoundBytes(), QByteArray("mp3"));
    EXPECT_EQ(f.State(), QStringLiteral("- -"));
    EXPECT_EQ(f.Available(), QStringLiteral("start close"));
    EXPECT_EQ(capture->releases, 1) << "the device is let go";

    f.viewModel->CloseCommand.Execute(QVariant());
    EXPECT_EQ(f.calls.last(), QStringLiteral("close"));
}

TEST(SoundRecorderStateTest, AFailureStopsEverythingAndALimitGoesToReview)
{
    // Both endings start from three seconds of recording. They differ in what becomes of the
    // sound, but must leave the same idle state and one release.
    for (const bool limit : {false, true}) {
        RecorderFixture f;
        f.Begin();
        f.Ticks(3);
        const auto capture = f.devices->last;
        if (limit) {
            // Reaching the limit acts like pressing Stop: the recorder asks the capture for its
            // bytes, saves what there is and finishes, with no dialog.
            capture->RecordLimitExceeded.Raise();
            capture->recorded.TrySetResult(QByteArray("so far"));
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.calls.size() == 3; }));
            EXPECT_EQ(f.calls, (QStringList{QStringLiteral("start"), QStringLiteral("save so far"), QStringLiteral("finish")}));
            EXPECT_TRUE(f.dialogs->Shown.isEmpty());
        } else {
            capture->Failed.Raise(7, QStringLiteral("gone"));
            // Nothing is saved or finished after a failure. There is no wait here, because with
            // the inline UI thread the failure is handled within Raise.
            EXPECT_EQ(f.calls, QStringList{QStringLiteral("start")});
            ASSERT_EQ(f.dialogs->Shown.size(), 1);
            EXPECT_EQ(f.dialogs->Shown[0], QStringLiteral("Recording stopped / The recording could not go on. Check the "
                                                          "microphone and try again."));
        }
        EXPECT_EQ(f.State(), QStringLiteral("- -"));
        EXPECT_EQ(f.Available(), QStringLiteral("start close"));
        EXPECT_EQ(capture->releases, 1);
        // Five more seconds must not move the text from 00:00:03, which also shows that the
        // elapsed time stays readable after the end.
        f.Ticks(5);
        EXPECT_EQ(f.viewModel->TimerText(), QStringLiteral("00:00:03")) << "the timer stopped";
    }
}

TEST(SoundRecorderStateTest, TheElapsedTimeCountsOnlyWhileRecording)
{
    // 3725 is 3600 + 120 + 5, so one hour, two minutes and five seconds. 90000 is 86400 + 3600,
    // and a full day appears as a leading "1." instead of running on to 25 hours.
    EXPECT_EQ(SoundRecordViewModel::FormatElapsed(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(SoundRecordViewModel::FormatElapsed(90000), QStringLiteral("1.01:00:00"));

    RecorderFixture f;
    EXPECT_EQ(f.viewModel->TimerText(), QStringLiteral("00:00:00"));
    f.Begin();
    f.time->Advance(std::chrono::seconds(3725));
    EXPECT_EQ(f.viewModel->TimerText(), QStringLiteral("01:02:05"));
    f.viewModel->PauseCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.viewModel->IsPaused(); }));
    // These 100 seconds pass while paused and must not be counted.
    f.Ticks(100);
    EXPECT_EQ(f.viewModel->TimerText(), QStringLiteral("01:02:05"));
    f.viewModel->ResumeCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !f.viewModel->IsPaused(); }));
    // The remaining 86275 seconds bring the recorded time to exactly 90000, so a counted pause
    // would show up here as 1 minute 40 seconds too many.
    f.time->Advance(std::chrono::seconds(90000 - 3725));
    EXPECT_EQ(f.viewModel->TimerText(), QStringLiteral("1.01:00:00"));
}

TEST(SoundRecorderStateTest, SetUpFailuresAndASecondStart)
{
    {
        RecorderFixture f;
        f.devices->hasDevice = false;
        f.viewModel->StartCommand.Execute(QVariant());
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !f.dialogs->Shown.isEmpty(); }));
        EXPECT_EQ(f.dialogs->Shown[0],
                  QStringLiteral("No microphone / No sound input was found. Connect a microphone and try again."));
        // The check for an input comes before a capture is made, so there is nothing to release
        // and the start callback never runs.
        EXPECT_EQ(f.devices->made, 0);
        EXPECT_EQ(f.State(), QStringLiteral("- -"));
        EXPECT_EQ(f.Available(), QStringLiteral("start close"));
        EXPECT_TRUE(f.calls.isEmpty());
    }
    {
        // A refused device and a device that fails to open.
        for (const bool refused : {true, false}) {
            RecorderFixture f;
            f.viewModel->StartCommand.Execute(QVariant());
            const auto capture = f.devices->last;
            if (refused) {
                capture->initialized.TrySetException(
                    std::make_exception_ptr(Shared::Diagnostics::UnauthorizedAccessException(QStringLiteral("no"))));
            } else {
                capture->initialized.TrySetException(
                    std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("busy"))));
            }
            // Waits for Start to become available again, since that happens in both cases, while a
            // dialog appears only for the refusal.
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.viewModel->StartCommand.CanExecute(QVariant()); }));
            // A refused device is explained to the user; one that fails to open ends the attempt
            // without a dialog.
            EXPECT_EQ(f.dialogs->Shown.size(), refused ? 1 : 0);
            if (refused) {
                EXPECT_TRUE(f.dialogs->Shown[0].startsWith(QStringLiteral("The microphone is not available / ")));
            }
            // Set-up failed, so the capture is never started, yet it must still be released once.
            EXPECT_EQ(capture->starts, 0);
            EXPECT_EQ(capture->releases, 1);
            EXPECT_TRUE(f.calls.isEmpty());
        }
    }
    {
        RecorderFixture f;
        f.viewModel->StartCommand.Execute(QVariant());
        // The capture's set-up is still pending here, so the recorder is neither idle nor
        // recording.
        EXPECT_FALSE(f.viewModel->StartCommand.CanExecute(QVariant())) << "disabled while setting up";
        f.viewModel->StartCommand.Execute(QVariant());
        // Calls the method directly as well, going round the command's own check. After three more
        // or less simultaneous attempts there must still be one capture, one start and one
        // callback.
        f.viewModel->Start();
        EXPECT_EQ(f.devices->made, 1);
        f.devices->last->initialized.TrySetResult();
        f.devices->last->started.TrySetResult();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.viewModel->IsRecording(); }));
        EXPECT_EQ(f.calls, QStringList{QStringLiteral("start")});
        EXPECT_EQ(f.devices->last->starts, 1);
    }
    {
        // A start that fails after set-up: told, and idle again.
        RecorderFixture f;
        f.viewModel->StartCommand.Execute(QVariant());
        const auto capture = f.devices->last;
        capture->initialized.TrySetResult();
        // Set-up succeeds and only the start fails. Unlike a device that fails to open, this is
        // shown to the user.
        capture->started.TrySetException(std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("x"))));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !f.dialogs->Shown.isEmpty(); }));
        EXPECT_EQ(f.State(), QStringLiteral("- -"));
        EXPECT_EQ(f.Available(), QStringLiteral("start close"));
        EXPECT_EQ(capture->releases, 1);
    }
}

TEST(SoundRecorderStateTest, ARefusedInputIsToldApartFromASilentOne)
{
    // How the capture's start ends, and what the user is told.
    enum class Input { Refused, Gone, Silent };
    struct Case
    {
        Input input;
        // The opening of the expected dialog text. It is empty for the silent input, where no
        // dialog may appear.
        QString told;
        QString state;
    };
    const Case cases[] = {
        {Input::Refused, QStringLiteral("The microphone is not available / "), QStringLiteral("- -")},
        {Input::Gone, QStringLiteral("No microphone / "), QStringLiteral("- -")},
        {Input::Silent, QString(), QStringLiteral("recording -")},
    };
    for (const auto& c : cases) {
        RecorderFixture f;
        f.viewModel->StartCommand.Execute(QVariant());
        const auto capture = f.devices->last;
        capture->initialized.TrySetResult();
        if (c.input == Input::Silent) {
            capture->started.TrySetResult();
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return f.viewModel->IsRecording(); }));
            // 1600 zero bytes are 800 samples of silence. The reading is 0 and so are the lowest
            // and highest level, which keeps the bar at 0 without an error.
            capture->PcmChunk.Raise(QByteArray(1600, '\0'));
            capture->PcmChunk.Raise(QByteArray(1600, '\0'));
            EXPECT_EQ(f.viewModel->ActiveSoundInputBarHeight(), 0);
            EXPECT_TRUE(f.dialogs->Shown.isEmpty()) << "silence is recorded, not refused";
            EXPECT_EQ(capture->releases, 0);
        } else {
            // The input vanishes after the capture was made, so the check at the beginning has
            // already passed. It must be gone before the start fails, so that a fresh look at the
            // devices finds none.
            if (c.input == Input::Gone)
                f.devices->hasDevice = false;
            const auto failure = c.input == Input::Refused
                                     ? std::make_exception_ptr(
                                           Shared::Diagnostics::UnauthorizedAccessException(QStringLiteral("not opened")))
                                     : std::make_exception_ptr(
                                           Shared::Diagnostics::InvalidOperationException(QStringLiteral("no such entity")));
            // The refusal and the missing input arrive as different exception types, and each must
            // lead to its own single dialog.
            capture->started.TrySetException(failure);
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !f.dialogs->Shown.isEmpty(); }));
            ASSERT_EQ(f.dialogs->Shown.size(), 1);
            EXPECT_TRUE(f.dialogs->Shown[0].startsWith(c.told)) << f.dialogs->Shown[0].toStdString();
            EXPECT_EQ(f.Available(), QStringLiteral("start close"));
            EXPECT_EQ(capture->releases, 1);
        }
        EXPECT_EQ(f.State(), c.state);
    }
}

TEST(SoundRecorderStateTest, TheLevelReachesTheBarOnTheUIThread)
{
    RecorderFixture f;
    f.Begin();
    const auto capture = f.devices->last;
    // Readings 5, 55 and 30: levels 10, 110 and 60.
    capture->PcmChunk.Raise(Bytes({5, 0, 0xFB, 0xFF}));
    // 55 becomes the highest level so far, so the bar is full: 21 - 1 = 20.
    capture->PcmChunk.Raise(Bytes({55, 0}));
    EXPECT_EQ(f.viewModel->ActiveSoundInputBarHeight(), 20);
    // The samples are 30 and -30, so the reading is 30 and the level 60 is halfway between 10 and
    // 110, giving 9.
    capture->PcmChunk.Raise(Bytes({30, 0, 0xE2, 0xFF}));
    EXPECT_EQ(f.viewModel->ActiveSoundInputBarHeight(), 9);
    // The length is given explicitly, making this a chunk of one byte, half a sample. The bar
    // keeps its last height instead of dropping to 0.
    capture->PcmChunk.Raise(QByteArray("\x01", 1));
    EXPECT_EQ(f.viewModel->ActiveSoundInputBarHeight(), 9) << "no sample, no reading";
    // One queued action for each chunk that gave a reading; the half sample queues nothing.
    EXPECT_EQ(f.ui->queued, 3);
    // One more than the tallest bar of 20, because a height is the rounded share of 21 less 1.
    EXPECT_EQ(f.viewModel->MaxSoundInputBarHeight(), 21);
}

TEST(SoundRecorderStateTest, TheLevelIsMeteredOnTheCapturesThreadAndOnlyTheHeightIsPosted)
{
    // Posts every InvokeAsync action to the application's thread and notes who asked and where it
    // ran, so metering and display can be told apart.
    auto ui = std::make_shared<PostingUIThread>();
    RecorderFixture f(ui);
    f.Begin();
    const auto capture = f.devices->last;
    // Levels 10, 110 and 60, raised where the capture reads them.
    std::unique_ptr<QThread> reader(QThread::create([&] {
        capture->PcmChunk.Raise(Bytes({5, 0}));
        capture->PcmChunk.Raise(Bytes({55, 0}));
        capture->PcmChunk.Raise(Bytes({30, 0}));
    }));
    reader->start();
    // Waiting blocks this thread without running its event loop, so the posted heights are still
    // queued when the next checks look.
    ASSERT_TRUE(reader->wait());
    // Metered there: each height is posted from the reading thread, and the
    // UI thread has not run anything yet.
    EXPECT_EQ(ui->Callers(), QList<QThread*>(3, reader.get()));
    // Still the initial height: the reading thread may compute heights but must not set them
    // itself.
    EXPECT_EQ(f.viewModel->ActiveSoundInputBarHeight(), 0);
    // Only this wait runs the posted actions, and they must run on this thread.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ui->RanOn().size() == 3; }));
    EXPECT_EQ(ui->RanOn(), QList<QThread*>(3, QThread::currentThread()));
    EXPECT_EQ(f.viewModel->ActiveSoundInputBarHeight(), 9) << "the last of 0, 20 and 9";
}

TEST(SoundRecorderStateTest, ARecorderGoneWhileAChunkIsMeteredIsNotTouched)
{
    auto ui = std::make_shared<PostingUIThread>();
    RecorderFixture f(ui);
    f.Begin();
    const auto capture = f.devices->last;
    // The reading thread stops inside the recorder's level handler until the
    // recorder is disposed and dropped on the UI thread.
    QSemaphore entered;
    QSemaphore goOn;
    // Runs on the reading thread inside InvokeAsync, before anything is posted. It signals that
    // the thread has got there and then holds it. It is set after Begin, so starting the recorder
    // isn't held up.
    ui->onInvoke = [&] {
        entered.release();
        goOn.acquire();
    };
    std::unique_ptr<QThread> reader(QThread::create([&] { capture->PcmChunk.Raise(Bytes({5, 0})); }));
    reader->start();
    // Once this returns, the reading thread is known to be inside the handler, so the disposal
    // below really overlaps with a chunk in flight.
    entered.acquire();
    // A weak pointer watches the recorder without keeping it alive.
    const std::weak_ptr<SoundRecordViewModel> recorder = f.viewModel;
    f.viewModel->Dispose();
    // Drops the fixture's own reference. If the handler held a strong one, the recorder would live
    // on and be destroyed on the reading thread.
    f.viewModel.reset();
    EXPECT_TRUE(recorder.expired()) << "the chunk in flight holds no recorder, so it is not released there";
    // Must come before the wait for the thread, which would otherwise never end.
    goOn.release();
    ASSERT_TRUE(reader->wait());
    // The posted height finds no recorder.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ui->RanOn().size() == 1; }));
}

TEST(SoundReviewFlowTest, TheOptionClosesFirstAndTheReviewActsFirst)
{
    struct Case
    {
        bool record;
        bool remember;
        QStringList calls;
    };
    // The modal closes before anything else, as the chosen action may open another one. The choice
    // is remembered next, if asked for, as 1 for recording and 2 for picking, and the action runs
    // last.
    const Case cases[] = {
        {true, true, {"close", "remember 1", "record"}},
        {true, false, {"close", "record"}},
        {false, true, {"close", "remember 2", "pick"}},
        {false, false, {"close", "pick"}},
    };
    for (const auto& c : cases) {
        QStringList calls;
        auto modals = std::make_shared<RecordingModals>();
        modals->calls = &calls;
        SoundOptionSelectionViewModel viewModel(
            modals, nullptr, [&] { calls.append(QStringLiteral("record")); }, [&] { calls.append(QStringLiteral("pick")); },
            [&](AddSoundOption option) { calls.append(QStringLiteral("remember %1").arg(static_cast<int>(option))); });
        viewModel.SetIsRememberChoice(c.remember);
        (c.record ? viewModel.RecordSoundCommand : viewModel.PickSoundCommand).Execute(QVariant());
        EXPECT_EQ(calls, c.calls);
    }
    // The review works the other way round: it saves or restarts first and closes its modal
    // afterwards.
    for (const bool save : {true, false}) {
        QStringList calls;
        auto modals = std::make_shared<RecordingModals>();
        modals->calls = &calls;
        const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/20260101T101010UserRecording.mp3"));
        SoundReviewViewModel viewModel([&] { calls.append(QStringLiteral("save")); },
                                       [&] { calls.append(QStringLiteral("restart")); }, file, modals, nullptr);
        EXPECT_EQ(viewModel.RecordingMediaSource(), file);
        (save ? viewModel.SaveCommand : viewModel.RestartCommand).Execute(QVariant());
        (save ? viewModel.RestartCommand : viewModel.SaveCommand).Execute(QVariant());
        // The opposite command was also executed after the first, yet only the first choice and
        // one close are logged. A review therefore takes a single decision.
        EXPECT_EQ(calls, (QStringList{save ? QStringLiteral("save") : QStringLiteral("restart"), QStringLiteral("close")}));
        viewModel.Dispose();
        // Disposing clears the media source, so a player bound to it no longer points at the
        // recording.
        EXPECT_TRUE(viewModel.RecordingMediaSource().isEmpty());
    }
    // The missing modal service is what is refused in both: the other null argument is also null
    // in the cases above, where construction succeeds.
    EXPECT_THROW(SoundReviewViewModel([] {}, [] {}, QUrl(), nullptr, nullptr), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(SoundOptionSelectionViewModel(nullptr, nullptr, [] {}, [] {}, [](AddSoundOption) {}),
                 Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace sound_recorder_test
} // namespace Kestrova::ViewModels::Sound
