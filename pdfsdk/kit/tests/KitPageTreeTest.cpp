/*
 * Exercises the page tree operations: inserting, removing, duplicating and importing pages. Order
 * is read back through numbers, which follows pages by object number within a document, or through
 * widths, which recognises imported pages by their media box. Copies are also checked for their
 * links, since a copied annotation has to point at its own page and popup rather than at the
 * originals. Refused calls must throw kit::Error.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"
#include "kit_page_tree.h"

#include <gtest/gtest.h>

namespace kit_page_tree_test {

namespace {

// A page keeps its object number when it moves, so the list shows the order even among pages that
// look alike.
std::vector<int> numbers(const kit::Document& doc)
{
    std::vector<int> out;
    for (int i = 0; i < doc.page_count(); ++i)
        out.push_back(doc.page(i).object().object_number());
    return out;
}

TEST(KitPageTreeTest, InsertsRemovesAndMovesPages)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(3)));
    const std::vector<int> before = numbers(doc);
    const kit::Page blank = kit::insert_blank_page(doc, 1, kit::Rect{0, 0, 100, 50});
    EXPECT_EQ(doc.page_count(), 4);
    EXPECT_EQ(doc.page(1).box(kit::Box::Media), (kit::Rect{0, 0, 100, 50}));
    EXPECT_EQ(doc.page(1).object().object_number(), blank.object().object_number());

    // Move the last page to the front: remove it, insert its dictionary again.
    const kit::Page last = doc.page(3);
    kit::remove_page(doc, 3);
    kit::insert_page(doc, 0, last);
    EXPECT_EQ(numbers(doc), (std::vector<int>{before[2], before[0], blank.object().object_number(), before[1]}));

    // An index equal to the page count is the last one accepted.
    const kit::Page filled = kit::insert_blank_page(doc, doc.page_count(), kit::Rect{0, 0, 10, 10}, "0 0 1 rg 0 0 10 10 re f");
    EXPECT_EQ(doc.page_count(), 5) << "page_count appends";
    const std::vector<unsigned char> bytes = filled.object().get("Contents").stream_bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0 0 1 rg 0 0 10 10 re f");
}

TEST(KitPageTreeTest, RefusesBadIndicesBoxesAndForeignPages)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(2)));
    kit::Document other = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    // With two pages, insertion accepts 0 to 2 and removal 0 to 1, so 3 here and 2 below are the
    // first values past the end.
    EXPECT_THROW(kit::insert_blank_page(doc, 3, kit::Rect{0, 0, 10, 10}), kit::Error);
    EXPECT_THROW(kit::insert_blank_page(doc, -1, kit::Rect{0, 0, 10, 10}), kit::Error);
    EXPECT_THROW(kit::insert_blank_page(doc, 0, kit::Rect{0, 0, 0, 10}), kit::Error);
    EXPECT_THROW(kit::remove_page(doc, 2), kit::Error);
    EXPECT_THROW(kit::insert_page(doc, 0, other.page(0)), kit::Error);
    // A refused insertion or removal must leave the page count as it was.
    EXPECT_EQ(doc.page_count(), 2);
}

} // namespace

namespace {

// One page with two annotations: a text note and its popup.
std::string annotated_pdf()
{
    // The note and its popup refer to each other through /Popup and /Parent, and both to the page
    // through /P; these are the links a copy has to redirect. /MediaBox is on the tree node, so
    // the page only inherits it.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 200] >>",
        "<< /Type /Page /Parent 2 0 R /Annots [4 0 R 5 0 R] >>",
        "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (original) /P 3 0 R /Popup 5 0 R >>",
        "<< /Type /Annot /Subtype /Popup /Rect [40 10 140 60] /Parent 4 0 R /P 3 0 R >>",
    });
}

TEST(KitPageTreeTest, ADuplicateOwnsCopiesOfItsAnnotations)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(annotated_pdf()));
    // Copies page 0 to position 1.
    const kit::Page copy = kit::duplicate_page(doc, 0, 1);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.page(1).box(kit::Box::Media), (kit::Rect{0, 0, 300, 200})) << "inherited box kept";
    const kit::Obj original = doc.page(0).object().get("Annots");
    const kit::Obj copied = doc.page(1).object().get("Annots");
    ASSERT_EQ(copied.size(), 2);
    EXPECT_NE(copied.at(0).object_number(), original.at(0).object_number());
    // /P must name the new page; the original's number here would mean the link was copied
    // unchanged.
    EXPECT_EQ(copied.at(0).get("P").object_number(), copy.object().object_number());
    EXPECT_EQ(copied.at(0).get("Popup").object_number(), copied.at(1).object_number()) << "popup link follows";
    EXPECT_EQ(copied.at(1).get("Parent").object_number(), copied.at(0).object_number());

    // Editing the copy shows whether the dictionaries are separate: a shared one would change the
    // original's text too.
    copied.at(0).put("Contents", doc.new_text("edited"));
    EXPECT_EQ(original.at(0).get("Contents").to_text(), "original");
    EXPECT_EQ(copied.at(0).get("Contents").to_text(), "edited");
    EXPECT_THROW(kit::duplicate_page(doc, 2, 0), kit::Error);
}

} // namespace

namespace {

TEST(KitPageTreeTest, ImportsPagesWithTheirAnnotations)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(2)));
    const kit::Document source = kit::Document::open_bytes(kit_test::to_bytes(annotated_pdf()));
    // Taken before the import to bound its growth: two copies of a page with two annotations make
    // 2 x 3 = 6 objects, and the limit below allows two more.
    const int objects = doc.object_count();
    // The same source page is listed twice and must arrive as two pages, at 1 and 2.
    EXPECT_EQ(kit::import_pages(doc, 1, source, {0, 0}), 2);
    ASSERT_EQ(doc.page_count(), 4);
    EXPECT_EQ(doc.page(1).box(kit::Box::Media), (kit::Rect{0, 0, 300, 200}));
    // The second copy is examined: its links must lead to its own page and annotations, not to
    // those of the first copy.
    const kit::Obj annots = doc.page(2).object().get("Annots");
    ASSERT_EQ(annots.size(), 2);
    EXPECT_EQ(annots.at(0).get("Contents").to_text(), "original");
    EXPECT_EQ(annots.at(0).get("P").object_number(), doc.page(2).object().object_number());
    EXPECT_EQ(annots.at(0).get("Popup").object_number(), annots.at(1).object_number());
    EXPECT_EQ(annots.at(1).get("Parent").object_number(), annots.at(0).object_number());
    // Two pages, each with two annotations: no stray copy of the source tree.
    EXPECT_LE(doc.object_count() - objects, 6 + 2);
    EXPECT_EQ(source.page_count(), 1);
    // Refused in turn: a page the source lacks, a position beyond the end, and a document
    // importing from itself.
    EXPECT_THROW(kit::import_pages(doc, 0, source, {1}), kit::Error);
    EXPECT_THROW(kit::import_pages(doc, 9, source, {0}), kit::Error);
    EXPECT_THROW(kit::import_pages(doc, 0, doc, {0}), kit::Error);
}

} // namespace

namespace {

// Pages 1 and 2 under one node, page 3 under another; widths 1, 2, 3.
std::string nested_pdf()
{
    // Objects 3 and 4 are the inner nodes, whose counts of 2 and 1 add up to the root's 3. Pages 5
    // and 6 hang under the first and page 7 under the second.
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 >>",
         "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 >>",
         "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 1 10] >>", "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 2 10] >>",
         "<< /Type /Page /Parent 4 0 R /MediaBox [0 0 3 10] >>"});
}

// Identifies pages by media box width, which an import keeps, whereas object numbers belong to one
// document.
std::vector<int> widths(const kit::Document& doc)
{
    std::vector<int> out;
    for (int i = 0; i < doc.page_count(); ++i)
        out.push_back(static_cast<int>(doc.page(i).box(kit::Box::Media).x2));
    return out;
}

TEST(KitPageTreeTest, ImportedPagesLandInOrderAnywhereInTheTree)
{
    const kit::Document source = kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 101 10] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 102 10] >>"})));
    struct Case {
        int at;
        std::vector<int> expected;
    };
    // Position 1 falls inside the first inner node, 2 on the border between the two nodes, and 3
    // at the end of the tree.
    const Case cases[] = {
        {0, {101, 102, 1, 2, 3}},
        {1, {1, 101, 102, 2, 3}},
        {2, {1, 2, 101, 102, 3}},
        {3, {1, 2, 3, 101, 102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(nested_pdf()));
        EXPECT_EQ(kit::import_pages(doc, c.at, source, {0, 1}), 2);
        EXPECT_EQ(widths(doc), c.expected);
        for (int i = 0; i < doc.page_count(); ++i) {
            // Every node on the way up counts the page.
            kit::Obj node = doc.page(i).object().get("Parent");
            int counted = 0;
            // Climbs /Parent until it is null, after the root. /Count is the number of pages below
            // a node and /Kids its direct children, none of them empty here, so a count below the
            // number of kids means a node was not updated.
            for (; !node.is_null(); node = node.get("Parent")) {
                ++counted;
                EXPECT_GE(node.get("Count").to_int(), node.get("Kids").size());
            }
            // Without a /Parent the loop would not run and would check nothing.
            EXPECT_GE(counted, 1);
        }
        // Three pages of its own plus the two imported.
        EXPECT_EQ(doc.object(1).get("Pages").get("Count").to_int(), 5);
    }
    // A new document has no page to insert next to. The index list's order and repeats are kept:
    // 1, 0, 1 gives widths 102, 101, 102.
    kit::Document empty = kit::Document::create();
    EXPECT_EQ(kit::import_pages(empty, 0, source, {1, 0, 1}), 3);
    EXPECT_EQ(widths(empty), (std::vector<int>{102, 101, 102}));
}

} // namespace

} // namespace kit_page_tree_test
