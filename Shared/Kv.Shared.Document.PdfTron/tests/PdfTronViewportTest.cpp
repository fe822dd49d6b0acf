// Viewports of a page and the measure dictionaries they carry.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronViewport.h"
#include "Kv.Shared.Document.PdfTron/Objects/PdfTronMeasure.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace pdf_tron_viewport_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Document::PdfTron::PdfTronMeasure;
using Kestrova::Shared::Document::PdfTron::PdfTronViewport;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Objects are numbered by their place in the list, so the catalog is 1, the page tree 2 and the
// page 3, and the references inside the strings rely on that order. The text in vp goes unparsed
// between the brackets of /VP: one dictionary, or several separated by a space.
std::string PageWithViewports(const std::string& vp)
{
    return kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /VP [" + vp + "] >>"});
}

// The gaps in this entry matter. The measure has /X but no /Y, and its /D format has no /U, so
// reading it exercises the fallbacks for a missing vertical scale and a missing unit. Filling
// either in would empty the checks that depend on them.
const std::string First = "<< /Type /Viewport /BBox [0 0 100 100] /Name (one) /NM (v1) /Measure << /Type /Measure "
                          "/Subtype /RL /R (1 mm = 1 mm) /X [<< /C 1 /U (mm) >>] /D [<< /C 2 /O /S >>] >> >>";
// It carries no /Measure, so it stands for a viewport whose Measurement() is absent.
const std::string Second = "<< /Type /Viewport /BBox [100 100 200 200] /Name (two) /NM (v2) >>";

// One format serves X, distance and area, while Y and volume stay unset so that the round trip can
// check how missing lists read back. With the default index of -1 the record replaces the page's
// viewports when added, as the creating test expects. The bounds run from (50, 60) to (250, 300),
// and the rescaling test picks its shapes around them.
std::shared_ptr<Data::DataViewport> Record(const std::shared_ptr<IPage>& page, const QString& id, int index = -1)
{
    Data::DataNumberFormat format;
    format.SetMultiplier(0.5);
    format.SetUnits(QStringLiteral("m"));
    format.SetIsPrefix(false);
    format.SetPrecision(100);
    Data::DataMeasure measure;
    measure.SetRatioLabel(QStringLiteral("1 mm = 0.5 m"));
    measure.SetScaleX(Data::DataMeasure::Formats{format});
    measure.SetDistance(Data::DataMeasure::Formats{format});
    measure.SetArea(Data::DataMeasure::Formats{format});
    auto record = std::make_shared<Data::DataViewport>();
    record->SetPage(page);
    record->SetId(id);
    record->SetIndex(index);
    record->SetName(QStringLiteral("Plan"));
    record->SetBounds(Rectangle2D(50, 60, 250, 300));
    record->SetMeasurement(measure);
    return record;
}

// Collecting the ids also checks that every viewport's Index() equals its position, so a caller
// that removes or inserts one gets the renumbering tested as well. The check does not stop the
// loop, so the whole list still comes back for comparison.
QStringList Ids(IPage& page)
{
    QStringList ids;
    int i = 0;
    for (const auto& v : page.SearchViewports()) {
        EXPECT_EQ(v->Index(), i++);
        ids.append(v->Id());
    }
    return ids;
}

TEST(PdfTronViewport, ReadsItsDictionaryAndMeasure)
{
    auto document = DocumentOf(PageWithViewports(First + " " + Second));
    const auto viewports = document->GetPage(1)->SearchViewports();
    ASSERT_EQ(viewports.size(), 2);
    EXPECT_EQ(viewports.at(0)->Name(), "one");
    EXPECT_EQ(viewports.at(0)->Bounds(), Rectangle2D(0, 0, 100, 100));
    const auto measure = viewports.at(0)->Measurement();
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->RatioLabel(), "1 mm = 1 mm");
    // Both sides of this label are the same, 1 mm on the left and on the right, so this reading of
    // it gives empty text while RatioLabel() keeps the full one.
    EXPECT_EQ(measure->RatioEmptyIfEqualsLabel(), "");
    ASSERT_TRUE(measure->ScaleY());
    // The dictionary has no /Y, so the vertical scale is taken from /X.
    EXPECT_EQ(*measure->ScaleY(), *measure->ScaleX());
    // Without units a format reads as millimetres; O /S is a suffix.
    EXPECT_EQ(measure->Distance()->at(0).Units(), "mm");
    EXPECT_FALSE(measure->Distance()->at(0).IsPrefix());
    EXPECT_FALSE(viewports.at(1)->Measurement());
}

