// Document undo steps through the flat interface: recording between begin
// and end, nesting, execution order across the undo and redo lists, and
// that undoing and redoing every kind of edit gives back exactly the
// objects there were.
#include "PdfDocTestSupport.h"
#include "PdfTestDump.h"

#include "document/pdf_doc.h"
#include "api/pdf_exception.h"
#include "objects/pds_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pdf_doc_undo_test {

namespace {

using namespace kv_test;

// The cast is unchecked, so num must name a dictionary. Callers pass 6; object 7 is a stream and
// is reached through as_stream instead.
PdsDictionary* object_dict(PdfDoc* doc, int num)
{
    return static_cast<PdsDictionary*>(PdfDocGetObjectById(doc, num));
}

// Catalog 1 with /Pages 2 (pages 3, 4, 5: A, B, C), 6 a dictionary with an
// array, 7 a stream, 8 a second-level tree node holding page 9 (D).
std::string edit_pdf()
{
    // The strings become objects 1, 2, 3 and so on in order, which the references inside them rely
    // on. Page order follows /Kids, not the object numbers: 3, 4, then 9 through node 8, then 5.
    // So labels gives "ABDC", and index 2 is D, the one page below the second-level node.
    return make_pdf({
        "<< /Type /Catalog /Pages 2 0 R /Extra 6 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 8 0 R 5 0 R] /Count 4 /MediaBox [0 0 200 100] >>",
        "<< /Type /Page /Parent 2 0 R /Label (A) >>",
        "<< /Type /Page /Parent 2 0 R /Label (B) >>",
        "<< /Type /Page /Parent 2 0 R /Label (C) >>",
        "<< /Array [(a) (b) (c) (d)] /Name /Old /Data 7 0 R >>",
        "<< /Length 5 /Filter /FlateDecode >>\nstream\nxxxxx\nendstream",
        "<< /Type /Pages /Parent 2 0 R /Kids [9 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 8 0 R /Label (D) >>",
    });
}

PdsArray* extra_array(PdfDoc* doc)
{
    return PdsDictionaryGetArray(object_dict(doc, 6), u"Array");
}

std::string array_text(PdfDoc* doc)
{
    std::string out;
    PdsArray* array = extra_array(doc);
    for (int i = 0; i < PdsArrayGetNumObjects(array); ++i) {
        char buffer[8] = {};
        PdsArrayGetString(array, i, buffer, sizeof buffer);
        out += buffer;
    }
    return out;
}

class PdfDocUndoTest : public testing::Test {
protected:
    void SetUp() override { doc = open_bytes(edit_pdf()); }
    void TearDown() override { PdfDocClose(doc); }

    // edit inside a new step; returns the step.
    PdfDocUndo* record(const std::function<void()>& edit, const char16_t* title = u"Edit")
    {
        // The step stands in the undo list from its creation, before it begins. edit finishes
        // before record returns, so lambdas may capture locals by reference. The checks are EXPECT
        // because the ASSERT macros return without a value and can't be used in a function that
        // returns the step.
        PdfDocUndo* step = PdfDocCreateUndo(doc, title, nullptr);
        EXPECT_TRUE(PdfDocUndoBeginOperation(step));
        edit();
        EXPECT_TRUE(PdfDocUndoEndOperation(step));
        return step;
    }

