// Annotation clipboard handlers: what a copy leaves out, where a paste
// puts it, links, widgets, replaced procedures and the registry; and
// pages inserted from another document keeping their annotations and
// page actions.
#include "PdfNavigationTestSupport.h"
#include "PdfToolRender.h"

#include "annots/pdf_annot.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "sdk/pdf_pdfsdk.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_annot_handler_test {

namespace {

using namespace kv_test;

// Page 3 holds: 6 a square with popup 7, action 11 and additional
// actions; 8 an ink; 9 a link to page 5; 10 a widget of field 12 (form);
// 13 a page-open action of page 3; 14 the ink's appearance.
std::string annots_pdf()
{
    // The references inside the strings depend on list position: the first entry becomes object 1,
    // the second object 2 and so on. An entry added in the middle would shift the later numbers
    // and break both the references here and the ids the tests pass to source_annot.
    return make_pdf({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [12 0 R] >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R 7 0 R 8 0 R 9 0 R 10 0 R] "
        "/AA << /O 13 0 R /C 11 0 R >> >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /P 3 0 R /Popup 7 0 R /A 11 0 R "
        "/AA << /E 11 0 R >> /OC << /Type /OCG /Name (x) >> /IRT 8 0 R /StructParent 3 "
        "/Extra << /P 3 0 R /Keep 1 >> /C [1 0 0] /F 4 >>",
        "<< /Type /Annot /Subtype /Popup /Rect [60 60 120 100] /Parent 6 0 R /P 3 0 R /OC << /Name (y) >> >>",
        "<< /Type /Annot /Subtype /Ink /Rect [0 0 20 20] /InkList [[0 0 20 20] [5 5]] /P 3 0 R /F 4 /AP << /N 14 0 R >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 100 120 120] /Dest [5 0 R /Fit] /P 3 0 R >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Parent 12 0 R /Rect [0 150 50 170] /P 3 0 R >>",
        "<< /S /URI /URI (http://example.org/) >>",
        "<< /T (form) /Kids [10 0 R] >>",
        "<< /S /JavaScript /JS (app.alert\\(1\\)) >>",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 0 >>\nstream\n\nendstream",
    });
}

// An object has to be read through the context of the document that owns it, so tests comparing a
// copy with a paste hold two contexts, one for the clipboard document and one for the target.
fz_context* ctx_of(PdfDoc* doc)
{
    return static_cast<CPdfDoc*>(doc)->ctx();
}

pdf_obj* dict_of(PdfAnnot* annot)
{
    return annot_from_handle(annot)->dict();
}

// Resolving here lets calls nest, as in get(get(dict, "A"), "URI"), and gives the object itself,
// so results can be compared by pointer. A missing key yields null, which the next nested call
// passes on. Tests that care about the reference itself call pdf_dict_gets directly.
pdf_obj* get(fz_context* ctx, pdf_obj* dict, const char* key)
{
    return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key));
}

// With a null buffer of size 0, pdf_sprint_obj allocates the text, which therefore has to be freed
// with the same context once it is copied. The 1 asks for tight output, which is why the expected
// strings read "[2/Fit]" and "[[0 0 20 20][5 5]]" without optional spaces.
std::string print(fz_context* ctx, pdf_obj* obj)
{
    std::size_t len = 0;
    char* text = pdf_sprint_obj(ctx, nullptr, 0, &len, obj, 1, 0);
    std::string out(text, len);
    fz_free(ctx, text);
    return out;
}

// Goes by object number rather than page index, so the ids match the numbering of the PDF strings.
PdfAnnot* source_annot(PdfDoc* doc, int id)
{
    return PdfDocGetAnnotFromObject(doc, PdfDocGetObjectById(doc, id));
}

