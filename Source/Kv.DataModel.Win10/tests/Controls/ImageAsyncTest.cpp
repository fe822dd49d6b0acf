/*
 * Drives ImageAsync controls in a test window and checks when they call their image handler, with
 * what size, and which state and bitmap they end in. The handler leaves each call open until the
 * test answers it, and a virtual clock stands in for real time, so delays and overlapping fetches
 * can be played out step by step. A typical test makes a control, which fetches once it is in the
 * window, answers the call, then changes something and counts the calls. Teardown answers what is
 * still open and waits until the throttle shared by the controls is free again.
 */
#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/QuickWindow.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrova::Controls {

// The throttle is reached through a static function, so a slot that is not given back would carry
// over into the next test. Teardown therefore waits for this count to reach 0.
struct ImageAsyncTestAccess
{
    // Slots of the shared throttle in use or waited for.
    static std::uint32_t ThrottleReferenceCount() { return ImageAsync::Throttle().ReferenceCount(); }
};

} // namespace Kestrova::Controls

namespace image_async_test {

namespace {

using namespace std::chrono_literals;
using Kestrova::CreateImageHandler;
using Kestrova::Controls::ImageAsync;
using Kestrova::Controls::ImageAsyncTestAccess;
using Kestrova::Shared::Diagnostics::UIThreadRegistry;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Async::TaskCompletionSource;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Kestrova::Shared::Types::Geometry::Dimensions;
using Kestrova::Testing::QuickWindow;

using Stream = std::shared_ptr<QIODevice>;

// The data has to be set before opening, since QBuffer ignores setData while it is open. Empty
// bytes give an open stream with nothing to read, which is one of the failure cases below.
std::shared_ptr<QBuffer> BufferOf(QByteArray bytes)
{
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// The PNG is written through a buffer of its own and handed to a fresh one, so the reader starts
// at position 0.
Stream PngStream(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return BufferOf(bytes);
}

// A handler whose calls stay open until the test answers them, or until
// their token is cancelled when it honours tokens.
struct CountingHandler
{
    // Completion is a handle whose copies share one task: the copy caught by the stop callback and
    // the one kept here complete the same call.
    struct Call
    {
        Dimensions Size;
        std::stop_token Token;
        TaskCompletionSource<Stream> Completion;
        std::unique_ptr<std::stop_callback<std::function<void()>>> OnStop;
    };

    // The returned handler keeps a pointer to this object, which must therefore outlive the
    // controls that use it. The calls of several controls land in the same list, in the order they
    // were made.
    CreateImageHandler Handler()
    {
        return [this](Dimensions size, std::stop_token token) -> SharedTask<Stream> {
            TaskCompletionSource<Stream> completion;
            auto call = std::make_shared<Call>(Call{size, token, completion, nullptr});
            // The flag is read at the time of the call, so changing it affects later calls and not
            // those already made. The callback is held by pointer because a stop_callback can be
            // neither copied nor moved.
            if (HonoursTokens)
                call->OnStop = std::make_unique<std::stop_callback<std::function<void()>>>(
                    token, std::function<void()>([completion] { completion.TrySetCanceled(); }));
            Calls.push_back(call);
            // Counted after the push, so that the new call is part of the maximum.
            MaxOutstanding = std::max(MaxOutstanding, Outstanding());
            return completion.Task();
        };
    }

    int Outstanding() const
    {
        int open = 0;
        for (const auto& call : Calls)
            if (!call->Completion.Task().IsCompleted())
                ++open;
        return open;
    }

    // Calls that were already answered or cancelled keep their outcome, because TrySetResult does
    // not replace it. The others get a null stream, which means no image.
    void CompleteAll()
    {
        for (const auto& call : Calls)
            call->Completion.TrySetResult(Stream());
    }

    std::vector<std::shared_ptr<Call>> Calls;
    int MaxOutstanding = 0;
    bool HonoursTokens = true;
};

class ImageAsyncTest : public ::testing::Test
{
protected:
    // The virtual clock goes in before the first control is made, so update delays and clean-up
    // times run on it from the start.
    void SetUp() override
    {
        UIThreadRegistry::Register();
        _previousTime = TimeSource::SetCurrent(Time);
    }

    // The order matters. Open calls are answered first so that waiting fetches can end, then the
    // controls are deleted, and events are processed so that the fetches can give back their
    // slots. The earlier time source returns after that.
    void TearDown() override
    {
        handler.CompleteAll();
        for (ImageAsync* control : controls)
            delete control;
        Settle();
        EXPECT_TRUE(QuickWindow::WaitUntil([] { return ImageAsyncTestAccess::ThrottleReferenceCount() == 0; }))
            << "a fetch kept its slot";
        TimeSource::SetCurrent(_previousTime == TimeSource::System() ? nullptr : _previousTime);
        UIThreadRegistry::Unregister();
    }

    // The handler and the state listener are attached before the control enters the window, so the
    // first fetch finds a handler and its states are recorded from the start. With load false the
    // control stays outside the window and the test decides when to put it in.
    ImageAsync* Make(QSizeF size, bool load = true)
    {
        auto* control = new ImageAsync();
        controls.push_back(control);
        control->setSize(size);
        control->SetImageHandler(handler.Handler());
        QObject::connect(control, &ImageAsync::stateChanged, control, [this, control] {
            // States are recorded for the first control alone, so tests with more controls do not
            // mix their histories.
            if (control == controls.front())
                states.push_back(control->State());
        });
        if (load)
            control->setParentItem(window.Root());
        Settle();
        return control;
    }

    // The second round handles work that the first one queued.
    static void Settle()
    {
        QuickWindow::ProcessEvents();
        QuickWindow::ProcessEvents();
    }

    // Moves the virtual clock and then lets whatever became due run. No real time has to pass for
    // it.
    void Advance(std::chrono::milliseconds by)
    {
        Time->Advance(by);
        Settle();
    }

    static bool WaitForState(ImageAsync* control, const QString& state)
    {
        return QuickWindow::WaitUntil([&] { return control->State() == state; });
    }

    // Answers the last call with a bitmap and waits until it shows.
    void Answer(ImageAsync* control, int pixelWidth, int pixelHeight)
    {
        ASSERT_FALSE(handler.Calls.empty());
        // The state alone is not enough: on a second fetch it can be LoadSuccessful all along, and
        // the wait would end before the new bitmap is there. Counting the change signal ties the
        // wait to this answer.
        int shown = 0;
        const QMetaObject::Connection counting =
            QObject::connect(control, &ImageAsync::bitmapImageSourceChanged, control, [&shown] { ++shown; });
        handler.Calls.back()->Completion.TrySetResult(PngStream(pixelWidth, pixelHeight));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return shown > 0 && control->State() == "LoadSuccessful"; }));
        QObject::disconnect(counting);
        Settle();
    }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    QuickWindow window{400, 300};
    CountingHandler handler;
    // Owned by the fixture and deleted in teardown; being children of the window's root item does
    // not make the window their owner.
    std::vector<ImageAsync*> controls;
    std::vector<QString> states;

private:
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> _previousTime;
};

