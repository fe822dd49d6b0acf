/*
 * Plays pointer strokes into EraserTool over an in-memory document and checks which edits it asks
 * for. A test seeds annotations, builds the tool with MakeEraser, and sends a press, batches of
 * moves and a release, mostly through Stroke, which then waits for the commit. The tool's edits
 * land in the RecordingEditor owned by the current ErasePage, and the assertions read its lists.
 * Seeding comes after MakeDocument, which replaces document, page and editor together. Erase
 * passes and analytics run off the test thread, so shared records are locked or atomic.
 */
#include "ToolFakes.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace eraser_tool_test {

namespace {

using Document::Annotations::AnnotationType;
using Document::Annotations::IDocumentAnnotation;
using Document::Geometry::Elements::Path2D;
using Kestrova::Testing::Document::MemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;
using Kestrova::Testing::Document::MemoryPage;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Rectangle2D;

// The appearance of a seeded annotation: its paths in page units.
class FakeAppearance final : public Document::Elements::IDocumentAppearance
{
public:
    // Only the path list and the image count carry data; the other members return neutral values.
    // An image count above zero still comes with an empty GetImages list.
    FakeAppearance(QList<std::shared_ptr<Path2D>> paths, uint32_t images = 0) : paths(std::move(paths)), images(images) {}
    Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
    std::shared_ptr<Document::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<IDocumentAnnotation> Annotation() const override { return nullptr; }
    Types::Geometry::Matrix2D Matrix() const override { return {}; }
    uint32_t PathCount() const override { return uint32_t(paths.size()); }
    uint32_t ImageCount() const override { return images; }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Path2D>> GetPaths() const override { return paths; }
    QList<std::shared_ptr<Document::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Document::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Document::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

    QList<std::shared_ptr<Path2D>> paths;
    uint32_t images;
};

// What the eraser asked of the editor, in order.
class RecordingEditor final : public FakeDataEditor
{
public:
    // Start and complete are logged like the edits, so a test can see that the edits of one stroke
    // lie between them and form one undo step.
    void StartMultiCommandOperation() override { Log("start"); }
    void CompleteMultiCommandOperation() override { Log("complete"); }
    void DeleteElements(const ElementList& elements) override
    {
        std::lock_guard lock(mutex);
        // One entry per call, however many elements it holds, while the ids go to their own list.
        // Two ids with one "delete" therefore mean a single batched call.
        calls.push_back("delete");
        for (const auto& e : elements)
            deleted.push_back(std::dynamic_pointer_cast<IDocumentAnnotation>(e)->Id());
    }
    void UpdateElements(const ElementList& elements,
                        const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& data) override
    {
        std::lock_guard lock(mutex);
        // Logged before the size check, so the call shows up in the order even when the check
        // fails and the method returns early.
        calls.push_back("update");
        ASSERT_EQ(elements.size(), data.size());
        for (const auto& d : data)
            updated.push_back(std::dynamic_pointer_cast<Document::Data::DataPath>(d));
    }
    MarkupList AddAnnotations(const QList<Ptr<Shared::Document::Data::DataMarkupBase>>& records) override
    {
        std::lock_guard lock(mutex);
        calls.push_back("add");
        for (const auto& r : records)
            added.push_back(std::dynamic_pointer_cast<Document::Data::DataPath>(r));
        // The caller gets no created annotations back; tests look at the records in added instead.
        return {};
    }
    void Log(const char* call)
    {
        // Calls may come from the thread that commits, while the test reads the same vector
        // through Calls().
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }

    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<QString> deleted;
    std::vector<std::shared_ptr<Document::Data::DataPath>> updated;
    std::vector<std::shared_ptr<Document::Data::DataPath>> added;
};

// A layer that fails once armed, as a broken surface would.
class FailingLayer final : public IInkLiveLayer
{
public:
    void Clear() override {}
    void Fill(const QPainterPath&, QColor) override
    {
        // Throws before counting, so fills holds just the fills that succeeded.
        if (armed)
            throw std::runtime_error("the layer is gone");
        ++fills;
    }
    void Stroke(const QPainterPath&, QColor, double) override {}
    void SetBounds(const Rectangle2D&) override {}
    void Merge() override {}
    void Finish() override {}
    bool armed = false;
    int fills = 0;
};

// The page the tool sees: scale 1 and no rotation, so pointer positions in these tests can be read
// directly as page units. It owns the recording editor, and a new page therefore starts with an
// empty log.
class ErasePage final : public IToolPage
{
public:
    explicit ErasePage(std::shared_ptr<Document::IPage> page) : page(std::move(page)) {}
    std::shared_ptr<Document::IPage> DocumentPage() const override { return page; }
    std::shared_ptr<IDataEditor> DataEditor() const override { return editor; }
    double Scale() const override { return 1; }
    double RotationDegrees() const override { return 0; }
    Types::Geometry::Matrix2D PageToViewer() const override { return {}; }
    std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float, bool) override
    {
        // With failing set, every request gets that same layer, so its fill count sums over all
        // the layers of the stroke. Otherwise each request makes a new FakeLayer, kept in creation
        // order, which lets a test pick the second one by index.
        if (failing)
            return failing;
        layers.push_back(std::make_shared<FakeLayer>());
        return layers.back();
    }
    void IgnoreAnnotation(const QString&) override {}
    void UnignoreAnnotation(const QString&) override {}
    void InvalidateRegion(const Rectangle2D&) override {}

