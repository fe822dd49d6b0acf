// Forms, images, shadings and marked content as the parser builds them,
// and the page's walk over them.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include "content/pds_content.h"
#include "content/pds_page_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pds_form_test {

namespace {

using namespace kv_test;

PdfRect bbox(PdsPageObject* object)
{
    PdfRect box{};
    PdsPageObjectGetBBox(object, &box);
    return box;
}

// Takes the sides in PDF order, left, bottom, right, top, and compares by field name, so the order
// of the fields in PdfRect does not matter.
void expect_box(const PdfRect& box, float left, float bottom, float right, float top)
{
    EXPECT_NEAR(box.left, left, 1e-3);
    EXPECT_NEAR(box.bottom, bottom, 1e-3);
    EXPECT_NEAR(box.right, right, 1e-3);
    EXPECT_NEAR(box.top, top, 1e-3);
}

// X1 (object 5) draws X2 and a square; X2 (object 6) draws a square and
// itself.
std::string nested_forms_pdf()
{
    // The extra objects are numbered from 5, so X1 is 5 and X2 is 6 only as long as they are
    // passed in this order. The form matrix moves X1 by 5 to the right.
    const std::string x1 = stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Matrix [1 0 0 1 5 0] "
                                         "/Resources << /XObject << /X2 6 0 R >> >>",
                                         "/X2 Do 0 0 10 10 re f");
    // X2 doubles its size and lists itself in its own resources, which makes the cycle.
    const std::string x2 = stream_object("/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Matrix [2 0 0 2 0 0] "
                                         "/Resources << /XObject << /X2 6 0 R >> >>",
                                         "0 0 10 10 re f /X2 Do");
    return content_pdf("q 1 0 0 1 100 200 cm /X1 Do Q", "/XObject << /X1 5 0 R >>", {x1, x2});
}

TEST(PdsFormTest, NestedFormsAreParsedIntoTheirOwnContent)
{
    OpenedPdf pdf(nested_forms_pdf());
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    auto* x1 = reinterpret_cast<PdsForm*>(pdf.object(0));
    EXPECT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPageForm);
    PdfMatrix m{};
    ASSERT_TRUE(PdsFormGetMatrix(x1, &m));
    // The form's matrix is combined with the one in force at Do: 5 from /Matrix plus 100 from cm
    // gives 105, and 0 plus 200 gives 200. The 100 by 100 BBox therefore covers 105 to 205 and 200
    // to 300.
    EXPECT_FLOAT_EQ(m.e, 105);
    EXPECT_FLOAT_EQ(m.f, 200);
    expect_box(bbox(pdf.object(0)), 105, 200, 205, 300);

    PdsContent* inner = PdsFormGetContent(x1);
    // X2 and the square, in drawing order. Objects inside a form are not repeated in the page's
    // content, which holds the form alone.
    ASSERT_EQ(PdsContentGetNumObjects(inner), 2);
    auto* x2 = reinterpret_cast<PdsForm*>(PdsContentGetObject(inner, 0));
    PdsContent* innermost = PdsFormGetContent(x2);
    ASSERT_EQ(PdsContentGetNumObjects(innermost), 2);
    PdsPageObject* deep_square = PdsContentGetObject(innermost, 0);
    // Boxes are in page space at any depth. X2 doubles the 10 unit square to 20, giving 125 and
    // 220, while the square drawn directly by X1 keeps its size and ends at 115 and 210.
    expect_box(bbox(deep_square), 105, 200, 125, 220);
    expect_box(bbox(PdsContentGetObject(inner, 1)), 105, 200, 115, 210);

    // The form drawing itself stays empty.
    auto* cycle = reinterpret_cast<PdsForm*>(PdsContentGetObject(innermost, 1));
    // The parser still creates an object for the inner Do, but does not go into it again. Without
    // that stop the recursion would never end.
    EXPECT_EQ(PdsContentGetNumObjects(PdsFormGetContent(cycle)), 0);

    // The parent is the nearest enclosing content, whereas the page is the same for nested and
    // top-level objects.
    EXPECT_EQ(PdsPageObjectGetParentContent(deep_square), innermost);
    EXPECT_EQ(PdsPageObjectGetParentContent(pdf.object(0)), pdf.content());
    EXPECT_EQ(PdsPageObjectGetPage(deep_square), pdf.page());

    // Numbered depth first, a form before its objects.
    EXPECT_EQ(pds_page_object_from_handle(pdf.object(0))->seq(), 0);
    EXPECT_EQ(pds_page_object_from_handle(PdsContentGetObject(inner, 0))->seq(), 1);
    EXPECT_EQ(pds_page_object_from_handle(deep_square)->seq(), 2);
    EXPECT_EQ(pds_page_object_from_handle(PdsContentGetObject(innermost, 1))->seq(), 3);
    // The square of X1 gets 4 although it is only the second object there, because X2 and the two
    // objects inside it took 1 to 3 first.
    EXPECT_EQ(pds_page_object_from_handle(PdsContentGetObject(inner, 1))->seq(), 4);

    PdsStream* stream = PdsFormGetObject(x2);
    ASSERT_NE(stream, nullptr);
    // An existing form is returned, not a new one. The self-drawing form comes from the same
    // stream, but x2 comes before it in the walk.
    EXPECT_EQ(PdfPageCreateFormFromObject(pdf.page(), stream), x2);
    // Object 4 is the page's own content stream, which no form on the page was made from, so the
    // lookup fails with an error.
    PdsStream* content_stream = reinterpret_cast<PdsStream*>(PdfDocGetObjectById(pdf.doc(), 4));
    EXPECT_EQ(PdfPageCreateFormFromObject(pdf.page(), content_stream), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorObjectNotFound);
    EXPECT_EQ(PdfPageGetContentFlags(pdf.page()), 0x04 | 0x08);
}

