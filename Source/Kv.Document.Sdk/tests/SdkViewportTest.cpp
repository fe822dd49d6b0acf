// Viewports of engine pages, measure dictionaries, and what an appearance
// stream draws.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkElements/SdkMeasure.h"
#include "Kv.Document.Sdk/SdkElements/SdkViewport.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include "pc_annotation_conventions.h"

namespace sdk_viewport_test {

namespace {

using namespace SdkTest;
namespace Data = Kestrova::Shared::Document::Data;
using Kestrova::Sdk::SdkDictionary;
using Kestrova::Sdk::SdkMeasure;
using Kestrova::Sdk::SdkNumberFormat;
using Kestrova::Sdk::SdkViewport;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Writes one viewport as raw PDF. The name serves as /Name and as /NM, which is read back as the
// id. The measure has no /Y and no /V, and the first test relies on both gaps.
std::string Viewport(const std::string& name, const std::string& box = "[0 0 300 300]")
{
    return "<< /Type /Viewport /BBox " + box + " /Name (" + name + ") /NM (" + name +
           ") /Measure << /Type /Measure /Subtype /RL /R (1 in = 2 ft) /X [<< /Type /NumberFormat /U (ft) /C 2 >>] "
           "/D [<< /U (ft) /C 2 >>] /A [<< /U (sq ft) /C 4 >>] >> >>";
}

// A viewport record at 4 feet to the inch, where the raw dictionaries above say 2, so a test can
// tell a created viewport from one that was in the file. Its bounds of 10 to 400 decide which
// annotations it covers when it is created on a page.
Data::DataViewport Record(const QString& name)
{
    Data::DataViewport record;
    record.SetBounds(Rectangle2D(10, 10, 400, 400));
    record.SetName(name);
    record.SetId(name);
    Data::DataMeasure measure;
    measure.SetRatioLabel(QStringLiteral("1 in = 4 ft"));
    Data::DataNumberFormat feet;
    feet.SetUnits(QStringLiteral("ft"));
    feet.SetMultiplier(4);
    measure.SetScaleX(Data::DataMeasure::Formats{feet});
    measure.SetDistance(Data::DataMeasure::Formats{feet});
    record.SetMeasurement(measure);
    return record;
}

class SdkViewports : public SdkAnnotationTest
{
};

TEST_F(SdkViewports, ViewportsAreReadFromThePagesArray)
{
    // The box of "b" is given upper corner first, [300 300 0 0], and has to come back in the same
    // form as that of "a".
    auto document = Open(PageWithAnnotations({}, {}, "/VP [" + Viewport("a") + " " + Viewport("b", "[300 300 0 0]") + "]"));
    const auto viewports = FirstPage(*document)->SearchViewports();
    ASSERT_EQ(viewports.size(), 2);
    EXPECT_EQ(viewports[0]->Id(), QStringLiteral("a"));
    EXPECT_EQ(viewports[1]->Name(), QStringLiteral("b"));
    EXPECT_EQ(viewports[1]->Index(), 1);
    // One rectangle form, normalised.
    EXPECT_EQ(viewports[1]->Bounds(), Rectangle2D(0, 0, 300, 300));
    ASSERT_TRUE(viewports[0]->Measurement());
    const auto measure = *viewports[0]->Measurement();
    EXPECT_EQ(measure.RatioLabel(), QStringLiteral("1 in = 2 ft"));
    // A measure without Y reads ScaleY as ScaleX.
    ASSERT_TRUE(measure.ScaleY());
    EXPECT_EQ(*measure.ScaleY(), *measure.ScaleX());
    EXPECT_FALSE(measure.Volume());
}

TEST_F(SdkViewports, CreatingReplacesThePagesViewportsAndMakesTheArrayOnDemand)
{
    struct Case
    {
        std::string pageEntries;
    };
    // A page without /VP and a page with two viewports must both end up with the new one alone.
    for (const Case& c : {Case{""}, Case{"/VP [" + Viewport("a") + " " + Viewport("b") + "]"}}) {
        SCOPED_TRACE(c.pageEntries);
        auto document = Open(PageWithAnnotations({}, {}, c.pageEntries));
        const auto page = FirstPage(*document);
        auto scope = document->GetWriteLock();
        const auto made = std::dynamic_pointer_cast<SdkViewport>(page->Create(Record(QStringLiteral("new"))));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Index(), 0);
        const auto array = page->EnginePage()->GetObject()->GetArray(QStringLiteral("VP"));
        ASSERT_TRUE(array);
        ASSERT_EQ(array->GetNumObjects(), 1);
        // Read from the page's own dictionary, so the check covers what is written to the PDF and
        // not just the object returned by Create.
        const SdkDictionary entry(*array->GetDictionary(0));
        EXPECT_EQ(entry.get_text("NM"), "new");
        EXPECT_EQ(entry.get_name("Type"), "Viewport");
        const auto box = pc_read_rect(entry, "BBox");
        ASSERT_TRUE(box);
        EXPECT_EQ(*box, (pc_rect{10, 10, 400, 400}));
        scope.Dispose();
        EXPECT_EQ(page->SearchViewports().size(), 1);
        document->Dispose();
    }
}

TEST_F(SdkViewports, RemovingAndAttachingPutTheSameViewportBack)
{
    auto document = Open(PageWithAnnotations({}, {}, "/VP [" + Viewport("a") + " " + Viewport("b") + "]"));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    // Removal closes the gap, so "b" moves from index 1 to 0. Attaching puts the first viewport
    // back at index 0, where it was, and "b" returns to 1.
    const auto first = page->ViewportAt(0);
    page->Remove(first);
    EXPECT_EQ(page->ViewportAt(0)->Id(), QStringLiteral("b"));
    EXPECT_EQ(page->ViewportAt(0)->Index(), 0);
    page->Attach(first);
    // Compares pointers: the page must hand out the attached object itself, not a new one read
    // from the array.
    EXPECT_EQ(page->ViewportAt(0), first);
    EXPECT_EQ(page->ViewportAt(1)->Index(), 1);
    const auto array = page->EnginePage()->GetObject()->GetArray(QStringLiteral("VP"));
    ASSERT_EQ(array->GetNumObjects(), 2);
    EXPECT_EQ(SdkDictionary(*array->GetDictionary(0)).get_text("NM"), "a");
    // The measure came back with it.
    EXPECT_TRUE(SdkDictionary(*array->GetDictionary(0)).has("Measure"));
    EXPECT_EQ(page->Find(*first), first);
}

// The history's steps as the document sees them: a scale added, deleted, a
// new one added; undoing all three leaves none.
TEST_F(SdkViewports, UndoingADeleteAndAnAddPutsTheSameViewportBackSoTheFirstAddCanBeUndone)
{
    auto document = Open(PageWithAnnotations({}, {}, ""));
    const auto page = FirstPage(*document);
    // Elements are added through the document, so the record has to name its page itself.
    const auto record = [&](const QString& name) {
        auto made = std::make_shared<Data::DataViewport>(Record(name));
        made->SetPage(page);
        return QList<std::shared_ptr<Data::DataPageElementBase>>{made};
    };
    const auto first = document->AddElements(record(QStringLiteral("first")));
    ASSERT_EQ(first.size(), 1);
    const auto deleted = document->RemoveElements(first);
    const auto second = document->AddElements(record(QStringLiteral("second")));
    ASSERT_EQ(page->SearchViewports().size(), 1);
    // From here the steps are undone last first: the second add, then the delete, then the first
    // add.
    document->RemoveElements(second);
    const auto back = document->AddElements(deleted);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first(), first.first()) << "the very viewport deleted";
    ASSERT_EQ(page->SearchViewports().size(), 1);
    EXPECT_EQ(page->SearchViewports().first()->Id(), QStringLiteral("first"));
    // Uses the object returned by the first add, which the document must still recognise after the
    // delete and its undo.
    document->RemoveElements(first);
    EXPECT_TRUE(page->SearchViewports().isEmpty());
    document->Dispose();
}