    // Null by default. A test that wants the failure sets it before the press, so that the
    // stroke's layers come from it.
    std::shared_ptr<FailingLayer> failing;
    std::shared_ptr<Document::IPage> page;
    std::shared_ptr<RecordingEditor> editor = std::make_shared<RecordingEditor>();
    std::vector<std::shared_ptr<FakeLayer>> layers;
};

// One pointer contact. The capture does not exist until the tool calls CapturePath while handling
// the press, so a test must press before it adds moves or releases.
class EraseInput final : public IToolInput
{
public:
    EraseInput(std::shared_ptr<ErasePage> page, PointerInput first) : page(std::move(page)), first(first) {}
    PointerType Type() const override { return PointerType::Pen; }
    bool IsEraser() const override { return false; }
    bool IsTouchEnabled() const override { return true; }
    bool CanHandle(bool) const override { return true; }
    std::shared_ptr<IStrokeCapture> CapturePath() override
    {
        // Kept as well as returned, because the test drives the stroke through this same object.
        capture = std::make_shared<FakeCapture>(first);
        return capture;
    }
    std::shared_ptr<IToolPage> Page() const override { return page; }
    void SetWindowCursor(int) override {}
    int WindowCursor() const override { return 0; }

    std::shared_ptr<ErasePage> page;
    PointerInput first;
    std::shared_ptr<FakeCapture> capture;
};

// A page of a cloud document, for the replace rule.
class CloudPage final : public MemoryPage, public Document::Cloud::IOnlinePage
{
public:
    using MemoryPage::MemoryPage;
    QString Id() const override { return QStringLiteral("cloud-page"); }
    std::optional<Document::Data::DataMeasure> DataMeasure() const override { return std::nullopt; }
    // Finishes at once without loading anything; the annotations are the ones the test seeds.
    Types::Async::SharedTask<> HydrateAnnotations() override { co_return; }
    Types::Async::SharedTask<> HydrateCalibrations() override { co_return; }
    std::shared_ptr<IDocumentAnnotation> GetDocumentAnnotation(const QString&) const override { return nullptr; }
};

std::shared_ptr<Path2D> StrokedLine(Point2D a, Point2D b, float width)
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(PathFigure2D::CreateLine(Types::Geometry::Line2D(a, b))));
    path->SetStroke(Types::Color::ColorComponents(0xFF0000FFu));
    // The fill is zero while the stroke has a colour, so a cut outline that is filled with
    // 0xFF0000FF must have taken that colour from the stroke.
    path->SetFill(Types::Color::ColorComponents(0u));
    path->SetStrokeThickness(Types::Numerics::UFloat(width));
    return path;
}

