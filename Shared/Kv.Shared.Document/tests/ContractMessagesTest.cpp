/*
 * Checks what the document contract refuses and how paper sizes are classified. One table drives
 * calls on a two-page in-memory document, one of its pages, and a Path2D; each call must throw an
 * ArgumentException whose text and parameter name match the row. The rows share the document, so
 * the page count is read once at the end to show that no refused call added a page. The second
 * table builds sizes from plain numbers and compares the page type found.
 */
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/SharedTaskWait.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Shared::Document {
namespace contract_messages_test {

namespace {

using Types::Geometry::Rectangle2D;
using Types::Numerics::UDouble;

// The refusals of the document contract, their texts and arguments.
TEST(ContractMessagesTest, RefusalsSayWhatAndWhichArgument)
{
    // Two pages, so that the upper limit in the expected texts is 2 and page 3 is the first number
    // past the end.
    const auto document = Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792)});
    const auto page = document->GetPage(1);
    const PaperSize letter(UDouble(612), UDouble(792));
    const auto blank = Enumerations::PageOverlayMode::None;
    struct Case
    {
        const char* name;
        std::function<void()> call;
        // Null where the wording is not checked; the parameter name is compared in every row.
        const char* message;
        const char* parameter;
    };
    const Case cases[] = {
        {"page 0", [&] { document->GetPage(0); }, "Page 0 is not within range [1, 2]", "pageNumber"},
        {"page past the end", [&] { document->GetPage(3); }, "Page 3 is not within range [1, 2]", "pageNumber"},
        {"thumbnail past the end", [&] { Testing::Document::WaitForShared(document->RenderThumbnail(3, 10, 10, {})); },
         "pageNumber 3 > Pagecount 2", "pageNumber"},
        {"thumbnail width", [&] { Testing::Document::WaitForShared(page->RenderThumbnail(0, 10, false, false, {})); },
         "Must be greater than zero.", "width"},
        {"thumbnail height", [&] { Testing::Document::WaitForShared(page->RenderThumbnail(10, 0, false, false, {})); },
         "Must be greater than zero.", "height"},
        {"insert at page 0", [&] { document->CreatePages(PagesAddArgs(0, 1, letter, {}, blank, std::nullopt)); },
         "Must be greater than zero.", "startPage"},
        {"insert no pages", [&] { document->CreatePages(PagesAddArgs(1, 0, letter, {}, blank, std::nullopt)); },
         "Must be greater than zero.", "pageCount"},
        {"insert empty pages", [&] { document->CreatePages(PagesAddArgs(1, 1, PaperSize::Empty(), {}, blank, std::nullopt)); },
         "Page size cannot be empty.", "size"},
        {"miter limit", [] { Geometry::Elements::Path2D().SetMiterLimit(UDouble(0.9)); }, nullptr, "MiterLimit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ADD_FAILURE only records the failure and lets the loop go on, so one missing refusal
        // does not hide the later rows. An exception of another type is not caught here and ends
        // the test as failed.
        try {
            c.call();
            ADD_FAILURE() << "not refused";
        } catch (const Diagnostics::ArgumentException& error) {
            if (c.message) {
                EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            }
            EXPECT_EQ(error.ParamName(), QString::fromUtf8(c.parameter));
        }
    }
    EXPECT_EQ(document->PageCount(), 2u);
}

TEST(PaperSizeTest, StandardSheetsAreFoundEitherWayRound)
{
    struct Case
    {
        double width;
        double height;
        PageType type;
    };
    // A sheet matches in either orientation, 792 × 612 being Letter just as 612 × 792 is. Half a
    // point too much, 595.5 for A4's 595, already makes it Custom, as does a size of zero.
    for (const auto& c : {Case{612, 792, PageType::USLetter}, Case{792, 612, PageType::USLetter},
                          Case{612, 1008, PageType::USLegal}, Case{842, 595, PageType::A4},
                          Case{595.5, 842, PageType::Custom}, Case{0, 0, PageType::Custom}}) {
        SCOPED_TRACE(c.width);
        const PaperSize size(UDouble(c.width), UDouble(c.height));
        EXPECT_EQ(size.Type(), c.type);
        EXPECT_EQ(size, PaperSize(Types::Geometry::Dimensions(UDouble(c.width), UDouble(c.height))));
    }
}

} // namespace

} // namespace contract_messages_test
} // namespace Kestrova::Shared::Document
