#include "Kestrova.PDF.SDK.UWP/HandlerSlotTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Sdk::Testing {
namespace handler_slot_table_test {


namespace {

struct Procs
{
    std::function<int()> value;
};

} // namespace

TEST(HandlerSlotTableTest, OneSlotPerHandlerUntilTaken)
{
    HandlerSlotTable<Procs, 3> table("test handlers");
    int a = 0, b = 0;
    const std::size_t first = table.Acquire(&a);
    EXPECT_EQ(table.Acquire(&a), first);
    const std::size_t second = table.Acquire(&b);
    EXPECT_NE(second, first);
    EXPECT_EQ(table.InUse(), 2u);
    table.Update(first, [](Procs& p) { p.value = [] { return 7; }; });
    ASSERT_TRUE(table.Get(first)->value);
    EXPECT_EQ(table.Get(first)->value(), 7);
    EXPECT_FALSE(table.Get(second)->value);

    auto taken = table.Take(first);
    ASSERT_TRUE(taken && taken->value);
    EXPECT_EQ(taken->value(), 7);
    EXPECT_EQ(table.Get(first), nullptr);
    EXPECT_EQ(table.InUse(), 1u);
    table.Forget(&b);
    EXPECT_EQ(table.InUse(), 0u);
}

TEST(HandlerSlotTableTest, RunningProceduresKeepTheSetTheyStartedWith)
{
    HandlerSlotTable<Procs, 2> table("test handlers");
    int h = 0;
    const std::size_t slot = table.Acquire(&h);
    table.Update(slot, [](Procs& p) { p.value = [] { return 1; }; });
    const auto running = table.Get(slot);
    table.Update(slot, [](Procs& p) { p.value = [] { return 2; }; });
    EXPECT_EQ(running->value(), 1);
    EXPECT_EQ(table.Get(slot)->value(), 2);
}

TEST(HandlerSlotTableTest, RunningOutOfSlotsFailsWithAClearError)
{
    HandlerSlotTable<Procs, 2> table("test handlers");
    int a = 0, b = 0, c = 0;
    table.Acquire(&a);
    table.Acquire(&b);
    try {
        table.Acquire(&c);
        FAIL() << "a third handler got a slot";
    } catch (const Kestrova::Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("All 2 callback slots of test handlers are in use."));
    }
    table.Take(0);
    EXPECT_NO_THROW(table.Acquire(&c));
}

} // namespace handler_slot_table_test
} // namespace Kestrova::Sdk::Testing
