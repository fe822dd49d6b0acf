// The shown document is remembered for the next start at most twice per
// half second of (virtual) time, the last time with the document shown then.
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.Shared.Types/Async/ThreadPool.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <mutex>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_selected_document_test {

namespace {

using Shared::Types::Async::ThreadPool;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

// Saves may arrive from a pool thread while the test thread reads the list, so both sides take
// Mutex. There is no suspension point while Save holds it.
class CountingCache final : public Services::ICacheService2
{
public:
    SharedTask<std::optional<QUuid>> Load() override { co_return std::nullopt; }
    SharedTask<void> Save(std::optional<QUuid> id) override
    {
        std::lock_guard lock(Mutex);
        Saved.push_back(id);
        co_return;
    }
    std::mutex Mutex;
    std::vector<std::optional<QUuid>> Saved;
};

// Fifty steps of 9 ms make 450 ms, just inside one half-second window. That leaves room for one
// write at the start and one when the window ends.
TEST(WorkspaceSelectedDocumentTest, FiftySwitchesInHalfASecondWriteAtMostTwice)
{
    auto time = std::make_shared<VirtualTimeSource>();
    // The virtual clock is made current before the view model exists, and the old one is put back
    // only after the inner scope has destroyed the view model and the window.
    auto previous = TimeSource::SetCurrent(time);
    {
        WorkspaceWindow w;
        auto cache = std::make_shared<CountingCache>();
        auto viewModel = std::make_shared<WorkspaceViewModel>(w.MakeServices());
        int live = 0;
        viewModel->FinalizeConstruction(
            [&live](const std::shared_ptr<ContextDoc>& doc) {
                auto made = std::make_shared<FakeDocumentViewModel>(doc, live);
                made->Ready.TrySetResult();
                return made;
            },
            cache);
        Kestrova::Testing::WaitFor(viewModel->Activate());
        QList<HostPtr> tabs;
        for (int i = 0; i < 5; ++i)
            tabs << w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Tab %1").arg(i)));
        for (int i = 0; i < 50; ++i) {
            w.workspace->SetDocumentHostById(tabs[i % 5]->DocId());
            QCoreApplication::processEvents();
            time->Advance(std::chrono::milliseconds(9));
        }
        // Pool work started by the switches has to finish before time moves on, or the later write
        // might not be scheduled yet.
        ASSERT_TRUE(ThreadPool::Instance().WaitUntilIdle(std::chrono::seconds(10)));
        // 600 ms is more than the half second, so a write that was held back falls due now.
        time->Advance(std::chrono::milliseconds(600));
        ASSERT_TRUE(ThreadPool::Instance().WaitUntilIdle(std::chrono::seconds(10)));
        {
            std::lock_guard lock(cache->Mutex);
            EXPECT_GE(cache->Saved.size(), 1u);
            EXPECT_LE(cache->Saved.size(), 2u);
            ASSERT_FALSE(cache->Saved.empty());
            // The last switch has i = 49, and 49 % 5 = 4, so the final write must name Tab 4 and
            // not an earlier tab.
            EXPECT_EQ(cache->Saved.back(), std::optional<QUuid>(tabs[49 % 5]->Doc()->UniqueDocId()));
        }
        viewModel.reset();
        QCoreApplication::processEvents();
    }
    TimeSource::SetCurrent(previous);
}

} // namespace

} // namespace workspace_selected_document_test
} // namespace Kestrova::Views::Workspace::Testing
