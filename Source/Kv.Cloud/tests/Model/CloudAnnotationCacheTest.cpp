/*
 * Checks how successive lists of cloud records change the live annotations and the PDF annotations
 * of one page. OnlineAnnotationLayer is tested alone for comparing two lists;
 * OnlineAnnotationCache is then fed whole lists through UpdateAnnotations, and the tests read both
 * the reported changes and what the page now shows. Each call replaces the list before it, so a
 * record left out counts as removed, and the outcome of a step depends on the steps before it in
 * the same test.
 */
#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlineAnnotationCache.h"
#include "Kv.Cloud/Model/OnlineAnnotationLayer.h"

#include "Model/CloudAnnotationFixture.h"

#include "KvTesting/Document/MemoryKinds.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud {
namespace cloud_annotation_cache_test {

namespace {

namespace Geo = Shared::Types::Geometry;
using Enumerations::CloudAnnotationType;
using Model::OnlineAnnotationCache;
using Model::OnlineAnnotationLayer;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;

// Keeps list order and repeats, so comparing the result checks both as well as the ids.
QStringList Ids(const QList<Data::AnnotationDto>& records)
{
    QStringList ids;
    for (const auto& record : records)
        ids.append(record.AnnotationId);
    return ids;
}

// A template because live cloud annotations and PDF annotations come in lists of different pointer
// types; it needs no more of an element than Id().
template <typename List>
QStringList ObjectIds(const List& annotations)
{
    QStringList ids;
    for (const auto& annotation : annotations)
        ids.append(annotation->Id());
    return ids;
}

class CloudAnnotationCacheTest : public Testing::CloudAnnotationFixture
{
protected:
    // The memory document inside the cloud wrapper, where PDF annotations can be placed without
    // going through the cache.
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> Pdf() const
    {
        return std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryDocument>(Document->InnerDocument());
    }

    // A PDF annotation of the page as read from the file.
    void SeedPdf(const QString& id, AnnotationType type = AnnotationType::Rectangle)
    {
        auto annotation = Kestrova::Testing::Document::CreateMemoryAnnotation(type);
        annotation->SetId(id);
        // The left edge at 10 is the starting point for the positions expected in the matrix test.
        annotation->SetBounds(Geo::Rectangle2D(10, 10, 50, 50));
        Pdf()->Seed(1, annotation);
    }

    // The qualified call runs MemoryPage's own search whatever CloudTestPage or its other base
    // declares, so the ids are those the PDF page holds at that moment.
    QStringList PdfIds() const
    {
        return ObjectIds(Page()->MemoryPage::SearchAnnotations(Shared::Document::AnnotationQuery()));
    }

    // The same page serves as the PDF page and as the page that owns the annotations, and "page-1"
    // is both its Id() and the PageId of the fixture's records. The version is read through a
    // callback that captures this, so the cache must not outlive the test object.
    std::unique_ptr<OnlineAnnotationCache> MakeCache(std::int32_t version = 3)
    {
        _version = version;
        return std::make_unique<OnlineAnnotationCache>(Page(), Document->Id(), QStringLiteral("page-1"), Page(),
                                                       [this] { return _version; });
    }

    // The edit time is constant, so two calls with the same arguments give records with equal
    // content. The change tests rely on that to repeat a record unchanged.
    static Dto Rectangle(const QString& id, float zOrder = 0, std::int32_t revision = 1)
    {
        auto record = Record(CloudAnnotationType::Rectangle, {Point(10, 10), Point(60, 40)});
        record.AnnotationId = id;
        record.ZOrder = zOrder;
        record.Revision = revision;
        record.LastEdited = QDateTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);
        return record;
    }

    // ReferenceId names the PDF annotation and AnnotationId the record itself. The type decides
    // whether the record shows that annotation or, as a dereference, hides it.
    static Dto Reference(const QString& id, const QString& pdfId, CloudAnnotationType type = CloudAnnotationType::DocumentReference)
    {
        auto record = Record(type);
        record.AnnotationId = id;
        record.ReferenceId = pdfId;
        return record;
    }

