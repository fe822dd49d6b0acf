// Action clipboard handlers: destinations turned into page indexes, named
// destinations, Next chains with cycles, replaced procedures and the
// registry.
#include "PdfNavigationTestSupport.h"

#include "document/pdf_action.h"
#include "document/pdf_doc.h"
#include "sdk/pdf_pdfsdk.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_action_handler_test {

namespace {

using namespace kv_test;

// MuPDF calls take the context that goes with the document holding the object. The tests work on
// several documents at once, so each call has to be paired with the right context.
fz_context* ctx_of(PdfDoc* doc)
{
    return static_cast<CPdfDoc*>(doc)->ctx();
}

// The value is followed through its references to the object itself, which lets the tests compare
// two results by pointer. A missing key gives null.
pdf_obj* get(fz_context* ctx, pdf_obj* dict, const char* key)
{
    return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key));
}

// Given no buffer, pdf_sprint_obj allocates one and reports the length. The text is copied into
// the string before the buffer goes back to the same context. Tight printing leaves out optional
// blanks, hence forms such as [2/Fit].
std::string print(fz_context* ctx, pdf_obj* obj)
{
    std::size_t len = 0;
    char* text = pdf_sprint_obj(ctx, nullptr, 0, &len, obj, 1, 0);
    std::string out(text, len);
    fz_free(ctx, text);
    return out;
}

PdfAction* action_of(PdfDoc* doc, int id)
{
    return PdfDocGetActionFromObject(doc, PdfDocGetObjectById(doc, id));
}

// Null for an action that is a bare destination, since that kind has no dictionary behind it.
pdf_obj* dict_of(PdfAction* action)
{
    return action_from_handle(action)->dict();
}

// Objects 6 on: 6 go-to page 5, 7 go-to "there" (page 4), 8 go-to
// "nowhere", 9 URI with D on page 5, 10 Next itself, 11 -> 12 -> 11,
// 13 Next [13].
std::string actions_pdf()
{
    // The pages are objects 3, 4 and 5 with indexes 0, 1 and 2, so a destination on object 5
    // travels as page 2 and /there, on object 4, as page 1. Object 14 is the array that 13 names
    // as its Next, which leads back to 13 itself.
    return navigation_pdf("/Dests << /there [4 0 R /XYZ 1 2 3] >>",
                          {"<< /S /GoTo /D [5 0 R /Fit] >>", "<< /S /GoTo /D /there >>", "<< /S /GoTo /D /nowhere >>",
                           "<< /S /URI /URI (u) /D [5 0 R /Fit] >>", "<< /S /Named /N /NextPage /Next 10 0 R >>",
                           "<< /S /URI /URI (a) /Next 12 0 R >>", "<< /S /URI /URI (b) /Next 11 0 R >>",
                           "<< /S /URI /URI (c) /Next 14 0 R >>", "[13 0 R]"});
}