TEST_F(ImageAsyncTest, ALoadedControlFetchesOnceThroughLoadingToLoadSuccessful)
{
    ImageAsync* control = Make({200, 100});
    ASSERT_EQ(handler.Calls.size(), 1u);
    EXPECT_EQ(handler.Calls[0]->Size.Width(), 200);
    EXPECT_EQ(handler.Calls[0]->Size.Height(), 100);
    EXPECT_EQ(control->State(), "Loading");
    Answer(control, 200, 100);
    // Empty comes first because the control enters that state on loading, before its fetch begins.
    EXPECT_EQ(states, (std::vector<QString>{"Empty", "Loading", "LoadSuccessful"}));
    EXPECT_EQ(control->BitmapImageSource().size(), QSize(200, 100));
    auto* image = control->GetTemplateChild<QQuickItem>(ImageAsync::PART_Image);
    ASSERT_NE(image, nullptr);
    // The state changes before the image part need be fully visible, so its opacity is waited for.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return image->opacity() == 1; }));
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ImageAsync.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_EQ(handler.Calls.size(), 1u);
}

TEST_F(ImageAsyncTest, WithoutAnImagePartTheControlFetchesNothing)
{
    QQmlComponent look(&window.Engine);
    look.setData("import QtQuick\nItem { property Item control\n Rectangle { objectName: \"Other\"; anchors.fill: parent } }",
                 QUrl(QStringLiteral("qrc:/image.qml")));
    // Kept out of the window so that the replacement template is in place before the control
    // loads.
    ImageAsync* control = Make({200, 100}, false);
    control->SetTemplate(&look);
    control->setParentItem(window.Root());
    Settle();
    // Without this check a template that failed to load would also give no calls, and the test
    // would pass for the wrong reason.
    ASSERT_NE(control->TemplateRoot(), nullptr) << look.errorString().toStdString();
    EXPECT_EQ(control->GetTemplateChild<QQuickItem>(ImageAsync::PART_Image), nullptr);
    EXPECT_TRUE(handler.Calls.empty()) << "nowhere to show an image";
    control->Refresh();
    Settle();
    EXPECT_TRUE(handler.Calls.empty());
    EXPECT_EQ(control->State(), "Empty");
}

