// The structure tree and its elements: the root and parent tree, role and
// class maps, kids of every kind, tagging page objects, removals and
// moves, the outline from headings, and what outside tools read back.
#include "PdfContentTestFiles.h"
#include "PdfCorpus.h"
#include "PdfDocTestSupport.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk_progress_control.h"
#include "structure/pds_struct_element.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pds_struct_tree_test {

namespace {

using namespace kv_test;

// Catalog (1) with extra entries, pages (2), page (3) drawing one text
// object per string, its content (4), a font (5), then more from 6 on.
std::string text_page_pdf(const std::vector<std::string>& texts, const std::string& catalog = "",
                          const std::vector<std::string>& more = {}, const std::string& page_extra = "",
                          const std::string& content_prefix = "", const std::string& content_suffix = "")
{
    std::string content = content_prefix;
    int y = 700;
    for (const std::string& text : texts) {
        // Each string gets its own BT and ET pair, so the content parser makes one text object of
        // it, and its index on the page is its index in texts.
        content += "BT /F1 12 Tf 72 " + number_text(y) + " Td (" + text + ") Tj ET\n";
        y -= 20;
    }
    content += content_suffix;
    // The place in this list sets the object number, counted from 1. The five fixed objects make
    // the first entry of more object 6, which is why the tests write "6 0 R" for their own root.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R " + catalog + " >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R " + page_extra + " >>",
        stream_object("", content),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    objects.insert(objects.end(), more.begin(), more.end());
    return make_pdf(objects);
}

std::u16string type_of(PdsStructElement* element, bool mapped = false)
{
    // Zeroed, so that a call that writes nothing reads as an empty string.
    char16_t buffer[64] = {};
    PdsStructElementGetType(element, mapped, buffer, 64);
    return buffer;
}

std::string name_entry(PdsDictionary* dict, const char16_t* key)
{
    char buffer[64] = {};
    const int n = PdsDictionaryGetString(dict, key, buffer, sizeof buffer);
    // A result of zero or less becomes an empty string; cast directly, a negative count would turn
    // into a huge length.
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

PdsStructTree* tree_of(PdfDoc* doc)
{
    // Gives the existing tree when there is one, since creating is a no-op from the second call
    // on.
    return PdfDocCreateStructTree(doc);
}

// The structure element of the child at index under the root.
PdsStructElement* root_kid(PdsStructTree* tree, int index)
{
    // The tree hands out its kids as plain objects, and the element functions need the wrapper
    // that belongs to the dictionary.
    return PdsStructTreeGetStructElementFromObject(tree, PdsStructTreeGetChildObject(tree, index));
}

// Loads "user.retain_pdfua" for the scope, back on at its end.
class RetainPdfUa {
public:
    explicit RetainPdfUa(bool on) { load(on); }
    // The destructor loads true whatever the setting was before, so the guard suits tests that run
    // with the setting on, and nested guards would not restore an outer false.
    ~RetainPdfUa() { load(true); }
    // A copy would switch the setting back on as soon as it was destroyed, in the middle of the
    // scope.
    RetainPdfUa(const RetainPdfUa&) = delete;
    RetainPdfUa& operator=(const RetainPdfUa&) = delete;

private:
    static void load(bool on)
    {
        const std::string json = std::string(R"({"user": {"retain_pdfua": )") + (on ? "true" : "false") + "}}";
        // The settings are read from a stream, so the JSON text is written into a memory stream
        // that lives just for the load.
        PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
        PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(json.data()), static_cast<int>(json.size()));
        PdfSDKLoadSettingsFromStream(GetPdfSDK(), stream, kDataFormatJson);
        PsStreamDestroy(stream);
    }
};

bool have_tool(const char* name)
{
    // The shell's own lookup exits with 0 when it finds the name; its output is discarded to keep
    // the test log readable.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(PdsStructTreeTest, CreateMakesRootAndParentTreeOnceWithItsEvents)
{
    OpenedPdf pdf(text_page_pdf({"A"}));
    ASSERT_NE(pdf.doc(), nullptr);
    // Asking for the tree does not create it.
    EXPECT_EQ(PdfDocGetStructTree(pdf.doc()), nullptr);
    // The log has to exist before the tree is created, or the two events would be missed.
    EventLog log({kEventStructTreeWillCreate, kEventStructTreeDidCreate});
    PdsStructTree* tree = PdfDocCreateStructTree(pdf.doc());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(log.events.size(), 2u);
    PdsDictionary* root = PdsStructTreeGetObject(tree);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(name_entry(root, u"Type"), "StructTreeRoot");
    // K appears with the first kid, so a fresh root has none.
    EXPECT_FALSE(PdsDictionaryKnown(root, u"K"));
    // No owner has a key yet, so the first page or annotation to be tagged gets key 0.
    EXPECT_EQ(PdsDictionaryGetInteger(root, u"ParentTreeNextKey", -1), 0);
    PdsDictionary* parent_tree = PdsDictionaryGetDictionary(root, u"ParentTree");
    ASSERT_NE(parent_tree, nullptr);
    EXPECT_GT(PdsObjectGetId(parent_tree), 0); // indirect
    EXPECT_EQ(PdsArrayGetNumObjects(PdsDictionaryGetArray(parent_tree, u"Nums")), 0);
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 0);
    EXPECT_EQ(PdsStructTreeGetDoc(tree), pdf.doc());

    EXPECT_EQ(PdfDocCreateStructTree(pdf.doc()), tree);
    EXPECT_EQ(log.events.size(), 2u); // the second create does nothing
    EXPECT_EQ(PdfDocGetStructTree(pdf.doc()), tree);

    EXPECT_TRUE(PdfDocRemoveStructTree(pdf.doc()));
    EXPECT_EQ(PdfDocGetStructTree(pdf.doc()), nullptr);
    // The handle can still be asked after the removal: it reports -1 and an invalid tree, not an
    // empty one with 0 kids.
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), -1);
    EXPECT_EQ(error_code(), kPdfErrorInvalidStructTree);
}

