/*
 * Checks the words by which a tool can be found in a search. The localized display name comes
 * first and the extra search words follow it, in a sequence that can be walked more than once. A
 * kind without a text is still given a candidate, namely its key.
 */
#include "Kv.App/Extensions/KvPdfToolTypeExtensions.h"

#include "AppStrings.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

namespace Kestrova {
namespace kv_pdf_tool_type_extensions_test {

namespace {

using Shared::Canvas::Tools::Model::KvPdfToolType;

class KvPdfToolTypeExtensionsTest : public ::testing::Test
{
protected:
    // The expected words are the app's English texts, so they are loaded before each test.
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }
};

TEST_F(KvPdfToolTypeExtensionsTest, DisplayNameThenTheSearchWords)
{
    const auto pan = KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(KvPdfToolType::Pan).ToVector();
    EXPECT_EQ(pan, std::vector<QString>{QStringLiteral("Pan")});

    const auto rectangle = KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(KvPdfToolType::ShapeRectangle);
    const std::vector<QString> expected = {QStringLiteral("Rectangle"), QStringLiteral("Square"),
                                           QStringLiteral("Shape"), QStringLiteral("Box")};
    EXPECT_EQ(rectangle.ToVector(), expected);
    // A second walk starts again with the display name.
    EXPECT_EQ(rectangle.ToVector(), expected);

    // Only the sizes are pinned here: the display name plus ten search words for Snapshot, and the
    // display name alone for MarkupLibrary.
    EXPECT_EQ(KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(KvPdfToolType::Snapshot).ToVector().size(), 11u);
    EXPECT_EQ(KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(KvPdfToolType::MarkupLibrary).ToVector().size(), 1u);
}

TEST_F(KvPdfToolTypeExtensionsTest, EveryToolKindAndSearchWordHasAnEnglishText)
{
    const QMetaEnum kinds = QMetaEnum::fromType<KvPdfToolType>();
    for (int i = 0; i < kinds.keyCount(); ++i) {
        const auto type = static_cast<KvPdfToolType>(kinds.value(i));
        const auto candidates = KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(type).ToVector();
        ASSERT_FALSE(candidates.empty());
        // A missing text would come back as its key, such as KvPdfToolTypePan, so the first
        // candidate must differ from that.
        EXPECT_NE(candidates.front(), QStringLiteral("KvPdfToolType") + QString::fromLatin1(kinds.key(i)));
    }
}

TEST_F(KvPdfToolTypeExtensionsTest, AKeyWithoutTextIsItsOwnCandidate)
{
    // 99 names no tool kind, so the key is built from the number and no search words follow.
    const auto unknown = KvPdfToolTypeExtensions::GetLocalizedSearchCandidates(static_cast<KvPdfToolType>(99));
    EXPECT_EQ(unknown.ToVector(), std::vector<QString>{QStringLiteral("KvPdfToolType99")});
}

} // namespace

} // namespace kv_pdf_tool_type_extensions_test
} // namespace Kestrova