// Adding a record with index -1 drops both existing viewports and leaves the new one alone on the
// page. The second half writes the document to disk and reads it back, so those checks rest on the
// stored dictionary and not on objects still in memory.
TEST(PdfTronViewport, CreatingReplacesThePageViewportsAndSavesClean)
{
    QTemporaryDir dir;
    auto document = DocumentOf(PageWithViewports(First + " " + Second));
    const auto page = document->GetPage(1);
    int pageNotes = 0, documentNotes = 0, modified = 0;
    auto c1 = page->ViewportsChanged.Subscribe([&](const auto&, const auto&) { ++pageNotes; });
    auto c2 = document->AnnotationsChanged.Subscribe([&](const auto&) { ++documentNotes; });
    auto c3 = document->DocModified.Subscribe([&] { ++modified; });
    const auto placed = document->AddElements({Record(page, "new")});
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(Ids(*page), QStringList{"new"});
    // Replacing two viewports by one is reported as a single change of the page and a single
    // modification of the document.
    EXPECT_EQ(pageNotes, 1);
    // Viewports are not annotations, so the document's annotation event stays silent even though
    // the page changed.
    EXPECT_EQ(documentNotes, 0);
    EXPECT_EQ(modified, 1);

    const QString path = dir.filePath("viewport.pdf");
    document->TronDocument()->save_full(path.toStdString());
    // The structural check runs only where qpdf is installed; without it the test goes on with the
    // reopened file.
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &output), 0) << output;
    }
    auto reopened = OpenFile(path);
    const auto read = reopened->GetPage(1)->SearchViewports();
    ASSERT_EQ(read.size(), 1);
    const auto back = Data::DataViewport::CreateFrom(*read.at(0));
    // Index 0 is the place the only viewport takes in the file. The comparisons below cover name,
    // bounds and measure, each against the values that Record sets.
    auto expected = Record(reopened->GetPage(1), "new", 0);
    EXPECT_EQ(back->Name(), expected->Name());
    EXPECT_EQ(back->Bounds(), expected->Bounds());
    EXPECT_EQ(back->Measurement().RatioLabel(), expected->Measurement().RatioLabel());
    EXPECT_EQ(*back->Measurement().Distance(), *expected->Measurement().Distance());
    // No volume written, Y read as X.
    EXPECT_FALSE(back->Measurement().Volume());
    EXPECT_EQ(*back->Measurement().ScaleY(), *expected->Measurement().ScaleX());
}

// Removing returns references that hold enough to undo the removal, including the old position.
// Adding them back must put v1 in front of v2 again instead of replacing the page's list, as a new
// record would.
TEST(PdfTronViewport, RemovedAndPutBackAtIndexZeroShiftsTheOthers)
{
    auto document = DocumentOf(PageWithViewports(First + " " + Second));
    const auto page = document->GetPage(1);
    const auto viewports = page->SearchViewports();
    const auto references = document->RemoveElements({viewports.at(0)});
    // With v1 gone, v2 moves from index 1 to index 0, which Ids checks while it collects.
    EXPECT_EQ(Ids(*page), QStringList{"v2"});
    const auto back = document->AddElements(references);
    ASSERT_EQ(back.size(), 1);
    // Pointers are compared here, not contents: putting the viewport back revives the same element
    // object, so references held elsewhere stay valid. The cast only brings both sides to the same
    // interface type.
    EXPECT_EQ(back.at(0), std::static_pointer_cast<Elements::IDocumentElement>(viewports.at(0)));
    EXPECT_EQ(Ids(*page), (QStringList{"v1", "v2"}));
    EXPECT_EQ(page->SearchViewports().at(0), viewports.at(0));
    // The page dictionary is read directly, because the element objects could agree while the /VP
    // array had the wrong order or had lost the measure.
    const kit::Obj vp = FirstPage(*document)->TronPage()->object().get("VP");
    ASSERT_EQ(vp.size(), 2);
    EXPECT_EQ(vp.at(0).get("NM").to_text(), "v1");
    EXPECT_EQ(vp.at(0).get("Measure").get("R").to_text(), "1 mm = 1 mm");
}

TEST(PdfTronViewport, UpdateRewritesTheSameDictionary)
{
    auto document = DocumentOf(PageWithViewports(Second));
    const auto page = document->GetPage(1);
    auto viewport = std::dynamic_pointer_cast<PdfTronViewport>(page->SearchViewports().at(0));
    auto record = Record(page, "v2");
    // A null string is the edge case: the name must still be written, as an empty PDF string, and
    // not left out or stored as another type.
    record->SetName(QString());
    viewport->Update(*record);
    EXPECT_EQ(viewport->Name(), "");
    EXPECT_TRUE(viewport->TronObject().get("Name").type() == kit::ObjType::String);
    EXPECT_EQ(viewport->Bounds(), record->Bounds());
    viewport->UpdateBounds(Rectangle2D(1, 2, 3, 4));
    // The box is fetched afresh through the page, which shows that the update reached the
    // dictionary inside /VP. Its entries are the corners 1, 2, 3, 4, so index 3 holds the upper y
    // of 4.
    EXPECT_EQ(FirstPage(*document)->TronPage()->object().get("VP").at(0).get("BBox").at(3).to_real(), 4);
}

} // namespace