TEST(PdsStructTreeTest, RootKidsRoleMapAndClassMap)
{
    // Object 6 is the root and object 7 its one kid. K is a single reference here, not an array,
    // and must still count as one kid.
    OpenedPdf pdf(text_page_pdf(
        {"A"}, "/StructTreeRoot 6 0 R",
        {"<< /Type /StructTreeRoot /K 7 0 R /RoleMap << /Heading1 /H1 /Para /P >> "
         "/ClassMap << /C1 [<< /O /Layout >> << /O /List >>] /C2 << /O /Table >> >> >>",
         "<< /S /Heading1 /P 6 0 R >>"}));
    PdsStructTree* tree = PdfDocGetStructTree(pdf.doc());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 1);
    PdsObject* kid = PdsStructTreeGetChildObject(tree, 0);
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(PdsStructTreeGetChildObject(tree, 1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    PdsStructElement* element = PdsStructTreeGetStructElementFromObject(tree, kid);
    EXPECT_EQ(PdsStructTreeGetStructElementFromObject(tree, kid), element); // one wrapper per dictionary
    EXPECT_EQ(type_of(element), u"Heading1");
    // With mapping on, the type goes through the role map, where Heading1 stands for H1.
    EXPECT_EQ(type_of(element, true), u"H1");
    EXPECT_EQ(PdsStructTreeGetStructElementFromObject(tree, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    PdsRoleMap* roles = PdsStructTreeGetRoleMap(tree);
    ASSERT_NE(roles, nullptr);
    // DoesMap needs an entry that leads from src to dst: a type does not map to itself, as the row
    // from P to P shows. The direct map of a type without an entry is an empty string.
    const struct {
        const char16_t* src;
        const char16_t* dst;
        bool maps;
        const char16_t* direct;
    } cases[] = {
        {u"Heading1", u"H1", true, u"H1"},
        {u"Heading1", u"P", false, u"H1"},
        {u"P", u"P", false, u""},
        {u"Para", u"P", true, u"P"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PdsRoleMapDoesMap(roles, c.src, c.dst), c.maps);
        char16_t buffer[16] = {};
        PdsRoleMapGetDirectMap(roles, c.src, buffer, 16);
        EXPECT_EQ(std::u16string(buffer), c.direct);
    }
    EXPECT_FALSE(PdsRoleMapDoesMap(roles, nullptr, u"P"));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    PdsClassMap* classes = PdsStructTreeGetClassMap(tree);
    ASSERT_NE(classes, nullptr);
    // A class may hold an array of attribute objects or a single one: C1 counts its two array
    // items, C2 its one dictionary as 1, and the unknown C3 gives 0.
    EXPECT_EQ(PdsClassMapGetNumAttrObjects(classes, u"C1"), 2);
    EXPECT_EQ(PdsClassMapGetNumAttrObjects(classes, u"C2"), 1);
    EXPECT_EQ(PdsClassMapGetNumAttrObjects(classes, u"C3"), 0);
    EXPECT_EQ(name_entry(static_cast<PdsDictionary*>(PdsClassMapGetAttrObject(classes, u"C1", 1)), u"O"), "List");
    // A class with a single dictionary is read through index 0, just like an array of one.
    EXPECT_EQ(name_entry(static_cast<PdsDictionary*>(PdsClassMapGetAttrObject(classes, u"C2", 0)), u"O"), "Table");
    EXPECT_EQ(PdsClassMapGetAttrObject(classes, u"C2", 1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);

    EXPECT_TRUE(PdsStructTreeRemoveRoleMap(tree));
    EXPECT_EQ(PdsStructTreeGetRoleMap(tree), nullptr);
    // Without a role map the mapped type falls back to the element's own type.
    EXPECT_EQ(type_of(element, true), u"Heading1");
    EXPECT_NE(PdsStructTreeCreateRoleMap(tree), nullptr);
    EXPECT_TRUE(PdsStructTreeRemoveClassMap(tree));
    EXPECT_EQ(PdsStructTreeGetClassMap(tree), nullptr);
    EXPECT_NE(PdsStructTreeCreateClassMap(tree), nullptr);
    // The new map starts empty: C1 had two attribute objects before the old one was removed.
    EXPECT_EQ(PdsClassMapGetNumAttrObjects(PdsStructTreeGetClassMap(tree), u"C1"), 0);
}

TEST(PdsStructTreeTest, KidsOfEveryKind)
{
    // Element 7 holds: an MCID, an MCR on its page, an MCR of a form
    // stream, an OBJR and an element; element 8's K is one integer.
    OpenedPdf pdf(text_page_pdf(
        {"A"}, "/StructTreeRoot 6 0 R",
        {"<< /Type /StructTreeRoot /K [7 0 R 8 0 R] >>",
         "<< /S /P /P 6 0 R /Pg 3 0 R /K [4 << /Type /MCR /MCID 1 >> << /Type /MCR /MCID 2 /Stm 10 0 R >> "
         "<< /Type /OBJR /Obj 11 0 R /Pg 3 0 R >> 9 0 R] >>",
         "<< /S /Span /P 6 0 R /Pg 3 0 R /K 5 >>", "<< /S /Em /P 7 0 R >>",
         stream_object("/Type /XObject /Subtype /Form /BBox [0 0 1 1]", ""), "<< /Type /Annot /Subtype /Square >>"}));
    PdsStructTree* tree = PdfDocGetStructTree(pdf.doc());
    PdsStructElement* element = root_kid(tree, 0);
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(PdsStructElementGetNumChildren(element), 5);
    // Kids that are not marked content have no MCID and report -1. Neither MCR names a page, so
    // page 0 comes from the element's own Pg.
    const struct {
        PdfStructElementType kind;
        int mcid;
        int page;
    } kids[] = {
        {kPdsStructChildPageContent, 4, 0},   {kPdsStructChildPageContent, 1, 0}, {kPdsStructChildStreamContent, 2, 0},
        {kPdsStructChildObject, -1, 0},       {kPdsStructChildElement, -1, 0},
    };
    for (int i = 0; i < 5; ++i) {
        // Adds the kid's index to a failure message, since the same three checks run for all five
        // kids.
        SCOPED_TRACE(i);
        EXPECT_EQ(PdsStructElementGetChildType(element, i), kids[i].kind);
        EXPECT_EQ(PdsStructElementGetChildMcid(element, i), kids[i].mcid);
        EXPECT_EQ(PdsStructElementGetChildPageNumber(element, i), kids[i].page);
    }
    // Object 9 has no Pg of its own, so its page number has to be found by going up through P to
    // element 7.
    PdsStructElement* em = PdsStructTreeGetStructElementFromObject(tree, PdsStructElementGetChildObject(element, 4));
    EXPECT_EQ(PdsStructElementGetPageNumber(em), 0); // from its parent's Pg
    EXPECT_EQ(PdsStructElementGetParentObject(em), PdsStructElementGetObject(element));

    PdsStructElement* span = root_kid(tree, 1);
    // An integer K that is not in an array counts as one kid.
    EXPECT_EQ(PdsStructElementGetNumChildren(span), 1);
    EXPECT_EQ(PdsStructElementGetChildType(span, 0), kPdsStructChildPageContent);
    EXPECT_EQ(PdsStructElementGetChildMcid(span, 0), 5);
    // A kid index out of range gives 0 as its type, so the error code is what tells the caller
    // why.
    EXPECT_EQ(PdsStructElementGetChildType(span, 1), 0);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    // The only kid of a single-integer K goes with K and Pg.
    EXPECT_TRUE(PdsStructElementRemoveChild(span, 0));
    // Neither an empty K nor a Pg that no kid needs any more may stay behind.
    EXPECT_FALSE(PdsDictionaryKnown(PdsStructElementGetObject(span), u"K"));
    EXPECT_FALSE(PdsDictionaryKnown(PdsStructElementGetObject(span), u"Pg"));
    EXPECT_EQ(PdsStructElementGetNumChildren(span), 0);
}

TEST(PdsStructTreeTest, TextEntriesAttributesAndNoteIds)
{
    OpenedPdf pdf(text_page_pdf({"A"}));
    PdsStructTree* tree = tree_of(pdf.doc());
    PdsStructElement* element = PdsStructTreeAddNewChild(tree, u"P", -1);
    ASSERT_NE(element, nullptr);
    EventLog log({kEventStructElementWillChange, kEventStructElementDidChange});
    using Get = int (*)(PdsStructElement*, char16_t*, int);
    using Set = bool (*)(PdsStructElement*, const char16_t*);
    // The five text entries share one contract, so one loop runs each getter and setter pair
    // through the same steps.
    const struct {
        Get get;
        Set set;
    } entries[] = {{PdsStructElementGetActualText, PdsStructElementSetActualText},
                   {PdsStructElementGetAlt, PdsStructElementSetAlt},
                   {PdsStructElementGetTitle, PdsStructElementSetTitle},
                   {PdsStructElementGetId, PdsStructElementSetId},
                   {PdsStructElementGetLang, PdsStructElementSetLang}};
    for (const auto& e : entries) {
        // A null buffer of size 0 asks for the length, which is 0 for an entry that is not there.
        EXPECT_EQ(e.get(element, nullptr, 0), 0);
        EXPECT_TRUE(e.set(element, u"Grüße ☃"));
        char16_t buffer[16] = {};
        // The length counts UTF-16 units without the terminator: five letters, a space and the
        // snowman make 7, though the same text takes more bytes in UTF-8.
        EXPECT_EQ(e.get(element, buffer, 16), 7);
        EXPECT_EQ(std::u16string(buffer), u"Grüße ☃");
        EXPECT_FALSE(e.set(element, nullptr));
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    }
    // Five successful setters with a will-change and a did-change event each make 10. The refused
    // null values raise no event.
    EXPECT_EQ(log.events.size(), 10u);

    // Created as a direct object, so it can be placed in one container.
    PdsDictionary* attr = PdfDocCreateDictObject(pdf.doc(), false);
    EXPECT_TRUE(PdsStructElementAddAttrObj(element, attr));
    EXPECT_EQ(PdsStructElementGetNumAttrObjects(element), 1);
    EXPECT_EQ(PdsStructElementGetAttrObject(element, 0), attr);
    EXPECT_FALSE(PdsStructElementAddAttrObj(element, attr)); // already placed
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
    // An attribute object has to be a dictionary, so an integer is refused as malformed input,
    // unlike the placed dictionary above, which is an invalid object.
    EXPECT_FALSE(PdsStructElementAddAttrObj(element, PdfDocCreateIntObject(pdf.doc(), false, 1)));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_TRUE(PdsStructElementRemoveAttrObj(element));
    EXPECT_EQ(PdsStructElementGetNumAttrObjects(element), 0);

    PdsStructElement* note = PdsStructElementAddNewChild(element, u"Note", -1);
    char16_t id[64] = {};
    // A new Note gets an ID without being asked: 32 digits and 4 dashes make 36 characters. The
    // groups of 8, 4, 4, 4 and 12 put the dashes at 8, 13, 18 and 23.
    ASSERT_EQ(PdsStructElementGetId(note, id, 64), 36);
    const std::u16string text(id);
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(text[i], u'-');
    // Other types get no ID; the Span made here reports length 0.
    EXPECT_EQ(PdsStructElementGetId(PdsStructElementAddNewChild(element, u"Span", -1), nullptr, 0), 0);
    EXPECT_EQ(PdsStructElementGetNumChildren(element), 2);
    EXPECT_EQ(PdsStructElementGetStructTree(note), tree);
}

TEST(PdsStructTreeTest, TaggingIntoElementsWithAndWithoutPgAndAcrossPages)
{
    // Two pages drawing two strings each; page 2 shares page 1's content.
    const std::string content = "BT /F1 12 Tf 72 700 Td (One) Tj ET\nBT /F1 12 Tf 72 680 Td (Two) Tj ET\n";
    // The page contents are separate objects, 4 and 7, with equal bytes. Marks put into one page
    // therefore do not appear in the other.
    PdfDoc* doc = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        stream_object("", content),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 7 0 R >>",
        stream_object("", content),
    }));
    ASSERT_NE(doc, nullptr);
    PdfPage* first = PdfDocAcquirePage(doc, 0);
    PdfPage* second = PdfDocAcquirePage(doc, 1);
    PdsStructTree* tree = tree_of(doc);
    PdsStructElement* p = PdsStructTreeAddNewChild(tree, u"P", -1);
    PdsContent* c1 = PdfPageGetContent(first);
    PdsContent* c2 = PdfPageGetContent(second);
    // Index -1 appends, so the kids end up in the order of these three calls.
    ASSERT_TRUE(PdsStructElementAddPageObject(p, PdsContentGetObject(c1, 0), -1));
    ASSERT_TRUE(PdsStructElementAddPageObject(p, PdsContentGetObject(c1, 1), -1));
    ASSERT_TRUE(PdsStructElementAddPageObject(p, PdsContentGetObject(c2, 1), -1));
    PdsDictionary* dict = PdsStructElementGetObject(p);
    // The element had no page, so the first tagged object gave it its Pg. That entry then decides
    // how later kids are written.
    EXPECT_EQ(PdsDictionaryGetDictionary(dict, u"Pg"), PdfPageGetObject(first));
    ASSERT_EQ(PdsStructElementGetNumChildren(p), 3);
    // Content on the element's own page needs just its MCID, so the kid is a bare integer.
    EXPECT_EQ(PdsObjectGetObjectType(PdsStructElementGetChildObject(p, 0)), kPdsNumber);
    EXPECT_EQ(PdsStructElementGetChildMcid(p, 0), 0);
    EXPECT_EQ(PdsObjectGetObjectType(PdsStructElementGetChildObject(p, 1)), kPdsNumber);
    EXPECT_EQ(PdsStructElementGetChildMcid(p, 1), 1);
    // A bare integer would be looked up on the Pg of the element, which is page 1. The kid from
    // page 2 is therefore an MCR dictionary that names its own page.
    auto* mcr = static_cast<PdsDictionary*>(PdsStructElementGetChildObject(p, 2));
    EXPECT_EQ(name_entry(mcr, u"Type"), "MCR");
    EXPECT_EQ(PdsDictionaryGetDictionary(mcr, u"Pg"), PdfPageGetObject(second));
    EXPECT_EQ(PdsStructElementGetChildMcid(p, 2), 0); // the other page counts its own
    EXPECT_EQ(PdsStructElementGetChildPageNumber(p, 2), 1);

    // Each page's owner key: the next key at the time, then grown by one.
    EXPECT_EQ(PdsDictionaryGetInteger(PdfPageGetObject(first), u"StructParents", -1), 0);
    EXPECT_EQ(PdsDictionaryGetInteger(PdfPageGetObject(second), u"StructParents", -1), 1);
    EXPECT_EQ(PdsDictionaryGetInteger(PdsStructTreeGetObject(tree), u"ParentTreeNextKey", -1), 2);

    // The page objects' structure objects, by MCID and by key.
    EXPECT_EQ(PdsPageObjectGetStructObject(PdsContentGetObject(c1, 1), false), dict);
    EXPECT_EQ(PdsPageObjectGetStructObject(PdsContentGetObject(c2, 1), false), dict);
    // This text was never tagged, so it has no MCID and leads to no element.
    EXPECT_EQ(PdsPageObjectGetStructObject(PdsContentGetObject(c2, 0), false), nullptr);
    // With true the result is the parent tree's entry for the page, an array indexed by MCID; with
    // false it is the one element that the object's own MCID selects.
    auto* entry = static_cast<PdsArray*>(PdsPageObjectGetStructObject(PdsContentGetObject(c1, 0), true));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(PdsArrayGetNumObjects(entry), 2);
    EXPECT_EQ(PdsArrayGet(entry, 0), dict);
    EXPECT_EQ(PdsArrayGet(entry, 1), dict);

    char16_t text[32] = {};
    PdsContentMark* marks = PdsPageObjectGetContentMark(PdsContentGetObject(c1, 1));
    EXPECT_EQ(PdsContentMarkGetNumTags(marks), 1);
    PdsContentMarkGetTagName(marks, 0, text, 32);
    EXPECT_EQ(std::u16string(text), u"P");

    // Removing the MCID detaches it from the element; the tag stays.
    EXPECT_TRUE(PdsPageObjectRemoveTags(PdsContentGetObject(c1, 1), 1));
    EXPECT_EQ(PdsStructElementGetNumChildren(p), 2);
    EXPECT_EQ(PdsPageObjectGetMcid(PdsContentGetObject(c1, 1)), -1);
    EXPECT_EQ(PdsContentMarkGetNumTags(marks), 1);
    // The other object keeps its MCID 0 and its slot in the page's array, so it still finds the
    // element.
    EXPECT_EQ(PdsPageObjectGetStructObject(PdsContentGetObject(c1, 0), false), dict);

    // The pages are released before the document is saved and closed.
    PdfPageRelease(first);
    PdfPageRelease(second);
    TempDir dir;
    EXPECT_TRUE(saves_clean(doc, dir, "tagged.pdf"));
    PdfDocClose(doc);
}

TEST(PdsStructTreeTest, ARemovedObjectLeavesNoStructureReferenceBehind)
{
    PdfDoc* doc = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        stream_object("", "BT /F1 12 Tf 72 700 Td (One) Tj ET\nBT /F1 12 Tf 72 680 Td (Two) Tj ET\n"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    }));
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    PdsStructElement* p = PdsStructTreeAddNewChild(tree_of(doc), u"P", -1);
    PdsContent* content = PdfPageGetContent(page);
    ASSERT_TRUE(PdsStructElementAddPageObject(p, PdsContentGetObject(content, 0), -1));
    ASSERT_TRUE(PdsStructElementAddPageObject(p, PdsContentGetObject(content, 1), -1));
    ASSERT_EQ(PdsStructElementGetNumChildren(p), 2);

    PdsPageObject* second = PdsContentGetObject(content, 1);
    // Read while the object is still tagged; it is needed later to tell which of the two kids has
    // gone.
    const int mcid = PdsPageObjectGetMcid(second);
    ASSERT_NE(mcid, -1);
    // Taking an object out of the content has to take its kid out of the structure too, or the
    // element would name an MCID that nothing on the page carries.
    EXPECT_TRUE(PdsContentRemoveObject(content, second));
    EXPECT_EQ(PdsContentGetNumObjects(content), 1);
    ASSERT_EQ(PdsStructElementGetNumChildren(p), 1);
    EXPECT_NE(PdsStructElementGetChildMcid(p, 0), mcid);
    // Removed again from a content it is no longer in: nothing changes.
    EXPECT_TRUE(PdsContentRemoveObject(content, second));
    EXPECT_EQ(PdsStructElementGetNumChildren(p), 1);

    PdfPageRelease(page);
    TempDir dir;
    EXPECT_TRUE(saves_clean(doc, dir, "removed.pdf"));
    PdfDocClose(doc);
}

