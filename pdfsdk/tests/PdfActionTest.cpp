// Actions: the type vocabulary, scripts, destination files, the Next
// entries one level deep, view destinations, and the trigger keys.
#include "PdfNavigationTestSupport.h"

#include "document/pdf_action.h"
#include "api/pdf_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_action_test {

namespace {

using namespace kv_test;

PdfAction* action_of(PdfDoc* doc, int id)
{
    return PdfDocGetActionFromObject(doc, PdfDocGetObjectById(doc, id));
}

// S must be a name and must match the type exactly, including case: /uri and the string (URI) both
// count as unknown. Type may be missing, but if it is there it has to be Action, so an annotation
// dictionary with a fitting S is still not taken for an action.
TEST(PdfActionTest, TheTypeComesFromSAndACheckedType)
{
    const struct {
        const char* dict;
        PdfActionType expected;
    } cases[] = {
        {"<< /S /URI >>", kActionURI},
        {"<< /Type /Action /S /GoTo >>", kActionGoTo},
        {"<< /Type /Annot /S /URI >>", kActionUnknown},
        {"<< /S /Unknown >>", kActionUnknown},
        {"<< /S /uri >>", kActionUnknown},
        {"<< /S (URI) >>", kActionUnknown},
        {"<< >>", kActionUnknown},
        {"<< /S /GoTo3DView >>", kActionGoTo3DView},
        {"<< /Type /Action /S /JavaScript >>", kActionJavaScript},
    };
    std::vector<std::string> objects;
    // The listed objects are numbered from 6 in this order, so case i is object 6 + i.
    for (const auto& c : cases)
        objects.push_back(c.dict);
    PdfDoc* doc = open_bytes(navigation_pdf("", objects));
    ASSERT_NE(doc, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].dict);
        PdfAction* action = action_of(doc, 6 + static_cast<int>(i));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(PdfActionGetSubtype(action), cases[i].expected);
        EXPECT_EQ(action_of(doc, 6 + static_cast<int>(i)), action); // one wrapper per object
    }
    EXPECT_EQ(PdfDocGetActionFromObject(doc, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Object 2 is no action, yet it still gets a wrapper: the look-up checks that there is a
    // dictionary and leaves the type to PdfActionGetSubtype.
    EXPECT_EQ(PdfDocGetActionFromObject(doc, PdfDocGetObjectById(doc, 2)) != nullptr, true); // any dictionary
    PdfDocClose(doc);
}

TEST(PdfActionTest, CreatedActionsReadBackTheirType)
{
    PdfDoc* doc = open_bytes(navigation_pdf(""));
    ASSERT_NE(doc, nullptr);
    // The range goes beyond both ends on purpose: 1 to 18 must read back unchanged, while -1, 0
    // and 19 still make an action, but one of unknown type.
    for (PdfActionType type = -1; type <= 19; ++type) {
        SCOPED_TRACE(type);
        PdfAction* action = PdfDocCreateAction(doc, type);
        ASSERT_NE(action, nullptr);
        const PdfActionType expected = type >= 1 && type <= 18 ? type : kActionUnknown;
        EXPECT_EQ(PdfActionGetSubtype(action), expected);
        PdsDictionary* dict = PdfActionGetObject(action);
        ASSERT_NE(dict, nullptr);
        // A positive number means that the new dictionary is an indirect object, which other
        // objects can refer to.
        EXPECT_GT(PdsObjectGetId(dict), 0);
        char name[32] = {};
        PdsDictionaryGetString(dict, u"Type", name, sizeof name);
        EXPECT_STREQ(name, "Action");
        if (expected == kActionUnknown) {
            // The unknown type is written out as a name of its own, the same S that the previous
            // test reads back as unknown.
            char s[32] = {};
            PdsDictionaryGetString(dict, u"S", s, sizeof s);
            EXPECT_STREQ(s, "Unknown");
        }
    }
    PdfDocClose(doc);
}

// Such an action is a wrapper around the Dest of a bookmark. It has to answer like a go-to
// although there is no dictionary to read from, so each getter needs a result for that case.
TEST(PdfActionTest, ABareDestinationActsAsGoToWithoutDictionary)
{
    PdfDoc* doc = open_bytes(navigation_pdf("/Outlines 6 0 R",
                                            {"<< /First 7 0 R /Last 7 0 R /Count 1 >>",
                                             "<< /Title (One) /Parent 6 0 R /Dest [4 0 R /Fit] >>"}));
    ASSERT_NE(doc, nullptr);
    PdfAction* action = PdfBookmarkGetAction(PdfBookmarkGetChild(PdfDocGetBookmarkRoot(doc), 0));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(PdfActionGetSubtype(action), kActionGoTo);
    EXPECT_EQ(PdfActionGetObject(action), nullptr);
    // The missing dictionary is a regular state of this kind of action, not a failure, so null
    // comes without an error.
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_EQ(PdfActionGetDestFile(action, nullptr, 0), 0);
    EXPECT_EQ(PdfActionGetNumChildren(action), 0);
    EXPECT_EQ(PdfActionGetJavaScript(action, nullptr, 0), 0);
    // The returned 0 looks the same as for an empty script. The error code is what tells a caller
    // that this action cannot have one.
    EXPECT_EQ(error_code(), kPdfErrorInvalidAction);
    PdfViewDestination* dest = PdfActionGetViewDestination(action);
    ASSERT_NE(dest, nullptr);
    // The destination names page object 4, the second page, so its index is 1.
    EXPECT_EQ(PdfViewDestinationGetPageNum(dest, doc), 1);
    EXPECT_EQ(PdfViewDestinationGetFitType(dest), kDestFit);
    PdfDocClose(doc);
}

// JS may be a string, as in object 6, or a stream, as in 7 with its stream in 8. Object 9 has no
// JS at all and gives an empty text. Both 10 and 11 carry the same accented letter, one through an
// octal escape and one as a raw byte in the stream, and must decode alike.
TEST(PdfActionTest, JavaScriptFromAStringOrAStream)
{
    const std::string script = "app.beep(0);";
    // Length is worked out from the script itself, so the two stay in step if the script is
    // changed.
    PdfDoc* doc = open_bytes(navigation_pdf(
        "", {"<< /S /JavaScript /JS (this.print\\(\\);) >>", "<< /S /JavaScript /JS 8 0 R >>",
             "<< /Length " + number_text(static_cast<long long>(script.size())) + " >>\nstream\n" + script + "\nendstream",
             "<< /S /JavaScript >>", "<< /S /JavaScript /JS (alert\\('caf\\351'\\)) >>",
             "<< /S /JavaScript /JS 12 0 R >>", "<< /Length 4 >>\nstream\ncaf\xE9\nendstream"}));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(text_of(PdfActionGetJavaScript, action_of(doc, 6)), u"this.print();");
    EXPECT_EQ(text_of(PdfActionGetJavaScript, action_of(doc, 7)), u"app.beep(0);");
    EXPECT_EQ(text_of(PdfActionGetJavaScript, action_of(doc, 9)), u"");
    // The file's bytes are PDFDocEncoding: é is one byte, not UTF-8.
    EXPECT_EQ(text_of(PdfActionGetJavaScript, action_of(doc, 10)), u"alert('caf\u00e9')");
    // The stream has a Length of 4, which counts the accented letter as one byte, E9. The octal
    // 351 in the string of object 10 is the same value: 3*64 + 5*8 + 1 = 233.
    EXPECT_EQ(text_of(PdfActionGetJavaScript, action_of(doc, 11)), u"caf\u00e9");
    EXPECT_EQ(error_code(), kPdfErrorNone);
    PdfDocClose(doc);
}

// Where the file name is found depends on S: F for Launch and GoToR, the address for URI, and
// nothing for GoTo even if an F is there. For GoToE an F that is a dictionary wins over T, T's N
// wins over a plain F, and a plain F is used when there is no T. In a file specification with both
// F and UF, F is taken.
TEST(PdfActionTest, DestinationFilesOfEachForm)
{
    const struct {
        const char* dict;
        std::u16string expected;
    } cases[] = {
        {"<< /S /Launch /F (run.exe) >>", u"run.exe"}, // the plain string form
        {"<< /S /Launch /F << /Type /Filespec /F (doc.pdf) /UF (other.pdf) >> >>", u"doc.pdf"},
        {"<< /S /GoToR /F (remote.pdf) /D [0 /Fit] >>", u"remote.pdf"},
        {"<< /S /GoToR /F << /F (other.pdf) >> /D [0 /Fit] >>", u"other.pdf"},
        {"<< /S /GoToE /T << /R /C /N (embedded.pdf) >> >>", u"embedded.pdf"},
        {"<< /S /GoToE >>", u""},
        // A plain F is the file that holds the target: the target is T's.
        {"<< /S /GoToE /F (outer.pdf) /T << /R /C /N (inner.pdf) >> >>", u"inner.pdf"},
        {"<< /S /GoToE /F << /F (outer.pdf) >> /T << /R /C /N (inner.pdf) >> >>", u"outer.pdf"},
        {"<< /S /GoToE /F (outer.pdf) >>", u"outer.pdf"},
        {"<< /S /URI /URI (https://example.org/a) >>", u"https://example.org/a"},
        {"<< /S /URI >>", u""},
        {"<< /S /GoTo /F (ignored.pdf) /D [3 0 R /Fit] >>", u""},
        {"<< /S /Launch >>", u""},
    };
    std::vector<std::string> objects;
    for (const auto& c : cases)
        objects.push_back(c.dict);
    PdfDoc* doc = open_bytes(navigation_pdf("", objects));
    ASSERT_NE(doc, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].dict);
        EXPECT_EQ(text_of(PdfActionGetDestFile, action_of(doc, 6 + static_cast<int>(i))), cases[i].expected);
        // An empty result is a regular answer too: the rows without a file must leave no error
        // behind.
        EXPECT_EQ(error_code(), kPdfErrorNone);
    }
    PdfDocClose(doc);
}