namespace {

// The third object is an empty placeholder for the page, since its /Annots can be written only
// once the references are known. Each annotation is appended first, so the list's size is then its
// object number: the first one makes the size 4 and is referred to as "4 0 R".
std::string PageWithShapes(const std::vector<std::string>& annots)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        ""};
    std::string refs;
    for (const auto& a : annots) {
        objects.push_back(a);
        refs += std::to_string(objects.size()) + " 0 R ";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + refs + "] >>";
    return kit_test::pdf_of_objects(objects);
}

// The spaces at both ends let this be pasted between other entries of an annotation dictionary.
const std::string Measured = " /Measure << /Type /Measure /Subtype /RL /R (1 mm = 1 mm) /X [<< /C 1 /U (mm) >>] >> ";

// Against viewport bounds of (50, 60) to (250, 300), the first square lies inside, the second
// outside, the third inside but without a measure, and the line starts at (60, 70) inside while
// its /Rect reaches x = 400. Only the first square and the line may take over the viewport's
// measure.
TEST(PdfTronViewport, ApplyingRescalesOnlyMeasuredShapesInside)
{
    UseFakeGeometry();
    auto document = DocumentOf(PageWithShapes({
        "<< /Subtype /Square /NM (inside) /Rect [100 100 200 200]" + Measured + ">>",
        "<< /Subtype /Square /NM (outside) /Rect [400 400 500 500]" + Measured + ">>",
        "<< /Subtype /Square /NM (plain) /Rect [100 100 200 200] >>",
        "<< /Subtype /Line /NM (line) /L [60 70 240 70] /Rect [60 65 400 75]" + Measured + ">>",
    }));
    const auto page = document->GetPage(1);
    int changes = 0;
    QStringList changed;
    auto connection = page->AnnotationsChanged.Subscribe([&](const auto&, const Elements::ElementChangeArgs& args) {
        ++changes;
        EXPECT_EQ(args.Action(), Enumerations::PageElementAction::Update);
        for (const auto& e : args.Elements())
            changed.append(std::dynamic_pointer_cast<Annotations::IDocumentAnnotation>(e)->Id());
    });
    document->AddElements({Record(page, QStringLiteral("vp"))});
    // Both rescaled shapes are reported together in one Update event, not in one event per shape.
    EXPECT_EQ(changes, 1);
    // The line counts by its start point, though it leaves the viewport.
    EXPECT_EQ(changed, (QStringList{"inside", "line"}));
    const auto all = page->GetAllAnnotations();
    // Indices follow the order of the shapes given above. Index 2 is the plain square, which has
    // no /Measure to read, so it is left out of the checks.
    const auto ratio = [&](int i) {
        return std::dynamic_pointer_cast<PdfTron::PdfTronAnnotationBase>(all.at(i))->TronObject().get("Measure").get("R").to_text();
    };
    EXPECT_EQ(ratio(0), "1 mm = 0.5 m");
    EXPECT_EQ(ratio(1), "1 mm = 1 mm");
    EXPECT_EQ(ratio(3), "1 mm = 0.5 m");
}

// Two element objects share one dictionary here. A change made through the second one must also
// show in the object the page holds, which is found by the index 1 given to the constructor.
TEST(PdfTronViewport, BoundsGoToThePagesObjectAtTheIndex)
{
    auto document = DocumentOf(PageWithViewports(First + " " + Second));
    const auto page = std::dynamic_pointer_cast<PdfTron::PdfTronPage>(document->GetPage(1));
    const auto live = std::dynamic_pointer_cast<PdfTronViewport>(page->SearchViewports().at(1));
    // A second object over the same entry, as a record's reader may hold.
    PdfTronViewport other(live->TronObject(), page, 1);
    other.UpdateBounds(Rectangle2D(10, 20, 30, 40));
    EXPECT_EQ(live->Bounds(), Rectangle2D(10, 20, 30, 40));
    EXPECT_EQ(other.Bounds(), Rectangle2D(10, 20, 30, 40));
    EXPECT_EQ(live->TronObject().get("BBox").at(3).to_real(), 40);
}