TEST(PdsStructTreeTest, ArtifactsAreRetaggedWithTheMappedType)
{
    // The prefix and suffix wrap both texts in one artifact mark. The root starts with an empty
    // parent tree and a next key of 7, so a key taken from it cannot be confused with a default of
    // 0.
    OpenedPdf pdf(text_page_pdf({"A", "B"}, "/StructTreeRoot 6 0 R",
                                {"<< /Type /StructTreeRoot /RoleMap << /Para /P >> /ParentTree << /Nums [] >> /ParentTreeNextKey 7 >>"}, "",
                                "/Artifact BMC\n", "EMC\n"));
    PdsStructTree* tree = PdfDocGetStructTree(pdf.doc());
    PdsStructElement* para = PdsStructTreeAddNewChild(tree, u"Para", -1);
    PdsPageObject* object = pdf.object(0);
    // Index 0 is the place of the artifact tag; after the tagging below the same call gives -1 for
    // none.
    ASSERT_EQ(PdsContentMarkGetTagArtifact(PdsPageObjectGetContentMark(object)), 0);
    ASSERT_TRUE(PdsStructElementAddPageObject(para, object, -1));
    PdsContentMark* marks = PdsPageObjectGetContentMark(object);
    // The artifact tag is replaced, not nested: real content inside an artifact mark would still
    // count as an artifact.
    EXPECT_EQ(PdsContentMarkGetNumTags(marks), 1);
    EXPECT_EQ(PdsContentMarkGetTagArtifact(marks), -1);
    char16_t name[8] = {};
    PdsContentMarkGetTagName(marks, 0, name, 8);
    // The mark takes the role mapped name: the element's type is Para, and the role map turns it
    // into P.
    EXPECT_EQ(std::u16string(name), u"P");
    EXPECT_EQ(PdsPageObjectGetMcid(object), 0);
    // A page without StructParents takes the next key, which grows by one;
    // the parent tree had no entry and gets one, no array is lost.
    PdsDictionary* page = PdfPageGetObject(pdf.page());
    EXPECT_EQ(PdsDictionaryGetInteger(page, u"StructParents", -1), 7);
    EXPECT_EQ(PdsDictionaryGetInteger(PdsStructTreeGetObject(tree), u"ParentTreeNextKey", -1), 8);
    auto* entry = static_cast<PdsArray*>(PdsPageObjectGetStructObject(object, true));
    ASSERT_NE(entry, nullptr);
    // The object has MCID 0, so its element is in slot 0 of the page's array.
    EXPECT_EQ(PdsArrayGet(entry, 0), PdsStructElementGetObject(para));

    // The element's text and its retyping rename the page's tag.
    char16_t text[8] = {};
    // H2 has no role map entry and so reaches the page unchanged. The tag is read through the
    // marks handle fetched before the retyping.
    EXPECT_TRUE(PdsStructElementSetType(para, u"H2"));
    PdsContentMarkGetTagName(marks, 0, text, 8);
    EXPECT_EQ(std::u16string(text), u"H2");
}

