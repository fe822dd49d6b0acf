/*
 * Checks how the annotations of one page are folded, so that a group takes one entry and
 * everything else stays single. Two tests describe the groups by hand on an in-memory page; the
 * third has the kit write a group into a PDF and reads it back. Each collects the page's
 * annotations in page order, passes them to GroupifyResults and tells group entries from single
 * ones by their object type.
 */
#include "Kv.DataModel/Grouping/AnnotationQueryExtensions.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkup.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace annotation_query_extensions_test {

namespace {

using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;
using Kestrova::Testing::Document::MemoryMarkup;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Objects::DocumentObjectType;

// Each test makes its own one-page document, so ids and groups of one test cannot meet those of
// another.
struct Page
{
    std::shared_ptr<MemoryDocument> document =
        MemoryDocument::Create(QList<Shared::Types::Geometry::Rectangle2D>(1, Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792)));

    // Group data sits on each markup: a member names its primary, and the list of members is given
    // on the primary. An empty list therefore does not mean that the markup is ungrouped; inGroup
    // says that.
    std::shared_ptr<MemoryMarkup> Add(const QString& id, bool inGroup, const QString& primary, const QStringList& members)
    {
        auto markup = std::dynamic_pointer_cast<MemoryMarkup>(CreateMemoryAnnotation(AnnotationType::Path));
        markup->SetId(id);
        markup->SetGroup(inGroup, primary, members);
        document->Seed(1, markup);
        return markup;
    }
    // The grouping takes a list of grouped-object members, so the annotations are copied over one
    // by one. Their order is kept, since the place of a folded group depends on it.
    IDocumentGroupedObject::Members Annotations()
    {
        IDocumentGroupedObject::Members objects;
        for (const auto& annotation : document->GetPage(1)->GetAllAnnotations())
            objects.append(annotation);
        return objects;
    }
};

TEST(AnnotationQueryExtensionsTest, AGroupIsFoldedIntoOneEntryWhereItsFirstMemberStands)
{
    Page page;
    // The primary "a" comes third on purpose. The group must stand where "b" stands, at index 0,
    // and "lone" follows at index 1; "a" and "c" add no entries, so four annotations give two
    // results.
    page.Add(QStringLiteral("b"), true, QStringLiteral("a"), {});
    page.Add(QStringLiteral("lone"), false, {}, {});
    page.Add(QStringLiteral("a"), true, QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    page.Add(QStringLiteral("c"), true, QStringLiteral("a"), {});
    const auto results = AnnotationQueryExtensions::GroupifyResults(page.Annotations());
    // An assertion rather than an expectation, because the lines below index into the results and
    // would run past the end of a shorter list.
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0]->ObjectType(), DocumentObjectType::GroupedObject);
    EXPECT_EQ(std::dynamic_pointer_cast<IDocumentGroupedObject>(results[0])->Objects().size(), 3);
    EXPECT_NE(results[1]->ObjectType(), DocumentObjectType::GroupedObject);
}

TEST(AnnotationQueryExtensionsTest, AMemberWhosePageKnowsNoOtherMembersStaysSingle)
{
    Page page;
    // The primary lists no one but itself, while "y" still names "x" as its primary. Naming a
    // primary is not enough to be folded: a group needs other members in the list.
    page.Add(QStringLiteral("x"), true, QStringLiteral("x"), {QStringLiteral("x")});
    page.Add(QStringLiteral("y"), true, QStringLiteral("x"), {});
    const auto results = AnnotationQueryExtensions::GroupifyResults(page.Annotations());
    ASSERT_EQ(results.size(), 2); // each looked up again, each single
    for (const auto& result : results)
        EXPECT_NE(result->ObjectType(), DocumentObjectType::GroupedObject);
}

// A group the kit wrote into the file: its page answers the members from
// the file's group entries, so the group is folded where its first member
// stands and the others are not listed again.
TEST(AnnotationQueryExtensionsTest, AGroupInAKitFileIsFoldedByItsPagesMembers)
{
    namespace Data = Shared::Document::Data;
    // The fake canvas services are put in place before the document is opened and elements are
    // added to it.
    Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(
        std::make_shared<Testing::Document::FakeCanvasServiceLocator>());
    // The objects refer to each other by their place in this list: 1 is the catalog, 2 the page
    // tree and 3 the single empty page.
    const std::string pdf = kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>",
                                                      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
    auto document = std::make_shared<Shared::Document::PdfTron::PdfTronDocument>(
        kit::Document::open_bytes(kit_test::to_bytes(pdf)));
    const auto page = document->GetPage(1);
    QList<std::shared_ptr<Data::DataPageElementBase>> records;
    for (int i = 0; i < 4; ++i) {
        auto box = std::make_shared<Data::DataRectangle>();
        box->SetPage(page);
        box->SetId(QStringLiteral("box%1").arg(i));
        // Each box is 70 wide and starts 100 after the one before, so they stand apart: box0 spans
        // x 50 to 120, box1 150 to 220, box2 250 to 320 and box3 350 to 420.
        box->SetBounds(Shared::Types::Geometry::Rectangle2D(50 + 100 * i, 50, 120 + 100 * i, 120));
        box->SetStrokeThickness(Shared::Types::Numerics::UFloat(2.0f));
        records.append(box);
    }
    const auto placed = document->AddElements(records);
    ASSERT_EQ(placed.size(), 4);
    QList<std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>> group;
    // The group is handed over as box3, box1, box2, an order unlike that on the page, and box0
    // stays out. The entry must still follow page order: box0 first, then the group where box1
    // stands.
    for (const int i : {3, 1, 2})
        group.append(std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(placed[i]));
    document->GroupElements(group);

    IDocumentGroupedObject::Members objects;
    for (const auto& annotation : page->GetAllAnnotations())
        objects.append(annotation);
    // All four must be read back before folding; otherwise two results could also come from
    // annotations that were lost.
    ASSERT_EQ(objects.size(), 4);
    const auto results = AnnotationQueryExtensions::GroupifyResults(objects);
    ASSERT_EQ(results.size(), 2);
    EXPECT_NE(results[0]->ObjectType(), DocumentObjectType::GroupedObject);
    ASSERT_EQ(results[1]->ObjectType(), DocumentObjectType::GroupedObject);
    QStringList members;
    for (const auto& member : std::dynamic_pointer_cast<IDocumentGroupedObject>(results[1])->Objects())
        members << std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(member)->Id();
    // Sorted so that the test fixes which boxes belong to the group, not the order in which the
    // group lists them.
    members.sort();
    EXPECT_EQ(members, (QStringList{QStringLiteral("box1"), QStringLiteral("box2"), QStringLiteral("box3")}));
}

} // namespace

} // namespace annotation_query_extensions_test
} // namespace Kestrova
