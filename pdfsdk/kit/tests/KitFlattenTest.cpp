/*
 * Exercises kit::flatten_annotation on small PDFs built in memory: the appearance is drawn into
 * the page content, the annotation leaves /Annots, and a widget also leaves the form's field
 * lists. PageWith or a written-out object list makes the document, and ContentOf and Numbers read
 * the outcome back. The object strings refer to one another by position, the first being object 1,
 * so adding or reordering one means renumbering the references.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_flatten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit_flatten_test {

namespace {

// One page with the given annotations (objects 4 on) and inherited resources.
kit::Document PageWith(const std::vector<std::string>& annotations, const std::vector<std::string>& streams)
{
    // The third slot is the page, object 3. It stays empty until the loop below has produced the
    // /Annots references. /Resources sits on the parent node, so the page has it by inheritance
    // only.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << >> >> >>", ""};
    std::string annots;
    for (const auto& a : annotations) {
        objects.push_back(a);
        // The size after the push is the number of the object just added: the first annotation
        // makes the list four long and gives "4 0 R".
        annots += std::to_string(objects.size()) + " 0 R ";
    }
    // Streams follow the annotations, so with two annotations the first stream is object 6, the
    // number the tests write in /AP.
    for (const auto& s : streams)
        objects.push_back(s);
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    return kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects(objects)));
}

// Joins the streams of a /Contents array with nothing between them. A /Contents that is not an
// array gives an empty string.
std::string ContentOf(kit::Document& doc)
{
    std::string text;
    const kit::Obj contents = doc.page(0).object().get("Contents");
    for (int i = 0; contents.type() == kit::ObjType::Array && i < contents.size(); ++i) {
        const auto bytes = contents.at(i).stream_bytes();
        text.append(bytes.begin(), bytes.end());
    }
    return text;
}

TEST(KitFlattenTest, AppearancesAreDrawnAtTheirRectAndLeaveAnnots)
{
    const std::string form = kit_test::stream_object("/BBox [0 0 10 10]", "0 0 10 10 re f");
    // Both annotations name the same form, object 6; the second differs by /F 2, the Hidden flag.
    kit::Document doc = PageWith({"<< /Subtype /Square /Rect [100 100 120 130] /AP << /N 6 0 R >> >>",
                                  "<< /Subtype /Square /Rect [0 0 5 5] /F 2 /AP << /N 6 0 R >> >>"},
                                 {form});
    // Both handles are taken before flattening, because the first call shortens /Annots and shifts
    // the indices.
    const kit::Obj annots = doc.page(0).object().get("Annots");
    const kit::Obj shown = annots.at(0);
    const kit::Obj hidden = annots.at(1);
    EXPECT_TRUE(kit::flatten_annotation(doc, doc.page(0), shown));
    EXPECT_FALSE(kit::flatten_annotation(doc, doc.page(0), hidden)) << "hidden ones are only removed";
    EXPECT_EQ(doc.page(0).object().get("Annots").size(), 0);
    const std::string content = ContentOf(doc);
    // The matrix maps the 10 by 10 /BBox onto the /Rect, which is 20 wide and 30 high: 20 / 10 = 2
    // across, 30 / 10 = 3 up, then a move to its lower left corner at 100, 100.
    EXPECT_NE(content.find("q 2.000000 0.000000 0.000000 3.000000 100.000000 100.000000 cm /KvFlat0 Do Q"),
              std::string::npos)
        << content;
    // The inherited resources take the form; the wrap is made once.
    EXPECT_TRUE(doc.page(0).object().get("Parent").get("Resources").get("XObject").get("KvFlat0").is_stream());
    EXPECT_EQ(doc.page(0).object().get("Contents").size(), 2);
}

TEST(KitFlattenTest, TheAppearanceStateIsChosenAndMissingOnesDrawNothing)
{
    const std::string on = kit_test::stream_object("/BBox [0 0 10 10]", "0 0 10 10 re f");
    const std::string off = kit_test::stream_object("/BBox [0 0 10 10]", "");
    // /AS /On must select object 6 from the /N dictionary; object 7 is the wrong answer. The
    // second annotation has no /AP at all.
    kit::Document doc = PageWith({"<< /Subtype /Widget /Rect [0 0 10 10] /AS /On /AP << /N << /On 6 0 R /Off 7 0 R >> >> >>",
                                  "<< /Subtype /Square /Rect [0 0 10 10] >>"},
                                 {on, off});
    const kit::Obj annots = doc.page(0).object().get("Annots");
    const kit::Obj widget = annots.at(0);
    const kit::Obj bare = annots.at(1);
    EXPECT_TRUE(kit::flatten_annotation(doc, doc.page(0), widget));
    // The object number tells which state's stream was registered: 6 is /On, 7 would be /Off.
    EXPECT_EQ(doc.page(0).object().get("Parent").get("Resources").get("XObject").get("KvFlat0").object_number(), 6);
    // False means that nothing was drawn, yet the annotation is removed, as the count of 0 below
    // shows.
    EXPECT_FALSE(kit::flatten_annotation(doc, doc.page(0), bare));
    EXPECT_EQ(doc.page(0).object().get("Annots").size(), 0);
}

// The object numbers a field array lists.
std::vector<int> Numbers(const kit::Obj& array)
{
    // A value that is not an array gives an empty list, so the emptiness checks pass both for an
    // entry left as an empty array and for one removed altogether.
    std::vector<int> numbers;
    for (int i = 0; array.type() == kit::ObjType::Array && i < array.size(); ++i)
        numbers.push_back(array.at(i).object_number());
    return numbers;
}

TEST(KitFlattenTest, FlattenedWidgetsLeaveTheFormAndEmptiedParentsWithThem)
{
    // 4: a radio field with the widgets 5 and 6; 7: a text field that is its
    // own widget; 8: the appearance.
    const std::string ap = kit_test::stream_object("/BBox [0 0 10 10]", "0 0 10 10 re f");
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 7 0 R] /CO [7 0 R] >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [5 0 R 6 0 R 7 0 R] >>",
        "<< /FT /Btn /Ff 49152 /T (choice) /V /A /Kids [5 0 R 6 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /Parent 4 0 R /P 3 0 R /Rect [10 10 20 20] /AS /A /AP << /N << /A 8 0 R >> >> >>",
        "<< /Type /Annot /Subtype /Widget /Parent 4 0 R /P 3 0 R /Rect [30 10 40 20] /AS /Off /AP << /N << /B 8 0 R >> >> >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /P 3 0 R /Rect [50 10 90 20] /AP << /N 8 0 R >> >>",
        ap};
    // Declared outside the inner block so that it outlives both the document and the qpdf run on
    // the saved file.
    kit_test::ScratchDir scratch;
    const auto path = scratch.file("flattened-form.pdf");
    {
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects(objects)));
        const kit::Obj annots = doc.page(0).object().get("Annots");
        const kit::Obj first = annots.at(0), second = annots.at(1), text = annots.at(2);
        const kit::Obj form = doc.catalog().get("AcroForm");

        // The three calls build on one another. Taking out widget 5 leaves field 4 with widget 6,
        // so /Fields still lists 4.
        kit::flatten_annotation(doc, doc.page(0), first);
        EXPECT_EQ(Numbers(form.get("Fields")), (std::vector<int>{4, 7})) << "the radio field keeps its other widget";
        EXPECT_EQ(Numbers(doc.object(4).get("Kids")), (std::vector<int>{6}));

        // This widget's /AS is /Off while its /N holds just /B, so no stream matches its state. It
        // must leave the form all the same, and with it field 4, whose last widget it was.
        kit::flatten_annotation(doc, doc.page(0), second);
        EXPECT_EQ(Numbers(form.get("Fields")), (std::vector<int>{7})) << "a field without widgets goes";

        // Object 7 is field and widget in one, so it has to be dropped from /Fields directly, and
        // from /CO, which lists it too.
        kit::flatten_annotation(doc, doc.page(0), text);
        EXPECT_TRUE(Numbers(form.get("Fields")).empty());
        EXPECT_TRUE(Numbers(form.get("CO")).empty()) << "nor is it calculated any more";
        EXPECT_EQ(doc.page(0).object().get("Annots").size(), 0);
        doc.save_full(path.string());
    }
    // The structure of the saved file is checked only where qpdf is found; the checks in memory
    // above do not depend on it.
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path.string() + "'", &output), 0) << output;
    }
}

TEST(KitFlattenTest, OtherAnnotationsLeaveTheFormAlone)
{
    const std::string ap = kit_test::stream_object("/BBox [0 0 10 10]", "0 0 10 10 re f");
    // Object 4 is the square to flatten and object 5 the widget listed in /Fields; they share
    // appearance 6.
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R] >>",
         "<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /AP << /N 6 0 R >> >>",
         "<< /Type /Annot /Subtype /Widget /FT /Tx /T (kept) /Rect [20 0 30 10] /AP << /N 6 0 R >> >>", ap})));
    kit::flatten_annotation(doc, doc.page(0), doc.page(0).object().get("Annots").at(0));
    EXPECT_EQ(Numbers(doc.catalog().get("AcroForm").get("Fields")), (std::vector<int>{5}));
}

} // namespace

} // namespace kit_flatten_test
