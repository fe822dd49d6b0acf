// XFDF export and import of the kit document.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Document::SaveOptions;

// One page of each record kind, a reply, a group and form fields.
const std::vector<std::string> kAnnotations = {
    "<< /Type /Annot /Subtype /Square /NM (sq) /T (Ana) /M (D:20260102030405Z) /Rect [10 10 100 100] /C [1 0 0]"
    " /IC [0 0 1] /FillOpacity 0.5 /CA 0.75 /F 4 /BS << /W 2 /S /D /D [3 1] >> >>",
    "<< /Type /Annot /Subtype /Square /NM (rp) /Rect [10 110 100 200] /ExData << /Type /RedactionPreview >> >>",
    "<< /Type /Annot /Subtype /Circle /NM (ci) /Rect [110 10 200 100] /BE << /S /C /I 1 >> /Rotation -90 >>",
    "<< /Type /Annot /Subtype /Line /NM (li) /Rect [0 0 300 300] /L [10 20 290 280] /LE [/OpenArrow /None] >>",
    "<< /Type /Annot /Subtype /PolyLine /NM (pl) /Rect [0 0 50 50] /Vertices [1 2 3 4 5 6] >>",
    "<< /Type /Annot /Subtype /Polygon /NM (pg) /Rect [0 0 50 50] /Vertices [0 0 40 0 40 40] >>",
    "<< /Type /Annot /Subtype /Ink /NM (ik) /Rect [0 0 50 50] /InkList [[1 2 3 4] [5 6 7 8]] >>",
    "<< /Type /Annot /Subtype /Highlight /NM (hl) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /Highlight /NM (tr) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500]"
    " /ExData << /Type /TextRedactionPreview >> >>",
    "<< /Type /Annot /Subtype /Underline /NM (ul) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /StrikeOut /NM (so) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /Squiggly /NM (sg) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /FreeText /NM (ft) /Rect [300 300 400 350] /DA (/Helv 12 Tf 0 g) /Q 1"
    " /IT /FreeTextCallout /Subj (Text Box) /CL [300 300 250 250] /Contents (Hello) >>",
    "<< /Type /Annot /Subtype /Text /NM (nt) /Rect [500 700 520 720] /Name /Comment /Open true >>",
    "<< /Type /Annot /Subtype /Link /NM (ln) /Rect [0 700 50 720] >>",
    "<< /Type /Annot /Subtype /Stamp /NM (sn) /Subj (Snapshot) /Rect [200 200 250 250] >>",
    "<< /Type /Annot /Subtype /Redact /NM (ec) /Subj (EraseContent) /Rect [200 400 250 450] >>",
    "<< /Type /Annot /Subtype /RichMedia /NM (rm) /Rect [400 400 450 450] >>",
    "<< /Type /Annot /Subtype /Square /NM (gp) /Rect [10 10 20 20] /GroupNesting [(Group) /gp /gm] >>",
    // A group member of the first square (object 6).
    "<< /Type /Annot /Subtype /Square /NM (gm) /Rect [10 10 20 20] /IRT 6 0 R /RT /Group >>",
};

std::string FormDocument(bool withAnnotations)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] >> >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "",
                                        "<< /T (name) /FT /Tx /V (Ana) >>", "<< /T (agree) /FT /Btn /V /Yes >>"};
    if (!withAnnotations) {
        objects[3] = "<< /T (name) /FT /Tx >>";
        objects[4] = "<< /T (agree) /FT /Btn >>";
    }
    std::string annots;
    if (withAnnotations)
        for (const std::string& entry : kAnnotations) {
            objects.push_back(entry);
            annots += std::to_string(objects.size()) + " 0 R ";
        }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    return kit_test::pdf_of_objects(objects);
}

std::string AnnotsSection(const QString& xfdf)
{
    const std::string text = xfdf.toStdString();
    const auto begin = text.find("<annots");
    return begin == std::string::npos ? std::string() : text.substr(begin);
}

class PdfTronXfdf : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    std::shared_ptr<PdfTronDocument> Open(const QString& name, const std::string& pdf)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, pdf);
        return OpenFile(path);
    }
};