// The counterpart of StrokedLine: a closed area with a fill and no stroke set, used for
// annotations that are not ink.
std::shared_ptr<Path2D> FilledRectangle(const Rectangle2D& r)
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(PathFigure2D::CreateRectangle(r, true)));
    path->SetFill(Types::Color::ColorComponents(0xFF00FF00u));
    return path;
}

// Owns everything a stroke needs and builds a plain one-page document before each test. Settings,
// analytics and the completion count belong to the fixture, so they carry over when a test calls
// MakeDocument again.
class EraserToolTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeDocument({}); }

    void MakeDocument(MemoryDocument::PageFactory factory)
    {
        // An empty factory selects the document's own page type; the cloud test passes one to get
        // a CloudPage instead.
        document = factory ? MemoryDocument::Create({Rectangle2D(0, 0, 600, 800)}, factory)
                           : MemoryDocument::Create({Rectangle2D(0, 0, 600, 800)});
        // Pages are numbered from 1 here, and Seed adds to that same page. Anything seeded before
        // this call stays with the old document.
        page = std::make_shared<ErasePage>(document->GetPage(1));
    }

    std::shared_ptr<MemoryAnnotation> Seed(AnnotationType type, const QString& id, const Rectangle2D& bounds,
                                           std::shared_ptr<Path2D> path)
    {
        auto annotation = std::make_shared<MemoryAnnotation>(type);
        annotation->SetId(id);
        annotation->SetBounds(bounds);
        // The appearance holds a single path, and the annotation is fully set up before it goes
        // into the document.
        annotation->SetAppearance(std::make_shared<FakeAppearance>(QList<std::shared_ptr<Path2D>>{std::move(path)}));
        document->Seed(1, annotation);
        return annotation;
    }
    std::shared_ptr<MemoryAnnotation> SeedInk(const QString& id, Point2D a, Point2D b)
    {
        // A level line has a box of zero height, so it is inflated to have an area. For (100, 100)
        // to (300, 100) the bounds become 96 to 304 by 96 to 104, which also covers the 2 units
        // that a width of 4 adds on each side.
        return Seed(AnnotationType::Path, id, Rectangle2D(a, b).Inflate(4), StrokedLine(a, b, 4));
    }

    std::shared_ptr<EraserTool> MakeEraser(bool partial)
    {
        // The mode is put in the settings and on the tool itself, so the two agree from the start.
        settings->partialErase = partial;
        auto eraser = std::make_shared<EraserTool>(icons, settings, analytics, transformer,
                                                   [] { return std::shared_ptr<IEraser>(); });
        eraser->SetIsPartialErase(partial);
        // The handler counts in this fixture, and the connection is stored next to it for the same
        // lifetime.
        connections.push_back(eraser->EraseComplete.Subscribe([this](EraserTool&) { ++completes; }));
        return eraser;
    }

    // Presses at the first point, sends each batch, releases at the last.
    void Stroke(EraserTool& eraser, Point2D start, const std::vector<std::vector<Point2D>>& batches)
    {
        // The input is local, so the whole stroke has to be played before this method returns.
        // Each batch needs at least one point, since its last one becomes the release position;
        // with no batches the release falls on the press.
        EraseInput input(page, Input(start.X(), start.Y()));
        ASSERT_TRUE(eraser.ProcessPointerPressed(input));
        Point2D last = start;
        for (const auto& batch : batches) {
            std::vector<PointerInput> inputs;
            for (auto p : batch)
                inputs.push_back(Input(p.X(), p.Y()));
            input.capture->Add(inputs);
            last = batch.back();
        }
        input.capture->Release(Input(last.X(), last.Y()));
        // LastCommit is unset when the stroke had nothing to commit. When it is set, the editor's
        // lists are complete only after it is ready, so the wait comes before any assertion on
        // them.
        if (eraser.LastCommit()) {
            ASSERT_TRUE(Ready(*eraser.LastCommit()));
        }
    }

    std::vector<std::string> Calls()
    {
        // Returns a copy made under the lock, so the caller can compare it without holding the
        // mutex.
        std::lock_guard lock(page->editor->mutex);
        return page->editor->calls;
    }

    std::shared_ptr<MemoryDocument> document;
    std::shared_ptr<ErasePage> page;
    std::shared_ptr<FakeIconService> icons = std::make_shared<FakeIconService>();
    std::shared_ptr<FakeInkSettings> settings = std::make_shared<FakeInkSettings>();
    std::shared_ptr<FakeTransformer> transformer = std::make_shared<FakeTransformer>();
    class Analytics final : public IEraserAnalytics
    {
    public:
        void TrackEraserUsed() override { ++whole; }
        void TrackPartialEraserUsed() override { ++partial; }
        // Atomic because the tool reports from the pool while the test polls the values.
        std::atomic<int> whole = 0, partial = 0;
    };
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    int completes = 0;
    std::vector<Types::Framework::EventConnection> connections;
};

