// Kit links: what their actions and borders read as, edits with undo, and
// updates that rebuild the action.
#include "../PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronLink.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace pdf_tron_link_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using namespace Kestrova::Shared::Document::PdfTron;
using Enumerations::LinkAnnotationBorderStyle;
using Enumerations::LinkType;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Two pages; the links sit on the first, object 3.
std::string LinksOn(const std::vector<std::string>& links)
{
    // Slots 3 and 4 are the pages, filled in once the link numbers are known. The first link
    // therefore becomes object 5.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", "", ""};
    std::string annots;
    for (const std::string& link : links) {
        objects.push_back(link);
        // The size after the push is the link's own object number.
        annots += std::to_string(objects.size()) + " 0 R ";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";
    return kit_test::pdf_of_objects(objects);
}

// Wraps the entries under test in a link 100 by 50 points with a solid border of width 1. A test
// that needs another border writes its whole dictionary instead, since a second /BS here would
// repeat the key.
std::string Link(const std::string& entries)
{
    return "<< /Type /Annot /Subtype /Link /Rect [10 10 110 60] /BS << /W 1 /S /S >> " + entries + " >>";
}

class PdfTronLinks : public ::testing::Test
{
protected:
    // Runs before each test, so the fake geometry is in place before a document is opened.
    void SetUp() override { UseFakeGeometry(); }
    QList<std::shared_ptr<PdfTronLink>> Read(const std::vector<std::string>& links)
    {
        // Held by the fixture so that the document outlives this call, and the tests can update
        // and save it later.
        _document = DocumentOf(LinksOn(links));
        QList<std::shared_ptr<PdfTronLink>> read;
        // An annotation of another type is kept as a null entry. The positions then still match
        // the input list, and the caller's null check can name the case that failed.
        for (const auto& a : FirstPage(*_document)->GetAllAnnotations())
            read.append(std::dynamic_pointer_cast<PdfTronLink>(a));
        return read;
    }
    std::shared_ptr<PdfTronDocument> _document;
};

TEST_F(PdfTronLinks, ActionsAndBordersReadAsTheirKind)
{
    // What a link's entries should read as. Page numbers count from 1, and an empty targetPage
    // means the link leads to no page.
    struct Case {
        std::string entries;
        LinkType type;
        bool valid;
        std::optional<int> targetPage;
        Rectangle2D area;
        QString uri;
    };
    // Object 3 is page 1 and object 4 is page 2. The FitR rows show the rules for areas: corners
    // given in reverse order are put right, so 110 220 10 20 reads as 10 20 110 220, and an area
    // without size, 10 20 10 20, falls back to a plain page link. A javascript: address stays a
    // Website link, but it is invalid and its address reads empty.
    const std::vector<Case> cases = {
        {"/A << /S /URI /URI (https://example.org/a) >>", LinkType::Website, true, {}, {}, "https://example.org/a"},
        {"/A << /S /URI /URI (javascript:alert) >>", LinkType::Website, false, {}, {}, ""},
        {"/A << /S /GoTo /D [4 0 R /FitR 10 20 110 220] >>", LinkType::AreaInDocument, true, 2,
         Rectangle2D(10, 20, 110, 220), ""},
        {"/A << /S /GoTo /D [4 0 R /FitR 110 220 10 20] >>", LinkType::AreaInDocument, true, 2,
         Rectangle2D(10, 20, 110, 220), ""},
        {"/A << /S /GoTo /D [4 0 R /FitR 10 20 10 20] >>", LinkType::Page, true, 2, {}, ""},
        // Short of numbers: a page link, nothing taken from the link read before.
        {"/A << /S /GoTo /D [4 0 R /FitR 10 20] >>", LinkType::Page, true, 2, {}, ""},
        {"/A << /S /GoTo /D [4 0 R /FitR 10 20 (x) 40] >>", LinkType::Page, true, 2, {}, ""},
        {"/A << /S /GoTo /D [3 0 R /FitH 0] >>", LinkType::Page, true, 1, {}, ""},
        {"/Dest [4 0 R /FitH 700]", LinkType::Page, true, 2, {}, ""},
        {"/A << /S /JavaScript /JS (x) >>", LinkType::Page, false, {}, {}, ""},
    };
    std::vector<std::string> links;
    for (const Case& c : cases)
        links.push_back(Link(c.entries));
    // All cases sit on one page and are read in one go, in order, so anything carried over from
    // one link to the next would show.
    const auto read = Read(links);
    // The count must match before the loop indexes both lists together.
    ASSERT_EQ(read.size(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& link = read.at(static_cast<int>(i));
        const Case& c = cases[i];
        ASSERT_NE(link, nullptr) << c.entries;
        EXPECT_EQ(link->LinkType(), c.type) << c.entries;
        EXPECT_EQ(link->IsValid(), c.valid) << c.entries;
        EXPECT_EQ(link->TargetPageNumber(), c.targetPage) << c.entries;
        EXPECT_EQ(link->DestinationArea(), c.area) << c.entries;
        EXPECT_EQ(link->Uri().toString(), c.uri) << c.entries;
        // The page object must be there exactly when the case names a page number.
        EXPECT_EQ(link->TargetPage() != nullptr, c.targetPage.has_value()) << c.entries;
        EXPECT_FALSE(link->IsInGroup());
    }
}

// Destinations as other writers make them: every fit, a page index, and
// names looked up in the catalog's name tree and its Dests.
TEST_F(PdfTronLinks, EveryKindOfDestinationNamesItsPage)
{
    // The link's destination and the page number it should give, counted from 1; empty when the
    // name is not found.
    struct Case {
        std::string entries;
        std::optional<int> targetPage;
    };
    const std::vector<Case> cases = {
        {"/Dest [4 0 R /XYZ 56.7 773.2 0]", 2},
        {"/A << /S /GoTo /D [4 0 R /Fit] >>", 2},
        {"/A << /S /GoTo /D [3 0 R /FitV 20] >>", 1},
        {"/Dest [4 0 R /FitBH 300]", 2},
        {"/Dest [1 /XYZ null null null]", 2}, // a 0-based page index
        {"/A << /S /GoTo /D (chapter) >>", 2},
        {"/Dest (chapter)", 2},
        {"/Dest /old", 1},
        {"/Dest (missing)", {}},
        {"/Dest [5 /Fit]", 6}, // a page the document lacks: no target page
    };
    // Object 5 is the name tree, so the links start at object 6 here, not at 5 as in LinksOn.
    std::vector<std::string> objects = {"", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", "", "",
                                        "<< /Names [(chapter) << /D [4 0 R /Fit] >>] >>"};
    // The catalog offers two places to look: the string (chapter) is found in the tree under
    // /Names, and the name /old in the plain /Dests dictionary.
    objects[0] = "<< /Type /Catalog /Pages 2 0 R /Names << /Dests 5 0 R >> /Dests << /old [3 0 R /FitH 10] >> >>";
    std::string annots;
    for (const Case& c : cases) {
        objects.push_back(Link(c.entries));
        annots += std::to_string(objects.size()) + " 0 R ";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";
    _document = DocumentOf(kit_test::pdf_of_objects(objects));
    const auto read = FirstPage(*_document)->GetAllAnnotations();
    ASSERT_EQ(read.size(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto link = std::dynamic_pointer_cast<PdfTronLink>(read.at(static_cast<int>(i)));
        const Case& c = cases[i];
        ASSERT_NE(link, nullptr) << c.entries;
        EXPECT_EQ(link->LinkType(), LinkType::Page) << c.entries;
        EXPECT_EQ(link->TargetPageNumber(), c.targetPage) << c.entries;
        // Three outcomes are told apart. Pages 1 and 2 must resolve to a page object. Index 5
        // still reads as number 6 but has no page object, and a missing name has neither.
        if (c.targetPage && *c.targetPage <= 2) {
            EXPECT_TRUE(link->IsValid()) << c.entries;
            ASSERT_NE(link->TargetPage(), nullptr) << c.entries;
            EXPECT_EQ(link->TargetPage()->PageNumber(), static_cast<std::uint32_t>(*c.targetPage)) << c.entries;
        } else {
            EXPECT_EQ(link->TargetPage(), nullptr) << c.entries;
        }
    }
}

TEST_F(PdfTronLinks, BorderWidthZeroReadsNone)
{
    // The second and third links are written out in full because they need borders of their own.
    const auto read = Read({Link("/A << /S /URI /URI (https://a.example) >>"),
                            "<< /Subtype /Link /Rect [0 0 5 5] /BS << /W 0 /S /D /D [2 2] >> /H /P /C [1 0 0] "
                            "/A << /S /URI /URI (https://a.example) >> >>",
                            "<< /Subtype /Link /Rect [0 0 5 5] /BS << /W 2 /S /D /D [2 2] >> /H /O /C [0 0 1] "
                            "/A << /S /URI /URI (https://a.example) >> >>"});
    EXPECT_EQ(read.at(0)->BorderStyle(), LinkAnnotationBorderStyle::Solid);
    // The width decides over the style: this border says dashed, but with /W 0 nothing would be
    // drawn, so it reads None.
    EXPECT_EQ(read.at(1)->BorderStyle(), LinkAnnotationBorderStyle::None);
    EXPECT_EQ(read.at(1)->HighLightMode(), Enumerations::LinkHighLight::Push);
    // PDF colour parts run from 0 to 1 and are read as 0 to 255, so [1 0 0] becomes 255, 0, 0 with
    // full opacity.
    EXPECT_EQ(read.at(1)->StrokeColor(), ColorComponents(255, 0, 0, 255));
    EXPECT_EQ(read.at(2)->BorderStyle(), LinkAnnotationBorderStyle::Dashed);
    EXPECT_EQ(read.at(2)->DashedPattern(), (QList<double>{2, 2}));
    EXPECT_EQ(read.at(2)->StrokeThickness(), 2.0f);
}

TEST_F(PdfTronLinks, EditsBelowTheThresholdChangeNothing)
{
    const auto link = Read({Link("/A << /S /URI /URI (https://a.example) >>")}).at(0);
    auto args = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*link);
    // Only 0.005 away from the width of 1 in the file, which is too small to count as an edit.
    args->Thickness = 1.005;
    const auto inverse = std::static_pointer_cast<EditArgs::PdfLinkEditArgs>(link->Edit(*args));
    EXPECT_FALSE(inverse->HasChanges());
    // The link comes from the file without an /AP entry, so finding one here would show that the
    // skipped edit had still redrawn it.
    EXPECT_TRUE(link->TronObject().get("AP").is_null()) << "nothing was written";
    args->Thickness = 3;
    args->Color = ColorComponents(0, 128, 0, 255);
    const auto changed = std::static_pointer_cast<EditArgs::PdfLinkEditArgs>(link->Edit(*args));
    // Edit returns the arguments that undo it, so the thickness in them is the old one, 1, and not
    // the new 3.
    EXPECT_EQ(changed->Thickness, 1.0);
    EXPECT_EQ(link->StrokeThickness(), 3.0f);
    EXPECT_EQ(link->StrokeColor(), ColorComponents(0, 128, 0, 255));
    // A real edit, unlike the one above, leaves the link with an appearance.
    EXPECT_NE(link->TronAppearance(), nullptr);
}

TEST_F(PdfTronLinks, UpdatesRebuildTheAction)
{
    QTemporaryDir dir;
    const auto link = Read({Link("/A << /S /URI /URI (https://a.example) >>")}).at(0);
    // The record starts as a copy of the link, and the setters then turn it into a page link.
    // Nothing reaches the PDF until Update is called.
    Data::DataLink toPage(link);
    toPage.SetLinkType(LinkType::Page);
    toPage.SetTargetPage(2);
    toPage.SetWebAddress({});
    int modified = 0;
    // The connection is kept in a variable so that the subscription lasts while the updates run.
    auto connection = _document->DocModified.Subscribe([&] { ++modified; });
    _document->Update(link, toPage);
    // Several fields differ, yet one Update raises the event once.
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(link->LinkType(), LinkType::Page);
    EXPECT_TRUE(link->Uri().isEmpty());
    EXPECT_EQ(link->DestinationArea(), Rectangle2D());
    EXPECT_EQ(link->TargetPageNumber(), 2);
    // The raw action is read as well as the wrapper: /D holds the page first and the kind of fit
    // second, so index 1 is the FitH name.
    const kit::Obj d = link->TronObject().get("A").get("D");
    EXPECT_EQ(d.at(1).to_name(), "FitH");

    // Copied from the page record, so it keeps page 2 as its target and needs just the new type
    // and the area.
    Data::DataLink area(toPage);
    area.SetLinkType(LinkType::AreaInDocument);
    area.SetDestinationArea(Rectangle2D(10, 20, 110, 220));
    _document->Update(link, area);
    EXPECT_EQ(link->LinkType(), LinkType::AreaInDocument);
    EXPECT_EQ(link->DestinationArea(), Rectangle2D(10, 20, 110, 220));

    // An area link without its area fails naming the record, writing nothing.
    Data::DataLink missing(area);
    // The type still says area, so type and data now contradict each other and the update has to
    // throw.
    missing.SetDestinationArea(std::nullopt);
    try {
        _document->Update(link, missing);
        ADD_FAILURE() << "an area link without an area was written";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "data");
    }
    // The area of the last good update is still there, so the failed call left the link as it was.
    EXPECT_EQ(link->DestinationArea(), Rectangle2D(10, 20, 110, 220));

    // This copy still carries target page 2. The expectations below show that the link type
    // decides what is written: the page is dropped and the address takes its place.
    Data::DataLink web(toPage);
    web.SetLinkType(LinkType::Website);
    web.SetWebAddress(QStringLiteral("https://b.example/x"));
    _document->Update(link, web);
    EXPECT_EQ(link->TargetPageNumber(), std::nullopt);
    EXPECT_EQ(link->Uri().toString(), "https://b.example/x");

    // Without qpdf the checks on the live link above still count; what follows reads the saved
    // file.
    if (!kit_test::have_qpdf())
        return;
    const QString path = dir.filePath("links.pdf");
    _document->TronDocument()->save_full(path.toStdString());
    std::string json;
    ASSERT_EQ(kit_test::run_qpdf("--json --json-key=qpdf '" + path.toStdString() + "'", &json), 0) << json;
    // In qpdf's JSON a text string carries the prefix u: and a name keeps its slash, hence the two
    // forms searched for here.
    EXPECT_NE(json.find("\"/URI\": \"u:https://b.example/x\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"/S\": \"/URI\""), std::string::npos);
}

TEST_F(PdfTronLinks, TransformsMoveTheRectangle)
{
    const auto link = Read({Link("/A << /S /URI /URI (https://a.example) >>")}).at(0);
    link->Transform(Matrix2D::CreateTranslation(20, 30));
    // The rectangle 10 10 110 60 has its centre at 60, 35; moved by 20, 30 it lies at 80, 65. The
    // tolerance leaves room for bounds that take in the border.
    EXPECT_NEAR(link->Bounds().Center().X(), 80, 1.5);
    EXPECT_NEAR(link->Bounds().Center().Y(), 65, 1.5);
    const kit::Obj rect = link->TronObject().get("Rect");
    // The raw /Rect is compared with the wrapper's bounds, not with fixed numbers, because the two
    // must agree after a move. The tolerance covers rounding in the stored number.
    EXPECT_NEAR(rect.at(0).to_real(), link->Bounds().MinX(), 1e-3);
    EXPECT_EQ(link->Uri().toString(), "https://a.example");
}

TEST_F(PdfTronLinks, ADashedLinkKeepsItsDashedFrameWhenMoved)
{
    // Starts without an /AP, so the dashes checked below can come only from an appearance made for
    // the link and not from one in the file.
    const auto link = Read({"<< /Type /Annot /Subtype /Link /Rect [10 10 110 60] /BS << /W 2 /S /D /D [4 2] >> "
                            "/C [0 0 1] /A << /S /URI /URI (https://a.example) >> >>"})
                          .at(0);
    ASSERT_EQ(link->BorderStyle(), LinkAnnotationBorderStyle::Dashed);
    link->Transform(Matrix2D::CreateTranslation(100, 0));
    // The centre moves from 60 to 160 in x; the tolerance is wider here as the border is 2 points
    // wide.
    EXPECT_NEAR(link->Bounds().Center().X(), 160, 2);
    const auto appearance = link->TronAppearance();
    ASSERT_NE(appearance, nullptr);
    // Checked before front() is called, which needs a non-empty list.
    ASSERT_FALSE(appearance->GetPaths().isEmpty());
    // The dashes must be in the drawn path too, since the border style alone could stay dashed
    // while the frame is drawn solid.
    const auto dashes = appearance->GetPaths().front()->DashedPattern();
    ASSERT_TRUE(dashes.has_value());
    EXPECT_FALSE(dashes->isEmpty());
    EXPECT_EQ(link->BorderStyle(), LinkAnnotationBorderStyle::Dashed);
}

} // namespace

} // namespace pdf_tron_link_test