// What the callback saw: the event types in the order of arrival, and the page of the latest
// event.
struct ContentEvents {
    std::vector<int> types;
    PdfPage* page = nullptr;
};

void record_sdk_event(void* data)
{
    auto* events = static_cast<ContentEvents*>(data);
    // The callback receives only its own data pointer, so it has to ask the SDK for the event
    // being delivered.
    PsEvent* event = PdfSDKGetEvent(GetPdfSDK());
    events->types.push_back(PsEventGetType(event));
    events->page = PsEventGetPage(event);
}

TEST(PdsFormTest, FlatteningMovesEveryObjectToThePage)
{
    OpenedPdf pdf(nested_forms_pdf());
    ASSERT_NE(pdf.content(), nullptr);
    ContentEvents events;
    // The address of events comes back to the callback as data. Event, function and data together
    // identify the registration, so the call that removes it repeats all three.
    PdfSDKRegisterEvent(GetPdfSDK(), kEventPageContentDidChange, record_sdk_event, &events);
    ASSERT_TRUE(PdfPageFlattenFormXObjects(pdf.page()));
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventPageContentDidChange, record_sdk_event, &events);
    ASSERT_FALSE(events.types.empty());
    EXPECT_EQ(events.types.front(), kEventPageContentDidChange);
    EXPECT_EQ(events.page, pdf.page());
    // Only the two squares remain. X1, X2 and the empty form that drew itself are gone from the
    // page.
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    // The same boxes as in the nested test, and in the same depth-first order: flattening must
    // keep both the place on the page and the painting order.
    expect_box(bbox(pdf.object(0)), 105, 200, 125, 220);
    expect_box(bbox(pdf.object(1)), 105, 200, 115, 210);
    EXPECT_EQ(PdsPageObjectGetParentContent(pdf.object(0)), pdf.content());
    EXPECT_EQ(PdfPageGetFlags(pdf.page()) & 0x1, 0x1);
    // Flattening counts as an edit, so the document now reports that it needs saving.
    EXPECT_EQ(PdfDocGetFlags(pdf.doc()) & kDocNeedsSave, kDocNeedsSave);
}

