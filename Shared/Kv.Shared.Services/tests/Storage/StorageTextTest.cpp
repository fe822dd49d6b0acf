/*
 * Checks that StorageText picks the encoding by the byte order mark, takes UTF-8 when there is
 * none, and writes UTF-8 without a mark. One text is built in several encodings, and all must
 * decode to the same QString.
 */
#include "Kv.Shared.Services/Storage/StorageText.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Services::Storage {
namespace storage_text_test {

namespace {

TEST(StorageTextTest, ByteOrderMarksSelectTheEncodingAndAreDropped)
{
    const QString text = QStringLiteral("Grüße €");
    struct Case { const char* name; QByteArray bytes; };
    // Lengths are given because the UTF-32 marks contain zero bytes. The little-endian one begins
    // with the whole UTF-16 mark FF FE, so a decoder must try the longer mark first.
    QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2), utf32le("\xFF\xFE\0\0", 4), utf32be("\0\0\xFE\xFF", 4);
    // The euro sign, U+20AC, becomes AC 20 or 20 AC, with two zero bytes added for UTF-32. This
    // works only for characters of one 16-bit unit, not for surrogate pairs.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        utf16le.append(char(u & 0xFF)).append(char(u >> 8));
        utf16be.append(char(u >> 8)).append(char(u & 0xFF));
        utf32le.append(char(u & 0xFF)).append(char(u >> 8)).append('\0').append('\0');
        utf32be.append('\0').append('\0').append(char(u >> 8)).append(char(u & 0xFF));
    }
    const Case cases[] = {
        {"utf-8 without mark", text.toUtf8()},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf-16 le", utf16le},
        {"utf-16 be", utf16be},
        {"utf-32 le", utf32le},
        {"utf-32 be", utf32be},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StorageText::Decode(c.bytes), text) << c.name;
}

TEST(StorageTextTest, InvalidBytesBecomeReplacementCharacters)
{
    // FF never occurs in valid UTF-8. The literal is split because b would otherwise be read as
    // another hex digit.
    EXPECT_EQ(StorageText::Decode(QByteArray("a\xFF" "b")), QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(StorageText::Decode({}), QString());
}

TEST(StorageTextTest, EncodesUtf8WithoutMark)
{
    // Comparing the whole array also rules out a mark in front of the two bytes.
    EXPECT_EQ(StorageText::Encode(QStringLiteral("ä")), QByteArray("\xC3\xA4"));
}

} // namespace

} // namespace storage_text_test
} // namespace Kestrova::Shared::Services::Storage
