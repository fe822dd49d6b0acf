// Editing an engine document: records placed as annotations and taken off
// again, moves, transforms, record updates, groups, clearing and
// flattening, each call notifying once after its scope.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/ElementMoveRequest.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QProcess>

#include <functional>

namespace {

using namespace SdkTest;
namespace Data = Kestrova::Shared::Document::Data;
namespace Doc = Kestrova::Shared::Document;
using Kestrova::Sdk::SdkAnnotationBase;
using Kestrova::Sdk::SdkDictionary;
using Kestrova::Sdk::SdkDocument;
using Kestrova::Sdk::SdkMarkupBase;
using Kestrova::Sdk::SdkPage;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Proportion;
using Kestrova::Shared::Types::Numerics::UFloat;

using ElementList = QList<std::shared_ptr<Doc::Elements::IDocumentElement>>;
using RecordList = QList<std::shared_ptr<Data::DataPageElementBase>>;

// Gives the body of a square annotation, 10 by 10 units, with its left edge at x: the default
// yields the rectangle [10 10 20 20]. The name lands in NM, where the helpers below read it back.
// It is put into a PDF literal string without escaping, so use plain names without parentheses or
// backslashes.
std::string Square(const std::string& name, int x = 10)
{
    return "<< /Type /Annot /Subtype /Square /NM (" + name + ") /Rect [" + std::to_string(x) + " 10 " +
           std::to_string(x + 10) + " 20] >>";
}

// Builds a two-page file: the first page carries the given annotations, the second a single square
// named p2. Objects are numbered from 1, so object n sits at objects[n - 1]: catalog 1, page tree
// 2, pages 3 and 4. The page bodies start empty because they have to name annotation numbers that
// are not known yet.
std::string TwoPages(const std::vector<std::string>& first = {})
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", "", ""};
    std::string annots;
    for (const std::string& body : first) {
        // Append first, then read the size: the size after the push is the number of the object
        // just added. The first body becomes object 5 and is referenced as "5 0 R".
        objects.push_back(body);
        annots += std::to_string(objects.size()) + " 0 R ";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    objects.push_back(Square("p2"));
    // The square p2 was pushed last, so the size is its number: 5 when the first page has no
    // annotations, 6 when it has one.
    objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + std::to_string(objects.size()) +
                 " 0 R] >>";
    return kit_test::pdf_of_objects(objects);
}

// Makes a complete ink record in memory; the document knows nothing of it until it goes through
// AddElements. The id is the name the tests later find under NM and Id. With the default index of
// -1, records added to an empty page keep the order in which they were passed.
std::shared_ptr<Data::DataPath> Ink(const std::shared_ptr<Doc::IPage>& page, const QString& id, int index = -1)
{
    auto ink = std::make_shared<Data::DataPath>();
    ink->SetPage(page);
    ink->SetId(id);
    ink->SetIndex(index);
    ink->SetBounds(Rectangle2D(100, 100, 300, 250));
    ink->SetAuthor(QStringLiteral("Ann"));
    ink->SetOpacity(Proportion(1.0));
    // Two crossing strokes, from corner to corner of the bounds; they meet at (200, 175).
    ink->SetInkPaths(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(
        QStringLiteral("M 100 100 L 300 250 M 100 250 L 300 100")));
    ink->SetStrokeThickness(UFloat(6.0f));
    ink->SetStrokeColor(ColorComponents(0, 0, 255, 255));
    // The appearance is a filled box with the same corners as the bounds, so a drawn page shows
    // solid blue across that area and not just the two strokes. The flattening test samples its
    // centre.
    auto path = std::make_shared<Doc::Geometry::Elements::Path2D>();
    path->SetData(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(
        QStringLiteral("M 100 100 L 300 100 L 300 250 L 100 250 Z")));
    path->SetFill(ColorComponents(0, 0, 255, 255));
    ink->SetAppearance(std::make_shared<Data::DataAppearance>(Rectangle2D(100, 100, 300, 250), path));
    return ink;
}

// Reads the names straight from the Annots array of the engine's page object, past the annotation
// cache. Comparing the result with CacheNames shows whether the two agree. A page without an
// object or without Annots gives an empty list; the entries that exist have to be dictionaries.
std::vector<std::string> ArrayNames(const SdkPage& page)
{
    std::vector<std::string> names;
    const auto object = page.EnginePage()->GetObject();
    const auto annots = object ? object->GetArray(QStringLiteral("Annots")) : std::nullopt;
    if (annots)
        for (std::int32_t i = 0; i < annots->GetNumObjects(); ++i)
            names.push_back(annots->GetDictionary(i)->GetText(QStringLiteral("NM")).toStdString());
    return names;
}

// Lists the names as the cache has them and checks on the way that every annotation's stored index
// equals its position. After an insertion or removal in the middle, the indices behind it must
// have been renumbered for this to hold.
std::vector<std::string> CacheNames(SdkPage& page)
{
    std::vector<std::string> names;
    int i = 0;
    for (const auto& a : page.AnnotationCache()->Annotations()) {
        // An EXPECT and not an ASSERT: the function returns a value, which the asserting form does
        // not allow, and the names are still collected after a mismatch.
        EXPECT_EQ(a->Index(), i++) << a->Id().toStdString();
        names.push_back(a->Id().toStdString());
    }
    return names;
}

// Names in the order of the list, so tests can check the order in which a call returned its
// elements. Meant for lists of annotations, since the cast result is used directly.
std::vector<std::string> Names(const ElementList& elements)
{
    std::vector<std::string> names;
    for (const auto& e : elements)
        names.push_back(std::dynamic_pointer_cast<SdkAnnotationBase>(e)->Id().toStdString());
    return names;
}

class SdkEditing : public SdkAnnotationTest
{
protected:
    // Page numbers start at 1. The cast gives access to the engine page and the cache, which the
    // page interface does not need to offer.
    std::shared_ptr<SdkPage> PageOf(SdkDocument& document, std::uint32_t number)
    {
        return std::dynamic_pointer_cast<SdkPage>(document.GetPage(number));
    }
    // Returns the list by value. A test can hold it across a removal and still reach the removed
    // annotations at their old positions.
    QList<std::shared_ptr<SdkAnnotationBase>> All(SdkPage& page) { return page.AnnotationCache()->Annotations(); }
};

TEST_F(SdkEditing, RecordsArePlacedInIndexOrder)
{
    auto document = Open(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    // The records are passed as 3, 0, 1 and come back sorted by index. Index 3 lies past the end
    // once "zero" and "one" are in place, and that record simply goes last.
    const ElementList placed = document->AddElements({Ink(page, "three", 3), Ink(page, "zero", 0), Ink(page, "one", 1)});
    EXPECT_EQ(Names(placed), (std::vector<std::string>{"zero", "one", "three"}));
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"zero", "one", "three"}));
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
}

