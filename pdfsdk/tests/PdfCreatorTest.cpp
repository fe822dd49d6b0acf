// The engine's own writer for full saves of PDF 1.5 and later: what goes
// into object streams, what stays top-level, what is left out, the
// cross-reference stream, encryption kept from the source. Every output
// passes qpdf's check and reopens in MuPDF with the same objects.
#include "MuPdfObjects.h"
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace pdf_creator_test {

namespace {

using namespace kv_test;

// Runs whole documents through open, edit and save, then judges the saved files by reading them
// back. Most tests build a source with TaggedPdf, write it into the fixture's folder, save it and
// check the raw bytes, the places xref_places parses from a qpdf listing, and the object maps that
// mupdf_objects returns for source and target. Object numbers tie these views together, so the
// numbers TaggedPdf hands out must match those the tests name.
std::string n(long long value)
{
    return number_text(value);
}

// Returns what the command prints to standard output. The exit status is dropped, so a failed
// command shows only through missing output, and a pipe that can't be opened gives an empty
// string.
std::string run(const std::string& command)
{
    std::string output;
    // The deleter closes the pipe on every return; unique_ptr does not call it for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> block{};
    std::size_t got = 0;
    // Appending exactly the number of bytes read keeps short blocks and zero bytes intact.
    while ((got = std::fread(block.data(), 1, block.size(), pipe.get())) > 0)
        output.append(block.data(), got);
    return output;
}

// Where qpdf finds each object: the object stream holding it, 0 for a
// top-level object.
std::map<int, int> xref_places(const std::string& path, const std::string& password = "")
{
    const std::string option = password.empty() ? "" : " --password=" + password;
    // Error messages are thrown away, so when qpdf can't read the file the map simply lacks
    // entries.
    const std::string listing = run("qpdf --show-xref" + option + " '" + path + "' 2>/dev/null");
    std::map<int, int> places;
    std::size_t at = 0;
    while (at < listing.size()) {
        const std::size_t end = listing.find('\n', at);
        // A last line without a newline is taken up to the end of the listing, and the next
        // statement then ends the loop.
        const std::string line = listing.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? listing.size() : end + 1;
        // A line such as "12/0: compressed; stream = 5, index = 3" gives 12, because atoi stops at
        // the slash. Lines that do not begin with a positive number give 0 or less and are
        // skipped.
        const int num = std::atoi(line.c_str());
        if (num <= 0)
            continue;
        const std::size_t stream = line.find("stream = ");
        // The word "uncompressed;" also contains "compressed;", so both searches are needed to
        // tell the two apart. The 9 is the length of "stream = ": in the line above, atoi then
        // reads 5 and places[12] becomes 5.
        places[num] = line.find("compressed;") != std::string::npos && line.find("uncompressed") == std::string::npos &&
                              stream != std::string::npos
                          ? std::atoi(line.c_str() + stream + 9)
                          : 0;
    }
    return places;
}

// A tagged document: 1 catalog, 2 page tree, 3 structure tree root, 4
// outline root, 5 the page, 6 parent tree, 7 page content, 8 an
// annotation the structure refers to, 9 its appearance stream, 10 Info,
// 11 an object nothing refers to, then the structure elements and the
// outline items.
struct TaggedPdf {
    // Must be at least 1, since the parent tree names the first element for the annotation
    // whatever the count.
    int elements;
    // May be 0; the outline root is then written without /First and /Last.
    int outline_items;
    std::string version = "%PDF-1.7";

    // Objects 1 to 11 are fixed, so the elements start at 12. With 450 elements they run to 461,
    // and the outline items start at 462.
    int first_element() const { return 12; }
    int first_item() const { return 12 + elements; }

    std::string bytes() const
    {
        // Both strings list every element. One becomes the root's /K, the other the parent tree's
        // array under key 0, which is the page's /StructParents. Key 1, the annotation's
        // /StructParent, leads to the first element alone.
        std::string kids;
        std::string parents;
        for (int i = 0; i < elements; ++i) {
            kids += n(first_element() + i) + " 0 R ";
            parents += n(first_element() + i) + " 0 R ";
        }
        const std::string content = "BT /F1 12 Tf 10 10 Td (Tagged) Tj ET";
        const std::string appearance = "0 0 10 10 re f";
        // The references below are literal numbers that count on each object's position here. An
        // object inserted among these eleven would shift the later ones and break the references,
        // first_element and the numbers named in the tests.
        std::vector<std::string> objects = {
            "<< /Type /Catalog /Pages 2 0 R /StructTreeRoot 3 0 R /Outlines 4 0 R /MarkInfo << /Marked true >> >>",
            "<< /Type /Pages /Kids [5 0 R] /Count 1 >>",
            "<< /Type /StructTreeRoot /K [" + kids + "] /ParentTree 6 0 R >>",
            outline_items ? "<< /Type /Outlines /First " + n(first_item()) + " 0 R /Last " +
                                n(first_item() + outline_items - 1) + " 0 R /Count " + n(outline_items) + " >>"
                          : "<< /Type /Outlines /Count 0 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 7 0 R /Annots [8 0 R] /StructParents 0 >>",
            "<< /Nums [0 [" + parents + "] 1 " + n(first_element()) + " 0 R] >>",
            "<< /Length " + n(static_cast<long long>(content.size())) + " >>\nstream\n" + content + "\nendstream",
            "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /P 5 0 R /AP << /N 9 0 R >> /StructParent 1 >>",
            "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length " +
                n(static_cast<long long>(appearance.size())) + " >>\nstream\n" + appearance + "\nendstream",
            "<< /Title (Tagged) /Author <FEFF00C4> >>",
            "<< /Unreached (yes) >>",
        };
        for (int i = 0; i < elements; ++i) {
            // The first element marks the annotation, the others content.
            const std::string k = i == 0 ? "<< /Type /OBJR /Obj 8 0 R /Pg 5 0 R >>" : n(i);
            // The number in /T makes the elements differ from each other, so a mix-up between two
            // of them shows when the object maps are compared.
            objects.push_back("<< /Type /StructElem /S /P /P 3 0 R /Pg 5 0 R /K " + k + " /T (Element " + n(i) +
                              ") >>");
        }
        for (int i = 0; i < outline_items; ++i) {
            std::string item = "<< /Title (Item " + n(i) + ") /Parent 4 0 R /Dest [5 0 R /Fit]";
            // The first item has no /Prev and the last no /Next. With 450 elements and 5 items,
            // item 2 is object 464, with 463 before it and 465 after it.
            if (i > 0)
                item += " /Prev " + n(first_item() + i - 1) + " 0 R";
            if (i + 1 < outline_items)
                item += " /Next " + n(first_item() + i + 1) + " 0 R";
            objects.push_back(item + " >>");
        }
        // The /Info entry is what makes object 10 reachable; object 11 gets no reference from
        // anywhere.
        return make_pdf(objects, "/Info 10 0 R", version);
    }
};

// Shared by the tests below: a temporary folder for their files and one open, save and close round
// trip. GoogleTest makes a new fixture object for each test.
class PdfCreatorTest : public testing::Test {
protected:
    TempDir dir;

    // Opens source, saves it with flags to target; true when the save worked.
    bool save(const std::string& source, const std::string& target, PdfSaveFlags flags, const char16_t* password = nullptr)
    {
        // The SDK takes paths as UTF-16, while the tests and the qpdf commands use narrow strings.
        const std::u16string wsource = utf8_to_utf16(source);
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wsource.c_str(), password);
        if (!doc)
            return false;
        const std::u16string wtarget = utf8_to_utf16(target);
        const bool saved = PdfDocSave(doc, wtarget.c_str(), flags);
        // Closed whether or not the save worked, so callers examine the target with the source
        // document no longer open.
        PdfDocClose(doc);
        return saved;
    }
};

TEST_F(PdfCreatorTest, AFullSavePutsTheStructureAndOutlinesIntoObjectStreams)
{
    // The counts are chosen to overflow a group: 450 elements, the root, the parent tree and the
    // annotation make the 453 structure objects.
    const TaggedPdf tagged{450, 5};
    const std::string source = dir.file("tagged.pdf");
    const std::string target = dir.file("saved.pdf");
    write_file(source, tagged.bytes());
    ASSERT_TRUE(save(source, target, kSaveFull));
    EXPECT_TRUE(qpdf_check(target));
    const std::string bytes = read_file(target);
    // The source's version is kept. The second line is a comment of bytes above 127, the usual
    // mark that a PDF holds binary data.
    EXPECT_TRUE(bytes.starts_with("%PDF-1.7\r\n%\xA1\xB3\xC5\xD7\r\n"));
    EXPECT_TRUE(bytes.ends_with("\r\n%%EOF\r\n"));
    // The newline in the search matters: without it, the "startxref" near the end of the file
    // would match as well.
    EXPECT_EQ(bytes.find("\nxref"), std::string::npos); // no cross-reference table
    EXPECT_NE(bytes.find("/Type /XRef"), std::string::npos);

    const std::map<int, int> places = xref_places(target);
    std::map<int, int> members; // group -> member count
    for (const auto& [num, group] : places)
        if (group != 0)
            ++members[group];
    // 453 structure objects in groups of 200, then one group of outlines.
    ASSERT_EQ(members.size(), 4u);
    // At 200 to a group, 453 objects need three groups, such as 200, 200 and 53. The outline root
    // and its five items are the fourth.
    for (const auto& [group, count] : members)
        EXPECT_LE(count, 200);
    // Gives -1 for a number the listing doesn't have, so that "not written" stays apart from 0,
    // "top-level".
    auto group_of = [&](int num) { return places.count(num) ? places.at(num) : -1; };
    // Object 8 is an annotation but counts as structure, because the first element refers to it.
    // The last number is 12 + 449 = 461, the final element.
    for (int num : {3, 6, 8, tagged.first_element(), tagged.first_element() + 449})
        EXPECT_GT(group_of(num), 0) << num;
    // Pages, streams, the catalog, the page tree and Info stay top-level.
    for (int num : {1, 2, 5, 7, 9, 10})
        EXPECT_EQ(group_of(num), 0) << num;
    EXPECT_GT(group_of(4), 0);
    EXPECT_GT(group_of(tagged.first_item()), 0);
    EXPECT_NE(group_of(4), group_of(3)); // the outlines start a group of their own
    EXPECT_EQ(group_of(11), -1);        // nothing refers to it: not written

    // The same objects with the same numbers, the unreachable one aside.
    std::map<int, std::string> expected = mupdf_objects(source);
    // 11 fixed objects, 450 elements and 5 items make 466. The count also guards the comparison
    // below, which two empty maps would pass.
    ASSERT_EQ(expected.size(), 11u + 450u + 5u);
    expected.erase(11);
    EXPECT_EQ(mupdf_objects(target), expected);
    // Setting KV_KEEP_SAVED to a path leaves a copy of the saved file there for a look by hand.
    if (const char* keep = std::getenv("KV_KEEP_SAVED"))
        write_file(keep, bytes);
}

// Saving one open document again and again: an edit to one object of an
// object stream shows in the next file, and the objects it leaves alone
// come out as before.
TEST_F(PdfCreatorTest, RepeatedFullSavesCarryEveryEditIntoTheObjectStreams)
{
    const TaggedPdf tagged{450, 5};
    const std::string source = dir.file("tagged.pdf");
    write_file(source, tagged.bytes());
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    const std::string first = dir.file("first.pdf");
    const std::string again = dir.file("again.pdf");
    const std::string edited = dir.file("edited.pdf");
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(first).c_str(), kSaveFull));
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(again).c_str(), kSaveFull));
    // Equal bytes are asked for, not just equal objects: anything that varied between two saves of
    // an unedited document would fail here.
    EXPECT_EQ(read_file(again), read_file(first));

    // One element in the second group, one in the outlines' group.
    const int element = tagged.first_element() + 300;
    // The numbers are 12 + 300 = 312 and 462 + 2 = 464. The cast below is unchecked and holds
    // because TaggedPdf writes both objects as dictionaries.
    for (const int num : {element, tagged.first_item() + 2}) {
        auto* dict = static_cast<PdsDictionary*>(PdfDocGetObjectById(doc, num));
        ASSERT_NE(dict, nullptr) << num;
        ASSERT_TRUE(PdsDictionaryPutString(dict, u"Alt", u"changed")) << num;
    }
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(edited).c_str(), kSaveFull));
    PdfDocClose(doc);
    EXPECT_TRUE(qpdf_check(edited));

    // The baseline is the first save, not the source, so object 11 is already gone from it.
    std::map<int, std::string> expected = mupdf_objects(first);
    const std::map<int, std::string> saved = mupdf_objects(edited);
    for (const int num : {element, tagged.first_item() + 2}) {
        ASSERT_TRUE(saved.count(num)) << num;
        EXPECT_NE(saved.at(num).find("/Alt(changed)"), std::string::npos) << saved.at(num);
        // The edited objects are taken out of both maps, here and from the copy below. What
        // remains must match exactly, so an object lost, added or changed by the later save is
        // caught too.
        expected.erase(num);
    }
    std::map<int, std::string> others = saved;
    for (const int num : {element, tagged.first_item() + 2})
        others.erase(num);
    EXPECT_EQ(others, expected);
}