TEST(PdsFormTest, ImagesInlineAndFromXObjects)
{
    // The image names object 6 as its soft mask, so the mask has to follow it in the list of extra
    // objects.
    const std::string image = stream_object("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace "
                                            "/DeviceGray /BitsPerComponent 8 /SMask 6 0 R",
                                            std::string(1, '\x80'));
    const std::string mask = stream_object("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace "
                                           "/DeviceGray /BitsPerComponent 8",
                                           std::string(1, '\xff'));
    // The explicit length 4 is needed because the pixel data begins with a zero byte, at which a C
    // string would end. Four bytes are what a 2 by 2 gray image with 8 bits takes. GS1 is set
    // after the first Q, so it affects the second image only.
    const std::string content = "q 10 0 0 20 5 5 cm BI /W 2 /H 2 /CS /G /BPC 8 ID " + std::string("\x00\xff\xff\x00", 4) +
                                " EI Q /GS1 gs q 30 0 0 40 100 100 cm /Im1 Do Q";
    OpenedPdf pdf(content_pdf(content, "/XObject << /Im1 5 0 R >> /ExtGState << /GS1 << /ca 0.5 >> >>", {image, mask}));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    auto* inline_image = reinterpret_cast<PdsImage*>(pdf.object(0));
    EXPECT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPageImage);
    // An image fills the unit square, so cm alone decides its box: 10 wide and 20 high from 5, 5
    // ends at 15, 25.
    expect_box(bbox(pdf.object(0)), 5, 5, 15, 25);
    // The data of an inline image sits in the content stream itself, so there is no stream object
    // to return.
    EXPECT_EQ(PdsImageGetDataStm(inline_image), nullptr);
    EXPECT_FALSE(PdsImageHasSMask(inline_image));
    // Asking for a mask that is not there gives null and sets an error, so HasSMask is the
    // question to ask first.
    EXPECT_EQ(PdsImageGetSMask(inline_image), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);

    auto* xobject = reinterpret_cast<PdsImage*>(pdf.object(1));
    expect_box(bbox(pdf.object(1)), 100, 100, 130, 140);
    PdsStream* data = PdsImageGetDataStm(xobject);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(PdsObjectGetId(reinterpret_cast<PdsObject*>(data)), 5);
    EXPECT_TRUE(PdsImageHasSMask(xobject));
    PdsSoftMask* soft_mask = PdsImageGetSMask(xobject);
    ASSERT_NE(soft_mask, nullptr);
    // A second request returns the same handle, not a new wrapper.
    EXPECT_EQ(PdsImageGetSMask(xobject), soft_mask);
    EXPECT_EQ(PdsObjectGetId(reinterpret_cast<PdsObject*>(PdsSoftMaskGetDataStm(soft_mask))), 6);
    PdfGraphicState g{};
    ASSERT_TRUE(PdsPageObjectGetGState(pdf.object(1), &g));
    EXPECT_EQ(g.color_state.fill_type, kFillTypeSolid);
    EXPECT_EQ(g.color_state.stroke_type, kFillTypeNone);
    // Opacity is scaled to 0 to 255: 0.5 times 255 is 127.5, which becomes 128. GS1 sets only ca,
    // the fill value, so the stroke opacity stays at 255.
    EXPECT_EQ(g.color_state.fill_opacity, 128);
    EXPECT_EQ(g.color_state.stroke_opacity, 255);
    EXPECT_EQ(PdfPageGetContentFlags(pdf.page()), 0x01);
}

TEST(PdsFormTest, ShadingsCoverTheirClip)
{
    const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << "
                                "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";
    OpenedPdf pdf(content_pdf("q 10 10 50 30 re W n /Sh1 sh Q", "/Shading << /Sh1 5 0 R >>", {shading}));
    // The rectangle serves only as a clip, since n paints nothing, and so it does not become an
    // object of its own.
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    EXPECT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPageShading);
    // sh paints the whole current clip, so the box is the clip rectangle, 10 + 50 = 60 and 10 + 30
    // = 40. The axis from 0 to 100 in /Coords has no influence on it.
    expect_box(bbox(pdf.object(0)), 10, 10, 60, 40);
    EXPECT_EQ(PdfPageGetContentFlags(pdf.page()), 0x20);
}

