/*
 * Checks how values cross between Qt types and the engine's raw handles, buffers and sizes. The
 * fixture tests open a small document or a stream and follow text, wrapper lifetime and disposed
 * arguments through the public binding. The plain tests call the Conversions and Utils helpers
 * directly, with lambdas or local arrays in place of the engine, to pin down size limits, the
 * two-call read protocol and byte counts.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/Utils.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace Kestrova::Sdk::Testing {
namespace conversions_test {

namespace {

using ConversionsTest = BindingTest;

TEST_F(ConversionsTest, TextArgumentsAndResults)
{
    PdfDoc doc = OpenSimple(1);
    auto info = doc.GetInfoObject();
    ASSERT_TRUE(info.has_value());
    const QString astral = QString::fromUtf8("a\xF0\x9F\x98\x80z");  // U+1F600 between two letters
    // The emoji takes two UTF-16 units, so the size is 1 + 2 + 1 = 4.
    ASSERT_EQ(astral.size(), 4);

    struct Case { const char* name; QString value; bool stored; QString readBack; };
    const std::vector<Case> cases = {
        {"missing text is refused", QString(), false, QStringLiteral("")},
        {"empty text is a value", QStringLiteral(""), true, QStringLiteral("")},
        {"surrogate pairs both ways", astral, true, astral},
        {"plain", QStringLiteral("Title"), true, QStringLiteral("Title")},
    };
    // The cases share one document and one key, so each stored value replaces the one before. The
    // refused case reads nothing back and ends at the continue.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc.SetInfo(QStringLiteral("Subject"), c.value), c.stored);
        if (!c.stored) {
            EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
            continue;
        }
        const QString read = doc.GetInfo(QStringLiteral("Subject"));
        // Qt compares a null and an empty QString as equal, so the comparison below could not tell
        // missing text from empty text.
        EXPECT_FALSE(read.isNull());
        EXPECT_EQ(read, c.readBack);
        EXPECT_EQ(read.size(), c.readBack.size());
    }
    // A text result of length 0 is empty, not missing.
    const QString absent = doc.GetInfo(QStringLiteral("NoSuchKey"));
    EXPECT_TRUE(absent.isEmpty());
    EXPECT_FALSE(absent.isNull());
}

TEST_F(ConversionsTest, TwoWrappersOfOneHandleAreDistinctAndEitherWorks)
{
    PdfDoc doc = OpenSimple(2);
    auto first = doc.GetRootObject();
    auto second = doc.GetRootObject();
    ASSERT_TRUE(first && second);
    // Both wrappers carry the same engine handle but are separate objects, so disposing the first
    // clears only its own handle.
    EXPECT_EQ(first->_obj(), second->_obj());
    EXPECT_NE(&*first, &*second);
    first->Dispose();
    EXPECT_THROW(first->GetNumKeys(), InvalidObjectException);
    EXPECT_GT(second->GetNumKeys(), 0);
}

TEST_F(ConversionsTest, DisposeTwiceReleasesOnceAndAReleaseAfterwardsRaises)
{
    int destroyed = 0;
    auto stream = sdk.CreateCustomStream([](int32_t, uint8_t*, int32_t) { return 0; });
    ASSERT_TRUE(stream.has_value());
    // The callback captures destroyed by reference. The counter is declared before the stream and
    // therefore outlives it.
    stream->SetDestroyProc([&] { ++destroyed; });
    stream->Dispose();
    // A repeated Dispose is silent and must not run the destroy callback again, which the count of
    // 1 proves.
    stream->Dispose();
    EXPECT_EQ(destroyed, 1);
    EXPECT_THROW(stream->Destroy(), InvalidObjectException);
    EXPECT_THROW(stream->GetSize(), InvalidObjectException);

    auto memory = sdk.CreateMemStream();
    ASSERT_TRUE(memory.has_value());
    // Destroy is stricter than Dispose: after it has released the stream a second Destroy raises,
    // while the closing Dispose is still accepted.
    memory->Destroy();
    EXPECT_THROW(memory->Destroy(), InvalidObjectException);
    memory->Dispose();
}

TEST_F(ConversionsTest, ADisposedWrapperArgumentRaisesInsteadOfPassingNoObject)
{
    PdfDoc doc = OpenSimple(1);
    auto root = doc.GetRootObject();
    auto value = doc.CreateIntObject(false, 5);
    ASSERT_TRUE(root && value);
    value->Dispose();
    EXPECT_THROW(root->Put(QStringLiteral("Answer"), &*value), InvalidObjectException);
    // The refused Put must leave the dictionary without the key, not with an empty entry.
    EXPECT_FALSE(root->Known(QStringLiteral("Answer")));
    // An explicit null is "no object", which the engine refuses.
    EXPECT_FALSE(root->Put(QStringLiteral("Answer"), nullptr));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    // The address 0x1 is no real object. It only makes the handler start with a non-null handle
    // that Dispose can clear.
    PdfSecurityHandler disposed(reinterpret_cast<void*>(0x1), {});
    disposed.Dispose();
    EXPECT_THROW(doc.SetSecurityHandler(&disposed), InvalidObjectException);
}

TEST(ConversionsSizeTest, DataOf2GiBOrMoreIsRefusedNotWrapped)
{
    EXPECT_EQ(Conversions::ByteSize(0, "_buffer"), 0);
    EXPECT_EQ(Conversions::ByteSize(2147483647, "_buffer"), 2147483647);
    // 2147483648 is one more than an int32_t can hold and would turn negative if it were narrowed.
    EXPECT_THROW(Conversions::ByteSize(qsizetype(2147483648LL), "_buffer"),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    // This size would narrow to 10, a believable positive length, so a test for a negative result
    // would not catch it.
    EXPECT_THROW(Conversions::ByteSize(qsizetype(4294967296LL + 10), "_buffer"),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST(ConversionsTextTest, TwoCallReadsUseExactlyTheReportedLength)
{
    int calls = 0;
    const QString text = Conversions::ReadText([&](char16_t* buffer, int len) {
        ++calls;
        // The first call passes no buffer and asks for the length; the second passes one with room
        // for the 3 units reported.
        if (!buffer)
            return 3;
        EXPECT_EQ(len, 3);
        buffer[0] = u'a';
        buffer[1] = u'\0';
        buffer[2] = u'b';
        return 3;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(text, QString::fromUtf16(u"a\0b", 3));

    // A text that shrank between the calls is cut to what was copied.
    const QByteArray bytes = Conversions::ReadBytes([&](char* buffer, int) { return buffer ? 1 : 4; });
    EXPECT_EQ(bytes.size(), 1);
}

TEST(UtilsTest, TextBuffersHoldTheUnitsTheEngineReadsAndWrites)
{
    EXPECT_EQ(Kestrova::Utils::StringToPtr(QString()), nullptr);
    const auto empty = Kestrova::Utils::StringToPtr(QStringLiteral(""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], u'\0');
    const QString astral = QString::fromUtf8("a\xF0\x9F\x98\x80");  // a, then U+1F600 as a surrogate pair
    const auto units = Kestrova::Utils::StringToPtr(astral);
    ASSERT_NE(units, nullptr);
    // The view is built from a bare pointer and reads up to the first zero, so the match also
    // shows that the buffer is terminated after the pair.
    EXPECT_EQ(std::u16string_view(units.get()), std::u16string_view(u"a\xD83D\xDE00"));

    int32_t size = 3;
    const auto buffer = Kestrova::Utils::CreateStringBuffer(size);
    // The argument is updated in place from 3 characters to 6 bytes, two for each UTF-16 unit.
    EXPECT_EQ(size, 6);
    ASSERT_NE(buffer, nullptr);
    // A negative count and one whose doubling overflows int32_t are both refused, and the caller's
    // variable keeps its value.
    for (int32_t bad : {-1, std::numeric_limits<int32_t>::max()}) {
        int32_t asked = bad;
        EXPECT_THROW(Kestrova::Utils::CreateStringBuffer(asked), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
        EXPECT_EQ(asked, bad);
    }

    // Every byte of the span counts, a terminator inside it too.
    const char16_t span[] = {u'a', u'\0', u'b'};
    // The length is in bytes: 6 covers all three units, 2 only the first.
    EXPECT_EQ(Kestrova::Utils::PtrToString(span, 6), QString::fromUtf16(span, 3));
    EXPECT_EQ(Kestrova::Utils::PtrToString(span, 2), QStringLiteral("a"));
    EXPECT_EQ(Kestrova::Utils::GetEncoding(), QStringConverter::Utf16LE);
}

TEST(UtilsTest, NumbersRoundTripThroughUnalignedMemory)
{
    unsigned char memory[16] = {};
    // Offsets 1 and 3 put the values off their natural alignment when the array itself is aligned.
    // The double ends at byte 10, inside the 16.
    Kestrova::Utils::PtrWriteInt(memory + 1, -123456789);
    EXPECT_EQ(Kestrova::Utils::PtrReadInt(memory + 1), -123456789);
    Kestrova::Utils::PtrWriteDouble(memory + 3, -0.0);
    // -0.0 compares equal to 0.0, so only the sign bit shows that every bit survived.
    EXPECT_TRUE(std::signbit(Kestrova::Utils::PtrReadDouble(memory + 3)));
    Kestrova::Utils::PtrWriteDouble(memory + 3, 2.5e300);
    EXPECT_EQ(Kestrova::Utils::PtrReadDouble(memory + 3), 2.5e300);
}

} // namespace

} // namespace conversions_test
} // namespace Kestrova::Sdk::Testing
