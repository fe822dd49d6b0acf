// Snapshots: what stays around the region, the temporary page's geometry,
// and one annotation lifted alone.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "KvTesting/Document/MemoryDocument.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Document::PdfTron::PdfTronReferenceContent;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Polygon2D;

std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// Words at known places, an annotation, and the page's rotation.
std::string Page(int rotate, const std::string& mediaBox = "0 0 612 792")
{
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] /Rotate " + std::to_string(rotate) +
             " /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R /Annots [6 0 R 7 0 R] >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         kit_test::stream_object("", "BT /F1 12 Tf 150 420 Td (Near) Tj ET BT /F1 12 Tf 20 750 Td (Far) Tj ET "
                                     "BT /F1 12 Tf 10 10 Td (Corner) Tj ET"),
         "<< /Type /Annot /Subtype /Square /NM (first) /Rect [10 10 30 30] >>",
         "<< /Type /Annot /Subtype /Square /NM (second) /Rect [300 400 350 450] /C [1 0 0] >>"});
}

bool HaveTools() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::string TextOf(kit::Document& document, const QTemporaryDir& dir)
{
    const std::string path = dir.filePath("snapshot.pdf").toStdString();
    document.save_full(path);
    return Shell("pdftotext '" + path + "' -");
}

class PdfTronDocumentSnapshot : public ::testing::Test
{
protected:
    void SetUp() override { UseFakeGeometry(); }
};

TEST_F(PdfTronDocumentSnapshot, ContentNearTheRegionStaysOnAnUnrotatedPage)
{
    if (!HaveTools())
        GTEST_SKIP() << "pdftotext missing";
    struct Case {
        const char* name;
        int rotate;
        Polygon2D region;
        std::vector<std::string> kept, gone;
    };
    const Case cases[] = {
        {"inside", 0, Polygon2D(std::vector<Point2D>{{300, 400}, {350, 400}, {350, 450}}), {"Near"}, {"Far", "Corner"}},
        {"rotated page", 90, Polygon2D(std::vector<Point2D>{{300, 400}, {350, 400}, {350, 450}}), {"Near"}, {"Far"}},
        {"at the page edge", 0, Polygon2D(std::vector<Point2D>{{0, 0}, {40, 0}, {0, 40}}), {"Corner"}, {"Near", "Far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = DocumentOf(Page(c.rotate));
        document->Initialize();
        auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(document->ExtractSnapshot(FirstPage(*document), c.region));
        ASSERT_TRUE(made);
        EXPECT_FALSE(document->IsFullSavePeriod());
        kit::Document& temp = *made->TronDocument();
        ASSERT_EQ(temp.page_count(), 1);
        EXPECT_EQ(temp.page(0).rotation(), 0);
        EXPECT_EQ(temp.page(0).box(kit::Box::Media), (kit::Rect{0, 0, 612, 792}));
        QTemporaryDir dir;
        const std::string text = TextOf(temp, dir);
        for (const auto& k : c.kept)
            EXPECT_NE(text.find(k), std::string::npos) << k << ": " << text;
        for (const auto& g : c.gone)
            EXPECT_EQ(text.find(g), std::string::npos) << g << ": " << text;
        made->Document()->Dispose();
        document->Dispose();
    }
}

TEST_F(PdfTronDocumentSnapshot, APageWithAnotherOriginStartsAtZero)
{
    if (!HaveTools())
        GTEST_SKIP() << "pdftotext missing";
    auto document = DocumentOf(Page(0, "100 100 712 892"));
    document->Initialize();
    auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(document->ExtractSnapshot(
        FirstPage(*document), Polygon2D(std::vector<Point2D>{{300, 400}, {350, 400}, {350, 450}})));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TronDocument()->page(0).box(kit::Box::Crop), (kit::Rect{0, 0, 612, 792}));
    QTemporaryDir dir;
    const std::string path = dir.filePath("moved.pdf").toStdString();
    made->TronDocument()->save_full(path);
    const std::string words = Shell("pdftotext -bbox '" + path + "' -");
    // "Near" at 150 420 is at 50 from the left once the origin moved.
    EXPECT_NE(words.find("xMin=\"50.000000\""), std::string::npos) << words;
    made->Document()->Dispose();
    document->Dispose();
}

TEST_F(PdfTronDocumentSnapshot, OnlyKitPagesCanBeSnapshot)
{
    auto document = DocumentOf(Page(0));
    document->Initialize();
    auto other = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 100, 100}});
    EXPECT_THROW(document->ExtractSnapshot(other->GetPage(1), Polygon2D(std::vector<Point2D>{{0, 0}, {1, 1}})),
                 Kestrova::Shared::Diagnostics::ArgumentException);
    document->Dispose();
}

TEST_F(PdfTronDocumentSnapshot, ACopiedAnnotationStandsAloneOnAnUnrotatedPage)
{
    auto document = DocumentOf(Page(90));
    document->Initialize();
    const auto page = FirstPage(*document);
    const auto annotations = page->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 2);
    auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(document->CopySnapshot(annotations[1]));
    ASSERT_TRUE(made);
    kit::Document& temp = *made->TronDocument();
    ASSERT_EQ(temp.page_count(), 1);
    EXPECT_EQ(temp.page(0).rotation(), 0);
    const kit::Obj annots = temp.page(0).object().get("Annots");
    ASSERT_EQ(annots.size(), 1);
    EXPECT_EQ(annots.at(0).get("NM").to_text(), "second");
    EXPECT_EQ(page->TronPage()->object().get("Annots").size(), 2) << "the source page keeps its annotations";
    if (kit_test::have_qpdf()) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("copy.pdf").toStdString();
        temp.save_full(path);
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path + "'", &output), 0) << output;
    }
    made->Document()->Dispose();
    document->Dispose();
}

TEST_F(PdfTronDocumentSnapshot, OnlyASnapshotsAppearanceGivesReferenceContent)
{
    const std::string pdf = kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 6 0 R] >>",
         "<< /Type /Annot /Subtype /Stamp /Subj (Snapshot) /NM (shot) /Rect [10 10 60 60] /AP << /N 5 0 R >> >>",
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "0 0 1 rg 0 0 50 50 re f"),
         "<< /Type /Annot /Subtype /Square /NM (plain) /Rect [100 100 150 150] /AP << /N 5 0 R >> >>"});
    auto document = DocumentOf(pdf);
    document->Initialize();
    const auto annotations = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 2);
    ASSERT_TRUE(annotations[0]->Appearance());
    auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(annotations[0]->Appearance()->GetReferenceContent());
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->IsValid());
    EXPECT_EQ(made->TronDocument()->page(0).object().get("Annots").at(0).get("NM").to_text(), "shot");
    ASSERT_TRUE(annotations[1]->Appearance());
    EXPECT_FALSE(annotations[1]->Appearance()->GetReferenceContent());
    made->Document()->Dispose();
    document->Dispose();
}

} // namespace
