// Page-object edits made inside an undo step are undone and redone with
// it, whether or not the page was written back inside the step, and an
// undo puts back only what its own step changed.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace content_undo_test {

using namespace kv_test;

namespace {

const PdfMatrix kIdentity{1, 0, 0, 1, 0, 0};

// Two filled squares, red then blue, and a line of text.
std::string undo_fixture()
{
    return content_pdf("1 0 0 rg 10 10 10 10 re f 0 0 1 rg 50 50 10 10 re f BT /F1 12 Tf 100 100 Td (old) Tj ET",
                       "/Font << /F1 5 0 R >>",
                       {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"});
}

// The same with the red square clipped to its left half.
std::string clipped_undo_fixture()
{
    return content_pdf("q 0 0 15 100 re W n 1 0 0 rg 10 10 10 10 re f Q 0 0 1 rg 50 50 10 10 re f "
                       "BT /F1 12 Tf 100 100 Td (old) Tj ET",
                       "/Font << /F1 5 0 R >>",
                       {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"});
}

std::string number(float value)
{
    return std::to_string(static_cast<long>(std::lround(value * 100)));
}

// What the page shows: each object's kind, box, fill colour and text, in
// list order, read from the page's current content.
std::string page_state(const OpenedPdf& pdf)
{
    std::string out;
    PdsContent* content = pdf.content();
    const int count = PdsContentGetNumObjects(content);
    for (int i = 0; i < count; ++i) {
        PdsPageObject* object = PdsContentGetObject(content, i);
        const PdfPageObjectType kind = PdsPageObjectGetObjectType(object);
        PdfRect box{};
        PdsPageObjectGetBBox(object, &box);
        out += std::to_string(kind) + " [" + number(box.left) + " " + number(box.bottom) + " " + number(box.right) +
               " " + number(box.top) + "]";
        if (kind == kPdsPagePath) {
            PdfGraphicState g{};
            PdsPageObjectGetGState(object, &g);
            if (g.color_state.fill_color)
                for (int c = 0; c < 3; ++c)
                    out += " " + number(PdfColorGetValue(g.color_state.fill_color, c));
        } else if (kind == kPdsPageText) {
            char16_t buffer[32] = {};
            const int n = PdsTextGetText(reinterpret_cast<PdsText*>(object), buffer, 31);
            for (int c = 0; c < std::min(n, 31); ++c)
                out += static_cast<char>(buffer[c]);
        }
        out += "\n";
    }
    // Where the red square lies outside the clip of the clipped fixture.
    PsImage* image = PdfSDKCreateImage(GetPdfSDK(), 612, 792, kImageDIBFormatRgb32);
    const PdfPageRenderParams params{nullptr, image, {1, 0, 0, -1, 0, 792}, {0, 0, 0, 0}, 0};
    const bool drawn = PdfPageDrawContent(pdf.page(), &params, nullptr, nullptr);
    PdfRGB colour{};
    const PdfDevPoint probe{17, 777};
    PsImageGetPointColor(image, &probe, &colour);
    PsImageDestroy(image);
    out += drawn ? "at 17 15: " + std::to_string(colour.r) + " " + std::to_string(colour.g) + " " +
                       std::to_string(colour.b) + "\n"
                 : "not drawn\n";
    return out;
}

void add_square(const OpenedPdf& pdf)
{
    PdsPath* path = PdsContentAddNewPath(pdf.content(), -1, &kIdentity);
    ASSERT_NE(path, nullptr);
    const PdfPoint corners[] = {{200, 200}, {220, 200}, {220, 220}, {200, 220}};
    ASSERT_TRUE(PdsPathMoveTo(path, &corners[0]));
    for (int i = 1; i < 4; ++i)
        ASSERT_TRUE(PdsPathLineTo(path, &corners[i]));
    ASSERT_TRUE(PdsPathClosePath(path));
    ASSERT_TRUE(PdsPathSetFillType(path, kFillRuleWinding));
}

void recolour(const OpenedPdf& pdf)
{
    PdfGraphicState blue{};
    PdsPageObjectGetGState(pdf.object(1), &blue);
    PdfGraphicState g{};
    PdsPageObjectGetGState(pdf.object(0), &g);
    g.color_state.fill_type = kFillTypeSolid;
    g.color_state.fill_color = blue.color_state.fill_color;
    ASSERT_TRUE(PdsPageObjectSetGState(pdf.object(0), &g));
}

void shift(const OpenedPdf& pdf, int index, float dx)
{
    const PdfMatrix by{1, 0, 0, 1, dx, 0};
    ASSERT_TRUE(PdsPageObjectSetMatrix(pdf.object(index), &by));
}

struct Edit {
    const char* name;
    std::function<void(const OpenedPdf&)> apply;
};

const std::vector<Edit>& edits()
{
    static const std::vector<Edit> all = {
        {"add", add_square},
        {"remove", [](const OpenedPdf& pdf) { ASSERT_TRUE(PdsContentRemoveObject(pdf.content(), pdf.object(0))); }},
        {"move", [](const OpenedPdf& pdf) { ASSERT_TRUE(PdsPageObjectMoveToObject(pdf.object(2), pdf.object(0), false, 0, 0)); }},
        {"matrix", [](const OpenedPdf& pdf) { shift(pdf, 1, 30); }},
        {"colour", recolour},
        {"text",
         [](const OpenedPdf& pdf) {
             PdsTextSetText(reinterpret_cast<PdsText*>(pdf.object(2)), u"new");
             ASSERT_EQ(error_code(), kPdfErrorNone);
         }},
        // An edit that raises no change event of its own.
        {"fill rule", [](const OpenedPdf& pdf) {
             ASSERT_TRUE(PdsPathSetFillType(reinterpret_cast<PdsPath*>(pdf.object(1)), kFillRuleNone));
             ASSERT_TRUE(PdsPathSetStroke(reinterpret_cast<PdsPath*>(pdf.object(1)), true));
         }},
    };
    return all;
}

// One undo step around edit, written back inside it when asked.
PdfDocUndo* step(const OpenedPdf& pdf, const std::function<void(const OpenedPdf&)>& edit, bool write_back)
{
    PdfDocUndo* undo = PdfDocCreateUndo(pdf.doc(), u"edit", nullptr);
    EXPECT_TRUE(PdfDocUndoBeginOperation(undo));
    if (edit) {
        edit(pdf);
    }
    if (write_back) {
        EXPECT_TRUE(PdfPageSetContent(pdf.page()));
    }
    EXPECT_TRUE(PdfDocUndoEndOperation(undo));
    return undo;
}

TEST(ContentUndoTest, EveryKindOfEditIsUndoneAndRedoneWithOrWithoutAWriteBackInTheStep)
{
    struct Fixture {
        const char* name;
        std::string pdf;
        bool clipped; // the red square is clipped to its left half
    };
    const Fixture fixtures[] = {{"", undo_fixture(), false}, {", the red square clipped", clipped_undo_fixture(), true}};
    for (const Fixture& fixture : fixtures) {
        for (const Edit& edit : edits()) {
            for (const bool write_back : {false, true}) {
                SCOPED_TRACE(std::string(edit.name) + (write_back ? ", written back" : ", not written back") +
                             fixture.name);
                OpenedPdf pdf(fixture.pdf);
                ASSERT_NE(pdf.page(), nullptr);
                const std::string before = page_state(pdf);
                // The clip shows where the square is drawn.
                ASSERT_EQ(before.find("at 17 15: 255 255 255") != std::string::npos, fixture.clipped) << before;
                PdfDocUndo* undo = step(pdf, edit.apply, write_back);
                const std::string after = page_state(pdf);
                ASSERT_NE(after, before);
                EXPECT_GT(PdfDocUndoGetNumEntries(undo), 0);

                ASSERT_TRUE(PdfDocUndoExecute(undo));
                EXPECT_EQ(page_state(pdf), before);
                ASSERT_EQ(PdfDocGetNumRedos(pdf.doc()), 1);
                ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetRedo(pdf.doc(), 0)));
                EXPECT_EQ(page_state(pdf), after);
                // And back once more, from the redone state.
                ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetUndo(pdf.doc(), 0)));
                EXPECT_EQ(page_state(pdf), before);
            }
        }
    }
}

TEST(ContentUndoTest, EachOfTwoStepsUndoesOnlyItsOwnEdits)
{
    struct Case {
        const char* name;
        bool first_written_back;
        bool second_edits; // else the second step only writes the page back
        bool second_written_back;
    };
    const Case cases[] = {
        {"neither written back", false, true, false},
        {"second written back", false, true, true},
        {"first written back", true, true, false},
        {"both written back", true, true, true},
        // The second step writes the first one's edit back: undoing it
        // keeps that edit.
        {"second only writes back", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedPdf pdf(undo_fixture());
        const std::string start = page_state(pdf);
        step(pdf, recolour, c.first_written_back);
        const std::string first = page_state(pdf);
        step(pdf, c.second_edits ? std::function<void(const OpenedPdf&)>([](const OpenedPdf& p) { shift(p, 1, 40); })
                                 : nullptr,
             c.second_written_back);
        const std::string second = page_state(pdf);
        ASSERT_NE(first, start);
        if (c.second_edits) {
            ASSERT_NE(second, first);
        }
        ASSERT_EQ(PdfDocGetNumUndos(pdf.doc()), 2);

        ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetUndo(pdf.doc(), 1)));
        EXPECT_EQ(page_state(pdf), first);
        ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetUndo(pdf.doc(), 0)));
        EXPECT_EQ(page_state(pdf), start);
        ASSERT_EQ(PdfDocGetNumRedos(pdf.doc()), 2);
        // Redo goes the other way: the first step's redo is the newest.
        ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetRedo(pdf.doc(), 1)));
        EXPECT_EQ(page_state(pdf), first);
        ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetRedo(pdf.doc(), 0)));
        EXPECT_EQ(page_state(pdf), second);
    }
}

