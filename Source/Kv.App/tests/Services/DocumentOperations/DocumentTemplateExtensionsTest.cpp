/*
 * Converts templates with three paper sizes to their transfer form and back, checking both
 * directions. The way out must name the page size and leave the user, blob and creation date
 * unset; the way back must restore the id and name but give a default paper size.
 */
#include "Kv.App/Services/DocumentOperations/DocumentTemplateExtensions.h"

#include <gtest/gtest.h>

namespace DocumentTemplateExtensionsTest {

using Kestrova::DocumentTemplate;
using Kestrova::DocumentTemplateExtensions;
using Kestrova::Shared::Document::PaperSize;

TEST(DocumentTemplateExtensionsTest, ARoundTripKeepsIdAndNameAndForgetsThePaperSize)
{
    struct Row
    {
        PaperSize Size;
        const char* PageSize;
    };
    // 100 by 50 is neither of the two named sizes, so it must come out as Custom.
    const Row rows[] = {
        {PaperSize::A4(), "A4"},
        {PaperSize::USLetter(), "USLetter"},
        {PaperSize(Kestrova::Shared::Types::Numerics::UDouble(100), Kestrova::Shared::Types::Numerics::UDouble(50)),
         "Custom"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.PageSize);
        const DocumentTemplate original{QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Grid"),
                                        row.Size};

        const auto dto = DocumentTemplateExtensions::ToDocumentTemplateDto(original);
        EXPECT_EQ(dto.Id, original.Id);
        EXPECT_EQ(dto.Name, original.Name);
        EXPECT_EQ(dto.PageSize, QString::fromLatin1(row.PageSize));
        EXPECT_TRUE(dto.UserId.isEmpty());
        EXPECT_TRUE(dto.Blob.isEmpty());
        EXPECT_FALSE(dto.CreatedDate.isValid());

        const auto back = DocumentTemplateExtensions::ToDocumentTemplate(dto);
        // An empty result ends the test here, because back is dereferenced below.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Id, original.Id);
        EXPECT_EQ(back->Name, original.Name);
        EXPECT_EQ(back->PaperSize, PaperSize());
    }
}

} // namespace DocumentTemplateExtensionsTest
