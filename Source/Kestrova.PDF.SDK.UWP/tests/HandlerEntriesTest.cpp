#include "Kestrova.PDF.SDK.UWP/PdfActionHandlerEntries.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnotHandlerEntries.h"
#include "Kestrova.PDF.SDK.UWP/PdfCustomSecurityEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Kestrova::Sdk::Testing {
namespace handler_entries_test {


// The entry points are called here as the engine calls them, over fake
// handles the engine never sees.

TEST(AnnotHandlerEntriesTest, EntriesReachTheirSlotsProceduresAndDestroyFreesTheSlotOnce)
{
    using namespace AnnotHandlerEntries;
    int fake = 0;
    const std::size_t before = Slots().InUse();
    const std::size_t slot = Slots().Acquire(&fake);
    int destroyed = 0;
    void* seen = nullptr;
    PdfPoint center;
    Slots().Update(slot, [&](AnnotProcs& p) {
        p.can_copy = [](::PdfAnnot*) { return true; };
        p.copy = [](::PdfAnnot* annot) -> void* { return annot; };
        p.can_paste = [&](::PdfPage*, const PdfPoint& c, void* data) {
            center = c;
            seen = data;
            return true;
        };
        p.destroy = [&] { ++destroyed; };
    });
    auto* annot = reinterpret_cast<::PdfAnnot*>(&fake);
    EXPECT_TRUE(Table::can_copy[slot](annot));
    EXPECT_EQ(Table::copy[slot](annot), annot);
    const ::PdfPoint raw{3, 4};
    EXPECT_TRUE(Table::can_paste[slot](nullptr, &raw, &fake));
    EXPECT_FLOAT_EQ(center.x, 3);
    EXPECT_FLOAT_EQ(center.y, 4);
    EXPECT_EQ(seen, &fake);
    // Steps without a procedure answer the neutral value.
    EXPECT_EQ(Table::paste[slot](nullptr, &raw, &fake), nullptr);
    EXPECT_FALSE(Table::destroy_data[slot](&fake));
    // Another slot's entries never reach this slot's procedures.
    EXPECT_FALSE(Table::can_copy[(slot + 1) % kSlots](annot));

    Table::destroy[slot]();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Slots().InUse(), before);
    Table::destroy[slot]();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Table::can_copy[slot](annot));
}

TEST(AnnotHandlerEntriesTest, ThrowingProceduresAnswerTheNeutralValue)
{
    using namespace AnnotHandlerEntries;
    int fake = 0;
    const std::size_t slot = Slots().Acquire(&fake);
    Slots().Update(slot, [](AnnotProcs& p) {
        p.can_copy = [](::PdfAnnot*) -> bool { throw std::runtime_error("can-copy"); };
        p.copy = [](::PdfAnnot*) -> void* { throw std::runtime_error("copy"); };
        p.paste = [](::PdfPage*, const PdfPoint&, void*) -> std::shared_ptr<PdfAnnot> { throw 42; };
        p.destroy = [] { throw std::runtime_error("destroy"); };
    });
    EXPECT_FALSE(Table::can_copy[slot](nullptr));
    EXPECT_EQ(Table::copy[slot](nullptr), nullptr);
    EXPECT_EQ(Table::paste[slot](nullptr, nullptr, nullptr), nullptr);
    EXPECT_NO_FATAL_FAILURE(Table::destroy[slot]());
    // A throwing destroy procedure still frees the slot.
    EXPECT_EQ(Slots().Get(slot), nullptr);
}

TEST(ActionHandlerEntriesTest, DestroyRunsOnceAndThrowingStepsFailQuietly)
{
    using namespace ActionHandlerEntries;
    int fake = 0;
    const std::size_t slot = Slots().Acquire(&fake);
    int destroyed = 0;
    Slots().Update(slot, [&](ActionProcs& p) {
        p.can_paste = [](::PdfDoc*, void*) -> bool { throw std::runtime_error("can-paste"); };
        p.paste = [](::PdfDoc*, void* data) { return std::optional<PdfAction>(PdfAction(data)); };
        p.destroy = [&] { ++destroyed; };
    });
    EXPECT_FALSE(Table::can_paste[slot](nullptr, &fake));
    EXPECT_EQ(Table::paste[slot](nullptr, &fake), reinterpret_cast<::PdfAction*>(&fake));
    Table::destroy[slot]();
    Table::destroy[slot]();
    EXPECT_EQ(destroyed, 1);
}

TEST(CustomSecurityEntriesTest, ProceduresGetTheCallerObjectAndDestroyFreesTheBoxOnce)
{
    using namespace CustomSecurityEntries;
    const std::size_t before = PdfCustomSecurityHandler::LiveProcs();
    void* box = PdfCustomSecurityHandler::NewProcs(std::any(7));
    auto* procs = static_cast<SecurityProcs*>(box);
    int destroyed = 0;
    procs->destroy = [&](const std::any& data) { destroyed += std::any_cast<int>(data); };
    procs->get_permissions = [](const std::any& data) { return std::any_cast<int>(data) * 2; };
    procs->decrypt_content = [](int32_t objnum, int32_t, const uint8_t* src, int32_t n, uint8_t* dst, int32_t size,
                                const std::any&) {
        for (int32_t i = 0; i < n && i < size; ++i)
            dst[i] = static_cast<uint8_t>(src[i] ^ objnum);
        return std::min(n, size);
    };
    procs->set_authorization_data = [](void*, const std::any&) -> bool { throw std::runtime_error("refused"); };
    EXPECT_EQ(PdfCustomSecurityHandler::LiveProcs(), before + 1);
    EXPECT_EQ(GetPermissionsEntry(box), 14);
    const uint8_t src[] = {1, 2, 3};
    uint8_t dst[3] = {};
    EXPECT_EQ(DecryptContentEntry(1, 0, src, 3, dst, 3, box), 3);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[2], 2);
    // Missing and throwing procedures answer false or 0.
    int token = 0;
    EXPECT_FALSE(SetAuthorizationDataEntry(&token, box));
    EXPECT_FALSE(AuthorizeOwnerEntry(box));
    EXPECT_EQ(GetEncryptSizeEntry(src, 3, box), 0);
    DestroyEntry(box);
    EXPECT_EQ(destroyed, 7);
    EXPECT_EQ(PdfCustomSecurityHandler::LiveProcs(), before);
}

} // namespace handler_entries_test
} // namespace Kestrova::Sdk::Testing