struct PixelSizeCase
{
    QSizeF control;
    QSize bitmap;
    quint32 expectedWidth;
    quint32 expectedHeight;
};

class ImageAsyncPixelSizeTest : public ImageAsyncTest, public ::testing::WithParamInterface<PixelSizeCase> {};

// Each axis takes the smaller of bitmap and control on its own, without keeping the proportions.
TEST_P(ImageAsyncPixelSizeTest, ActualPixelSizeIsTheBitmapCappedByTheControl)
{
    const PixelSizeCase& c = GetParam();
    ImageAsync* control = Make(c.control);
    Answer(control, c.bitmap.width(), c.bitmap.height());
    EXPECT_EQ(control->ActualPixelWidth(), c.expectedWidth);
    EXPECT_EQ(control->ActualPixelHeight(), c.expectedHeight);
}

// A bitmap of 400 by 50 in a control of 250 by 100 gives 250 by 50: the width is capped, the
// height is not. In the last case 250.7 by 99.9 becomes 250 by 99, so fractions are cut off and
// not rounded.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageAsyncPixelSizeTest,
                         ::testing::Values(PixelSizeCase{{250, 100}, {400, 50}, 250, 50},
                                           PixelSizeCase{{250, 100}, {200, 80}, 200, 80},
                                           PixelSizeCase{{250.7, 99.9}, {400, 400}, 250, 99}));

struct ResizeCase
{
    QSizeF from;
    QSizeF to;
    bool fetches;
};

class ImageAsyncResizeTest : public ImageAsyncTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ImageAsyncResizeTest, OnlyAChangeOfMoreThanOneUnitFetchesAgain)
{
    const ResizeCase& c = GetParam();
    ImageAsync* control = Make(c.from);
    Answer(control, 20, 20);
    // Drops the states of the first load, so that what is compared below comes from the resize.
    states.clear();
    control->setSize(c.to);
    Settle();
    ASSERT_EQ(handler.Calls.size(), c.fetches ? 2u : 1u);
    if (c.fetches) {
        EXPECT_EQ(handler.Calls[1]->Size.Width(), c.to.width());
        Answer(control, 20, 20);
        // Not the first image: no "Loading" again.
        EXPECT_EQ(states, std::vector<QString>{});
    }
    EXPECT_EQ(control->State(), "LoadSuccessful");
}

// Each axis is compared by itself, in both directions. 100 to 101.5 fetches, while 100 by 100 to
// 101 by 99 does not, because a difference of exactly 1 is still within the limit and the two are
// not added up.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageAsyncResizeTest,
                         ::testing::Values(ResizeCase{{200, 100}, {200.5, 100.8}, false}, ResizeCase{{200, 100}, {202, 100}, true},
                                           ResizeCase{{100, 100}, {100.8, 99.2}, false}, ResizeCase{{100, 100}, {101.5, 100}, true},
                                           ResizeCase{{100, 100}, {101, 99}, false}));