TEST(ContentUndoTest, AnEditOutsideAnyStepRecordsNothingAndAStepTakesOneSnapshotPerPage)
{
    OpenedPdf pdf(undo_fixture());
    recolour(pdf);
    const std::string edited = page_state(pdf);
    PdfDocUndo* undo = step(pdf, [](const OpenedPdf& p) {
        shift(p, 0, 5);
        shift(p, 1, 5);
        shift(p, 0, 5);
    }, false);
    EXPECT_EQ(PdfDocUndoGetNumEntries(undo), 1);
    ASSERT_TRUE(PdfDocUndoExecute(undo));
    // Back to the edit made before the step, which no step undoes.
    EXPECT_EQ(page_state(pdf), edited);
}

// The colour of a path inside a form XObject whose matrix scales by 2.
std::string form_state(const OpenedPdf& pdf)
{
    PdsContent* inner = PdsFormGetContent(reinterpret_cast<PdsForm*>(pdf.object(0)));
    PdfGraphicState g{};
    PdsPageObjectGetGState(PdsContentGetObject(inner, 0), &g);
    std::string out;
    for (int c = 0; c < 3 && g.color_state.fill_color; ++c)
        out += number(PdfColorGetValue(g.color_state.fill_color, c)) + " ";
    return out;
}

