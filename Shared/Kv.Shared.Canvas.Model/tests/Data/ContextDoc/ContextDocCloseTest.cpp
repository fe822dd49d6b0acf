#include "Data/ContextDocFixture.h"

#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace context_doc_close_test {

namespace {

namespace Doc = Shared::Document;
using Data::DocLoadingState;
using Diagnostics::ObjectDisposedException;

constexpr auto kCloseTestPatience = std::chrono::seconds(30);

// Runs this thread's events until the future is ready or the patience is
// spent: the test thread stands for the UI thread, and what a close lets go
// of on the pool may need it (the scratch folder's lock hands over there).
bool Landed(const std::future<void>& future)
{
    const QDeadlineTimer deadline(std::chrono::duration_cast<std::chrono::milliseconds>(kCloseTestPatience).count());
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PumpedUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience.count());
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Runs an edit on a pool thread; its failure comes back through the future.
std::future<void> OnPool(std::function<void()> edit)
{
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    Types::Async::ThreadPool::Instance().Post([edit = std::move(edit), done] {
        try {
            edit();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    return future;
}

// Holds the first edit call of the document that comes after Arm, until
// Release; records whether the document was still open at each call. The
// state is shared with the document's hook, and a test that stops early
// lets the held edit go, so the edit never waits on or reads a freed test.
class HeldEdit
{
public:
    explicit HeldEdit(FileDocument& document) : _document(document) {}
    HeldEdit(const HeldEdit&) = delete;
    HeldEdit& operator=(const HeldEdit&) = delete;
    ~HeldEdit() { Release(); }

    void Arm()
    {
        _document.beforeEdit = [state = _state, document = &_document] {
            const int call = ++state->calls;
            state->openAtEveryCall = state->openAtEveryCall && !document->IsDisposed();
            if (call != 1)
                return;
            state->entered.set_value();
            state->timedOut = state->released.wait_for(kCloseTestPatience) != std::future_status::ready;
            state->openAtEveryCall = state->openAtEveryCall && !document->IsDisposed();
        };
    }
    bool WaitUntilHeld() { return Landed(_state->entered.get_future()); }
    void Release()
    {
        if (!_state->opened.exchange(true))
            _state->gate.set_value();
    }

    int Calls() const { return _state->calls.load(); }
    bool OpenAtEveryCall() const { return _state->openAtEveryCall.load(); }
    bool TimedOut() const { return _state->timedOut.load(); }

private:
    struct State
    {
        std::promise<void> entered;
        std::promise<void> gate;
        std::shared_future<void> released = gate.get_future().share();
        std::atomic<bool> opened = false;
        std::atomic<int> calls = 0;
        std::atomic<bool> openAtEveryCall = true;
        std::atomic<bool> timedOut = false;
    };

    FileDocument& _document;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

class ContextDocCloseTest : public ContextDocFixture
{
protected:
    static FakePdf Pages(int pages)
    {
        FakePdf pdf;
        pdf.pages = pages;
        return pdf;
    }

    static std::shared_ptr<FileDocument> FileOf(const ContextDoc& context)
    {
        return std::dynamic_pointer_cast<FileDocument>(context.Document());
    }

    // A copy of page 1's first annotation, moved to a free spot.
    static std::shared_ptr<Doc::Data::DataMarkupBase> NewMark(FileDocument& document)
    {
        auto existing = document.Inner().GetPage(1)->GetAllAnnotations();
        if (existing.isEmpty())
            return nullptr;
        auto record = std::dynamic_pointer_cast<Doc::Data::DataMarkupBase>(
            Doc::Data::DataPageElementBase::CreateCopy(existing.front()));
        record->SetBounds(Types::Geometry::Rectangle2D(40, 40, 50, 50));
        return record;
    }

    // Page 1 turned and pages 1 and 2 swapped, as one step of the history.
    static void TurnAndSwap(ContextDoc& context)
    {
        auto& editor = context.DataEditor();
        editor.StartMultiCommandOperation();
        editor.RotatePages(Doc::PagesRotateArgs({1}, Doc::PageRotation::Clockwise90,
                                                Types::Geometry::Enumerations::RotationDirection::Clockwise));
        editor.ReorderPages(Doc::PagesReorderArgs({1, 2, 3}, {2, 1, 3}));
        editor.CompleteMultiCommandOperation();
    }
};

// The walk's crash: an undo of a page reorder still running on the pool
// when every document closed; its second command found no document.
TEST_F(ContextDocCloseTest, AnUndoRunningOnThePoolWhenTheDocumentClosesEndsOnTheOpenDocument)
{
    auto context = Open(Pages(3));
    auto document = FileOf(*context);
    ASSERT_NE(document, nullptr);
    const auto first = document->GetPage(1);
    TurnAndSwap(*context);
    ASSERT_NE(document->GetPage(1), first);
    // The scratch copy has taken the change: no write of it is left to land
    // after the close has deleted it.
    Kestrova::Testing::WaitFor(context->WaitForScratchWrites());

    HeldEdit held(*document);
    held.Arm();
    auto undoing = OnPool([context] { context->DataEditor().Undo(); });
    ASSERT_TRUE(held.WaitUntilHeld()) << "the undo reached the document";

    // Closing does not wait for the step, and hands the document to no one else.
    context->Dispose();
    EXPECT_EQ(context->Document(), nullptr);
    EXPECT_EQ(context->LoadingState().Value(), DocLoadingState::Closed);
    EXPECT_FALSE(document->IsDisposed()) << "the running undo still has its document";
    EXPECT_TRUE(QFile::exists(ScratchPath(*context))) << "nor is its scratch copy gone under it";

    held.Release();
    ASSERT_TRUE(Landed(undoing)) << "the undo ended";
    EXPECT_NO_THROW(undoing.get());
    EXPECT_FALSE(held.TimedOut());
    EXPECT_EQ(held.Calls(), 2) << "both commands of the step ran";
    EXPECT_TRUE(held.OpenAtEveryCall());
    EXPECT_TRUE(context->DataEditor().CanRedo()) << "the step ended whole, so the history moved";
    EXPECT_EQ(first->Rotation(), Doc::PageRotation::None) << "the turn was taken back too";

    // The step over, what the close let go of goes.
    EXPECT_TRUE(document->IsDisposed());
    EXPECT_FALSE(QFile::exists(ScratchPath(*context)));
}

// A write of the scratch copy under way when the close came, and an undo
// holding the document: the write lands before the copy is deleted, so no
// copy of a closed document is left for a later start to find.
TEST_F(ContextDocCloseTest, AScratchWriteUnderWayWhenTheDocumentClosesLandsBeforeTheCopyIsDeleted)
{
    auto context = Open(Pages(3));
    auto document = FileOf(*context);
    ASSERT_NE(document, nullptr);
    struct Write
    {
        Types::Async::TaskCompletionSource<> gate;
        std::atomic<bool> begun = false;
    };
    const auto write = std::make_shared<Write>();
    document->beforeWrite = [write] {
        write->begun = true;
        return write->gate.Task();
    };
    struct OpenedAtTheEnd
    {
        std::shared_ptr<Write> write;
        ~OpenedAtTheEnd() { write->gate.TrySetResult(); }
    } opener{write};
    TurnAndSwap(*context);
    ASSERT_TRUE(PumpedUntil([&] { return write->begun.load(); }, kCloseTestPatience)) << "the change went to the scratch copy";

    HeldEdit held(*document);
    held.Arm();
    auto undoing = OnPool([context] { context->DataEditor().Undo(); });
    ASSERT_TRUE(held.WaitUntilHeld());
    context->Dispose();
    held.Release();
    EXPECT_FALSE(PumpedUntil([&] { return document->IsDisposed(); }, std::chrono::seconds(2)))
        << "the close let go of the document under the scratch write";

    write->gate.TrySetResult();
    ASSERT_TRUE(Landed(undoing));
    EXPECT_NO_THROW(undoing.get());
    ASSERT_TRUE(PumpedUntil([&] { return document->writes.load() == 1; }, kCloseTestPatience)) << "the write landed";
    EXPECT_TRUE(document->IsDisposed());
    EXPECT_FALSE(QFile::exists(ScratchPath(*context))) << "the write brought the closed document's copy back";
}

TEST_F(ContextDocCloseTest, AnAnnotationBeingAddedOnThePoolWhenTheDocumentClosesIsAddedToTheOpenDocument)
{
    auto context = Open(Pages(2));
    auto document = FileOf(*context);
    ASSERT_NE(document, nullptr);
    auto record = NewMark(*document);
    ASSERT_NE(record, nullptr);

    HeldEdit held(*document);
    held.Arm();
    // Shared: the worker may outlive a test that stopped early.
    auto added = std::make_shared<std::shared_ptr<Doc::Markup::IDocumentMarkup>>();
    auto adding = OnPool([context, record, added] { *added = context->DataEditor().AddAnnotation(record); });
    ASSERT_TRUE(held.WaitUntilHeld());
    context->Dispose();
    EXPECT_FALSE(document->IsDisposed());

    held.Release();
    ASSERT_TRUE(Landed(adding)) << "the mark was added";
    EXPECT_NO_THROW(adding.get());
    EXPECT_NE(*added, nullptr);
    EXPECT_TRUE(held.OpenAtEveryCall());
    EXPECT_TRUE(document->IsDisposed());
}

TEST_F(ContextDocCloseTest, EditsAskedOfAClosedDocumentAreRefusedWithoutReachingIt)
{
    auto context = Open(Pages(3));
    auto document = FileOf(*context);
    ASSERT_NE(document, nullptr);
    auto record = NewMark(*document);
    ASSERT_NE(record, nullptr);
    TurnAndSwap(*context);
    TurnAndSwap(*context);
    context->DataEditor().Undo();
    ASSERT_TRUE(context->DataEditor().CanRedo());
    ASSERT_TRUE(context->DataEditor().CanUndo());
    context->Dispose();
    ASSERT_TRUE(document->IsDisposed()) << "with nothing running, the close releases at once";

    auto& editor = context->DataEditor();
    const Doc::PagesDeleteArgs deletion({1});
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"undo", [&] { editor.Undo(); }},
        {"redo", [&] { editor.Redo(); }},
        {"add", [&] { editor.AddAnnotation(record); }},
        {"reorder", [&] { editor.ReorderPages(Doc::PagesReorderArgs({1, 2}, {2, 1})); }},
        {"delete", [&] { editor.DeletePages(&deletion); }},
        {"flatten", [&] { editor.FlattenAnnotations(false); }},
        {"import", [&] { editor.ImportXfdf(QStringLiteral("<xfdf/>")); }},
    };
    int failures = 0;
    auto failed = context->EditorCommandFailed.Subscribe([&](const auto&) { ++failures; });
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        auto running = OnPool(edit);
        ASSERT_TRUE(Landed(running));
        EXPECT_THROW(running.get(), ObjectDisposedException);
    }
    EXPECT_EQ(failures, 0) << "a closed document's refusal is no failed edit to report";
}

} // namespace

} // namespace context_doc_close_test
} // namespace Kestrova::Shared::Canvas::Model::Testing
