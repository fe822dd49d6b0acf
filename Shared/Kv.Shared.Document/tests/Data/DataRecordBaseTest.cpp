/*
 * Tests what the annotation record base classes do by themselves: the defaults of a new record,
 * reading a live annotation, copying, transforming, and refusing input that has no record kind. A
 * bare shape record takes the place of the concrete kinds, and small stubs play the live side,
 * with public fields where a test has to steer the result. A record reads its source while it is
 * being constructed, so the live object has to be filled in first, and changes made to it
 * afterwards must not reach the record. The factory tests look only at which exception comes out.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Kestrova::Shared::Document::Data {
namespace data_record_base_test {

namespace {

using Annotations::AnnotationType;
using Objects::DocumentObjectType;
using Testing::Document::MemoryShape;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

// A record kind for the base classes alone.
class TestShapeRecord final : public DataShapeBase
{
public:
    TestShapeRecord() = default;
    // True makes the base take over the live appearance, which the test of placed page content
    // needs. The plain snapshot tests pass false and expect no appearance.
    TestShapeRecord(const std::shared_ptr<Markup::IDocumentShape>& shape, bool populateElements)
        : DataShapeBase(shape, populateElements)
    {
    }
    // Clone() goes through this constructor, so the copying done by the base classes is what must
    // give the copy its own appearance while keeping the id.
    TestShapeRecord(const TestShapeRecord&) = default;

    AnnotationType Type() const override { return AnnotationType::Rectangle; }
    // Copies the whole derived object, so the caller gets a TestShapeRecord behind the base
    // pointer and the tests can cast it back statically.
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<TestShapeRecord>(*this); }
};

// A live appearance with inert answers: no page, paths, images or text. Only the three public
// fields steer it, and a test may change them between two snapshots of the same annotation.
class StubAppearance final : public Elements::IDocumentAppearance
{
public:
    DocumentObjectType ObjectType() const override { return DocumentObjectType::Appearance; }
    std::shared_ptr<IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return bounds; }
    std::int32_t Index() const override { return -1; }
    float ZIndex() const override { return -1; }
    std::shared_ptr<Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Matrix2D Matrix() const override { return matrix; }
    std::uint32_t PathCount() const override { return 0; }
    std::uint32_t ImageCount() const override { return 0; }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Geometry::Elements::Path2D>> GetPaths() const override { return {}; }
    QList<std::shared_ptr<Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Objects::IDocumentObject> GetReferenceContent() const override { return referenceContent; }
    Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

    Rectangle2D bounds;
    Matrix2D matrix;
    // Null leaves the appearance with its own box and matrix. An object here makes it placed page
    // content, for which the record turns to the annotation's box.
    std::shared_ptr<Objects::IDocumentObject> referenceContent;
};

class RectangleWithAppearance final : public MemoryShape, public virtual Markup::IDocumentRectangle
{
public:
    RectangleWithAppearance() : MemoryShape(AnnotationType::Rectangle) {}
    std::shared_ptr<Elements::IDocumentAppearance> Appearance() const override { return appearance; }

    // Held by its concrete type so that tests can set its fields. Appearance() hands out the same
    // object, so a change shows at the next read.
    std::shared_ptr<StubAppearance> appearance = std::make_shared<StubAppearance>();
};

// Reports whatever object type it is given, yet implements neither the annotation nor the viewport
// interface. It serves both as reference content and as input the factories must refuse.
class StubElement final : public Elements::IDocumentElement
{
public:
    explicit StubElement(DocumentObjectType type) : _type(type) {}
    DocumentObjectType ObjectType() const override { return _type; }
    std::shared_ptr<IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }

private:
    DocumentObjectType _type;
};

// The values differ from those of a new record, for example opacity 0.5 against 1.0 and dashes {3,
// 1} against none, so a field that the snapshot missed would show up as its default.
std::shared_ptr<Testing::Document::MemoryRectangle> LiveRectangle()
{
    auto live = std::make_shared<Testing::Document::MemoryRectangle>();
    live->SetId(QStringLiteral("live"));
    live->SetBounds(Rectangle2D(10, 20, 30, 60));
    live->SetContents(QStringLiteral("comment"));
    live->SetAuthor(QStringLiteral("Ann"));
    live->SetOpacity(Types::Numerics::Proportion(0.5));
    // The member list holds the annotation's own id next to the other one, and the snapshot must
    // return both in this order.
    live->SetGroup(true, QStringLiteral("live"), {QStringLiteral("live"), QStringLiteral("other")});
    live->SetStrokeThickness(Types::Numerics::UFloat(2.0f));
    live->SetDashedPattern({3, 1});
    live->SetMeasure(DataMeasure::CreateDefault());
    return live;
}

TEST(DataRecordBaseTest, ANewRecordHasTheDefaults)
{
    const TestShapeRecord record;
    EXPECT_EQ(record.Index(), -1);
    EXPECT_FALSE(record.Page());
    EXPECT_EQ(record.Bounds(), Rectangle2D());
    // 32 digits and 4 hyphens make 36 characters; a form with braces would have 38 and fail here.
    EXPECT_EQ(record.Id().size(), 36);
    EXPECT_EQ(record.Id(), record.Id().toLower());
    EXPECT_EQ(record.Id().count(u'-'), 4);
    EXPECT_EQ(record.Contents(), QStringLiteral(""));
    // QString treats a null string as equal to an empty one, so the comparison above cannot tell
    // them apart. Contents start out empty but not null, whereas the author starts out null.
    EXPECT_FALSE(record.Contents().isNull());
    EXPECT_EQ(static_cast<double>(record.Opacity()), 1.0);
    EXPECT_TRUE(record.DashedPattern().isEmpty());
    EXPECT_EQ(record.BorderStyle(), Types::Geometry::Enumerations::BorderStyle::None);
    EXPECT_FALSE(record.Measure());
    EXPECT_FALSE(record.GroupMemberIds());
    EXPECT_TRUE(record.Author().isNull());
    EXPECT_FALSE(record.Appearance());
    EXPECT_EQ(record.Rotation().Radians(), 0.0);
    EXPECT_EQ(record.PageRotation(), PageRotation::None);
    EXPECT_EQ(record.ObjectType(), DocumentObjectType::Annotation);
    // Has to hold before the checks below, which dereference the date.
    ASSERT_TRUE(record.DateCreated());
    // A fixed offset (UTC where the local offset is 0), not the zone.
    EXPECT_NE(record.DateCreated()->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(record.DateCreated()->offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
    EXPECT_FALSE(record.DateModified());
    EXPECT_NE(TestShapeRecord().Id(), record.Id());
}

TEST(DataRecordBaseTest, ASnapshotReadsTheLiveValues)
{
    const auto live = LiveRectangle();
    const TestShapeRecord record(live, false);
    EXPECT_EQ(record.Id(), QStringLiteral("live"));
    EXPECT_EQ(record.Bounds(), Rectangle2D(10, 20, 30, 60));
    EXPECT_EQ(record.Contents(), QStringLiteral("comment"));
    EXPECT_EQ(record.Author(), QStringLiteral("Ann"));
    EXPECT_EQ(static_cast<double>(record.Opacity()), 0.5);
    EXPECT_TRUE(record.IsInGroup());
    // An absent list would compare unequal as well, so this also shows that the group ids were
    // set.
    EXPECT_EQ(record.GroupMemberIds(), (QStringList{"live", "other"}));
    EXPECT_EQ(static_cast<float>(record.StrokeThickness()), 2.0f);
    EXPECT_EQ(record.DashedPattern(), (QList<double>{3, 1}));
    EXPECT_EQ(record.Measure(), DataMeasure::CreateDefault());
    // Compares pointers: the record keeps hold of the very object it was read from, not of a copy.
    EXPECT_EQ(record.AssociatedAnnotation(), live);
    EXPECT_FALSE(record.Appearance());
    EXPECT_EQ(record.Rotation().Radians(), 0.0);
}

TEST(DataRecordBaseTest, ASnapshotStaysAsTakenWhenItsSourceChanges)
{
    const auto live = LiveRectangle();
    const TestShapeRecord record(live, false);
    // Cloned before the source changes, so the clone must also still have the default measure at
    // the end.
    auto copy = std::static_pointer_cast<TestShapeRecord>(record.Clone());

    live->SetDashedPattern({9, 9, 9});
    live->SetGroup(true, QStringLiteral("live"), {QStringLiteral("live")});
    live->SetMeasure(DataMeasure::CreateNew(1, Types::Numerics::LengthUnit::Inches, 1, Types::Numerics::LengthUnit::Feet, 2));
    // Changes the clone alone. It ends with {3, 1, 7} and the live rectangle with {9, 9, 9}, while
    // the record must still read {3, 1}.
    auto pattern = copy->DashedPattern();
    pattern.append(7);
    copy->SetDashedPattern(pattern);

    EXPECT_EQ(record.DashedPattern(), (QList<double>{3, 1}));
    EXPECT_EQ(record.GroupMemberIds(), (QStringList{"live", "other"}));
    EXPECT_EQ(record.Measure(), DataMeasure::CreateDefault());
    EXPECT_EQ(copy->Measure(), DataMeasure::CreateDefault());
}

TEST(DataRecordBaseTest, ACopyOwnsItsAppearance)
{
    TestShapeRecord record;
    record.SetAppearance(std::make_shared<DataAppearance>());
    const auto copy = std::static_pointer_cast<TestShapeRecord>(record.Clone());
    // Without this, a clone that lost its appearance would pass the next check, because null
    // differs from the record's pointer too.
    ASSERT_TRUE(copy->Appearance());
    EXPECT_NE(copy->Appearance(), record.Appearance());
    EXPECT_EQ(copy->Id(), record.Id());
}

// Reference content decides which box the record's appearance gets. With it, that is the
// annotation's 100 by 50 box and an identity matrix; without it, the live appearance's own 50 by
// 25 box, and the matrix shows up as the record's rotation.
TEST(DataRecordBaseTest, PlacedPageContentTakesTheAnnotationsBoxAndNoMatrix)
{
    const auto live = std::make_shared<RectangleWithAppearance>();
    live->SetBounds(Rectangle2D(100, 100, 200, 150));
    live->appearance->bounds = Rectangle2D(0, 0, 50, 25);
    live->appearance->matrix = Matrix2D::CreateRotation(Types::Numerics::Angle::FromDegrees(90));
    live->appearance->referenceContent = std::make_shared<StubElement>(DocumentObjectType::Unknown);

    const TestShapeRecord withReference(live, true);
    ASSERT_TRUE(withReference.Appearance());
    EXPECT_EQ(withReference.Appearance()->Bounds(), Rectangle2D(100, 100, 200, 150));
    EXPECT_TRUE(withReference.Appearance()->Matrix().IsIdentity());

    // Nothing but the reference changes between the two snapshots, so the different result comes
    // from it alone.
    live->appearance->referenceContent = nullptr;
    const TestShapeRecord plain(live, true);
    EXPECT_EQ(plain.Appearance()->Bounds(), Rectangle2D(0, 0, 50, 25));
    // 90 degrees is pi / 2 radians. The angle is worked out from the matrix, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(plain.Rotation().Radians(), std::numbers::pi / 2, 1e-12);
}

TEST(DataRecordBaseTest, TransformsMoveTheBoundsThroughTheAppearanceOrDirectly)
{
    struct Case
    {
        const char* name;
        bool withAppearance;
        Matrix2D matrix;
        Rectangle2D bounds;
    };
    // The start box spans 10 to 40 by 20 to 40. Moved by (10, 5) it spans 20 to 50 by 25 to 45.
    // The quarter turn about its centre (25, 30) swaps the size from 30 by 20 to 20 by 30, which
    // gives 15 to 35 by 15 to 45.
    const Case cases[] = {
        {"translated with appearance", true, Matrix2D::CreateTranslation(10, 5), Rectangle2D(20, 25, 50, 45)},
        {"translated without appearance", false, Matrix2D::CreateTranslation(10, 5), Rectangle2D(20, 25, 50, 45)},
        {"turned a quarter about the centre", true,
         Matrix2D::CreateRotation(Types::Numerics::Angle::FromDegrees(90), Types::Geometry::Point2D(25, 30)),
         Rectangle2D(15, 15, 35, 45)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestShapeRecord record;
        record.SetBounds(Rectangle2D(10, 20, 40, 40));
        if (c.withAppearance)
            record.SetAppearance(std::make_shared<DataAppearance>(record.Bounds(), QList<std::shared_ptr<Geometry::Elements::IVectorElement2D>>{}));
        record.Transform(c.matrix);
        EXPECT_NEAR(record.Bounds().MinX(), c.bounds.MinX(), 1e-9);
        EXPECT_NEAR(record.Bounds().MinY(), c.bounds.MinY(), 1e-9);
        EXPECT_NEAR(record.Bounds().MaxX(), c.bounds.MaxX(), 1e-9);
        EXPECT_NEAR(record.Bounds().MaxY(), c.bounds.MaxY(), 1e-9);
        // The appearance keeps its box as it was although the record's bounds have moved, so the
        // two boxes agree only until the first transform.
        if (c.withAppearance) {
            EXPECT_EQ(record.Appearance()->Bounds(), Rectangle2D(10, 20, 40, 40));
        }
    }
}

TEST(DataRecordBaseTest, AnnotationTypesWithoutARecordAreRefused)
{
    struct Case
    {
        int type;
        bool notSupported;
    };
    // Type 0 is refused as not supported, the other listed numbers as out of range. Callers can
    // tell the two apart, so a type must not slip from one group to the other.
    const Case cases[] = {{0, true},   {13, false}, {14, false}, {15, false}, {16, false}, {17, false},
                          {21, false}, {22, false}, {23, false}, {24, false}, {28, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto live = std::make_shared<Testing::Document::MemoryAnnotation>(static_cast<AnnotationType>(c.type));
        if (c.notSupported) {
            EXPECT_THROW(DataAnnotationBase::CreateFrom(live), Diagnostics::NotSupportedException);
        } else {
            EXPECT_THROW(DataAnnotationBase::CreateFrom(live), Diagnostics::ArgumentOutOfRangeException);
        }
    }
}

TEST(DataRecordBaseTest, ElementsThatAreNeitherAnnotationsNorViewportsAreRefused)
{
    struct Case
    {
        int objectType;
        bool notSupported;
    };
    // 0 and 3 to 7 are refused as not supported, 8 to 10 as out of range. 1 and 2 are not in the
    // table, so nothing is checked for them here.
    const Case cases[] = {{0, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, false}, {9, false}, {10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectType);
        const auto element = std::make_shared<StubElement>(static_cast<DocumentObjectType>(c.objectType));
        // The brace list deduces a single pointer type, so both factories must keep the same
        // signature. Default arguments do not carry over to a function pointer, which is why the
        // calls below spell out the false.
        for (const auto& create : {&DataPageElementBase::CreateFrom, &DataPageElementBase::CreateCopy}) {
            if (c.notSupported) {
                EXPECT_THROW(create(element, false), Diagnostics::NotSupportedException);
            } else {
                EXPECT_THROW(create(element, false), Diagnostics::ArgumentOutOfRangeException);
            }
        }
    }
}

} // namespace

} // namespace data_record_base_test
} // namespace Kestrova::Shared::Document::Data
