/*
 * Checks how kit::build_appearance treats a text note that the document holds but no page lists.
 * Each test opens a small PDF built in memory and adds the note as an indirect object without
 * touching the page's Annots. A good call must give the note a normal appearance stream while its
 * Rect and the page's Annots stay as they were. Bad arguments must throw kit::Error and leave the
 * page without an Annots array.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_annotation_appearance.h"
#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <string>

namespace kit_annotation_appearance_test {

namespace {

kit::Obj Note(kit::Document& doc)
{
    kit::Obj note = doc.new_dict();
    note.put("Type", doc.new_name("Annot"));
    note.put("Subtype", doc.new_name("Text"));
    note.put_numbers("Rect", {100, 100, 131, 131});
    // add_object makes the dictionary indirect, which build_appearance requires: the last test
    // passes a direct one and expects kit::Error.
    return doc.add_object(note);
}

TEST(KitAnnotationAppearanceTest, ADetachedNoteGetsTheIconAndStaysOffThePage)
{
    struct Case {
        const char* name;
        std::string page; // the page dictionary, object 3
    };
    const Case cases[] = {
        {"a page without Annots", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"},
        {"a page with one", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", c.page,
             "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"})));
        // Taken before the call, because afterwards an array left behind would look the same as
        // one that was there.
        const bool hadAnnots = doc.page(0).object().get("Annots").type() == kit::ObjType::Array;
        const kit::Obj note = Note(doc);
        EXPECT_TRUE(kit::build_appearance(doc, 0, note));
        EXPECT_TRUE(note.get("AP").get("N").is_stream());
        const kit::Obj rect = note.get("Rect");
        ASSERT_EQ(rect.size(), 4);
        EXPECT_EQ(rect.at(0).to_real(), 100);
        EXPECT_EQ(rect.at(3).to_real(), 131);
        const kit::Obj annots = doc.page(0).object().get("Annots");
        if (hadAnnots) {
            ASSERT_EQ(annots.size(), 1);
            EXPECT_EQ(annots.at(0).object_number(), 4);
        } else {
            EXPECT_TRUE(annots.is_null()) << "the array made for the drawing goes again";
        }
    }
}

TEST(KitAnnotationAppearanceTest, ABadPageOrADirectObjectFails)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    const kit::Obj note = Note(doc);
    // Page indexes start at 0, so 1 is just past the end of this one-page file.
    EXPECT_THROW(kit::build_appearance(doc, 1, note), kit::Error);
    EXPECT_THROW(kit::build_appearance(doc, 0, doc.new_dict()), kit::Error);
    EXPECT_TRUE(doc.page(0).object().get("Annots").is_null());
}

} // namespace

} // namespace kit_annotation_appearance_test