// The measure's own writer is the yardstick: lists put and appended one at a time must read back
// the same as those written by PdfTronMeasure::Write. The rest covers elements of the wrong type,
// the mapping of format types to names, and refused values.
TEST(PdfTronNumberFormat, ListsWrittenOneByOneReadBackAsTheMeasureWritesThem)
{
    using Kestrova::Shared::Document::PdfTron::PdfTronNumberFormat;
    kit::Document doc = kit::Document::create();
    Data::DataNumberFormat feet;
    feet.SetMultiplier(12);
    feet.SetUnits(QStringLiteral("ft"));
    feet.SetPrefix(QStringLiteral("~"));
    feet.SetIsPrefix(true);
    feet.SetFormat(Data::NumberFormatType::Fraction);
    feet.SetPrecision(8);
    Data::DataNumberFormat inches;
    inches.SetUnits(QStringLiteral("in"));
    inches.SetFormat(Data::NumberFormatType::Truncate);

    // A measure of both lists, and the same lists put and appended alone.
    Data::DataMeasure measure;
    measure.SetRatioLabel(QStringLiteral("1 in = 1 ft"));
    measure.SetScaleX(Data::DataMeasure::Formats{feet, inches});
    measure.SetDistance(Data::DataMeasure::Formats{feet});
    measure.SetArea(Data::DataMeasure::Formats{});
    const kit::Obj whole = doc.add_object(doc.new_dict());
    PdfTronMeasure::Write(doc, whole, measure);
    kit::Obj single = doc.add_object(doc.new_dict());
    PdfTronMeasure::Put(doc, single, "X", Data::DataMeasure::Formats{feet});
    // Put creates the array with its first format, and Append then works on the array fetched from
    // the dictionary, so the dictionary sees the second format without another Put.
    PdfTronMeasure::Append(doc, single.get("X"), inches);
    PdfTronMeasure::Put(doc, single, "D", Data::DataMeasure::Formats{feet});
    EXPECT_EQ(PdfTronNumberFormat::GetFormatArray(doc, single, "X"), PdfTronNumberFormat::GetFormatArray(doc, whole, "X"));
    EXPECT_EQ(PdfTronNumberFormat::GetFormatArray(doc, single, "D"), measure.Distance());
    EXPECT_EQ(PdfTronNumberFormat::GetFormatArray(doc, single, "X")->at(0).Prefix(), QStringLiteral("~"));
    EXPECT_FALSE(PdfTronNumberFormat::GetFormatArray(doc, single, "A")) << "an absent list is none";

    // Elements that are no dictionaries are skipped.
    kit::Obj mixed = single.get("X");
    // This handle refers to the same array as single's /X. After the push it has three elements,
    // two formats and a number, and the number is left out of the count.
    mixed.push(doc.new_int(7));
    EXPECT_EQ(PdfTronNumberFormat::AsNumberFormatArray(doc, mixed).size(), 2);

    struct Case {
        const char* name;
        Data::NumberFormatType type;
    };
    const Case cases[] = {{"D", Data::NumberFormatType::Decimal},
                          {"F", Data::NumberFormatType::Fraction},
                          {"R", Data::NumberFormatType::Round},
                          {"T", Data::NumberFormatType::Truncate}};
    for (const Case& c : cases) {
        PdfTronNumberFormat::Put(doc, single, "F", c.type);
        EXPECT_EQ(single.get("F").to_name(), c.name);
        EXPECT_EQ(PdfTronNumberFormat::GetNumberFormatType(single, "F"), c.type) << c.name;
    }
    // A name outside the four known ones reads as Decimal, and so does a value that is not a name
    // at all.
    single.put("F", doc.new_name("Q"));
    EXPECT_EQ(PdfTronNumberFormat::GetNumberFormatType(single, "F"), Data::NumberFormatType::Decimal);
    single.put("F", doc.new_int(2));
    EXPECT_EQ(PdfTronNumberFormat::GetNumberFormatType(single, "F"), Data::NumberFormatType::Decimal);
    // Writing is stricter than reading: a value outside the enumeration throws instead of falling
    // back to Decimal.
    EXPECT_THROW(PdfTronNumberFormat::Put(doc, single, "F", static_cast<Data::NumberFormatType>(4)),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    Data::DataNumberFormat bad;
    bad.SetFormat(static_cast<Data::NumberFormatType>(9));
    // An empty dictionary makes partial writes visible. The bad format must be refused before the
    // first entry is put, so the size stays 0.
    const kit::Obj untouched = doc.add_object(doc.new_dict());
    EXPECT_THROW(PdfTronNumberFormat::Write(doc, untouched, bad), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_EQ(untouched.size(), 0) << "nothing is written";
}

} // namespace

} // namespace pdf_tron_viewport_test