// The last copy on the clipboard page.
pdf_obj* last_clipboard_copy()
{
    // Copies collect in the Annots of page 0 of a document owned by the SDK instance, not by the
    // test. Call this right after the copy in question, because a later copy would take over the
    // last place.
    CPdfDoc& clip = CPdfSDK::instance().get_clipboard_doc();
    fz_context* ctx = clip.ctx();
    pdf_obj* annots = get(ctx, clip.lookup_page(0), "Annots");
    return pdf_resolve_indirect(ctx, pdf_array_get(ctx, annots, pdf_array_len(ctx, annots) - 1));
}

// A failing ASSERT returns from the test early, and the destructor still closes both documents
// then. The struct must not be copied, since both copies would close the same handles.
struct Docs {
    PdfDoc* source = open_bytes(annots_pdf());
    PdfDoc* target = open_bytes(navigation_pdf(""));
    ~Docs()
    {
        PdfDocClose(source);
        PdfDocClose(target);
    }
};

TEST(PdfAnnotHandlerTest, ASquareWithItsPopupCopiesWithoutPageTiesAndPastesBoth)
{
    Docs docs;
    ASSERT_NE(docs.source, nullptr);
    PdfAnnot* square = source_annot(docs.source, 6);
    ASSERT_TRUE(PdfAnnotCanCopy(square));
    void* data = PdfAnnotCopy(square);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);

    CPdfDoc& clip = CPdfSDK::instance().get_clipboard_doc();
    fz_context* cctx = clip.ctx();
    pdf_obj* copy = last_clipboard_copy();
    pdf_obj* popup_copy = get(cctx, copy, "Popup");
    ASSERT_TRUE(pdf_is_dict(cctx, popup_copy));
    // The keys are looked up on the square, on its popup and in the nested Extra dictionary,
    // because a page tie at any depth would pull the source page into the clipboard. The raw
    // lookup also notices a reference that resolves to nothing, which get would report as absent.
    for (pdf_obj* level : {copy, popup_copy, get(cctx, copy, "Extra")})
        for (const char* key : {"P", "A", "AA", "OC", "IRT", "StructParent"})
            EXPECT_EQ(pdf_dict_gets(cctx, level, key), nullptr) << key;
    // Extra held P and Keep; Keep is still there, so the nested dictionary is trimmed key by key
    // and not dropped as a whole.
    EXPECT_EQ(pdf_to_int(cctx, get(cctx, get(cctx, copy, "Extra"), "Keep")), 1);

    PdfPage* page = PdfDocAcquirePage(docs.target, 1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PdfAnnotCanPaste(square, page, nullptr, data));
    PdfAnnot* pasted = PdfAnnotPaste(square, page, nullptr, data);
    ASSERT_NE(pasted, nullptr);
    // The count and the index need target page 1 to start without annotations: the square takes
    // index 0 and its popup index 1.
    ASSERT_EQ(PdfPageGetNumAnnots(page), 2);
    EXPECT_EQ(PdfPageGetAnnot(page, 0), pasted);
    fz_context* ctx = ctx_of(docs.target);
    pdf_obj* dict = dict_of(pasted);
    pdf_obj* popup = dict_of(PdfPageGetAnnot(page, 1));
    // Comparing pointers shows that the pasted pair refers to each other in the target, and not to
    // the objects on the clipboard page.
    EXPECT_EQ(get(ctx, dict, "Popup"), popup);
    EXPECT_EQ(get(ctx, popup, "Parent"), dict);
    // P must be a reference to the page, not a copy of its dictionary. The unresolved value
    // carries the object number, which is compared with the number of the object that holds the
    // page's dictionary.
    EXPECT_EQ(pdf_to_num(ctx, pdf_dict_gets(ctx, dict, "P")), pdf_obj_parent_num(ctx, static_cast<CPdfPage*>(page)->dict()));
    // The action and the additional action come along as pasted actions.
    EXPECT_EQ(print(ctx, get(ctx, get(ctx, dict, "A"), "URI")), "(http://example.org/)");
    // The clipboard copy had neither A nor AA, as checked above, so the paste itself has to put
    // the actions back. E pointed at the same URI action as A.
    EXPECT_EQ(print(ctx, get(ctx, get(ctx, get(ctx, dict, "AA"), "E"), "S")), "/URI");
    // A second paste makes annotations of its own.
    PdfAnnot* again = PdfAnnotPaste(square, page, nullptr, data);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(dict_of(again), dict);
    EXPECT_EQ(PdfPageGetNumAnnots(page), 4);
    // The data served two pastes, so a paste does not use it up. The caller releases it once,
    // after the last paste.
    PdfAnnotDestroyClipboardData(square, data);
    PdfPageRelease(page);

    TempDir dir;
    EXPECT_TRUE(saves_clean(docs.target, dir, "pasted.pdf"));
}

