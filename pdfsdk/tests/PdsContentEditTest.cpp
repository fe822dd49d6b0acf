// Content edits: new objects at a position, removal, moves within and
// between page and form contents, copies and their independence.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include "api/pdf_exception.h"
#include "content/pds_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pds_content_edit_test {

namespace {

using namespace kv_test;

// Shared by the calls whose placement does not matter; its address is passed because the API takes
// the matrix by pointer and refuses null.
const PdfMatrix kIdentity{1, 0, 0, 1, 0, 0};

// Keeps the event types in the order they arrive. The content is given the address of this object
// as callback data, so the object must stay where it is once watch has run; copying it would leave
// the events going to the first instance.
struct ContentEvents {
    std::vector<int> seen;
    static void record(PdsContent*, PdfEventType type, void* data)
    {
        static_cast<ContentEvents*>(data)->seen.push_back(type);
    }
    void watch(PdsContent* content)
    {
        // Both kinds go through one callback into one vector, so a test can check that the
        // will-change event comes before the did-change event and not just that both arrived.
        PdsContentRegisterEvent(content, kEventWillChange, &record, this);
        PdsContentRegisterEvent(content, kEventDidChange, &record, this);
    }
};

// Object 5 an image, object 6 a form with two paths; the page draws a
// path and the form.
std::string page_with_form(const std::string& content = "0 0 m 10 10 l S /Fm1 Do")
{
    // Extra objects passed to content_pdf are numbered from 5 in list order, which is why /Im1 and
    // /Fm1 can name 5 and 6. Adding or reordering an entry means changing these references and the
    // ids that the tests pass to stream_of.
    return content_pdf(content, "/XObject << /Fm1 6 0 R /Im1 5 0 R >>",
                       {stream_object("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                                      "/BitsPerComponent 8",
                                      "\x80"),
                        stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]",
                                      "1 0 0 RG 0 0 m 5 5 l S 0 0 m 1 1 l S")});
}

// The cast does not look at the object's real type. A test below relies on that to hand object 1,
// which is not a stream, to functions that expect one.
PdsStream* stream_of(PdfDoc* doc, int id)
{
    return reinterpret_cast<PdsStream*>(PdfDocGetObjectById(doc, id));
}

// The caller must pass a form; the handle is cast without asking for its object type.
PdsContent* form_content(PdsPageObject* form)
{
    return PdsFormGetContent(reinterpret_cast<PdsForm*>(form));
}

// Returns an empty string when the API gives zero or less. The count leaves out a terminator,
// since a P tag compares equal to a one-unit string, and the names read here have to fit the 32
// units.
std::u16string tag_name(PdsPageObject* object, int index)
{
    char16_t buffer[32]{};
    const int n = PdsContentMarkGetTagName(PdsPageObjectGetContentMark(object), index, buffer, 32);
    return std::u16string(buffer, static_cast<size_t>(std::max(n, 0)));
}

// With n objects present, 0 to n are valid positions and -1 places the object at the end. Anything
// above n is refused instead of being clamped, unlike the move and copy calls tested further down.
TEST(PdsContentEditTest, AddNewPathFollowsTheIndexRule)
{
    OpenedPdf pdf(content_pdf(""));
    PdsContent* content = pdf.content();
    ContentEvents events;
    events.watch(content);
    PdsPath* first = PdsContentAddNewPath(content, -1, &kIdentity);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pdf.object(0), reinterpret_cast<PdsPageObject*>(first));
    // Checked before the next insertion, because the recorder keeps running and each further edit
    // would add to the vector. One insertion gives exactly one pair.
    EXPECT_EQ(events.seen, (std::vector<int>{kEventWillChange, kEventDidChange}));
    PdsPath* appended = PdsContentAddNewPath(content, 1, &kIdentity);
    EXPECT_EQ(pdf.object(1), reinterpret_cast<PdsPageObject*>(appended));
    PdsPath* front = PdsContentAddNewPath(content, 0, &kIdentity);
    EXPECT_EQ(pdf.object(0), reinterpret_cast<PdsPageObject*>(front));
    // Three objects are present, so 3 would still append and 4 is the first index past the range.
    EXPECT_EQ(PdsContentAddNewPath(content, 4, &kIdentity), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdsContentAddNewPath(content, 0, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdsContentGetNumObjects(content), 3);
    // Bit 0 is the page flag that content edits set. Other tests clear the flags first to tie the
    // bit to one particular edit.
    EXPECT_EQ(PdfPageGetFlags(pdf.page()) & 1, 1);
    EXPECT_EQ(PdsPageObjectGetParentContent(reinterpret_cast<PdsPageObject*>(front)), content);
}

