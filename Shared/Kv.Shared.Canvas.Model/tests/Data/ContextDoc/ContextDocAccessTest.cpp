/*
 * Exercises an opened document context from the outside: thumbnails, change events, page lookups,
 * searches and disposal. The tests open generated PDFs through the shared fixture, then look at
 * cache files on disk, at event arguments or at the fake document's render counter. Much of the
 * work ends asynchronously, so tests wait for a task or poll for a condition before they judge the
 * result.
 */
#include "Data/ContextDocFixture.h"

#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/PageSearchQuery.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/Delay.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace context_doc_access_test {

namespace {

using Kestrova::Testing::WaitFor;
using Services::Thumbnail::ThumbCache;

class ContextDocAccessTest : public ContextDocFixture
{
protected:
    // Polls up to 400 times with 5 ms between tries, about two seconds in all. It returns silently
    // when time runs out, so the expectation after it has to detect the failure.
    static void WaitUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 400 && !condition(); ++i)
            WaitFor(Types::Async::Delay(std::chrono::milliseconds(5)));
    }

    static FakePdf Pages(int pages)
    {
        FakePdf pdf;
        pdf.pages = pages;
        return pdf;
    }

    // Path of the cache file for one page at one size. The default arguments are the default
    // thumbnail size, so other sizes must be named.
    QString Thumb(const ContextDoc& context, std::uint32_t page, std::uint32_t width = 160, std::uint32_t height = 136) const
    {
        return ScratchFolder(context) + '/' + ThumbCache::CreateCacheId(page, width, height);
    }
};

TEST_F(ContextDocAccessTest, ARotationDropsTheDefaultThumbnailsAndMarksThePagesBeforeTheEvent)
{
    auto context = Open(Pages(4));
    auto cache = context->ThumbCache();
    for (std::uint32_t page = 1; page <= 3; ++page)
        ASSERT_FALSE(WaitFor(cache->GetThumb(page, 160, 136)).isEmpty());
    // A second, larger size for page 2 shows that the rotation drops only the default one.
    ASSERT_FALSE(WaitFor(cache->GetThumb(2, 320, 272)).isEmpty());

    // Set as the last step of the handler and polled by the test, so the list is complete before
    // the test reads it, whichever thread raises the event.
    std::atomic<bool> raised = false;
    QStringList seen;
    auto connection = context->DocStructureChanged.Subscribe([&](const std::shared_ptr<ContextDoc>& sender, const auto& args) {
        EXPECT_EQ(sender, context);
        EXPECT_EQ(args.Action(), Shared::Document::Enumerations::DocStructureAction::Rotate);
        // Looks at files and flags inside the handler, because they must already be right when
        // listeners hear of the change. Page 1 is not rotated and serves as the control: its file
        // exists and it is not marked invalid.
        for (std::uint32_t page = 1; page <= 3; ++page)
            seen.append(QStringLiteral("%1:%2:%3").arg(page).arg(QFile::exists(Thumb(*context, page))).arg(cache->IsInvalid(page)));
        seen.append(QStringLiteral("2 large:%1").arg(QFile::exists(Thumb(*context, 2, 320, 272))));
        raised = true;
    });
    context->DataEditor().RotatePages(Shared::Document::PagesRotateArgs(
        {2, 3}, Shared::Document::PageRotation::Clockwise90, Types::Geometry::Enumerations::RotationDirection::Clockwise));
    WaitUntil([&] { return raised.load(); });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1:1:0"), QStringLiteral("2:0:1"), QStringLiteral("3:0:1"),
                                 QStringLiteral("2 large:1")}));
}

TEST_F(ContextDocAccessTest, RepeatedPagesRaiseOneAppearanceChange)
{
    auto context = Open(Pages(6));
    std::vector<QList<std::uint32_t>> raised;
    auto connection = context->PageAppearanceChanged.Subscribe(
        [&](const std::shared_ptr<ContextDoc>&, const QList<std::uint32_t>& pages) { raised.push_back(pages); });
    // Page 4 is named twice; listeners should get a single event with pages 4 and 5.
    context->InvalidatePageAppearance({4, 4, 5});
    WaitUntil([&] { return !raised.empty(); });
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised.front(), (QList<std::uint32_t>{4, 5}));
}