TEST(PdsFormTest, MarkedContentAndCarriedOperators)
{
    // Three sequences: one with its dictionary inline, one naming an entry of /Properties, and one
    // without properties. The last also holds two marking points, and a flatness operator follows
    // the final object.
    OpenedPdf pdf(content_pdf("/P <</MCID 3>> BDC 0 0 m 1 1 l S EMC /Span /MC0 BDC 0 0 m 2 2 l S EMC "
                              "/Art BMC /Tag MP /Tag <</A 1>> DP 0 0 m 3 3 l S EMC 2 i",
                              "/Properties << /MC0 << /MCID 7 >> >>"));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 3);
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(0)), 3);
    // The id 7 is found through the name MC0 in the page's resources.
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(1)), 7);
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(2)), -1);
    CPdsPageObject* third = pds_page_object_from_handle(pdf.object(2));
    PdsContentMark* marks = PdsPageObjectGetContentMark(pdf.object(2));
    ASSERT_EQ(PdsContentMarkGetNumTags(marks), 1);
    char16_t tag[8]{};
    ASSERT_EQ(PdsContentMarkGetTagName(marks, 0, tag, 8), 3);
    EXPECT_EQ(std::u16string(tag, 3), u"Art");
    const CPdsContentMark& named = pds_page_object_from_handle(pdf.object(1))->marks();
    // The mark remembers that its properties came from a named resource, although the id has
    // already been looked up.
    EXPECT_EQ(named.tag(0).kind, CPdsContentMarkItem::kPropertyResource);
    // Objects of one sequence share its tags.
    EXPECT_EQ(PdsPageObjectGetNumEqualTags(pdf.object(0), pdf.object(1)), 0);
    EXPECT_EQ(PdsPageObjectGetNumEqualTags(pdf.object(0), nullptr), -1);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    // MP and DP paint nothing, so they have no object of their own. Their text, operands included,
    // is kept with the next object, in the order of the stream.
    ASSERT_EQ(third->leading_ops().size(), 2u);
    EXPECT_EQ(third->leading_ops()[0].text, "/Tag MP");
    EXPECT_EQ(third->leading_ops()[1].text, "/Tag <</A 1>> DP");
    auto* content = static_cast<CPdsContent*>(pdf.content());
    // No object follows the last operator, so the content itself keeps it.
    ASSERT_EQ(content->trailing_ops().size(), 1u);
    EXPECT_EQ(content->trailing_ops()[0].text, "2 i");
}

TEST(PdsFormTest, IdsFollowKindAndBox)
{
    OpenedPdf pdf(content_pdf("0 0 10 10 re f 0 0 10 10 re f 0 0 10 11 re f"));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 3);
    const int first = PdsPageObjectGetId(pdf.object(0));
    // An id is not unique: two equal squares share one, and the third differs because it is one
    // unit higher.
    EXPECT_EQ(PdsPageObjectGetId(pdf.object(1)), first);
    EXPECT_NE(PdsPageObjectGetId(pdf.object(2)), first);
    const PdfMatrix shift{1, 0, 0, 1, 10, 0};
    PdsPageObjectSetMatrix(pdf.object(0), &shift);
    // Moving the object by 10 changes its place but must not change the id it already has.
    EXPECT_EQ(PdsPageObjectGetId(pdf.object(0)), first);
}

void count_event(PdsPageObject*, PdfEventType, void* data)
{
    ++*static_cast<int*>(data);
}

TEST(PdsFormTest, EventRegistrationsAreUnique)
{
    OpenedPdf pdf(content_pdf("0 0 10 10 re f"));
    int calls = 0;
    EXPECT_TRUE(PdsPageObjectRegisterEvent(pdf.object(0), kEventDidChange, count_event, &calls));
    // The same event, function and data can be registered only once. A repeat returns false but
    // sets no error, and the same goes for removing it twice; a null function, in contrast, is
    // malformed input.
    EXPECT_FALSE(PdsPageObjectRegisterEvent(pdf.object(0), kEventDidChange, count_event, &calls));
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_TRUE(PdsPageObjectUnregisterEvent(pdf.object(0), kEventDidChange, count_event, &calls));
    EXPECT_FALSE(PdsPageObjectUnregisterEvent(pdf.object(0), kEventDidChange, count_event, &calls));
    EXPECT_FALSE(PdsPageObjectRegisterEvent(pdf.object(0), kEventDidChange, nullptr, &calls));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

} // namespace