TEST(PdfAnnotHandlerTest, ThePasteCentresTheRectOnThePointOrTheCropBox)
{
    // The ink's Rect [0 0 20 20] has its centre at 10,10. Without a point it goes to the page
    // centre 100,100, an offset of 90,90, so the ink point 5,5 lands on 95,95. With the point
    // 30,40 the offset is 20,30 and 5,5 becomes 25,35. The point 10,10 is the old centre, so
    // nothing moves.
    const struct {
        bool with_point;
        PdfPoint point;
        const char* rect;
        const char* ink;
    } cases[] = {
        {false, {}, "[90 90 110 110]", "[[90 90 110 110][95 95]]"},
        {true, {30, 40}, "[20 30 40 50]", "[[20 30 40 50][25 35]]"},
        {true, {10, 10}, "[0 0 20 20]", "[[0 0 20 20][5 5]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect);
        // Fresh documents for each case keep an earlier paste from showing up in the next one.
        Docs docs;
        PdfAnnot* ink = source_annot(docs.source, 8);
        void* data = PdfAnnotCopy(ink);
        ASSERT_NE(data, nullptr);
        PdfPage* page = PdfDocAcquirePage(docs.target, 0);
        PdfAnnot* pasted = PdfAnnotPaste(ink, page, c.with_point ? &c.point : nullptr, data);
        ASSERT_NE(pasted, nullptr);
        fz_context* ctx = ctx_of(docs.target);
        EXPECT_EQ(print(ctx, get(ctx, dict_of(pasted), "Rect")), c.rect);
        EXPECT_EQ(print(ctx, get(ctx, dict_of(pasted), "InkList")), c.ink);
        PdfAnnotDestroyClipboardData(ink, data);
        PdfPageRelease(page);
    }
}

TEST(PdfAnnotHandlerTest, ACalloutsLineMovesWithItsPastedBox)
{
    PdfDoc* source = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /FreeText /IT /FreeTextCallout /Rect [20 20 60 40] /CL [0 0 10 10 20 30] "
        "/RD [0 0 0 0] /DA (/Helv 10 Tf 0 g) /Contents (Note) >>",
    }));
    PdfDoc* target = open_bytes(navigation_pdf(""));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    PdfAnnot* callout = source_annot(source, 4);
    void* data = PdfAnnotCopy(callout);
    ASSERT_NE(data, nullptr);
    PdfPage* page = PdfDocAcquirePage(target, 0);
    // The Rect [20 20 60 40] is centred on 40,30, so this point means an offset of 100,100. Each
    // pair in CL has to move by the same amount, also the first one, 0,0, which lies outside the
    // Rect; otherwise the line would come loose from its box.
    const PdfPoint point{140, 130};
    PdfAnnot* pasted = PdfAnnotPaste(callout, page, &point, data);
    ASSERT_NE(pasted, nullptr);
    fz_context* ctx = ctx_of(target);
    EXPECT_EQ(print(ctx, get(ctx, dict_of(pasted), "Rect")), "[120 120 160 140]");
    EXPECT_EQ(print(ctx, get(ctx, dict_of(pasted), "CL")), "[100 100 110 110 120 130]");
    // RD holds distances from the Rect's edges, not positions. Shifting it like CL would turn it
    // into [100 100 100 100].
    EXPECT_EQ(print(ctx, get(ctx, dict_of(pasted), "RD")), "[0 0 0 0]");
    PdfAnnotDestroyClipboardData(callout, data);
    PdfPageRelease(page);
    PdfDocClose(source);
    PdfDocClose(target);
}

