// Page tree edits through the flat interface: create, insert from another
// document, delete, move, page index of a page dictionary; the page table
// and the events that go with them; saved results pass qpdf's check.
#include "PdfDocTestSupport.h"
#include "PdfTestDump.h"

#include "document/pdf_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdf_page_tree_test {

namespace {

using namespace kv_test;

// Checks page tree edits by building small documents, running one edit and comparing page order,
// object numbers, error codes, events or a full dump. These helpers turn a page index into its
// dictionary and object number, so tests can tell a shared object from a copy. The dictionary is
// used after its page is released and so is good only while the document stays open. A page a test
// holds across an edit shows whether the page table followed the tree, and each acquire needs its
// own release before the document is closed.
PdsDictionary* page_dict(PdfDoc* doc, int index)
{
    PdfPage* page = PdfDocAcquirePage(doc, index);
    PdsDictionary* dict = PdfPageGetObject(page);
    PdfPageRelease(page);
    return dict;
}

int id_of(PdsObject* object)
{
    return object ? PdsObjectGetId(object) : -1;
}

// The number of the indirect object a page's key refers to.
int page_ref(PdfDoc* doc, int index, const char16_t* key)
{
    return id_of(PdsDictionaryGet(page_dict(doc, index), key));
}

// Catalog 1, root node 2 over nodes 3 (pages A, B: 4, 5) and 6 (C, D: 7, 8).
std::string two_level_pdf()
{
    // The boxes sit on nodes 3 and 6 and not on the root, so a page finds one only through the
    // node its /Parent names.
    return make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 4 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /MediaBox [0 0 300 300] >>",
        "<< /Type /Page /Parent 3 0 R /Label (A) >>",
        "<< /Type /Page /Parent 3 0 R /Label (B) >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 8 0 R] /Count 2 /MediaBox [0 0 300 300] >>",
        "<< /Type /Page /Parent 6 0 R /Label (C) >>",
        "<< /Type /Page /Parent 6 0 R /Label (D) >>",
    });
}

class PdfPageTreeTest : public testing::Test {
protected:
    TempDir dir;
};