TEST(PdsStructTreeTest, AnnotationsJoinAndLeaveTheTree)
{
    OpenedPdf pdf(text_page_pdf({"A"}, "", {"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>",
                                            "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"},
                                "/Annots [6 0 R 7 0 R]"));
    PdsStructTree* tree = tree_of(pdf.doc());
    PdsStructElement* sect = PdsStructTreeAddNewChild(tree, u"Sect", -1);
    PdfAnnot* link = PdfPageGetAnnot(pdf.page(), 0);
    PdfAnnot* square = PdfPageGetAnnot(pdf.page(), 1);
    // An annotation outside the tree gives null without an error, so a caller can tell this from a
    // failed call.
    EXPECT_EQ(PdfAnnotGetStructObject(link, true), nullptr); // no StructParent yet
    EXPECT_EQ(error_code(), kPdfErrorNone);
    // The annotation is not put into the section itself: it gets a new child element, typed Link
    // for a link annotation and Annot for the square.
    PdsStructElement* link_element = PdsStructElementAddAnnot(sect, link, -1);
    PdsStructElement* annot_element = PdsStructElementAddAnnot(sect, square, -1);
    ASSERT_NE(link_element, nullptr);
    EXPECT_EQ(type_of(link_element), u"Link");
    EXPECT_EQ(type_of(annot_element), u"Annot");
    // The new element holds its annotation as an OBJR kid, which also records the page that the
    // annotation is on.
    auto* objr = static_cast<PdsDictionary*>(PdsStructElementGetChildObject(link_element, 0));
    EXPECT_EQ(name_entry(objr, u"Type"), "OBJR");
    EXPECT_EQ(PdsDictionaryGetDictionary(objr, u"Pg"), PdfPageGetObject(pdf.page()));
    // The parent tree entry of an annotation is the element itself, not an array as it is for a
    // page, because an annotation has just one parent element.
    EXPECT_EQ(PdfAnnotGetStructObject(link, false), PdsStructElementGetObject(link_element));
    EXPECT_EQ(PdsDictionaryGetInteger(PdfAnnotGetObject(link), u"StructParent", -1), 0);
    // A rebuild may give out new keys, so the link from the annotation to its element is checked
    // again afterwards.
    ASSERT_TRUE(PdsStructTreeUpdateParentTree(tree));
    EXPECT_EQ(PdfAnnotGetStructObject(square, true), PdsStructElementGetObject(annot_element));

    // Leaving the page takes the annotation's kid out of its element.
    ASSERT_TRUE(PdfPageRemoveAnnot(pdf.page(), 0, 0));
    EXPECT_EQ(PdsStructElementGetNumChildren(link_element), 0);
    EXPECT_EQ(PdsStructElementGetNumChildren(annot_element), 1);
    // A key left on the annotation would point to a parent tree entry that is no longer its own.
    EXPECT_FALSE(PdsDictionaryKnown(PdfAnnotGetObject(link), u"StructParent"));
}