    PdfDoc* doc = nullptr;
};

TEST_F(PdfDocUndoTest, AStepUndoesItsChangesLastFirstAndThenRedoesThem)
{
    PdfDocUndo* step = record([&] {
        // Removing index 2 turns abcd into abd; putting x at 0 then replaces a rather than pushing
        // it along, giving xbd. Each edit makes one entry.
        EXPECT_TRUE(PdsArrayRemoveNth(extra_array(doc), 2));
        EXPECT_TRUE(PdsArrayPutString(extra_array(doc), 0, u"x"));
    });
    EXPECT_EQ(PdfDocUndoGetNumEntries(step), 2);
    EXPECT_EQ(array_text(doc), "xbd");
    ASSERT_TRUE(PdfDocUndoExecute(step));
    EXPECT_EQ(array_text(doc), "abcd");
    // Execute runs a step in the direction its list calls for. Once undone, the same step stands
    // in the redo list with its entries kept, and the next Execute redoes it.
    EXPECT_EQ(PdfDocGetNumUndos(doc), 0);
    ASSERT_EQ(PdfDocGetNumRedos(doc), 1);
    EXPECT_EQ(PdfDocGetRedo(doc, 0), step);
    EXPECT_EQ(PdfDocUndoGetNumEntries(step), 2);
    ASSERT_TRUE(PdfDocUndoExecute(step));
    EXPECT_EQ(array_text(doc), "xbd");
    EXPECT_EQ(PdfDocGetUndo(doc, 0), step);
}

struct EditCase {
    const char* name;
    std::function<void(PdfDoc* doc, PdfDoc* source)> edit;
};

TEST_F(PdfDocUndoTest, UndoAndRedoOfEveryKindOfEditGiveBackTheSameObjects)
{
    PdfDoc* source = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /Resources 5 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Label (X) /MediaBox [0 0 10 10] >>",
        "<< /Type /Page /Parent 2 0 R /Label (Y) /MediaBox [0 0 10 10] >>",
        "<< /Font << >> >>",
    }));
    const PdfRect rect{0, 100, 100, 0};
    // PdfDocMovePage takes the destination first and the page to move second: (2, 0) sends A to
    // D's place under node 8, and (0, 2) brings D out to the front. The insert past the end uses
    // index 6 on an array of four, so its undo also has to deal with the gap at 4 and 5.
    const EditCase cases[] = {
        {"dictionary put", [](PdfDoc* d, PdfDoc*) { PdsDictionaryPutName(object_dict(d, 6), u"Name", u"New"); }},
        {"dictionary add", [](PdfDoc* d, PdfDoc*) { PdsDictionaryPutNumber(object_dict(d, 6), u"Added", 1.5f); }},
        {"dictionary remove", [](PdfDoc* d, PdfDoc*) { PdsDictionaryRemoveKey(object_dict(d, 6), u"Name"); }},
        {"array insert past the end", [](PdfDoc* d, PdfDoc*) { PdsArrayPutNumber(extra_array(d), 6, 2.0f); }},
        {"array remove", [](PdfDoc* d, PdfDoc*) { PdsArrayRemoveNth(extra_array(d), 0); }},
        {"stream data",
         [](PdfDoc* d, PdfDoc*) {
             auto* stream = as_stream(pds_object_from_handle(PdfDocGetObjectById(d, 7)));
             const std::vector<std::uint8_t> data = {'n', 'e', 'w'};
             stream->set_data(data, true);
             stream->dict().clear_element("Filter");
         }},
        {"page rotation", [](PdfDoc* d, PdfDoc*) {
             PdfPage* page = PdfDocAcquirePage(d, 1);
             PdfPageSetRotate(page, kRotate90);
             PdfPageRelease(page);
         }},
        {"create page", [&rect](PdfDoc* d, PdfDoc*) { PdfPageRelease(PdfDocCreatePage(d, 1, &rect)); }},
        {"insert pages",
         [](PdfDoc* d, PdfDoc* s) { PdfDocInsertPages(d, 0, s, 0, 1, kPageInsertNone, nullptr, nullptr); }},
        {"delete pages", [](PdfDoc* d, PdfDoc*) { PdfDocDeletePages(d, 1, 3, nullptr, nullptr); }},
        {"move page into a node", [](PdfDoc* d, PdfDoc*) { PdfDocMovePage(d, 2, 0); }},
        {"move page out of a node", [](PdfDoc* d, PdfDoc*) { PdfDocMovePage(d, 0, 2); }},
    };
    for (const EditCase& c : cases) {
        PdfDoc* target = open_bytes(edit_pdf());
        const std::string before = dump(target);
        const std::string pages_before = labels(target);
        PdfDocUndo* step = PdfDocCreateUndo(target, u"Edit", nullptr);
        PdfDocUndoBeginOperation(step);
        c.edit(target, source);
        PdfDocUndoEndOperation(step);
        // The edits drop the results of their calls, so the last error code is what tells that one
        // was refused.
        EXPECT_EQ(error_code(), kPdfErrorNone) << c.name;
        const std::string after = dump(target);
        const std::string pages_after = labels(target);
        // An edit that changed nothing would let the comparisons below pass without testing
        // anything.
        EXPECT_NE(after, before) << c.name;

        ASSERT_TRUE(PdfDocUndoExecute(step)) << c.name;
        EXPECT_EQ(dump(target), before) << c.name;
        // labels goes through PdfDocAcquirePage, so this also catches a page lookup that no longer
        // agrees with the restored objects.
        EXPECT_EQ(labels(target), pages_before) << c.name;
        ASSERT_TRUE(PdfDocUndoExecute(step)) << c.name;
        EXPECT_EQ(dump(target), after) << c.name;
        EXPECT_EQ(labels(target), pages_after) << c.name;
        PdfDocClose(target);
    }
    PdfDocClose(source);
}

