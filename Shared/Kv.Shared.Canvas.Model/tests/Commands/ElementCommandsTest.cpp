/*
 * Runs the element commands on a small in-memory document and checks what they leave behind. Most
 * commands go through one parameterised test: a case builds its command on a freshly seeded
 * fixture, and the test body compares document dumps around apply, undo, redo and a second undo.
 * Commands reach the document through the fixture's delegate, which also records the invalidated
 * pages and changed ids that the later tests read. Those later tests cover what a dump comparison
 * alone would miss: how often pages are reported, and which ids re-added annotations carry.
 */
#include "CommandTestSupport.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandAddElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandGroupAnnotations.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandModifyShape.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandMoveElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandMoveZIndexElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandRemoveElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandTransformElements.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandUpdateAnnotations.h"
#include "Kv.Shared.Canvas.Model/Commands/CommandUpdateElements.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/IPage.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace element_commands_test {

namespace {

namespace Doc = Shared::Document;
namespace Geo = Shared::Types::Geometry;
using namespace Commands;
using Doc::Annotations::AnnotationType;
using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;
using Kestrova::Testing::Document::MemoryLine;
using Kestrova::Testing::Document::MemoryPolygon;
using ElementPtr = std::shared_ptr<Doc::Elements::IDocumentElement>;
using RecordPtr = std::shared_ptr<Doc::Data::DataPageElementBase>;

// Five pages; page 1 holds a rectangle, an ellipse, a line and a polygon,
// page 2 another rectangle.
struct Fixture
{
    Fixture()
    {
        // Five copies of one rectangle, so these pages differ by number and content only, not by
        // size.
        QList<Geo::Rectangle2D> pages(5, Geo::Rectangle2D(0, 0, 612, 792));
        document = MemoryDocument::Create(pages);
        Seed(1, AnnotationType::Rectangle, "a", Geo::Rectangle2D(10, 10, 20, 20));
        Seed(1, AnnotationType::Ellipse, "b", Geo::Rectangle2D(30, 30, 40, 40));
        auto line = std::make_shared<MemoryLine>();
        line->SetLine(Geo::Line2D(50, 50, 60, 60));
        Seed(1, line, "l", Geo::Rectangle2D(50, 50, 60, 60));
        auto polygon = std::make_shared<MemoryPolygon>();
        polygon->SetShape(Geo::Polygon2D({{70, 70}, {80, 70}, {75, 80}}));
        Seed(1, polygon, "p", Geo::Rectangle2D(70, 70, 80, 80));
        Seed(2, AnnotationType::Rectangle, "c", Geo::Rectangle2D(10, 10, 20, 20));
        // Page 3 is the target of the move case below, so the moved ellipse arrives on a page that
        // already has content.
        Seed(3, AnnotationType::EraseContent, "e", Geo::Rectangle2D(1, 1, 2, 2));
        Seed(3, AnnotationType::Path, "ink", Geo::Rectangle2D(3, 3, 4, 4));
        // Comes after Create because the delegate takes the finished document pointer. Seeding
        // goes straight to the document and leaves no trace in the delegate's records.
        delegate = std::make_unique<TestDelegate>(document);
    }

    void Seed(std::uint32_t page, AnnotationType type, const QString& id, const Geo::Rectangle2D& bounds)
    {
        Seed(page, CreateMemoryAnnotation(type), id, bounds);
    }
    // The line and the polygon enter here because their geometry has to be set on the concrete
    // type first. Bounds and id are written before the document receives the annotation.
    void Seed(std::uint32_t page, const std::shared_ptr<Kestrova::Testing::Document::MemoryAnnotation>& live,
              const QString& id, const Geo::Rectangle2D& bounds)
    {
        live->SetBounds(bounds);
        live->SetId(id);
        document->Seed(page, live);
    }

    // Searches the pages in order and returns the first live annotation with this id, or null when
    // there is none. Tests also use the null result to prove that an annotation is gone.
    ElementPtr Get(const QString& id)
    {
        for (const auto& page : document->GetPages()) {
            for (const auto& annotation : page->GetAllAnnotations()) {
                if (annotation->Id() == id)
                    return annotation;
            }
        }
        return nullptr;
    }
    // Yields null both for an unknown id and for an annotation that is not a T.
    template <typename T>
    std::shared_ptr<T> Get(const QString& id)
    {
        return std::dynamic_pointer_cast<T>(Get(id));
    }
    // The id has to belong to a seeded annotation, since the lookup result is passed on without a
    // null check.
    std::shared_ptr<Doc::Data::DataAnnotationBase> RecordOf(const QString& id)
    {
        return Doc::Data::DataAnnotationBase::CreateFrom(Get<Doc::Annotations::IDocumentAnnotation>(id));
    }