TEST(PdsStructTreeTest, RebuildOrdersEveryOwnersArrayByMcid)
{
    // Elements owning MCIDs 2, 0, 1 in visiting order, and a link.
    OpenedPdf pdf(text_page_pdf(
        {"A", "B", "C"}, "/StructTreeRoot 6 0 R",
        {"<< /Type /StructTreeRoot /K [7 0 R 8 0 R 9 0 R 10 0 R] >>", "<< /S /P /P 6 0 R /Pg 3 0 R /K 2 >>",
         "<< /S /P /P 6 0 R /Pg 3 0 R /K 0 >>", "<< /S /P /P 6 0 R /Pg 3 0 R /K [1] >>",
         "<< /S /Link /P 6 0 R /K << /Type /OBJR /Obj 11 0 R >> >>", "<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] >>"},
        "/Annots [11 0 R]"));
    PdsStructTree* tree = PdfDocGetStructTree(pdf.doc());
    // The file has no parent tree at all, so everything checked below comes from walking the
    // elements.
    ASSERT_TRUE(PdsStructTreeUpdateParentTree(tree));
    PdsDictionary* page = PdfPageGetObject(pdf.page());
    const int page_key = PdsDictionaryGetInteger(page, u"StructParents", -1);
    ASSERT_GE(page_key, 0);
    PdsDictionary* root = PdsStructTreeGetObject(tree);
    // There are two owners, the page and the link annotation. They take the keys 0 and 1, which
    // leaves 2 as the next one.
    EXPECT_EQ(PdsDictionaryGetInteger(root, u"ParentTreeNextKey", -1), 2);
    PdsArray* nums = PdsDictionaryGetArray(PdsDictionaryGetDictionary(root, u"ParentTree"), u"Nums");
    // Nums is a flat list of keys and values in turn, so two owners make four items.
    ASSERT_EQ(PdsArrayGetNumObjects(nums), 4);
    PdsArray* entry = nullptr;
    PdsObject* link_entry = nullptr;
    for (int i = 0; i < 4; i += 2) {
        PdsObject* value = PdsArrayGet(nums, i + 1);
        // Which owner got which key is left open: the page's own StructParents tells its entry
        // from that of the annotation.
        if (PdsArrayGetInteger(nums, i) == page_key)
            entry = static_cast<PdsArray*>(value);
        else
            link_entry = value;
    }
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(PdsArrayGetNumObjects(entry), 3);
    // The slot is the MCID, not the visiting order. MCID 0 belongs to the root's second kid, 1 to
    // the third and 2 to the first.
    EXPECT_EQ(PdsArrayGet(entry, 0), PdsStructTreeGetChildObject(tree, 1));
    EXPECT_EQ(PdsArrayGet(entry, 1), PdsStructTreeGetChildObject(tree, 2));
    EXPECT_EQ(PdsArrayGet(entry, 2), PdsStructTreeGetChildObject(tree, 0));
    PdsStructElement* link = root_kid(tree, 3);
    EXPECT_EQ(link_entry, PdsStructElementGetObject(link));
    auto* annot = static_cast<PdsDictionary*>(PdsStructElementGetChildObject(link, 0));
    // The kid is the OBJR dictionary; its Obj entry leads on to the annotation.
    PdsDictionary* annot_dict = PdsDictionaryGetDictionary(annot, u"Obj");
    EXPECT_NE(PdsDictionaryGetInteger(annot_dict, u"StructParent", -1), -1);
    // An annotation is a single object and uses StructParent. The plural key belongs to owners of
    // marked content, such as the page.
    EXPECT_FALSE(PdsDictionaryKnown(annot_dict, u"StructParents"));
}

