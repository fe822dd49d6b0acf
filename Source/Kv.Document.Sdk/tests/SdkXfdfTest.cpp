// XFDF exchange over engine documents: what is exported comes back as the
// same annotations, bad input changes nothing, and the kit reads the
// engine's export alike.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace sdk_xfdf_test {

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkDictionary;

// Square first, ink second: the tests that look annotations up by index rely on this order. The
// /NM values sq and ink are what Id() returns after an import, so they serve as stable names
// across the round trip.
std::string Marks()
{
    return PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /NM (sq) /Rect [10 10 60 60] /C [1 0 0] /T (Ann) >>",
         "<< /Type /Annot /Subtype /Ink /NM (ink) /Rect [100 100 200 200] /InkList [[100 100 200 200]] /C [0 0 1] >>"});
}

class SdkXfdf : public SdkAnnotationTest
{
};

// The import goes into the very document that made the export, so annotations with known names
// must be replaced and not added again: two before, two after, with the same ids.
TEST_F(SdkXfdf, ExportThenImportKeepsTheAnnotationsAndRaisesBothEventsOnce)
{
    auto document = Open(Marks(), "marks.pdf");
    const auto page = FirstPage(*document);
    // The list is read once before the import, so the second read further down would expose a page
    // object that still held its old annotations.
    ASSERT_EQ(page->GetAllAnnotations().size(), 2);
    const QString xfdf = document->ExportXfdf();
    EXPECT_TRUE(xfdf.contains(QStringLiteral("<square"))) << xfdf.toStdString();
    EXPECT_TRUE(xfdf.contains(QStringLiteral("name=\"ink\""))) << xfdf.toStdString();

    // The lambdas write to these counters by reference, so the counters are declared before the
    // subscriptions and outlive them. The subscriptions stay in named locals for the whole test.
    int layout = 0, modified = 0, pageEvents = 0;
    auto c1 = document->DocLayoutModified.Subscribe([&] { ++layout; });
    auto c2 = document->DocModified.Subscribe([&] { ++modified; });
    auto c3 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++pageEvents; });
    document->ImportXfdf(xfdf);
    // The import carries two annotations, yet a count of 1 is expected: notification is per import
    // and per page, not per annotation.
    EXPECT_EQ(layout, 1);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(pageEvents, 1);
    // The same page object, its annotations read anew.
    EXPECT_EQ(document->GetPage(1), std::static_pointer_cast<Kestrova::Shared::Document::IPage>(page));
    const auto all = page->GetAllAnnotations();
    ASSERT_EQ(all.size(), 2);
    QStringList ids;
    for (const auto& a : all)
        ids.append(std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(a)->Id());
    // Sorting takes the order of the list out of the comparison; only the set of ids matters here.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"ink", "sq"}));
    // The save has to finish before the file on disk is checked, hence the Wait.
    Wait(document->Save(Kestrova::Shared::Document::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("marks.pdf"));
}

TEST_F(SdkXfdf, AnotherDocumentTakesTheExportedAnnotations)
{
    auto source = Open(Marks(), "source.pdf");
    auto target = Open(PageWithAnnotations({}), "target.pdf");
    target->ImportXfdf(source->ExportXfdf());
    const auto all = FirstPage(*target)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 2);
    // Here the order does count: the square came first in the source and must come first in the
    // target, read as Rectangle, with the ink after it as Path.
    EXPECT_EQ(all.at(0)->Type(), Kestrova::Shared::Document::Annotations::AnnotationType::Rectangle);
    EXPECT_EQ(all.at(1)->Type(), Kestrova::Shared::Document::Annotations::AnnotationType::Path);
    // The right edge comes from /Rect [10 10 60 60]. The tolerance leaves room for coordinates
    // that went through text.
    EXPECT_NEAR(all.at(0)->Bounds().MaxX(), 60, 0.01);
    Wait(target->Save(Kestrova::Shared::Document::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("target.pdf"));
}

// The four inputs fail at different depths: a null string, text that is no XML, well-formed XML
// with the wrong root element, and the right root cut off inside a tag.
TEST_F(SdkXfdf, InvalidInputFailsAndLeavesTheDocumentUnchanged)
{
    auto document = Open(Marks());
    const auto page = FirstPage(*document);
    ASSERT_EQ(page->GetAllAnnotations().size(), 2);
    const QString before = document->ExportXfdf();
    // Both events share one counter, so the final 0 shows that neither was raised by any of the
    // inputs.
    int events = 0;
    auto c1 = document->DocModified.Subscribe([&] { ++events; });
    auto c2 = document->DocLayoutModified.Subscribe([&] { ++events; });
    const QString cases[] = {
        QString(),
        QStringLiteral("not xml at all"),
        QStringLiteral("<other><annots/></other>"),
        QStringLiteral("<xfdf><annots><square page=\"0\""),
    };
    for (const QString& input : cases) {
        // Adds the input to failure messages inside the loop, which otherwise would not tell which
        // case broke.
        SCOPED_TRACE(input.toStdString());
        try {
            document->ImportXfdf(input);
            // Reached only if the import did not throw. ADD_FAILURE is not fatal, so the remaining
            // inputs are still tried; an exception of a type not derived from ArgumentException
            // would leave the loop and fail the test.
            ADD_FAILURE() << "accepted";
        } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("Invalid XFDF."))) << error.what();
        }
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(page->GetAllAnnotations().size(), 2);
    // Comparing the whole export also catches a changed property, which the count of annotations
    // above would miss.
    EXPECT_EQ(document->ExportXfdf().toStdString(), before.toStdString());
}