    std::int32_t _version = 3;
};

// The lists are pairs of id and revision. The three expected lists describe the second update
// only.
struct LayerCase
{
    const char* name;
    QList<std::pair<QString, int>> before;
    QList<std::pair<QString, int>> after;
    QStringList added;
    QStringList removed;
    QStringList modified;
};

// Sets nothing but id and revision, so any change the layer reports can come from those two alone.
QList<Data::AnnotationDto> Records(const QList<std::pair<QString, int>>& entries)
{
    QList<Data::AnnotationDto> records;
    for (const auto& [id, revision] : entries) {
        Data::AnnotationDto record;
        record.AnnotationId = id;
        record.Revision = revision;
        records.append(record);
    }
    return records;
}

} // namespace

TEST_F(CloudAnnotationCacheTest, LayerReportsChangesByIdAndRevision)
{
    // In the duplicates case "b" appears twice and "a" at revisions 2 and 5, yet each is reported
    // once. In the last case the old list holds "a" at 1 and at 9, and revision 2 counts as grown
    // because it is compared with the first of them; against 9 it would be no change.
    const QList<LayerCase> cases = {
        {"first list adds all", {}, {{"a", 1}, {"b", 1}}, {"a", "b"}, {}, {}},
        {"missing id is removed", {{"a", 1}, {"b", 1}}, {{"b", 1}}, {}, {"a"}, {}},
        {"grown revision is modified", {{"a", 1}}, {{"a", 2}}, {}, {}, {"a"}},
        {"same revision is nothing", {{"a", 3}}, {{"a", 3}}, {}, {}, {}},
        {"lower revision is nothing", {{"a", 3}}, {{"a", 2}}, {}, {}, {}},
        {"duplicates count once", {{"a", 1}}, {{"b", 1}, {"b", 1}, {"a", 2}, {"a", 5}}, {"b"}, {}, {"a"}},
        {"first old record decides", {{"a", 1}, {"a", 9}}, {{"a", 2}}, {}, {}, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineAnnotationLayer layer;
        // The first update only sets the state to compare with, so its result is ignored.
        layer.UpdateAnnotations(Records(c.before));
        const auto changes = layer.UpdateAnnotations(Records(c.after));
        EXPECT_EQ(Ids(changes.Added), c.added);
        EXPECT_EQ(Ids(changes.Removed), c.removed);
        EXPECT_EQ(Ids(changes.Modified), c.modified);
        // The layer stores the new list as given: repeats stay in it although the change report
        // counts them once.
        EXPECT_EQ(Ids(layer.Annotations()), Ids(Records(c.after)));
    }
}

TEST_F(CloudAnnotationCacheTest, RegularRecordsBecomeLiveObjectsInZOrder)
{
    auto cache = MakeCache();
    // Added follows the order of the list, while the live objects are sorted by ZOrder. "c" and
    // "b" share 5 and keep their list order, which gives a, c, b.
    auto changes = cache->UpdateAnnotations({Rectangle("c", 5), Rectangle("a", 1), Rectangle("b", 5)});
    EXPECT_EQ(ObjectIds(changes.Added), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(ObjectIds(cache->OnlineAnnotations()), (QStringList{"a", "c", "b"}));

    // Revision unchanged: neither added nor modified.
    changes = cache->UpdateAnnotations({Rectangle("c", 5), Rectangle("a", 1), Rectangle("b", 5)});
    EXPECT_TRUE(changes.Added.isEmpty());
    EXPECT_TRUE(changes.Modified.isEmpty());
    // The same revision edited elsewhere (a local edit the service refused) is
    // taken; only a new edit time with the same content is not.
    auto retimed = Rectangle("c", 5);
    retimed.LastEdited = retimed.LastEdited.addSecs(3);
    changes = cache->UpdateAnnotations({retimed, Rectangle("a", 1), Rectangle("b", 5)});
    EXPECT_TRUE(changes.Modified.isEmpty());
    auto other = Rectangle("c", 5);
    // The revision stays 1, but a later edit time together with a thickness of 9 instead of 2
    // counts as a modification.
    other.LastEdited = other.LastEdited.addSecs(5);
    other.StrokeThickness = 9;
    changes = cache->UpdateAnnotations({other, Rectangle("a", 1), Rectangle("b", 5)});
    EXPECT_EQ(ObjectIds(changes.Modified), QStringList{"c"});
    // Another client's edit made in the same millisecond as the refused one.
    auto sameMoment = other;
    // The copy keeps the edit time and the revision of the record before it, so the changed colour
    // alone must be noticed.
    sameMoment.StrokeColor = ColorComponents(1, 2, 3);
    changes = cache->UpdateAnnotations({sameMoment, Rectangle("a", 1), Rectangle("b", 5)});
    EXPECT_EQ(ObjectIds(changes.Modified), QStringList{"c"});
    auto reshaped = sameMoment;
    reshaped.InkVertices = std::make_shared<Geo::PathGeometry2D>(std::make_shared<Geo::PathFigure2D>(Geo::Point2D(1, 2)));
    changes = cache->UpdateAnnotations({reshaped, Rectangle("a", 1), Rectangle("b", 5)});
    EXPECT_EQ(ObjectIds(changes.Modified), QStringList{"c"});
    auto copied = reshaped;
    // A separate object with the same single point: shapes must be compared by content, since
    // comparing the pointers would report a change on every reload.
    copied.InkVertices = std::make_shared<Geo::PathGeometry2D>(std::make_shared<Geo::PathFigure2D>(Geo::Point2D(1, 2)));
    changes = cache->UpdateAnnotations({copied, Rectangle("a", 1), Rectangle("b", 5)});
    EXPECT_TRUE(changes.Modified.isEmpty()) << "the same shape read again";
    // Puts "c" back to the earlier record so that the next update differs in "a" and "b" alone.
    cache->UpdateAnnotations({other, Rectangle("a", 1), Rectangle("b", 5)});

    const auto before = cache->GetOnlineAnnotation("a");
    // "a" comes with revision 2 and moves from ZOrder 1 to 9, which puts it above "c" at 5, and
    // "b" is left out.
    changes = cache->UpdateAnnotations({other, Rectangle("a", 9, 2)});
    EXPECT_EQ(ObjectIds(changes.Modified), QStringList{"a"});
    EXPECT_EQ(ObjectIds(changes.Removed), QStringList{"b"});
    EXPECT_EQ(cache->GetOnlineAnnotation("a"), before) << "the live object is kept and given the new record";
    EXPECT_EQ(ObjectIds(cache->OnlineAnnotations()), (QStringList{"c", "a"}));
}

TEST_F(CloudAnnotationCacheTest, FlattenedRecordsAreWrittenIntoThePdfAndLeaveIt)
{
    auto cache = MakeCache();
    cache->UpdateAnnotations({Rectangle("a")});
    ASSERT_TRUE(cache->GetOnlineAnnotation("a"));

    // Flattening reaches the cache as a newer revision of the same id. The live object is reported
    // as removed, and a PDF annotation with that id takes its place on the page.
    auto flattened = Rectangle("a", 0, 2);
    flattened.IsFlattened = true;
    auto changes = cache->UpdateAnnotations({flattened});
    EXPECT_EQ(ObjectIds(changes.Removed), QStringList{"a"});
    EXPECT_FALSE(cache->GetOnlineAnnotation("a"));
    EXPECT_EQ(PdfIds(), QStringList{"a"});

    // An empty list also takes back what the cache wrote into the PDF.
    cache->UpdateAnnotations({});
    EXPECT_TRUE(PdfIds().isEmpty());

    // Flattened again and removed again: only the new entry goes.
    SeedPdf("other");
    cache->UpdateAnnotations({flattened});
    cache->UpdateAnnotations({});
    EXPECT_EQ(PdfIds(), QStringList{"other"});
}

TEST_F(CloudAnnotationCacheTest, PdfAnnotationsArePlacedByReferenceAndDereferenceRecords)
{
    struct Case
    {
        const char* name;
        std::int32_t version;
        QList<Dto> first;
        QStringList shownAfterFirst;
        QList<Dto> second;
        QStringList shownAfterSecond;
    };
    // Under version 1 the PDF annotation shows only while a reference names it. Under version 2 it
    // shows unless a dereference names it, and a reference wins when both are present. The second
    // list replaces the first, so an empty one withdraws the earlier records.
    const QList<Case> cases = {
        {"version 1 hides unreferenced, a reference puts it back", 1, {}, {}, {Reference("r", "p")}, {"p"}},
        {"version 2 keeps unreferenced", 2, {}, {"p"}, {}, {"p"}},
        {"a dereference hides, its removal puts back", 2, {Reference("d", "p", CloudAnnotationType::DocumentDereference)}, {},
         {}, {"p"}},
        {"a later dereference hides", 2, {}, {"p"}, {Reference("d", "p", CloudAnnotationType::DocumentDereference)}, {}},
        {"a reference beats a dereference of the same", 2,
         {Reference("r", "p"), Reference("d", "p", CloudAnnotationType::DocumentDereference)}, {"p"}, {}, {"p"}},
        {"version 1 hides when its reference goes", 1, {Reference("r", "p")}, {"p"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once for the whole test, but each case needs a page untouched
        // by the one before. Tearing down first detaches the log before it is attached again, and
        // the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // Seeded before the first update, so the cache finds the annotation when it first decides
        // what to show.
        SeedPdf("p");
        auto cache = MakeCache(c.version);
        cache->UpdateAnnotations(c.first);
        EXPECT_EQ(PdfIds(), c.shownAfterFirst);
        cache->UpdateAnnotations(c.second);
        EXPECT_EQ(PdfIds(), c.shownAfterSecond);
    }
}

TEST_F(CloudAnnotationCacheTest, ReferenceMatrixMovesThePdfAnnotationAndBack)
{
    SeedPdf("p");
    auto cache = MakeCache(2);
    auto moved = Reference("r", "p");
    // M31 is the horizontal translation, so the left edge goes from 10 to 110.
    moved.Matrix.M31 = 100;
    cache->UpdateAnnotations({moved});
    // Searches again on each call, so the checks don't depend on the cache keeping the same
    // object. value(0) gives a null pointer for an empty list, which the ASSERT below catches.
    const auto shown = [&] { return Page()->MemoryPage::SearchAnnotations(Shared::Document::AnnotationQuery()).value(0); };
    ASSERT_TRUE(shown());
    EXPECT_DOUBLE_EQ(shown()->Bounds().MinX(), 110);

    auto further = moved;
    further.Revision = 2;
    // The new matrix replaces the old one and isn't added to it: 10 + 200 = 210, not 310.
    further.Matrix.M31 = 200;
    auto changes = cache->UpdateAnnotations({further});
    // The change names the PDF annotation "p", not the record "r".
    EXPECT_EQ(ObjectIds(changes.Modified), QStringList{"p"});
    EXPECT_DOUBLE_EQ(shown()->Bounds().MinX(), 210);

    // Under version 2 the annotation stays visible without its reference, so losing it is reported
    // as a modification and the shift is undone.
    changes = cache->UpdateAnnotations({});
    EXPECT_EQ(ObjectIds(changes.Modified), QStringList{"p"});
    EXPECT_DOUBLE_EQ(shown()->Bounds().MinX(), 10) << "back where the PDF has it";

    // A reference arriving after the first list is placed once.
    changes = cache->UpdateAnnotations({moved});
    EXPECT_EQ(ObjectIds(changes.Modified), QStringList{"p"});
    // 110 shows a single shift; placing the annotation twice would give 210.
    EXPECT_DOUBLE_EQ(shown()->Bounds().MinX(), 110);
}

TEST_F(CloudAnnotationCacheTest, LookUpsAndSearchableAnnotations)
{
    SeedPdf("p");
    // Seeded to be left out of the search results: "snap" because of its type, and "flat" because
    // the reference naming it is flattened.
    SeedPdf("snap", AnnotationType::Snapshot);
    SeedPdf("flat");
    auto cache = MakeCache(2);
    EXPECT_TRUE(cache->GetSearchableAnnotations().isEmpty()) << "nothing before the first list";

    auto grouped = Rectangle("g1", 2);
    grouped.GroupId = "G";
    auto grouped2 = Rectangle("g2", 3);
    grouped2.GroupId = "G";
    auto flattenedReference = Reference("fr", "flat");
    flattenedReference.IsFlattened = true;
    auto flattened = Rectangle("f", 4);
    flattened.IsFlattened = true;
    cache->UpdateAnnotations({Rectangle("a", 1), grouped, grouped2, Reference("r", "p"), flattenedReference, flattened});

    // Live annotations come first in ZOrder, then the PDF annotation. The flattened record "f" is
    // missing as well.
    EXPECT_EQ(ObjectIds(cache->GetSearchableAnnotations()), (QStringList{"a", "g1", "g2", "p"}));
    ASSERT_TRUE(cache->GetAnnotation("p"));
    EXPECT_EQ(cache->GetAnnotation("p")->AnnotationId, "r") << "found by the id of the PDF annotation it names";
    EXPECT_FALSE(cache->GetAnnotation("missing"));
    EXPECT_EQ(cache->GetAnnotationGroupMemberIds("g2"), (QStringList{"g1", "g2"}));
    // The ids are those of records, so the reference appears as "r" and not as "p", and flattened
    // records are included.
    EXPECT_EQ(cache->GetAnnotationGroupMemberIds("a"), (QStringList{"a", "r", "fr", "f"})) << "no group matches no group";
    EXPECT_TRUE(cache->GetAnnotationGroupMemberIds("missing").isEmpty());
    EXPECT_TRUE(cache->HasAnnotations());
    // Being flattened takes "f" out of the regular records, but "fr" stays among the references.
    EXPECT_EQ(Ids(cache->RegularAnnotations()), (QStringList{"a", "g1", "g2"}));
    EXPECT_EQ(Ids(cache->ReferenceAnnotations()), (QStringList{"r", "fr"}));
}

TEST_F(CloudAnnotationCacheTest, InvalidRecordsAreDroppedAndArgumentsChecked)
{
    auto cache = MakeCache();
    auto broken = Rectangle("broken");
    // A rectangle without vertices can't be placed. It is dropped on its own, and the valid record
    // in the same list is still taken.
    broken.Vertices.clear();
    cache->UpdateAnnotations({broken, Rectangle("a")});
    EXPECT_EQ(Ids(cache->AllAnnotations()), QStringList{"a"});

    // The parameter name is checked too, which EXPECT_THROW can't do. FAIL is reached only when
    // the constructor returns normally.
    try {
        OnlineAnnotationCache(std::shared_ptr<Shared::Document::IPage>(), "d", "p", Page(), {});
        FAIL() << "a missing PDF page is refused";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "pdfPage");
    }
    // EXPECT_THROW also accepts types derived from ArgumentException.
    EXPECT_THROW(OnlineAnnotationCache(Page(), "d", "p", std::weak_ptr<Shared::Document::IPage>(), {}),
                 Shared::Diagnostics::ArgumentException);
}

} // namespace cloud_annotation_cache_test
} // namespace Kestrova::Cloud