// Removal returns references from which a later AddElements restores the page. The list runs from
// the highest index down, so taking one annotation out never shifts those still to be removed.
TEST_F(SdkEditing, RemovalFromTheHighestIndexIsUndoneWithTheSameObjects)
{
    auto document = Open(PageWithAnnotations({Square("a"), Square("b"), Square("c"), Square("d")}));
    const auto page = FirstPage(*document);
    const auto all = All(*page);
    // Passed as a, b, c at positions 0, 1 and 2. They are taken out as 2, 1, 0, which is why the
    // first reference below is "c".
    const RecordList references = document->RemoveElements({all.at(0), all.at(1), all.at(2)});
    ASSERT_EQ(references.size(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<Data::DataPdfReference>(references.at(0))->Id(), "c");
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"d"}));
    EXPECT_EQ(CacheNames(*page), (std::vector<std::string>{"d"}));

    // The references go back in although they are listed in descending order. The three regain
    // positions 0 to 2 and "d", which had moved to the front, is last again.
    const ElementList back = document->AddElements(references);
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
    ASSERT_EQ(back.size(), 3);
    // Pointer equality: undo brings back the same wrapper object and not a new one for the same
    // dictionary. Code that kept the pointer across the removal can go on using it, and its page
    // is set again.
    EXPECT_EQ(All(*page).at(1), all.at(1));
    EXPECT_EQ(all.at(1)->Page(), std::static_pointer_cast<Doc::IPage>(page));
}

// Putting a removed annotation back is not an edit of it, so its modification date must survive
// the round trip.
TEST_F(SdkEditing, DeleteUndoKeepsTheModifiedDate)
{
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /NM (dated) /Rect [10 10 20 20] /M (D:20200102030405Z) >>"}));
    const auto page = FirstPage(*document);
    const auto before = All(*page).at(0)->DateModified();
    // Without this check, two missing dates would compare equal further down and the test would
    // pass without having read one.
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(before->date(), QDate(2020, 1, 2));

    const RecordList references = document->RemoveElements({All(*page).at(0)});
    document->AddElements(references);

    ASSERT_EQ(All(*page).size(), 1);
    EXPECT_EQ(All(*page).at(0)->DateModified(), before);
    // Compares the raw entry too. A date written anew in another notation could still parse to the
    // same moment.
    EXPECT_EQ(SdkDictionary(All(*page).at(0)->Dictionary()).get_string("M"),
              std::optional<std::string>("D:20200102030405Z"));
}

// Three records on two pages go in with one call. Expected are one event per page, one for the
// document and one modification, however many records each page received.
TEST_F(SdkEditing, OneCallNotifiesEachPageOnceTheDocumentOnceAndModifiesAfterTheScope)
{
    auto document = Open(TwoPages());
    const auto first = PageOf(*document, 1);
    const auto second = PageOf(*document, 2);
    int pageEvents = 0, documentEvents = 0, modified = 0;
    auto c1 = first->AnnotationsChanged.Subscribe([&](const auto&, const Doc::Elements::ElementChangeArgs& args) {
        ++pageEvents;
        // The first page gets "a" and "c", which stand apart in the argument list; they still
        // arrive in a single event.
        EXPECT_EQ(args.Elements().size(), 2);
        // Listeners run after the write lock has been released, so the change is complete when
        // they hear of it.
        EXPECT_FALSE(document->IsWriteLockTaken());
    });
    auto c2 = second->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++pageEvents; });
    auto c3 = document->AnnotationsChanged.Subscribe([&](const auto& changes) {
        ++documentEvents;
        // One entry for each of the two pages touched.
        EXPECT_EQ(changes.AnnotationChangesByPage().size(), 2);
    });
    auto c4 = document->DocModified.Subscribe([&] { ++modified; });
    document->AddElements({Ink(first, "a"), Ink(second, "b"), Ink(first, "c")});
    EXPECT_EQ(pageEvents, 2);
    EXPECT_EQ(documentEvents, 1);
    EXPECT_EQ(modified, 1);
}

// Viewports go through the same add and remove calls as annotations but have their own page event.
// The annotation listeners of page and document stay silent, while the document still counts as
// modified.
TEST_F(SdkEditing, ViewportOnlyCallsTellThePageButNotTheDocumentsAnnotationListeners)
{
    auto document = Open(PageWithAnnotations({Square("a")}));
    const auto page = FirstPage(*document);
    int viewportEvents = 0, annotationEvents = 0, documentEvents = 0, modified = 0;
    auto c1 = page->ViewportsChanged.Subscribe([&](const auto&, const auto&) { ++viewportEvents; });
    auto c2 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++annotationEvents; });
    auto c3 = document->AnnotationsChanged.Subscribe([&](const auto&) { ++documentEvents; });
    auto c4 = document->DocModified.Subscribe([&] { ++modified; });
    auto record = std::make_shared<Data::DataViewport>();
    record->SetPage(page);
    record->SetBounds(Rectangle2D(0, 0, 300, 300));
    record->SetName(QStringLiteral("v"));
    record->SetId(QStringLiteral("v"));
    const ElementList added = document->AddElements({record});
    ASSERT_EQ(added.size(), 1);
    // The removal returns a record that AddElements accepts, just as with annotations. Add, remove
    // and add again are three calls, which gives the three viewport events and three modifications
    // expected below.
    const RecordList removed = document->RemoveElements(added);
    ASSERT_EQ(removed.size(), 1);
    document->AddElements(removed);
    EXPECT_EQ(viewportEvents, 3);
    EXPECT_EQ(annotationEvents, 0);
    EXPECT_EQ(documentEvents, 0);
    EXPECT_EQ(modified, 3);
    EXPECT_EQ(page->SearchViewports().size(), 1);
    // As with annotations, the viewport that returns is the very object that was added first.
    EXPECT_EQ(std::static_pointer_cast<Doc::Elements::IDocumentElement>(page->SearchViewports().at(0)), added.at(0));
}