// Saves one source under four flag sets. The objects must come out equal each time; only their
// places and the compression may differ.
TEST_F(PdfCreatorTest, FlagsChooseWhatGoesIntoObjectStreams)
{
    const TaggedPdf tagged{30, 4};
    const std::string source = dir.file("tagged.pdf");
    write_file(source, tagged.bytes());
    std::map<int, std::string> expected = mupdf_objects(source);
    expected.erase(11);
    struct Case {
        PdfSaveFlags flags;
        // Whether the structure elements are expected inside an object stream.
        bool structure_packed;
        // The same for the outline root and its items, which the flags can treat differently from
        // the structure.
        bool outlines_packed;
    };
    // The third case sets both flags and expects kSaveUncompressed to win. The fourth adds a flag
    // that has no say in packing, so everything is packed as in a plain full save.
    for (const Case& c : {Case{kSaveFull | kSaveUncompressed, false, false},
                          Case{kSaveFull | kSaveCompressedStructureOnly, true, false},
                          Case{kSaveFull | kSaveUncompressed | kSaveCompressedStructureOnly, false, false},
                          Case{kSaveFull | kSaveIncludeComments, true, true}}) {
        SCOPED_TRACE(c.flags);
        // The flags in the name give each case a file of its own.
        const std::string target = dir.file("saved-" + n(c.flags) + ".pdf");
        ASSERT_TRUE(save(source, target, c.flags));
        EXPECT_TRUE(qpdf_check(target));
        const std::string bytes = read_file(target);
        // Every variant ends with a cross-reference stream.
        EXPECT_NE(bytes.find("/Type /XRef"), std::string::npos);
        EXPECT_EQ(bytes.find("\nxref"), std::string::npos);
        // An object stream may appear only if at least one of the two groups is packed; an empty
        // one would fail the uncompressed cases.
        EXPECT_EQ(bytes.find("/ObjStm") != std::string::npos, c.structure_packed || c.outlines_packed);
        const std::map<int, int> places = xref_places(target);
        // Using at() rather than [] makes a missing number throw and fail the test, where [] would
        // insert 0 and pass for a top-level object.
        EXPECT_EQ(places.at(tagged.first_element()) != 0, c.structure_packed);
        EXPECT_EQ(places.at(tagged.first_item()) != 0, c.outlines_packed);
        EXPECT_EQ(places.at(4) != 0, c.outlines_packed);
        EXPECT_EQ(places.count(11), 0u);
        if (c.flags & kSaveUncompressed) {
            // Nothing deflated either: the page content reads as written.
            EXPECT_NE(bytes.find("(Tagged) Tj"), std::string::npos);
            // Only in an uncompressed file does a plain text search prove the string absent;
            // elsewhere it could sit inside a deflated stream.
            EXPECT_EQ(bytes.find("Unreached"), std::string::npos);
        }
        EXPECT_EQ(mupdf_objects(target), expected);
    }
}