// The press lies right on the ink, so it is the dead zone alone that keeps the line whole. The
// farthest move, (202, 102), is about 2.8 units from the press.
TEST_F(EraserToolTest, ATapOrAMoveWithinTheDeadZoneErasesNothing)
{
    SeedInk("ink", Point2D(100, 100), Point2D(300, 100));
    auto eraser = MakeEraser(true);

    EraseInput input(page, Input(200, 100));
    ASSERT_TRUE(eraser->ProcessPointerPressed(input));
    input.capture->Add({Input(201, 101), Input(202, 102)});
    // The second layer of the stroke shows the circle.
    ASSERT_EQ(page->layers.size(), 2u);
    ASSERT_FALSE(page->layers[1]->fills.empty());
    // The circle reaches 5 units from its centre, so a corner at (195, 95) means a centre at (200,
    // 100), the press, and not the last move.
    EXPECT_EQ(page->layers[1]->fills.back().boundingRect().topLeft(), QPointF(195, 95))
        << "the circle stays on the press";
    input.capture->Release(Input(202, 102));

    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(eraser->LastCommit());
    // The stroke still reports its end once, although it committed nothing.
    EXPECT_EQ(completes, 1);
}

TEST_F(EraserToolTest, ACutThroughAStrokeKeepsItsIdInTwoPiecesInOneUndoStep)
{
    SeedInk("ink", Point2D(100, 100), Point2D(300, 100));
    auto eraser = MakeEraser(true);

    // The sweep runs down x = 200 and crosses the line at (200, 100), with the crossing inside the
    // first batch.
    Stroke(*eraser, Point2D(200, 50), {{Point2D(200, 80), Point2D(200, 120)}, {Point2D(200, 150)}});

    EXPECT_THAT(Calls(), ::testing::ElementsAre("start", "update", "complete"));
    ASSERT_EQ(page->editor->updated.size(), 1u);
    const auto& record = page->editor->updated.front();
    EXPECT_EQ(record->Id(), QStringLiteral("ink"));
    const auto paths = record->Appearance()->Paths();
    // The two pieces are two figures of one path in one record, which is how a single annotation
    // can keep the id.
    ASSERT_EQ(paths.size(), 1);
    const auto path = std::dynamic_pointer_cast<Path2D>(paths.front());
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Data()->Figures().size(), 2u);
    EXPECT_EQ(path->Fill(), Types::Color::ColorComponents(0xFF0000FFu)) << "the stroke's colour fills the outline";
    // The bounds still span both outer ends, near 100 and 300, so neither piece was dropped.
    EXPECT_LT(record->Bounds().MinX(), 101);
    EXPECT_GT(record->Bounds().MaxX(), 299);
    // The tracking may come later than the commit that Stroke waited for, so it is polled.
    EXPECT_TRUE(PumpUntil([&] { return analytics->partial.load() == 1; }));
}