// MoveElements returns the requests that undo it. Each case moves "a", checks both pages, applies
// the inverse and checks that the start is restored, so the cases do not depend on one another.
TEST_F(SdkEditing, MovesOnAPageAndAcrossPagesAreUndoneByTheirInverses)
{
    auto document = Open(TwoPages());
    const auto first = PageOf(*document, 1);
    const auto second = PageOf(*document, 2);
    document->AddElements({Ink(first, "a"), Ink(first, "b")});
    // The same pointer is used before and after every move, also when the annotation changes
    // pages; a move must therefore keep the wrapper object.
    const auto a = All(*first).at(0);
    const Rectangle2D start = a->Bounds();

    // One move and the names expected on both pages after it. The offset is relative to the
    // position before the move.
    struct Case {
        std::uint32_t page;
        Point2D offset;
        float index;
        std::vector<std::string> firstNames, secondNames;
    };
    // The index is the place in the target page's list after the annotation has left its old one.
    // On page 1, [a, b] with target 1 becomes [b, a]. In the second case 2 is past the single
    // entry "p2", so "a" goes last.
    const std::vector<Case> cases = {
        {1, Point2D(10, 0), 1, {"b", "a"}, {"p2"}},
        // A fractional target index is cut to its whole part.
        {2, Point2D(0, 5), 2.7f, {"b"}, {"p2", "a"}},
    };
    for (const Case& c : cases) {
        const auto inverse = document->MoveElements({Doc::Elements::ElementMoveRequest(a, c.page, c.offset, c.index)});
        ASSERT_EQ(inverse.size(), 1);
        EXPECT_EQ(ArrayNames(*first), c.firstNames);
        EXPECT_EQ(ArrayNames(*second), c.secondNames);
        EXPECT_EQ(CacheNames(*first), c.firstNames);
        EXPECT_NEAR(a->Bounds().MinX(), start.MinX() + c.offset.X(), 0.01);
        EXPECT_NEAR(a->Bounds().MinY(), start.MinY() + c.offset.Y(), 0.01);
        // The inverse leads to the page the annotation came from, which is page 1 in both cases,
        // and not to the page just moved to.
        EXPECT_EQ(inverse.at(0).TargetPage(), 1u);
        document->MoveElements(inverse);
        EXPECT_EQ(ArrayNames(*first), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(ArrayNames(*second), (std::vector<std::string>{"p2"}));
        EXPECT_NEAR(a->Bounds().MinX(), start.MinX(), 0.01);
        EXPECT_NEAR(a->Bounds().MinY(), start.MinY(), 0.01);
    }
    // Requests for pages outside the document change nothing.
    EXPECT_TRUE(document->MoveElements({Doc::Elements::ElementMoveRequest(a, 9, Point2D(1, 1), 0)}).isEmpty());
}

TEST_F(SdkEditing, TransformMovesTheBoundsAndTheInverseBringsThemBack)
{
    auto document = Open(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    const auto ink = document->AddElements({Ink(page, "ink")}).at(0);
    const Rectangle2D start = ink->Bounds();
    // A translation by (20, -10) shifts the lower left corner from (x, y) to (x + 20, y - 10). The
    // bounds are read again from the same element, not from a returned copy.
    document->TransformElements({ink}, Matrix2D::CreateTranslation(Point2D(20, -10)));
    EXPECT_NEAR(ink->Bounds().MinX(), start.MinX() + 20, 0.01);
    EXPECT_NEAR(ink->Bounds().MinY(), start.MinY() - 10, 0.01);
    // The way back is made by hand here, with both signs turned round. The tolerance leaves room
    // for rounding in the stored numbers.
    document->TransformElements({ink}, Matrix2D::CreateTranslation(Point2D(-20, 10)));
    EXPECT_NEAR(ink->Bounds().MinX(), start.MinX(), 0.01);
}

// A list update is not all or nothing. The good record is written first, then the bad one throws;
// the change already made is still announced, once to the page and once as a modification.
TEST_F(SdkEditing, AnUpdateOfAnUnsupportedKindFailsAfterReportingWhatWasWritten)
{
    struct Case {
        // A factory and not a record, so each case gets a fresh one to attach to its own document.
        std::function<std::shared_ptr<Data::DataAnnotationBase>()> bad;
        QString message;
    };
    // The two kinds fail with different messages: a link record tied to a square finds its
    // annotation unsupported, and a rich media record has no type available.
    const Case cases[] = {
        {[] { return std::make_shared<Data::DataLink>(); }, QStringLiteral("The associated annotation is not supported.")},
        {[] { return std::make_shared<Data::DataRichMedia>(); }, QStringLiteral("Type is not available.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        auto document = Open(PageWithAnnotations({Square("a")}));
        const auto page = FirstPage(*document);
        const auto square = All(*page).at(0);
        auto good = std::make_shared<Data::DataRectangle>();
        good->SetPage(page);
        good->SetIndex(0);
        good->SetBounds(Rectangle2D(10, 10, 50, 50));
        good->SetStrokeColor(ColorComponents(255, 0, 0));
        // This tie tells Update which existing annotation the record is for.
        good->SetAssociatedAnnotation(square);
        // An empty appearance on an annotation without one changes only
        // the entries: nothing to set a matrix on.
        good->SetAppearance(std::make_shared<Data::DataAppearance>());
        auto bad = c.bad();
        // The bad record points at the same square. The subtype check at the end shows that it did
        // not turn the annotation into another kind.
        bad->SetAssociatedAnnotation(square);
        int pageEvents = 0, modified = 0;
        auto c1 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++pageEvents; });
        auto c2 = document->DocModified.Subscribe([&] { ++modified; });
        // A try block instead of EXPECT_THROW, because the message has to be examined. The
        // explicit failure after the call catches the case where nothing is thrown.
        try {
            document->Update(QList<std::shared_ptr<Data::DataAnnotationBase>>{good, bad});
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(c.message)) << error.what();
        }
        // The event counts are read after the exception has left Update, so the notification is
        // sent on the failing path as well.
        EXPECT_EQ(pageEvents, 1);
        EXPECT_EQ(modified, 1);
        EXPECT_EQ(SdkDictionary(square->Dictionary()).get_name("Subtype"), "Square");
    }
}

// A link in the list does not make the whole call fail. It is left out with a log entry, and the
// elements on either side of it still form a group.
TEST_F(SdkEditing, GroupingSkipsLinksAndLogsThem)
{
    auto document = Open(PageWithAnnotations({Square("a"), Square("b"),
                                              "<< /Type /Annot /Subtype /Link /NM (l) /Rect [0 0 5 5] >>"}));
    const auto all = All(*FirstPage(*document));
    const auto a = std::dynamic_pointer_cast<SdkMarkupBase>(all.at(0));
    const auto b = std::dynamic_pointer_cast<SdkMarkupBase>(all.at(1));
    // The link also casts to the markup base class, so the C++ type alone does not tell that it
    // cannot be grouped.
    const auto link = std::dynamic_pointer_cast<SdkMarkupBase>(all.at(2));
    ASSERT_TRUE(a && b && link);
    document->GroupElements({a, link, b});
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{"a", "b"}));
    EXPECT_FALSE(link->IsInGroup());
    EXPECT_TRUE(Logged(QStringLiteral("Skipped an element that cannot be grouped")));
}

