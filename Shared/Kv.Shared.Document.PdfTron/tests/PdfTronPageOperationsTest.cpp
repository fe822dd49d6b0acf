// Creating, deleting, rotating and reordering pages, with the page cache
// and the page objects' numbers kept in step.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Geometry/Elements/VectorElementBase2D.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace pdf_tron_page_operations_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PagesAddArgs;
using Kestrova::Shared::Document::PagesDeleteArgs;
using Kestrova::Shared::Document::PagesDuplicateArgs;
using Kestrova::Shared::Document::PagesImportArgs;
using Kestrova::Shared::Document::PagesReorderArgs;
using Kestrova::Shared::Document::PagesRotateArgs;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Shared::Types::Numerics::UDouble;

// Runs page operations on small numbered documents and checks them from two sides: the page
// objects held in memory and the PDF that comes out when the document is saved. The test documents
// carry a text such as "Page3" on each page, so the order of the texts after saving shows where
// every page went. Page objects are fetched before an operation, and afterwards their numbers and
// LayoutChanged events show whether the document's page cache kept in step. Most operations are
// also tried with bad arguments, which must leave the page count as it was. The document counts
// pages from 1, while the underlying library and the vector of page objects count from 0.
struct Opened {
    std::shared_ptr<PdfTronDocument> document;
    std::vector<std::shared_ptr<PdfTronPage>> pages; // every page object, made up front
};

// Fetches every page object before the test changes anything, so an operation has live objects to
// renumber. Page n is at pages[n - 1] and stays there whatever its number becomes.
Opened Open(int count)
{
    Opened out;
    out.document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(NumberedPdf(count))));
    for (int i = 1; i <= count; ++i)
        out.pages.push_back(std::dynamic_pointer_cast<PdfTronPage>(out.document->GetPage(static_cast<std::uint32_t>(i))));
    return out;
}

// The document as written: page count by qpdf, each page's text by pdftotext.
struct Written {
    // Stays at -1 when qpdf is absent or fails, and the tests then leave out the page count check.
    int pages = -1;
    std::vector<std::string> texts;
};

// Saves the document into a scratch folder and reads it back with external tools, so the result
// does not depend on the code under test. The folder belongs to this call; only the count and the
// texts leave it.
Written Write(PdfTronDocument& document)
{
    Written out;
    kit_test::ScratchDir dir;
    const auto path = dir.file("out.pdf");
    const std::vector<unsigned char> bytes = document.TronDocument()->save_to_buffer();
    kit_test::write_file(path, std::string(bytes.begin(), bytes.end()));
    std::string npages;
    if (kit_test::have_qpdf() && kit_test::run_qpdf("--show-npages '" + path.string() + "'", &npages) == 0)
        out.pages = std::stoi(npages);
    // Goes by the library's own page count, so the texts are collected even without qpdf.
    for (int i = 1; i <= document.TronDocument()->page_count(); ++i) {
        const auto text = dir.file("p.txt");
        const std::string command = "pdftotext -q -f " + std::to_string(i) + " -l " + std::to_string(i) + " '" +
                                    path.string() + "' '" + text.string() + "'";
        // A failed extraction gives "?", which matches no expected text. An empty string would
        // pass for a blank page.
        std::string page = std::system(command.c_str()) == 0 ? kit_test::read_file(text) : std::string("?");
        // Removes the spaces, line ends and form feeds that the tool puts around the text, so that
        // a page reads as "Page3".
        std::erase_if(page, [](char c) { return c == '\n' || c == '\f' || c == ' '; });
        out.texts.push_back(page);
    }
    return out;
}

// Turns page numbers into the expected texts, with 0 standing for a blank page: 1, 0, 2 becomes
// "Page1", "", "Page2".
std::vector<std::string> Texts(std::initializer_list<int> numbers)
{
    std::vector<std::string> out;
    for (int n : numbers)
        out.push_back(n == 0 ? std::string() : "Page" + std::to_string(n));
    return out;
}