TEST_F(PdfCreatorTest, IncrementalSavesAndOlderVersionsKeepTheClassicLayout)
{
    // Below 1.5 a full save has no object streams; an incremental save
    // appends an update with a cross-reference table.
    TaggedPdf old{10, 2};
    // The version must be set before bytes() is called, which writes it into the file's header.
    old.version = "%PDF-1.4";
    const std::string source = dir.file("old.pdf");
    write_file(source, old.bytes());
    const std::string full = dir.file("old-full.pdf");
    ASSERT_TRUE(save(source, full, kSaveFull));
    EXPECT_TRUE(qpdf_check(full));
    EXPECT_EQ(read_file(full).find("/ObjStm"), std::string::npos);
    EXPECT_NE(read_file(full).find("\nxref"), std::string::npos);

    const TaggedPdf tagged{10, 2};
    // Reuses the path of the first half; save() has closed the document opened from it by now.
    write_file(source, tagged.bytes());
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    // An edit gives the incremental save something to append.
    EXPECT_TRUE(PdfDocSetLang(doc, u"en"));
    const std::string target = dir.file("update.pdf");
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), kSaveIncremental));
    PdfDocClose(doc);
    const std::string original = tagged.bytes();
    const std::string saved = read_file(target);
    // An incremental save leaves the earlier bytes exactly as they were, and this also makes the
    // cut by length below valid.
    ASSERT_TRUE(saved.starts_with(original));
    // Only the appended part is searched, since the original brings a table and a trailer of its
    // own.
    const std::string update = saved.substr(original.size());
    EXPECT_EQ(update.find("/ObjStm"), std::string::npos);
    EXPECT_NE(update.find("xref"), std::string::npos);
    // The keyword belongs to a cross-reference table; a cross-reference stream carries those
    // entries in its own dictionary.
    EXPECT_NE(update.find("trailer"), std::string::npos);
    EXPECT_TRUE(qpdf_check(target));
}