TEST(PdsContentEditTest, AddNewTextWithoutAFontShowsHelveticaAtTwelve)
{
    OpenedPdf pdf(content_pdf(""));
    // A pure translation, so the text origin lands at 72, 700 and the box checks below can compare
    // against those numbers.
    const PdfMatrix at{1, 0, 0, 1, 72, 700};
    PdsText* text = PdsContentAddNewText(pdf.content(), -1, nullptr, &at);
    ASSERT_NE(text, nullptr);
    PdsTextSetText(text, u"Hi");
    // The result of setting text is read from the error code here, so this check has to come
    // before another API call can replace it.
    EXPECT_EQ(error_code(), kPdfErrorNone);
    PdfTextState state{};
    ASSERT_TRUE(PdsTextGetTextState(text, &state));
    EXPECT_FLOAT_EQ(state.font_size, 12.0f);
    char16_t name[16]{};
    // The returned length is used as the string size, so the comparison covers the whole name and
    // not just a prefix. Helvetica takes 9 of the 16 units.
    EXPECT_EQ(std::u16string(name, static_cast<size_t>(PdfFontGetFontName(state.font, name, 16))), u"Helvetica");
    PdfRect box{};
    PdsPageObjectGetBBox(reinterpret_cast<PdsPageObject*>(text), &box);
    // The left edge may equal the origin or lie slightly to its right, depending on the first
    // glyph's own margin, so this bound is inclusive. The top must be strictly above the baseline
    // at 700.
    EXPECT_GE(box.left, 72.0f);
    EXPECT_GT(box.top, 700.0f);

    // The font handle comes from a text object in a second document. A font belongs to the
    // document it was made for, so passing it to the first document's content is malformed input.
    OpenedPdf other(content_pdf(""));
    PdsText* there = PdsContentAddNewText(other.content(), -1, nullptr, &at);
    PdfTextState foreign{};
    PdsTextGetTextState(there, &foreign);
    EXPECT_EQ(PdsContentAddNewText(pdf.content(), -1, foreign.font, &at), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST(PdsContentEditTest, AddNewImageAndFormPlaceTheDocumentsXObjects)
{
    OpenedPdf pdf(page_with_form());
    PdsContent* content = pdf.content();
    // An image fills the unit square, so the matrix alone gives its box: corner 0, 0 goes to 100,
    // 200 and corner 1, 1 goes to 20 + 100 and 30 + 200, which is 120, 230.
    const PdfMatrix place{20, 0, 0, 30, 100, 200};
    PdsImage* image = PdsContentAddNewImage(content, -1, stream_of(pdf.doc(), 5), &place);
    ASSERT_NE(image, nullptr);
    PdfRect box{};
    PdsPageObjectGetBBox(reinterpret_cast<PdsPageObject*>(image), &box);
    EXPECT_FLOAT_EQ(box.left, 100.0f);
    EXPECT_FLOAT_EQ(box.bottom, 200.0f);
    EXPECT_FLOAT_EQ(box.right, 120.0f);
    EXPECT_FLOAT_EQ(box.top, 230.0f);
    EXPECT_NE(PdsImageGetDataStm(image), nullptr);

    PdsForm* form = PdsContentAddNewForm(content, 0, stream_of(pdf.doc(), 6), &place);
    ASSERT_NE(form, nullptr);
    PdsContent* inner = PdsFormGetContent(form);
    // The new form's objects are available at once from its stream: the two stroked paths of
    // object 6.
    ASSERT_EQ(PdsContentGetNumObjects(inner), 2);
    PdsPageObject* path = PdsContentGetObject(inner, 0);
    EXPECT_EQ(PdsPageObjectGetParentContent(path), inner);
    // An object inside a form has the form's content as its parent, yet still reports the page on
    // which the form is placed.
    EXPECT_EQ(PdsPageObjectGetPage(path), pdf.page());
    // The page began with a path and a form; the image and the second form make four.
    EXPECT_EQ(PdsContentGetNumObjects(content), 4);

    OpenedPdf other(page_with_form());
    struct Case {
        const char* name;
        PdsStream* stream;
    };
    // Every bad stream goes to both functions, so form and image creation have to refuse it with
    // the same error. The trace names the failing case.
    for (const Case& c : {Case{"null", nullptr}, Case{"other document", stream_of(other.doc(), 6)},
                          Case{"not a stream", stream_of(pdf.doc(), 1)}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PdsContentAddNewForm(content, -1, c.stream, &place), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
        EXPECT_EQ(PdsContentAddNewImage(content, -1, c.stream, &place), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    }
    EXPECT_EQ(PdsContentAddNewImage(content, -1, stream_of(pdf.doc(), 4), &place), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // None of the seven refused calls may leave a half-built object behind in the list.
    EXPECT_EQ(PdsContentGetNumObjects(content), 4);
}

TEST(PdsContentEditTest, RemovedObjectsStayValidAndBelongNowhere)
{
    OpenedPdf pdf(page_with_form());
    OpenedPdf other(page_with_form());
    PdsContent* content = pdf.content();
    PdsPageObject* path = pdf.object(0);
    ContentEvents events;
    events.watch(content);
    // Removal takes the object out of the list without ending its life: the same handle still
    // answers for its type, while its parent and page become null.
    ASSERT_TRUE(PdsContentRemoveObject(content, path));
    EXPECT_EQ(PdsContentGetNumObjects(content), 1);
    EXPECT_EQ(PdsPageObjectGetObjectType(path), kPdsPagePath);
    EXPECT_EQ(PdsPageObjectGetParentContent(path), nullptr);
    EXPECT_EQ(PdsPageObjectGetPage(path), nullptr);
    // Not in the list (any more, or from another page): nothing changes.
    EXPECT_TRUE(PdsContentRemoveObject(content, path));
    // Success here means that the object is not in this list afterwards, not that something was
    // taken out. The other page keeps both of its objects.
    EXPECT_TRUE(PdsContentRemoveObject(content, other.object(0)));
    EXPECT_EQ(PdsContentGetNumObjects(content), 1);
    EXPECT_EQ(PdsContentGetNumObjects(other.content()), 2);
    // Three removal calls give three pairs, so the events are sent even for the two calls that
    // found nothing to remove. A listener cannot take a pair as proof that the list changed.
    EXPECT_EQ(events.seen.size(), 6u);
    // A removed object can still be copied back.
    EXPECT_NE(PdsPageObjectCopyToContent(path, content, 0), nullptr);
    EXPECT_EQ(PdsContentGetNumObjects(content), 2);
    // Copying attached a new object and left this one without a parent. A move has to take its
    // object out of a current content, so it fails with a different error from that for a bad
    // argument.
    EXPECT_FALSE(PdsPageObjectMoveToContent(path, content, 0));
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
}

TEST(PdsContentEditTest, ObjectsMoveBetweenPageAndFormContents)
{
    OpenedPdf pdf(page_with_form());
    PdsContent* page = pdf.content();
    PdsPageObject* path = pdf.object(0);
    PdsPageObject* form = pdf.object(1);
    PdsContent* inner = form_content(form);
    // Cleared so that the flag check after the move can only be satisfied by the move itself.
    PdfPageClearFlags(pdf.page());
    // The form content holds two objects, so 99 is clamped to the end and the path gets index 2.
    // The same handle is found there, since a move does not create a new object.
    ASSERT_TRUE(PdsPageObjectMoveToContent(path, inner, 99));
    EXPECT_EQ(PdsContentGetNumObjects(page), 1);
    ASSERT_EQ(PdsContentGetNumObjects(inner), 3);
    EXPECT_EQ(PdsContentGetObject(inner, 2), path);
    EXPECT_EQ(PdsPageObjectGetParentContent(path), inner);
    EXPECT_EQ(PdsPageObjectGetPage(path), pdf.page());
    EXPECT_EQ(PdfPageGetFlags(pdf.page()) & 1, 1);

    PdsPageObject* inside = PdsContentGetObject(inner, 0);
    // A negative index is clamped to the front here, whereas -1 appends when a new object is
    // added.
    ASSERT_TRUE(PdsPageObjectMoveToContent(inside, page, -3));
    EXPECT_EQ(pdf.object(0), inside);
    EXPECT_EQ(PdsPageObjectGetParentContent(inside), page);
    EXPECT_EQ(PdsContentGetNumObjects(inner), 2);

    // Within one content: to the end.
    ASSERT_TRUE(PdsPageObjectMoveToContent(inside, page, 5));
    // The page holds only this object and the form. Taking the object out leaves one, so the
    // clamped index 5 puts it at 1.
    EXPECT_EQ(pdf.object(1), inside);

    // A form into its own content would draw itself.
    EXPECT_FALSE(PdsPageObjectMoveToContent(form, inner, 0));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // A form stays in its document.
    OpenedPdf other(page_with_form());
    // Moving and copying are both refused across documents, and the other page's count at the end
    // shows that nothing was inserted before the refusal.
    EXPECT_FALSE(PdsPageObjectMoveToContent(form, other.content(), 0));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdsPageObjectCopyToContent(form, other.content(), 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsPageObjectMoveToContent(inside, nullptr, 0));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdsContentGetNumObjects(other.content()), 2);
}

TEST(PdsContentEditTest, CopiesAreDeepAndIndependent)
{
    // The path is tagged so that the test can also tell whether the copy has tags of its own. The
    // form outside the sequence is copied later.
    OpenedPdf pdf(page_with_form("/Span << /MCID 3 >> BDC 0 0 m 10 10 l S EMC /Fm1 Do"));
    PdsContent* page = pdf.content();
    PdsPageObject* path = pdf.object(0);
    PdsPageObject* form = pdf.object(1);

    PdsPageObject* copy = PdsPageObjectCopyToContent(path, page, -5);
    ASSERT_NE(copy, nullptr);
    // The copy took index 0 and pushed the original path to 1 and the form to 2. The handles
    // fetched earlier still name the same objects, so the test goes on using those and not the
    // indexes.
    EXPECT_EQ(pdf.object(0), copy);
    PdfRect a{};
    PdfRect b{};
    PdsPageObjectGetBBox(path, &a);
    PdsPageObjectGetBBox(copy, &b);
    EXPECT_FLOAT_EQ(a.right, b.right);
    PdfQuad quad{};
    PdsPageObjectGetQuad(copy, &quad);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    const PdfPoint to{50, 50};
    // Each path starts with the two points of its m and l operators. Extending the copy gives it
    // three, and the original must stay at two.
    PdsPathLineTo(reinterpret_cast<PdsPath*>(copy), &to);
    EXPECT_EQ(PdsPathGetNumPathPoints(reinterpret_cast<PdsPath*>(path)), 2);
    EXPECT_EQ(PdsPathGetNumPathPoints(reinterpret_cast<PdsPath*>(copy)), 3);
    EXPECT_EQ(PdsPageObjectGetMcid(copy), 3);
    // Renaming a tag changes it for every object that shares it, so this only leaves the
    // original's Span alone if the copy received its own tags.
    ASSERT_TRUE(PdsContentMarkSetTagName(PdsPageObjectGetContentMark(copy), 0, u"P"));
    EXPECT_EQ(tag_name(copy, 0), u"P");
    EXPECT_EQ(tag_name(path, 0), u"Span");

    PdsPageObject* form_copy = PdsPageObjectCopyToContent(form, page, 100);
    ASSERT_NE(form_copy, nullptr);
    // Three objects were present, so index 100 is clamped to 3.
    EXPECT_EQ(pdf.object(3), form_copy);
    // The copied form also refers to a PDF object of its own. If both used one object, edits to
    // the copy's contents could reach the original form.
    EXPECT_NE(PdsFormGetObject(reinterpret_cast<PdsForm*>(form_copy)),
              PdsFormGetObject(reinterpret_cast<PdsForm*>(form)));
    PdsContent* copied = form_content(form_copy);
    ASSERT_EQ(PdsContentGetNumObjects(copied), 2);
    PdsPageObject* inner = PdsContentGetObject(copied, 0);
    EXPECT_EQ(PdsPageObjectGetParentContent(inner), copied);
    EXPECT_EQ(PdsPageObjectGetPage(inner), pdf.page());
    PdfGraphicState g{};
    PdsPageObjectGetGState(inner, &g);
    // The form's first path is stroked after a colour was set inside the form, so the copied
    // graphic state must bring that stroke colour along.
    ASSERT_NE(g.color_state.stroke_color, nullptr);
    // Removing from the copy's content leaves one object there and two in the original form, which
    // shows that the lists are separate as well as the objects.
    ASSERT_TRUE(PdsContentRemoveObject(copied, inner));
    EXPECT_EQ(PdsContentGetNumObjects(copied), 1);
    EXPECT_EQ(PdsContentGetNumObjects(form_content(form)), 2);
}

TEST(PdsContentEditTest, MoveToObjectTakesTheReferencesTags)
{
    // Gives an untagged path, an artifact and a path with MCID 5, in that order, so one page
    // covers the combinations of tags needed below.
    OpenedPdf pdf(content_pdf("0 0 m 1 1 l S /Artifact BMC 0 0 m 2 2 l S EMC /Span << /MCID 5 >> BDC 0 0 m 3 3 l S EMC"));
    PdsPageObject* first = pdf.object(0);
    PdsPageObject* artifact = pdf.object(1);
    PdsPageObject* tagged = pdf.object(2);
    ContentEvents events;
    events.watch(pdf.content());
    // False places the object in front of the reference. The two -1 arguments make it take all of
    // the reference's tags and lose all of its own, so Artifact goes and Span comes. With 0 and 0
    // no tags are copied and none are dropped.
    ASSERT_TRUE(PdsPageObjectMoveToObject(artifact, tagged, false, -1, -1));
    EXPECT_EQ(pdf.object(0), first);
    EXPECT_EQ(pdf.object(1), artifact);
    EXPECT_EQ(pdf.object(2), tagged);
    EXPECT_EQ(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(artifact)), 1);
    EXPECT_EQ(PdsPageObjectGetNumEqualTags(artifact, tagged), 1);
    EXPECT_EQ(PdsPageObjectGetMcid(artifact), 5);
    // The change of position and the change of tags are reported together as one pair, not as one
    // pair each.
    EXPECT_EQ(events.seen, (std::vector<int>{kEventWillChange, kEventDidChange}));

    // After the last object, copying no tags and keeping its own.
    ASSERT_TRUE(PdsPageObjectMoveToObject(first, tagged, true, 0, 0));
    // The object leaves index 0 first, which shifts the other two down, and then goes behind the
    // reference to become the last of three.
    EXPECT_EQ(pdf.object(2), first);
    EXPECT_EQ(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(first)), 0);

    OpenedPdf other(content_pdf("0 0 m 1 1 l S"));
    // A reference from another page is a valid object that is not in the expected list, so the
    // error differs from that for a null reference.
    EXPECT_FALSE(PdsPageObjectMoveToObject(first, other.object(0), true, 0, 0));
    EXPECT_EQ(error_code(), kPdfErrorObjectNotFound);
    EXPECT_FALSE(PdsPageObjectMoveToObject(first, nullptr, true, 0, 0));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST(PdsContentEditTest, SetGStateMarksThePage)
{
    OpenedPdf pdf(page_with_form());
    PdfPageClearFlags(pdf.page());
    ContentEvents events;
    events.watch(pdf.content());
    PdfGraphicState g{};
    // The whole state is read before one field is changed. Setting a state filled only with the
    // line width would overwrite the other fields with zeros.
    ASSERT_TRUE(PdsPageObjectGetGState(pdf.object(0), &g));
    g.line_width = 4;
    ASSERT_TRUE(PdsPageObjectSetGState(pdf.object(0), &g));
    EXPECT_EQ(PdfPageGetFlags(pdf.page()) & 1, 1);
    EXPECT_EQ(events.seen, (std::vector<int>{kEventWillChange, kEventDidChange}));
}

TEST(PdsContentEditTest, CloneImageGivesTheObjectAnXObjectOfItsOwn)
{
    // The page draws one image XObject twice, so a change made through the shared stream would
    // show up in both objects.
    OpenedPdf pdf(page_with_form("/Im1 Do /Im1 Do"));
    PdsImage* image = reinterpret_cast<PdsImage*>(pdf.object(0));
    // The clone function is called on the engine class and reports failure by exception, not
    // through the API error code. The downcast relies on the first object being an image.
    auto* engine = static_cast<CPdsImage*>(pds_page_object_from_handle(pdf.object(0)));
    engine->clone_image(nullptr);
    PdsStream* stream = PdsImageGetDataStm(image);
    ASSERT_NE(stream, nullptr);
    EXPECT_NE(PdsObjectGetId(reinterpret_cast<PdsObject*>(stream)), 5);
    // The second drawing must still refer to object 5; only the object that was cloned is pointed
    // at the new stream.
    EXPECT_EQ(PdsObjectGetId(reinterpret_cast<PdsObject*>(PdsImageGetDataStm(reinterpret_cast<PdsImage*>(pdf.object(1))))), 5);
    EXPECT_EQ(PdfPageGetFlags(pdf.page()) & 1, 1);
    PdfRect box{};
    PdsPageObjectGetBBox(pdf.object(0), &box);
    // Neither drawing has a cm operator, so the image still covers the unit square. Replacing its
    // stream must not change where it is placed.
    EXPECT_FLOAT_EQ(box.right, 1.0f);

    // Without a page there is no document to hold the copy.
    PdsPageObject* second = pdf.object(1);
    ASSERT_TRUE(PdsContentRemoveObject(pdf.content(), second));
    auto* loose = static_cast<CPdsImage*>(pds_page_object_from_handle(second));
    try {
        loose->clone_image(nullptr);
        // Reached only if the clone did not throw, so a missing exception fails the test and does
        // not pass unnoticed.
        ADD_FAILURE() << "a free image was cloned";
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), 3);
    }
}

TEST(PdsContentEditTest, MoveToObjectLeavesTaggedSequencesWhole)
{
    // Leaving a sequence that goes on in a neighbour drops the MCID from
    // the moved object only.
    OpenedPdf pdf(content_pdf("/Span << /MCID 5 >> BDC 0 0 m 1 1 l S 0 0 m 2 2 l S EMC /Artifact BMC 0 0 m 3 3 l S EMC"));
    PdsPageObject* moved = pdf.object(0);
    PdsPageObject* neighbour = pdf.object(1);
    PdsPageObject* artifact = pdf.object(2);
    // The moved path ends up last, behind the artifact. The neighbour still carries MCID 5, so the
    // moved one gives it up: one identifier must not mark two separated pieces of content. Its
    // Span tag stays, only without the MCID.
    ASSERT_TRUE(PdsPageObjectMoveToObject(moved, artifact, true, 0, 0));
    EXPECT_EQ(pdf.object(2), moved);
    EXPECT_EQ(PdsPageObjectGetMcid(moved), -1);
    EXPECT_EQ(tag_name(moved, 0), u"Span");
    EXPECT_EQ(PdsPageObjectGetMcid(neighbour), 5);

    // Tags copied in front of an artifact: nothing nests inside the
    // tagged sequence, so the artifact becomes a plain "P".
    ASSERT_TRUE(PdsPageObjectMoveToObject(artifact, neighbour, false, -1, 0));
    // All of the reference's tags are copied and none of the artifact's own are dropped, which
    // gives two. The copied Span is outermost at index 0 and the former Artifact is at index 1.
    ASSERT_EQ(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(artifact)), 2);
    EXPECT_EQ(tag_name(artifact, 0), u"Span");
    EXPECT_EQ(tag_name(artifact, 1), u"P");
    // Sharing MCID 5 is right here, because the object now stands directly in front of the
    // neighbour and continues its sequence.
    EXPECT_EQ(PdsPageObjectGetMcid(artifact), 5);
    EXPECT_EQ(pdf.object(0), artifact);
}

} // namespace

} // namespace pds_content_edit_test
