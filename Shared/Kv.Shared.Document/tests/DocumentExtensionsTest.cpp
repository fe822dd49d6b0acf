/*
 * Checks the static helpers of DocumentExtensions against tables of expected answers, with plain
 * tests for grouping, redaction and page overlays. Annotation predicates run through
 * PredicateTest, one table row per predicate; each row is tried with every number in All() and
 * then with four numbers outside it. Layout modes run through LayoutTest in the same way, one row
 * per mode. Annotation types are written in the table as plain numbers and cast to the enum, so
 * renumbering AnnotationType means going through the table again. Several refusal checks also read
 * the parameter name that the exception carries.
 */
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Geometry/Graphics/DottedPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"
#include "Kv.Shared.Document/Geometry/Graphics/QuadrillePaper.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/Document/MemoryKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace document_extensions_test {

using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Document::DocumentExtensions;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Document::Annotations::AnnotationType;
using Kestrova::Shared::Document::Enumerations::DocLayoutMode;
using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
namespace Graphics = Kestrova::Shared::Document::Geometry::Graphics;
using T = AnnotationType;

namespace {

// What a predicate does with a number that names no type: it answers false, answers true, or
// throws ArgumentOutOfRangeException. The third outcome is why a bool would not do.
enum class Outside { False, True, Refused };

// One predicate with its full truth table. refused is looked at before trueFor, so a type listed
// there needs no entry in the other set. For CanHaveComments, 22 must throw, while 21 is in
// neither set and must give false.
struct PredicateCase
{
    const char* name;
    std::function<bool(T)> predicate;
    std::set<int> trueFor;      // empty with everyExcept: true for all but these
    // Turns trueFor into a list of exceptions. For CanBeTranslated with {4, 5, 6, 7}, type 4 is
    // expected to give false and type 8 true.
    bool everyExcept;
    std::set<int> refused;
    Outside outside;            // numbers that name no type
};

// 23 and 24 are left out because they name no type; the test uses them as outside values instead.
// A new type number has to be added here, or no row will check it.
std::set<int> All() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25, 26, 27}; }

class PredicateTest : public testing::TestWithParam<PredicateCase>
{
};

// EXPECT and ADD_FAILURE do not stop the loop, so one run can report several wrong types of the
// same predicate.
TEST_P(PredicateTest, OverEveryType)
{
    const auto& c = GetParam();
    for (int value : All()) {
        const T type = static_cast<T>(value);
        if (c.refused.contains(value)) {
            // EXPECT_THROW would only prove the type of the exception; catching it by hand lets
            // the test read the parameter name as well.
            try {
                c.predicate(type);
                ADD_FAILURE() << value << " not refused";
            } catch (const ArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.ParamName(), "type");
            }
            // Without this the comparison below would call the predicate again, and its exception
            // would end the test before the remaining types were tried.
            continue;
        }
        const bool expected = c.everyExcept ? !c.trueFor.contains(value) : c.trueFor.contains(value);
        EXPECT_EQ(c.predicate(type), expected) << value;
    }
    // One number below the range, the two gaps inside it and one just past 27. A cast lets such
    // values reach a predicate, so the answer to them is pinned too.
    for (int value : {-1, 23, 24, 28}) {
        const T type = static_cast<T>(value);
        if (c.outside == Outside::Refused)
            EXPECT_THROW(c.predicate(type), ArgumentOutOfRangeException) << value;
        else
            EXPECT_EQ(c.predicate(type), c.outside == Outside::True) << value;
    }
}

using D = DocumentExtensions;
// Base set of four rows: CanBeFlipped uses it as it is, and the rows for selecting all, copying
// and arranging add types to it through With. A change here moves the expected answers of all
// four.
const std::set<int> Flippable{1, 2, 3, 8, 9, 10, 11, 18, 19, 20};
// Same as Flippable without 11, so type 11 can be flipped but not grouped.
const std::set<int> Groupable{1, 2, 3, 8, 9, 10, 18, 19, 20};

// Takes the set by value, so the shared constants stay as they are. With(Flippable, {26}) gives
// the ten numbers of Flippable plus 26, eleven in all.
std::set<int> With(std::set<int> set, std::initializer_list<int> more)
{
    set.insert(more);
    return set;
}