// Builds a page by hand through the object calls, saves the document and reopens it to see that
// page, content and Info survived.
TEST_F(PdfCreatorTest, AFullSaveOfANewDocumentWritesRootAndInfo)
{
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    ASSERT_NE(doc, nullptr);
    PdsDictionary* root = PdfDocGetRootObject(doc);
    PdsDictionary* pages = PdsDictionaryGetDictionary(root, u"Pages");
    ASSERT_NE(pages, nullptr);
    PdsArray* kids = PdsDictionaryGetArray(pages, u"Kids");
    ASSERT_NE(kids, nullptr);
    // Made indirect, so that /Kids can hold a reference to it, as page tree nodes require.
    PdsDictionary* page = PdfDocCreateDictObject(doc, true);
    EXPECT_TRUE(PdsDictionaryPutName(page, u"Type", u"Page"));
    const PdfRect box{0, 0, 300, 200};
    EXPECT_TRUE(PdsDictionaryPutRect(page, u"MediaBox", &box));
    EXPECT_TRUE(PdsDictionaryPut(page, u"Parent", reinterpret_cast<PdsObject*>(pages)));
    const std::string content = "0 0 m 100 100 l S";
    PdsStream* contents = PdfDocCreateStreamObject(doc, true, nullptr, reinterpret_cast<const uint8_t*>(content.data()),
                                                   static_cast<int>(content.size()));
    ASSERT_NE(contents, nullptr);
    EXPECT_TRUE(PdsDictionaryPut(page, u"Contents", reinterpret_cast<PdsObject*>(contents)));
    EXPECT_TRUE(PdsArrayInsert(kids, 0, reinterpret_cast<PdsObject*>(page)));
    // /Kids and /Count are set by separate calls, and both must agree before the document counts
    // one page.
    EXPECT_TRUE(PdsDictionaryPutNumber(pages, u"Count", 1));
    ASSERT_EQ(PdfDocGetNumPages(doc), 1);

    const std::string target = dir.file("new.pdf");
    ASSERT_TRUE(PdfDocSave(doc, utf8_to_utf16(target).c_str(), kSaveFull));
    PdfDocClose(doc);
    EXPECT_TRUE(qpdf_check(target));
    const std::string bytes = read_file(target);
    // The searches pin the exact layout as well as the entries: /Root comes first in its
    // dictionary, with CR LF line ends, and /Info starts a line.
    EXPECT_NE(bytes.find("0 obj\r\n<<\r\n/Root "), std::string::npos);
    EXPECT_NE(bytes.find("\r\n/Info "), std::string::npos);
    EXPECT_NE(bytes.find("/ID[<"), std::string::npos);

    doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(target).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(PdfDocGetNumPages(doc), 1);
    char16_t creator[16] = {};
    // The test never sets /Creator, so the value comes from the SDK. The result is the length
    // without the terminator, 6 for "PdfSDK", and fits the buffer of 16.
    EXPECT_EQ(PdfDocGetInfo(doc, u"Creator", creator, 16), 6);
    EXPECT_EQ(std::u16string(creator), u"PdfSDK");
    PdfPage* first = PdfDocAcquirePage(doc, 0);
    PdsDictionary* page_dict = PdfPageGetObject(first);
    PdsStream* stream = PdsDictionaryGetStream(page_dict, u"Contents");
    ASSERT_NE(stream, nullptr);
    // The size is asked for first, so the string has room for the whole content that is then
    // compared with the text put in.
    std::string data(static_cast<std::size_t>(PdsStreamGetSize(stream)), '\0');
    EXPECT_TRUE(PdsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(data.data()), static_cast<int>(data.size())));
    EXPECT_EQ(data, content);
    // The acquired page is given back before its document is closed.
    PdfPageRelease(first);
    PdfDocClose(doc);
}

