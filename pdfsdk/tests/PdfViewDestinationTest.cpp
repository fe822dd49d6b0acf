// View destinations: pages, fit types, boxes and zoom read from arrays,
// named destinations, the arrays the engine builds, and name trees.
#include "PdfNavigationTestSupport.h"
#include "PdfTestDump.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_view_destination_test {

namespace {

using namespace kv_test;

// Reads the object with this number as a destination; null when the object is none.
PdfViewDestination* dest_of(PdfDoc* doc, int id)
{
    return PdfDocGetViewDestinationFromObject(doc, PdfDocGetObjectById(doc, id));
}

// Starts from -1 on each side, which no expected box contains, so a getter that writes nothing
// makes the comparison fail.
PdfRect box_of(PdfViewDestination* dest)
{
    PdfRect box{-1, -1, -1, -1};
    PdfViewDestinationGetBBox(dest, &box);
    return box;
}

TEST(PdfViewDestinationTest, ArraysOfEveryFitType)
{
    // Objects 3, 4 and 5 are pages 0, 1 and 2, and a plain integer in the first place is a page
    // index. A single coordinate fills both edges of its axis: /FitH 700 gives top and bottom 700.
    // /FitR lists left, bottom, right, top, so 10 20 30 40 reads as top 40 and bottom 20. Missing
    // or null numbers read as 0, and an unknown page as -1.
    const struct {
        const char* array;
        int page;
        PdfDestFitType fit;
        PdfRect box; // left, top, right, bottom
        float zoom;
    } cases[] = {
        {"[3 /FitH 700]", 3, kDestFitH, {0, 700, 0, 700}, 0},
        {"[4 0 R /XYZ 100 200 1.5]", 1, kDestFitXYZ, {100, 200, 100, 200}, 1.5f},
        {"[4 0 R /XYZ 100 200 null]", 1, kDestFitXYZ, {100, 200, 100, 200}, 0},
        {"[5 0 R /FitR 10 20 30 40]", 2, kDestFitR, {10, 40, 30, 20}, 0},
        {"[3 0 R /Fit]", 0, kDestFit, {0, 0, 0, 0}, 0},
        {"[3 0 R /FitB]", 0, kDestFitB, {0, 0, 0, 0}, 0},
        {"[3 0 R /FitV 25]", 0, kDestFitV, {25, 0, 25, 0}, 0},
        {"[3 0 R /FitBH 60]", 0, kDestFitBH, {0, 60, 0, 60}, 0},
        {"[3 0 R /FitBV 70]", 0, kDestFitBV, {70, 0, 70, 0}, 0},
        {"[3 0 R /fit]", 0, kDestFitUnknown, {0, 0, 0, 0}, 0}, // names are case-sensitive
        {"[3 0 R /XYZ]", 0, kDestFitXYZ, {0, 0, 0, 0}, 0},
        {"[3 0 R]", 0, kDestFitUnknown, {0, 0, 0, 0}, 0},
        {"[2 0 R /Fit]", -1, kDestFit, {0, 0, 0, 0}, 0}, // the page tree is no page
        {"[(page) /Fit]", -1, kDestFit, {0, 0, 0, 0}, 0},
        {"[]", -1, kDestFitUnknown, {0, 0, 0, 0}, 0},
    };
    // The extra objects are numbered from 6 in the order given, so case i is object 6 + i.
    std::vector<std::string> objects;
    for (const auto& c : cases)
        objects.push_back(c.array);
    PdfDoc* doc = open_bytes(navigation_pdf("", objects));
    ASSERT_NE(doc, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.array);
        PdfViewDestination* dest = dest_of(doc, 6 + static_cast<int>(i));
        ASSERT_NE(dest, nullptr);
        // A second request for the same object must give the same handle, not a new one.
        EXPECT_EQ(dest_of(doc, 6 + static_cast<int>(i)), dest);
        EXPECT_EQ(PdfViewDestinationGetPageNum(dest, doc), c.page);
        EXPECT_EQ(PdfViewDestinationGetFitType(dest), c.fit);
        const PdfRect box = box_of(dest);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_FLOAT_EQ(PdfViewDestinationGetZoom(dest), c.zoom);
        // An unknown fit type or a page that can't be found is an answer, not an error, so the
        // code stays at none for the odd rows too.
        EXPECT_EQ(error_code(), kPdfErrorNone);
    }
    // A missing output box or document, in contrast, is reported as malformed input.
    PdfViewDestinationGetBBox(dest_of(doc, 6), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfViewDestinationGetPageNum(dest_of(doc, 6), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

TEST(PdfViewDestinationTest, APageOfAnotherDocumentIsNone)
{
    PdfDoc* doc = open_bytes(navigation_pdf("", {"[4 0 R /Fit]", "[2 /Fit]"}));
    PdfDoc* other = open_bytes(navigation_pdf(""));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(PdfViewDestinationGetPageNum(dest_of(doc, 6), doc), 1);
    // The other document has a page as object 4 as well, but the reference belongs to doc, so an
    // equal object number must not match.
    EXPECT_EQ(PdfViewDestinationGetPageNum(dest_of(doc, 6), other), -1);
    EXPECT_EQ(PdfViewDestinationGetPageNum(dest_of(doc, 7), other), 2); // an index is one in any document
    PdfDocClose(other);
    PdfDocClose(doc);
}

TEST(PdfViewDestinationTest, NamedDestinations)
{
    // Objects from 6 on: 6 is the root of the name tree, 7 its leaf, 8 the dictionary that (Tree)
    // leads to, and 9 to 14 are the values asked for below. OnlyDict and Wrapped stand only in the
    // catalog's old-style /Dests dictionary, so finding them needs the lookup to go on after the
    // tree.
    PdfDoc* doc = open_bytes(navigation_pdf(
        "/Names << /Dests 6 0 R >> /Dests << /OnlyDict [5 0 R /Fit] /Both [3 0 R /Fit] /Wrapped << /D [4 0 R /FitH 9] >> >>",
        {"<< /Kids [7 0 R] >>", "<< /Limits [(Both) (Tree)] /Names [(Both) [4 0 R /Fit] (Tree) 8 0 R] >>",
         "<< /D [5 0 R /XYZ 1 2 3] >>", "(Tree)", "/OnlyDict", "(Wrapped)", "(Nowhere)", "/Nowhere", "12"}));
    ASSERT_NE(doc, nullptr);
    const struct {
        int id;
        int page; // -1: no destination
        PdfDestFitType fit;
    } cases[] = {
        {9, 2, kDestFitXYZ},  // in the tree only, through a dictionary's D
        {10, 2, kDestFit},    // in Dests only
        {11, 1, kDestFitH},   // in Dests only, through a dictionary's D
        {12, -1, kDestFitUnknown},
        {13, -1, kDestFitUnknown},
        {14, -1, kDestFitUnknown}, // a number is no destination
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PdfViewDestination* dest = dest_of(doc, c.id);
        // Checked before the branch because a name that leads nowhere gives null without an error.
        EXPECT_EQ(error_code(), kPdfErrorNone);
        if (c.page < 0) {
            EXPECT_EQ(dest, nullptr);
            continue;
        }
        ASSERT_NE(dest, nullptr);
        EXPECT_EQ(PdfViewDestinationGetPageNum(dest, doc), c.page);
        EXPECT_EQ(PdfViewDestinationGetFitType(dest), c.fit);
    }
    // A null object, unlike an unresolved name, is a caller's mistake and sets an error.
    EXPECT_EQ(PdfDocGetViewDestinationFromObject(doc, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

TEST(PdfViewDestinationTest, BuiltDestinationsOfEveryFitType)
{
    PdfDoc* doc = open_bytes(navigation_pdf(""));
    ASSERT_NE(doc, nullptr);
    // Four different numbers, so a builder that picks the wrong edge shows up. The fit type
    // decides which are used: XYZ takes left 10, top 80 and the zoom, FitR takes four edges, and
    // the zoom given to the other types is dropped and reads back as 0.
    const PdfRect rect{10, 80, 60, 20}; // left, top, right, bottom
    const struct {
        PdfDestFitType fit;
        int numbers;
        PdfRect box;
        float zoom;
    } cases[] = {
        {kDestFitXYZ, 3, {10, 80, 10, 80}, 2.5f}, {kDestFit, 0, {0, 0, 0, 0}, 0},    {kDestFitH, 1, {0, 80, 0, 80}, 0},
        {kDestFitV, 1, {10, 0, 10, 0}, 0},        {kDestFitR, 4, {10, 80, 60, 20}, 0}, {kDestFitB, 0, {0, 0, 0, 0}, 0},
        {kDestFitBH, 1, {0, 80, 0, 80}, 0},       {kDestFitBV, 1, {10, 0, 10, 0}, 0},
    };
    PdfPage* page = PdfDocAcquirePage(doc, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fit);
        PdfViewDestination* dest = PdfDocCreateViewDestination(doc, 2, c.fit, &rect, 2.5f);
        ASSERT_NE(dest, nullptr);
        PdsArray* array = PdfViewDestinationGetObject(dest);
        // The array must be an indirect object with its own number, so other objects can refer to
        // it.
        EXPECT_GT(PdsObjectGetId(array), 0);
        // The page and the fit name come first, then the numbers: 2 + 3 = 5 for XYZ and 2 + 0 = 2
        // for Fit.
        EXPECT_EQ(PdsArrayGetNumObjects(array), 2 + c.numbers);
        EXPECT_EQ(PdsArrayGetDictionary(array, 0), PdfPageGetObject(page)); // a page reference
        EXPECT_EQ(PdfViewDestinationGetPageNum(dest, doc), 2);
        EXPECT_EQ(PdfViewDestinationGetFitType(dest), c.fit);
        const PdfRect box = box_of(dest);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_FLOAT_EQ(PdfViewDestinationGetZoom(dest), c.zoom);
    }
    PdfPageRelease(page);
    PdfDocClose(doc);
}

TEST(PdfViewDestinationTest, RefusedBuildsCreateNothing)
{
    PdfDoc* doc = open_bytes(navigation_pdf(""));
    ASSERT_NE(doc, nullptr);
    // A text of the whole document taken before the failing calls; comparing it afterwards shows
    // that none of them left an object behind.
    const std::string before = dump(doc);
    const int objects_before = PdfDocGetNumPages(doc);
    const PdfRect rect{0, 0, 0, 0};
    // The document has pages 0 to 2, so 3 is one past the end. Two error codes are told apart: a
    // bad page, a missing rectangle and kDestFitUnknown are malformed input, while values outside
    // the enumeration, 9 and -1, have a code of their own.
    const struct {
        int page;
        PdfDestFitType fit;
        const PdfRect* rect;
        int code;
    } cases[] = {
        {-1, kDestFit, &rect, kPdfErrorMalformedInput}, {3, kDestFit, &rect, kPdfErrorMalformedInput},
        {0, kDestFitUnknown, &rect, kPdfErrorMalformedInput}, {0, kDestFit, nullptr, kPdfErrorMalformedInput},
        {0, 9, &rect, kPdfErrorViewDestFitType}, {0, -1, &rect, kPdfErrorViewDestFitType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page * 100 + c.fit);
        EXPECT_EQ(PdfDocCreateViewDestination(doc, c.page, c.fit, c.rect, 1), nullptr);
        EXPECT_EQ(error_code(), c.code);
    }
    EXPECT_EQ(dump(doc), before);
    EXPECT_EQ(PdfDocGetNumPages(doc), objects_before);
    // A refused build must not mark the document as changed either.
    EXPECT_EQ(PdfDocGetFlags(doc) & kDocNeedsSave, 0);
    PdfDocClose(doc);
}

TEST(PdfViewDestinationTest, NameTreesLookUpAndAreMadeOnRequest)
{
    // Object 6 is the root with two leaves, 7 for names from a to c and 8 for m to z; object 9 is
    // a destination that c refers to.
    PdfDoc* doc = open_bytes(navigation_pdf("/Names << /Dests 6 0 R >>",
                                            {"<< /Kids [7 0 R 8 0 R] >>", "<< /Limits [(a) (c)] /Names [(a) 1 (c) 9 0 R] >>",
                                             "<< /Limits [(m) (z)] /Names [(m) 2 (z) 3] >>", "[3 0 R /Fit]"}));
    ASSERT_NE(doc, nullptr);
    PdfNameTree* tree = PdfDocGetNameTree(doc, u"Dests", false);
    ASSERT_NE(tree, nullptr);
    // Asking to create a tree that exists returns the one already there, as the same handle.
    EXPECT_EQ(PdfDocGetNameTree(doc, u"Dests", true), tree);
    EXPECT_EQ(PdsObjectGetId(PdfNameTreeGetObject(tree)), 6);
    EXPECT_EQ(PdsNumberGetIntegerValue(static_cast<PdsNumber*>(PdfNameTreeLookup(tree, u"a"))), 1);
    EXPECT_EQ(PdsNumberGetIntegerValue(static_cast<PdsNumber*>(PdfNameTreeLookup(tree, u"m"))), 2);
    EXPECT_EQ(PdsObjectGetId(PdfNameTreeLookup(tree, u"c")), 9); // resolved
    // b lies inside the first leaf's limits but isn't listed, so the search enters the leaf and
    // comes back empty, without an error.
    EXPECT_EQ(PdfNameTreeLookup(tree, u"b"), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);

    // Without the create flag a missing tree is null and no error.
    EXPECT_EQ(PdfDocGetNameTree(doc, u"EmbeddedFiles", false), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    PdfNameTree* made = PdfDocGetNameTree(doc, u"EmbeddedFiles", true);
    ASSERT_NE(made, nullptr);
    PdsDictionary* names = PdsDictionaryGetDictionary(PdfDocGetRootObject(doc), u"Names");
    // The new tree's dictionary must hang under the catalog's Names, or it would be lost to later
    // lookups and to saving.
    EXPECT_EQ(PdsDictionaryGetDictionary(names, u"EmbeddedFiles"), PdfNameTreeGetObject(made));
    EXPECT_EQ(PdfNameTreeLookup(made, u"a"), nullptr);
    EXPECT_EQ(PdfDocGetNameTree(doc, nullptr, true), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);

    // This catalog has no Names at all, so two levels have to be created.
    doc = open_bytes(navigation_pdf(""));
    ASSERT_NE(doc, nullptr);
    made = PdfDocGetNameTree(doc, u"JavaScript", true); // Names made first
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(PdsDictionaryGetDictionary(PdsDictionaryGetDictionary(PdfDocGetRootObject(doc), u"Names"), u"JavaScript"),
              PdfNameTreeGetObject(made));
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_view_destination_test
