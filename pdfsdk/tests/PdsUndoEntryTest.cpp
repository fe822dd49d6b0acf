/*
 * Records edits to arrays, dictionaries and streams in an undo step and plays them back. Between
 * begin and end, a change adds an entry to the innermost open step. Executing a step reverts its
 * entries and leaves the opposite ones in their place, so running it again redoes the edits. The
 * tests follow values, nulls and absent keys through such rounds, and check when nothing is
 * recorded and what is left once the document is gone.
 */
#include "PdsTestDocument.h"
#include "PdsTestUndoStep.h"

#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <string>

namespace pds_undo_entry_test {

namespace {

class PdsUndoEntryTest : public testing::Test {
protected:
    // Objects are numbered from 1 in list order: 2 is the array, 3 the dictionary and 4 the
    // stream. The document must be declared before arr and dict, as members are initialised in
    // that order and both refer into it.
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog /Arr 2 0 R /D 3 0 R >>",
        "[/a /b /c /d]",
        "<< /K 1 /N null >>",
        "<< /Length 5 /Filter /ASCIIHexDecode >>\nstream\n4142>\nendstream",
    })};
    CPdsArray& arr = file.array(2);
    CPdsDictionary& dict = file.dict(3);
    PdsTestUndoStep step;

    // Joins the elements into one string to compare. An element without bytes shows as "_", so a
    // null left at the end would be seen.
    std::string names(CPdsArray& a)
    {
        std::string out;
        for (int i = 0; i < a.count(); ++i) {
            const std::string value = pds_value_bytes(CPsFzContext::base(), a.raw_element(i));
            out += value.empty() ? "_" : value;
        }
        return out;
    }
};

TEST_F(PdsUndoEntryTest, ExecutingAStepUndoesAndExecutingItAgainRedoes)
{
    step.begin();
    // Removing index 2 turns "abcd" into "abd", and the put then replaces "a".
    ASSERT_TRUE(PdsArrayRemoveNth(&arr, 2));
    ASSERT_TRUE(PdsArrayPutName(&arr, 0, u"x"));
    ASSERT_TRUE(step.end());
    EXPECT_EQ(names(arr), "xbd");
    ASSERT_EQ(step.entries.size(), 2u);

    step.execute();
    EXPECT_EQ(names(arr), "abcd");
    ASSERT_EQ(step.entries.size(), 2u); // the opposite changes
    step.execute();
    EXPECT_EQ(names(arr), "xbd");
    step.execute();
    EXPECT_EQ(names(arr), "abcd");
}

TEST_F(PdsUndoEntryTest, UndoingAnInsertAlsoTakesTheNullsThatEndTheArray)
{
    step.begin();
    ASSERT_TRUE(PdsArrayPutNumber(&arr, 7, 1)); // [a b c d null null null 1]
    step.end();
    ASSERT_EQ(arr.count(), 8);
    step.execute();
    EXPECT_EQ(names(arr), "abcd");

    // Nulls that were there before the insert go as well.
    PdsArrayPutNumber(&arr, 5, 2); // not recorded: [a b c d null 2]
    PdsArrayRemoveNth(&arr, 5);    // [a b c d null]
    PdsTestUndoStep second;
    second.begin();
    // Index 5 is the end of the array, behind the null at 4. Undoing removes the 3 and then that
    // null, which leaves four elements.
    PdsArrayInsert(&arr, 5, file.new_number(3).handle());
    second.end();
    second.execute();
    EXPECT_EQ(names(arr), "abcd");
}

TEST_F(PdsUndoEntryTest, DictionaryEntriesPutBackTheOldValueOrTheAbsence)
{
    step.begin();
    PdsDictionaryPutNumber(&dict, u"K", 5);
    PdsDictionaryPutName(&dict, u"New", u"V");
    PdsDictionaryRemoveKey(&dict, u"N");
    EXPECT_FALSE(PdsDictionaryRemoveKey(&dict, u"Absent")); // records nothing
    step.end();
    // The entries are for "K", "New" and "N"; the failed removal adds none.
    EXPECT_EQ(step.entries.size(), 3u);

    step.execute();
    EXPECT_EQ(PdsDictionaryGetInteger(&dict, u"K", 0), 1);
    // The old 1 returns as an integer, not just as an equal number.
    EXPECT_TRUE(PdsNumberIsIntegerValue(static_cast<PdsNumber*>(PdsDictionaryGet(&dict, u"K"))));
    EXPECT_FALSE(PdsDictionaryKnown(&dict, u"New"));
    EXPECT_TRUE(PdsDictionaryKnown(&dict, u"N")); // its null value is back
    EXPECT_EQ(PdsDictionaryGetNumKeys(&dict), 2);

    step.execute();
    EXPECT_EQ(PdsDictionaryGetNumber(&dict, u"K"), 5);
    EXPECT_TRUE(PdsDictionaryKnown(&dict, u"New"));
    EXPECT_FALSE(PdsDictionaryKnown(&dict, u"N"));
}