TEST_F(SdkViewports, AViewportWithoutAMeasurementWritesNone)
{
    // No /NM, /Name or /Measure: the id reads as null, and removing and attaching the viewport
    // must not invent an entry for the missing measurement.
    auto document = Open(PageWithAnnotations({}, {}, "/VP [<< /Type /Viewport /BBox [0 0 10 10] >>]"));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    const auto viewport = page->ViewportAt(0);
    EXPECT_FALSE(viewport->Measurement());
    EXPECT_TRUE(viewport->Id().isNull());
    page->Remove(viewport);
    page->Attach(viewport);
    const auto array = page->EnginePage()->GetObject()->GetArray(QStringLiteral("VP"));
    EXPECT_FALSE(SdkDictionary(*array->GetDictionary(0)).has("Measure"));
}

TEST_F(SdkViewports, UpdateBoundsGoesThroughThePagesViewport)
{
    auto document = Open(PageWithAnnotations({}, {}, "/VP [" + Viewport("a") + "]"));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    const auto viewport = page->ViewportAt(0);
    viewport->UpdateBounds(Rectangle2D(5, 5, 50, 60));
    EXPECT_EQ(viewport->Bounds(), Rectangle2D(5, 5, 50, 60));
    const auto array = page->EnginePage()->GetObject()->GetArray(QStringLiteral("VP"));
    EXPECT_EQ(*pc_read_rect(SdkDictionary(*array->GetDictionary(0)), "BBox"), (pc_rect{5, 5, 50, 60}));
    // The index is how the viewport finds its entry. The page has one, so index 4 points past the
    // end and the update throws instead of writing.
    viewport->SetIndex(4);
    EXPECT_THROW(viewport->UpdateBounds(Rectangle2D(0, 0, 1, 1)), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST_F(SdkViewports, ApplyingAViewportRecalibratesTheMeasuringShapesInside)
{
    // The new viewport covers 10 to 400. The first square lies inside and has a measure in mm, the
    // second lies inside without one, and the third has one but lies outside at 500 to 560.
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /Rect [20 20 60 60] /Measure << /Type /Measure /X [<< /U (mm) >>] >> >>",
         "<< /Type /Annot /Subtype /Square /Rect [20 20 60 60] >>",
         "<< /Type /Annot /Subtype /Square /Rect [500 500 560 560] /Measure << /Type /Measure /X [<< /U (mm) >>] >> >>"}));
    const auto page = FirstPage(*document);
    int changes = 0;
    const auto connection = page->AnnotationsChanged.Subscribe(
        [&](const std::shared_ptr<Kestrova::Shared::Document::IPage>&,
            const Kestrova::Shared::Document::Elements::ElementChangeArgs& args) { changes += static_cast<int>(args.Elements().size()); });
    auto scope = document->GetWriteLock();
    page->Create(Record(QStringLiteral("v")));
    EXPECT_EQ(changes, 1);
    // Only the first square takes the viewport's feet. The second gains no measure and the third
    // keeps its mm.
    const auto inside = std::dynamic_pointer_cast<Kestrova::Sdk::SdkShapeBase>(page->Find(0));
    ASSERT_TRUE(inside->Measure());
    EXPECT_EQ(inside->Measure()->ScaleX()->front().Units(), QStringLiteral("ft"));
    EXPECT_FALSE(std::dynamic_pointer_cast<Kestrova::Sdk::SdkShapeBase>(page->Find(1))->Measure());
    EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Sdk::SdkShapeBase>(page->Find(2))->Measure()->ScaleX()->front().Units(),
              QStringLiteral("mm"));
}

