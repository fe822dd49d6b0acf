/*
 * Exercises the lists of marked-content tags that page objects carry, through the handle functions
 * and through the class behind them. The lists are mostly built by nesting tags from an empty one,
 * and several lists may hold the same sequence. Adding or removing a tag first gives the caller a
 * private copy of a shared sequence, while renaming changes the tag for all holders. Changes to a
 * list are reported to its owner as a will-change and did-change pair. The last tests turn
 * differences between lists into BMC, BDC and EMC operators and check how names are escaped.
 */
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"
#include "content/pds_content_mark.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pds_content_mark_test {

namespace {

using Kind = CPdsContentMarkItem::Kind;

// Counts the change calls a page object would turn into events 59 and 60.
struct RecordingOwner final : CPdsContentMarkOwner {
    // One character per call, so a string comparison checks number and order at once. A complete
    // change reads as one opening and one closing bracket; a nested or missing notification would
    // break the pattern.
    std::string calls;
    void content_mark_will_change() override { calls += "<"; }
    void content_mark_did_change() override { calls += ">"; }
};

// The registry of the test document is used by the other members, so the document must be declared
// before them: members are constructed in declaration order and destroyed in reverse.
class PdsContentMarkTest : public testing::Test {
protected:
    // Object 2: a /Properties resource entry with an MCID; 3 and 4 other
    // property dictionaries.
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog >>",
        "<< /MCID 7 /Lang (en) >>",
        "<< /Title (t) >>",
        "<< /MCID 9 >>",
    })};
    // Needed for the direct MuPDF calls that build references and compare dictionaries.
    fz_context* c = CPsFzContext::base();
    // An empty list that serves as the starting point. Nesting returns a new list and leaves this
    // one without tags, so each test can build several lists from it.
    CPdsContentMark outside{file.registry()};

    // Asks for the length with a null buffer first and then fills a string of that size. The
    // length does not include a terminator, and a bad index gives zero and so an empty string.
    std::u16string name(CPdsContentMark& marks, int index)
    {
        std::u16string out(static_cast<std::size_t>(PdsContentMarkGetTagName(&marks, index, nullptr, 0)), u'\0');
        PdsContentMarkGetTagName(&marks, index, out.data(), static_cast<int>(out.size()));
        return out;
    }
    // A P tag with an inline dictionary holding MCID 3, an Artifact tag
    // without properties inside it.
    CPdsContentMark p_artifact()
    {
        // The dictionary is created fresh for each call, so tests do not share an MCID entry. It
        // belongs to the outer P tag, while the inner Artifact has nothing to look up.
        CPdsDictionary& inline_dict = file.new_dict();
        PdsDictionaryPutNumber(&inline_dict, u"MCID", 3);
        return outside.nested("P", Kind::kDirectDictionary, inline_dict.obj()).nested("Artifact", Kind::kNone, nullptr);
    }
};

TEST_F(PdsContentMarkTest, AListOutsideMarkedContentHasNoTags)
{
    EXPECT_EQ(PdsContentMarkGetNumTags(&outside), 0);
    // Having no MCID is an ordinary answer: -1 without an error. Asking for a tag by an index that
    // does not exist is an error, even for index 0 of an empty list.
    EXPECT_EQ(PdsContentMarkGetTagMcid(&outside), -1);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    EXPECT_EQ(PdsContentMarkGetTagArtifact(&outside), -1);
    EXPECT_EQ(outside.get_marked_content_id(), -1);
    EXPECT_EQ(PdsContentMarkGetTagName(&outside, 0, nullptr, 0), 0);
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdsContentMarkGetTagObject(&outside, 0), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(PdsContentMarkRemoveTag(&outside, 0));
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
}

