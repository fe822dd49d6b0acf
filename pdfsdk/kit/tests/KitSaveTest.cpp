// The kit's saves on files the tests write: incremental updates appended
// one after another, full rewrites, linearised copies, saves to memory.
#include "KvTesting/Pdf/DuplicateObjectsPdf.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace kit_save_test {

namespace {

using kit_test::have_qpdf;
using kit_test::read_file;
using kit_test::run_qpdf;
using kit_test::ScratchDir;
using kit_test::simple_pdf;
using kit_test::write_file;

// An annotation dictionary on the page's /Annots, as the app adds one.
kit::Obj add_annotation(kit::Document& doc, int page_index, const std::string& name)
{
    kit::Obj page = doc.page(page_index).object();
    kit::Obj annot = doc.new_dict();
    annot.put("Type", doc.new_name("Annot"));
    annot.put("Subtype", doc.new_name("Square"));
    kit::Obj rect = doc.new_array();
    for (int v : {10, 10, 100, 100})
        rect.push(doc.new_int(v));
    annot.put("Rect", rect);
    annot.put("NM", doc.new_text(name));
    // The dictionary becomes an object of its own here, so /Annots holds a reference to it. The
    // same reference is returned, and tests use it to compare object numbers across a save.
    kit::Obj ref = doc.add_object(annot);
    kit::Obj annots = page.get("Annots");
    // An absent /Annots, or one that is not an array, gives way to a new array. That array goes
    // into the page before the push below, so the push relies on this handle still naming the
    // page's array.
    if (annots.type() != kit::ObjType::Array) {
        annots = doc.new_array();
        page.put("Annots", annots);
    }
    annots.push(ref);
    return ref;
}

// Names come back in the order of the /Annots array, so the lists the tests expect check the order
// of the annotations as well as their presence.
std::vector<std::string> annotation_names(kit::Document& doc, int page_index)
{
    std::vector<std::string> names;
    const kit::Obj annots = doc.page(page_index).object().get("Annots");
    for (int i = 0; i < annots.size(); ++i)
        names.push_back(annots.at(i).get("NM").to_text());
    return names;
}

// Without qpdf this returns quietly and the calling test goes on with its own checks, so a pass on
// such a machine says nothing about the file's syntax. A failure is recorded with qpdf's output
// but does not stop the caller.
void expect_qpdf_clean(const std::filesystem::path& file, const char* what = "--check")
{
    if (!have_qpdf())
        return;
    std::string output;
    EXPECT_EQ(run_qpdf(std::string(what) + " '" + file.string() + "'", &output), 0) << output;
}

// Each round must leave the previous bytes as an exact prefix and add one startxref. The first
// startxref from the old end on has to be the last in the file: two new ones give different
// positions, and none gives npos against the position of an old one.
TEST(KitSaveTest, IncrementalSavesAppendOneUpdateEach)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(2));
    kit::Document doc = kit::Document::open(path.string());
    std::string before = read_file(path);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Rounds 0, 1 and 2 go to pages 0, 1 and 0. That is why page 0 ends up with note0 and
        // note2, and page 1 with note1 alone.
        add_annotation(doc, round % 2, "note" + std::to_string(round));
        doc.set_info_text("Title", "Round " + std::to_string(round));
        EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
        const std::string after = read_file(path);
        // A fatal check, since the prefix comparison and the search past the old end mean nothing
        // unless the file grew.
        ASSERT_GT(after.size(), before.size());
        EXPECT_EQ(after.compare(0, before.size(), before), 0) << "the old bytes are not an unchanged prefix";
        // One update: one more startxref.
        EXPECT_EQ(after.find("startxref", before.size()), after.rfind("startxref"));
        expect_qpdf_clean(path);
        // The next round is measured against this save and not against the first file, so an
        // update that altered an earlier update would be caught too.
        before = after;
    }
    kit::Document reopened = kit::Document::open(path.string());
    // Opening without repair shows that the chain of three updates can be followed from the last
    // startxref back to the first section.
    EXPECT_FALSE(reopened.was_repaired());
    EXPECT_EQ(annotation_names(reopened, 0), (std::vector<std::string>{"note0", "note2"}));
    EXPECT_EQ(annotation_names(reopened, 1), (std::vector<std::string>{"note1"}));
    EXPECT_EQ(reopened.info_text("Title"), "Round 2");
}