namespace {

// Keeps the types rather than a number, so that the test can check the order of the events as
// well.
void count_content_event(PdsPageObject*, PdfEventType type, void* data)
{
    static_cast<std::vector<int>*>(data)->push_back(type);
}

TEST(PdsFormMarksTest, TagEditsRaiseTheObjectsEvents)
{
    OpenedPdf pdf(content_pdf("/Artifact BMC /P <</MCID 2>> BDC 0 0 1 1 re f 0 0 2 2 re f EMC EMC"));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    std::vector<int> events;
    PdsPageObjectRegisterEvent(pdf.object(0), kEventWillChange, count_content_event, &events);
    PdsPageObjectRegisterEvent(pdf.object(0), kEventDidChange, count_content_event, &events);
    // Both squares lie inside the same two nested sequences, so they share both tags.
    EXPECT_EQ(PdsPageObjectGetNumEqualTags(pdf.object(0), pdf.object(1)), 2);
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(0)), 2);
    ASSERT_TRUE(PdsPageObjectRemoveTags(pdf.object(0), kContentMarkMcid));
    // The edit concerns this object alone, even though both got the tag from one sequence in the
    // file.
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(0)), -1);
    EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(1)), 2); // the other object keeps its own
    // One edit raises exactly one pair, the warning before the change and the notice after it.
    EXPECT_EQ(events, (std::vector<int>{kEventWillChange, kEventDidChange}));
    EXPECT_EQ(PdfPageGetFlags(pdf.page()) & 0x1, 0x1);
}

TEST(PdsFormMarksTest, RemoveTagsByTheirNamedFlags)
{
    const std::string content = "/Artifact BMC /P <</MCID 2>> BDC 0 0 1 1 re f EMC EMC";
    struct Row {
        int flags;
        int tags_left;
        int mcid;
    };
    // The MCID flag takes away the id but leaves its tag, so two tags remain. The artifact flag
    // removes the whole tag. Both together leave P without an id, and kContentMarkAny clears
    // everything.
    for (const Row& row : {Row{kContentMarkAny, 0, -1}, Row{kContentMarkArtifact, 1, 2}, Row{kContentMarkMcid, 2, -1},
                           Row{kContentMarkMcid | kContentMarkArtifact, 1, -1}}) {
        // Removing tags changes the objects, so each row starts from a newly opened document.
        OpenedPdf pdf(content_pdf(content));
        ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
        ASSERT_TRUE(PdsPageObjectRemoveTags(pdf.object(0), row.flags)) << row.flags;
        EXPECT_EQ(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(pdf.object(0))), row.tags_left) << row.flags;
        EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(0)), row.mcid) << row.flags;
    }
}

TEST(PdsFormMarksTest, ColoursComeWithTheirSpaces)
{
    // B fills and strokes, so the first object shows both colours at once: rg sets the fill in RGB
    // and K the stroke in CMYK. The second square is filled with half a tint of the separation.
    OpenedPdf pdf(content_pdf("0.2 0.4 0.6 rg 1 0 0 0 K 0 0 1 1 re B /CS0 cs 0.5 sc 0 0 2 2 re f",
                              "/ColorSpace << /CS0 [/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] "
                              "/C0 [1] /C1 [0] /N 1 >>] >>"));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    PdfGraphicState g{};
    ASSERT_TRUE(PdsPageObjectGetGState(pdf.object(0), &g));
    ASSERT_NE(g.color_state.fill_color, nullptr);
    ASSERT_NE(g.color_state.stroke_color, nullptr);
    // Index 1 is the second component, the green 0.4 of the rg operands.
    EXPECT_FLOAT_EQ(PdfColorGetValue(g.color_state.fill_color, 1), 0.4f);
    EXPECT_EQ(PdfColorSpaceGetFamilyType(PdfColorGetColorSpace(g.color_state.fill_color)), kColorSpaceDeviceRGB);
    EXPECT_EQ(PdfColorSpaceGetFamilyType(PdfColorGetColorSpace(g.color_state.stroke_color)), kColorSpaceDeviceCMYK);
    EXPECT_FLOAT_EQ(PdfColorGetValue(g.color_state.stroke_color, 0), 1.0f);
    PdfGraphicState spot{};
    PdsPageObjectGetGState(pdf.object(1), &spot);
    ASSERT_NE(spot.color_state.fill_color, nullptr);
    // The colour keeps the space the page selected, and is not reported as the DeviceGray
    // alternate behind it.
    EXPECT_EQ(PdfColorSpaceGetFamilyType(PdfColorGetColorSpace(spot.color_state.fill_color)), kColorSpaceSeparation);
    EXPECT_FLOAT_EQ(PdfColorGetValue(spot.color_state.fill_color, 0), 0.5f);
}