// The lambda at the end names each test after its row; GoogleTest accepts only letters, digits and
// underscores there and wants the names unique. Refusing 22 and refusing outside numbers are
// separate settings: CanBeFlipped throws for 23 but must answer false for 22.
INSTANTIATE_TEST_SUITE_P(
    Types, PredicateTest,
    testing::Values(
        PredicateCase{"IsWidget", D::IsWidget, {13, 14, 15, 16, 17}, false, {}, Outside::False},
        PredicateCase{"IsTextReview", D::IsTextReview, {4, 5, 6, 7, 27}, false, {}, Outside::False},
        PredicateCase{"IsMarkup", D::IsMarkup, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20, 21, 26, 27}, false, {},
                      Outside::False},
        PredicateCase{"IsPartialErasable", D::IsPartialErasable, {9}, false, {}, Outside::False},
        PredicateCase{"IsShape", D::IsShape, {1, 2, 3, 8, 9, 18, 26}, false, {}, Outside::False},
        PredicateCase{"IsSelectAllAnnotationsFriendly", D::IsSelectAllAnnotationsFriendly, With(Flippable, {26}), false,
                      {}, Outside::False},
        PredicateCase{"CanHaveComments", D::CanHaveComments, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 18, 20}, false, {22},
                      Outside::Refused},
        PredicateCase{"CanBeCopied", D::CanBeCopied, With(Flippable, {21, 25, 26}), false, {22}, Outside::Refused},
        PredicateCase{"CanBeFlipped", D::CanBeFlipped, Flippable, false, {}, Outside::Refused},
        PredicateCase{"CanBeArranged", D::CanBeArranged, With(Flippable, {26}), false, {}, Outside::Refused},
        PredicateCase{"CanBeHorizontallyAligned", D::CanBeHorizontallyAligned, {10, 19}, false, {}, Outside::False},
        PredicateCase{"CanBeVerticallyAligned", D::CanBeVerticallyAligned, {19}, false, {}, Outside::False},
        PredicateCase{"CanBeFlattened", D::CanBeFlattened, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 18, 19, 20}, false, {22},
                      Outside::Refused},
        PredicateCase{"CanBeTextEdited", D::CanBeTextEdited, {10, 19}, false, {22}, Outside::Refused},
        PredicateCase{"HasVertices", D::HasVertices, {3, 8, 18, 19}, false, {22}, Outside::Refused},
        PredicateCase{"CanBeRotated", D::CanBeRotated, {4, 5, 6, 7, 11, 12, 19, 25, 26, 27}, true, {}, Outside::True},
        PredicateCase{"CanBeScaled", D::CanBeScaled, {4, 5, 6, 7, 11, 25, 27}, true, {}, Outside::True},
        PredicateCase{"CanBeTranslated", D::CanBeTranslated, {4, 5, 6, 7}, true, {}, Outside::True},
        PredicateCase{"CanBeDeleted", D::CanBeDeleted, {26, 27}, false, {}, Outside::False},
        PredicateCase{"CanPlay", D::CanPlay, {25}, false, {}, Outside::False},
        PredicateCase{"IsToolLocalOnly", D::IsToolLocalOnly, {20, 21, 25, 26, 27}, false, {}, Outside::False},
        PredicateCase{"CanBeGrouped", D::CanBeGrouped, Groupable, false, {}, Outside::False},
        PredicateCase{"CanBeAddedToMarkupLibrary", D::CanBeAddedToMarkupLibrary, With(Groupable, {21}), false, {},
                      Outside::False},
        PredicateCase{"IsSnapTarget", D::IsSnapTarget, {0, 9, 12, 13, 14, 15, 16, 17}, true, {}, Outside::True}),
    [](const auto& info) { return std::string(info.param.name); });

// Markups with the same group key are gathered into one group, where the member passed in first
// also comes first. The singles do not keep the input order: ink is passed before widget but comes
// back after it.
TEST(DocumentExtensionsTest, GroupsAndSingles)
{
    using namespace Kestrova::Testing::Document;
    auto ink = std::make_shared<MemoryRectangle>();
    auto widget = std::make_shared<MemoryCheckBox>();
    auto first = std::make_shared<MemoryEllipse>();
    auto second = std::make_shared<MemoryRectangle>();
    first->SetGroup(true, "g", {"a", "b"});
    second->SetGroup(true, "g", {"a", "b"});
    const auto [groups, singles] = DocumentExtensions::GetElementsAsGroups({ink, widget, first, second});
    // Fatal on purpose, like the other size checks here: the lines after them index into the
    // lists, and a wrong size must end the test before anything is read past the end.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].Key, "g");
    ASSERT_EQ(groups[0].Members.size(), 2);
    // The cast makes both sides the same interface pointer, since a base part of an object may lie
    // at another address than the object itself.
    EXPECT_EQ(groups[0].Members[0].get(), static_cast<Kestrova::Shared::Document::Markup::IDocumentMarkup*>(first.get()));
    ASSERT_EQ(singles.size(), 2);
    // Non-markups first, then the markups in no group.
    EXPECT_EQ(singles[0].get(), static_cast<Kestrova::Shared::Document::Elements::IDocumentElement*>(widget.get()));
    EXPECT_EQ(singles[1].get(), static_cast<Kestrova::Shared::Document::Elements::IDocumentElement*>(ink.get()));
}

TEST(DocumentExtensionsTest, RedactionAndImages)
{
    auto redaction = Kestrova::Testing::Document::CreateMemoryAnnotation(T::RedactionPreview);
    auto rectangle = Kestrova::Testing::Document::CreateMemoryAnnotation(T::Rectangle);
    EXPECT_TRUE(DocumentExtensions::IsRedaction(*redaction));
    EXPECT_FALSE(DocumentExtensions::IsRedaction(*rectangle));
    EXPECT_FALSE(DocumentExtensions::HasImageContent(*rectangle));  // no appearance
}