TEST(KitSaveTest, AnUpdateSkipsObjectsTheFileHoldsUnchanged)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(2));
    kit::Document doc = kit::Document::open(path.string());
    add_annotation(doc, 0, "first");
    doc.save_incremental();
    const std::string once = read_file(path);
    // Nothing changed since: the file stays as it is.
    doc.save_incremental();
    EXPECT_EQ(read_file(path), once);
    // Only the title changed: the annotation and page are not written again.
    doc.set_info_text("Title", "Changed");
    doc.save_incremental();
    const std::string twice = read_file(path);
    // What follows the old length is the update alone. Should the file have become shorter, substr
    // throws and the test fails.
    const std::string update = twice.substr(once.size());
    EXPECT_NE(update.find("Changed"), std::string::npos);
    // A search for "/Annot" also matches "/Annots", so this one check covers both the annotation's
    // /Type and the page dictionary that lists it.
    EXPECT_EQ(update.find("/Annot"), std::string::npos) << update;
    expect_qpdf_clean(path);
}

TEST(KitSaveTest, FullSaveDropsUnusedObjectsAndKeepsNumbers)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(2));
    kit::Document doc = kit::Document::open(path.string());
    // The handle stays alive through the save, yet nothing reachable from the trailer refers to
    // the object. Holding a handle must not be enough to get an object written.
    kit::Obj orphan = doc.add_object(doc.new_text("nobody refers to me"));
    kit::Obj kept = add_annotation(doc, 0, "kept");
    // The number is noted before the save because a full save could renumber what it keeps. It is
    // compared twice below, through the handle still held and through the reopened file, so memory
    // and file must agree.
    const int kept_number = kept.object_number();
    doc.save_full(path.string());
    const std::string bytes = read_file(path);
    EXPECT_EQ(bytes.find("nobody refers to me"), std::string::npos);
    expect_qpdf_clean(path);
    EXPECT_EQ(kept.object_number(), kept_number);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_EQ(reopened.page(0).object().get("Annots").at(0).object_number(), kept_number);
}

// A full save to the document's own path has to make the new file the base of later updates.
// Offsets or a /Prev that still belonged to the old file would break the update appended
// afterwards.
TEST(KitSaveTest, IncrementalAfterAFullSaveAppendsToTheNewFile)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(2));
    kit::Document doc = kit::Document::open(path.string());
    add_annotation(doc, 0, "a");
    doc.save_full(path.string());
    const std::string full = read_file(path);
    add_annotation(doc, 1, "b");
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    const std::string after = read_file(path);
    // The prefix is the rewritten file and not the one first opened, whose bytes the full save
    // replaced.
    EXPECT_EQ(after.compare(0, full.size(), full), 0);
    expect_qpdf_clean(path);
    // The new objects are in the file now: saving again writes nothing.
    doc.save_incremental();
    EXPECT_EQ(read_file(path), after);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_EQ(annotation_names(reopened, 0), std::vector<std::string>{"a"});
    EXPECT_EQ(annotation_names(reopened, 1), std::vector<std::string>{"b"});
}

TEST(KitSaveTest, RemovedAnnotationRestoredAfterAFullSaveIsWrittenAgain)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(1));
    {
        // The inner scope ends this document before the file is opened again, so the second
        // document learns of the annotation from the file alone.
        kit::Document first = kit::Document::open(path.string());
        add_annotation(first, 0, "undone");
        first.save_incremental();
    }
    // Opened again, the annotation is an object of the file MuPDF does not
    // hold as changed; removing it and saving fully drops it.
    kit::Document doc = kit::Document::open(path.string());
    kit::Obj page = doc.page(0).object();
    kit::Obj annots = page.get("Annots");
    // The reference is taken before the erase, since afterwards the array has no element to get it
    // from. This handle is what the undo step pushes back.
    kit::Obj removed = annots.at(0);
    annots.erase(0);
    doc.save_full(path.string());
    EXPECT_EQ(read_file(path).find("undone"), std::string::npos);
    // Undo puts the reference back; the update must carry the object.
    annots.push(removed);
    // At this point the file on disk lacks the object although the document once read it from
    // there. Treating it as an unchanged object of the file would leave the restored reference
    // pointing at nothing, and the name read back below would be missing.
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    expect_qpdf_clean(path);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_EQ(annotation_names(reopened, 0), std::vector<std::string>{"undone"});
}