// The primary member is decided by position on the page and not by the order of the arguments. The
// other member names the primary by id, so replacing the ids must update that link too.
TEST_F(SdkEditing, GroupingMakesTheLowestIndexPrimaryAndNewIdsKeepTheGroup)
{
    auto document = Open(PageWithAnnotations({Square("a"), Square("b"), Square("c")}));
    const auto page = FirstPage(*document);
    const auto all = All(*page);
    const auto c = std::dynamic_pointer_cast<SdkMarkupBase>(all.at(2));
    const auto a = std::dynamic_pointer_cast<SdkMarkupBase>(all.at(0));
    // "c" at index 2 is passed first and "a" at index 0 second; "a" still becomes primary and is
    // listed first. "b", which lies between them, stays outside the group.
    document->GroupElements({c, a});
    EXPECT_TRUE(a->IsInGroup());
    EXPECT_EQ(c->PrimaryGroupMemberId(), "a");
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{"a", "c"}));
    EXPECT_EQ(page->GetGroupMembers(c).size(), 2);

    document->CleanUpAnnotationIds();
    EXPECT_NE(a->Id(), "a");
    // "c" has to follow the new id of "a". If it kept the old one it would refer to an annotation
    // that no longer exists under that name, and the group would fall apart.
    EXPECT_EQ(c->PrimaryGroupMemberId(), a->Id());
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{a->Id(), c->Id()}));

    document->UngroupElements({a, c});
    EXPECT_FALSE(a->IsInGroup());
    EXPECT_FALSE(c->IsInGroup());
}

TEST_F(SdkEditing, ClearingSkipsPagesOutsideTheDocumentAndUndoPutsThemBack)
{
    auto document = Open(TwoPages({Square("a")}));
    const auto second = PageOf(*document, 2);
    ASSERT_EQ(ArrayNames(*second), (std::vector<std::string>{"p2"}));
    // Page 99 does not exist and is passed over without an error. The one reference returned is
    // for "p2", and the first page, which was not named, keeps its "a".
    const RecordList references = document->ClearAnnotations({2, 99});
    ASSERT_EQ(references.size(), 1);
    EXPECT_TRUE(ArrayNames(*second).empty());
    EXPECT_EQ(ArrayNames(*PageOf(*document, 1)), (std::vector<std::string>{"a"}));
    // The references from clearing are of the same kind as those from a removal, so the same call
    // undoes both.
    document->AddElements(references);
    EXPECT_EQ(ArrayNames(*second), (std::vector<std::string>{"p2"}));
}

// Flattening draws the appearance into the page content and takes the annotation away. The test
// checks both halves: the names are gone, and the saved page still shows the box.
TEST_F(SdkEditing, FlattenedAppearancesAreDrawnAndGoneFromAnnots)
{
    auto document = Open(PageWithAnnotations({}), "flatten.pdf");
    const auto page = FirstPage(*document);
    document->AddElements({Ink(page, "ink")});
    // Page 99 is outside the document and is ignored, as in the clearing test.
    document->FlattenAnnotations(QSet<std::uint32_t>{1, 99}, false);
    EXPECT_TRUE(ArrayNames(*page).empty());
    EXPECT_EQ(page->GetAnnotationCount(), 0);
    Wait(document->Save(Doc::SaveOptions::None, false, {}));
    const QString path = PathOf("flatten.pdf");
    ExpectQpdfClean(path);
    if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v mutool >/dev/null")}) != 0)
        GTEST_SKIP() << "mutool missing";
    const QString png = PathOf("flatten.png");
    // 72 dots per inch again gives one pixel per point, so the 792-point page is 792 rows high.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mutool"),
                                {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("72"),
                                 QStringLiteral("-o"), png, path, QStringLiteral("1")}),
              0);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The ink's blue box is drawn into the page; the far corner stays white.
    EXPECT_GT(qBlue(image.pixel(200, 792 - 175)), 150);
    // The box spans 100 to 300 across and 100 to 250 up, so its centre is (200, 175). Counted from
    // the top that is row 792 - 175 = 617. Bounds on the channels, and not an exact colour, allow
    // for the renderer's conversion.
    EXPECT_LT(qRed(image.pixel(200, 792 - 175)), 100);
    // The mask drops the alpha byte: an opaque white pixel 0xFFFFFFFF becomes 0xFFFFFF. Row 50 is
    // page height 742, well above the box.
    EXPECT_EQ(image.pixel(550, 50) & 0xFFFFFF, 0xFFFFFFu);
}