TEST_F(PdfDocUndoTest, UndoingAPageEditPutsHeldPagesBackInTheirSlots)
{
    PdfDoc* source = open_bytes(labelled_pdf("XY"));
    PdfPage* held = PdfDocAcquirePage(doc, 1); // B
    // Inserting after -1 means at the front, and 0 to 1 takes both source pages: ABDC becomes
    // XYABDC and B goes from 1 to 3.
    PdfDocUndo* insert = record([&] { PdfDocInsertPages(doc, -1, source, 0, 1, kPageInsertNone, nullptr, nullptr); });
    EXPECT_EQ(PdfPageGetNumber(held), 3);
    ASSERT_TRUE(PdfDocUndoExecute(insert));
    EXPECT_EQ(PdfPageGetNumber(held), 1);
    // The same pointer must come back, not a new page for the same object. This acquire is a
    // second hold, given up on the next line; the first lasts to the end of the test.
    EXPECT_EQ(PdfDocAcquirePage(doc, 1), held);
    PdfPageRelease(held);
    ASSERT_TRUE(PdfDocUndoExecute(insert));
    EXPECT_EQ(PdfPageGetNumber(held), 3);

    // A page created and still held goes out of the table with its undo,
    // and comes back with the redo.
    const PdfRect rect{0, 100, 100, 0};
    PdfPage* created = nullptr;
    PdfDocUndo* create = record([&] { created = PdfDocCreatePage(doc, 0, &rect); });
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(PdfPageGetNumber(held), 4);
    ASSERT_TRUE(PdfDocUndoExecute(create));
    EXPECT_EQ(PdfPageGetNumber(held), 3);
    PdfPage* now_first = PdfDocAcquirePage(doc, 0);
    EXPECT_NE(now_first, created);
    PdfPageRelease(now_first);
    ASSERT_TRUE(PdfDocUndoExecute(create));
    EXPECT_EQ(PdfPageGetNumber(created), 0);
    // One hold came from PdfDocCreatePage and one from this acquire, hence the two releases below.
    EXPECT_EQ(PdfDocAcquirePage(doc, 0), created);
    PdfPageRelease(created);
    PdfPageRelease(created);
    PdfPageRelease(held);
    PdfDocClose(source);
}

TEST_F(PdfDocUndoTest, AnOlderStepExecutesTheNewerStepsOfItsListFirst)
{
    PdfDocUndo* a = record([&] { PdsDictionaryPutName(object_dict(doc, 6), u"Name", u"A"); }, u"A");
    PdfDocUndo* b = record([&] { PdsDictionaryPutName(object_dict(doc, 6), u"Name", u"B"); }, u"B");
    PdfDocUndo* c = record([&] { PdsDictionaryPutName(object_dict(doc, 6), u"Name", u"C"); }, u"C");
    auto name = [&] {
        char buffer[8] = {};
        PdsDictionaryGetString(object_dict(doc, 6), u"Name", buffer, sizeof buffer);
        return std::string(buffer);
    };
    ASSERT_EQ(name(), "C");
    EventLog log({kEventUndoWillExecute, kEventUndoDidExecute});
    // Each entry brings back the value from before its own edit, so C to B, B to A and A to Old
    // must run in that order to end at Old.
    ASSERT_TRUE(PdfDocUndoExecute(a));
    EXPECT_EQ(name(), "Old");
    EXPECT_EQ(PdfDocGetNumUndos(doc), 0);
    ASSERT_EQ(PdfDocGetNumRedos(doc), 3);
    EXPECT_EQ(PdfDocGetRedo(doc, 0), c);
    EXPECT_EQ(PdfDocGetRedo(doc, 1), b);
    EXPECT_EQ(PdfDocGetRedo(doc, 2), a);
    // a announces itself first, then the newer steps run whole, each with its own will and did
    // events, and a finishes last.
    const std::vector<PdfDocUndo*> order = {a, c, c, b, b, a};
    EXPECT_EQ(log.undos, order);

    // Redoing C, the oldest of the redo list, redoes A and B first.
    ASSERT_TRUE(PdfDocUndoExecute(c));
    EXPECT_EQ(name(), "C");
    ASSERT_EQ(PdfDocGetNumUndos(doc), 3);
    EXPECT_EQ(PdfDocGetUndo(doc, 0), a);
    EXPECT_EQ(PdfDocGetUndo(doc, 2), c);
    EXPECT_EQ(PdfDocGetNumRedos(doc), 0);
}