TEST_F(PdsContentMarkTest, NestedTagsAreReadOutermostFirst)
{
    CPdsContentMark marks = p_artifact();
    EXPECT_EQ(PdsContentMarkGetNumTags(&marks), 2);
    EXPECT_EQ(name(marks, 0), u"P");
    EXPECT_EQ(name(marks, 1), u"Artifact");
    // This function returns the position of the tag that holds an MCID, here 0 for P, whereas the
    // class function two lines down returns the MCID value itself, here 3.
    EXPECT_EQ(PdsContentMarkGetTagMcid(&marks), 0);
    EXPECT_EQ(PdsContentMarkGetTagArtifact(&marks), 1);
    EXPECT_EQ(marks.get_marked_content_id(), 3);
    EXPECT_EQ(PdsContentMarkGetTagObject(&marks, 1), nullptr);
    // Null alone is ambiguous. With no error it means that the tag exists but has no properties;
    // with an index error there is no such tag.
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
    PdsDictionary* p = PdsContentMarkGetTagObject(&marks, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PdsDictionaryGetInteger(p, u"MCID", -1), 3);
}

TEST_F(PdsContentMarkTest, AResourceTagRefersToTheDictionaryItself)
{
    // The tag is given an indirect reference to object 2, as a /Properties resource would be.
    // Reading the tag must resolve it to the same dictionary handle that the document gives out,
    // not to a copy.
    const PdfObjPtr reference(pdf_new_indirect(c, file.registry().doc(), 2, 0));
    CPdsContentMark marks = outside.nested("Span", Kind::kPropertyResource, reference.get());
    EXPECT_EQ(marks.get_marked_content_id(), 7);
    EXPECT_EQ(PdsContentMarkGetTagObject(&marks, 0), static_cast<PdsDictionary*>(&file.dict(2)));
}

TEST_F(PdsContentMarkTest, AddTagKeepsOrCopiesTheDictionaryByFlag)
{
    CPdsDictionary& d = file.dict(3);
    CPdsContentMark marks(file.registry());
    // True keeps the given dictionary, so later changes to it show through the tag, and the tag
    // counts as a property resource.
    ASSERT_TRUE(PdsContentMarkAddTag(&marks, u"Span", &d, true));
    EXPECT_EQ(PdsContentMarkGetTagObject(&marks, 0), static_cast<PdsDictionary*>(&d));
    EXPECT_EQ(marks.tag(0).kind, Kind::kPropertyResource);

    ASSERT_TRUE(PdsContentMarkAddTag(&marks, u"Span", &d, false));
    PdsDictionary* copy = PdsContentMarkGetTagObject(&marks, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, static_cast<PdsDictionary*>(&d));
    // A comparison result of 0 means equal. The handles differ but the contents match, which is
    // what separates a copy from a kept reference.
    EXPECT_EQ(pdf_objcmp(c, as_dictionary(pds_object_from_handle(copy))->obj(), d.obj()), 0);
    EXPECT_EQ(marks.tag(1).kind, Kind::kDirectDictionary);

    ASSERT_TRUE(PdsContentMarkAddTag(&marks, u"Plain", nullptr, false));
    EXPECT_EQ(marks.tag(2).kind, Kind::kNone);
    EXPECT_EQ(PdsContentMarkGetTagObject(&marks, 2), nullptr);
    // Without a dictionary a kept reference has nothing to refer to.
    ASSERT_TRUE(PdsContentMarkAddTag(&marks, u"Absent", nullptr, true));
    // The kind follows the flag even when there is no dictionary, so code that reads a tag of this
    // kind has to expect a null object.
    EXPECT_EQ(marks.tag(3).kind, Kind::kPropertyResource);
    EXPECT_EQ(PdsContentMarkGetTagObject(&marks, 3), nullptr);
    EXPECT_EQ(api_error_code(), kPdfErrorNone);
}

TEST_F(PdsContentMarkTest, SetTagObjectReadsItsFlagTheOtherWayRound)
{
    CPdsDictionary& d = file.dict(3);
    CPdsContentMark marks = outside.nested("Span", Kind::kNone, nullptr);
    // True makes a copy here, while the same value keeps the original when a tag is added. Code
    // that passes one flag on to both functions has to invert it for one of them.
    ASSERT_TRUE(PdsContentMarkSetTagObject(&marks, 0, &d, true));
    EXPECT_EQ(marks.tag(0).kind, Kind::kDirectDictionary);
    EXPECT_NE(PdsContentMarkGetTagObject(&marks, 0), static_cast<PdsDictionary*>(&d));
    ASSERT_TRUE(PdsContentMarkSetTagObject(&marks, 0, &d, false));
    EXPECT_EQ(marks.tag(0).kind, Kind::kPropertyResource);
    EXPECT_EQ(PdsContentMarkGetTagObject(&marks, 0), static_cast<PdsDictionary*>(&d));
    // The list has one tag, so index 1 is out of range, though it would be a valid position for
    // inserting.
    EXPECT_FALSE(PdsContentMarkSetTagObject(&marks, 1, &d, false));
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
}