// The whole way of an ink at the document level, without the data editor: add, remove, add again
// from the references, save, and read from disk.
TEST_F(SdkEditing, AnAddedInkIsUndoneRedoneSavedAndReadAgain)
{
    auto document = Open(PageWithAnnotations({}), "road.pdf");
    const auto page = FirstPage(*document);
    const ElementList added = document->AddElements({Ink(page, "stroke")});
    ASSERT_EQ(added.size(), 1);
    const RecordList undo = document->RemoveElements(added);
    EXPECT_TRUE(ArrayNames(*page).empty());
    const ElementList redone = document->AddElements(undo);
    ASSERT_EQ(redone.size(), 1);
    // Redo yields the object of the first add, so the references returned by the removal carry on
    // the identity of the annotation.
    EXPECT_EQ(redone.at(0), added.at(0));
    Wait(document->Save(Doc::SaveOptions::None, false, {}));
    document->Dispose();
    const QString path = PathOf("road.pdf");
    ExpectQpdfClean(path);
    auto reopened = OpenFile(path);
    reopened->Initialize();
    const auto annotations = reopened->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations.at(0)->Type(), Doc::Annotations::AnnotationType::Path);
    // The id given to the record was written to the file and read back, and with it the type just
    // above.
    EXPECT_EQ(std::dynamic_pointer_cast<SdkAnnotationBase>(annotations.at(0))->Id(), "stroke");
}

} // namespace

namespace {

using namespace SdkTest;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Point2D;

class SdkBoxKinds : public SdkAnnotationTest
{
};

// A shape is hit where it is painted: on its border, and inside only when it has a fill. With
// neither a border width nor a fill it cannot be hit.
TEST_F(SdkBoxKinds, AHollowRectangleIsHitOnItsBorderOnly)
{
    // In order: a border of 4 without fill, the same border with a green interior (IC), and a
    // border of 0 without fill.
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /Rect [100 100 200 200] /BS << /W 4 >> >>",
         "<< /Type /Annot /Subtype /Square /Rect [300 300 400 400] /IC [0 1 0] /BS << /W 4 >> >>",
         "<< /Type /Annot /Subtype /Square /Rect [500 500 600 600] /BS << /W 0 >> >>"}));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 3);
    ASSERT_EQ(all.at(0)->Type(), Kestrova::Shared::Document::Annotations::AnnotationType::Rectangle);
    struct Case {
        int annotation;
        Point2D point;
        bool hit;
    };
    // The border lies inside the rectangle: with the left edge at 100 and width 4, x = 101 is on
    // it, while x = 99 is already outside.
    const Case cases[] = {
        {0, Point2D(101, 150), true},  // 1 unit inside the edge: on the border
        {0, Point2D(150, 150), false}, // the hollow middle
        {0, Point2D(99, 150), false},  // outside
        {1, Point2D(350, 350), true},  // filled: the middle counts
        {2, Point2D(501, 550), false}, // border width 0 and no fill: nothing to hit
    };
    for (const Case& c : cases)
        EXPECT_EQ(all.at(c.annotation)->HitTest(c.point), c.hit) << c.annotation << " " << c.point.X();
    // A line across the hollow middle without reaching the border misses.
    EXPECT_FALSE(all.at(0)->HitTest(Line2D(Point2D(120, 150), Point2D(180, 150))));
    // This line starts left of the shape and ends in its hollow middle, so it has to cross the
    // left border near x = 100. Both ends miss on their own.
    EXPECT_TRUE(all.at(0)->HitTest(Line2D(Point2D(50, 150), Point2D(150, 150))));
}

// The dictionaries bring no appearance of their own, so the move cannot rely on an existing
// stream. Size has to stay the same and the written file has to pass the check.
TEST_F(SdkBoxKinds, MovedShapesKeepTheirSizeAndPassQpdf)
{
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /Square /NM (r) /Rect [100 100 200 150] >>",
                                              "<< /Type /Annot /Subtype /Circle /NM (e) /Rect [300 300 360 340] >>"}),
                         "boxes.pdf");
    const auto page = FirstPage(*document);
    const auto all = page->GetAllAnnotations();
    // A list of annotation pointers does not convert to a list of element pointers, even though
    // the pointers themselves do; hence the copy.
    QList<std::shared_ptr<Kestrova::Shared::Document::Elements::IDocumentElement>> elements;
    for (const auto& a : all)
        elements.append(a);
    document->TransformElements(elements, Kestrova::Shared::Types::Geometry::Matrix2D::CreateTranslation(Point2D(10, 0)));
    EXPECT_NEAR(all.at(0)->Bounds().MinX(), 110, 0.5);
    EXPECT_NEAR(all.at(0)->Bounds().Width(), 100, 0.5);
    // The circle gets a wider tolerance than the square: 310 is expected, and 308.5 to 311.5
    // passes.
    EXPECT_NEAR(all.at(1)->Bounds().MinX(), 310, 1.5);
    Wait(document->Save(Kestrova::Shared::Document::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("boxes.pdf"));
}

} // namespace

#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

namespace {

using namespace SdkTest;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
namespace Markup = Kestrova::Shared::Document::Markup;

class SdkLineKinds : public SdkAnnotationTest
{
};

// Points are replaced first and then everything is moved, so the final coordinates show that the
// transform works on the new points and not on those from the file.
TEST_F(SdkLineKinds, LinesAndPolygonsTakeNewPointsMoveAndSaveClean)
{
    auto document = Open(PageWithAnnotations(
                             {"<< /Type /Annot /Subtype /Line /NM (l) /L [100 100 200 150] /Rect [98 98 202 152] >>",
                              "<< /Type /Annot /Subtype /Polygon /NM (g) /Vertices [300 300 400 300 350 380] "
                              "/Rect [300 300 400 380] >>",
                              "<< /Type /Annot /Subtype /PolyLine /NM (p) /Rect [100 400 200 450] >>"}),
                         "lines.pdf");
    const auto all = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 3);
    const auto line = std::dynamic_pointer_cast<Markup::IDocumentLine>(all.at(0));
    const auto polygon = std::dynamic_pointer_cast<Markup::IDocumentPolygon>(all.at(1));
    const auto polyline = std::dynamic_pointer_cast<Markup::IDocumentPolyline>(all.at(2));
    ASSERT_TRUE(line && polygon && polyline);
    // A polyline without vertices reads none and still moves.
    EXPECT_TRUE(polyline->Vertices().isEmpty());

