/*
 * Tests the system diagnostics model with fakes whose timing the test controls, and the parsing
 * and grading of process memory figures directly. The fake system holds back each question for the
 * default application until the test answers it, and the fake memory counts its reads and notes
 * their thread. Results come back to the model through the dispatcher, so the tests wait with
 * WaitUntil or process events before they check. The fixture registers the UI thread before a test
 * creates its model.
 */
#include "Kv.App/Views/Diagnostics/System/AppMemoryUsage.h"
#include "Kv.App/Views/Diagnostics/System/SystemDiagnosticsView.h"
#include "Kv.App/Views/Diagnostics/System/SystemDiagnosticsViewModel.h"

#include "Kv.App/Services/Threading/ThreadDispatcher.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>

namespace system_diagnostics_view_model_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Shared::Types::Async::TaskCompletionSource;
using Views::Diagnostics::System::AppMemoryReport;
using Views::Diagnostics::System::IAppMemoryUsage;
using Views::Diagnostics::System::ProcAppMemoryUsage;
using Views::Diagnostics::System::SystemDiagnosticsViewModel;

// Answers each question when the test says so.
class SlowSystem final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    QCoro::Task<QString> GetDefaultPDFApplicationName() override
    {
        // Each call adds a source of its own and waits on it, so Names[0] belongs to the first
        // question, Names[1] to the second, and the size tells how many were asked.
        auto answer = Names.emplace_back().Task();
        co_return co_await answer;
    }
    QCoro::Task<bool> IsKestrovaDefaultApp() override { co_return Default; }

    // A deque leaves its elements in place when it grows at the end, so a source whose task is
    // being awaited is not moved by a later question.
    std::deque<TaskCompletionSource<QString>> Names;
    bool Default = true;
};

class CountingMemory final : public IAppMemoryUsage
{
public:
    AppMemoryReport Read() const override
    {
        // Read is const, so the counter and the thread id it records are mutable.
        ++Reads;
        ReadOn = std::this_thread::get_id();
        return {Usage.load(), 8000000000ull, QStringLiteral("Low")};
    }
    mutable std::atomic<int> Reads{0};
    // Not atomic, unlike its neighbours, so it is to be looked at only once the figure has been
    // shown and the read that set it is over.
    mutable std::thread::id ReadOn;
    // Atomic because a test changes it on its own thread while the model reads on another.
    std::atomic<uint64_t> Usage{1234567890};
};

class SystemDiagnosticsViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override { Shared::Diagnostics::UIThreadRegistry::Register(); }

    std::shared_ptr<SlowSystem> system = std::make_shared<SlowSystem>();
    std::shared_ptr<CountingMemory> memory = std::make_shared<CountingMemory>();
    // Field initializers run before SetUp, so the dispatcher already exists when the UI thread is
    // registered.
    std::shared_ptr<Services::Threading::ThreadDispatcher> dispatcher = std::make_shared<Services::Threading::ThreadDispatcher>();
};

TEST_F(SystemDiagnosticsViewModelTest, TheFiguresArePlainByteCounts)
{
    const auto model = SystemDiagnosticsViewModel::Create(system, memory, dispatcher);
    // Creating the model already asks the first question; the check also guards the front() below.
    ASSERT_EQ(system->Names.size(), 1u);
    system->Names.front().TrySetResult(QStringLiteral("Reader"));
    // 0 means not read yet, as the fake never reports it in this test.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->AppMemoryUsage() != 0; }));
    EXPECT_EQ(model->DefaultPdfFile(), "Reader");
    EXPECT_EQ(model->IsDefaultAppText(), "True");
    EXPECT_EQ(model->AppMemoryUsageText(), "1234567890");
    // Larger than 32 bits can hold, so a narrowed limit would show here. Neither figure has
    // separators or a unit.
    EXPECT_EQ(model->AppMemoryLimitText(), "8000000000");
    EXPECT_EQ(model->AppMemoryLimitLevel(), "Low");
}

TEST_F(SystemDiagnosticsViewModelTest, ThePageShowsTheFiguresAsTheyAreAndReleasesItsModel)
{
    QuickWindow window(400, 300);
    auto model = SystemDiagnosticsViewModel::Create(system, memory, dispatcher);
    system->Names.front().TrySetResult(QStringLiteral("Reader"));
    auto view = std::make_unique<Views::Diagnostics::System::SystemDiagnosticsView>(window.Engine, model);
    view->Item()->setParentItem(window.Root());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->AppMemoryUsage() != 0; }));
    QuickWindow::ProcessEvents();
    const auto text = [&](const char* name) {
        auto* label = view->Item()->findChild<QQuickItem*>(QString::fromLatin1(name));
        return label ? label->property("text").toString() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("Usage"), "1234567890");
    EXPECT_EQ(text("Limit"), "8000000000");
    EXPECT_EQ(text("Level"), "Low");
    EXPECT_EQ(text("IsDefault"), "True");
    EXPECT_EQ(text("DefaultPdf"), "Reader");
    // Destroying the view disposes the model. The test's own pointer keeps the object alive, so
    // its state can still be asked.
    view.reset();
    EXPECT_TRUE(model->IsDisposed());
}