// A reference to a page object means nothing in another document, so copying puts the page index
// in its place. Whether a go-to may be pasted then depends on the number of pages in the target:
// index 2 needs at least three, index 1 fits into two. A name that leads nowhere loses its D and
// can go anywhere.
TEST(PdfActionHandlerTest, DestinationsTravelAsPageIndexes)
{
    const struct {
        int id;
        const char* d; // the copy's D, "" for none
        bool pastes_into_two_pages;
    } cases[] = {
        {6, "[2/Fit]", false},
        {7, "[1/XYZ 1 2 3]", true},
        {8, "", true},
        {9, "[2/Fit]", true}, // not a go-to: any document takes it
    };
    PdfDoc* source = open_bytes(actions_pdf());
    PdfDoc* two = open_bytes(n_page_pdf(2));
    PdfDoc* three = open_bytes(n_page_pdf(3));
    ASSERT_NE(source, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        PdfAction* action = action_of(source, c.id);
        ASSERT_TRUE(PdfActionCanCopy(action));
        void* data = PdfActionCopy(action);
        ASSERT_NE(data, nullptr);
        PdfAction* copied = nullptr;
        // The scratch copy is the last entry of the clipboard's Actions.
        CPdfDoc& clip = CPdfSDK::instance().get_clipboard_doc();
        fz_context* cctx = clip.ctx();
        pdf_obj* actions = get(cctx, clip.catalog(), "Actions");
        pdf_obj* copy = pdf_resolve_indirect(cctx, pdf_array_get(cctx, actions, pdf_array_len(cctx, actions) - 1));
        pdf_obj* d = pdf_dict_gets(cctx, copy, "D");
        EXPECT_EQ(d ? print(cctx, d) : "", c.d);
        EXPECT_EQ(PdfActionCanPaste(action, two, data), c.pastes_into_two_pages);
        // The paste is tried even when CanPaste has said no, to show that it makes the check
        // itself and reports an error instead of writing a destination to a page that is not
        // there.
        copied = PdfActionPaste(action, two, data);
        EXPECT_EQ(copied != nullptr, c.pastes_into_two_pages);
        if (!c.pastes_into_two_pages) {
            EXPECT_EQ(error_code(), kPdfErrorActionPaste);
        }
        // The same clipboard data is used again, so neither a finished nor a refused paste may use
        // it up. It stays valid until it is destroyed below.
        ASSERT_TRUE(PdfActionCanPaste(action, three, data));
        copied = PdfActionPaste(action, three, data);
        ASSERT_NE(copied, nullptr);
        fz_context* ctx = ctx_of(three);
        pdf_obj* pasted_d = pdf_dict_gets(ctx, dict_of(copied), "D");
        EXPECT_EQ(pasted_d ? print(ctx, pasted_d) : "", c.d);
        PdfActionDestroyClipboardData(action, data);
        // Actions must be empty again, as the next round finds its copy by taking the last entry.
        EXPECT_EQ(pdf_array_len(cctx, actions), 0);
    }
    // Null data is accepted and is no error.
    PdfActionDestroyClipboardData(action_of(source, 6), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    PdfDocClose(source);
    PdfDocClose(two);
    PdfDocClose(three);
}

TEST(PdfActionHandlerTest, NextChainsCopyWithTheirCycles)
{
    PdfDoc* source = open_bytes(actions_pdf());
    PdfDoc* target = open_bytes(n_page_pdf(1));
    fz_context* ctx = ctx_of(target);
    // The clipboard data is destroyed before the dictionary is handed back. What the checks see
    // therefore has to live in the target and must not lean on the scratch copy.
    auto paste = [&](int id) {
        PdfAction* action = action_of(source, id);
        void* data = PdfActionCopy(action);
        PdfAction* pasted = data ? PdfActionPaste(action, target, data) : nullptr;
        PdfActionDestroyClipboardData(action, data);
        return pasted ? dict_of(pasted) : nullptr;
    };
    pdf_obj* self = paste(10);
    ASSERT_NE(self, nullptr);
    // Comparing pointers shows that the loop closes on the pasted action itself, not on a second
    // copy of it.
    EXPECT_EQ(get(ctx, self, "Next"), self);

    pdf_obj* a = paste(11);
    ASSERT_NE(a, nullptr);
    pdf_obj* b = get(ctx, a, "Next");
    EXPECT_EQ(print(ctx, get(ctx, b, "URI")), "(b)");
    // Two steps on, the chain is back at a: each source action was copied once, and the second
    // meeting with 11 led to the copy already made.
    EXPECT_EQ(get(ctx, b, "Next"), a);

    // Here Next is an array, and it must stay one with its single entry, though that entry leads
    // back to the action that holds it.
    pdf_obj* listed = paste(13);
    ASSERT_NE(listed, nullptr);
    pdf_obj* next = get(ctx, listed, "Next");
    ASSERT_TRUE(pdf_is_array(ctx, next));
    ASSERT_EQ(pdf_array_len(ctx, next), 1);
    EXPECT_EQ(pdf_resolve_indirect(ctx, pdf_array_get(ctx, next, 0)), listed);
    TempDir dir;
    // The three pasted chains, loops included, must also get through a save of the target.
    EXPECT_TRUE(saves_clean(target, dir, "chains.pdf"));
    PdfDocClose(source);
    PdfDocClose(target);
}

// Destroying a copy once left its Next chain's steps in the clipboard
// document, which lives as long as the process: every copy of a chained
// action grew it, and a later copy found them there.
TEST(PdfActionHandlerTest, ADestroyedCopyLeavesNoneOfItsChainInTheClipboard)
{
    PdfDoc* source = open_bytes(actions_pdf());
    ASSERT_NE(source, nullptr);
    CPdfDoc& clip = CPdfSDK::instance().get_clipboard_doc();
    fz_context* cctx = clip.ctx();
    pdf_obj* actions = get(cctx, clip.catalog(), "Actions");
    ASSERT_TRUE(pdf_is_array(cctx, actions));
    // The clipboard document is shared by the whole process, so the check compares with the length
    // found at the start and does not assume an empty list.
    const int before = pdf_array_len(cctx, actions);
    // 6 alone, 10 its own Next, 11 -> 12 -> 11, 13 with Next [13].
    for (const int id : {6, 10, 11, 13}) {
        SCOPED_TRACE(id);
        PdfAction* action = action_of(source, id);
        void* data = PdfActionCopy(action);
        ASSERT_NE(data, nullptr);
        // Growth is all that is asked for here, because a chain can add more entries than a lone
        // action. The exact check comes after the destroy, when the length must be back where it
        // began.
        EXPECT_GT(pdf_array_len(cctx, actions), before);
        PdfActionDestroyClipboardData(action, data);
        EXPECT_EQ(pdf_array_len(cctx, actions), before);
    }
    PdfDocClose(source);
}

// The procedures are plain function pointers and cannot carry state of their own, so the calls are
// counted in a global that the test sets to zero before use.
int g_destroyed = 0;
void count_destroy()
{
    ++g_destroyed;
}
// Its address serves as a clipboard value that is easy to recognise; the number in it plays no
// part.
int g_marker = 0;

// The registry holds one handler per type name, and the actions of that type go through it. The
// test follows one name through being registered, replaced, destroyed and made anew, and checks
// that handles from earlier stages no longer take effect.
TEST(PdfActionHandlerTest, ReplacedProceduresAndTheRegistry)
{
    PdfDoc* source = open_bytes(actions_pdf());
    PdfAction* uri = action_of(source, 9);
    g_destroyed = 0;
    PdfActionHandler* first = PdfSDKRegisterActionHandler(GetPdfSDK(), u"URI");
    ASSERT_NE(first, nullptr);
    PdfActionHandlerSetDestroyProc(first, &count_destroy);
    // Registering URI a second time drops the first handler, which runs its destroy procedure and
    // brings the count to 1.
    PdfActionHandler* handler = PdfSDKRegisterActionHandler(GetPdfSDK(), u"URI");
    EXPECT_EQ(g_destroyed, 1);
    PdfActionHandlerSetCanCopyProc(handler, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Copying asks the can-copy procedure first, so a false here also makes PdfActionCopy return
    // null with its own error.
    PdfActionHandlerSetCanCopyProc(handler, [](PdfAction*) { return false; });
    EXPECT_FALSE(PdfActionCanCopy(uri));
    EXPECT_EQ(PdfActionCopy(uri), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorActionCopy);
    PdfActionHandlerSetCanCopyProc(handler, [](PdfAction*) { return true; });
    // The pointer returned by the procedure is passed on as it is, which the comparison of
    // addresses below confirms.
    PdfActionHandlerSetCopyProc(handler, [](PdfAction*) -> void* { return &g_marker; });
    EXPECT_EQ(PdfActionCopy(uri), &g_marker);
    // The new handler did not take over the destroy procedure of the one it replaced, so it is set
    // again. The second destroy below meets a handle that is already gone and must not run the
    // procedure once more: the count stays at 2.
    PdfActionHandlerSetDestroyProc(handler, &count_destroy);
    PdfActionHandlerDestroy(handler);
    EXPECT_EQ(g_destroyed, 2);
    PdfActionHandlerDestroy(handler);
    EXPECT_EQ(g_destroyed, 2);
    // first was replaced further up, so setting a procedure through it has to be refused with an
    // error.
    PdfActionHandlerSetCanCopyProc(first, [](PdfAction*) { return true; });
    EXPECT_EQ(error_code(), kPdfErrorInvalidActionHandler);
    // The next use makes a default handler again.
    void* data = PdfActionCopy(uri);
    EXPECT_NE(data, &g_marker);
    PdfActionDestroyClipboardData(uri, data);

    PdfActionHandler* go_to = PdfSDKRegisterActionHandler(GetPdfSDK(), u"GoTo");
    // Called without a buffer, the function returns the length of the name, four characters for
    // GoTo, without a terminator.
    EXPECT_EQ(PdfActionHandlerGetType(go_to, nullptr, 0), 4);
    EXPECT_EQ(PdfSDKRegisterActionHandler(GetPdfSDK(), nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(source);
}

// The link has a Dest and no action dictionary, so there is nothing to duplicate. Copying has to
// build a go-to dictionary around the destination, and the pasted action then has one of its own.
// Page object 5 becomes index 2, which the target's three pages just allow.
TEST(PdfActionHandlerTest, ABareDestinationCopiesAsGoTo)
{
    PdfDoc* source = open_bytes(navigation_pdf("", {"<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] /Dest [5 0 R /Fit] >>"}));
    PdfDoc* target = open_bytes(n_page_pdf(3));
    PdfAnnot* link = PdfDocGetAnnotFromObject(source, PdfDocGetObjectById(source, 6));
    PdfAction* bare = PdfLinkAnnotGetAction(dynamic_cast<PdfLinkAnnot*>(link));
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(dict_of(bare), nullptr);
    void* data = PdfActionCopy(bare);
    ASSERT_NE(data, nullptr);
    PdfAction* pasted = PdfActionPaste(bare, target, data);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(PdfActionGetSubtype(pasted), kActionGoTo);
    EXPECT_EQ(print(ctx_of(target), pdf_dict_gets(ctx_of(target), dict_of(pasted), "D")), "[2/Fit]");
    PdfActionDestroyClipboardData(bare, data);
    PdfDocClose(source);
    PdfDocClose(target);
}

} // namespace

} // namespace pdf_action_handler_test