    // The new line leaves the old rectangle, [98 98 202 152], on the right: its end is now at x =
    // 250.
    document->ModifyLinePoints(line, Line2D(110, 110, 250, 120));
    EXPECT_EQ(line->Line(), Line2D(110, 110, 250, 120));
    document->ModifyShape(polygon, Kestrova::Shared::Types::Geometry::Polygon2D(
                                       std::vector<Point2D>{Point2D(300, 300), Point2D(420, 300), Point2D(360, 390)}));
    // Three points went in and three come back, so no closing point is added to the list.
    EXPECT_EQ(polygon->Shape().Points().size(), 3u);

    QList<std::shared_ptr<Kestrova::Shared::Document::Elements::IDocumentElement>> elements{all.at(0), all.at(1), all.at(2)};
    // The polyline without vertices goes through the same call as the other two, which shows that
    // an empty point list does not stop the move.
    document->TransformElements(elements, Matrix2D::CreateTranslation(Point2D(10, 0)));
    // The x of 110 set above plus the shift of 10; the polygon's first point goes from 300 to 310
    // in the same way.
    EXPECT_NEAR(line->Line().Point1().X(), 120, 0.01);
    EXPECT_NEAR(polygon->Shape().Points().front().X(), 310, 0.01);
    Wait(document->Save(Kestrova::Shared::Document::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("lines.pdf"));

    // Only engine lines are modified.
    EXPECT_THROW(document->ModifyLinePoints(nullptr, Line2D(0, 0, 1, 1)), std::exception);
}

} // namespace

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataLink.h"

namespace {

using namespace SdkTest;
namespace Doc = Kestrova::Shared::Document;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

class SdkLinks : public SdkAnnotationTest
{
};

// Reads seven links and checks type, address, validity and target together. A link stays valid if
// it has a web address or a target inside the document; otherwise it still loads but answers
// false, with no target.
TEST_F(SdkLinks, AddressesAreWebOnlyAndTargetsAnswerNoneWithoutADestination)
{
    auto link = [](const std::string& action) {
        return "<< /Type /Annot /Subtype /Link /Rect [10 10 50 30] " + action + " >>";
    };
    // Object 3 is the page itself, so the two destinations at the end of the list lead to page 1.
    auto document = Open(PageWithAnnotations({link("/A << /S /URI /URI (example.org/a) >>"),
                                              link("/A << /S /URI /URI (https://example.org/b) >>"),
                                              link("/A << /S /URI /URI (javascript:alert(1)) >>"),
                                              link("/A << /S /URI /URI (file:///etc/passwd) >>"),
                                              link(""),
                                              link("/Dest [3 0 R /FitR 100 200 50 300]"),
                                              link("/Dest [3 0 R /FitR 100 200 100 200]")}));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 7);
    struct Case {
        int index;
        Doc::Enumerations::LinkType type;
        QString uri;
        bool valid;
        // Empty means that there is no target page, as opposed to a number.
        std::optional<std::int32_t> target;
        Rectangle2D area;
    };
    using Doc::Enumerations::LinkType;
    // An address without a scheme is completed with http. Other schemes such as javascript or file
    // keep the link type Website but yield an empty address and an invalid link. A link with
    // neither action nor destination counts as a page link without a target.
    const Case cases[] = {
        {0, LinkType::Website, QStringLiteral("http://example.org/a"), true, std::nullopt, {}},
        {1, LinkType::Website, QStringLiteral("https://example.org/b"), true, std::nullopt, {}},
        {2, LinkType::Website, QString(), false, std::nullopt, {}},
        {3, LinkType::Website, QString(), false, std::nullopt, {}},
        {4, LinkType::Page, QString(), false, std::nullopt, {}},
        // The fit rectangle is normalised.
        {5, LinkType::AreaInDocument, QString(), true, 1, Rectangle2D(50, 200, 100, 300)},
        // A zero-size area is a page link.
        {6, LinkType::Page, QString(), true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto read = std::dynamic_pointer_cast<Doc::Annotations::IDocumentLink>(all.at(c.index));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->LinkType(), c.type);
        EXPECT_EQ(read->Uri().toString(), c.uri);
        // IsValid is asked on the engine's annotation class, so the element is cast a second time.
        EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(all.at(c.index))->IsValid(), c.valid);
        EXPECT_EQ(read->TargetPageNumber(), c.target);
        EXPECT_EQ(read->DestinationArea(), c.area);
        // The page object must exist exactly when there is a page number, so callers may test
        // either.
        EXPECT_EQ(read->TargetPage() != nullptr, c.target.has_value());
    }
}

// The link starts without an action. One update from a record gives it a web address and must
// count as one modification.
TEST_F(SdkLinks, AnUpdatedLinkGetsItsNewActionAndSavesClean)
{
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /Link /Rect [10 10 50 30] >>"}), "link.pdf");
    const auto link = std::dynamic_pointer_cast<Doc::Annotations::IDocumentLink>(FirstPage(*document)->GetAllAnnotations().at(0));
    ASSERT_TRUE(link);
    // The record is made from the link itself; the two setters below then change its kind and
    // address before it is applied.
    Doc::Data::DataLink data(link);
    data.SetLinkType(Doc::Enumerations::LinkType::Website);
    data.SetWebAddress(QStringLiteral("https://example.org/new"));
    int modified = 0;
    auto c = document->DocModified.Subscribe([&] { ++modified; });
    document->Update(link, data);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(link->Uri().toString(), "https://example.org/new");
    Wait(document->Save(Doc::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("link.pdf"));
}

} // namespace

#include "Kv.Document.Sdk/SdkMarkup/SdkTextReview.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"