// The count at open reads every /Kids entry as MuPDF does, whether the
// entry's text shows a page at once or has to be parsed; each page then
// loads as the one at its place in /Kids.
TEST_F(PdfPageTreeTest, TheCountAtOpenReadsEveryKidAsAPageOrNode)
{
    // One file and the result expected of it. The length of ids has to equal pages, because the
    // loop below uses one to index the other.
    struct Case {
        const char* name;
        std::vector<std::string> objects; // catalog 1, root node 2, then the rest
        int pages;
        std::vector<int> ids; // the page dictionaries in page order
    };
    const std::string catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    // Enough kids that many texts cross the edges of the blocks the file
    // is read in: pages 3 to 3002 in file order, then a node over two more.
    std::vector<std::string> many = {catalog, ""};
    std::string many_kids;
    std::vector<int> many_ids;
    // Objects are numbered from 1 in list order, so the vector's third entry is object 3. The loop
    // adds 3000 pages, 3 to 3002, which makes the node that follows object 3003 and its two pages
    // 3004 and 3005.
    for (int id = 3; id < 3003; ++id) {
        many.push_back("<< /Type /Page /Parent 2 0 R >>");
        many_kids += std::to_string(id) + " 0 R ";
        many_ids.push_back(id);
    }
    many.push_back("<< /Type /Pages /Parent 2 0 R /Kids [3004 0 R 3005 0 R] /Count 1 >>");
    many.push_back("<< /Type /Page /Parent 3003 0 R >>");
    many.push_back("<< /Type /Page /Parent 3003 0 R >>");
    // Filled in last, once the list of kids is complete. Both counts are wrong on purpose: the
    // node says 1 and has 2 pages, the root says 3001 where 3000 + 2 is 3002. The expected number
    // comes from the kids.
    many[1] = "<< /Type /Pages /Kids [" + many_kids + "3003 0 R] /Count 3001 >>";
    many_ids.push_back(3004);
    many_ids.push_back(3005);
    // The kids decide, not /Count: a count of 7 over two pages gives 2. A kid of type /PageX still
    // counts as a page, while a bare number and a reference to a missing object do not. A /Pages
    // kid adds its own pages in its place, so kids 3 and 4, with 5 and 6 under node 4, give 3, 5,
    // 6.
    const Case cases[] = {
        {"many kids read across blocks", many, 3002, many_ids},
        {"kids against file order",
         {catalog, "<< /Type /Pages /Kids [5 0 R 3 0 R 4 0 R] /Count 3 >>", "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>"},
         3,
         {5, 3, 4}},
        {"next key without a space",
         {catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<</Type/Page/Parent 2 0 R>>"},
         1,
         {3}},
        {"type after other keys",
         {catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Parent 2 0 R /Type /Page >>"},
         1,
         {3}},
        {"a longer type name",
         {catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", "<< /Type /PageX /Parent 2 0 R >>",
          "<< /Type /Page /Parent 2 0 R >>"},
         2,
         {3, 4}},
        {"a count too large",
         {catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 7 >>", "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Page /Parent 2 0 R >>"},
         2,
         {3, 4}},
        {"a node among pages",
         {catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R >>",
          "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 >>", "<< /Type /Page /Parent 4 0 R >>",
          "<< /Type /Page /Parent 4 0 R >>"},
         3,
         {3, 5, 6}},
        {"a number and a missing object",
         {catalog, "<< /Type /Pages /Kids [3 0 R 4 0 R 9 0 R] /Count 3 >>", "<< /Type /Page /Parent 2 0 R >>", "42"},
         1,
         {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfDoc* doc = open_bytes(make_pdf(c.objects));
        ASSERT_NE(doc, nullptr);
        // Stops the test on a wrong count, since the loop would otherwise ask for pages that do
        // not exist.
        ASSERT_EQ(PdfDocGetNumPages(doc), c.pages);
        for (int i = 0; i < c.pages; ++i)
            EXPECT_EQ(id_of(page_dict(doc, i)), c.ids[static_cast<std::size_t>(i)]) << "page " << i;
        PdfDocClose(doc);
    }
}

TEST_F(PdfPageTreeTest, CreatePageTakesItsIndexFromMinusOneToTheCount)
{
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    // The order is left, top, right, bottom: 650 - 50 gives a width of 600 and 850 - 50 a height
    // of 800. The offset of 50 shows that the origin is dropped.
    const PdfRect rect{50, 850, 650, 50};
    PdfPage* first = PdfDocCreatePage(doc, -1, &rect);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PdfPageGetNumber(first), 0);
    // An index equal to the count, here 1, puts the page at the end. With two pages the highest
    // index allowed is 2, so 3 fails below.
    PdfPage* last = PdfDocCreatePage(doc, 1, &rect);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(PdfPageGetNumber(last), 1);
    EXPECT_EQ(PdfDocCreatePage(doc, 3, &rect), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdfDocCreatePage(doc, 0, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The new page is acquired: a page created before it moves on.
    PdfPage* front = PdfDocCreatePage(doc, 0, &rect);
    // The new page took index 0, so the held pages went from 0 and 1 to 1 and 2 without being
    // acquired again.
    EXPECT_EQ(PdfPageGetNumber(first), 1);
    EXPECT_EQ(PdfPageGetNumber(last), 2);

    // The origin is always 0 0: two integers, then the size as reals.
    const std::string text = dump(doc);
    EXPECT_NE(text.find("/MediaBox [ i0 i0 r600 r800 ] /Parent"), std::string::npos) << text;
    EXPECT_NE(text.find("/Resources << >> /Rotate i0 /Type /Page >>"), std::string::npos) << text;
    PdfRect box{};
    PdfPageGetMediaBox(front, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 600);
    EXPECT_EQ(box.top, 800);
    for (PdfPage* page : {first, last, front})
        PdfPageRelease(page);
    EXPECT_TRUE(saves_clean(doc, dir, "created.pdf"));
    PdfDocClose(doc);
}

TEST_F(PdfPageTreeTest, CreatePageRaisesItsEvents)
{
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    const PdfRect rect{0, 100, 100, 0};
    // The log also listens for the will-change event, so the comparison below proves that creating
    // a page does not raise it.
    EventLog log({kEventDocWillInsertPages, kEventDocDidInsertPages, kEventDocDidChangePages, kEventDocWillChangePages});
    PdfPageRelease(PdfDocCreatePage(doc, -1, &rect));
    // The first event logs -1, the index passed in; the two after it log 0, where the page ended
    // up.
    const std::vector<std::pair<PdfEventType, int>> expected = {
        {kEventDocWillInsertPages, -1}, {kEventDocDidInsertPages, 0}, {kEventDocDidChangePages, 0}};
    EXPECT_EQ(log.events, expected);
    PdfDocClose(doc);
}

TEST_F(PdfPageTreeTest, InsertPagesPutsTheRangeInOrderAfterTheIndex)
{
    PdfDoc* source = open_bytes(labelled_pdf("XYZ"));
    // Here the index names the page to insert after, so -1 means in front of page 0. CreatePage
    // differs: its index is the place of the new page.
    struct Case {
        int after;
        const char* expected;
    } const cases[] = {{-1, "XYZAB"}, {0, "AXYZB"}, {1, "ABXYZ"}};
    for (const Case& c : cases) {
        PdfDoc* doc = open_bytes(labelled_pdf("AB"));
        // The range 0 to 2 includes both ends and so takes all three source pages.
        EXPECT_TRUE(PdfDocInsertPages(doc, c.after, source, 0, 2, kPageInsertNone, nullptr, nullptr));
        EXPECT_EQ(labels(doc), c.expected) << c.after;
        EXPECT_TRUE(saves_clean(doc, dir, "inserted.pdf")) << c.after;
        PdfDocClose(doc);
    }
    PdfDocClose(source);
}

TEST_F(PdfPageTreeTest, InsertPagesChecksItsRangesBeforeChangingAnything)
{
    PdfDoc* source = open_bytes(labelled_pdf("XYZ"));
    PdfDoc* doc = open_bytes(labelled_pdf("AB"));
    const std::string before = dump(doc);
    // The source has pages 0 to 2, so a range ending at 3 is refused as a whole; pages 1 and 2 are
    // not inserted.
    EXPECT_FALSE(PdfDocInsertPages(doc, 0, source, 1, 3, kPageInsertNone, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorInvalidPageObject);
    // The last page of the target is 1, so there is no page 2 to insert after.
    EXPECT_FALSE(PdfDocInsertPages(doc, 2, source, 0, 0, kPageInsertNone, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorInsertPage);
    EXPECT_FALSE(PdfDocInsertPages(doc, 0, nullptr, 0, 0, kPageInsertNone, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // A callback that returns nonzero cancels the insertion, here before the first change.
    EXPECT_FALSE(PdfDocInsertPages(doc, 0, source, 0, 0, kPageInsertNone, [](void*) { return 1; }, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
    // One comparison covers the four failures above: none of them left an object behind.
    EXPECT_EQ(dump(doc), before);

    // Last below first changes nothing but still raises the four events.
    EventLog log({kEventDocWillChangePages, kEventDocWillInsertPages, kEventDocDidInsertPages, kEventDocDidChangePages});
    EXPECT_TRUE(PdfDocInsertPages(doc, 0, source, 2, 1, kPageInsertNone, nullptr, nullptr));
    EXPECT_EQ(log.events.size(), 4u);
    EXPECT_EQ(dump(doc), before);
    PdfDocClose(doc);
    PdfDocClose(source);
}

TEST_F(PdfPageTreeTest, InsertedPagesGetTheirInheritedAttributesAndLoseTheirLinks)
{
    // The page has its own /Rotate over the 180 of the tree, but takes its box and resources from
    // the tree. The copy gets another parent, so inherited values have to be written onto the page
    // or they would be lost.
    PdfDoc* source = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 300 400] /Resources 4 0 R /Rotate 180 >>",
        "<< /Type /Page /Parent 2 0 R /Rotate 90 /StructParents 0 /AA << >> /Annots [5 0 R] /Label (X) >>",
        "<< /Font << >> >>",
        "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] /P 3 0 R >>",
    }));
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    ASSERT_TRUE(PdfDocInsertPages(doc, -1, source, 0, 0, kPageInsertAll, nullptr, nullptr));
    PdsDictionary* page = page_dict(doc, 0);
    // /StructParents is a key into the structure tree of the source, so it would mean nothing in
    // the new document.
    for (const char16_t* key : {u"StructParents", u"AA"})
        EXPECT_FALSE(PdsDictionaryKnown(page, key));
    // The annotation came through its clipboard handler, onto the new page.
    PdfPage* inserted = PdfDocAcquirePage(doc, 0);
    ASSERT_EQ(PdfPageGetNumAnnots(inserted), 1);
    EXPECT_EQ(PdsDictionaryGetDictionary(PdfAnnotGetObject(PdfPageGetAnnot(inserted, 0)), u"P"), page);
    PdfPageRelease(inserted);
    // The page's own 90 wins over the inherited 180.
    EXPECT_EQ(PdsDictionaryGetInteger(page, u"Rotate", -1), 90);
    PdfRect box{};
    EXPECT_TRUE(PdsDictionaryGetRect(page, u"MediaBox", &box));
    EXPECT_EQ(box.right, 300);
    EXPECT_NE(PdsDictionaryGetDictionary(page, u"Resources"), nullptr);
    // /Parent is this document's own root node.
    EXPECT_EQ(PdsDictionaryGetDictionary(page, u"Parent"), PdsDictionaryGetDictionary(PdfDocGetRootObject(doc), u"Pages"));
    EXPECT_TRUE(saves_clean(doc, dir, "inherited.pdf"));
    PdfDocClose(doc);
    PdfDocClose(source);
}

TEST_F(PdfPageTreeTest, SharedResourcesAreCopiedOnceAndInsertingAgainReusesThem)
{
    // Both pages refer to the same resources 5 and contents 6, and the font 7 is reached only
    // through 5.
    PdfDoc* source = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Resources 5 0 R /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Resources 5 0 R /Contents 6 0 R >>",
        "<< /Font << /F1 7 0 R >> >>",
        "<< /Length 8 >>\nstream\nBT ET q Q\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    }));
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    ASSERT_TRUE(PdfDocInsertPages(doc, -1, source, 0, 1, kPageInsertNone, nullptr, nullptr));
    // These numbers belong to the new document. The second page and the second insertion below are
    // compared with them.
    const int resources = page_ref(doc, 0, u"Resources");
    const int contents = page_ref(doc, 0, u"Contents");
    EXPECT_GT(resources, 0);
    EXPECT_EQ(page_ref(doc, 1, u"Resources"), resources);
    EXPECT_EQ(page_ref(doc, 1, u"Contents"), contents);

    // The source is still open and unchanged, so the copies made by the first call can serve
    // again.
    ASSERT_TRUE(PdfDocInsertPages(doc, 1, source, 0, 1, kPageInsertNone, nullptr, nullptr));
    ASSERT_EQ(PdfDocGetNumPages(doc), 4);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(page_ref(doc, i, u"Resources"), resources);
        EXPECT_EQ(page_ref(doc, i, u"Contents"), contents);
    }
    // New page dictionaries all the same.
    EXPECT_NE(id_of(page_dict(doc, 0)), id_of(page_dict(doc, 2)));
    // One font in the whole document.
    const std::string text = dump(doc);
    // The first and the last place being the same means there is no second copy of the font.
    EXPECT_EQ(text.find("/Helvetica"), text.rfind("/Helvetica"));
    EXPECT_TRUE(saves_clean(doc, dir, "shared.pdf"));
    PdfDocClose(doc);
    PdfDocClose(source);
}

TEST_F(PdfPageTreeTest, InsertingADocumentsOwnPagesCopiesThemBeforeTheyMove)
{
    PdfDoc* doc = open_bytes(labelled_pdf("ABC"));
    // Source and target are one document, and inserting in front shifts the source pages. If pages
    // were looked up one by one, index 1 would be the old A after the first insertion, and B would
    // be missed.
    ASSERT_TRUE(PdfDocInsertPages(doc, -1, doc, 0, 2, kPageInsertNone, nullptr, nullptr));
    EXPECT_EQ(labels(doc), "ABCABC");
    EXPECT_TRUE(saves_clean(doc, dir, "self.pdf"));
    PdfDocClose(doc);
}

TEST_F(PdfPageTreeTest, ACopyMapEntryOfAClosedDocumentIsNeverTakenForAnotherOne)
{
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    // Documents opened one after the other may get the same address.
    for (const char* label : {"P", "Q", "R"}) {
        PdfDoc* source = open_bytes(labelled_pdf(label));
        // The page count less one is the last page, or -1 while the document is empty, so each
        // page goes to the end.
        ASSERT_TRUE(PdfDocInsertPages(doc, PdfDocGetNumPages(doc) - 1, source, 0, 0, kPageInsertNone, nullptr, nullptr));
        // Closed before the next one opens, which lets the next source get the same address.
        // Copies remembered by address alone would then give P again in place of Q.
        PdfDocClose(source);
    }
    EXPECT_EQ(labels(doc), "PQR");
    PdfDocClose(doc);
}

TEST_F(PdfPageTreeTest, DeletePagesChecksTheRangeAndPagesInUse)
{
    PdfDoc* doc = open_bytes(labelled_pdf("ABCD"));
    // The range is valid but covers all four pages, and a document may not lose its last page.
    EXPECT_FALSE(PdfDocDeletePages(doc, 0, 3, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(PdfDocDeletePages(doc, 2, 4, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    // Page C is held from here on. A range that includes it is refused as a whole, so B stays too.
    PdfPage* held = PdfDocAcquirePage(doc, 2);
    const std::string before = dump(doc);
    EXPECT_FALSE(PdfDocDeletePages(doc, 1, 2, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorObjectInUse);
    EXPECT_EQ(dump(doc), before);

    // Deleting pages before a held page renumbers it.
    EXPECT_TRUE(PdfDocDeletePages(doc, 0, 1, nullptr, nullptr));
    // Two pages before it are gone, so its number falls from 2 to 0.
    EXPECT_EQ(PdfPageGetNumber(held), 0);
    // Acquiring a held page returns the same pointer and counts once more, hence the two releases.
    EXPECT_EQ(PdfDocAcquirePage(doc, 0), held);
    PdfPageRelease(held);
    PdfPageRelease(held);
    EXPECT_EQ(labels(doc), "CD");
    EXPECT_TRUE(saves_clean(doc, dir, "deleted.pdf"));
    PdfDocClose(doc);
}

// Shared with the callback below, so the test sets both before each deletion; a count left from
// the last case would cancel at the wrong page.
int cancel_calls = 0;
int cancel_on = 0;

int cancel_on_call(void*)
{
    // The count goes up before it is compared, so the first call is 1 and a cancel_on of 0 never
    // cancels.
    return ++cancel_calls == cancel_on;
}

TEST_F(PdfPageTreeTest, ACancelledDeletionKeepsWhatItDeletedAndTheTableFollows)
{
    // The range is B, C, D, deleted from the back. Cancelling on call 1 or 2 comes before any page
    // is gone; on call 3 only D is, which leaves ABCE and moves E from 4 to 3. With no cancel all
    // three go and E ends at 1.
    struct Case {
        int cancel_on;
        const char* expected;
        int held_number; // of the page held at index 4
    } const cases[] = {{1, "ABCDE", 4}, {2, "ABCDE", 4}, {3, "ABCE", 3}, {0, "AE", 1}};
    for (const Case& c : cases) {
        PdfDoc* doc = open_bytes(labelled_pdf("ABCDE"));
        PdfPage* held = PdfDocAcquirePage(doc, 4);
        EventLog log({kEventDocWillChangePages, kEventDocWillDeletePages, kEventDocDidDeletePages});
        cancel_calls = 0;
        cancel_on = c.cancel_on;
        // A cancelled deletion returns false even when it has removed a page, so false does not
        // mean that nothing changed.
        EXPECT_EQ(PdfDocDeletePages(doc, 1, 3, cancel_on_call, nullptr), c.cancel_on == 0);
        EXPECT_EQ(labels(doc), c.expected) << c.cancel_on;
        EXPECT_EQ(PdfPageGetNumber(held), c.held_number) << c.cancel_on;
        // Checks the number against the tree itself: the page found there must still be E.
        EXPECT_EQ(page_label(doc, PdfPageGetNumber(held)), "E");
        // A cancel on the first call comes before any event. A later one leaves two of the three,
        // whether or not a page was deleted.
        EXPECT_EQ(log.events.size(), c.cancel_on == 1 ? 0u : c.cancel_on == 0 ? 3u : 2u) << c.cancel_on;
        PdfPageRelease(held);
        PdfDocClose(doc);
    }
}

TEST_F(PdfPageTreeTest, MovePageReordersAndRenumbersHeldPages)
{
    // The target is the index the page has afterwards, counted with the page already taken out: A
    // out of ABCD leaves BCD, and place 2 gives BCAD.
    struct Case {
        int from;
        int to;
        const char* expected;
    } const cases[] = {{0, 2, "BCAD"}, {3, 1, "ADBC"}, {1, 1, "ABCD"}, {0, 3, "BCDA"}, {3, 0, "DABC"}};
    for (const Case& c : cases) {
        PdfDoc* doc = open_bytes(labelled_pdf("ABCD"));
        std::vector<PdfPage*> held;
        for (int i = 0; i < 4; ++i)
            held.push_back(PdfDocAcquirePage(doc, i));
        // The target comes before the source in this call, the reverse of the order in the cases.
        EXPECT_TRUE(PdfDocMovePage(doc, c.to, c.from));
        EXPECT_EQ(labels(doc), c.expected) << c.from << " to " << c.to;
        for (PdfPage* page : held) {
            // Each held page must be found under the number it reports, so a table that lags
            // behind the tree shows up here. This acquire adds the second of the two releases.
            EXPECT_EQ(PdfDocAcquirePage(doc, PdfPageGetNumber(page)), page);
            PdfPageRelease(page);
            PdfPageRelease(page);
        }
        PdfDocClose(doc);
    }
    PdfDoc* doc = open_bytes(labelled_pdf("AB"));
    // A move does not change the count, so the last valid target is 1; an index equal to the count
    // is refused, unlike when creating a page.
    EXPECT_FALSE(PdfDocMovePage(doc, 2, 0));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(PdfDocMovePage(doc, 0, -1));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    PdfDocClose(doc);
}

TEST_F(PdfPageTreeTest, AMoveBetweenNodesPointsParentAtTheNewNodeAndKeepsTheCounts)
{
    PdfDoc* doc = open_bytes(two_level_pdf());
    ASSERT_TRUE(PdfDocMovePage(doc, 3, 0)); // A to the end, into node 6
    EXPECT_EQ(labels(doc), "BCDA");
    PdsDictionary* moved = page_dict(doc, 3);
    EXPECT_EQ(id_of(PdsDictionaryGetDictionary(moved, u"Parent")), 6);
    // One page leaves node 3 and enters node 6, so 2 and 2 become 1 and 3, while the root keeps 4.
    EXPECT_EQ(PdsDictionaryGetInteger(static_cast<PdsDictionary*>(PdfDocGetObjectById(doc, 3)), u"Count", -1), 1);
    EXPECT_EQ(PdsDictionaryGetInteger(static_cast<PdsDictionary*>(PdfDocGetObjectById(doc, 6)), u"Count", -1), 3);
    EXPECT_EQ(PdsDictionaryGetInteger(static_cast<PdsDictionary*>(PdfDocGetObjectById(doc, 2)), u"Count", -1), 4);
    EXPECT_EQ(PdfDocGetPageNumFromObject(doc, reinterpret_cast<PdsObject*>(moved)), 3);
    // The page still inherits from its new node.
    PdfPage* page = PdfDocAcquirePage(doc, 3);
    // The root has no box, so 300 can only come through the page's node. With a broken /Parent the
    // page would read as 612 wide.
    PdfRect box{};
    PdfPageGetMediaBox(page, &box);
    EXPECT_EQ(box.right, 300);
    PdfPageRelease(page);
    EXPECT_TRUE(saves_clean(doc, dir, "moved.pdf"));
    PdfDocClose(doc);
}

TEST_F(PdfPageTreeTest, ThePageIndexOfAPageDictionaryCountsThePagesBeforeIt)
{
    PdfDoc* doc = open_bytes(two_level_pdf());
    // Pages in earlier nodes count too: C is the first kid of node 6 and gets 2 for the pages of
    // node 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PdfDocGetPageNumFromObject(doc, reinterpret_cast<PdsObject*>(page_dict(doc, i))), i);
    EXPECT_EQ(PdfDocGetPageNumFromObject(doc, nullptr), -1);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfDocGetPageNumFromObject(doc, PdfDocGetObjectById(doc, 3)), -1); // a /Pages node
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
    PdfDocClose(doc);

    // A /Parent chain that loops, and a page its parent does not hold.
    doc = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /Parent 4 0 R >>",
        "<< /Type /Page /Parent 2 0 R >>",
        "<< /Type /Pages /Kids [2 0 R] /Count 1 /Parent 2 0 R >>",
        "<< /Type /Page /Parent 2 0 R >>",
    }));
    // The climb from page 3 goes to 2, then 4, then 2 again, and has to end with an error instead
    // of running on.
    EXPECT_EQ(PdfDocGetPageNumFromObject(doc, PdfDocGetObjectById(doc, 3)), -1);
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
    // Object 5 names node 2 as its parent, but the kids of 2 list only 3, so it has no place in
    // the page order.
    EXPECT_EQ(PdfDocGetPageNumFromObject(doc, PdfDocGetObjectById(doc, 5)), -1);
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
    PdfDocClose(doc);
}

TEST_F(PdfPageTreeTest, InsertingTwoPagesBeforeAHeldPageRenumbersIt)
{
    PdfDoc* source = open_bytes(labelled_pdf("XY"));
    PdfDoc* doc = open_bytes(labelled_pdf("ABCD"));
    PdfPage* held = PdfDocAcquirePage(doc, 3);
    ASSERT_TRUE(PdfDocInsertPages(doc, -1, source, 0, 1, kPageInsertNone, nullptr, nullptr));
    // Both pages went in front, so the number rises by the whole range, 3 + 2, and not by one.
    EXPECT_EQ(PdfPageGetNumber(held), 5);
    EXPECT_EQ(PdfDocAcquirePage(doc, 5), held);
    PdfPageRelease(held);
    PdfPageRelease(held);
    PdfDocClose(doc);
    PdfDocClose(source);
}

} // namespace

namespace {

TEST_F(PdfPageTreeTest, DeletingEveryPageOfANodeLeavesATreeReadersAccept)
{
    PdfDoc* doc = open_bytes(two_level_pdf());
    // Takes A and B, which are all the pages of node 3.
    ASSERT_TRUE(PdfDocDeletePages(doc, 0, 1, nullptr, nullptr));
    EXPECT_EQ(labels(doc), "CD");
    // D is the second page now; an emptied node must add nothing to the count before it.
    EXPECT_EQ(PdfDocGetPageNumFromObject(doc, reinterpret_cast<PdsObject*>(page_dict(doc, 1))), 1);
    const PdfRect rect{0, 100, 100, 0};
    // Inserts at the front, next to where the emptied node was. The new page has no label and
    // shows as a dash below.
    PdfPageRelease(PdfDocCreatePage(doc, 0, &rect));
    EXPECT_EQ(labels(doc), "-CD");
    EXPECT_TRUE(saves_clean(doc, dir, "emptied.pdf"));
    PdfDocClose(doc);
}

} // namespace

namespace {

TEST_F(PdfPageTreeTest, APageTreeThatHoldsItselfFailsEveryEditClearly)
{
    // The root's only kid is the root: a page count of 2 and no page.
    PdfDoc* looped = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [2 0 R] /Count 2 >>",
    }));
    // The file opens despite the loop; the errors come from the edits that have to find a page.
    ASSERT_NE(looped, nullptr);
    PdfDoc* other = open_bytes(labelled_pdf("AB"));
    // With a count of 2 the ranges in these calls are within bounds, so each gets as far as
    // looking for the page. The looped document fails as a source here and as a target next, with
    // different errors.
    EXPECT_FALSE(PdfDocInsertPages(other, 0, looped, 0, 1, kPageInsertNone, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorInvalidPageObject);
    EXPECT_FALSE(PdfDocInsertPages(looped, 0, other, 0, 1, kPageInsertNone, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorInsertPage);
    EXPECT_FALSE(PdfDocMovePage(looped, 1, 0));
    EXPECT_EQ(error_code(), kPdfErrorInvalidPageObject);
    EXPECT_FALSE(PdfDocDeletePages(looped, 0, 0, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorInvalidPageObject);
    const PdfRect rect{0, 100, 100, 0};
    // Creating a page reports the same error as inserting into this tree, while moving and
    // deleting report an invalid page.
    EXPECT_EQ(PdfDocCreatePage(looped, 0, &rect), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInsertPage);
    // The sound document was the target of one failed insertion and the source of the other, and
    // neither changed its pages.
    EXPECT_EQ(labels(other), "AB");
    PdfDocClose(other);
    PdfDocClose(looped);
}

} // namespace

} // namespace pdf_page_tree_test