// Lives outside the fixture because the callback is a plain function that gets no pointer to the
// test. The test sets it to 0 before counting.
int saves_seen = 0;
// Registered for both the event before and the event after a save, so one successful save adds 2.
void count_save(void*)
{
    ++saves_seen;
}

TEST_F(PdfCreatorTest, TheFlagsRuleAndTheEventsHoldOnTheOwnWriter)
{
    PdfSDKRegisterEvent(GetPdfSDK(), kEventDocWillSave, count_save, nullptr);
    PdfSDKRegisterEvent(GetPdfSDK(), kEventDocDidSave, count_save, nullptr);
    saves_seen = 0;
    // A new document has no pages and can't be saved. The refusal must come before the first event
    // and before any byte reaches the stream, hence the two zeros below.
    PdfDoc* empty = PdfSDKCreateDoc(GetPdfSDK());
    PsMemoryStream* out = PdfSDKCreateMemStream(GetPdfSDK());
    EXPECT_FALSE(PdfDocSaveToStream(empty, out, kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorInvalidDocument);
    EXPECT_EQ(saves_seen, 0);
    EXPECT_EQ(PsStreamGetSize(out), 0);
    PdfDocClose(empty);

    const std::string source = dir.file("tagged.pdf");
    write_file(source, TaggedPdf{5, 1}.bytes());
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    // Object 12 is the first structure element. The pointer is kept to compare with a second
    // lookup after both saves.
    PdsObject* element = PdfDocGetObjectById(doc, 12);
    ASSERT_TRUE(PdfDocSaveToStream(doc, out, kSaveFull));
    // One event before and one after the save.
    EXPECT_EQ(saves_seen, 2);
    EXPECT_EQ(PdfDocGetFlags(doc) & kDocNeedsSave, 0); // clean before, clean after
    EXPECT_TRUE(PdfDocSetLang(doc, u"fr"));
    // Writes to the same stream again. The reopened document below must show the language set in
    // between, so the second output has to take the place of the first.
    ASSERT_TRUE(PdfDocSaveToStream(doc, out, kSaveFull));
    EXPECT_NE(PdfDocGetFlags(doc) & kDocNeedsSave, 0); // modified: the application clears it
    // Handles held across the saves still name the same objects.
    EXPECT_EQ(PdfDocGetObjectById(doc, 12), element);
    PdfDocClose(doc);
    // Removed with the same event, function and data pointer they were registered with.
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventDocWillSave, count_save, nullptr);
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventDocDidSave, count_save, nullptr);

    doc = PdfSDKOpenDocFromStream(GetPdfSDK(), out, nullptr);
    ASSERT_NE(doc, nullptr);
    char16_t lang[4] = {};
    EXPECT_EQ(PdfDocGetLang(doc, lang, 4), 2);
    EXPECT_EQ(std::u16string(lang), u"fr");
    // The document is closed before the stream it was opened from is destroyed.
    PdfDocClose(doc);
    PsStreamDestroy(out);
}