TEST(PdsStructTreeTest, MoveChildWithinOneElementAndAcrossElements)
{
    OpenedPdf pdf(text_page_pdf(
        {"A"}, "/StructTreeRoot 6 0 R",
        {"<< /Type /StructTreeRoot /K [7 0 R 8 0 R] >>", "<< /S /P /P 6 0 R /Pg 3 0 R /K [0 1 2 3 4] >>",
         "<< /S /P /P 6 0 R >>"}));
    PdsStructTree* tree = PdfDocGetStructTree(pdf.doc());
    PdsStructElement* first = root_kid(tree, 0);
    PdsStructElement* second = root_kid(tree, 1);
    // Kid 3 is taken out of 0 1 2 3 4 and put in at index 0; the others keep their order and close
    // the gap.
    ASSERT_TRUE(PdsStructElementMoveChild(first, 3, first, 0));
    std::vector<int> order;
    for (int i = 0; i < PdsStructElementGetNumChildren(first); ++i)
        order.push_back(PdsStructElementGetChildMcid(first, i));
    EXPECT_EQ(order, (std::vector<int>{3, 0, 1, 2, 4}));
    // Into an element without a page: it takes the kid's page.
    ASSERT_TRUE(PdsStructElementMoveChild(first, 0, second, -1));
    EXPECT_EQ(PdsStructElementGetNumChildren(first), 4);
    // The bare integer 3 is still enough after the move, because the target now has the same page
    // in its Pg.
    EXPECT_EQ(PdsStructElementGetChildMcid(second, 0), 3);
    EXPECT_EQ(PdsStructElementGetPageNumber(second), 0);
    // The errors differ by side: a source index that names no kid is an element not found, a
    // target index past the end is out of bounds.
    EXPECT_FALSE(PdsStructElementMoveChild(first, 9, second, 0));
    EXPECT_EQ(error_code(), kPdfErrorStructElementNotFound);
    EXPECT_FALSE(PdsStructElementMoveChild(first, 0, second, 7));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(PdsStructElementMoveChild(first, 0, nullptr, 0));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    // Attaching moves an element between parents.
    ASSERT_TRUE(PdsStructElementAddChild(first, second, -1));
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 1);
    EXPECT_EQ(PdsStructElementGetParentObject(second), PdsStructElementGetObject(first));
}

TEST(PdsStructTreeTest, RetainPdfUaOffAttachesNothing)
{
    OpenedPdf pdf(text_page_pdf({"A"}, "/StructTreeRoot 6 0 R", {"<< /Type /StructTreeRoot /K [7 0 R] >>",
                                                                   "<< /S /P /P 6 0 R /K 0 /Pg 3 0 R >>"}));
    PdsStructTree* tree = PdfDocGetStructTree(pdf.doc());
    PdsStructElement* kept = root_kid(tree, 0);
    // Declared after the document, so it is destroyed first and the setting is back on before the
    // document is closed.
    RetainPdfUa off(false);
    PdsStructElement* loose = PdsStructTreeAddNewChild(tree, u"Div", -1);
    // The element is still created and returned, but it has no P and the root does not list it.
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(PdsDictionaryKnown(PdsStructElementGetObject(loose), u"P"));
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 1);
    // Success is reported although nothing moves: kept stays under the root and loose stays empty.
    // A caller can't tell from the result whether the kid was attached.
    EXPECT_TRUE(PdsStructElementAddChild(loose, kept, -1));
    EXPECT_EQ(PdsStructElementGetNumChildren(loose), 0);
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 1);
    EXPECT_TRUE(PdsStructTreeAddChild(tree, loose, -1));
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 1);
}