namespace {

using namespace SdkTest;
namespace Data = Kestrova::Shared::Document::Data;
namespace Doc = Kestrova::Shared::Document;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::TextQuad2D;

class SdkTextMarks : public SdkAnnotationTest
{
protected:
    // For documents with a single annotation: takes the first one and exposes its engine class.
    // The page must have at least one.
    std::shared_ptr<Kestrova::Sdk::SdkAnnotationBase> Only(Kestrova::Sdk::SdkDocument& document)
    {
        return std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(FirstPage(document)->GetAllAnnotations().at(0));
    }
};

// A text mark needs its quads to be valid, since they say which text it covers; the rectangle
// alone is not enough. A note has no such need.
TEST_F(SdkTextMarks, KindsValidityAndNotesAsTheirClasses)
{
    struct Case {
        std::string dict;
        Doc::Annotations::AnnotationType type;
        bool valid;
    };
    // Eight numbers make one quad, given as top left, top right, bottom left, bottom right: (0,
    // 10), (10, 10), (0, 0), (10, 0).
    const Case cases[] = {
        {"<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] >>", Doc::Annotations::AnnotationType::TextHighlight, false},
        {"<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] /QuadPoints [0 10 10 10 0 0 10 0] >>",
         Doc::Annotations::AnnotationType::TextHighlight, true},
        {"<< /Type /Annot /Subtype /Underline /Rect [0 0 10 10] /QuadPoints [0 10 10 10 0 0 10 0] >>",
         Doc::Annotations::AnnotationType::TextUnderline, true},
        {"<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>", Doc::Annotations::AnnotationType::Note, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dict);
        auto document = Open(PageWithAnnotations({c.dict}));
        const auto mark = Only(*document);
        EXPECT_EQ(mark->Type(), c.type);
        EXPECT_EQ(mark->IsValid(), c.valid);
    }
}

// Updates are made on the annotations themselves here and not through the document, so the test
// has to take the write lock on its own.
TEST_F(SdkTextMarks, AnUnderlineTakesItsThicknessAndAHighlightRefusesAStrikeoutRecord)
{
    auto document = Open(PageWithAnnotations(
                             {"<< /Type /Annot /Subtype /Underline /Rect [100 100 200 120] "
                              "/QuadPoints [100 120 200 120 100 100 200 100] /C [0 0 1] >>",
                              "<< /Type /Annot /Subtype /Highlight /Rect [100 300 200 320] "
                              "/QuadPoints [100 320 200 320 100 300 200 300] /C [1 1 0] >>"}),
                         "marks.pdf");
    const auto all = FirstPage(*document)->GetAllAnnotations();
    const auto underline = std::dynamic_pointer_cast<Kestrova::Sdk::SdkTextUnderline>(all.at(0));
    const auto highlight = std::dynamic_pointer_cast<Kestrova::Sdk::SdkTextHighlight>(all.at(1));
    ASSERT_TRUE(underline && highlight);
    Data::DataTextUnderline record(underline, true);
    record.SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(2.0f));
    // The new region reaches from x = 100 to 250, beyond the old rectangle that ended at 200. The
    // check on the right edge further down shows that the bounds follow the regions.
    record.SetRegions(QList<TextQuad2D>{{Point2D(100, 150), Point2D(250, 150), Point2D(100, 130), Point2D(250, 130)}});
    record.SetPage(FirstPage(*document));
    record.SetIndex(0);
    {
        // The lock is held for this block only, so it is released before the results are read and
        // long before the document is saved.
        auto scope = document->GetWriteLock();
        underline->Update(record);
    }
    EXPECT_FLOAT_EQ(static_cast<float>(underline->StrokeThickness()), 2.0f);
    EXPECT_GE(underline->Bounds().MaxX(), 249);
    // The dictionary in the file has no AP entry, so an appearance found here was made after
    // loading.
    ASSERT_TRUE(underline->SdkAppearanceRef());

    Data::DataTextStrikeout wrong;
    {
        auto scope = document->GetWriteLock();
        // A strikeout record is refused by its class, before the missing contents of the record
        // could matter. The save below shows that the document is still usable after the
        // exception.
        EXPECT_THROW(highlight->Update(wrong), Kestrova::Shared::Diagnostics::InvalidCastException);
    }
    Wait(document->Save(Doc::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("marks.pdf"));
}

// The appearance is object 5: the single annotation is object 4, and the extra stream follows it.
// The note moves from x = 100 to 130 and keeps its width of 20.
TEST_F(SdkTextMarks, ANoteMovesByItsAppearance)
{
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /Text /Rect [100 100 120 120] /AP << /N 5 0 R >> >>"},
                                             {kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]",
                                                                      "0 0 20 20 re f")}));
    const auto note = Only(*document);
    document->TransformElements({note}, Kestrova::Shared::Types::Geometry::Matrix2D::CreateTranslation(Point2D(30, 0)));
    EXPECT_NEAR(note->Bounds().MinX(), 130, 0.5);
    EXPECT_NEAR(note->Bounds().Width(), 20, 0.5);
}

} // namespace

#include "Kv.Document.Sdk/SdkAnnotations/SdkWidgets.h"

namespace {

using namespace SdkTest;
namespace Doc = Kestrova::Shared::Document;

// One page whose widgets are also the form's fields.
std::string Form(const std::vector<std::string>& widgets)
{
    // Catalog, page tree and page take numbers 1 to 3. The first and third stay empty until the
    // widget numbers are known.
    std::vector<std::string> objects = {"", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
    std::string refs;
    for (const std::string& w : widgets) {
        // Widgets are numbered from 4 on. Each points back to its page, object 3, through P.
        objects.push_back("<< /Type /Annot /Subtype /Widget /P 3 0 R " + w + " >>");
        refs += std::to_string(objects.size()) + " 0 R ";
    }
    // Padding keeps the appearance stream below at number 9, whatever the number of widgets, so
    // that tests can write "9 0 R". This holds for up to five widgets, which fill 4 to 8; a sixth
    // would take the number 9 itself.
    while (objects.size() < 8)
        objects.push_back("<< >>");
    objects.push_back(kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 20 20 re f"));
    // The same references go into the form's fields and the page's Annots, so each dictionary
    // serves as field and widget in one.
    objects[0] = "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + refs + "] >> >>";
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + refs + "] >>";
    return kit_test::pdf_of_objects(objects);
}

class SdkWidgets : public SdkAnnotationTest
{
};

// Checks which wrapper each field type gets and what it answers for entries the file leaves out or
// gives out of range.
TEST_F(SdkWidgets, FieldsBecomeTheirWrappersWithTheirDefaults)
{
    // The flags are sums of bits: 4194305 is 4194304 (no spell check) plus 1 (read only), and
    // 65536 marks a push button.
    auto document = Open(Form({"/FT /Tx /T (name) /Rect [10 10 110 30] /MaxLen -1 /V (Ada)",
                               "/FT /Tx /T (locked) /Rect [10 40 110 60] /Ff 4194305",
                               "/FT /Ch /T (pick) /Rect [10 70 110 95] /Opt [(a) (b)] /V (b)",
                               "/FT /Btn /T (push) /Ff 65536 /Rect [10 100 60 120]",
                               "/FT /Sig /T (sign) /Rect [10 130 110 160]"}));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 5);
    const auto text = std::dynamic_pointer_cast<Kestrova::Sdk::SdkTextBox>(all.at(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Name(), "name");
    EXPECT_EQ(text->Text(), "Ada");
    // A negative MaxLen reads as 0.
    EXPECT_EQ(text->MaxLength(), 0u);
    // The fields name no font, so this is a fallback value: 12 for text boxes and, further down,
    // 10 for the combo box.
    EXPECT_DOUBLE_EQ(text->FontSize(), 12);
    EXPECT_TRUE(text->IsSpellChecked());
    const auto locked = std::dynamic_pointer_cast<Kestrova::Sdk::SdkTextBox>(all.at(1));
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->IsReadonly());
    EXPECT_FALSE(locked->IsSpellChecked());
    const auto combo = std::dynamic_pointer_cast<Kestrova::Sdk::SdkComboBox>(all.at(2));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->Options(), (QStringList{"a", "b"}));
    EXPECT_EQ(combo->Selected(), (QStringList{"b"}));
    EXPECT_DOUBLE_EQ(combo->FontSize(), 10);
    // A push button is still listed among the five annotations but has no type of its own.
    EXPECT_EQ(all.at(3)->Type(), Doc::Annotations::AnnotationType::Unknown);
    EXPECT_TRUE(std::dynamic_pointer_cast<Kestrova::Sdk::SdkSignature>(all.at(4)));
    // The file gives the field no background, so this colour is the default.
    EXPECT_EQ(text->Background(), Kestrova::Shared::Types::Color::ColorComponents(222, 228, 255, 255));
}