std::vector<std::uint32_t> Numbers(const std::vector<std::shared_ptr<PdfTronPage>>& pages)
{
    std::vector<std::uint32_t> out;
    for (const auto& page : pages)
        out.push_back(page->PageNumber());
    return out;
}

// The page numbers that pages report LayoutChanged with, in order.
struct LayoutLog {
    // The handlers keep a pointer to this object, so it must stay where it was made and not be
    // copied or moved while pages can still raise the event.
    explicit LayoutLog(const std::vector<std::shared_ptr<PdfTronPage>>& pages)
    {
        for (const auto& page : pages)
            connections.push_back(page->LayoutChanged.Subscribe(
                [this](const std::shared_ptr<Kestrova::Shared::Document::IPage>& p) { numbers.push_back(p->PageNumber()); }));
    }
    // Declared before the connections and therefore destroyed after them, so the list outlives the
    // subscriptions that write to it.
    std::vector<std::uint32_t> numbers;
    std::vector<Kestrova::Shared::Types::Framework::EventConnection> connections;
};

// The cache's invariant: the page object at p reports p.
void ExpectCacheInStep(PdfTronDocument& document)
{
    // Asks for every page by number, so a cache entry left at its old place shows up as a page
    // that reports another number.
    for (std::uint32_t p = 1; p <= document.PageCount(); ++p)
        EXPECT_EQ(document.GetPage(p)->PageNumber(), p);
    // The cache's count must also match the library's, or pages would have been added or removed
    // on one side only.
    EXPECT_EQ(document.PageCount(), static_cast<std::uint32_t>(document.TronDocument()->page_count()));
}

TEST(PdfTronPageOperationsTest, CreatingPagesMovesAndNotifiesTheFollowingOnes)
{
    Opened doc = Open(5);
    std::vector<std::uint32_t> notified;
    std::vector<Kestrova::Shared::Types::Framework::EventConnection> connections;
    // The handler reads the number at the moment of the event, so the test also proves that pages
    // are renumbered before they notify.
    for (const auto& page : doc.pages)
        connections.push_back(page->LayoutChanged.Subscribe(
            [&notified](const std::shared_ptr<Kestrova::Shared::Document::IPage>& p) { notified.push_back(p->PageNumber()); }));
    int layouts = 0;
    auto layout = doc.document->DocLayoutModified.Subscribe([&] { ++layouts; });
    // Two pages go in before page 3, so the former pages 3, 4 and 5 become 5, 6 and 7, while 1 and
    // 2 keep their numbers and stay silent.
    doc.document->CreatePages(PagesAddArgs(3, 2, PaperSize(UDouble(300), UDouble(400)), Kestrova::Shared::Types::Color::ColorComponents(255, 255, 255, 255),
                                           Kestrova::Shared::Document::Enumerations::PageOverlayMode{}));
    EXPECT_EQ(Numbers(doc.pages), (std::vector<std::uint32_t>{1, 2, 5, 6, 7}));
    EXPECT_EQ(notified, (std::vector<std::uint32_t>{5, 6, 7}));
    // One event for the whole call, not one for each new page.
    EXPECT_EQ(layouts, 1);
    ExpectCacheInStep(*doc.document);
    EXPECT_EQ(doc.document->GetPage(3)->Bounds(), Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 300, 400));
    const Written written = Write(*doc.document);
    if (written.pages >= 0) {
        EXPECT_EQ(written.pages, 7);
    }
    // The two blanks are the new pages, at the places 3 and 4.
    EXPECT_EQ(written.texts, Texts({1, 2, 0, 0, 3, 4, 5}));
}

// Empty contents mean that nothing may be painted.
struct BackgroundCase {
    const char* name;
    Kestrova::Shared::Types::Color::ColorComponents colour;
    const char* contents;
};

class PdfTronPageBackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(PdfTronPageBackgroundTest, PaintsOnlyAVisibleNonWhiteColour)
{
    Opened doc = Open(1);
    // Position 2 in a document of one page is one past the end, which appends.
    doc.document->CreatePages(PagesAddArgs(2, 1, PaperSize(UDouble(100), UDouble(50)), GetParam().colour,
                                           Kestrova::Shared::Document::Enumerations::PageOverlayMode{}));
    // The library counts from 0, so page(1) is the new second page, the same one that
    // GetPageDetails(2) reads below.
    const kit::Obj contents = doc.document->TronDocument()->page(1).object().get("Contents");
    // A page without painting may have no content stream at all, which counts as empty contents.
    const std::vector<unsigned char> bytes = contents.is_stream() ? contents.stream_bytes() : std::vector<unsigned char>{};
    // The fill is enclosed in q and Q, so its colour does not carry over into whatever is drawn on
    // the page later.
    const std::string expected = *GetParam().contents ? std::string("q\n") + GetParam().contents + "\nQ\n" : "";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    if (*GetParam().contents) {
        // Closes the circle: 204 / 255 is written as 0.8000, and 0.8 * 255 reads back as 204.
        EXPECT_EQ(doc.document->GetPageDetails(2).PageColour, GetParam().colour);
    }
}

// White is left out because the paper is white anyway, and alpha 0 because nothing would be seen,
// whatever the other components are.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTronPageBackgroundTest,
    ::testing::Values(
        BackgroundCase{"OpaqueWhite", Kestrova::Shared::Types::Color::ColorComponents(255, 255, 255, 255), ""},
        BackgroundCase{"Transparent", Kestrova::Shared::Types::Color::ColorComponents(10, 20, 30, 0), ""},
        BackgroundCase{"LightGrey", Kestrova::Shared::Types::Color::ColorComponents(204, 204, 204, 255),
                       "0.8000 0.8000 0.8000 rg 0 0 100.0000 50.0000 re f"}),
    [](const auto& info) { return std::string(info.param.name); });

// A template pattern is drawn on every new page as the page's own paths, so
// the page details read its ruled lines back; a kind content cannot hold
// fails before any page moves.
TEST(PdfTronPageOperationsTest, NewPagesCarryTheirBackgroundPattern)
{
    using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
    Opened doc = Open(1);
    const PaperSize letter(UDouble(612), UDouble(792));
    // The pattern comes from the overlay mode and the paper size given here, and the test takes
    // its expected path count from these same arguments.
    const PagesAddArgs lined(1, 2, letter, Kestrova::Shared::Types::Color::ColorComponents(255, 255, 255, 255),
                             PageOverlayMode::Notebook);
    ASSERT_TRUE(lined.BackgroundPattern());
    qsizetype paths = 0;
    // Only paths are counted, because they alone can come back as ruled lines. Empty pointers are
    // passed over.
    for (const auto& element : *lined.BackgroundPattern())
        paths += element && element->Type() == Kestrova::Shared::Document::Geometry::Elements::VectorElementType::Path;
    // Makes sure the comparison below is about real lines; with no paths it would hold for a blank
    // page too.
    ASSERT_GT(paths, 1);
    doc.document->CreatePages(lined);
    ExpectCacheInStep(*doc.document);
    // Two pages went in at the front, so the only original page is now the third.
    EXPECT_EQ(doc.pages[0]->PageNumber(), 3u);
    for (std::int32_t p : {1, 2}) {
        const auto details = doc.document->GetPageDetails(p);
        EXPECT_EQ(details.PageColour, Kestrova::Shared::Types::Color::ColorComponents(255, 255, 255, 255)) << p;
        // The page details stop after a hundred elements, so a denser pattern is expected to
        // report exactly 100.
        EXPECT_EQ(details.PageRuledLinesAsMiniLanguage.size(), std::min<qsizetype>(paths, 100)) << p;
        for (const QString& line : details.PageRuledLinesAsMiniLanguage)
            EXPECT_TRUE(line.startsWith('M')) << line.toStdString();
    }
    // The pattern is drawn anew on each page, and drawing it for the first must not shift or use
    // it up for the second.
    EXPECT_EQ(doc.document->GetPageDetails(1).PageRuledLinesAsMiniLanguage,
              doc.document->GetPageDetails(2).PageRuledLinesAsMiniLanguage);
    if (kit_test::have_qpdf()) {
        const Written written = Write(*doc.document);
        EXPECT_EQ(written.pages, 3);
    }

    // The least an element needs to be accepted into a pattern: it reports an unknown type and
    // empty bounds, and a transform merely copies it.
    class Picture final
        : public Kestrova::Shared::Document::Geometry::Elements::VectorElementBase2D<Picture>
    {
    public:
        Kestrova::Shared::Document::Geometry::Elements::VectorElementType Type() const override
        {
            return Kestrova::Shared::Document::Geometry::Elements::VectorElementType::Unknown;
        }
        std::shared_ptr<Picture> CloneTyped() const override { return std::make_shared<Picture>(*this); }
        std::shared_ptr<Picture> CloneTyped(const Kestrova::Shared::Types::Geometry::Matrix2D&) const override
        {
            return CloneTyped();
        }
        Kestrova::Shared::Types::Geometry::Rectangle2D ComputeBounds() const override { return {}; }
    };
    PagesAddArgs::Pattern withPicture = *lined.BackgroundPattern();
    // Put behind the valid paths, so code that only noticed it while drawing would already have
    // begun on a page.
    withPicture.append(std::make_shared<Picture>());
    EXPECT_THROW(doc.document->CreatePages(PagesAddArgs(1, 1, letter, {}, PageOverlayMode::None, withPicture)),
                 Kestrova::Shared::Diagnostics::NotSupportedException);
    // Still the three pages from before. The refused call asked for a page at the front, so a late
    // failure would have pushed the original page to 4.
    EXPECT_EQ(doc.document->PageCount(), 3u);
    EXPECT_EQ(doc.pages[0]->PageNumber(), 3u);
}

