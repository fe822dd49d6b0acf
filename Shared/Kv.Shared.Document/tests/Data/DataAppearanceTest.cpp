/*
 * Checks how a DataAppearance is built from a live appearance, an image, reference content or
 * vector elements, and how it is extended and cloned. Two small implementations of the document
 * interfaces supply fixed answers, so each expected value can be traced to a constant here. A flag
 * on the snapshot constructor decides whether the elements are copied along with box and matrix.
 * The later tests start from a plain box and watch which list an element enters.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Document::Data {
namespace data_appearance_test {

namespace {

using Geometry::Elements::IVectorElement2D;
using Geometry::Elements::Path2D;
using Geometry::Elements::Text2D;
using Objects::DocumentObjectType;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

// Answers with constants that are easy to recognise after copying: 4 × 3 in size, a quarter
// opaque, the bytes "png". The bytes are only compared, so they need not form a real picture.
class StubImage final : public Objects::IDocumentImage
{
public:
    DocumentObjectType ObjectType() const override { return DocumentObjectType::Image; }
    Types::Geometry::Dimensions Size() const override
    {
        return {Types::Numerics::UDouble(4), Types::Numerics::UDouble(3)};
    }
    Types::Numerics::Proportion Opacity() const override { return Types::Numerics::Proportion(0.25); }
    QByteArray Stream() const override { return QByteArrayLiteral("png"); }
    std::shared_ptr<IDocumentImage> SoftMask() const override { return nullptr; }
};

// A live appearance whose box is 40 × 30 and lies away from the origin, so that a shift to the
// origin shows in the bounds. Its index is 3, which tells it apart from the -1 of a snapshot.
class LiveAppearance final : public Elements::IDocumentAppearance
{
public:
    DocumentObjectType ObjectType() const override { return DocumentObjectType::Appearance; }
    std::shared_ptr<IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return Rectangle2D(100, 200, 140, 230); }
    std::int32_t Index() const override { return 3; }
    float ZIndex() const override { return 3; }
    std::shared_ptr<Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Matrix2D Matrix() const override { return Matrix2D::CreateScale(2); }
    std::uint32_t PathCount() const override { return 1; }
    std::uint32_t ImageCount() const override { return static_cast<std::uint32_t>(images.size()); }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Path2D>> GetPaths() const override { return {std::make_shared<Path2D>()}; }
    QList<std::shared_ptr<Objects::IDocumentImage>> GetImages() const override { return images; }
    QList<std::shared_ptr<Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

    // Public so that a test can add or clear images between two snapshots; ImageCount follows the
    // list.
    QList<std::shared_ptr<Objects::IDocumentImage>> images;
};

// A vector element of a kind an appearance cannot hold.
class OddElement final : public Geometry::Elements::VectorElementBase2D<OddElement>
{
public:
    // The type is free to choose, so a test can claim a kind that the appearance does not know,
    // including values cast from a plain number.
    explicit OddElement(Geometry::Elements::VectorElementType type) : _type(type) {}
    Geometry::Elements::VectorElementType Type() const override { return _type; }
    std::shared_ptr<OddElement> CloneTyped() const override { return std::make_shared<OddElement>(*this); }
    std::shared_ptr<OddElement> CloneTyped(const Matrix2D&) const override { return CloneTyped(); }
    Rectangle2D ComputeBounds() const override { return {}; }

private:
    Geometry::Elements::VectorElementType _type;
};

// With false, the path and the image that the live object reports are left out, so the snapshot is
// empty while box and matrix are kept. The index is not copied either: 3 becomes -1.
TEST(DataAppearanceTest, ASnapshotWithoutElementsKeepsTheLiveBoxAndMatrix)
{
    LiveAppearance live;
    live.images = {std::make_shared<StubImage>()};
    const DataAppearance appearance(live, false);
    EXPECT_EQ(appearance.Bounds(), live.Bounds());
    EXPECT_EQ(appearance.Matrix(), live.Matrix());
    EXPECT_EQ(appearance.Index(), -1);
    EXPECT_TRUE(appearance.IsEmpty());
    EXPECT_EQ(appearance.ObjectType(), DocumentObjectType::Appearance);
}

// Once an image is copied, the box keeps its size but starts at zero: 140 − 100 = 40 wide and 230
// − 200 = 30 high. With paths alone it stays at (100, 200), which the second half shows by
// clearing the images and taking a new snapshot.
TEST(DataAppearanceTest, AnImageAppearanceMovesToTheOriginWithTheLiveSize)
{
    LiveAppearance live;
    live.images = {std::make_shared<StubImage>()};
    const DataAppearance withImage(live, true);
    EXPECT_EQ(withImage.Bounds(), Rectangle2D(0, 0, 40, 30));
    EXPECT_EQ(withImage.PathCount(), 1u);
    ASSERT_EQ(withImage.ImageCount(), 1u);
    const auto& image = *withImage.Images()[0];
    EXPECT_EQ(image.Stream(), QByteArrayLiteral("png"));
    EXPECT_EQ(static_cast<double>(image.Opacity()), 0.25);
    EXPECT_EQ(image.Size().Width(), 4.0);
    // The id is made during copying, as the source has none to give. The anchors in the pattern
    // demand exactly 32 lowercase hex digits, with no braces or dashes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(image.Id()).hasMatch());

    live.images.clear();
    const DataAppearance pathsOnly(live, true);
    EXPECT_EQ(pathsOnly.Bounds(), live.Bounds());
}

TEST(DataAppearanceTest, TheImageConstructorGivesAnIdOf32HexDigits)
{
    const DataAppearance appearance(Rectangle2D(0, 0, 10, 10), QByteArrayLiteral("jpg"), Types::Numerics::Proportion(1));
    ASSERT_EQ(appearance.ImageCount(), 1u);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(appearance.Images()[0]->Id()).hasMatch());
    // This constructor is told the box but not the pixel size, so the image's width stays 0 and is
    // not taken from the box's 10.
    EXPECT_EQ(appearance.Images()[0]->Size().Width(), 0.0);
    EXPECT_FALSE(appearance.Images()[0]->SoftMask());
}

// Reference content is held apart from paths, images and text, and IsEmpty does not count it. Code
// that must not lose such content has to look at PdfReferenceContent as well.
TEST(DataAppearanceTest, ReferenceContentAloneLeavesTheAppearanceEmpty)
{
    const DataAppearance appearance(Rectangle2D(0, 0, 10, 10), std::make_shared<StubImage>());
    EXPECT_TRUE(appearance.PdfReferenceContent());
    EXPECT_TRUE(appearance.IsEmpty());
}

// AddElement sorts by the element's kind and does not grow the box; whoever adds something larger
// has to widen the bounds.
TEST(DataAppearanceTest, ElementsGoToTheListOfTheirKindAndLeaveTheBoundsAlone)
{
    DataAppearance appearance(Rectangle2D(0, 0, 10, 10), std::make_shared<Path2D>());
    appearance.AddElement(std::make_shared<Text2D>());
    EXPECT_EQ(appearance.PathCount(), 1u);
    EXPECT_EQ(appearance.Text().size(), 1);
    EXPECT_EQ(appearance.Bounds(), Rectangle2D(0, 0, 10, 10));
    EXPECT_THROW(appearance.AddElement(std::make_shared<OddElement>(Geometry::Elements::VectorElementType::Unknown)),
                 Diagnostics::NotSupportedException);
    // For a number cast to the enum only the refusal matters, not the exception's type.
    EXPECT_ANY_THROW(appearance.AddElement(std::make_shared<OddElement>(static_cast<Geometry::Elements::VectorElementType>(7))));
    // The refused elements must leave both lists as they were.
    EXPECT_EQ(appearance.PathCount(), 1u);
    EXPECT_EQ(appearance.Text().size(), 1);
}

// The clone is deep down to the geometry: path and data have new addresses, while the border flag
// and the outline are equal. Editing a clone's path therefore leaves the source alone.
TEST(DataAppearanceTest, ACloneOwnsCopiesOfItsElements)
{
    DataAppearance appearance(Rectangle2D(0, 0, 10, 10), std::make_shared<Path2D>());
    appearance.Paths()[0]->SetSeparateBorder(true);
    appearance.Paths()[0]->SetData(std::make_shared<Types::Geometry::PathGeometry2D>(QStringLiteral("M0,0 L10,10")));
    const auto clone = appearance.CloneAppearance();
    ASSERT_EQ(clone->PathCount(), 1u);
    EXPECT_NE(clone->Paths()[0], appearance.Paths()[0]);
    EXPECT_NE(clone->Paths()[0]->Data(), appearance.Paths()[0]->Data());
    EXPECT_TRUE(clone->Paths()[0]->SeparateBorder());
    EXPECT_EQ(clone->Paths()[0]->Data()->Abbreviation(), appearance.Paths()[0]->Data()->Abbreviation());
}

} // namespace

} // namespace data_appearance_test
} // namespace Kestrova::Shared::Document::Data