// The saved ink list is written from the record's points: a cut stroke
// keeps the points of its two pieces, its width with them, and ink known
// only by its outline gets the outline's rings.
TEST_F(EraserToolTest, ACutStrokeKeepsThePointsOfItsPiecesForTheInkList)
{
    auto ink = std::make_shared<Kestrova::Testing::Document::MemoryPath>();
    ink->SetId(QStringLiteral("ink"));
    ink->SetBounds(Rectangle2D(96, 96, 304, 104));
    ink->SetStrokeThickness(Types::Numerics::UFloat(4.0f));
    // The cut at x = 200 falls between the points at 150 and 250. The ends of the two pieces must
    // therefore be newly computed points, not seeded ones.
    const std::vector<Point2D> points{Point2D(100, 100), Point2D(150, 100), Point2D(250, 100), Point2D(300, 100)};
    ink->SetInkPaths(std::make_shared<PathGeometry2D>(PathFigure2D::CreateAsLines(points, 0)));
    ink->SetAppearance(std::make_shared<FakeAppearance>(
        QList<std::shared_ptr<Path2D>>{StrokedLine(Point2D(100, 100), Point2D(300, 100), 4)}));
    document->Seed(1, ink);
    // Made by SeedInk, which sets no ink points, so this one is known by its appearance alone.
    SeedInk("outline only", Point2D(100, 300), Point2D(300, 300));
    auto eraser = MakeEraser(true);

    // One sweep along x = 200 crosses both lines, at y = 100 and y = 300, and so yields two
    // updates.
    Stroke(*eraser, Point2D(200, 50), {{Point2D(200, 150), Point2D(200, 250), Point2D(200, 350)}});

    ASSERT_EQ(page->editor->updated.size(), 2u);
    // Looks records up by id, so the test does not depend on the order of the updates. An unknown
    // id gives null, which the assertions below catch.
    const auto record = [&](const QString& id) {
        for (const auto& r : page->editor->updated)
            if (r->Id() == id)
                return r;
        return std::shared_ptr<Document::Data::DataPath>();
    };
    const auto cut = record(QStringLiteral("ink"));
    ASSERT_TRUE(cut && cut->InkPaths());
    std::vector<std::pair<double, double>> pieces;
    for (const auto& figure : cut->InkPaths()->Figures()) {
        // Takes the lowest and highest x over the start point and all segments, so the result is
        // the same whichever way a piece is drawn.
        double low = figure->StartPoint().X(), high = low;
        for (const auto& segment : figure->Segments()) {
            low = std::min(low, double(segment->Point().X()));
            high = std::max(high, double(segment->Point().X()));
            // The points must stay on the centre line. Points of the outline would lie about 2
            // units off it, half the width of 4.
            EXPECT_NEAR(segment->Point().Y(), 100, 0.01);
        }
        pieces.emplace_back(low, high);
    }
    // Pairs sort by their low end first, which puts the left piece at index 0 whatever order the
    // figures came in.
    std::sort(pieces.begin(), pieces.end());
    ASSERT_EQ(pieces.size(), 2u) << "one piece on each side of the cut";
    EXPECT_NEAR(pieces[0].first, 100, 0.01);
    // The sweep line is x = 200 and the eraser reaches 5 units to each side, so the gap runs from
    // 195 to 205. The wider tolerance applies to the cut ends; the outer ends must stay where they
    // were.
    EXPECT_NEAR(pieces[0].second, 195, 0.5) << "up to the eraser's edge";
    EXPECT_NEAR(pieces[1].first, 205, 0.5);
    EXPECT_NEAR(pieces[1].second, 300, 0.01);
    EXPECT_FLOAT_EQ(static_cast<float>(cut->StrokeThickness()), 4.0f);

    const auto outlined = record(QStringLiteral("outline only"));
    ASSERT_TRUE(outlined && outlined->InkPaths());
    EXPECT_EQ(outlined->InkPaths()->Figures().size(), 2u) << "the two rings that are left";
    // A ring around a piece needs more than two segments, while a straight centre line would need
    // just one.
    for (const auto& figure : outlined->InkPaths()->Figures())
        EXPECT_GT(figure->Segments().size(), 2u);
}