TEST_F(ImageAsyncTest, RepeatTransitionsShowsLoadingForEveryFetch)
{
    ImageAsync* control = Make({100, 100});
    // Without this setting a fetch that follows a shown image leaves the state at LoadSuccessful.
    control->SetRepeatTransitions(true);
    Answer(control, 20, 20);
    control->Refresh();
    Settle();
    EXPECT_EQ(control->State(), "Loading");
}

TEST_F(ImageAsyncTest, RefreshFetchesAtTheSameSize)
{
    ImageAsync* control = Make({100, 100});
    Answer(control, 20, 20);
    // The size has not changed, so the resize threshold would hold this fetch back; Refresh goes
    // past it.
    control->Refresh();
    Settle();
    ASSERT_EQ(handler.Calls.size(), 2u);
    EXPECT_EQ(handler.Calls[1]->Size.Width(), 100);
}

struct NothingCase
{
    const char* name;
    std::function<void(TaskCompletionSource<Stream>&)> answer;
};

class ImageAsyncNothingTest : public ImageAsyncTest, public ::testing::WithParamInterface<NothingCase> {};

// The second fetch is the other half of the test: a failed one must give up the control's lock, or
// the next handler call would never come.
TEST_P(ImageAsyncNothingTest, NothingToShowOrAFailureGoesToEmptyAndTheNextFetchWorks)
{
    ImageAsync* control = Make({100, 100});
    GetParam().answer(handler.Calls.back()->Completion);
    ASSERT_TRUE(WaitForState(control, QStringLiteral("Empty"))) << GetParam().name;
    EXPECT_TRUE(control->BitmapImageSource().isNull());
    control->Refresh();
    Settle();
    Answer(control, 30, 30);
    EXPECT_EQ(control->ActualPixelWidth(), 30u);
}