// Next may be a single dictionary instead of an array, and then counts as a list of one. Index 1
// is already outside it, both for reading and for removing, and the refused removal leaves the
// entry in place.
TEST(PdfActionTest, NextAsADictionary)
{
    PdfDoc* doc = open_bytes(navigation_pdf("", {"<< /S /Named /N /NextPage /Next 7 0 R >>", "<< /S /URI /URI (x) >>"}));
    ASSERT_NE(doc, nullptr);
    PdfAction* action = action_of(doc, 6);
    EXPECT_EQ(PdfActionGetNumChildren(action), 1);
    EXPECT_EQ(PdfActionGetChild(action, 0), action_of(doc, 7));
    EXPECT_EQ(PdfActionGetChild(action, 1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(PdfActionRemoveChild(action, 1));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_TRUE(PdfActionRemoveChild(action, 0));
    // With its only child gone the key itself is dropped, so no empty Next remains.
    EXPECT_FALSE(PdsDictionaryKnown(PdfActionGetObject(action), u"Next"));
    EXPECT_EQ(PdfActionGetNumChildren(action), 0);
    EXPECT_EQ(PdfActionGetSubtype(action_of(doc, 7)), kActionURI); // stays, still wrapped
    PdfDocClose(doc);
}

// The array holds a reference, the bare number 12 and a direct dictionary. The count is the length
// of the array, so it includes the number, but asking for that entry gives null. A loop over the
// children has to be ready for that.
TEST(PdfActionTest, NextAsAnArrayWithANumber)
{
    PdfDoc* doc = open_bytes(navigation_pdf("", {"<< /S /Hide /Next [7 0 R 12 << /S /Named >>] >>", "<< /S /URI >>"}));
    ASSERT_NE(doc, nullptr);
    PdfAction* action = action_of(doc, 6);
    EXPECT_EQ(PdfActionGetNumChildren(action), 3);
    EXPECT_EQ(PdfActionGetChild(action, 0), action_of(doc, 7));
    EXPECT_EQ(PdfActionGetChild(action, 1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    PdfAction* direct = PdfActionGetChild(action, 2);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(PdfActionGetSubtype(direct), kActionNamed);
    // Entries are removed by their place in the array, so the number can be taken out although it
    // is no action. The direct dictionary moves from index 2 to 1 and keeps its wrapper.
    EXPECT_TRUE(PdfActionRemoveChild(action, 1));
    EXPECT_EQ(PdfActionGetNumChildren(action), 2);
    EXPECT_EQ(PdfActionGetChild(action, 1), direct);
    EXPECT_EQ(PdfActionGetChild(action, -1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    PdfDocClose(doc);
}

// Children are looked up one level deep, which is why a loop does no harm: object 6 has one child,
// itself, and 7 has two, both itself.
TEST(PdfActionTest, AnActionWhoseNextIsItselfEnds)
{
    PdfDoc* doc = open_bytes(navigation_pdf("", {"<< /S /Named /N /NextPage /Next 6 0 R >>", "<< /S /Hide /Next [7 0 R 7 0 R] >>"}));
    ASSERT_NE(doc, nullptr);
    PdfAction* self = action_of(doc, 6);
    EXPECT_EQ(PdfActionGetNumChildren(self), 1);
    EXPECT_EQ(PdfActionGetChild(self, 0), self);
    PdfAction* twice = action_of(doc, 7);
    EXPECT_EQ(PdfActionGetNumChildren(twice), 2);
    EXPECT_EQ(PdfActionGetChild(twice, 1), twice);
    EXPECT_TRUE(PdfActionRemoveChild(self, 0));
    // The removed child is the very action asked here, so removing may unlink it but must leave
    // the object and its wrapper usable.
    EXPECT_EQ(PdfActionGetNumChildren(self), 0);
    PdfDocClose(doc);
}

// Objects 6 and 7 are a URI and a go-to action, 8 is the new destination, and 9 and 10 are the
// outline with one bookmark. A destination may be set on a go-to action and on a bare one; the
// rest is refused without a change.
TEST(PdfActionTest, SettingTheViewDestination)
{
    PdfDoc* doc = open_bytes(navigation_pdf("/Outlines 9 0 R",
                                            {"<< /S /URI /URI (x) >>", "<< /S /GoTo /D [3 0 R /Fit] >>", "[5 0 R /FitH 50]",
                                             "<< /First 10 0 R /Last 10 0 R /Count 1 >>",
                                             "<< /Title (T) /Parent 9 0 R /Dest [3 0 R /Fit] >>"}));
    PdfDoc* other = open_bytes(navigation_pdf("", {"[3 0 R /Fit]"}));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(other, nullptr);
    PdfViewDestination* dest = PdfDocGetViewDestinationFromObject(doc, PdfDocGetObjectById(doc, 8));
    ASSERT_NE(dest, nullptr);

    PdfAction* uri = action_of(doc, 6);
    EXPECT_FALSE(PdfActionSetViewDestination(uri, dest));
    EXPECT_EQ(error_code(), kPdfErrorInvalidAction);
    // The refusal has to come before anything is written, or the URI action would be left with a
    // stray D.
    EXPECT_FALSE(PdsDictionaryKnown(PdfActionGetObject(uri), u"D"));
    EXPECT_EQ(PdfActionGetViewDestination(uri), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidViewDest);

    PdfAction* go_to = action_of(doc, 7);
    ASSERT_TRUE(PdfActionSetViewDestination(go_to, dest));
    EXPECT_EQ(PdfActionGetViewDestination(go_to), dest);
    EXPECT_EQ(PdsDictionaryGetArray(PdfActionGetObject(go_to), u"D"), PdfViewDestinationGetObject(dest)); // a reference
    EXPECT_FALSE(PdfActionSetViewDestination(go_to, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The destination belongs to another document. A reference to its object would point at
    // something unrelated here, so it is refused like a null, and the destination set before stays
    // in force.
    PdfViewDestination* foreign = PdfDocGetViewDestinationFromObject(other, PdfDocGetObjectById(other, 6));
    EXPECT_FALSE(PdfActionSetViewDestination(go_to, foreign));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfActionGetViewDestination(go_to), dest);

    PdsDictionary* item = PdfBookmarkGetObject(PdfBookmarkGetChild(PdfDocGetBookmarkRoot(doc), 0));
    PdfAction* bare = PdfBookmarkGetAction(PdfBookmarkGetChild(PdfDocGetBookmarkRoot(doc), 0));
    // Fetched before the change, so that the comparison at the end can tell whether the bookmark's
    // own entry was replaced.
    PdsArray* stored = PdsDictionaryGetArray(item, u"Dest");
    ASSERT_TRUE(PdfActionSetViewDestination(bare, dest));
    EXPECT_EQ(PdfActionGetViewDestination(bare), dest);
    EXPECT_EQ(PdsDictionaryGetArray(item, u"Dest"), stored); // only the wrapper changed
    PdfDocClose(other);
    PdfDocClose(doc);
}

// The new action's D refers to object 6, the array the destination came from, and does not hold a
// copy. The wrapper read back from the action is therefore the same one.
TEST(PdfActionTest, AGoToActionFromAViewDestination)
{
    PdfDoc* doc = open_bytes(navigation_pdf("", {"[4 0 R /XYZ 1 2 3]"}));
    ASSERT_NE(doc, nullptr);
    PdfViewDestination* dest = PdfDocGetViewDestinationFromObject(doc, PdfDocGetObjectById(doc, 6));
    PdfAction* action = PdfDocGetActionFromViewDest(doc, dest);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(PdfActionGetSubtype(action), kActionGoTo);
    EXPECT_EQ(PdfActionGetViewDestination(action), dest);
    EXPECT_EQ(PdsObjectGetId(PdsDictionaryGetArray(PdfActionGetObject(action), u"D")), 6);
    EXPECT_EQ(PdfDocGetActionFromViewDest(doc, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

// The accepted triggers are 0 to 21, each mapped to itself, and the values tried in the loop lie
// just outside on either side.
TEST(PdfActionTest, TriggersMapOneToOneAndHaveTheirKeys)
{
    EXPECT_EQ(CPdfAction::map_aaction_type(0), 0);
    EXPECT_EQ(CPdfAction::map_aaction_type(21), 21);
    for (int bad : {-1, 22}) {
        try {
            CPdfAction::map_aaction_type(bad);
            // This records a failure without leaving the loop, so the second value is still tried
            // when the first one fails to throw.
            ADD_FAILURE() << bad;
        } catch (const PdfException& e) {
            EXPECT_EQ(e.get_error_code(), kPdfErrorMalformedInput);
        }
    }
    EXPECT_STREQ(CPdfAction::aaction_key(kActionEventAnnotEnter), "E");
    EXPECT_STREQ(CPdfAction::aaction_key(kActionEventAnnotPageInvisible), "PI");
    // Page close and field calculate share the key C. A key says which trigger is meant only
    // together with the kind of dictionary it stands in, so it cannot be mapped back by itself.
    EXPECT_STREQ(CPdfAction::aaction_key(kActionEventPageClose), "C");
    EXPECT_STREQ(CPdfAction::aaction_key(kActionEventFieldCalculate), "C");
    EXPECT_STREQ(CPdfAction::aaction_key(kActionEventDocDidPrint), "DP");
    // Opening the document has no key among the triggers, so callers have to expect null.
    EXPECT_EQ(CPdfAction::aaction_key(kActionEventDocOpen), nullptr);
}

} // namespace

} // namespace pdf_action_test
