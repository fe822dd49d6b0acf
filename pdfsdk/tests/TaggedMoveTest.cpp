// Moving a tagged page object keeps the structure tree pointing at what the
// content still holds: a sequence that goes on in a neighbour stays, one
// that ends leaves its element, and an MCID no element owns keeps the
// object where it is.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tagged_move_test {

using namespace kv_test;

namespace {

// Objects 0 and 1 carry MCID 0 (element 6), 2 MCID 1 (element 7), 3 MCID
// 7 that no element owns, 4 no tag.
std::string tagged_pdf()
{
    const std::string content = "/P <</MCID 0>> BDC 10 10 10 10 re f 30 10 10 10 re f EMC "
                                "/P <</MCID 1>> BDC 50 10 10 10 re f EMC "
                                "/Span <</MCID 7>> BDC 90 10 10 10 re f EMC 120 10 5 5 re f";
    return make_pdf({
        "<< /Type /Catalog /Pages 2 0 R /StructTreeRoot 5 0 R /MarkInfo << /Marked true >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> /Contents 4 0 R /StructParents 0 >>",
        stream_object("", content),
        "<< /Type /StructTreeRoot /K [6 0 R 7 0 R] /ParentTree 8 0 R /ParentTreeNextKey 1 >>",
        "<< /Type /StructElem /S /P /P 5 0 R /Pg 3 0 R /K 0 >>",
        "<< /Type /StructElem /S /P /P 5 0 R /Pg 3 0 R /K 1 >>",
        "<< /Nums [0 [6 0 R 7 0 R]] >>",
    });
}

float left_of(PdsPageObject* object)
{
    PdfRect box{};
    PdsPageObjectGetBBox(object, &box);
    return box.left;
}

// The MCIDs element index of the root names, in order.
std::vector<int> element_mcids(PdfDoc* doc, int index)
{
    PdsStructTree* tree = PdfDocGetStructTree(doc);
    PdsStructElement* element = PdsStructTreeGetStructElementFromObject(tree, PdsStructTreeGetChildObject(tree, index));
    std::vector<int> out;
    for (int i = 0; element && i < PdsStructElementGetNumChildren(element); ++i)
        if (PdsStructElementGetChildType(element, i) == kPdsStructChildPageContent)
            out.push_back(PdsStructElementGetChildMcid(element, i));
    return out;
}

// The MCIDs a saved element's /K names, as qpdf reads the file.
std::vector<int> saved_mcids(const std::string& path, int num)
{
    const auto json = nlohmann::json::parse(command_output("qpdf --json=2 --json-key=qpdf '" + path + "' 2>/dev/null"),
                                            nullptr, false);
    std::vector<int> out;
    if (json.is_discarded())
        return {-99};
    const auto& objects = json["qpdf"][1];
    const std::string key = "obj:" + std::to_string(num) + " 0 R";
    if (!objects.contains(key))
        return {-98};
    const auto& value = objects[key]["value"];
    if (!value.contains("/K"))
        return out;
    const auto& kids = value["/K"];
    if (kids.is_number())
        out.push_back(kids.get<int>());
    else if (kids.is_array())
        for (const auto& kid : kids)
            if (kid.is_number())
                out.push_back(kid.get<int>());
    return out;
}

TEST(TaggedMoveTest, TheTreeFollowsAMoveWithAndWithoutANeighbourSharingTheMcid)
{
    struct Case {
        const char* name;
        int moved;
        bool moves;            // false: the object stays where it is
        std::vector<int> six;  // MCIDs of element 6 afterwards
        std::vector<int> seven;
    };
    const Case cases[] = {
        {"a neighbour shares MCID 0", 0, true, {0}, {1}},
        {"MCID 1 ends with the object", 2, true, {0}, {}},
        {"MCID 7 has no element", 3, false, {0}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        OpenedPdf pdf(tagged_pdf());
        ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 5);
        ASSERT_EQ(element_mcids(pdf.doc(), 0), std::vector<int>{0});
        PdsPageObject* moved = pdf.object(c.moved);
        const float left = left_of(moved);
        EXPECT_TRUE(PdsPageObjectMoveToObject(moved, pdf.object(4), true, 0, -1));
        EXPECT_EQ(error_code(), kPdfErrorNone);
        if (c.moves) {
            EXPECT_EQ(left_of(pdf.object(4)), left);
            EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(4)), -1);
        } else {
            EXPECT_EQ(left_of(pdf.object(c.moved)), left);
            EXPECT_EQ(PdsPageObjectGetMcid(pdf.object(c.moved)), 7);
        }
        EXPECT_EQ(element_mcids(pdf.doc(), 0), c.six);
        EXPECT_EQ(element_mcids(pdf.doc(), 1), c.seven);

        const std::string saved = dir.file("moved.pdf");
        ASSERT_TRUE(PdfDocSave(pdf.doc(), wide(saved).c_str(), kSaveFull)) << error_code();
        EXPECT_TRUE(qpdf_check(saved));
        EXPECT_EQ(saved_mcids(saved, 6), c.six);
        EXPECT_EQ(saved_mcids(saved, 7), c.seven);
    }
}

} // namespace

} // namespace tagged_move_test