TEST_F(PdsUndoEntryTest, StreamEntriesPutBackTheDataAndTheFilter)
{
    CPdsStream& stream = file.stream(4);
    // The five raw bytes "4142>" decode to the two bytes "AB". The new data is five bytes long as
    // well, so the decoded size is what tells the two states apart.
    ASSERT_EQ(PdsStreamGetSize(&stream), 2);
    step.begin();
    const std::string plain = "plain";
    stream.set_data({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()}, true);
    stream.dict().remove_element("Filter");
    step.end();
    ASSERT_EQ(PdsStreamGetSize(&stream), 5);
    // The stream entry, its "Length" and the "Filter" removal.
    EXPECT_EQ(step.entries.size(), 3u);

    step.execute();
    EXPECT_EQ(PdsStreamGetRawDataSize(&stream), 5);
    EXPECT_EQ(PdsStreamGetSize(&stream), 2);
    EXPECT_EQ(PdsDictionaryGetInteger(&stream.dict(), u"Length", 0), 5);
    EXPECT_TRUE(PdsDictionaryKnown(&stream.dict(), u"Filter"));

    step.execute();
    EXPECT_EQ(PdsStreamGetSize(&stream), 5);
    EXPECT_FALSE(PdsDictionaryKnown(&stream.dict(), u"Filter"));
}

TEST_F(PdsUndoEntryTest, NothingIsRecordedWithoutAnOpenStepOrWhileLoading)
{
    PdsArrayPutName(&arr, 0, u"x");
    EXPECT_TRUE(step.entries.empty());
    step.begin();
    {
        // Recording pauses for the life of this object although the step is open. After the
        // closing brace it resumes, so the one entry is for "z".
        CPdsChangeTracking::LoadScope loading;
        PdsArrayPutName(&arr, 1, u"y");
        EXPECT_EQ(CPdsChangeTracking::recording_step(), nullptr);
    }
    EXPECT_TRUE(step.entries.empty());
    PdsArrayPutName(&arr, 2, u"z");
    step.end();
    EXPECT_EQ(step.entries.size(), 1u);
    EXPECT_FALSE(step.end()); // no longer open
}

TEST_F(PdsUndoEntryTest, TheInnermostOpenStepReceivesTheEntries)
{
    PdsTestUndoStep inner;
    step.begin();
    PdsArrayPutName(&arr, 0, u"x");
    inner.begin();
    // The refused end leaves the outer step open: it still receives "z" after inner has ended,
    // which gives it two entries against one.
    EXPECT_FALSE(step.end()); // not the innermost
    PdsArrayPutName(&arr, 1, u"y");
    EXPECT_TRUE(inner.end());
    PdsArrayPutName(&arr, 2, u"z");
    EXPECT_TRUE(step.end());
    EXPECT_EQ(step.entries.size(), 2u);
    EXPECT_EQ(inner.entries.size(), 1u);
}

TEST_F(PdsUndoEntryTest, AnEntryWhoseDocumentHasGoneDoesNothing)
{
    auto other = std::make_unique<PdsTestDocument>(make_registry_pdf({"<< /Type /Catalog /A [1 2] >>"}));
    step.begin();
    PdsArrayRemoveNth(PdsDictionaryGetArray(&other->root(), u"A"), 0);
    step.end();
    // The document goes while the step still holds an entry for it. Executing must then neither
    // touch the array nor leave an opposite entry.
    other.reset();
    step.execute();
    EXPECT_TRUE(step.entries.empty());
}

} // namespace

} // namespace pds_undo_entry_test