TEST(PdsStructTreeTest, DeepRemovalUpkeepsPagesAndStopsWhenCancelled)
{
    OpenedPdf pdf(text_page_pdf({"A", "B"}));
    PdsStructTree* tree = tree_of(pdf.doc());
    PdsStructElement* sect = PdsStructTreeAddNewChild(tree, u"Sect", -1);
    PdsStructElement* p = PdsStructElementAddNewChild(sect, u"P", -1);
    ASSERT_TRUE(PdsStructElementAddPageObject(p, pdf.object(0), -1));
    ASSERT_TRUE(PdsStructElementAddPageObject(p, pdf.object(1), -1));
    // Only the section is named here; its P and the two page objects under that must be cleaned up
    // along with it.
    ASSERT_TRUE(PdsStructTreeRemoveChild(tree, 0));
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 0);
    // The P is no longer in the tree, but its handle still answers, so the removal can be seen to
    // have emptied it as well.
    EXPECT_EQ(PdsStructElementGetNumChildren(p), 0);
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(0)), -1);
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(1)), -1);
    auto* entry = static_cast<PdsArray*>(PdsPageObjectGetStructObject(pdf.object(0), true));
    ASSERT_NE(entry, nullptr);
    // The array keeps both slots and has them set to null. Shortening it would shift the slots,
    // and these are looked up by MCID.
    EXPECT_EQ(PdsArrayGetNumObjects(entry), 2);
    ASSERT_NE(PdsArrayGet(entry, 0), nullptr);
    EXPECT_EQ(PdsObjectGetObjectType(PdsArrayGet(entry, 0)), kPdsNull); // cleared
    EXPECT_FALSE(PdsStructTreeRemoveChild(tree, 0));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);

    // A caller's control stops a deep removal after the kids removed so far.
    PdsStructElement* again = PdsStructTreeAddNewChild(tree, u"Sect", -1);
    // Each of the three P elements holds a Span, so that the removal has two levels to go down
    // below the section.
    for (int i = 0; i < 3; ++i)
        PdsStructElementAddNewChild(PdsStructElementAddNewChild(again, u"P", -1), u"Span", -1);
    int asked = 0;
    // Asked before the section, its last P and that P's span, and after
    // the span: the fifth question, once that P is gone, stops the removal.
    PdfCancelProc cancel_fifth = [](void* data) { return ++*static_cast<int*>(data) > 4 ? 1 : 0; };
    CPdfSDKProgressControl progress(cancel_fifth, &asked, 0, 1, 1);
    // The root dictionary is wrapped as an element to reach remove_child, which takes a progress
    // control, unlike the call on the tree used above.
    CPdsStructElement* root = struct_element_from_handle(
        PdsStructTreeGetStructElementFromObject(tree, PdsStructTreeGetObject(tree)));
    try {
        root->remove_child(0, true, progress);
        // Reached when the removal runs to its end without an exception, which is a failure here.
        ADD_FAILURE() << "not cancelled";
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), kPdfErrorCancelled);
    }
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 1);
    // One of the three P elements was already gone when the removal stopped, and it is not put
    // back. The section is still attached, since it would have gone after its kids.
    EXPECT_EQ(PdsStructElementGetNumChildren(again), 2);
}

TEST(PdsStructTreeTest, CyclesEndEveryWalk)
{
    // 7 and 8 are each other's kid; 9 names itself.
    OpenedPdf pdf(text_page_pdf({"A"}, "/StructTreeRoot 6 0 R",
                                {"<< /Type /StructTreeRoot /K [7 0 R 9 0 R] >>", "<< /S /H1 /P 6 0 R /K [8 0 R 0] >>",
                                 "<< /S /Div /P 7 0 R /K [7 0 R] /Pg 3 0 R >>", "<< /S /Div /P 9 0 R /K 9 0 R >>"}));
    PdsStructTree* tree = PdfDocGetStructTree(pdf.doc());
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(PdsStructTreeUpdateParentTree(tree));
    // Element 7 claims MCID 0, but the text on the page is in no mark, so it has no MCID to be
    // matched with.
    EXPECT_EQ(PdsPageObjectGetStructObject(pdf.object(0), false), nullptr);
    // Object 9 is its own parent and has no Pg. The search for a page goes up through P and has to
    // stop on meeting the same element again, with -1 for no page.
    EXPECT_EQ(PdsStructElementGetPageNumber(root_kid(tree, 1)), -1);
    // The walk for headings passes from 7 to 8 and back to 7, which is an H1, so it has to end
    // without coming round to the same heading for ever.
    EXPECT_TRUE(PdfDocCreateBookmarks(pdf.doc(), nullptr, nullptr));
    // The later kid goes first, so that the index of the other one stays 0. Both removals go down
    // through kids that lead back to their starting element.
    EXPECT_TRUE(PdsStructTreeRemoveChild(tree, 1));
    EXPECT_TRUE(PdsStructTreeRemoveChild(tree, 0));
    EXPECT_EQ(PdsStructTreeGetNumChildren(tree), 0);
}

// The outline items of a file as qpdf reads them: each item's kid count.
std::vector<int> outline_kid_counts(const std::string& path)
{
    // The script prints one number for each top-level item, the count of its direct kids,
    // separated by spaces.
    const std::string json = command_output("qpdf --json=2 --json-key=outlines '" + path +
                                            "' | python3 -c \"import json,sys;o=json.load(sys.stdin)['outlines'];"
                                            "print(' '.join(str(len(i['kids'])) for i in o))\"");
    std::vector<int> counts;
    std::istringstream in(json);
    // Reading stops at the first thing that is no number, so empty output from a failed command
    // gives an empty list and the comparison fails.
    for (int n = 0; in >> n;)
        counts.push_back(n);
    return counts;
}