TEST(KitSaveTest, LinearizedCopyPassesAndTheNextSaveIsFull)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(3));
    kit::Document doc = kit::Document::open(path.string());
    kit::Obj annot = add_annotation(doc, 1, "lin");
    const int number = annot.object_number();
    // The linearised copy replaces the document's own file, so the document must carry on from a
    // file laid out in a different order than the one it opened.
    doc.save_linearized(path.string());
    expect_qpdf_clean(path, "--check-linearization");
    // Linearising orders objects by how a viewer needs them, so numbers in the file may well
    // differ. The handle in memory must keep the number it had.
    EXPECT_EQ(annot.object_number(), number);
    add_annotation(doc, 2, "after");
    // The first save after linearising rewrites the file even though an incremental one was asked
    // for. The returned kind is how a caller learns of it.
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Full);
    expect_qpdf_clean(path);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_EQ(annotation_names(reopened, 1), std::vector<std::string>{"lin"});
    EXPECT_EQ(annotation_names(reopened, 2), std::vector<std::string>{"after"});
    // And the one after that is incremental again.
    add_annotation(doc, 0, "third");
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    expect_qpdf_clean(path);
}

// The target must stand alone: the original's bytes first, then the update. The source file stays
// untouched, and the document moves over to the target for later saves.
TEST(KitSaveTest, IncrementalSaveAsWritesACompleteTarget)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    const auto target = dir.file("copy.pdf");
    write_file(path, simple_pdf(1));
    const std::string original = read_file(path);
    kit::Document doc = kit::Document::open(path.string());
    add_annotation(doc, 0, "copy");
    EXPECT_EQ(doc.save_incremental_as(target.string()), kit::SaveKind::Incremental);
    EXPECT_EQ(read_file(path), original);
    const std::string written = read_file(target);
    EXPECT_EQ(written.compare(0, original.size(), original), 0);
    expect_qpdf_clean(target);
    // The switch of path is what lets the plain save_incremental below reach the target; the
    // source is compared once more after it.
    EXPECT_EQ(doc.file_path(), target.string());
    // Later saves go to the target.
    add_annotation(doc, 0, "later");
    doc.save_incremental();
    EXPECT_EQ(read_file(path), original);
    kit::Document reopened = kit::Document::open(target.string());
    EXPECT_EQ(annotation_names(reopened, 0), (std::vector<std::string>{"copy", "later"}));
}

TEST(KitSaveTest, DocumentFromBytesSavesAsAFile)
{
    ScratchDir dir;
    const auto target = dir.file("from-bytes.pdf");
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(simple_pdf(1)));
    // The throw comes before any edit, so it is the lack of a file to append to that raises it.
    // The document must stay usable, as the steps below go on with it.
    EXPECT_THROW(doc.save_incremental(), kit::Error);
    add_annotation(doc, 0, "mem");
    doc.save_incremental_as(target.string());
    expect_qpdf_clean(target);
    kit::Document reopened = kit::Document::open(target.string());
    EXPECT_EQ(annotation_names(reopened, 0), std::vector<std::string>{"mem"});
}

TEST(KitSaveTest, SaveToBufferLeavesTheFileAlone)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(2));
    const std::string original = read_file(path);
    kit::Document doc = kit::Document::open(path.string());
    add_annotation(doc, 0, "buffered");
    // Here the edit goes into the returned bytes only. The file on disk and file_bytes() must both
    // still give the state of the last save, without the annotation.
    const std::vector<unsigned char> bytes = doc.save_to_buffer();
    EXPECT_EQ(read_file(path), original);
    EXPECT_EQ(doc.file_bytes(), kit_test::to_bytes(original)) << "the file as last saved";
    kit::Document copy = kit::Document::open_bytes(bytes);
    EXPECT_EQ(copy.page_count(), 2);
    EXPECT_EQ(annotation_names(copy, 0), std::vector<std::string>{"buffered"});
    // The next incremental save still appends to the untouched file.
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    expect_qpdf_clean(path);
}

TEST(KitSaveTest, RepairedDocumentSavesFully)
{
    ScratchDir dir;
    const auto path = dir.file("damaged.pdf");
    write_file(path, kit_test::damaged_pdf(2));
    kit::Document doc = kit::Document::open(path.string());
    EXPECT_EQ(doc.page_count(), 2);
    EXPECT_TRUE(doc.was_repaired());
    // A file that had to be repaired has no sound cross-reference data for an update's /Prev to
    // point at, so the request for an incremental save ends in a full one. The reopened file must
    // then need no repair.
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Full);
    expect_qpdf_clean(path);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_FALSE(reopened.was_repaired());
    EXPECT_EQ(reopened.page_count(), 2);
}