    std::shared_ptr<MemoryDocument> document;
    // Commands are given this object by reference, so the fixture has to outlive every command
    // built on it.
    std::unique_ptr<TestDelegate> delegate;
};

struct UndoCase
{
    const char* name;
    // A factory rather than a ready command, because the elements it names exist only once the
    // test has built its own fixture.
    std::function<std::shared_ptr<IDocumentCommand>(Fixture&)> make;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const UndoCase& value, std::ostream* os)
{
    *os << value.name;
}

class UndoableElementCommands : public ::testing::TestWithParam<UndoCase>
{
};

TEST_P(UndoableElementCommands, UndoRestoresTheDocumentAndRedoRepeatsTheChange)
{
    Fixture fixture;
    const auto command = GetParam().make(fixture);
    ASSERT_TRUE(command->IsUndoable());
    // Taken after the factory has run, because a factory may prepare the document itself, as the
    // ungroup case does. That preparation then belongs to the state an undo must return to.
    const auto before = Dump(*fixture.document);

    command->Apply();
    const auto after = Dump(*fixture.document);
    // Without this check a command that changes nothing would pass all the comparisons that
    // follow.
    ASSERT_NE(after, before);

    command->ApplyInverse();
    EXPECT_EQ(Dump(*fixture.document), before);

    command->Apply();
    EXPECT_EQ(Dump(*fixture.document), after);

    // The second undo shows that the redo left the command with what it needs to go back again,
    // not just the first apply.
    command->ApplyInverse();
    EXPECT_EQ(Dump(*fixture.document), before);
}

// The last argument turns each case name into part of the test name, so names have to be unique
// and made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Elements, UndoableElementCommands,
    ::testing::Values(
        UndoCase{"AddElements",
                 [](Fixture& f) {
                     auto record = Doc::Data::DataPageElementBase::CreateCopy(f.Get("a"));
                     // Moves the copy to a spot where nothing is seeded; the original "a" stays at
                     // 10 to 20.
                     record->SetBounds(Geo::Rectangle2D(100, 100, 120, 120));
                     return std::make_shared<CommandAddElements>(*f.delegate, record);
                 }},
        UndoCase{"RemoveElementsListedTwice",
                 [](Fixture& f) {
                     // "a" is listed twice with "l" in between. Undo has to bring it back once and
                     // in its former place to match the first dump.
                     return std::make_shared<CommandRemoveElements>(*f.delegate,
                                                                    QList<ElementPtr>{f.Get("a"), f.Get("l"), f.Get("a")});
                 }},
        UndoCase{"RemoveAcrossPages",
                 [](Fixture& f) {
                     return std::make_shared<CommandRemoveElements>(*f.delegate, QList<ElementPtr>{f.Get("b"), f.Get("c")});
                 }},
        UndoCase{"TransformElements",
                 [](Fixture& f) {
                     // The elements lie on pages 1 and 2 with equal bounds. The shift takes
                     // corners (10, 10) and (20, 20) to (15, 18) and (25, 28).
                     return std::make_shared<CommandTransformElements>(*f.delegate, QList<ElementPtr>{f.Get("a"), f.Get("c")},
                                                                       Geo::Matrix2D::CreateTranslation(5, 8));
                 }},
        UndoCase{"MoveElementsToAnotherPage",
                 [](Fixture& f) {
                     return std::make_shared<CommandMoveElements>(*f.delegate, QList<ElementPtr>{f.Get("b")}, 3,
                                                                  Geo::Point2D(4, 6));
                 }},
        UndoCase{"MoveZIndexElements",
                 [](Fixture& f) {
                     return std::make_shared<CommandMoveZIndexElements>(
                         *f.delegate, QList<ElementMoveZIndexRequest>{{f.Get("a"), 3.0f}}, 1);
                 }},
        UndoCase{"GroupAnnotations",
                 [](Fixture& f) {
                     return std::make_shared<CommandGroupAnnotations>(
                         *f.delegate,
                         QList<std::shared_ptr<Doc::Markup::IDocumentMarkup>>{f.Get<Doc::Markup::IDocumentMarkup>("a"),
                                                                              f.Get<Doc::Markup::IDocumentMarkup>("b")},
                         true);
                 }},
        UndoCase{"UngroupAnnotations",
                 [](Fixture& f) {
                     const QList<std::shared_ptr<Doc::Markup::IDocumentMarkup>> markups{
                         f.Get<Doc::Markup::IDocumentMarkup>("a"), f.Get<Doc::Markup::IDocumentMarkup>("b")};
                     // Groups directly on the document, before the command exists, so the group is
                     // part of the starting state and ungrouping has something to change.
                     f.document->GroupElements(markups);
                     return std::make_shared<CommandUngroupAnnotations>(*f.delegate, markups);
                 }},
        UndoCase{"UpdateElements",
                 [](Fixture& f) {
                     auto record = Doc::Data::DataPageElementBase::CreateFrom(f.Get("a"), true);
                     record->SetBounds(Geo::Rectangle2D(200, 200, 260, 260));
                     return std::make_shared<CommandUpdateElements>(*f.delegate, QList<ElementPtr>{f.Get("a")},
                                                                    QList<RecordPtr>{record});
                 }},
        UndoCase{"UpdateAnnotationsTwiceForOneAnnotation",
                 [](Fixture& f) {
                     auto first = f.RecordOf("a");
                     first->SetBounds(Geo::Rectangle2D(200, 200, 260, 260));
                     // Both records are taken before either is applied. Undo must therefore end at
                     // the seeded bounds of 10 to 20, not at the 200 to 260 which the first record
                     // sets on the way to 300 to 360.
                     auto second = f.RecordOf("a");
                     second->SetBounds(Geo::Rectangle2D(300, 300, 360, 360));
                     return std::make_shared<CommandUpdateAnnotations>(
                         *f.delegate, QList<std::shared_ptr<Doc::Data::DataAnnotationBase>>{first, second});
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementCommandsTest, AMoveAcrossPagesInvalidatesBothPagesOnce)
{
    Fixture f;
    auto second = Doc::Data::DataPageElementBase::CreateCopy(f.Get("c"));
    // Added past the delegate, so its list of invalidated pages is still empty when the command
    // runs.
    f.document->AddElements({second});
    const auto elements = f.document->GetPage(2)->GetAllAnnotations();
    ASSERT_EQ(elements.size(), 2);
    CommandMoveElements command(*f.delegate, QList<ElementPtr>(elements.begin(), elements.end()), 5, {1, 1});

    command.Apply();

    ASSERT_EQ(f.delegate->invalidated.size(), 1);
    // Two elements leave page 2 for page 5, yet one notice naming each page once is expected, not
    // one notice per element.
    EXPECT_EQ(f.delegate->invalidated[0], (QList<std::uint32_t>{2, 5}));
    EXPECT_EQ(f.document->GetPage(5)->GetAnnotationCount(), 2);
}

TEST(ElementCommandsTest, OnALocalDocumentUndoAndRedoKeepIds)
{
    Fixture f;
    // The fixture leaves the online flag alone, so this is the local counterpart of the next test:
    // "a" returns under its own id and no id change is announced.
    CommandRemoveElements command(*f.delegate, {f.Get("a")});
    command.Apply();
    command.ApplyInverse();
    EXPECT_TRUE(f.Get("a"));
    EXPECT_TRUE(f.delegate->idChanges.isEmpty());
}

TEST(ElementCommandsTest, OnACloudDocumentReAddedAnnotationsGetNewAnnouncedIds)
{
    Fixture f;
    f.document->SetIsOnline(true);
    auto record = Doc::Data::DataPageElementBase::CreateCopy(f.Get("a"));
    // Read before the command runs, since the redo is expected to put the annotation back under
    // another id.
    const auto oldId = std::dynamic_pointer_cast<Doc::Data::DataAnnotationBase>(record)->Id();
    CommandAddElements command(*f.delegate, record);
    command.Apply();
    command.ApplyInverse();
    EXPECT_FALSE(f.Get(oldId));
    // The first apply uses the record's own id, and the undo only removes the annotation, so up to
    // here there is nothing to announce.
    EXPECT_TRUE(f.delegate->idChanges.isEmpty());

    command.Apply();

    ASSERT_EQ(f.delegate->idChanges.size(), 1);
    // The pair runs from old id to new id, which lets a listener replace the ids it holds.
    EXPECT_EQ(f.delegate->idChanges[0].first, oldId);
    const auto newId = f.delegate->idChanges[0].second;
    // A GUID has 32 hex digits and takes 36 characters with its hyphens, so the two checks
    // together ask for the form without hyphens.
    EXPECT_EQ(newId.size(), 32);
    EXPECT_FALSE(newId.contains(u'-'));
    ASSERT_TRUE(f.Get(newId));
    // After a redo the command must hand out the annotation now in the document, not the one that
    // the undo removed.
    EXPECT_EQ(command.NewElements().value(0), f.Get(newId));
}

} // namespace

} // namespace element_commands_test
} // namespace Kestrova::Shared::Canvas::Model::Testing