TEST(PdsStructTreeTest, OutlineFromHeadings)
{
    if (!have_tool("qpdf") || !have_tool("python3"))
        GTEST_SKIP() << "qpdf or python3 missing";
    OpenedPdf pdf(text_page_pdf({"One", "Two", "Three", "Four", "Five", "Six"}));
    PdsStructTree* tree = tree_of(pdf.doc());
    PdsStructElement* doc_element = PdsStructTreeAddNewChild(tree, u"Document", -1);
    // One takes Two and Three as its kids. Four starts a new top-level item, and the H3 goes
    // straight below it although there is no H2 between them.
    const char16_t* levels[] = {u"H1", u"H2", u"H2", u"H1", u"H3"};
    // Heading i is tagged with text i, which gives it both a page and a title. The sixth string
    // stays untagged.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PdsStructElementAddPageObject(PdsStructElementAddNewChild(doc_element, levels[i], -1), pdf.object(i), -1));
    // A heading on no page makes no item, nor do its sub-headings.
    PdsStructElement* nowhere = PdsStructElementAddNewChild(doc_element, u"H1", -1);
    PdsStructElementAddNewChild(nowhere, u"H2", -1);
    ASSERT_TRUE(PdfDocCreateBookmarks(pdf.doc(), nullptr, nullptr));
    PdfBookmark* root = PdfDocGetBookmarkRoot(pdf.doc());
    ASSERT_NE(root, nullptr);
    char16_t title[16] = {};
    // The title comes from the text that the heading's marked content shows on the page, since the
    // element has no text entry of its own.
    PdfBookmarkGetTitle(PdfBookmarkGetChild(root, 0), title, 16);
    EXPECT_EQ(std::u16string(title), u"One");
    TempDir dir;
    const std::string path = dir.file("outline.pdf");
    ASSERT_TRUE(PdfDocSave(pdf.doc(), wide(path).c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(path));
    // One has two kids and Four has one. A third number would mean that the heading without a page
    // had made an item.
    EXPECT_EQ(outline_kid_counts(path), (std::vector<int>{2, 1}));
}

TEST(PdsStructTreeTest, OutsideToolsReadTheTaggedTree)
{
    if (!have_tool("pdfinfo"))
        GTEST_SKIP() << "pdfinfo missing";
    OpenedPdf pdf(text_page_pdf({"Heading", "Body"}));
    PdsStructTree* tree = tree_of(pdf.doc());
    PdsStructElement* doc_element = PdsStructTreeAddNewChild(tree, u"Document", -1);
    ASSERT_TRUE(PdsStructElementAddPageObject(PdsStructElementAddNewChild(doc_element, u"H1", -1), pdf.object(0), -1));
    ASSERT_TRUE(PdsStructElementAddPageObject(PdsStructElementAddNewChild(doc_element, u"P", -1), pdf.object(1), -1));
    char16_t text[16] = {};
    // Without mapping this is the type as it was given to the new element.
    PdsStructElementGetType(root_kid(tree, 0), false, text, 16);
    EXPECT_EQ(std::u16string(text), u"Document");
    TempDir dir;
    const std::string path = dir.file("tagged.pdf");
    ASSERT_TRUE(PdfDocSave(pdf.doc(), wide(path).c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(path));
    const std::string structure = command_output("pdfinfo -struct '" + path + "' 2>/dev/null");
    EXPECT_NE(structure.find("Document"), std::string::npos) << structure;
    // The two leading spaces are the indent that pdfinfo prints for a level, so this also shows
    // that H1 is below Document and not beside it.
    EXPECT_NE(structure.find("  H1"), std::string::npos) << structure;
    EXPECT_NE(structure.find("  P"), std::string::npos) << structure;
    const std::string with_text = command_output("pdfinfo -struct-text '" + path + "' 2>/dev/null");
    // The text is looked for with its quotes, which is how pdfinfo marks content. It shows that
    // the MCIDs in the saved page match those in the tree.
    EXPECT_NE(with_text.find("\"Heading\""), std::string::npos) << with_text;
    EXPECT_NE(with_text.find("\"Body\""), std::string::npos) << with_text;
}

// The element types of a structure, depth first, as pdfinfo prints them.
void collect_types(PdsStructTree* tree, PdsStructElement* element, std::vector<std::string>& out, int depth)
{
    // A limit on the depth ends the walk for a file whose elements contain each other; without it
    // the recursion would not stop.
    if (depth > 64)
        return;
    char16_t type[64] = {};
    PdsStructElementGetType(element, false, type, 64);
    const std::u16string text(type);
    // Narrows each UTF-16 unit to a char, which keeps ASCII type names intact.
    out.emplace_back(text.begin(), text.end());
    // The type is stored before the kids are visited, so parents precede their kids as in the
    // printed listing. Kids that are content or object references are passed over.
    for (int i = 0; i < PdsStructElementGetNumChildren(element); ++i)
        if (PdsStructElementGetChildType(element, i) == kPdsStructChildElement)
            collect_types(tree, PdsStructTreeGetStructElementFromObject(tree, PdsStructElementGetChildObject(element, i)),
                          out, depth + 1);
}

TEST(PdsStructTreeTest, CorpusFileReadsTheTypesPdfinfoPrints)
{
    const auto corpus = corpus_dir();
    const auto file = corpus / "annots" / "pdfjs__annotation-line.pdf";
    // The test needs files and a tool that not every machine has, so it is skipped and does not
    // fail when they are missing.
    if (corpus.empty() || !std::filesystem::exists(file) || !have_tool("pdfinfo"))
        GTEST_SKIP() << "corpus or pdfinfo missing";
    std::vector<std::string> expected;
    std::istringstream lines(command_output("pdfinfo -struct '" + file.string() + "' 2>/dev/null"));
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(' ');
        // Keeps the lines that name an element. Blank lines, quoted text and lines with a colon
        // are not types and would upset the comparison.
        if (start == std::string::npos || line[start] == '"' || line.find(':') != std::string::npos)
            continue;
        const auto end = line.find_first_of(" (", start);
        // When the type is the last thing on the line, end is npos. The length is then larger than
        // what is left, and substr stops at the end of the line.
        expected.push_back(line.substr(start, end - start));
    }
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(file.string()).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PdsStructTree* tree = PdfDocGetStructTree(doc);
    ASSERT_NE(tree, nullptr);
    std::vector<std::string> types;
    // A tree may have several elements directly under its root, and the printed listing runs
    // through them in order.
    for (int i = 0; i < PdsStructTreeGetNumChildren(tree); ++i)
        collect_types(tree, root_kid(tree, i), types, 0);
    // Two empty lists would compare equal, so the types are first checked to be there at all.
    EXPECT_FALSE(types.empty());
    EXPECT_EQ(types, expected);
    PdfDocClose(doc);
}

} // namespace

} // namespace pds_struct_tree_test