// The first answer is a null stream, the second a real stream without bytes, the third has bytes
// that do not decode, and the last is an exception. They share one outcome, the Empty state with
// no bitmap.
INSTANTIATE_TEST_SUITE_P(
    Answers, ImageAsyncNothingTest,
    ::testing::Values(NothingCase{"none", [](auto& c) { c.TrySetResult(Stream()); }},
                      NothingCase{"empty stream", [](auto& c) { c.TrySetResult(BufferOf({})); }},
                      NothingCase{"not an image", [](auto& c) { c.TrySetResult(BufferOf("definitely not a picture")); }},
                      NothingCase{"handler failed",
                                  [](auto& c) { c.TrySetException(std::make_exception_ptr(std::runtime_error("render failed"))); }}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may not contain spaces, so "empty stream" becomes "empty_stream".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ImageAsyncTest, AZeroSizeGoesToEmptyWithoutCallingTheHandler)
{
    // One zero side is enough, even though the height is 100.
    ImageAsync* control = Make({0, 100});
    EXPECT_TRUE(handler.Calls.empty());
    EXPECT_EQ(control->State(), "Empty");
}

TEST_F(ImageAsyncTest, BeforeLoadingOrWithoutAHandlerAFetchGoesToEmpty)
{
    ImageAsync* notLoaded = Make({100, 100}, false);
    // The template is applied by hand, so being outside the window is what is left to keep the
    // fetch from reaching the handler.
    notLoaded->ApplyTemplate();
    notLoaded->FetchImageAsync(100, 100, true);
    Settle();
    EXPECT_TRUE(handler.Calls.empty());
    EXPECT_EQ(notLoaded->State(), "Empty");

    // Not built with Make, which would give it a handler. It is added to the list so that teardown
    // deletes it.
    auto* noHandler = new ImageAsync();
    controls.push_back(noHandler);
    noHandler->setSize({100, 100});
    noHandler->setParentItem(window.Root());
    Settle();
    EXPECT_EQ(noHandler->State(), "Empty");
    EXPECT_TRUE(handler.Calls.empty());
}

TEST_F(ImageAsyncTest, ASupersededFetchLeavesTheStateAndTheShownImage)
{
    ImageAsync* control = Make({100, 100});
    Answer(control, 40, 40);
    const QImage shown = control->BitmapImageSource();
    control->Refresh();
    Settle();
    ASSERT_EQ(handler.Calls.size(), 2u);
    control->Refresh();
    Settle();
    ASSERT_EQ(handler.Calls.size(), 3u);
    // The newer fetch stops the token of the older one, and this handler then cancels its call.
    // Unlike a failure, that cancellation does not lead to Empty, so the first image stays on
    // show.
    EXPECT_TRUE(handler.Calls[1]->Token.stop_requested());
    EXPECT_EQ(control->State(), "LoadSuccessful");
    EXPECT_EQ(control->BitmapImageSource(), shown);
    Answer(control, 50, 50);
    EXPECT_EQ(control->ActualPixelWidth(), 50u);
}

TEST_F(ImageAsyncTest, ClearShowsNothingAtOnceAndTheFetchUnderWayChangesNothing)
{
    // The call under way then stays open after its token is stopped, which allows a late answer
    // further down.
    handler.HonoursTokens = false;
    ImageAsync* control = Make({100, 100});
    Answer(control, 40, 40);
    control->Refresh();
    Settle();
    ASSERT_EQ(handler.Calls.size(), 2u);

    control->Clear();
    // No events are processed since Clear, so the state, the bitmap and the stopped token must be
    // in place when it returns.
    EXPECT_EQ(control->State(), "Empty") << "before any event is handled";
    EXPECT_TRUE(control->BitmapImageSource().isNull());
    EXPECT_TRUE(handler.Calls[1]->Token.stop_requested());
    EXPECT_FALSE(control->ImageHandler());
    handler.Calls[1]->Completion.TrySetResult(PngStream(10, 10));
    Settle();
    EXPECT_TRUE(control->BitmapImageSource().isNull());
    EXPECT_EQ(control->State(), "Empty");

    // Clear also dropped the handler, so it has to be given again. That alone starts a fetch,
    // without a resize or a Refresh.
    control->SetImageHandler(handler.Handler());
    Settle();
    ASSERT_EQ(handler.Calls.size(), 3u) << "a handler given again fetches at the same size";
    Answer(control, 12, 12);
    EXPECT_EQ(control->ActualPixelWidth(), 12u);
}

TEST_F(ImageAsyncTest, ASupersededCallThatAnswersAnywayChangesNothing)
{
    handler.HonoursTokens = false;
    ImageAsync* control = Make({100, 100});
    control->Refresh();
    Settle();
    // The newer fetch waits for the lock the first one holds.
    ASSERT_EQ(handler.Calls.size(), 1u);
    // The older call is told to stop but ignores it, and so keeps the lock. The second handler
    // call comes when the first is answered, and the late bitmap is thrown away.
    EXPECT_TRUE(handler.Calls[0]->Token.stop_requested());
    handler.Calls[0]->Completion.TrySetResult(PngStream(10, 10));
    Settle();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return handler.Calls.size() == 2u; }));
    EXPECT_TRUE(control->BitmapImageSource().isNull());
    EXPECT_EQ(control->State(), "Loading");
    Answer(control, 12, 12);
    EXPECT_EQ(control->ActualPixelWidth(), 12u);
}

TEST_F(ImageAsyncTest, ASupersededCallThatFailsDoesNotBlankItsSuccessor)
{
    handler.HonoursTokens = false;
    ImageAsync* control = Make({100, 100});
    control->Refresh();
    Settle();
    handler.Calls[0]->Completion.TrySetException(std::make_exception_ptr(std::runtime_error("late failure")));
    Settle();
    ASSERT_EQ(handler.Calls.size(), 2u);
    EXPECT_EQ(control->State(), "Loading");
    // The one Empty is from loading the control; the late failure must not add a second.
    EXPECT_EQ(std::count(states.begin(), states.end(), QStringLiteral("Empty")), 1);
    Answer(control, 10, 10);
}