// Checking a box writes the name of its checked state and unchecking writes Off, both as the
// field's value and as the shown appearance state. Each update is announced to the page and
// counted as a modification, but not passed to the document's annotation listeners.
TEST_F(SdkWidgets, CheckBoxesAndRadioButtonsStoreTheirExportValueOrOff)
{
    // Both states share one stream. What matters is the key Yes, since that is the value expected
    // once the box is checked.
    const std::string ap = "/AP << /N << /Yes 9 0 R /Off 9 0 R >> >>";
    auto document = Open(Form({"/FT /Btn /T (agree) /Rect [10 10 30 30] /V /Off /AS /Off " + ap}), "form.pdf");
    const auto page = FirstPage(*document);
    const auto box = std::dynamic_pointer_cast<Kestrova::Sdk::SdkCheckBox>(page->GetAllAnnotations().at(0));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->IsChecked());
    int pageEvents = 0, documentEvents = 0, modified = 0;
    auto c1 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto& args) {
        ++pageEvents;
        // The one widget, as updated.
        EXPECT_EQ(args.Action(), Doc::Enumerations::PageElementAction::Update);
        ASSERT_EQ(args.Elements().size(), 1);
        EXPECT_EQ(args.Elements().front(), std::static_pointer_cast<Doc::Elements::IDocumentElement>(box));
    });
    auto c2 = document->AnnotationsChanged.Subscribe([&](const auto&) { ++documentEvents; });
    auto c3 = document->DocModified.Subscribe([&] { ++modified; });
    // Hit where the widget is, nowhere else.
    EXPECT_TRUE(box->HitTest(Point2D(20, 20)));
    EXPECT_FALSE(box->HitTest(Point2D(40, 40)));
    // The cast picks the overload for check boxes, which takes a plain bool; the export value is
    // not passed but found from the widget.
    document->Update(std::static_pointer_cast<Doc::Annotations::IDocumentWidgetCheckbox>(box), true);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(box->Field().GetValue(), "Yes");
    // The engine shows the checked appearance.
    EXPECT_EQ(SdkDictionary(box->Dictionary()).get_name("AS"), "Yes");
    document->Update(std::static_pointer_cast<Doc::Annotations::IDocumentWidgetCheckbox>(box), false);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(box->Field().GetValue(), "Off");
    EXPECT_EQ(SdkDictionary(box->Dictionary()).get_name("AS"), "Off");
    EXPECT_EQ(pageEvents, 2);
    // Value changes of a form field differ here from added or removed annotations, which do reach
    // these listeners.
    EXPECT_EQ(documentEvents, 0);
    EXPECT_EQ(modified, 2);
}

// Setting a value has to change more than the field's stored text: the content of the normal
// appearance stream is read and searched for the new string.
TEST_F(SdkWidgets, ATextValueIsDrawnIntoTheFieldsAppearance)
{
    auto document = Open(Form({"/FT /Tx /T (name) /Rect [10 10 210 40] /DA (/Helv 12 Tf 0 g) /V (Ada)"}), "text.pdf");
    const auto text =
        std::dynamic_pointer_cast<Kestrova::Sdk::SdkTextBox>(FirstPage(*document)->GetAllAnnotations().at(0));
    ASSERT_TRUE(text);
    // The field reaches from 10 to 40 in height, so y = 20 is inside and y = 50 is above it.
    EXPECT_TRUE(text->HitTest(Point2D(100, 20)));
    EXPECT_FALSE(text->HitTest(Point2D(100, 50)));
    document->Update(std::static_pointer_cast<Doc::Annotations::IDocumentWidgetTextBox>(text), QStringLiteral("Bob"));
    EXPECT_EQ(text->Text(), "Bob");
    // Follows the path AP, then N, on the widget's dictionary. The file has no AP entry, so the
    // stream exists only if it has been built since loading.
    const auto ap = text->Dictionary().GetDictionary(QStringLiteral("AP"));
    ASSERT_TRUE(ap);
    const auto normal = ap->GetStream(QStringLiteral("N"));
    ASSERT_TRUE(normal);
    // The buffer is given the size of the stream beforehand and is then filled from offset 0.
    QByteArray bytes(normal->GetSize(), '\0');
    ASSERT_TRUE(normal->Read(0, bytes));
    // "Bob", shown as a literal or a hexadecimal string.
    EXPECT_TRUE(bytes.contains("(Bob)") || bytes.contains("<426F62>")) << bytes.toStdString();
    Wait(document->Save(Doc::SaveOptions::None, false, {}));
    ExpectQpdfClean(PathOf("text.pdf"));
}

} // namespace