TEST_F(PdsContentMarkTest, AddingOrRemovingTagsCopiesASharedSequence)
{
    const PdfObjPtr reference(pdf_new_indirect(c, file.registry().doc(), 2, 0));
    CPdsContentMark inside = outside.nested("Span", Kind::kPropertyResource, reference.get());
    CPdsContentMark first(inside, nullptr);
    CPdsContentMark second(inside, nullptr);
    // Constructing a list from another does not copy the tags. This is checked first because the
    // rest of the test depends on the sequence really being shared.
    ASSERT_EQ(first.sequence(), second.sequence());

    ASSERT_TRUE(PdsContentMarkAddTag(&first, u"Em", nullptr, false));
    EXPECT_NE(first.sequence(), second.sequence());
    EXPECT_EQ(PdsContentMarkGetNumTags(&first), 2);
    EXPECT_EQ(PdsContentMarkGetNumTags(&second), 1);
    // The private copy has its own copy of each dictionary, equal in content.
    PdsDictionary* copied = PdsContentMarkGetTagObject(&first, 0);
    // Making the sequence private copies the dictionaries too. Otherwise a change to the first
    // list's MCID would reach the second list and the document's resource.
    EXPECT_NE(copied, static_cast<PdsDictionary*>(&file.dict(2)));
    EXPECT_EQ(PdsDictionaryGetInteger(copied, u"MCID", -1), 7);
    EXPECT_EQ(PdsContentMarkGetTagObject(&second, 0), static_cast<PdsDictionary*>(&file.dict(2)));
    // The two Span tags count as equal although their dictionaries are now different objects,
    // because the contents are compared. The added Em has no partner in the second list.
    EXPECT_EQ(CPdsContentMark::count_equal_tags(first, second), 1);

    ASSERT_TRUE(PdsContentMarkRemoveTag(&second, 0));
    EXPECT_EQ(PdsContentMarkGetNumTags(&inside), 1);
    // Removing the only tag leaves no sequence at all, the same state as a list outside marked
    // content, and not an empty sequence. The list it was built from still has its tag.
    EXPECT_EQ(second.sequence(), nullptr);
    EXPECT_EQ(PdsContentMarkGetNumTags(&second), 0);

    // An unshared list changes in place.
    const auto* own = first.sequence().get();
    // The first list became the only holder of its sequence when it was changed above, so no new
    // copy is needed and the pointer stays the same. The tags are then Outer, Span, Em, which puts
    // Em at 2.
    ASSERT_TRUE(PdsContentMarkInsertTag(&first, 0, u"Outer", nullptr, false));
    EXPECT_EQ(first.sequence().get(), own);
    EXPECT_EQ(name(first, 0), u"Outer");
    EXPECT_EQ(name(first, 2), u"Em");
}

TEST_F(PdsContentMarkTest, RenamingChangesTheSharedTagForEveryHolder)
{
    CPdsContentMark inside = outside.nested("P", Kind::kNone, nullptr);
    CPdsContentMark first(inside, nullptr);
    // Nesting keeps the enclosing tag itself and adds one inside it, so this list shares its P
    // with the two above.
    CPdsContentMark deeper = inside.nested("Span", Kind::kNone, nullptr);
    ASSERT_TRUE(PdsContentMarkSetTagName(&first, 0, u"H1"));
    // Renaming must not split the sequence: objects in the same marked content have to go on
    // agreeing on its tag.
    EXPECT_EQ(first.sequence(), inside.sequence());
    EXPECT_EQ(name(inside, 0), u"H1");
    // The enclosing tag is the same tag for objects nested deeper.
    EXPECT_EQ(name(deeper, 0), u"H1");

    EXPECT_FALSE(PdsContentMarkSetTagName(&first, 0, nullptr));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsContentMarkSetTagName(&first, 1, u"X"));
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
}

