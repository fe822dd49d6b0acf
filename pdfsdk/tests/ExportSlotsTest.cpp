// Every export calls the vtable slot its table row names, and a handle of a
// derived interface works with its base's functions.
#include "api/pdf_interface_defaults.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

namespace export_slots_test {

namespace {

int g_called_slot = -1;

template <int Slot>
std::intptr_t record_slot()
{
    g_called_slot = Slot;
    return 0;
}

// An object laid out as the platform ABI lays out one with a vtable: its
// first word points at the virtual functions, slot 0 first.
struct FakeObject {
    const void* const* vptr;
};

template <std::size_t... Slots>
constexpr std::array<const void*, sizeof...(Slots)> make_recorders(std::index_sequence<Slots...>)
{
    return {reinterpret_cast<const void*>(&record_slot<static_cast<int>(Slots)>)...};
}

const auto kRecorders = make_recorders(std::make_index_sequence<96>());

template <class R, class Self, class... Args>
int slot_called_by(R (*exported)(Self*, Args...))
{
    FakeObject fake{kRecorders.data()};
    g_called_slot = -1;
    exported(reinterpret_cast<Self*>(&fake), Args{}...);
    return g_called_slot;
}

TEST(ExportSlotsTest, EveryExportCallsTheSlotOfItsTableRow)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the fake vtable has no type information for the vptr sanitizer";
#endif
    int checked = 0;
#define KV_CHECK_SLOT(I, S, N, ...) \
    EXPECT_EQ(slot_called_by(&I##N), S) << #I #N; \
    ++checked;
#define KV_CHECK_SLOTS(I, ...) KV_PDFSDK_OPS_##I(KV_CHECK_SLOT)
    KV_PDFSDK_INTERFACES(KV_CHECK_SLOTS, KV_CHECK_SLOTS)
#undef KV_CHECK_SLOTS
#undef KV_CHECK_SLOT
    EXPECT_EQ(checked, 622);
}

struct TestArray final : CPdsArrayBase {
    PdfObjectType GetObjectType() override { return kPdsArray; }
    int GetNumObjects() override { return 2; }
};

struct TestMemoryStream final : CPsMemoryStreamBase {
    bool Read(int offset, uint8_t* buffer, int size) override
    {
        for (int i = 0; i < size; ++i)
            buffer[i] = static_cast<uint8_t>(offset + i);
        return true;
    }
};

TEST(ExportSlotsTest, DerivedHandlesWorkWithTheirBaseFunctions)
{
    TestArray array;
    PdsArray* handle = &array;
    EXPECT_EQ(PdsObjectGetObjectType(handle), kPdsArray);
    EXPECT_EQ(PdsArrayGetNumObjects(handle), 2);

    TestMemoryStream stream;
    uint8_t bytes[3] = {};
    EXPECT_TRUE(PsStreamRead(&stream, 5, bytes, 3));
    EXPECT_EQ(bytes[2], 7);
    // Operations the double leaves alone report code 4.
    EXPECT_FALSE(PsMemoryStreamResize(&stream, 10));
    EXPECT_EQ(PdfSDKGetErrorType(GetPdfSDK()), kPdfErrorNotImplemented);
}

} // namespace

} // namespace export_slots_test