// Copies of page 1's content in a file without cross-reference data, some
// cut off in their data ('w', 'c', 'C' of duplicate_objects_pdf): the full
// save writes the last whole one, and what a cut copy ran into.
TEST(KitSaveTest, DuplicateObjectsTakeTheWholeCopy)
{
    // The saved content is read back through qpdf alone here, so without it the test would have
    // nothing to check.
    if (!have_qpdf())
        GTEST_SKIP() << "no qpdf";
    for (const std::string order : {"wcwc", "wCwC", "CwCw", "wwcc", "ccww"}) {
        SCOPED_TRACE(order);
        ScratchDir dir;
        const auto path = dir.file("damaged.pdf");
        write_file(path, kv_duplicates::duplicate_objects_pdf(order));
        {
            kit::Document doc = kit::Document::open(path.string());
            // Only a repaired document goes through the choice between copies, so the rest of this
            // order would prove nothing without it.
            ASSERT_TRUE(doc.was_repaired());
            EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Full);
        }
        expect_qpdf_clean(path);
        std::string content;
        EXPECT_EQ(run_qpdf("--show-object=169 --filtered-stream-data '" + path.string() + "'", &content), 0);
        // The stream data is shown decoded, so the text is found whichever filter the save used.
        // The expected text depends on the order, which tells the right copy from another whole
        // one.
        EXPECT_NE(content.find("(" + kv_duplicates::whole_text(order) + ")"), std::string::npos) << content;
        // Only the lower-case letter counts: "wcwc" gives 2 and looks at objects 20 and 21 for
        // "(cut 0)" and "(cut 1)", while "wCwC" gives 0 and skips the loop.
        const auto cuts_after = std::count(order.begin(), order.end(), 'c');
        for (int i = 0; i < cuts_after; ++i) {
            std::string after;
            // The exit status is not looked at, because an object missing from the file already
            // fails the search for its text.
            run_qpdf("--show-object=" + std::to_string(20 + i) + " '" + path.string() + "'", &after);
            EXPECT_NE(after.find("(cut " + std::to_string(i) + ")"), std::string::npos) << after;
        }
    }
}

// A file qpdf reads without a warning whose first object's entry names the
// end of line before the object: MuPDF takes it as it stands.
std::string early_entry_pdf()
{
    std::string pdf = simple_pdf(1);
    // The newline before the keyword keeps the search from stopping at the "xref" inside
    // "startxref".
    const std::size_t table = pdf.rfind("\nxref\n");
    // The free entry at the head of a table ends in "f", so the first " 00000 n" belongs to the
    // first object in use. Its ten offset digits stand right before the match.
    const std::size_t first = pdf.find(" 00000 n", table) - 10;
    const long long offset = std::stoll(pdf.substr(first, 10));
    char digits[24];
    // An offset of 0000000015 becomes 0000000014. The entry keeps its ten digits, so every other
    // byte stays in place and the remaining offsets and startxref still hold.
    std::snprintf(digits, sizeof digits, "%010lld", offset - 1);
    pdf.replace(first, 10, std::string(digits).substr(0, 10));
    return pdf;
}

TEST(KitSaveTest, AnEntryOnTheLineEndBeforeItsObjectTakesAnAppendedUpdate)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, early_entry_pdf());
    expect_qpdf_clean(path);
    const std::string before = read_file(path);
    kit::Document doc = kit::Document::open(path.string());
    add_annotation(doc, 0, "note");
    // The returned kind and the prefix check below must agree: an entry one byte early is no
    // reason to rewrite the file.
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    const std::string after = read_file(path);
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << "rewritten instead of appended to";
    expect_qpdf_clean(path);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_EQ(annotation_names(reopened, 0), std::vector<std::string>{"note"});
}