TEST(PdfTronPageOperationsTest, CreatingPagesRefusesBadArguments)
{
    Opened doc = Open(2);
    const auto overlay = Kestrova::Shared::Document::Enumerations::PageOverlayMode{};
    EXPECT_THROW(doc.document->CreatePages(PagesAddArgs(0, 1, PaperSize(UDouble(10), UDouble(10)), {}, overlay)),
                 ArgumentException);
    EXPECT_THROW(doc.document->CreatePages(PagesAddArgs(1, 0, PaperSize(UDouble(10), UDouble(10)), {}, overlay)),
                 ArgumentException);
    // Caught by hand, since EXPECT_THROW cannot look at the message and the parameter name.
    try {
        doc.document->CreatePages(PagesAddArgs(1, 1, PaperSize(UDouble(0), UDouble(10)), {}, overlay));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Page size cannot be empty.");
        EXPECT_EQ(error.ParamName(), "size");
    }
    // With two pages the last place to insert at is 3, which appends; 4 would leave a gap.
    EXPECT_THROW(doc.document->CreatePages(PagesAddArgs(4, 1, PaperSize(UDouble(10), UDouble(10)), {}, overlay)),
                 ArgumentOutOfRangeException);
    // After four refused calls the page objects still carry their first numbers.
    EXPECT_EQ(Numbers(doc.pages), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(doc.document->PageCount(), 2u);
}

// The texts give the whole document after the call, originals and copies together.
struct DuplicateCase {
    const char* name;
    QList<std::uint32_t> numbers;
    std::uint32_t before;
    std::vector<std::string> texts;
};

class PdfTronDuplicatePagesTest : public ::testing::TestWithParam<DuplicateCase> {};

// The copies go in by ascending page number, however the list is ordered, and they follow each
// other without gaps.
TEST_P(PdfTronDuplicatePagesTest, InsertsCopiesInAscendingOrder)
{
    Opened doc = Open(5);
    doc.document->DuplicatePages(PagesDuplicateArgs(GetParam().numbers, GetParam().before));
    ExpectCacheInStep(*doc.document);
    const Written written = Write(*doc.document);
    if (written.pages >= 0) {
        EXPECT_EQ(written.pages, static_cast<int>(GetParam().texts.size()));
    }
    EXPECT_EQ(written.texts, GetParam().texts);
}

// A target past the end appends and a target of 0 inserts at the front, so neither is an error.
// With {1, 3} before page 2 the copies stand between the old pages 1 and 2, giving 1, 1, 3, 2, 3,
// 4, 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTronDuplicatePagesTest,
    ::testing::Values(DuplicateCase{"AppendedPastTheEnd", {4, 2}, 99, Texts({1, 2, 3, 4, 5, 2, 4})},
                      DuplicateCase{"BeforeAPage", {1, 3}, 2, Texts({1, 1, 3, 2, 3, 4, 5})},
                      DuplicateCase{"AtTheFront", {5}, 0, Texts({5, 1, 2, 3, 4, 5})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfTronPageOperationsTest, DuplicatingRenumbersTheFollowingPagesAndRefusesBadNumbers)
{
    Opened doc = Open(3);
    doc.document->DuplicatePages(PagesDuplicateArgs({1}, 2));
    // The copy takes number 2, so the former pages 2 and 3 move on to 3 and 4.
    EXPECT_EQ(Numbers(doc.pages), (std::vector<std::uint32_t>{1, 3, 4}));
    // The copy needs a page object of its own; sharing the one of page 1 would give one object two
    // numbers.
    EXPECT_NE(doc.document->GetPage(2), doc.pages[0]);
    // An empty list is refused here, unlike in DeletePages, where it does nothing.
    EXPECT_THROW(doc.document->DuplicatePages(PagesDuplicateArgs({}, 1)), ArgumentOutOfRangeException);
    EXPECT_THROW(doc.document->DuplicatePages(PagesDuplicateArgs({7}, 1)), ArgumentOutOfRangeException);
    EXPECT_EQ(doc.document->PageCount(), 4u);
}

TEST(PdfTronPageOperationsTest, ImportsPagesOfAnotherDocument)
{
    Opened doc = Open(3);
    Opened source = Open(2);
    // The pages are taken in the order listed, not sorted as when duplicating: source page 2 comes
    // first, then 1, both before the target's page 2.
    doc.document->ImportPages(PagesImportArgs(2, 0, {2, 1}, source.document));
    EXPECT_EQ(Numbers(doc.pages), (std::vector<std::uint32_t>{1, 4, 5}));
    ExpectCacheInStep(*doc.document);
    const Written written = Write(*doc.document);
    if (written.pages >= 0) {
        EXPECT_EQ(written.pages, 5);
    }
    // The second and third texts come from the source; a sorted import would have given 1, 1, 2,
    // 2, 3.
    EXPECT_EQ(written.texts, Texts({1, 2, 1, 2, 3}));
    EXPECT_EQ(source.document->PageCount(), 2u) << "the source stays as it was";
}

TEST(PdfTronPageOperationsTest, ImportingRefusesAForeignSourceAndBadNumbers)
{
    Opened doc = Open(2);
    // A document of another implementation has no underlying PDF to copy pages from, so its type
    // is checked and named in the message.
    auto foreign = Kestrova::Testing::Document::MemoryDocument::Create({Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 10, 10)});
    try {
        doc.document->ImportPages(PagesImportArgs(1, 0, {1}, foreign));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_TRUE(error.Message().startsWith("source must be of type PdfTronDocument"));
        EXPECT_EQ(error.ParamName(), "source");
    }
    Opened source = Open(1);
    // Each call breaks one rule: a page the source lacks, a position past the end of the target,
    // and the target given as its own source.
    EXPECT_THROW(doc.document->ImportPages(PagesImportArgs(1, 0, {2}, source.document)), ArgumentOutOfRangeException);
    EXPECT_THROW(doc.document->ImportPages(PagesImportArgs(4, 0, {1}, source.document)), ArgumentOutOfRangeException);
    EXPECT_THROW(doc.document->ImportPages(PagesImportArgs(1, 0, {1}, doc.document)), ArgumentException);
    EXPECT_EQ(doc.document->PageCount(), 2u);
}

struct DeleteCase {
    const char* name;
    QList<std::uint32_t> numbers;
    std::vector<std::string> texts;
};

class PdfTronDeletePagesTest : public ::testing::TestWithParam<DeleteCase> {};

// The numbers mean the pages as they stood before the call. Deleting one by one without regard to
// the shift would remove the wrong pages.
TEST_P(PdfTronDeletePagesTest, RemovesThePagesNamedOnce)
{
    Opened doc = Open(5);
    doc.document->DeletePages(PagesDeleteArgs(GetParam().numbers));
    ExpectCacheInStep(*doc.document);
    const Written written = Write(*doc.document);
    if (written.pages >= 0) {
        EXPECT_EQ(written.pages, static_cast<int>(GetParam().texts.size()));
    }
    EXPECT_EQ(written.texts, GetParam().texts);
}

// {2, 2} must take away one page. Acting on it twice would also delete the former page 3, which by
// then has become page 2.
INSTANTIATE_TEST_SUITE_P(Cases, PdfTronDeletePagesTest,
                         ::testing::Values(DeleteCase{"Ascending", {2, 4}, Texts({1, 3, 5})},
                                           DeleteCase{"AnyOrder", {4, 2}, Texts({1, 3, 5})},
                                           DeleteCase{"Twice", {2, 2}, Texts({1, 3, 4, 5})},
                                           DeleteCase{"None", {}, Texts({1, 2, 3, 4, 5})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfTronPageOperationsTest, DeletingRenumbersTheRestAndRefusesBadNumbers)
{
    Opened doc = Open(5);
    // Subscribed before the deletion, so it records every page that reports a change.
    LayoutLog log(doc.pages);
    doc.document->DeletePages(PagesDeleteArgs({4, 2}));
    EXPECT_EQ(doc.pages[4]->PageNumber(), 3u) << "former page 5";
    EXPECT_EQ(doc.pages[2]->PageNumber(), 2u) << "former page 3";
    // Page 1 keeps its number and stays silent. The former pages 3 and 5 report their new numbers
    // 2 and 3.
    EXPECT_EQ(log.numbers, (std::vector<std::uint32_t>{2, 3})) << "the renumbered pages only";
    // Page 1 exists and 9 does not, so the list has to be checked as a whole before the first page
    // is removed.
    EXPECT_THROW(doc.document->DeletePages(PagesDeleteArgs({1, 9})), ArgumentOutOfRangeException);
    EXPECT_THROW(doc.document->DeletePages(PagesDeleteArgs({0})), ArgumentOutOfRangeException);
    EXPECT_EQ(doc.document->PageCount(), 3u) << "nothing deleted by a refused call";
}

// Unlike deleting, rotating does not throw for 0 or 9; it turns the pages that exist and passes
// over the rest.
TEST(PdfTronPageOperationsTest, RotatingSkipsNumbersOutsideTheDocument)
{
    Opened doc = Open(5);
    doc.document->RotatePages(PagesRotateArgs({0, 1, 9}, PageRotation::Clockwise90, RotationDirection::Clockwise));
    EXPECT_EQ(doc.pages[0]->Rotation(), PageRotation::Clockwise90);
    for (std::size_t i = 1; i < doc.pages.size(); ++i)
        EXPECT_EQ(doc.pages[i]->Rotation(), PageRotation::None);
    // The library's page 0 is page 1 of the document, so the rotation has reached the PDF object
    // and not only the page object.
    EXPECT_EQ(doc.document->TronDocument()->page(0).rotation(), 90);
}

// The first list names the places to fill, the second the old page numbers that go there in that
// order. {2, 3} with {3, 2} therefore swaps the last two pages of three.
struct ReorderCase {
    const char* name;
    QList<std::uint32_t> before;
    QList<std::uint32_t> after;
    std::vector<std::string> texts; // empty: refused
};

class PdfTronReorderPagesTest : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(PdfTronReorderPagesTest, MovesTheRangeOrRefusesIt)
{
    const ReorderCase& c = GetParam();
    Opened doc = Open(3);
    // The refused cases run on a document of their own, and the saved file is compared too, so a
    // reorder that failed halfway would show.
    if (c.texts.empty()) {
        try {
            doc.document->ReorderPages(PagesReorderArgs(c.before, c.after));
            ADD_FAILURE() << "no error";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.Message(), "Invalid PagesReorderArgs");
        }
        EXPECT_EQ(Write(*doc.document).texts, Texts({1, 2, 3})) << "unchanged";
        return;
    }
    LayoutLog log(doc.pages);
    doc.document->ReorderPages(PagesReorderArgs(c.before, c.after));
    ExpectCacheInStep(*doc.document);
    // The page objects handed out travel with their pages, and the range says so.
    const std::uint32_t first = *std::min_element(c.before.begin(), c.before.end());
    // Place first + j must hold the very object made for page after[j], and the vector counts from
    // 0. For {3, 1, 2} and j = 0, page 1 has to be pages[2].
    for (qsizetype j = 0; j < c.after.size(); ++j)
        EXPECT_EQ(doc.document->GetPage(first + static_cast<std::uint32_t>(j)), doc.pages[c.after[j] - 1]);
    // Sorted, as the order in which the pages report is not part of what is tested, only that
    // every page of the range reports once and no other does.
    std::sort(log.numbers.begin(), log.numbers.end());
    std::vector<std::uint32_t> range(c.before.begin(), c.before.end());
    std::sort(range.begin(), range.end());
    // This also holds when the order stays the same: {1, 2} to {1, 2} still makes both pages
    // report.
    EXPECT_EQ(log.numbers, range);
    const Written written = Write(*doc.document);
    if (written.pages >= 0) {
        EXPECT_EQ(written.pages, 3);
    }
    EXPECT_EQ(written.texts, c.texts);
}

// A valid request names one unbroken range of existing pages and lists the same pages again in the
// second list. Each refused row breaks this in its own way: differing lengths, a different lowest
// page, page 4 of 3, a page given twice, and a range of 1 and 3 that leaves out 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTronReorderPagesTest,
    ::testing::Values(ReorderCase{"EveryPage", {1, 2, 3}, {3, 1, 2}, Texts({3, 1, 2})},
                      ReorderCase{"APartOfThem", {2, 3}, {3, 2}, Texts({1, 3, 2})},
                      ReorderCase{"Unchanged", {1, 2}, {1, 2}, Texts({1, 2, 3})},
                      ReorderCase{"CountsDiffer", {1, 2, 3}, {2, 1}, {}},
                      ReorderCase{"MinimaDiffer", {1, 2}, {2, 3}, {}},
                      ReorderCase{"BeyondTheLastPage", {3, 4}, {4, 3}, {}},
                      ReorderCase{"PageGivenTwice", {1, 2, 3}, {1, 1, 3}, {}},
                      ReorderCase{"NotContiguous", {1, 3}, {3, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Moving every page at once leaves none in place, so a helper page would be the likely remnant.
// The count shows an extra page, and the bounds show one that took the place of a real page with
// another size.
TEST(PdfTronPageOperationsTest, ReorderingEveryPageLeavesNoTemporaryPage)
{
    Opened doc = Open(3);
    doc.document->ReorderPages(PagesReorderArgs({1, 2, 3}, {3, 1, 2}));
    EXPECT_EQ(doc.document->PageCount(), 3u);
    for (std::uint32_t p = 1; p <= 3; ++p)
        EXPECT_EQ(doc.document->GetPage(p)->Bounds(), Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
}

} // namespace

} // namespace pdf_tron_page_operations_test