TEST_F(PdsContentMarkTest, NamesRoundTripBeyondASCII)
{
    CPdsContentMark marks(file.registry());
    ASSERT_TRUE(PdsContentMarkAddTag(&marks, u"Zitat\u00e9", nullptr, false));
    // Names are held as UTF-8 inside and handed over as UTF-16, so the accented letter is two
    // bytes here and one unit in the API.
    EXPECT_EQ(marks.tag(0).name, "Zitat\xC3\xA9");
    EXPECT_EQ(name(marks, 0), u"Zitat\u00e9");
    ASSERT_TRUE(PdsContentMarkSetTagName(&marks, 0, u"\u00e9\u4e2d"));
    EXPECT_EQ(name(marks, 0), u"\u00e9\u4e2d");
}

TEST_F(PdsContentMarkTest, InsertChecksItsIndex)
{
    CPdsContentMark marks = outside.nested("P", Kind::kNone, nullptr);
    // Positions 0 to the number of tags are allowed. With one tag, 1 puts the new tag innermost
    // and 2 is the first invalid index.
    EXPECT_FALSE(PdsContentMarkInsertTag(&marks, 2, u"X", nullptr, false));
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(PdsContentMarkInsertTag(&marks, -1, u"X", nullptr, false));
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_TRUE(PdsContentMarkInsertTag(&marks, 1, u"Last", nullptr, false));
    EXPECT_TRUE(PdsContentMarkInsertTag(&marks, 0, u"First", nullptr, false));
    EXPECT_EQ(name(marks, 0), u"First");
    EXPECT_EQ(name(marks, 1), u"P");
    EXPECT_EQ(name(marks, 2), u"Last");
}

TEST_F(PdsContentMarkTest, ADictionaryOfAnotherDocumentIsRefused)
{
    PdsTestDocument other;
    // The dictionary is real but belongs to another document. Keeping a reference to it would tie
    // the mark to objects that this document does not have, so the call is refused and the list
    // stays empty.
    CPdsDictionary& foreign = other.new_dict(true);
    CPdsContentMark marks(file.registry());
    EXPECT_FALSE(PdsContentMarkAddTag(&marks, u"Span", &foreign, true));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdsContentMarkGetNumTags(&marks), 0);
}

TEST_F(PdsContentMarkTest, ChangesNotifyTheOwner)
{
    RecordingOwner owner;
    CPdsContentMark marks(file.registry(), &owner);
    PdsContentMarkAddTag(&marks, u"A", nullptr, false);
    PdsContentMarkInsertTag(&marks, 0, u"B", nullptr, false);
    PdsContentMarkSetTagName(&marks, 0, u"C");
    PdsContentMarkSetTagObject(&marks, 0, &file.dict(3), false);
    PdsContentMarkRemoveTag(&marks, 1);
    // Five changes, five pairs. The calls leave one tag: B goes in front of A, is renamed to C,
    // receives object 3, and A is then removed from index 1.
    EXPECT_EQ(owner.calls, "<><><><><>");
    // Reads and refused changes say nothing.
    owner.calls.clear();
    PdsContentMarkGetNumTags(&marks);
    PdsContentMarkGetTagObject(&marks, 0);
    PdsContentMarkRemoveTag(&marks, 5);
    // The remaining tag refers to object 3, which has a title but no MCID, so there is nothing to
    // remove.
    marks.remove_mcid_entries();
    EXPECT_EQ(owner.calls, "");
    marks.remove_tags_by_flags(CPdsContentMark::kFlagAny);
    EXPECT_EQ(owner.calls, "<>");
    // The list is already empty after the first removal, so a second one changes nothing and must
    // not be reported.
    marks.remove_tags_by_flags(CPdsContentMark::kFlagAny);
    EXPECT_EQ(owner.calls, "<>");
}