class SdkMeasures : public SdkAnnotationTest
{
};

TEST_F(SdkMeasures, NumberFormatsReadTheirDefaultsAndWriteEmptyAffixes)
{
    // The /VP array is just a handy place here for a dictionary the page can reach; it is read as
    // a number format, never as a viewport.
    auto document = Open(PageWithAnnotations({}, {}, "/VP [<< /Type /NumberFormat >>]"));
    const auto page = FirstPage(*document);
    const auto array = page->EnginePage()->GetObject()->GetArray(QStringLiteral("VP"));
    const auto dict = *array->GetDictionary(0);
    const auto format = SdkNumberFormat::GetDataNumberFomrat(dict);
    // With nothing but /Type in the dictionary, each value read here is a default: multiplier 1,
    // mm, precision 16, decimal, and a prefix that is null at this point and not empty.
    EXPECT_DOUBLE_EQ(format.Multiplier(), 1);
    EXPECT_EQ(format.Units(), QStringLiteral("mm"));
    EXPECT_EQ(format.Precision(), 16);
    EXPECT_EQ(format.Format(), Data::NumberFormatType::Decimal);
    EXPECT_FALSE(format.IsPrefix());
    EXPECT_TRUE(format.Prefix().isNull());
    // Null affixes are written as empty strings and read back empty, not null.
    Data::DataMeasure measure;
    measure.SetScaleX(Data::DataMeasure::Formats{Data::DataNumberFormat()});
    // A format list that is set but empty is dropped on writing, so it reads back as no volume at
    // all.
    measure.SetVolume(Data::DataMeasure::Formats{});
    auto scope = document->GetWriteLock();
    SdkMeasure::Put(dict, QStringLiteral("Measure"), measure);
    const auto read = SdkMeasure::GetMeasure(dict, QStringLiteral("Measure"));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->ScaleX()->front().Prefix().isNull());
    EXPECT_TRUE(read->ScaleX()->front().Prefix().isEmpty());
    // An empty Volume leaves V out.
    EXPECT_FALSE(SdkDictionary(*dict.GetDictionary(QStringLiteral("Measure"))).has("V"));
    EXPECT_FALSE(read->Volume());
}

