#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_flatten.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One page with the given annotations (objects 4 on) and inherited resources.
kit::Document PageWith(const std::vector<std::string>& annotations, const std::vector<std::string>& streams)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /Font << >> >> >>", ""};
    std::string annots;
    for (const auto& a : annotations) {
        objects.push_back(a);
        annots += std::to_string(objects.size()) + " 0 R ";
    }
    for (const auto& s : streams)
        objects.push_back(s);
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    return kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects(objects)));
}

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
    kit::Document doc = PageWith({"<< /Subtype /Square /Rect [100 100 120 130] /AP << /N 6 0 R >> >>",
                                  "<< /Subtype /Square /Rect [0 0 5 5] /F 2 /AP << /N 6 0 R >> >>"},
                                 {form});
    const kit::Obj annots = doc.page(0).object().get("Annots");
    const kit::Obj shown = annots.at(0);
    const kit::Obj hidden = annots.at(1);
    EXPECT_TRUE(kit::flatten_annotation(doc, doc.page(0), shown));
    EXPECT_FALSE(kit::flatten_annotation(doc, doc.page(0), hidden)) << "hidden ones are only removed";
    EXPECT_EQ(doc.page(0).object().get("Annots").size(), 0);
    const std::string content = ContentOf(doc);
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
    kit::Document doc = PageWith({"<< /Subtype /Widget /Rect [0 0 10 10] /AS /On /AP << /N << /On 6 0 R /Off 7 0 R >> >> >>",
                                  "<< /Subtype /Square /Rect [0 0 10 10] >>"},
                                 {on, off});
    const kit::Obj annots = doc.page(0).object().get("Annots");
    const kit::Obj widget = annots.at(0);
    const kit::Obj bare = annots.at(1);
    EXPECT_TRUE(kit::flatten_annotation(doc, doc.page(0), widget));
    EXPECT_EQ(doc.page(0).object().get("Parent").get("Resources").get("XObject").get("KvFlat0").object_number(), 6);
    EXPECT_FALSE(kit::flatten_annotation(doc, doc.page(0), bare));
    EXPECT_EQ(doc.page(0).object().get("Annots").size(), 0);
}

} // namespace