TEST_F(PdsContentMarkTest, RemoveTagsByFlags)
{
    const PdfObjPtr reference(pdf_new_indirect(c, file.registry().doc(), 4, 0));
    // Three tags, two with an MCID: 3 in the inline dictionary of P and 9 in the document's object
    // 4 for Span. Every part below starts from its own list over this shared sequence.
    const CPdsContentMark shared = p_artifact().nested("Span", Kind::kPropertyResource, reference.get());

    CPdsContentMark any(shared, nullptr);
    any.remove_tags_by_flags(CPdsContentMark::kFlagAny);
    EXPECT_EQ(any.sequence(), nullptr);

    CPdsContentMark mcid(shared, nullptr);
    mcid.remove_tags_by_flags(CPdsContentMark::kFlagMcid);
    // The MCID flag takes out entries, not tags, so all three tags remain and none of them has an
    // MCID.
    EXPECT_EQ(mcid.count(), 3u);
    EXPECT_EQ(mcid.find_mcid_tag(), -1);
    // The neighbours' tags and the document's resource keep their MCIDs.
    EXPECT_EQ(shared.get_marked_content_id(), 3);
    // The entry has to be removed from a private copy. Editing the resource itself would take the
    // MCID away from other content that uses the same dictionary.
    EXPECT_EQ(PdsDictionaryGetInteger(&file.dict(4), u"MCID", -1), 9);

    CPdsContentMark both(shared, nullptr);
    // The flags combine: the Artifact tag goes as a whole, and the two tags around it stay without
    // their MCIDs and become neighbours.
    both.remove_tags_by_flags(CPdsContentMark::kFlagMcid | CPdsContentMark::kFlagArtifact);
    ASSERT_EQ(both.count(), 2u);
    EXPECT_EQ(both.tag(0).name, "P");
    EXPECT_EQ(both.tag(1).name, "Span");
    EXPECT_EQ(both.find_artifact_tag(), -1);
    EXPECT_EQ(shared.count(), 3u);

    CPdsContentMark only_artifact = outside.nested("Artifact", Kind::kNone, nullptr);
    only_artifact.remove_tags_by_flags(CPdsContentMark::kFlagArtifact);
    // When the flag matches the only tag, the list ends up without a sequence, as it does when the
    // last tag is removed by index.
    EXPECT_EQ(only_artifact.sequence(), nullptr);
}

TEST_F(PdsContentMarkTest, CountEqualTagsComparesNamesKindsAndContent)
{
    CPdsDictionary& one = file.new_dict();
    PdsDictionaryPutNumber(&one, u"MCID", 1);
    CPdsDictionary& same = file.new_dict();
    PdsDictionaryPutNumber(&same, u"MCID", 1);
    CPdsDictionary& different = file.new_dict();
    PdsDictionaryPutNumber(&different, u"MCID", 2);

    // The lists a and b have the same names and kinds but separate dictionaries, both with MCID 1.
    // Each of the next three differs from a in exactly one respect at its P tag: content, kind or
    // name.
    const CPdsContentMark a = outside.nested("P", Kind::kDirectDictionary, one.obj()).nested("Span", Kind::kNone, nullptr);
    const CPdsContentMark b = outside.nested("P", Kind::kDirectDictionary, same.obj()).nested("Span", Kind::kNone, nullptr);
    const CPdsContentMark c_ = outside.nested("P", Kind::kDirectDictionary, different.obj());
    const CPdsContentMark d = outside.nested("P", Kind::kPropertyResource, one.obj());
    const CPdsContentMark e = outside.nested("Q", Kind::kDirectDictionary, one.obj());
    EXPECT_EQ(CPdsContentMark::count_equal_tags(a, a), 2);
    EXPECT_EQ(CPdsContentMark::count_equal_tags(a, b), 2);
    EXPECT_EQ(CPdsContentMark::count_equal_tags(a, c_), 0);
    EXPECT_EQ(CPdsContentMark::count_equal_tags(a, d), 0);
    EXPECT_EQ(CPdsContentMark::count_equal_tags(a, e), 0);
    EXPECT_EQ(CPdsContentMark::count_equal_tags(a, outside), 0);
    // A list that is shorter but agrees from the outside in counts for as many tags as it has,
    // here one of two.
    EXPECT_EQ(CPdsContentMark::count_equal_tags(a, outside.nested("P", Kind::kDirectDictionary, one.obj())), 1);
}