// The last two fields are the results of switching continuity alone: Double becomes
// DoubleContinuous one way and stays Double the other way. The unknown mode 9 maps to itself in
// both.
struct LayoutCase
{
    DocLayoutMode mode;
    bool single, dbl, cover, continuous;
    DocLayoutMode asContinuous, asNonContinuous;
};

class LayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(LayoutTest, Modes)
{
    const auto& c = GetParam();
    EXPECT_EQ(D::IsSinglePage(c.mode), c.single);
    EXPECT_EQ(D::IsDoublePage(c.mode), c.dbl);
    EXPECT_EQ(D::IsCoverPage(c.mode), c.cover);
    EXPECT_EQ(D::IsContinuous(c.mode), c.continuous);
    // Not simply the opposite of IsContinuous: for mode 9 both are expected to be false, because 9
    // lies beyond 6, the last known mode.
    EXPECT_EQ(D::IsNonContinuous(c.mode), !c.continuous && static_cast<int>(c.mode) <= 6);
    EXPECT_EQ(D::AsContinuous(c.mode), c.asContinuous);
    EXPECT_EQ(D::AsNonContinuous(c.mode), c.asNonContinuous);
    const int value = static_cast<int>(c.mode);
    // Changing the page arrangement keeps the continuity of the mode: DoubleContinuous becomes
    // CoverContinuous, and Double becomes Cover.
    if (value >= 1 && value <= 6) {
        EXPECT_EQ(D::AsCoverPage(c.mode), c.continuous ? DocLayoutMode::CoverContinuous : DocLayoutMode::Cover);
        EXPECT_EQ(D::AsSinglePage(c.mode), c.continuous ? DocLayoutMode::SingleContinuous : DocLayoutMode::Single);
        EXPECT_EQ(D::AsDoublePage(c.mode), c.continuous ? DocLayoutMode::DoubleContinuous : DocLayoutMode::Double);
    } else {
        // The row with 9 lands here. The three page conversions must throw for it, unlike
        // AsContinuous and AsNonContinuous above, which return it unchanged.
        for (auto as : {D::AsSinglePage, D::AsDoublePage, D::AsCoverPage}) {
            try {
                as(c.mode);
                ADD_FAILURE();
            } catch (const ArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.ParamName(), "mode");
            }
        }
    }
}

using M = DocLayoutMode;
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    testing::Values(LayoutCase{M::Undefined, false, false, false, false, M::Undefined, M::Undefined},
                    LayoutCase{M::Single, true, false, false, false, M::SingleContinuous, M::Single},
                    LayoutCase{M::SingleContinuous, true, false, false, true, M::SingleContinuous, M::Single},
                    LayoutCase{M::Double, false, true, false, false, M::DoubleContinuous, M::Double},
                    LayoutCase{M::DoubleContinuous, false, true, false, true, M::DoubleContinuous, M::Double},
                    LayoutCase{M::Cover, false, false, true, false, M::CoverContinuous, M::Cover},
                    LayoutCase{M::CoverContinuous, false, false, true, true, M::CoverContinuous, M::Cover},
                    LayoutCase{static_cast<M>(9), false, false, false, false, static_cast<M>(9), static_cast<M>(9)}));

// None is a valid mode that yields a null graphic, so it must not be mixed up with an unknown
// mode, which is refused.
TEST(DocumentExtensionsTest, CreateGraphic)
{
    EXPECT_EQ(D::CreateGraphic(PageOverlayMode::None, PaperSize::A4()), nullptr);
    const auto dotted = D::CreateGraphic(PageOverlayMode::IsometricDotted, PaperSize::A4());
    // Fatal, because the lines below call through the pointer and a null would crash the test.
    ASSERT_TRUE(std::dynamic_pointer_cast<Graphics::DottedPaper>(dotted));
    EXPECT_EQ(dotted->Bounds(), Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 595, 842));
    // Isometric: odd rows shifted by half of the doubled gap.
    const auto elements = dotted->Draw();
    ASSERT_FALSE(elements.isEmpty());
    EXPECT_TRUE(std::dynamic_pointer_cast<Graphics::QuadrillePaper>(
        D::CreateGraphic(PageOverlayMode::GridEngineering, PaperSize::A4())));
    // The upper bound here and the refused 23 below belong together: when a mode is added, both
    // have to move.
    for (int mode = 1; mode <= 22; ++mode)
        EXPECT_TRUE(D::CreateGraphic(static_cast<PageOverlayMode>(mode), PaperSize::A4())) << mode;
    try {
        D::CreateGraphic(static_cast<PageOverlayMode>(23), PaperSize::A4());
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "mode");
    }
}

} // namespace

} // namespace document_extensions_test