TEST(PdfAnnotHandlerTest, ALinkWithDestPastesWithItsPageAsAnIndex)
{
    Docs docs;
    // A target of one page makes the link's destination lie past the end of the document, which
    // must not stop the paste.
    PdfDoc* one_page = open_bytes(n_page_pdf(1));
    PdfAnnot* link = source_annot(docs.source, 9);
    void* data = PdfAnnotCopy(link);
    ASSERT_NE(data, nullptr);
    PdfPage* page = PdfDocAcquirePage(one_page, 0);
    // The go-to action over Dest cannot go to page 2 here; Dest decides.
    EXPECT_TRUE(PdfAnnotCanPaste(link, page, nullptr, data));
    PdfAnnot* pasted = PdfAnnotPaste(link, page, nullptr, data);
    ASSERT_NE(pasted, nullptr);
    fz_context* ctx = ctx_of(one_page);
    // Object 5 is the third entry of Kids, so its zero-based index is 2. A number needs no
    // reference to a page object of the source, which would mean nothing in this document.
    EXPECT_EQ(print(ctx, get(ctx, dict_of(pasted), "Dest")), "[2/Fit]");
    // The destination is written once, as Dest, and no equivalent action is added beside it.
    EXPECT_EQ(pdf_dict_gets(ctx, dict_of(pasted), "A"), nullptr);
    PdfAnnotDestroyClipboardData(link, data);
    PdfPageRelease(page);
    PdfDocClose(one_page);
}

TEST(PdfAnnotHandlerTest, AWidgetIsPastedAsAFieldUnderItsFullName)
{
    Docs docs;
    PdfAnnot* widget = source_annot(docs.source, 10);
    void* data = PdfAnnotCopy(widget);
    ASSERT_NE(data, nullptr);
    PdfPage* page = PdfDocAcquirePage(docs.target, 0);
    CPdfDoc& clip = CPdfSDK::instance().get_clipboard_doc();
    pdf_obj* copy = last_clipboard_copy();
    // The widget's own T is "name" and its parent's is "form". With Parent removed the partial
    // name would lose its prefix, so the copy carries the joined name in its T.
    EXPECT_EQ(print(clip.ctx(), get(clip.ctx(), copy, "T")), "(form.name)");
    EXPECT_EQ(pdf_dict_gets(clip.ctx(), copy, "Parent"), nullptr);
    PdfAnnot* pasted = PdfAnnotPaste(widget, page, nullptr, data);
    ASSERT_NE(pasted, nullptr);
    // The target's form files it under that name.
    PdfFormField* field = PdfDocGetFormFieldByName(docs.target, u"form.name");
    ASSERT_NE(field, nullptr);
    // Looking up by name and asking the widget must lead to the same field object. The cast is a
    // dynamic one, so it yields null if the paste made some other class of annotation.
    EXPECT_EQ(PdfWidgetAnnotGetFormField(dynamic_cast<PdfWidgetAnnot*>(pasted)), field);
    PdfAnnotDestroyClipboardData(widget, data);
    PdfPageRelease(page);
}

// The destroy procedure is a plain function without arguments, so it can report only through a
// global. A test has to reset the counter before it counts.
int g_destroyed = 0;
void count_destroy()
{
    ++g_destroyed;
}

