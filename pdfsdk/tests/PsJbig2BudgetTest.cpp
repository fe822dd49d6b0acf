// Each JBIG2 decoder MuPDF starts has a memory budget: an ordinary symbol
// page decodes within it and gives every byte back; a symbol dictionary
// that declares gigapixels is refused before any pixel is decoded.
#include "ps_jbig2_budget.h"

// jbig2.h uses the fixed-width types without including their header.
#include <cstdint>

#include <jbig2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace ps_jbig2_budget_test {

namespace {

using ps_jbig2::kJbig2DecoderBudget;

std::string from_hex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A 399 x 400 page of seven symbols placed by a text region.
const std::string kSymbolPage = from_hex(
    "00000000300001000000130000018f0000019000000000000000000100000000000100010100000114000003fffdff02fefefe00"
    "0000070000000727835e30a550903049ee92193d3400c56134b4e98efe5b5e6cf481ccbf7f2d122ea73582a61b6c04bad860e414"
    "2deb96ef85eaf3159b9e1ef7b4955eeca4a27cbd1d70dd63b5b31272189925635b7f907a15e7a9ef40df5390a38e3926c0b6e54f"
    "09d39686870afecfa4479c25cabc5a51324567aaf20c2b70f889bd4dd5b8f0178527b7caa45277603c6d0aed642586d7e8dd7693"
    "22dea9987958863eb105875686beb88e8c0a8ea351c07b9ab3bec937635dc71f20175997fb0efa84f73f082422bfef37b0639380"
    "79ea075104444f38faff3cfd77a9aa645f63d94090d354ff4f76aef2685ab75576eda577995b759f9ca805a6b2c0d27894607072"
    "655a7fffac00000002072001010000002b0000018f000001900000000000000000000c180000000788fad8d496085875b4d113f6"
    "a0db75012cf8ffac");

// The same page with seven bytes of its symbol dictionary changed, as the
// fuzzer found it: one symbol grows to some 450 MB, which MuPDF's block
// limit lets through and the decoder then fills pixel by pixel for a
// minute.
std::string GigapixelSymbolPage()
{
    std::string page = kSymbolPage;
    page.replace(72, 6, from_hex("003434b461c5"));
    page[265] = '\x3b';
    return page;
}

// The allocator in front of the decoder's, as MuPDF's is: it counts what
// reaches it and refuses blocks far past the budget, so a decoder without
// one fails at once instead of decoding for minutes.
struct CountingAllocator {
    Jbig2Allocator self{&CountingAllocator::Alloc, &CountingAllocator::Free, &CountingAllocator::Realloc};
    std::unordered_map<void*, std::size_t> blocks;
    std::size_t live = 0;
    std::size_t largest = 0;

    static CountingAllocator& Of(Jbig2Allocator* allocator) { return *reinterpret_cast<CountingAllocator*>(allocator); }

    void* Take(void* old, std::size_t size)
    {
        largest = std::max(largest, size);
        if (size > 2 * kJbig2DecoderBudget)
            return nullptr;
        if (old) {
            live -= blocks[old];
            blocks.erase(old);
        }
        void* block = std::realloc(old, size ? size : 1);
        blocks[block] = size;
        live += size;
        return block;
    }
    static void* Alloc(Jbig2Allocator* allocator, std::size_t size) { return Of(allocator).Take(nullptr, size); }
    static void* Realloc(Jbig2Allocator* allocator, void* block, std::size_t size)
    {
        return Of(allocator).Take(block, size);
    }
    static void Free(Jbig2Allocator* allocator, void* block)
    {
        if (!block)
            return;
        CountingAllocator& self = Of(allocator);
        self.live -= self.blocks[block];
        self.blocks.erase(block);
        std::free(block);
    }
};

void Quiet(void*, const char*, Jbig2Severity, uint32_t) {}

struct Decoded {
    bool page = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Decodes an embedded stream (no file header) as MuPDF does.
Decoded Decode(CountingAllocator& allocator, const std::string& data)
{
    Jbig2Ctx* ctx = jbig2_ctx_new(&allocator.self, JBIG2_OPTIONS_EMBEDDED, nullptr, Quiet, nullptr);
    EXPECT_NE(ctx, nullptr);
    if (!ctx)
        return {};
    Decoded decoded;
    if (jbig2_data_in(ctx, reinterpret_cast<const unsigned char*>(data.data()), data.size()) >= 0 &&
        jbig2_complete_page(ctx) >= 0) {
        if (Jbig2Image* image = jbig2_page_out(ctx)) {
            decoded = {true, image->width, image->height};
            jbig2_release_page(ctx, image);
        }
    }
    EXPECT_EQ(jbig2_ctx_free(ctx), &allocator.self) << "the caller's allocator comes back";
    return decoded;
}

TEST(PsJbig2BudgetTest, AnOrdinarySymbolPageDecodesAndGivesEveryByteBack)
{
    CountingAllocator allocator;
    const Decoded decoded = Decode(allocator, kSymbolPage);
    EXPECT_TRUE(decoded.page);
    EXPECT_EQ(decoded.width, 399u);
    EXPECT_EQ(decoded.height, 400u);
    EXPECT_EQ(allocator.live, 0u);
    EXPECT_TRUE(allocator.blocks.empty());
}

TEST(PsJbig2BudgetTest, SymbolsOfGigapixelsAreRefusedBeforeTheyAreDecoded)
{
    CountingAllocator allocator;
    const Decoded decoded = Decode(allocator, GigapixelSymbolPage());
    EXPECT_FALSE(decoded.page);
    EXPECT_LE(allocator.largest, kJbig2DecoderBudget) << "the decoder asked past its budget";
    EXPECT_EQ(allocator.live, 0u);
}

} // namespace

} // namespace ps_jbig2_budget_test