TEST_F(SdkMeasures, AOneToOneRatioReadsAnEmptyLabel)
{
    // Two bare measures sit in the array. Both sides of the first ratio are "1 in", so its label
    // comes back empty; "1 in = 2 in" differs and is kept whole.
    auto document = Open(PageWithAnnotations({}, {}, "/VP [<< /R (1 in = 1 in) /X [<< /U (mm) >>] >> << /R (1 in = 2 in) >>]"));
    const auto array = FirstPage(*document)->EnginePage()->GetObject()->GetArray(QStringLiteral("VP"));
    EXPECT_EQ(SdkMeasure::GetDataMeasure(*array->GetDictionary(0)).RatioEmptyIfEqualsLabel(), QStringLiteral(""));
    EXPECT_EQ(SdkMeasure::GetDataMeasure(*array->GetDictionary(1)).RatioEmptyIfEqualsLabel(), QStringLiteral("1 in = 2 in"));
}

TEST_F(SdkMeasures, AFormatOutsideTheEnumerationIsOutOfRange)
{
    Data::DataNumberFormat format;
    // The cast makes a value with no matching enumerator, and the conversion must throw rather
    // than write some format name.
    format.SetFormat(static_cast<Data::NumberFormatType>(7));
    EXPECT_THROW(SdkNumberFormat::ToPc(format), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
}

class SdkAppearanceContent : public SdkAnnotationTest
{
protected:
    // Takes the appearance of the first annotation on the first page, so a test document needs at
    // least one annotation there.
    std::shared_ptr<Kestrova::Sdk::SdkAppearance> AppearanceOf(Kestrova::Sdk::SdkDocument& document)
    {
        return At(FirstPage(document)->GetAllAnnotations(), 0)->SdkAppearanceRef();
    }
};

// A square whose appearance draws an image at half opacity inside a nested
// form, the image with a soft mask, and text in two nested forms.
std::string Drawn()
{
    // Three by two samples at 8 bits of gray need exactly the 6 bytes given below; the mask's 4 by
    // 5 need 20.
    const std::string image = "/Type /XObject /Subtype /Image /Width 3 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8";
    // The streams are numbered from 5 in the order listed: 5 the appearance, 6 the form with the
    // image, 7 the image, 8 its mask, 9 the form with "first" and 10 the form inside it with
    // "second". The /ca 0.5 is set between q and Q, so it applies to the image and not to the
    // texts.
    return PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /Rect [0 0 100 100] /AP << /N 5 0 R >> >>"},
        {kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Fm0 6 0 R "
                                 "/Fm1 9 0 R >> /ExtGState << /G0 << /ca 0.5 >> >> >>",
                                 "q /G0 gs /Fm0 Do Q /Fm1 Do"),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Im0 7 0 R >> >>",
                                 "q 30 0 0 20 0 0 cm /Im0 Do Q"),
         kit_test::stream_object(image + " /SMask 8 0 R", std::string(6, '\x40')),
         kit_test::stream_object("/Type /XObject /Subtype /Image /Width 4 /Height 5 /ColorSpace /DeviceGray /BitsPerComponent 8",
                                 std::string(20, '\x7f')),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 << /Type /Font "
                                 "/Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /Fm2 10 0 R >> >>",
                                 "0 0 0 rg 0 0 0 RG BT /F1 10 Tf 10 80 Td (first) Tj ET /Fm2 Do"),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 << /Type /Font "
                                 "/Subtype /Type1 /BaseFont /Helvetica >> >> >>",
                                 "0 0 0 rg 0 0 0 RG BT /F1 10 Tf 10 40 Td (second) Tj ET 0 0 m 10 10 l S")});
}