TEST(PdsFormMarksTest, PatternFillsReportThePatternType)
{
    const std::string pattern = stream_object("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] "
                                              "/XStep 10 /YStep 10 /Resources << >>",
                                              "0 0 5 5 re f");
    OpenedPdf pdf(content_pdf("/Pattern cs /P0 scn 0 0 100 100 re f", "/Pattern << /P0 5 0 R >>", {pattern}));
    PdfGraphicState g{};
    ASSERT_TRUE(PdsPageObjectGetGState(pdf.object(0), &g));
    // The fill type tells a pattern from a plain colour, and the colour space agrees with it.
    EXPECT_EQ(g.color_state.fill_type, kFillTypePattern);
    EXPECT_EQ(PdfColorSpaceGetFamilyType(PdfColorGetColorSpace(g.color_state.fill_color)), kColorSpacePattern);
}

} // namespace

namespace {

TEST(PdsFormOpaqueTest, OperatorsMuPdfDropsAreCarried)
{
    // foo stands between the path's construction and the S that paints it, and so still comes
    // ahead of the finished object. Everything after S has no object to go with.
    OpenedPdf pdf(content_pdf("0 0 m 1 1 l 5 foo S 7 /x bar BX 1 (two) baz EX"));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    const CPdsPageObject* path = pds_page_object_from_handle(pdf.object(0));
    ASSERT_EQ(path->leading_ops().size(), 1u);
    EXPECT_EQ(path->leading_ops()[0].text, "5 foo");
    const auto& trailing = static_cast<CPdsContent*>(pdf.content())->trailing_ops();
    // Four entries, as an operator is stored together with its operands and BX and EX count as
    // operators of their own.
    ASSERT_EQ(trailing.size(), 4u);
    EXPECT_EQ(trailing[0].text, "7 /x bar");
    EXPECT_EQ(trailing[1].text, "BX");
    EXPECT_EQ(trailing[2].text, "1 (two) baz");
    EXPECT_EQ(trailing[3].text, "EX");
}

TEST(PdsFormOpaqueTest, UnknownOperatorsInFormsAndAroundInlineImages)
{
    const std::string form = stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 1 1 re f 3 qux");
    // The single data byte is an E, the first letter of the closing EI, so the end of the data
    // must not be taken from that letter. One gray pixel with 8 bits is exactly one byte.
    const std::string content = "BI /W 1 /H 1 /CS /G /BPC 8 ID " + std::string("E", 1) +
                                " EI 9 zap /gs0 gs /F0 Do 0 0 1 1 re f";
    OpenedPdf pdf(content_pdf(content, "/XObject << /F0 5 0 R >> /ExtGState << /gs0 << /LW 2 /CA 0.5 >> >>", {form}));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 3);
    const CPdsPageObject* placed = pds_page_object_from_handle(pdf.object(1));
    // The form is what follows zap, so it carries the operator. The gs between them is understood
    // by the parser and is not carried as text.
    ASSERT_EQ(placed->leading_ops().size(), 1u);
    EXPECT_EQ(placed->leading_ops()[0].text, "9 zap");
    auto* inner = static_cast<CPdsContent*>(PdsFormGetContent(reinterpret_cast<PdsForm*>(pdf.object(1))));
    // An operator at the end of a form stays in the form's own content and does not move on to the
    // square that the page draws next.
    ASSERT_EQ(inner->trailing_ops().size(), 1u);
    EXPECT_EQ(inner->trailing_ops()[0].text, "3 qux");
    EXPECT_TRUE(pds_page_object_from_handle(pdf.object(2))->leading_ops().empty());
}

} // namespace

} // namespace pds_form_test