TEST(PdfAnnotHandlerTest, ReplacedProceduresAndTheRegistry)
{
    Docs docs;
    PdfAnnot* square = source_annot(docs.source, 6);
    PdfAnnotHandler* handler = PdfSDKRegisterAnnotHandler(GetPdfSDK(), u"Square");
    ASSERT_NE(handler, nullptr);
    // With a null buffer of size 0 the call returns the length of the name without a terminator: 6
    // for "Square", and 4 for "Link" further down.
    EXPECT_EQ(PdfAnnotHandlerGetType(handler, nullptr, 0), 6);
    PdfAnnotHandlerSetCanCopyProc(handler, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Replacing just this one procedure is enough to stop PdfAnnotCopy as well: it asks whether
    // copying is allowed first and reports kPdfErrorAnnotCopy on a refusal.
    PdfAnnotHandlerSetCanCopyProc(handler, [](PdfAnnot*) { return false; });
    EXPECT_FALSE(PdfAnnotCanCopy(square));
    EXPECT_EQ(PdfAnnotCopy(square), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorAnnotCopy);
    // Handlers are registered on the SDK shared by the tests, so a refusing Square handler left in
    // place would make later copies of squares fail.
    PdfAnnotHandlerDestroy(handler);
    EXPECT_TRUE(PdfAnnotCanCopy(square)); // a fresh default handler

    // A popup travels only with its parent.
    PdfAnnot* popup = source_annot(docs.source, 7);
    EXPECT_FALSE(PdfAnnotCanCopy(popup));
    EXPECT_EQ(PdfAnnotCopy(popup), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorAnnotCopy);

    g_destroyed = 0;
    PdfAnnotHandler* first = PdfSDKRegisterAnnotHandler(GetPdfSDK(), u"Link");
    PdfAnnotHandlerSetDestroyProc(first, &count_destroy);
    // Registering a type a second time destroys the handler it had, which runs the destroy
    // procedure of the first one and brings the count to 1.
    PdfAnnotHandler* second = PdfSDKRegisterAnnotHandler(GetPdfSDK(), u"Link");
    EXPECT_EQ(g_destroyed, 1);
    // A replaced handler's handle stays harmless: destroying it again
    // touches nothing, new procedures are refused.
    PdfAnnotHandlerDestroy(first);
    EXPECT_EQ(g_destroyed, 1);
    PdfAnnotHandlerSetCopyProc(first, [](PdfAnnot*) -> void* { return nullptr; });
    EXPECT_EQ(error_code(), kPdfErrorInvalidAnnotHandler);
    EXPECT_EQ(PdfAnnotHandlerGetType(second, nullptr, 0), 4);
    PdfAnnotHandlerSetDestroyProc(second, &count_destroy);
    // Brings the count from 1 to 2, and leaves no handler of this test registered for links.
    PdfAnnotHandlerDestroy(second);
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(PdfSDKRegisterAnnotHandler(GetPdfSDK(), nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST(PdfAnnotHandlerTest, InsertedPagesKeepTheirAnnotationsAndPageActions)
{
    Docs docs;
    PdfDoc* target = PdfSDKCreateDoc(GetPdfSDK());
    // The pages are given as first and last index, both included, so 0 to 1 takes two of the three
    // source pages. The link's destination is the third page, which is not inserted, and yet the
    // link must be among the annotations counted below.
    ASSERT_TRUE(PdfDocInsertPages(target, -1, docs.source, 0, 1, 0, nullptr, nullptr));
    PdfPage* page = PdfDocAcquirePage(target, 0);
    // Square and its popup, ink, link, widget: the popup came with its parent.
    ASSERT_EQ(PdfPageGetNumAnnots(page), 5);
    fz_context* ctx = ctx_of(target);
    std::string subtypes;
    for (int i = 0; i < PdfPageGetNumAnnots(page); ++i)
        subtypes += print(ctx, get(ctx, dict_of(PdfPageGetAnnot(page, i)), "Subtype"));
    EXPECT_EQ(subtypes, "/Square/Popup/Ink/Link/Widget");
    EXPECT_EQ(print(ctx, get(ctx, dict_of(PdfPageGetAnnot(page, 0)), "Rect")), "[10 10 50 50]");
    // O and C lead to actions of different kinds, so entries that were swapped or merged would
    // show.
    pdf_obj* aa = get(ctx, static_cast<CPdfPage*>(page)->dict(), "AA");
    EXPECT_EQ(print(ctx, get(ctx, get(ctx, aa, "O"), "S")), "/JavaScript");
    EXPECT_EQ(print(ctx, get(ctx, get(ctx, aa, "C"), "S")), "/URI");
    PdfPageRelease(page);
    // The clipboard keeps nothing of what went through it.
    CPdfDoc& clip = CPdfSDK::instance().get_clipboard_doc();
    EXPECT_EQ(pdf_array_len(clip.ctx(), get(clip.ctx(), clip.lookup_page(0), "Annots")), 0);

    TempDir dir;
    const std::string path = dir.file("inserted.pdf");
    ASSERT_TRUE(saves_clean(target, dir, "inserted.pdf"));
    // Nothing of the saved file refers into the source: every reference resolves.
    PdfDocClose(target);
}

TEST(PdfAnnotHandlerTest, InsertedAnnotationsDrawWhereTheSourceDrewThem)
{
    // The appearance's BBox of 60 by 40 matches the size of the Rect [20 20 80 60], so the red
    // fill is drawn unscaled and covers the whole square. Length must stay the exact byte count of
    // the content, 23, when the drawing is edited.
    const std::string bytes = make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Annots [4 0 R 5 0 R] "
        "/AA << /O << /S /URI /URI (o) >> /C << /S /URI /URI (c) >> >> >>",
        "<< /Type /Annot /Subtype /Square /Rect [20 20 80 60] /C [1 0 0] /F 4 /Popup 5 0 R /AP << /N 6 0 R >> >>",
        "<< /Type /Annot /Subtype /Popup /Rect [100 20 180 80] /Parent 4 0 R >>",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 60 40] /Length 23 >>\nstream\n1 0 0 rg 0 0 60 40 re f\nendstream",
    });
    TempDir dir;
    // The same bytes are used twice: as a file for the external renderer and in memory as the
    // source of the insertion.
    const std::string source_path = dir.file("source.pdf");
    write_file(source_path, bytes);
    PdfDoc* source = open_bytes(bytes);
    PdfDoc* target = PdfSDKCreateDoc(GetPdfSDK());
    ASSERT_TRUE(PdfDocInsertPages(target, -1, source, 0, 0, 0, nullptr, nullptr));
    PdfPage* page = PdfDocAcquirePage(target, 0);
    EXPECT_EQ(PdfPageGetNumAnnots(page), 2);
    fz_context* ctx = ctx_of(target);
    pdf_obj* aa = get(ctx, static_cast<CPdfPage*>(page)->dict(), "AA");
    EXPECT_EQ(print(ctx, get(ctx, get(ctx, aa, "O"), "URI")), "(o)");
    EXPECT_EQ(print(ctx, get(ctx, get(ctx, aa, "C"), "URI")), "(c)");
    PdfPageRelease(page);
    ASSERT_TRUE(saves_clean(target, dir, "target.pdf"));
    const auto before = poppler_render(source_path, dir);
    const auto after = poppler_render(dir.file("target.pdf"), dir);
    if (!before || !after)
        GTEST_SKIP() << "pdftoppm is missing";
    // The sizes are compared first and end the test if they differ, because comparing the pixels
    // channel by channel needs images of equal size.
    ASSERT_EQ(before->w, after->w);
    ASSERT_EQ(before->h, after->h);
    EXPECT_EQ(differing_channels(before->rgb, after->rgb), 0);
    // Red where the square is.
    const std::size_t at = (static_cast<std::size_t>(after->h - 40) * static_cast<std::size_t>(after->w) + 50) * 3;
    EXPECT_GT(after->rgb[at], 200);
    EXPECT_LT(after->rgb[at + 1], 50);
    PdfDocClose(target);
    PdfDocClose(source);
}

} // namespace

} // namespace pdf_annot_handler_test