TEST_F(PdfDocUndoTest, NestedStepsRecordUntilTheyEnd)
{
    PdfDocUndo* outer = PdfDocCreateUndo(doc, u"Outer", nullptr);
    PdfDocUndo* inner = PdfDocCreateUndo(doc, u"Inner", nullptr);
    const std::string before = dump(doc);
    PdfDocUndoBeginOperation(outer);
    PdsDictionaryPutName(object_dict(doc, 6), u"Name", u"One");
    PdfDocUndoBeginOperation(inner);
    PdsArrayRemoveNth(extra_array(doc), 0);
    EXPECT_FALSE(PdfDocUndoEndOperation(outer)); // not the innermost
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_TRUE(PdfDocUndoEndOperation(inner));
    PdsDictionaryPutName(object_dict(doc, 6), u"Other", u"Two");
    EXPECT_TRUE(PdfDocUndoEndOperation(outer));
    // Changes go to the innermost open step: outer has the /Name and /Other edits made on either
    // side of inner, and inner has the array removal.
    EXPECT_EQ(PdfDocUndoGetNumEntries(outer), 2);
    EXPECT_EQ(PdfDocUndoGetNumEntries(inner), 1);
    EXPECT_FALSE(PdfDocUndoEndOperation(outer));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    // Outer is older: the inner step is undone with it.
    ASSERT_TRUE(PdfDocUndoExecute(outer));
    EXPECT_EQ(dump(doc), before);
    EXPECT_EQ(PdfDocGetNumRedos(doc), 2);
}

TEST_F(PdfDocUndoTest, AChangeWithNoStepOpenIsNotRecorded)
{
    PdfDocUndo* step = PdfDocCreateUndo(doc, u"Idle", nullptr);
    PdsDictionaryPutName(object_dict(doc, 6), u"Name", u"New");
    EXPECT_EQ(PdfDocUndoGetNumEntries(step), 0);
    const std::string after = dump(doc);
    ASSERT_TRUE(PdfDocUndoExecute(step)); // an empty step moves all the same
    EXPECT_EQ(dump(doc), after);
    EXPECT_EQ(PdfDocGetNumRedos(doc), 1);
}