TEST_F(SdkXfdf, ElementsForMissingPagesAreSkipped)
{
    auto document = Open(PageWithAnnotations({}));
    // Page numbers in XFDF start at 0, so "near" belongs to the first page and "far" to an eighth
    // page that does not exist. The missing page comes first, which shows that skipping it neither
    // throws nor ends the import.
    document->ImportXfdf(QStringLiteral("<?xml version=\"1.0\"?><xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><annots>"
                                        "<square page=\"7\" rect=\"10,10,50,50\" name=\"far\"/>"
                                        "<square page=\"0\" rect=\"10,10,50,50\" name=\"near\"/>"
                                        "</annots></xfdf>"));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(all.at(0))->Id(), "near");
}

// PDF operators that set a red fill and paint a 50 by 50 rectangle. The same constant is written
// into the stream and compared after the round trip, so the bytes must survive exactly.
const std::string kDrawn = "1 0 0 rg 0 0 50 50 re f";

// A square with its own appearance and a rich medium whose content is the
// root of its own asset tree.
std::string MediaPdf()
{
    // The references 6 0 R and 7 0 R name the two extra objects in the second list, so their order
    // there has to fit these numbers. Object 7 refers to itself through /Assets, a cycle that an
    // export following references has to break off and an import has to restore.
    return PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /NM (sq) /Rect [10 10 60 60] /AP << /N 6 0 R >> >>",
         "<< /Type /Annot /Subtype /RichMedia /NM (rm) /Rect [100 100 200 200] /RichMediaContent 7 0 R"
         " /RichMediaSettings << /Activation << /Condition /PO >> >> >>"},
        {kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", kDrawn),
         "<< /Names [(clip.mp4) << /Type /Filespec /F (clip.mp4) >>] /Assets 7 0 R >>"});
}

// The square's appearance and the medium's entries came through.
void ExpectMedia(const Kestrova::Sdk::SdkPage& page)
{
    const auto annots = page.EnginePage()->GetObject()->GetArray(QStringLiteral("Annots"));
    // A failing ASSERT returns from this helper only; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(annots);
    ASSERT_EQ(annots->GetNumObjects(), 2);

    const auto square = annots->GetDictionary(0);
    ASSERT_TRUE(square);
    const auto ap = square->GetDictionary(QStringLiteral("AP"));
    ASSERT_TRUE(ap);
    const auto normal = ap->GetStream(QStringLiteral("N"));
    ASSERT_TRUE(normal);
    // The buffer gets the stream's full size before the read, so the comparison covers all of the
    // content and not just a prefix.
    QByteArray bytes(normal->GetSize(), '\0');
    ASSERT_TRUE(normal->Read(0, bytes));
    EXPECT_EQ(bytes.toStdString(), kDrawn);
    const auto form = normal->GetStreamDict();
    ASSERT_TRUE(form);
    EXPECT_EQ(SdkDictionary(*form).get_name("Subtype"), "Form");

    const auto media = annots->GetDictionary(1);
    ASSERT_TRUE(media);
    const auto content = media->GetDictionary(QStringLiteral("RichMediaContent"));
    ASSERT_TRUE(content);
    const auto names = content->GetArray(QStringLiteral("Names"));
    ASSERT_TRUE(names);
    EXPECT_EQ(names->GetText(0), QStringLiteral("clip.mp4"));
    // The content is again the root of its own asset tree.
    const auto assets = content->GetDictionary(QStringLiteral("Assets"));
    ASSERT_TRUE(assets);
    // Identity is tested, not equality: a copy of the content with the same entries would mean
    // that the cycle had been unrolled.
    EXPECT_TRUE(SdkDictionary(*assets).same_object(SdkDictionary(*content)));
    const auto settings = media->GetDictionary(QStringLiteral("RichMediaSettings"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(SdkDictionary(*settings->GetDictionary(QStringLiteral("Activation"))).get_name("Condition"), "PO");
}

TEST_F(SdkXfdf, AppearancesAndRichMediaTravelWithTheAnnotations)
{
    auto source = Open(MediaPdf(), "media.pdf");
    const QString xfdf = source->ExportXfdf();
    // Checking the text first separates a faulty export from a faulty import, which ExpectMedia
    // would report alike.
    EXPECT_TRUE(xfdf.contains(QStringLiteral("<appearance>"))) << xfdf.toStdString();
    EXPECT_TRUE(xfdf.contains(QStringLiteral("kv-richmediacontent"))) << xfdf.toStdString();

    auto target = Open(PageWithAnnotations({}), "media-target.pdf");
    target->ImportXfdf(xfdf);
    ExpectMedia(*FirstPage(*target));
    Wait(target->Save(Kestrova::Shared::Document::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("media-target.pdf"));
}

TEST_F(SdkXfdf, TheKitAndThisBackEndReadEachOthersAppearances)
{
    // The engine's export into the kit, the kit's file back into the engine.
    auto source = Open(MediaPdf(), "media.pdf");
    auto kit = std::make_shared<Kestrova::Shared::Document::PdfTron::PdfTronDocument>(
        kit::Document::open_bytes(kit_test::to_bytes(PageWithAnnotations({}))));
    // From here the data has crossed from engine to kit. The kit document is used twice: saved and
    // reopened by the engine, then exported from memory, so a failure in one half points at the
    // file or at the XFDF.
    kit->ImportXfdf(source->ExportXfdf());
    const QString path = PathOf("kit-media.pdf");
    kit->TronDocument()->save_full(path.toStdString());
    auto reopened = OpenFile(path);
    // The file is opened by path with OpenFile and initialised here before its first page is
    // requested.
    reopened->Initialize();
    ExpectMedia(*FirstPage(*reopened));

    // The kit's export into the engine.
    auto back = Open(PageWithAnnotations({}), "back.pdf");
    back->ImportXfdf(kit->ExportXfdf());
    ExpectMedia(*FirstPage(*back));
}

} // namespace

} // namespace sdk_xfdf_test