TEST_F(EraserToolTest, ACoveredStrokeIsDeletedAndARectangleGoesWhole)
{
    SeedInk("short", Point2D(198, 100), Point2D(202, 100));
    Seed(AnnotationType::Rectangle, "box", Rectangle2D(190, 200, 210, 220), FilledRectangle(Rectangle2D(190, 200, 210, 220)));
    SeedInk("far", Point2D(400, 400), Point2D(450, 400));
    auto eraser = MakeEraser(true);
    // Wide enough that the short line, from x = 198 to 202, lies fully inside the sweep along x =
    // 200 and leaves no piece to keep.
    eraser->SetThickness(30);

    Stroke(*eraser, Point2D(200, 60), {{Point2D(200, 100), Point2D(200, 210)}});

    // Each annotation gets its own delete in partial mode, and the start and complete around them
    // join both into one undo step. The line at x = 400 is out of reach and appears nowhere.
    EXPECT_THAT(Calls(), ::testing::ElementsAre("start", "delete", "delete", "complete"));
    EXPECT_THAT(page->editor->deleted, ::testing::ElementsAre(QStringLiteral("short"), QStringLiteral("box")));
}

TEST_F(EraserToolTest, WholeEraseDeletesWhatTheSweepTouchedInOneCall)
{
    SeedInk("a", Point2D(100, 100), Point2D(300, 100));
    SeedInk("b", Point2D(100, 300), Point2D(300, 300));
    auto eraser = MakeEraser(false);

    Stroke(*eraser, Point2D(200, 50), {{Point2D(200, 150)}});

    // A single delete is one step by itself, so there is no start or complete around it. The sweep
    // ends at y = 150, well short of "b" at y = 300.
    EXPECT_THAT(Calls(), ::testing::ElementsAre("delete"));
    EXPECT_THAT(page->editor->deleted, ::testing::ElementsAre(QStringLiteral("a")));
    EXPECT_TRUE(PumpUntil([&] { return analytics->whole.load() == 1; })) << "analytics run on the pool";
}

// The target type is Path in both cases, and the same sweep crosses the ink and the box. With
// eraseAll off just the ink goes; with it on the box goes too, so the setting outranks the target
// type.
TEST_F(EraserToolTest, TargetTypeLimitsTheEraserUnlessTheSettingErasesAll)
{
    struct Case
    {
        bool eraseAll;
        std::vector<QString> deleted;
    };
    for (const Case& c : {Case{false, {QStringLiteral("ink")}}, Case{true, {QStringLiteral("ink"), QStringLiteral("box")}}}) {
        SCOPED_TRACE(c.eraseAll);
        // Each case needs its own document and editor, or the ids deleted in the first would still
        // be in the list for the second.
        MakeDocument({});
        SeedInk("ink", Point2D(190, 100), Point2D(210, 100));
        Seed(AnnotationType::Rectangle, "box", Rectangle2D(190, 200, 210, 220), FilledRectangle(Rectangle2D(190, 200, 210, 220)));
        settings->eraseAll = c.eraseAll;
        auto eraser = MakeEraser(false);
        eraser->SetTargetType(static_cast<int>(AnnotationType::Path));

        Stroke(*eraser, Point2D(200, 60), {{Point2D(200, 100), Point2D(200, 210)}});

        EXPECT_THAT(page->editor->deleted, ::testing::UnorderedElementsAreArray(c.deleted));
    }
}

TEST_F(EraserToolTest, LocalInkOnACloudPageIsReplacedNotUpdated)
{
    // Replaces the document that SetUp made, so it has to come before SeedInk. The factory's
    // arguments go straight to the MemoryPage constructor that CloudPage inherits.
    MakeDocument([](const std::shared_ptr<MemoryDocument>& d, uint32_t n, const Rectangle2D& b) {
        return std::make_shared<CloudPage>(d, n, b);
    });
    SeedInk("ink", Point2D(100, 100), Point2D(300, 100));
    auto eraser = MakeEraser(true);

    Stroke(*eraser, Point2D(200, 50), {{Point2D(200, 150)}});

    // On this page the same kind of cut that elsewhere gives an update becomes a delete followed
    // by an add, inside one undo step. The delete comes first because the added record carries the
    // same id.
    EXPECT_THAT(Calls(), ::testing::ElementsAre("start", "delete", "add", "complete"));
    ASSERT_EQ(page->editor->added.size(), 1u);
    EXPECT_EQ(page->editor->added.front()->Id(), QStringLiteral("ink"));
}