TEST_F(ImageAsyncTest, ThreeQuickResizesWithAnUpdateDelayGiveOneCallForTheLastSize)
{
    ImageAsync* control = Make({100, 100});
    Answer(control, 20, 20);
    control->SetUpdateDelay(300ms);
    control->setSize({200, 100});
    Advance(100ms);
    control->setSize({210, 100});
    Advance(100ms);
    control->setSize({220, 100});
    // Each resize starts the 300 ms delay anew. The last one comes at 200 ms, so the fetch is due
    // at 500: at 499 there is still one call, and one millisecond later there are two.
    Advance(299ms);
    EXPECT_EQ(handler.Calls.size(), 1u);
    Advance(1ms);
    ASSERT_EQ(handler.Calls.size(), 2u);
    EXPECT_EQ(handler.Calls[1]->Size.Width(), 220);
    EXPECT_EQ(control->State(), "LoadSuccessful");
}

TEST_F(ImageAsyncTest, ADataContextChangeShowsLoadingAgainAndSkipsTheDelay)
{
    ImageAsync* control = Make({100, 100});
    Answer(control, 20, 20);
    control->SetUpdateDelay(300ms);
    // The clock is not moved after this, so the second call can come only if the 300 ms delay is
    // skipped.
    control->OnDataContextChanged();
    control->Refresh();
    Settle();
    ASSERT_EQ(handler.Calls.size(), 2u);
    EXPECT_EQ(control->State(), "Loading");
}

TEST_F(ImageAsyncTest, AHundredAndFiftyControlsNeverHaveMoreThanAHundredCallsOutstanding)
{
    for (int i = 0; i < 150; ++i)
        Make({50, 50});
    // The other 50 controls are waiting for a slot and have not called their handler yet.
    EXPECT_EQ(handler.Calls.size(), 100u);
    EXPECT_EQ(handler.MaxOutstanding, 100);
    while (handler.Outstanding() > 0) {
        for (const auto& call : handler.Calls)
            if (!call->Completion.Task().IsCompleted()) {
                call->Completion.TrySetResult(Stream());
                // One call is answered per round, which frees one slot for a waiting control. The
                // loop is left at once because Settle can append to the list it walks over.
                break;
            }
        Settle();
        ASSERT_LE(handler.Outstanding(), 100);
    }
    EXPECT_EQ(handler.Calls.size(), 150u);
    EXPECT_EQ(handler.MaxOutstanding, 100);
}

TEST_F(ImageAsyncTest, ReloadingWithinHalfASecondKeepsTheRunningFetch)
{
    ImageAsync* control = Make({100, 100});
    Answer(control, 20, 20);
    control->setParentItem(nullptr);
    Settle();
    // The clean-up is due 500 ms after unloading. Loading again at 200 ms calls it off, and the
    // later step to 600 ms shows that it does not stop the new fetch.
    Advance(200ms);
    control->setParentItem(window.Root());
    Settle();
    ASSERT_EQ(handler.Calls.size(), 2u);
    // Past the first unload's clean-up time: that clean-up was cancelled.
    Advance(400ms);
    EXPECT_FALSE(handler.Calls[1]->Token.stop_requested());
    Answer(control, 30, 30);
}

TEST_F(ImageAsyncTest, StayingUnloadedCancelsTheFetchAndTheNextLoadFetchesAgain)
{
    ImageAsync* control = Make({100, 100});
    ASSERT_EQ(handler.Calls.size(), 1u);
    control->setParentItem(nullptr);
    Settle();
    // At 499 ms the fetch is still running and at 500 its token is stopped, which pins the
    // clean-up time from both sides.
    Advance(499ms);
    EXPECT_FALSE(handler.Calls[0]->Token.stop_requested());
    Advance(1ms);
    EXPECT_TRUE(handler.Calls[0]->Token.stop_requested());
    control->setParentItem(window.Root());
    Settle();
    ASSERT_EQ(handler.Calls.size(), 2u);
    Answer(control, 30, 30);
}

TEST_F(ImageAsyncTest, ANewHandlerFetchesAgainAtTheSameSize)
{
    ImageAsync* control = Make({100, 100});
    Answer(control, 20, 20);
    // Handler() returns a new function over the same call list, so the new fetch shows up as a
    // second entry.
    control->SetImageHandler(handler.Handler());
    Settle();
    EXPECT_EQ(handler.Calls.size(), 2u);
}

} // namespace

} // namespace image_async_test
