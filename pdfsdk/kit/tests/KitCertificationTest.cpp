// A certified document's permissions and what changed over the certified
// revision, on files the tests write (the signature itself is a stand-in:
// the kit reads no signature's bytes).
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_certification.h"
#include "kit_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace kit_certification_test {

namespace {

using kit::ChangeKind;
using kit_test::ScratchDir;
using kit_test::write_file;

// One page with a text field and the certifying signature's field; the
// byte range ends at the end of the file.
std::string certified_pdf(int permission)
{
    // The list position of an object gives its number, starting at 1: the signature field is
    // object 5, its value 6 and the text field 7. The references inside the strings and the later
    // calls to doc.object(4) and doc.object(7) depend on this order, so a new object belongs at
    // the end of the list.
    std::string pdf = kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 7 0 R] /SigFlags 3 >> /Perms << /DocMDP 6 0 R >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Annots [5 0 R 7 0 R] >>",
        kit_test::stream_object("", "0 0 1 rg 10 10 50 50 re f"),
        "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Author) /Rect [0 0 0 0] /P 3 0 R /V 6 0 R >>",
        "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /ETSI.CAdES.detached /ByteRange [0 0000000010 0000000020 "
        "RANGE_LAST] /Contents <00> /Reference [<< /Type /SigRef /TransformMethod /DocMDP /TransformParams << /Type "
        "/TransformParams /P " + std::to_string(permission) + " /V /1.2 >> >>] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /Rect [10 700 200 720] /P 3 0 R /V (before) >>",
    });
    // The number is padded to ten digits, exactly as long as RANGE_LAST, so replacing the
    // placeholder moves no byte after it and the file keeps its size. The second range starts at
    // 20 and its length is the file size less 20, so a file of 1500 bytes gets 0000001480 and its
    // range ends at 1500.
    char last[16];
    std::snprintf(last, sizeof last, "%010zu", pdf.size() - 20);
    pdf.replace(pdf.find("RANGE_LAST"), 10, last);
    return pdf;
}

// Pushes onto the Annots array that certified_pdf already gives its page; it makes none where the
// page has none.
void add_square(kit::Document& doc)
{
    kit::Obj page = doc.page(0).object();
    kit::Obj annot = doc.new_dict();
    annot.put("Type", doc.new_name("Annot"));
    annot.put("Subtype", doc.new_name("Square"));
    annot.put_numbers("Rect", {10, 10, 100, 100});
    page.get("Annots").push(doc.add_object(annot));
}

TEST(KitCertificationTest, TheCertifyingSignatureGivesItsPermissionAndField)
{
    for (int permission : {1, 2, 3}) {
        SCOPED_TRACE(permission);
        ScratchDir dir;
        const std::string pdf = certified_pdf(permission);
        write_file(dir.file("certified.pdf"), pdf);
        kit::Document doc = kit::Document::open(dir.file("certified.pdf").string());
        const std::optional<kit::Certification> certification = kit::certification_of(doc);
        ASSERT_TRUE(certification.has_value());
        EXPECT_EQ(certification->permission, permission);
        EXPECT_EQ(certification->field, "Author");
        // The end of the second byte range is 20 plus the size less 20, which is the whole file as
        // long as nothing has been appended.
        EXPECT_EQ(certification->revision_end, static_cast<std::int64_t>(pdf.size()));
    }
    // Without a certifying signature the answer is an empty optional, not a certification with
    // some default permission.
    kit::Document plain = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    EXPECT_FALSE(kit::certification_of(plain).has_value());
}

TEST(KitCertificationTest, ChangesAreToldApartAsThePermissionsDo)
{
    struct Case {
        const char* name;
        std::function<void(kit::Document&)> change;
        ChangeKind expected;
    };
    // When several things changed, the strongest kind is the one reported: a square together with
    // a form value counts as Annotations. The last case writes the old value again and expects
    // None, so it is the values that are compared, not whether an object was touched.
    const Case cases[] = {
        {"nothing", [](kit::Document&) {}, ChangeKind::None},
        {"a form value", [](kit::Document& doc) { doc.object(7).put("V", doc.new_text("after")); },
         ChangeKind::FormsAndSigning},
        {"an annotation", add_square, ChangeKind::Annotations},
        {"an annotation and a form value",
         [](kit::Document& doc) {
             add_square(doc);
             doc.object(7).put("V", doc.new_text("after"));
         },
         ChangeKind::Annotations},
        {"the page's rotation", [](kit::Document& doc) { doc.page(0).object().put("Rotate", doc.new_int(90)); },
         ChangeKind::Other},
        {"the page's content", [](kit::Document& doc) { doc.object(4).set_stream_bytes(kit_test::to_bytes("0 g"), false); },
         ChangeKind::Other},
        {"the title", [](kit::Document& doc) { doc.set_info_text("Title", "Changed"); }, ChangeKind::Other},
        {"a value set back as it was",
         [](kit::Document& doc) { doc.object(7).put("V", doc.new_string("before")); }, ChangeKind::None},
    };
    for (const Case& c : cases) {
        // Each change is judged twice, once while it exists only in memory and once after it has
        // been written. Every round makes its own file and opens it afresh, so no change carries
        // over into the next case.
        for (bool saved : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (saved ? ", saved" : ""));
            ScratchDir dir;
            write_file(dir.file("certified.pdf"), certified_pdf(2));
            kit::Document doc = kit::Document::open(dir.file("certified.pdf").string());
            c.change(doc);
            if (saved) {
                // The save has to append: a full rewrite would replace the certified bytes that
                // the comparison starts from. This holds for the case that changes nothing too.
                EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
            }
            const std::optional<kit::Certification> certification = kit::certification_of(doc);
            ASSERT_TRUE(certification.has_value());
            EXPECT_EQ(kit::changes_since(doc, *certification), c.expected);
        }
    }
}

TEST(KitCertificationTest, EachPermissionAllowsTheChangesBeforeIt)
{
    // The kinds run from mildest to strongest and name the columns of the table below, whose rows
    // are the permission less one. Permission 2 reads row 1, which accepts None and
    // FormsAndSigning and refuses Annotations and Other.
    const ChangeKind kinds[] = {ChangeKind::None, ChangeKind::FormsAndSigning, ChangeKind::Annotations,
                                ChangeKind::Other};
    const bool allowed[3][4] = {{true, false, false, false}, {true, true, false, false}, {true, true, true, false}};
    for (int permission = 1; permission <= 3; ++permission) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(kit::permits(permission, kinds[k]), allowed[permission - 1][k]) << permission << " " << k;
    }
}

} // namespace

} // namespace kit_certification_test
