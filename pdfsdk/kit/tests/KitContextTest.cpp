#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_context.h"
#include "kit_document.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace kit_context_test {

namespace {

// What the kit counts of a block: its usable size from 1 MiB up.
std::size_t Counted(void* p)
{
    const std::size_t usable = malloc_usable_size(p);
    return usable >= (std::size_t(1) << 20) ? usable : 0;
}

TEST(KitContextTest, ReallocationsKeepTheCountOfLargeBlocks)
{
    const auto base = kit::BaseContext::acquire();
    fz_context* ctx = base->thread_context();
    const std::size_t before = kit::large_memory_in_use();
    // Small to large, large to small and back, and small to small, each
    // with the count following the block; nothing is left counted after it.
    void* p = fz_malloc(ctx, 100);
    EXPECT_EQ(kit::large_memory_in_use(), before + Counted(p));
    for (const std::size_t size : {std::size_t(3) << 20, std::size_t(64), std::size_t(2) << 20, std::size_t(5) << 20,
                                   std::size_t(200)}) {
        p = fz_realloc(ctx, p, size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(kit::large_memory_in_use(), before + Counted(p)) << size;
    }
    p = fz_realloc_no_throw(ctx, p, std::size_t(4) << 20);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(kit::large_memory_in_use(), before + Counted(p));
    fz_free(ctx, p);
    EXPECT_EQ(kit::large_memory_in_use(), before);
}

TEST(KitContextTest, TheBaseContextLivesAsLongAsADocument)
{
    std::uint64_t made = 0;
    {
        kit::Document doc = kit::Document::create();
        made = kit::BaseContext::generations();
        kit::Document second = kit::Document::create();
        EXPECT_EQ(kit::BaseContext::generations(), made) << "documents alive together share one base";
    }
    kit::Document later = kit::Document::create();
    EXPECT_EQ(kit::BaseContext::generations(), made + 1) << "the base was freed with the last document";
}

TEST(KitContextTest, ThreadsReadOneDocumentEachWithTheirOwnClone)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(40)));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 30; ++round) {
                const int index = (t * 7 + round) % 40;
                const kit::Rect box = doc.page(index).box(kit::Box::Crop);
                if (doc.page_count() != 40 || box.x2 != 612 || box.y2 != 792)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(KitContextTest, ObjectsOutliveTheirDocumentHandle)
{
    kit::Obj catalog;
    {
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
        catalog = doc.catalog();
    }
    EXPECT_EQ(catalog.get("Type").to_name(), "Catalog");
}

} // namespace

TEST(KitContextTest, ThreadsCountOneTextAtOnceAndTheLastHolderFreesIt)
{
    kit::Document keep = kit::Document::create();
    const auto base = kit::BaseContext::acquire();
    fz_context* ctx = base->thread_context();
    fz_text* text = fz_new_text(ctx);
    constexpr int kThreads = 8, kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            fz_context* mine = base->thread_context();
            for (int round = 0; round < kRounds; ++round) {
                fz_keep_text(mine, text);
                fz_keep_text(mine, text);
                fz_drop_text(mine, text);
                fz_drop_text(mine, text);
            }
            // Left held: the main thread's drop is not the last.
            fz_keep_text(mine, text);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(text->refs, kThreads + 1);
    for (int t = 0; t < kThreads; ++t)
        fz_drop_text(ctx, text);
    EXPECT_EQ(text->refs, 1);
    // The last reference frees it (a leak or a double free shows under the
    // sanitizers).
    fz_drop_text(ctx, text);
}

// Pages loading on several threads at once (a document's copies building
// lists, appearances made as a page loads) each asked for a built-in font
// the shared font context had not cached yet: each made one, and the one
// cached last lost the others, which leaked.
TEST(KitContextTest, ThreadsFirstAskingForABuiltInFontAllGetTheOneCached)
{
    const std::uint64_t made = kit::BaseContext::generations();
    const auto base = kit::BaseContext::acquire();
    ASSERT_EQ(kit::BaseContext::generations(), made + 1) << "a base of its own, no font cached yet";
    constexpr int kThreads = 8;
    const char* const names[] = {"Helvetica", "Times-Roman", "Courier-Bold", "Symbol"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::vector<fz_font*> fonts(kThreads, nullptr);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                fz_context* mine = base->thread_context();
                ++ready;
                while (ready < kThreads)
                    std::this_thread::yield();
                fz_font* volatile font = nullptr;
                fz_try(mine) { font = fz_new_base14_font(mine, name); }
                fz_catch(mine) { font = nullptr; }
                fonts[t] = font;
            });
        for (auto& thread : threads)
            thread.join();
        fz_context* ctx = base->thread_context();
        for (fz_font* font : fonts) {
            EXPECT_NE(font, nullptr);
            EXPECT_EQ(font, fonts[0]) << "every thread holds the font the context keeps";
        }
        for (fz_font* font : fonts)
            fz_drop_font(ctx, font);
    }
}

} // namespace kit_context_test