// A writer that records what the transitions write.
struct RecordingWriter final : CPdsMarkedContentWriter {
    // Stands for an open text object. The tests set it by hand, and close_text writes ET only
    // while it is set, so the output shows whether and when the transition asked for text to be
    // closed.
    bool text_open = false;
    std::string content;
    void close_text() override
    {
        if (text_open)
            content += "ET\n";
        text_open = false;
    }
    void append(std::string_view text) override { content += text; }
    // Fixed answers keep the expected output independent of resource naming and of how
    // dictionaries are printed.
    std::string properties_name(pdf_obj*) override { return "MC0"; }
    std::string inline_object(pdf_obj*) override { return "<</MCID 3>>"; }
};

TEST_F(PdsContentMarkTest, TransitionsCloseAndOpenOnlyWhatDiffers)
{
    CPdsDictionary& props = file.new_dict();
    PdsDictionaryPutNumber(&props, u"MCID", 3);
    const CPdsContentMark span = outside.nested("Span", Kind::kNone, nullptr);
    const CPdsContentMark span_p = span.nested("P", Kind::kDirectDictionary, props.obj());
    const CPdsContentMark span_artifact = span.nested("Artifact", Kind::kNone, nullptr);
    const CPdsContentMark resource = outside.nested("A B#", Kind::kPropertyResource, props.obj());

    CPdsMarkedContentState state(file.registry());
    RecordingWriter writer;
    state.transition(span_p, writer);
    // Nothing was open before, so both tags are opened, outermost first. A tag without properties
    // uses BMC, and one with a dictionary uses BDC.
    EXPECT_EQ(writer.content, "/Span BMC\n/P <</MCID 3>>BDC\n");
    EXPECT_EQ(state.open_count(), 2);

    writer.content.clear();
    writer.text_open = true;
    state.transition(span_artifact, writer);
    // Span is common to both lists and stays open; only P is closed and Artifact opened. ET has to
    // come first, because marked content opened outside a text object may not be closed inside it.
    EXPECT_EQ(writer.content, "ET\nEMC\n/Artifact BMC\n");
    EXPECT_EQ(state.open_count(), 2);

    writer.content.clear();
    // Another list over the same sequence, as for the next object in the same marked content. It
    // must write nothing, or one sequence would be cut into several.
    state.transition(CPdsContentMark(span_artifact, nullptr), writer);
    EXPECT_EQ(writer.content, "");

    state.transition(span, writer);
    // Going to an enclosing list only closes the inner tag. Span remains open and is not written
    // again.
    EXPECT_EQ(writer.content, "EMC\n");
    EXPECT_EQ(state.open_count(), 1);

    writer.content.clear();
    state.transition(resource, writer);
    // Span shares nothing with the new tag and is closed first. The name is escaped, with the
    // space as #20 and the number sign as #23, and the resource kind writes a property name in
    // place of an inline dictionary.
    EXPECT_EQ(writer.content, "EMC\n/A#20B#23 /MC0 BDC\n");

    writer.content.clear();
    // Moving to the empty list closes whatever is still open. Written content needs this at its
    // end, since every BMC or BDC must have its EMC.
    state.transition(outside, writer);
    EXPECT_EQ(writer.content, "EMC\n");
    EXPECT_EQ(state.open_count(), 0);
}

TEST(PdfNameSyntaxTest, EscapesWhatANameCannotHoldPlainly)
{
    EXPECT_EQ(pdf_name_syntax("Span"), "Span");
    EXPECT_EQ(pdf_name_syntax("a b"), "a#20b");
    // Delimiters would end the name or start another token, and the number sign introduces an
    // escape, so each becomes # and two hexadecimal digits. The plain x passes through.
    EXPECT_EQ(pdf_name_syntax("(x)/%#"), "#28x#29#2F#25#23");
    // Escaping works byte by byte, so one accented letter in UTF-8 becomes two escapes.
    EXPECT_EQ(pdf_name_syntax("\xC3\xA9"), "#C3#A9");
    EXPECT_EQ(pdf_name_syntax(""), "");
}

} // namespace

} // namespace pds_content_mark_test