// The fill colours of every path inside the form, and its placement.
std::string form_colours(const OpenedPdf& pdf)
{
    PdsContent* inner = PdsFormGetContent(reinterpret_cast<PdsForm*>(pdf.object(0)));
    std::string out;
    for (int i = 0; i < PdsContentGetNumObjects(inner); ++i) {
        PdfGraphicState g{};
        PdsPageObjectGetGState(PdsContentGetObject(inner, i), &g);
        PdfRect box{};
        PdsPageObjectGetBBox(PdsContentGetObject(inner, i), &box);
        out += "[" + number(box.left) + " " + number(box.bottom) + "]";
        for (int c = 0; c < 3 && g.color_state.fill_color; ++c)
            out += " " + number(PdfColorGetValue(g.color_state.fill_color, c));
        out += "\n";
    }
    // The form is still the file's form, not a copy.
    out += "object " + std::to_string(PdsObjectGetId(reinterpret_cast<PdsObject*>(
                           PdsFormGetObject(reinterpret_cast<PdsForm*>(pdf.object(0)))))) +
           "\n";
    return out + page_state(pdf);
}

// Gives the form's square at index the colour of square from.
void recolour_in_form(const OpenedPdf& pdf, int index, int from)
{
    PdsContent* inner = PdsFormGetContent(reinterpret_cast<PdsForm*>(pdf.object(0)));
    PdfGraphicState other{};
    PdsPageObjectGetGState(PdsContentGetObject(inner, from), &other);
    PdfGraphicState g{};
    PdsPageObjectGetGState(PdsContentGetObject(inner, index), &g);
    g.color_state.fill_type = kFillTypeSolid;
    g.color_state.fill_color = other.color_state.fill_color;
    ASSERT_TRUE(PdsPageObjectSetGState(PdsContentGetObject(inner, index), &g));
}