// Encrypted copies made by qpdf at test time.
struct Encryption {
    // Becomes the end of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    // Goes into the qpdf command after the two passwords: the key length, then any options for the
    // method.
    const char* qpdf_arguments;
};

// Takes the folder and save() from the fixture above and adds one Encryption per run.
class PdfCreatorEncryptionTest : public PdfCreatorTest, public testing::WithParamInterface<Encryption> {};

TEST_P(PdfCreatorEncryptionTest, AFullSaveKeepsTheSourceEncryption)
{
    const std::string plain = dir.file("plain.pdf");
    const std::string locked = dir.file("locked.pdf");
    write_file(plain, TaggedPdf{250, 3}.bytes());
    // The user password is "user" and the owner password "owner". The weak-crypto option lets qpdf
    // write RC4, which newer releases otherwise refuse.
    const std::string command = std::string("qpdf --allow-weak-crypto --encrypt user owner ") +
                                GetParam().qpdf_arguments + " -- '" + plain + "' '" + locked + "' 2>/dev/null";
    // A machine without a qpdf that can do this skips the test instead of failing it.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "qpdf could not encrypt";
    const std::string target = dir.file("saved.pdf");
    ASSERT_TRUE(save(locked, target, kSaveFull, u"user"));
    EXPECT_TRUE(qpdf_check(target, "user"));
    // Nothing readable in the clear: strings and streams are encrypted.
    const std::string bytes = read_file(target);
    // The source holds these texts as element titles, as the document title and in the page
    // content, so their absence covers strings and streams alike.
    EXPECT_EQ(bytes.find("Element 1"), std::string::npos);
    EXPECT_EQ(bytes.find("Tagged"), std::string::npos);
    // These can still be searched for, because PDF encryption covers strings and stream data but
    // not names and dictionary keys.
    EXPECT_NE(bytes.find("/ObjStm"), std::string::npos);
    EXPECT_NE(bytes.find("/Encrypt "), std::string::npos);
    // The baseline is the locked copy, not the plain file: qpdf rewrites the document, renumbers
    // its objects and drops those nothing refers to.
    const std::map<int, std::string> expected = mupdf_objects(locked, "user");
    EXPECT_GT(expected.size(), 250u);
    EXPECT_EQ(mupdf_objects(target, "user"), expected);

    // A wrong password must give no document and an error of its own, not one that opens with
    // unreadable strings.
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(target).c_str(), u"wrong");
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidPassword);
    // Both passwords must go on working, though the save was made from a document opened with the
    // user password only.
    for (const char16_t* password : {u"user", u"owner"}) {
        doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(target).c_str(), password);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(PdfDocIsSecured(doc));
        char16_t title[16] = {};
        EXPECT_EQ(PdfDocGetInfo(doc, u"Title", title, 16), 6);
        EXPECT_EQ(std::u16string(title), u"Tagged");
        PdfDocClose(doc);
    }
}