TEST_F(SystemDiagnosticsViewModelTest, OfTwoRefreshesTheLastToFinishWins)
{
    const auto model = SystemDiagnosticsViewModel::Create(system, memory, dispatcher);
    // Starts a second refresh while the first still waits for its answer.
    model->RefreshDataCommand().Execute({});
    ASSERT_EQ(system->Names.size(), 2u);
    // Answered in reverse: the newer refresh finishes first, then the older one overwrites it. A
    // later start gives no precedence, only a later finish does.
    system->Names[1].TrySetResult(QStringLiteral("Second"));
    QuickWindow::ProcessEvents();
    system->Names[0].TrySetResult(QStringLiteral("First"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->DefaultPdfFile() == "First"; }));
    // One more round of events, so that a "Second" still on its way would appear and fail the
    // check.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(model->DefaultPdfFile(), "First");
}

TEST_F(SystemDiagnosticsViewModelTest, MemoryChangesAreReadOffTheUIThreadAndShownOnIt)
{
    const auto model = SystemDiagnosticsViewModel::Create(system, memory, dispatcher);
    // Differs from the fake's starting figure, so the wait below can tell the new reading. The
    // name question stays unanswered until after the model is disposed.
    memory->Usage = 42;
    std::vector<std::thread::id> shownOn;
    const auto watch = model->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QLatin1String("AppMemoryUsage"))
            shownOn.push_back(std::this_thread::get_id());
    });
    model->OnAppMemoryUsageChanged();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->AppMemoryUsage() == 42; }));
    EXPECT_NE(memory->ReadOn, std::this_thread::get_id());
    // One change gives exactly one notification, raised on the test's thread although the read ran
    // on another.
    ASSERT_EQ(shownOn.size(), 1u);
    EXPECT_EQ(shownOn.front(), std::this_thread::get_id());

    // Released, it reads no more, and a late answer changes nothing.
    model->Dispose();
    // The repeat requires Dispose to accept a second call.
    model->Dispose();
    const int reads = memory->Reads;
    // A figure that would show if the disposed model read again; 42 has to stay.
    memory->Usage = 7;
    model->OnAppMemoryUsageChanged();
    // Answers the question pending since the model was created, so its refresh resumes only after
    // disposal and must leave the name empty.
    system->Names.front().TrySetResult(QStringLiteral("Late"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(memory->Reads, reads);
    EXPECT_EQ(model->AppMemoryUsage(), 42u);
    EXPECT_TRUE(model->DefaultPdfFile().isEmpty());
}

TEST_F(SystemDiagnosticsViewModelTest, TheProcessFiguresAreReadAndLevelled)
{
    // The figure is found among other lines, past the tab and spaces, and turned from kB into
    // bytes: 2048 * 1024 = 2097152.
    EXPECT_EQ(ProcAppMemoryUsage::ResidentBytes("Name:\tx\nVmRSS:\t   2048 kB\nVmSwap: 0 kB\n"), 2048u * 1024u);
    EXPECT_EQ(ProcAppMemoryUsage::ResidentBytes("VmRSS: lots kB\n"), std::nullopt);
    // About 1e20, above the 64-bit maximum of about 1.8e19: it must give no value, not a wrapped
    // one.
    EXPECT_EQ(ProcAppMemoryUsage::ResidentBytes("VmRSS: 99999999999999999999 kB\n"), std::nullopt);
    EXPECT_EQ(ProcAppMemoryUsage::ResidentBytes(""), std::nullopt);
    // cgroup v2 writes "max" where no limit is set. A number, as below, is taken as bytes and not
    // scaled like the kB figure above.
    EXPECT_EQ(ProcAppMemoryUsage::CgroupLimit("max\n"), std::nullopt);
    EXPECT_EQ(ProcAppMemoryUsage::CgroupLimit("1073741824\n"), 1073741824u);
    // At a limit of 100, a usage of 50 is already Medium and 80 already High; exactly 100 is still
    // High, and only 101 is over. With a limit of 0, a usage of 1 counts as over.
    const struct
    {
        uint64_t usage;
        uint64_t limit;
        const char* level;
    } cases[] = {{10, 100, "Low"}, {50, 100, "Medium"}, {80, 100, "High"}, {100, 100, "High"},
                 {101, 100, "OverLimit"}, {1, 0, "OverLimit"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProcAppMemoryUsage::LevelOf(c.usage, c.limit), c.level) << c.usage << "/" << c.limit;
    // Reads the running process, whose figures vary, so only their bounds are checked.
    const AppMemoryReport own = ProcAppMemoryUsage().Read();
    EXPECT_GT(own.Usage, 0u);
    EXPECT_GE(own.Limit, own.Usage);
}

TEST_F(SystemDiagnosticsViewModelTest, EachServiceIsRequired)
{
    // One service is null in each call; the type of the exception is checked, not the name it
    // carries.
    EXPECT_THROW(SystemDiagnosticsViewModel::Create(nullptr, memory, dispatcher), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(SystemDiagnosticsViewModel::Create(system, nullptr, dispatcher), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(SystemDiagnosticsViewModel::Create(system, memory, nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace system_diagnostics_view_model_test