// A form whose matrix scales by 2, drawn where the fill is green: a black
// square that says so, a red and a blue one.
std::string scaled_form_pdf()
{
    return content_pdf("0 1 0 rg /Fm1 Do", "/XObject << /Fm1 5 0 R >>",
                       {stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 0 0]",
                                      "0 g 0 0 2 2 re f 1 0 0 rg 3 3 2 2 re f 0 0 1 rg 5 5 5 5 re f")});
}

// The second step's undo goes back to what the first step left, whether
// the form was written back in either step or not.
TEST(ContentUndoTest, AFormEditedInAnEarlierStepIsPutBackToThatEditByALaterUndo)
{
    for (const bool first_written_back : {false, true}) {
        for (const bool second_written_back : {false, true}) {
            SCOPED_TRACE(std::string(first_written_back ? "first written back" : "first not written back") +
                         (second_written_back ? ", second written back" : ", second not written back"));
            OpenedPdf pdf(scaled_form_pdf());
            ASSERT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPageForm);
            const std::string start = form_colours(pdf);
            step(pdf, [](const OpenedPdf& p) { recolour_in_form(p, 1, 2); }, first_written_back);
            const std::string first = form_colours(pdf);
            step(pdf, [](const OpenedPdf& p) {
                PdsContent* inner = PdsFormGetContent(reinterpret_cast<PdsForm*>(p.object(0)));
                const PdfMatrix by{1, 0, 0, 1, 2, 0};
                ASSERT_TRUE(PdsPageObjectSetMatrix(PdsContentGetObject(inner, 2), &by));
            }, second_written_back);
            const std::string second = form_colours(pdf);
            ASSERT_NE(first, start);
            ASSERT_NE(second, first);
            ASSERT_EQ(PdfDocGetNumUndos(pdf.doc()), 2);

            ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetUndo(pdf.doc(), 1)));
            EXPECT_EQ(form_colours(pdf), first);
            ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetUndo(pdf.doc(), 0)));
            EXPECT_EQ(form_colours(pdf), start);
            ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetRedo(pdf.doc(), 1)));
            EXPECT_EQ(form_colours(pdf), first);
            ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetRedo(pdf.doc(), 0)));
            EXPECT_EQ(form_colours(pdf), second);
        }
    }
}

TEST(ContentUndoTest, AnEditInsideAFormIsUndoneInTheFormsOwnSpace)
{
    for (const bool write_back : {false, true}) {
        SCOPED_TRACE(write_back ? "written back" : "not written back");
        OpenedPdf pdf(content_pdf("/Fm1 Do", "/XObject << /Fm1 5 0 R >>",
                                  {stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 0 0]",
                                                 "1 0 0 rg 0 0 5 5 re f 0 0 1 rg 5 5 5 5 re f")}));
        ASSERT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPageForm);
        const std::string before = form_state(pdf);
        const std::string page_before = page_state(pdf);
        PdfDocUndo* undo = step(pdf, [](const OpenedPdf& p) {
            PdsContent* inner = PdsFormGetContent(reinterpret_cast<PdsForm*>(p.object(0)));
            PdfGraphicState blue{};
            PdsPageObjectGetGState(PdsContentGetObject(inner, 1), &blue);
            PdfGraphicState g{};
            PdsPageObjectGetGState(PdsContentGetObject(inner, 0), &g);
            g.color_state.fill_type = kFillTypeSolid;
            g.color_state.fill_color = blue.color_state.fill_color;
            ASSERT_TRUE(PdsPageObjectSetGState(PdsContentGetObject(inner, 0), &g));
        }, write_back);
        const std::string after = form_state(pdf);
        ASSERT_NE(after, before);
        ASSERT_TRUE(PdfDocUndoExecute(undo));
        EXPECT_EQ(form_state(pdf), before);
        EXPECT_EQ(page_state(pdf), page_before);
        ASSERT_TRUE(PdfDocUndoExecute(PdfDocGetRedo(pdf.doc(), 0)));
        EXPECT_EQ(form_state(pdf), after);
        // The form's stream is in its own space: its squares keep their place.
        EXPECT_EQ(page_state(pdf), page_before);
    }
}

} // namespace

} // namespace content_undo_test