// The last argument names each run after its method, such as rc4_128, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Methods, PdfCreatorEncryptionTest,
                         testing::Values(Encryption{"rc4_128", "128 --use-aes=n"},
                                         Encryption{"aes_128", "128 --use-aes=y"}, Encryption{"aes_256", "256"}),
                         [](const testing::TestParamInfo<Encryption>& info) { return std::string(info.param.name); });

// An object in an object stream has generation 0 by definition, so one with a later generation can
// only be written top-level to keep its number and generation.
TEST_F(PdfCreatorTest, ObjectsOfALaterGenerationStayTopLevel)
{
    // Element 13 at generation 1; every replacement keeps the offsets.
    const TaggedPdf tagged{3, 0};
    std::string bytes = tagged.bytes();
    // Needs from and to of equal length, or the offsets in the cross-reference table would no
    // longer fit. The search goes on after the replacement, so replaced text is not scanned again.
    auto replace_all = [&](const std::string& from, const std::string& to) {
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    };
    replace_all("13 0 obj", "13 1 obj");
    // The source ends at object 14, so no longer number ending in 13, such as 113, can match by
    // accident.
    replace_all("13 0 R", "13 1 R");
    const std::size_t table = bytes.find("0000000000 65535 f \n");
    ASSERT_NE(table, std::string::npos);
    // Each table entry is 20 bytes and object 0 comes first, so entry 13 starts 260 bytes in. Its
    // generation follows ten offset digits and a space, which makes 271. The next line checks that
    // a generation of 00000 really stands there.
    const std::size_t entry = table + 20 * 13 + 11;
    ASSERT_EQ(bytes.substr(entry, 5), "00000");
    bytes.replace(entry, 5, "00001");
    const std::string source = dir.file("generation.pdf");
    const std::string target = dir.file("saved.pdf");
    write_file(source, bytes);
    ASSERT_TRUE(qpdf_check(source));
    ASSERT_TRUE(save(source, target, kSaveFull));
    EXPECT_TRUE(qpdf_check(target));
    EXPECT_NE(read_file(target).find("13 1 obj"), std::string::npos);
    const std::map<int, int> places = xref_places(target);
    // Only the element with generation 1 stays outside; its neighbours 12 and 14 are still packed.
    EXPECT_EQ(places.at(13), 0);
    EXPECT_GT(places.at(12), 0);
    EXPECT_GT(places.at(14), 0);
    std::map<int, std::string> expected = mupdf_objects(source);
    expected.erase(11);
    EXPECT_EQ(mupdf_objects(target), expected);
}

// Walking the references must visit each number once, or it would never end on this file.
TEST_F(PdfCreatorTest, CyclesAndMissingObjectsEndTheWalk)
{
    // The structure refers to itself and to missing numbers; everything
    // reachable is written once.
    const std::string source = dir.file("hostile.pdf");
    const std::string target = dir.file("saved.pdf");
    // Objects 4, 5, 6 and 7 each list themselves as a kid, and 6 and 7 are also reached from
    // another object. Nothing defines 99, and object 0 is never a usable object.
    write_file(source, make_pdf({"<< /Type /Catalog /Pages 2 0 R /StructTreeRoot 4 0 R >>",
                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                 "<< /Type /StructTreeRoot /K [4 0 R 5 0 R 99 0 R 0 0 R 6 0 R] >>",
                                 "<< /Type /StructElem /P 4 0 R /K 5 0 R /Pg 3 0 R /Alt [[[(deep)]]] >>",
                                 "<< /Type /StructElem /P 4 0 R /K [6 0 R 7 0 R] >>",
                                 "<< /Type /StructElem /P 6 0 R /K 7 0 R >>"}));
    ASSERT_TRUE(qpdf_check(source));
    ASSERT_TRUE(save(source, target, kSaveFull));
    EXPECT_TRUE(qpdf_check(target));
    const std::map<int, int> places = xref_places(target);
    for (int num : {4, 5, 6, 7})
        EXPECT_GT(places.at(num), 0) << num;
    // The page stays top-level even though a structure element refers to it through /Pg.
    EXPECT_EQ(places.at(3), 0);
    EXPECT_EQ(places.count(99), 0u);
    // Nothing is erased from the source's map this time, since all seven objects can be reached
    // from the catalog.
    EXPECT_EQ(mupdf_objects(target), mupdf_objects(source));
}