TEST_F(PdfDocUndoTest, StepsKeepTheirTitleAndDataAndListsClearFromTheEnd)
{
    int data = 0;
    EventLog log({kEventUndoDidCreate, kEventUndoWillDestroy});
    PdfDocUndo* first = PdfDocCreateUndo(doc, u"Rotate pages", &data);
    ASSERT_NE(first, nullptr);
    // Without a buffer the call returns the full length, 12 units for "Rotate pages". With room
    // for 6 it fills all six and adds no terminating zero, so title is compared by length.
    EXPECT_EQ(PdfDocUndoGetTitle(first, nullptr, 0), 12);
    char16_t title[6] = {};
    EXPECT_EQ(PdfDocUndoGetTitle(first, title, 6), 6);
    EXPECT_EQ(std::u16string(title, 6), u"Rotate");
    EXPECT_EQ(PdfDocUndoGetData(first), &data);
    EXPECT_EQ(PdfDocCreateUndo(doc, nullptr, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocUndo* second = PdfDocCreateUndo(doc, u"", nullptr);
    PdfDocUndo* third = PdfDocCreateUndo(doc, u"", nullptr);

    EXPECT_EQ(PdfDocGetUndo(doc, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfDocGetRedo(doc, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // The number is the index from which steps are cleared: -1 clears nothing and still succeeds,
    // 1 removes indices 1 and 2 and leaves first, and 0 empties the list.
    EXPECT_TRUE(PdfDocClearUndos(doc, -1));
    EXPECT_EQ(PdfDocGetNumUndos(doc), 3);
    EXPECT_TRUE(PdfDocClearUndos(doc, 1));
    ASSERT_EQ(PdfDocGetNumUndos(doc), 1);
    EXPECT_EQ(PdfDocGetUndo(doc, 0), first);
    EXPECT_TRUE(PdfDocClearUndos(doc, 0));
    EXPECT_EQ(PdfDocGetNumUndos(doc), 0);
    // Steps are destroyed newest first, third before second. All three are gone by now, so their
    // pointers are only compared, never followed.
    const std::vector<PdfDocUndo*> order = {first, second, third, third, second, first};
    EXPECT_EQ(log.undos, order);
    EXPECT_EQ(log.events.back().first, kEventUndoWillDestroy);
}

TEST_F(PdfDocUndoTest, AStepClearedWhileOpenStopsRecording)
{
    PdfDocUndo* outer = PdfDocCreateUndo(doc, u"Outer", nullptr);
    PdfDocUndoBeginOperation(outer);
    PdfDocUndo* inner = PdfDocCreateUndo(doc, u"Inner", nullptr);
    PdfDocUndoBeginOperation(inner);
    // Index 1 is inner, the innermost open step. Once it is gone outer is innermost again, so the
    // next edit lands there and outer can end. inner must not be used after this line.
    ASSERT_TRUE(PdfDocClearUndos(doc, 1)); // inner goes
    PdsDictionaryPutName(object_dict(doc, 6), u"Name", u"New");
    EXPECT_EQ(PdfDocUndoGetNumEntries(outer), 1);
    EXPECT_TRUE(PdfDocUndoEndOperation(outer));
}

TEST_F(PdfDocUndoTest, TheEnginesStepsLeaveMuPDFsJournalOff)
{
    record([&] { PdfDocMovePage(doc, 2, 0); });
    // journal is a field of MuPDF's own document and stays null until its journalling is turned
    // on, so this shows that recording a page move doesn't turn it on.
    EXPECT_EQ(static_cast<CPdfDoc*>(doc)->doc()->journal, nullptr);
}

} // namespace

namespace {

// An entry whose execution raises, to break a step off partway. The raised code 1 reaches the
// caller as kPdfErrorUnknown.
class FailingEntry final : public CPdsUndoEntry {
public:
    void execute() override { KV_PDF_RAISE("FailingEntry::execute", 1); }
};

TEST_F(PdfDocUndoTest, AStepWhoseEntryFailsPutsBackWhatItChangedAndStaysWhereItWas)
{
    auto* step = static_cast<CPdfDocUndo*>(PdfDocCreateUndo(doc, u"Edit", nullptr));
    PdfDocUndoBeginOperation(step);
    // Added before the edit, so an undo, going last first, has already put /Name back to Old when
    // this entry raises. The comparison with after shows that the value is then turned back to
    // New.
    step->add_entry(std::make_unique<FailingEntry>()); // runs last
    PdsDictionaryPutName(object_dict(doc, 6), u"Name", u"New");
    PdfDocUndoEndOperation(step);
    const std::string after = dump(doc);
    EXPECT_FALSE(PdfDocUndoExecute(step));
    EXPECT_EQ(error_code(), kPdfErrorUnknown);
    EXPECT_EQ(dump(doc), after);
    EXPECT_EQ(PdfDocUndoGetNumEntries(step), 2);
    EXPECT_EQ(PdfDocGetUndo(doc, 0), step);
    EXPECT_TRUE(step->is_undo());
    // It records nothing any more.
    PdsDictionaryPutName(object_dict(doc, 6), u"Other", u"X");
    EXPECT_EQ(PdfDocUndoGetNumEntries(step), 2);
}

} // namespace

namespace {

TEST_F(PdfDocUndoTest, AStepOfOneDocumentKeepsThePageTableOfAnotherDocumentItChanged)
{
    PdfDoc* other = open_bytes(labelled_pdf("PQR"));
    PdfPage* held = PdfDocAcquirePage(other, 2);
    // The step belongs to doc while the edit changes other. Moving page 2 in front of page 0 turns
    // PQR into RPQ, so the held R goes from 2 to 0, and the undo has to renumber other's pages,
    // not doc's.
    PdfDocUndo* step = record([&] { PdfDocMovePage(other, 0, 2); });
    EXPECT_EQ(PdfPageGetNumber(held), 0);
    ASSERT_TRUE(PdfDocUndoExecute(step));
    EXPECT_EQ(labels(other), "PQR");
    EXPECT_EQ(PdfPageGetNumber(held), 2);
    EXPECT_EQ(PdfDocAcquirePage(other, 2), held);
    PdfPageRelease(held);
    PdfPageRelease(held);
    PdfDocClose(other);
}

} // namespace

} // namespace pdf_doc_undo_test