TEST_F(ContextDocAccessTest, ARenderOutsideTheDocumentNeverReachesIt)
{
    auto context = Open(Pages(3));
    auto document = std::dynamic_pointer_cast<FileDocument>(context->Document());
    struct Case { std::uint32_t page, width, height; };
    // One page past the end, a zero width and a zero height. Each must give an empty result
    // without a call to the document.
    for (const Case& c : {Case{4, 160, 136}, Case{1, 0, 136}, Case{1, 160, 0}})
        EXPECT_TRUE(WaitFor(context->RenderThumbnail(c.page, c.width, c.height, {})).isEmpty()) << c.page;
    EXPECT_EQ(document->renders.load(), 0);
    EXPECT_FALSE(WaitFor(context->RenderThumbnail(3, 160, 136, {})).isEmpty());
    // A valid request does raise the counter, which shows that the zero above was not due to a
    // counter that stands still.
    EXPECT_EQ(document->renders.load(), 1);
}

TEST_F(ContextDocAccessTest, LookupsOutsideTheDocumentOrWithoutOneAreRefusedOrEmpty)
{
    // The file has two pages, so page 1 is refused only because the document was not opened.
    auto unopened = Make(Stub(), PutUserFile(QStringLiteral("Report.pdf"), Pages(2).Bytes()));
    EXPECT_THROW(unopened->GetPaperSize(1), Diagnostics::ArgumentOutOfRangeException);
    EXPECT_TRUE(unopened->SearchBookmarks(nullptr).isEmpty());
    EXPECT_TRUE(unopened->SearchPages(Shared::Document::PageSearchQuery()).isEmpty());

    auto context = Open(Pages(2));
    // Page numbers start at 1, so 0 and 3 are the nearest numbers outside a document of two pages.
    for (std::uint32_t page : {0u, 3u})
        EXPECT_THROW(context->GetPaperSize(page), Diagnostics::ArgumentOutOfRangeException) << page;
    EXPECT_FALSE(context->GetPaperSize(2) == Shared::Document::PaperSize::Empty());
    EXPECT_EQ(context->SearchPages(Shared::Document::PageSearchQuery()).size(), 2);
}

TEST_F(ContextDocAccessTest, DisposeLeavesTheFolderWithoutTheScratchCopyOrThumbnails)
{
    auto context = Open(Pages(2));
    ASSERT_FALSE(WaitFor(context->ThumbCache()->GetThumb(1, 160, 136)).isEmpty());
    ASSERT_TRUE(QFile::exists(Thumb(*context, 1)));
    context->Dispose();
    EXPECT_FALSE(QFile::exists(ScratchPath(*context)));
    EXPECT_FALSE(QFile::exists(TrashPath("Document.pdf")));
    EXPECT_TRUE(QDir(ScratchFolder(*context)).exists());
    EXPECT_FALSE(context->GetPages().has_value());
    EXPECT_EQ(context->Document(), nullptr);
    EXPECT_EQ(context->LoadingState().Value(), Data::DocLoadingState::Closed);
    // Unlike the scratch copy, which must be gone when Dispose returns, the thumbnail file may
    // disappear a little later.
    WaitUntil([&] { return !QFile::exists(Thumb(*context, 1)); });
    EXPECT_FALSE(QFile::exists(Thumb(*context, 1)));
    // A repeated Dispose has to be accepted without an exception.
    context->Dispose();
}

TEST_F(ContextDocAccessTest, DisposingDuringAPageReadAndARenderIsSafe)
{
    // Set before Open, since the hook is what puts the delay on the document. The 20 ms hold each
    // render long enough for Dispose to arrive in the middle of it.
    pdfService->onOpen = [](FileDocument& document) {
        document.beforeRender = [] { return Types::Async::Delay(std::chrono::milliseconds(20)); };
    };
    auto context = Open(Pages(3));
    auto rendering = context->ThumbCache()->GetThumb(2, 160, 136);
    std::atomic<bool> stop = false;
    std::thread reader([&] {
        while (!stop)
            (void)context->GetPage(1);
    });
    context->Dispose();
    stop = true;
    // The thread uses local variables by reference and must be joined before they go out of scope;
    // destroying a joinable std::thread would end the process.
    reader.join();
    const QByteArray thumb = WaitFor(rendering);
    // A render overtaken by the disposal still completes its task, but with no image data.
    EXPECT_TRUE(thumb.isEmpty());
    EXPECT_EQ(context->GetPage(1), nullptr);
}

} // namespace

} // namespace context_doc_access_test
} // namespace Kestrova::Shared::Canvas::Model::Testing