// The file's sections, streams and tables mixed as PAdES signers leave
// them: qpdf's object stream and cross-reference stream first, then an
// update with a classic table. Empty without qpdf.
std::string mixed_sections_pdf(const ScratchDir& dir)
{
    const auto plain = dir.file("plain.pdf");
    const auto packed = dir.file("packed.pdf");
    // The first title differs from the one in the appended section, so a reader that finds "First"
    // has missed the newer section.
    write_file(plain, simple_pdf(2, "/Title (First)"));
    std::string trailer;
    // An empty string also comes back when a qpdf call fails or its trailer lacks a key, and the
    // calling test then skips.
    if (!have_qpdf() ||
        run_qpdf("--object-streams=generate '" + plain.string() + "' '" + packed.string() + "'") != 0 ||
        run_qpdf("--show-object=trailer '" + packed.string() + "'", &trailer) != 0)
        return {};
    const std::size_t root_at = trailer.find("/Root ");
    const std::size_t size_at = trailer.find("/Size ");
    if (root_at == std::string::npos || size_at == std::string::npos)
        return {};
    const int root = std::stoi(trailer.substr(root_at + 6));
    // /Size is one more than the highest object number, so it is the next free number. With /Size
    // 9 the new information dictionary is object 9 and the new trailer says /Size 10.
    const int info = std::stoi(trailer.substr(size_at + 6));
    std::string pdf = read_file(packed);
    // The last startxref of the packed file gives the offset of its cross-reference stream, which
    // becomes /Prev in the table's trailer. Nine characters are skipped to pass the keyword, and
    // stoul passes the line end.
    const std::size_t prev = std::stoul(pdf.substr(pdf.rfind("startxref") + 9));
    if (pdf.back() != '\n')
        pdf += '\n';
    // Both offsets are taken from the string's length just before the part they point at is
    // appended, so nothing may be added in between.
    const std::size_t at = pdf.size();
    pdf += std::to_string(info) + " 0 obj\n<< /Title (Second) >>\nendobj\n";
    const std::size_t xref = pdf.size();
    char entry[32];
    // A classic entry is exactly 20 bytes: ten digits, a space, five digits, a space, the letter
    // and a two-byte line end. Readers find entries by that fixed width.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", at);
    pdf += "xref\n" + std::to_string(info) + " 1\n" + entry + "trailer\n<< /Size " + std::to_string(info + 1) +
           " /Root " + std::to_string(root) + " 0 R /Info " + std::to_string(info) + " 0 R /Prev " +
           std::to_string(prev) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

TEST(KitSaveTest, AFileOfStreamAndTableSectionsTakesAnAppendedUpdate)
{
    ScratchDir dir;
    const std::string mixed = mixed_sections_pdf(dir);
    if (mixed.empty())
        GTEST_SKIP() << "no qpdf";
    const auto path = dir.file("mixed.pdf");
    write_file(path, mixed);
    expect_qpdf_clean(path);
    kit::Document doc = kit::Document::open(path.string());
    ASSERT_FALSE(doc.was_repaired());
    // "Second" stands only in the table's section, while the pages come from the packed section
    // behind /Prev. Reading both shows that the two kinds of section were joined.
    EXPECT_EQ(doc.info_text("Title"), "Second");
    add_annotation(doc, 1, "note");
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    const std::string after = read_file(path);
    EXPECT_EQ(after.compare(0, mixed.size(), mixed), 0) << "rewritten instead of appended to";
    expect_qpdf_clean(path);
    // And again, onto the kit's own update.
    doc.set_info_text("Title", "Third");
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    EXPECT_EQ(read_file(path).compare(0, after.size(), after), 0);
    expect_qpdf_clean(path);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_FALSE(reopened.was_repaired());
    EXPECT_EQ(reopened.page_count(), 2);
    EXPECT_EQ(annotation_names(reopened, 1), std::vector<std::string>{"note"});
    EXPECT_EQ(reopened.info_text("Title"), "Third");
}

TEST(KitSaveTest, ATitleSetAsTheFirstEditOfAFileWithoutInformationIsSaved)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>",
                                               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"}));
    kit::Document doc = kit::Document::open(path.string());
    // The premise of the test: the trailer has no /Info yet, so setting the title has to create
    // the dictionary and the update's trailer has to name it.
    ASSERT_FALSE(doc.has_info());
    doc.set_info_text("Title", "First edit");
    EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    expect_qpdf_clean(path);
    kit::Document reopened = kit::Document::open(path.string());
    EXPECT_EQ(reopened.info_text("Title"), "First edit");
}

TEST(KitSaveTest, AFileChangedOnDiskIsNotAppendedTo)
{
    ScratchDir dir;
    const auto path = dir.file("doc.pdf");
    write_file(path, simple_pdf(1));
    kit::Document doc = kit::Document::open(path.string());
    add_annotation(doc, 0, "x");
    // The added line makes the file longer but leaves its earlier bytes as they were, so a
    // comparison of the old prefix alone would not notice the change.
    write_file(path, simple_pdf(1) + "% someone else\n");
    const std::string theirs = read_file(path);
    EXPECT_THROW(doc.save_incremental(), kit::Error);
    // The refused save must not have touched the file either: the other writer's bytes are still
    // there in full.
    EXPECT_EQ(read_file(path), theirs);
}

} // namespace

} // namespace kit_save_test