// The filter holds the first pass open while a second batch arrives. This relies on passes running
// off the test thread: a pass inside Add would wait for a latch that the test has not yet reached.
TEST_F(EraserToolTest, ABatchArrivingDuringAPassIsStillSwept)
{
    SeedInk("first", Point2D(90, 105), Point2D(110, 105));
    // Only the second batch's middle point reaches it; the straight chord
    // from the first batch's end to the second's end passes far above.
    SeedInk("detour", Point2D(140, 300), Point2D(160, 300));
    auto eraser = MakeEraser(false);
    std::latch passRunning(1);
    std::latch release(1);
    std::atomic<bool> first = true;
    eraser->SetFilter([&](const auto&) {
        // The exchange lets just one filter call block; later calls go straight through, so the
        // next pass cannot stall.
        if (first.exchange(false)) {
            passRunning.count_down();
            release.wait();
        }
        return true;
    });

    EraseInput input(page, Input(100, 90));
    ASSERT_TRUE(eraser->ProcessPointerPressed(input));
    input.capture->Add({Input(100, 100), Input(100, 110)});
    // Makes sure the first pass is under way, so the next batch really arrives in the middle of
    // it.
    passRunning.wait();
    input.capture->Add({Input(150, 300), Input(200, 120)});
    // Opened before the pointer is released, so that the pass can finish and the commit can
    // include what both batches touched.
    release.count_down();
    input.capture->Release(Input(200, 120));
    ASSERT_TRUE(eraser->LastCommit());
    ASSERT_TRUE(Ready(*eraser->LastCommit()));

    EXPECT_THAT(page->editor->deleted, ::testing::UnorderedElementsAre(QStringLiteral("first"), QStringLiteral("detour")));
}

TEST_F(EraserToolTest, ACancelAfterAFailedBatchCommitsNothing)
{
    SeedInk("ink", Point2D(100, 100), Point2D(300, 100));
    auto eraser = MakeEraser(false);
    // Set before the press, while still unarmed, so the stroke starts normally and the failure
    // comes in the middle of it.
    page->failing = std::make_shared<FailingLayer>();
    EraseInput input(page, Input(200, 50));
    ASSERT_TRUE(eraser->ProcessPointerPressed(input));
    input.capture->Add({Input(200, 150)});
    // The circle twice, then the highlight of what the pass found.
    ASSERT_TRUE(PumpUntil([&] { return page->failing->fills >= 3; }));
    page->failing->armed = true;
    // The fill for this move throws, and the tool deals with it before Add returns, so the state
    // can be checked at once. The pass had already found the ink, yet nothing is deleted.
    input.capture->Add({Input(210, 160)});

    EXPECT_FALSE(eraser->IsCapturing()) << "the failed batch cancelled the stroke";
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(eraser->LastCommit());
}

// Calls MoveVisual directly to feed speeds without any erasing. The steps are 10 units at first
// and then 0.1, and each loop is long enough for the radius to settle on its limit.
TEST_F(EraserToolTest, PartialEraseRadiusFollowsTheSpeedWithinItsBounds)
{
    auto eraser = MakeEraser(true);
    EXPECT_EQ(eraser->MaxVelocityScale(), 4);
    EraseInput input(page, Input(0, 0));
    ASSERT_TRUE(eraser->ProcessPointerPressed(input));
    for (int i = 1; i <= 200; ++i)
        eraser->MoveVisual(Point2D(i * 10.0, 0));
    // The upper limit is the velocity scale of 4 times the thickness of 10, which gives 40; the
    // lower limit is the thickness itself.
    EXPECT_DOUBLE_EQ(eraser->EraserRadius(), 40) << "fast: up to 4 x thickness";
    for (int i = 0; i < 200; ++i)
        eraser->MoveVisual(Point2D(2000 + i * 0.1, 0));
    EXPECT_DOUBLE_EQ(eraser->EraserRadius(), 10) << "slow: down to the thickness";
    input.capture->Release(Input(2020, 0));
}

} // namespace

} // namespace eraser_tool_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