TEST_F(SdkAppearanceContent, ImagesComeWithTheirSizeOpacityAndSoftMask)
{
    auto document = Open(Drawn());
    const auto appearance = AppearanceOf(*document);
    ASSERT_TRUE(appearance);
    // The soft mask is an image object too, but it is reached through its image and not counted.
    EXPECT_EQ(appearance->ImageCount(), 1u);
    const auto images = appearance->GetImages();
    ASSERT_EQ(images.size(), 1);
    EXPECT_DOUBLE_EQ(images[0]->Size().Width(), 3);
    EXPECT_DOUBLE_EQ(images[0]->Size().Height(), 2);
    // Half opacity held in 8 bits is 127 or 128 of 255, and the tolerance accepts either.
    EXPECT_NEAR(images[0]->Opacity().Value(), 128 / 255.0, 1 / 255.0);
    EXPECT_EQ(images[0]->Stream().size(), 6);
    const auto mask = images[0]->SoftMask();
    ASSERT_TRUE(mask);
    EXPECT_DOUBLE_EQ(mask->Opacity().Value(), 1.0);
    EXPECT_DOUBLE_EQ(mask->Size().Width(), 4);
    EXPECT_DOUBLE_EQ(mask->Size().Height(), 5);
}

TEST_F(SdkAppearanceContent, TextsAndPathsComeInDrawingOrderThroughNestedForms)
{
    auto document = Open(Drawn());
    const auto appearance = AppearanceOf(*document);
    const auto texts = appearance->GetText();
    // "first" is drawn by the outer of the two forms before it calls the inner one, so walking the
    // forms as they are called gives this order.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->Text(), QStringLiteral("first"));
    EXPECT_EQ(texts[1]->Text(), QStringLiteral("second"));
    EXPECT_EQ(appearance->GetPaths().size(), 1);
}

TEST_F(SdkAppearanceContent, AnAppearanceWithoutImagesYieldsNone)
{
    // The appearance strokes a line and has no /Resources, so both ways of asking for images must
    // cope with that and give an empty list.
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /Rect [0 0 100 100] /AP << /N 5 0 R >> >>"},
        {kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "0 0 m 10 10 l S")}));
    EXPECT_TRUE(AppearanceOf(*document)->GetImages().isEmpty());
    EXPECT_TRUE(document->GetImages(AppearanceOf(*document)).isEmpty());
}

TEST_F(SdkAppearanceContent, AnElementTransformTakesTheBoundsOfItsTurnedCorners)
{
    auto document = Open(PageWithAnnotations({}, {}, "/VP [<< /Type /Viewport /BBox [0 0 10 20] >>]"));
    const auto viewport = FirstPage(*document)->ViewportAt(0);
    auto scope = document->GetWriteLock();
    // The qualified call runs the base class version without virtual dispatch. A quarter turn
    // sends (x, y) to (-y, x), so the corner (10, 20) lands on (-20, 10), and the box spans -20 to
    // 0 across and 0 to 10 up.
    viewport->SdkElement::Transform(Kestrova::Shared::Types::Geometry::Matrix2D::CreateRotation(
        Kestrova::Shared::Types::Numerics::Angle(M_PI / 2)));
    const Rectangle2D b = viewport->Bounds();
    // The cosine of M_PI / 2 is not exactly zero in floating point, hence the small tolerance.
    EXPECT_NEAR(b.MinX(), -20, 1e-9);
    EXPECT_NEAR(b.MinY(), 0, 1e-9);
    EXPECT_NEAR(b.MaxX(), 0, 1e-9);
    EXPECT_NEAR(b.MaxY(), 10, 1e-9);
}

} // namespace

} // namespace sdk_viewport_test
