// XFDF exchange over engine documents: what is exported comes back as the
// same annotations, bad input changes nothing, and the kit reads the
// engine's export alike.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

namespace {

using namespace SdkTest;

std::string Marks()
{
    return PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /NM (sq) /Rect [10 10 60 60] /C [1 0 0] /T (Ann) >>",
         "<< /Type /Annot /Subtype /Ink /NM (ink) /Rect [100 100 200 200] /InkList [[100 100 200 200]] /C [0 0 1] >>"});
}

class SdkXfdf : public SdkAnnotationTest
{
};

TEST_F(SdkXfdf, ExportThenImportKeepsTheAnnotationsAndRaisesBothEventsOnce)
{
    auto document = Open(Marks(), "marks.pdf");
    const auto page = FirstPage(*document);
    ASSERT_EQ(page->GetAllAnnotations().size(), 2);
    const QString xfdf = document->ExportXfdf();
    EXPECT_TRUE(xfdf.contains(QStringLiteral("<square"))) << xfdf.toStdString();
    EXPECT_TRUE(xfdf.contains(QStringLiteral("name=\"ink\""))) << xfdf.toStdString();

    int layout = 0, modified = 0, pageEvents = 0;
    auto c1 = document->DocLayoutModified.Subscribe([&] { ++layout; });
    auto c2 = document->DocModified.Subscribe([&] { ++modified; });
    auto c3 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++pageEvents; });
    document->ImportXfdf(xfdf);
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
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"ink", "sq"}));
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
    EXPECT_EQ(all.at(0)->Type(), Kestrova::Shared::Document::Annotations::AnnotationType::Rectangle);
    EXPECT_EQ(all.at(1)->Type(), Kestrova::Shared::Document::Annotations::AnnotationType::Path);
    EXPECT_NEAR(all.at(0)->Bounds().MaxX(), 60, 0.01);
    Wait(target->Save(Kestrova::Shared::Document::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("target.pdf"));
}

TEST_F(SdkXfdf, InvalidInputFailsAndLeavesTheDocumentUnchanged)
{
    auto document = Open(Marks());
    const auto page = FirstPage(*document);
    ASSERT_EQ(page->GetAllAnnotations().size(), 2);
    const QString before = document->ExportXfdf();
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
        SCOPED_TRACE(input.toStdString());
        try {
            document->ImportXfdf(input);
            ADD_FAILURE() << "accepted";
        } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("Invalid XFDF."))) << error.what();
        }
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(page->GetAllAnnotations().size(), 2);
    EXPECT_EQ(document->ExportXfdf().toStdString(), before.toStdString());
}

TEST_F(SdkXfdf, ElementsForMissingPagesAreSkipped)
{
    auto document = Open(PageWithAnnotations({}));
    document->ImportXfdf(QStringLiteral("<?xml version=\"1.0\"?><xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><annots>"
                                        "<square page=\"7\" rect=\"10,10,50,50\" name=\"far\"/>"
                                        "<square page=\"0\" rect=\"10,10,50,50\" name=\"near\"/>"
                                        "</annots></xfdf>"));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(all.at(0))->Id(), "near");
}

} // namespace