TEST_F(PdfTronXfdf, ExportedRecordsReadBackEquallyIntoACopy)
{
    const auto source = Open("source.pdf", FormDocument(true));
    const QString xfdf = source->ExportXfdf();
    ASSERT_FALSE(xfdf.isEmpty());

    const std::string text = xfdf.toStdString();
    EXPECT_NE(text.find("<f href=\"source.pdf\"/>"), std::string::npos) << text;
    // One style attribute per element.
    for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const std::string tag = text.substr(open, text.find('>', open) - open);
        EXPECT_EQ(tag.find("style="), tag.rfind("style=")) << tag;
    }
    const QString file = dir.filePath("out.xfdf");
    WriteFile(file, text);
    EXPECT_EQ(std::system(("xmllint --noout '" + file.toStdString() + "' 2>/dev/null").c_str()), 0);

    const auto copy = Open("copy.pdf", FormDocument(false));
    copy->ImportXfdf(xfdf);
    const QString again = copy->ExportXfdf();
    EXPECT_EQ(AnnotsSection(again), AnnotsSection(xfdf));
    EXPECT_NE(AnnotsSection(again).find("inreplyto=\"sq\""), std::string::npos) << AnnotsSection(again);
    EXPECT_NE(AnnotsSection(again).find("replyType=\"group\""), std::string::npos);
    EXPECT_NE(again.toStdString().find("<value>Ana</value>"), std::string::npos);
    EXPECT_NE(again.toStdString().find("<value>Yes</value>"), std::string::npos);
    for (const char* name : {"sq", "rp", "ci", "li", "pl", "pg", "ik", "hl", "tr", "ul", "so", "sg", "ft", "nt", "ln",
                             "sn", "ec", "rm", "gp", "gm"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(AnnotsSection(again).find(std::string("name=\"") + name + "\""), std::string::npos);
    }
}

TEST_F(PdfTronXfdf, ImportReplacesByNameAddsTheRestKeepsHeldPagesAndSaves)
{
    const auto document = Open("doc.pdf", PageWithAnnotations({"<< /Type /Annot /Subtype /Square /NM (a) /Rect [0 0 10 10] >>"}));
    const auto page = FirstPage(*document);
    ASSERT_EQ(page->GetAllAnnotations().size(), 1u);
    int modified = 0, layout = 0, annotations = 0;
    auto c1 = document->DocModified.Subscribe([&] { ++modified; });
    auto c2 = document->DocLayoutModified.Subscribe([&] { ++layout; });
    auto c3 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++annotations; });

    ScopedLog log;
    document->ImportXfdf(QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
        R"(<square page="0" name="a" rect="1,1,50,50" color="#00FF00"/>)"
        R"(<circle page="0" name="b" rect="100,100,200,200" title="Ana"/>)"
        R"(<circle page="7" name="c" rect="100,100,200,200"/>)"
        R"(<circle page="0" name="d" rect="x"/>)"
        R"(</annots></xfdf>)"));

    EXPECT_EQ(modified, 1);
    EXPECT_EQ(layout, 1);
    EXPECT_EQ(annotations, 1);
    EXPECT_FALSE(page->IsDisposed());
    EXPECT_EQ(page->GetAllAnnotations().size(), 2u);
    EXPECT_EQ(document->GetPage(1).get(), page.get());
    int skipped = 0;
    for (const auto& entry : log->Entries())
        skipped += entry.message.startsWith(QStringLiteral("XFDF import: annotation skipped"));
    EXPECT_EQ(skipped, 2);

    Wait(document->Save(SaveOptions::None, false, {}));
    const std::string saved = dir.filePath("doc.pdf").toStdString();
    EXPECT_EQ(AnnotationNames(dir.filePath("doc.pdf"), 0), (std::vector<std::string>{"a", "b"}));
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + saved + "'", &output), 0) << output;
    }
    // The imported green square draws in another renderer.
    const QString prefix = dir.filePath("page");
    ASSERT_EQ(std::system(("pdftoppm -r 72 -png '" + saved + "' '" + prefix.toStdString() + "'").c_str()), 0);
    const QImage image(prefix + "-1.png");
    ASSERT_FALSE(image.isNull());
    const QRgb edge = image.pixel(1, 792 - 25); // the square's left border
    EXPECT_GT(qGreen(edge), 150);
    EXPECT_LT(qRed(edge), 100);
}

TEST_F(PdfTronXfdf, RefusedTextChangesNothingAndReadsNothingOutside)
{
    const QString secret = dir.filePath("secret.txt");
    WriteFile(secret, "TOP-SECRET-CONTENT");
    const std::string entity = "<?xml version=\"1.0\"?><!DOCTYPE xfdf [<!ENTITY s SYSTEM \"file://" +
                               secret.toStdString() +
                               "\">]><xfdf><annots><square page=\"0\" rect=\"0,0,1,1\" title=\"&s;\"/></annots></xfdf>";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"malformed", "<xfdf><annots><square page=\"0\" rect=\"0,0,1,1\"></annots>"},
        {"not xfdf", "<other/>"},
        {"doctype entity", entity},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = Open("doc.pdf", PageWithAnnotations({}));
        int modified = 0;
        auto connection = document->DocModified.Subscribe([&] { ++modified; });
        try {
            document->ImportXfdf(QString::fromStdString(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid XFDF."));
            EXPECT_EQ(e.ParamName(), QStringLiteral("content"));
        }
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(FirstPage(*document)->GetAllAnnotations().size(), 0u);
        EXPECT_EQ(document->ExportXfdf().indexOf(QStringLiteral("TOP-SECRET")), -1);
    }
}

} // namespace