TEST_F(PdfCreatorTest, MetadataLeftInTheClearStaysReadable)
{
    const std::string xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"/></x:xmpmeta>";
    const std::string plain = dir.file("plain.pdf");
    const std::string locked = dir.file("locked.pdf");
    write_file(plain, make_pdf({"<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                "<< /Type /Metadata /Subtype /XML /Length " + n(static_cast<long long>(xmp.size())) +
                                    " >>\nstream\n" + xmp + "\nendstream"}));
    // The option encrypts the document but leaves the metadata stream as plain text, so the save
    // meets both kinds of stream in one file.
    const std::string command = "qpdf --encrypt user owner 256 --cleartext-metadata -- '" + plain + "' '" + locked +
                                "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "qpdf could not encrypt";
    const std::string target = dir.file("saved.pdf");
    ASSERT_TRUE(save(locked, target, kSaveFull, u"user"));
    EXPECT_TRUE(qpdf_check(target, "user"));
    // The packet is stored as it came, in the clear; qpdf reads it whole.
    EXPECT_NE(read_file(target).find(xmp), std::string::npos);
    // Has qpdf write the file to standard output with its streams expanded. If the saved packet
    // were not marked as unencrypted, qpdf would decrypt plain text and the search below would
    // miss it.
    const std::string readable = run("qpdf --password=user --qdf --object-streams=disable '" + target + "' - 2>/dev/null");
    EXPECT_NE(readable.find(xmp), std::string::npos);
    EXPECT_EQ(mupdf_objects(target, "user"), mupdf_objects(locked, "user"));
}

TEST_F(PdfCreatorTest, CreateStreamObjectTakesAnUnplacedDictionaryOnce)
{
    const std::string source = dir.file("one.pdf");
    write_file(source, n_page_pdf(1));
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    const uint8_t data[] = {'a', 'b', 'c'};
    // A PDF stream must be an indirect object, so asking for a direct one is refused.
    EXPECT_EQ(PdfDocCreateStreamObject(doc, false, nullptr, data, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Null data with a length of 3 is refused, while a length of 0 further down gives a valid
    // empty stream.
    EXPECT_EQ(PdfDocCreateStreamObject(doc, true, nullptr, nullptr, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdsStream* empty = PdfDocCreateStreamObject(doc, true, nullptr, data, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(PdsStreamGetSize(empty), 0);

    // Made direct and not yet placed anywhere, the only kind of dictionary the call accepts.
    PdsDictionary* dict = PdfDocCreateDictObject(doc, false);
    EXPECT_TRUE(PdsDictionaryPutName(dict, u"Type", u"XObject"));
    PdsStream* stream = PdfDocCreateStreamObject(doc, true, dict, data, 3);
    ASSERT_NE(stream, nullptr);
    // A number above 0 shows that the stream was made an indirect object.
    EXPECT_GT(PdsObjectGetId(reinterpret_cast<PdsObject*>(stream)), 0);
    EXPECT_EQ(PdsStreamGetSize(stream), 3);
    // Raw and decoded sizes agree, so the bytes were stored without a filter.
    EXPECT_EQ(PdsStreamGetRawDataSize(stream), 3);
    // Looks the key up afresh through the stream on each call; a missing key gives an empty
    // string, as the buffer starts zeroed.
    auto name_in_stream = [&](const char16_t* key) {
        char text[16] = {};
        PdsObject* value = PdsDictionaryGet(PdsStreamGetStreamDict(stream), key);
        if (value)
            PdsNameGetValue(reinterpret_cast<PdsName*>(value), text, 16);
        return std::string(text);
    };
    EXPECT_EQ(name_in_stream(u"Type"), "XObject");
    // The dictionary is the stream's now: an entry set through it shows there.
    EXPECT_TRUE(PdsDictionaryPutName(dict, u"Subtype", u"Form"));
    EXPECT_EQ(name_in_stream(u"Subtype"), "Form");
    // The dictionary already belongs to the first stream, and sharing it would let a change to one
    // stream alter the other.
    EXPECT_EQ(PdfDocCreateStreamObject(doc, true, dict, data, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
    // An indirect dictionary is no unattached direct object either.
    EXPECT_EQ(PdfDocCreateStreamObject(doc, true, PdfDocCreateDictObject(doc, true), data, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
    EXPECT_NE(PdfDocGetFlags(doc) & kDocNeedsSave, 0);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_creator_test
