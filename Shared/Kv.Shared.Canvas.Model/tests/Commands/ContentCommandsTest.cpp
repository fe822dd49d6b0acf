/*
 * Checks commands that change page content, run against a document in memory. The tests follow one
 * pattern: seed pages with annotations, build a command over a TestDelegate, call Apply and
 * ApplyInverse directly, then compare the document or the delegate's records. Clearing pages and
 * writing a check box must be fully reversible. Redaction is judged by the regions it deletes, and
 * the last test covers commands that are not undoable.
 */
#include "CommandTestSupport.h"

#include "Kv.Shared.Canvas.Model/Commands/ObjectCommands.h"
#include "Kv.Shared.Canvas.Model/Commands/PageContentCommands.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/IPage.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Model::Testing {
namespace content_commands_test {

namespace {

namespace Doc = Shared::Document;
namespace Geo = Shared::Types::Geometry;
using namespace Commands;
using Doc::Annotations::AnnotationType;
using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Kestrova::Testing::Document::MemoryCheckBox;
using Kestrova::Testing::Document::MemoryDocument;
using Kestrova::Testing::Document::MemoryRedactionPreview;
using Kestrova::Testing::Document::MemoryTextRedactionPreview;

// Four pages with two paths each, at (10, 10, 20, 20) and (30, 10, 40, 20). Ids carry the page,
// counted from 1, and the position, counted from 0: ink1-0 up to ink4-1. Being unique, they let a
// dump show an annotation that came back on the wrong page.
std::shared_ptr<MemoryDocument> FourPagesWithInk()
{
    const auto document = MemoryDocument::Create(QList<Geo::Rectangle2D>(4, Geo::Rectangle2D(0, 0, 612, 792)));
    for (std::uint32_t page = 1; page <= 4; ++page) {
        for (int i = 0; i < 2; ++i) {
            auto live = CreateMemoryAnnotation(AnnotationType::Path);
            live->SetBounds(Geo::Rectangle2D(10 + 20 * i, 10, 20 + 20 * i, 20));
            live->SetId(QStringLiteral("ink%1-%2").arg(page).arg(i));
            document->Seed(page, live);
        }
    }
    return document;
}

// The range 2 to 4 includes both ends, so page 1 must keep its two annotations. Comparing whole
// dumps also covers the index, bounds and type of what the undo brings back, not just the ids.
TEST(ContentCommandsTest, ClearingPagesAndUndoingBringsTheAnnotationsBackWithTheirIds)
{
    const auto document = FourPagesWithInk();
    // No history is attached to the delegate, so changed ids are only collected in idChanges.
    TestDelegate delegate(document);
    const auto before = Dump(*document);
    CommandClearPageAnnotations command(delegate, Shared::Types::Numerics::Range<std::uint32_t>(2, 4));

    command.Apply();
    EXPECT_EQ(document->GetPage(1)->GetAnnotationCount(), 2);
    EXPECT_EQ(document->GetPage(3)->GetAnnotationCount(), 0);
    command.ApplyInverse();

    EXPECT_EQ(Dump(*document), before);
    // One entry from Apply and one from ApplyInverse, each naming all three pages in a single
    // call.
    EXPECT_EQ(delegate.invalidated, (QList<QList<std::uint32_t>>{{2, 3, 4}, {2, 3, 4}}));
}

// The value the box holds before the command, and the value the command writes.
struct CheckBoxCase
{
    bool initial;
    bool written;
};

class CheckBoxUndo : public ::testing::TestWithParam<CheckBoxCase>
{
};

// Undo writes back the value the box held, also when the edit wrote the
// value it already had.
TEST_P(CheckBoxUndo, RestoresTheValueTheBoxHeld)
{
    const auto document = MemoryDocument::Create({Geo::Rectangle2D(0, 0, 612, 792)});
    auto box = std::make_shared<MemoryCheckBox>();
    box->SetBounds(Geo::Rectangle2D(10, 10, 20, 20));
    box->SetId(QStringLiteral("box"));
    // Set before the command is built, so the command meets the initial value whether it reads it
    // on construction or on Apply.
    box->SetIsChecked(GetParam().initial);
    document->Seed(1, box);
    TestDelegate delegate(document);
    CommandUpdateCheckBox command(delegate, box, GetParam().written);

    command.Apply();
    EXPECT_EQ(box->IsChecked(), GetParam().written);
    command.ApplyInverse();
    EXPECT_EQ(box->IsChecked(), GetParam().initial);
    // Applying again after the undo checks that the command can be redone.
    command.Apply();
    EXPECT_EQ(box->IsChecked(), GetParam().written);
}

// All four combinations. The equal pairs catch an undo that merely flips the box: with true
// written over true, a flip would leave false where true is expected.
INSTANTIATE_TEST_SUITE_P(Values, CheckBoxUndo,
                         ::testing::Values(CheckBoxCase{false, true}, CheckBoxCase{true, false}, CheckBoxCase{true, true},
                                           CheckBoxCase{false, false}));

// An area preview deletes what lies under its bounds, a text preview what
// lies under each of its regions; a preview of another kind is only taken off.
TEST(ContentCommandsTest, RedactionPreviewsDeleteTheContentUnderThemAndGo)
{
    const auto document = MemoryDocument::Create({Geo::Rectangle2D(0, 0, 612, 792)});
    auto area = std::make_shared<MemoryRedactionPreview>();
    area->SetBounds(Geo::Rectangle2D(10, 10, 50, 50));
    area->SetId(QStringLiteral("area"));
    auto text = std::make_shared<MemoryTextRedactionPreview>();
    text->SetBounds(Geo::Rectangle2D(100, 100, 300, 160));
    text->SetId(QStringLiteral("text"));
    QList<Geo::TextQuad2D> lines;
    for (int line = 0; line < 3; ++line) {
        // The regions are 12 high and start 20 apart: 100 to 112, 120 to 132 and 140 to 152. They
        // leave gaps inside the preview's own bounds of 100 to 160, so deleting by bounds would
        // give a different result.
        const double bottom = 100 + 20 * line;
        lines.append(Geo::TextQuad2D({100, bottom + 12}, {300, bottom + 12}, {100, bottom}, {300, bottom}));
    }
    text->SetRegions(lines);
    auto other = CreateMemoryAnnotation(AnnotationType::Rectangle);
    other->SetBounds(Geo::Rectangle2D(400, 400, 420, 420));
    other->SetId(QStringLiteral("other"));
    // The casts give the three pointers one type, which a braced list in a range loop needs.
    for (const auto& annotation : {std::static_pointer_cast<Kestrova::Testing::Document::MemoryAnnotation>(area),
                                   std::static_pointer_cast<Kestrova::Testing::Document::MemoryAnnotation>(text), other})
        document->Seed(1, annotation);
    const auto page = document->GetPage(1);
    QList<Geo::Rectangle2D> deleted;
    // Changes that name no elements are taken as deleted content, and their regions are collected
    // in order; changes that do name elements, such as annotations, are passed over. The
    // connection is declared after the list it fills, so it is destroyed first.
    auto connection = page->AnnotationsChanged.Subscribe([&](const auto&, const Doc::Elements::ElementChangeArgs& args) {
        if (args.Elements().isEmpty())
            deleted.append(args.Region());
    });
    TestDelegate delegate(document);
    const QList<CommandApplyRedactionPreviews::AnnotationPtr> previews{area, text, other};
    // The command is given a pointer to the list, which is declared earlier and so outlives it.
    CommandApplyRedactionPreviews command(delegate, &previews);

    command.Apply();

    // Four regions in the order of the previews: the area's bounds, then the three text lines. The
    // plain rectangle at 400 adds none, yet it must be gone as well, which the count of 0
    // confirms.
    QList<Geo::Rectangle2D> expected{area->Bounds()};
    for (const auto& line : lines)
        expected.append(line.Bounds());
    EXPECT_EQ(deleted, expected);
    EXPECT_EQ(page->GetAnnotationCount(), 0);
}

// None of the commands is applied here, so the inverses run on commands that have done nothing.
// Being not undoable does not settle what ApplyInverse does: the two flatten commands throw, while
// the redaction and the content deletion return quietly.
TEST(ContentCommandsTest, NeverRecordedCommandsSayNotUndoableAndSomeRefuseAnInverse)
{
    const auto document = FourPagesWithInk();
    TestDelegate delegate(document);
    CommandFlattenPage page(delegate, 1, false);
    CommandFlattenAnnotations annotations(delegate, {});
    const QList<CommandApplyRedactionPreviews::AnnotationPtr> none;
    CommandApplyRedactionPreviews redaction(delegate, &none);
    CommandDeleteContentFromPage content(delegate, document->GetPage(1), Geo::Rectangle2D(0, 0, 1, 1));

    // The list type is spelled out because the four pointers have different types and none could
    // be deduced.
    for (const IDocumentCommand* command : std::initializer_list<const IDocumentCommand*>{&page, &annotations, &redaction, &content})
        EXPECT_FALSE(command->IsUndoable());
    EXPECT_THROW(page.ApplyInverse(), Diagnostics::NotImplementedException);
    EXPECT_THROW(annotations.ApplyInverse(), Diagnostics::NotImplementedException);
    EXPECT_NO_THROW(redaction.ApplyInverse());
    EXPECT_NO_THROW(content.ApplyInverse());
    // An empty list of previews is accepted above; a null pointer to the list is refused by the
    // constructor itself.
    EXPECT_THROW(CommandApplyRedactionPreviews(delegate, nullptr), Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace content_commands_test
} // namespace Kestrova::Shared::Canvas::Model::Testing
