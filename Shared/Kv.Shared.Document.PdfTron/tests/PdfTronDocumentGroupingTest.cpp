// Groups of markups in the annotation dictionaries, and the id renewal
// that keeps them.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace pdf_tron_document_grouping_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Document::PdfTron::PdfTronMarkupBase;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

using MarkupList = QList<std::shared_ptr<Markup::IDocumentMarkup>>;

// The name carries the index: s5 is the annotation at index 5. The tests use that to read an order
// of indices straight from a list of names.
std::shared_ptr<PdfTronDocument> Squares(int count)
{
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back("<< /Type /Annot /Subtype /Square /NM (s" + std::to_string(i) + ") /Rect [10 10 20 20] >>");
    return DocumentOf(PageWithAnnotations(entries));
}

// Gives null when the annotation at that index is not a PdfTronMarkupBase. The tests use the
// result unchecked, which holds for pages made of squares and inks.
std::shared_ptr<PdfTronMarkupBase> At(PdfTronPage& page, int index)
{
    return std::dynamic_pointer_cast<PdfTronMarkupBase>(page.AnnotationCache()->Annotations().at(index));
}

// GroupNesting as text: "Group s2 s5 s7"; empty when absent.
std::string Nesting(const kit::Obj& annot)
{
    const kit::Obj nesting = annot.get("GroupNesting");
    // Entry 0 is read as a text string and the rest as names, since the array mixes the two types.
    // With the key absent the size is 0 and the loop does not run.
    std::string text;
    for (int i = 0; i < nesting.size(); ++i)
        text += (i ? " " : "") + (i ? nesting.at(i).to_name() : nesting.at(i).to_text());
    return text;
}

// The members are passed as 5, 2, 7, but the index decides and not the order of the call: 2
// becomes the primary, and its list names the members in rising order. The other two point to it
// through RT and IRT and carry no list of their own.
TEST(PdfTronDocumentGrouping, TheLowestIndexBecomesThePrimary)
{
    QTemporaryDir dir;
    auto document = Squares(8);
    const auto page = FirstPage(*document);
    int modified = 0, changes = 0;
    auto c1 = document->DocModified.Subscribe([&] { ++modified; });
    auto c2 = document->AnnotationsChanged.Subscribe([&](const auto&) { ++changes; });
    document->GroupElements({At(*page, 5), At(*page, 2), At(*page, 7)});
    EXPECT_EQ(modified, 1);
    // Grouping marks the document as modified but does not raise the document's
    // AnnotationsChanged.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Nesting(At(*page, 2)->TronObject()), "Group s2 s5 s7");
    for (int i : {5, 7}) {
        EXPECT_EQ(At(*page, i)->TronObject().get("RT").to_name(), "Group");
        // Equal object numbers show that IRT refers to the primary's own object and is not a copy
        // of its dictionary.
        EXPECT_EQ(At(*page, i)->TronObject().get("IRT").object_number(), At(*page, 2)->TronObject().object_number());
        EXPECT_EQ(Nesting(At(*page, i)->TronObject()), "");
        EXPECT_TRUE(At(*page, i)->IsInGroup());
        EXPECT_EQ(At(*page, i)->PrimaryGroupMemberId(), "s2");
    }
    // The primary must not point to another annotation, or it would itself read as a member.
    EXPECT_TRUE(At(*page, 2)->TronObject().get("IRT").is_null());

    const QString path = dir.filePath("grouped.pdf");
    document->TronDocument()->save_full(path.toStdString());
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &output), 0) << output;
        std::string json;
        ASSERT_EQ(kit_test::run_qpdf("--json '" + path.toStdString() + "'", &json), 0);
        // qpdf prints a reference as object number, generation and R. The number is taken from the
        // open document, so the check also relies on the full save keeping object numbers.
        const std::string irt = "\"/IRT\": \"" + std::to_string(At(*page, 2)->TronObject().object_number()) + " 0 R\"";
        EXPECT_NE(json.find(irt), std::string::npos) << irt;
        // The line break after the bracket is how qpdf prints an array that has entries.
        EXPECT_NE(json.find("\"/GroupNesting\": [\n"), std::string::npos);
        EXPECT_NE(json.find("\"/RT\": \"/Group\""), std::string::npos);
    }
}

// First 2 leads the group of 2 and 5. Grouping it with 0 makes 0 the primary, as the lower index,
// so 2 has to give up its own list and point to 0. If the list stayed, 2 would be a member and a
// primary at once.
TEST(PdfTronDocumentGrouping, AFormerPrimaryLosesItsMemberList)
{
    auto document = Squares(6);
    const auto page = FirstPage(*document);
    document->GroupElements({At(*page, 2), At(*page, 5)});
    document->GroupElements({At(*page, 2), At(*page, 0)});
    EXPECT_EQ(Nesting(At(*page, 0)->TronObject()), "Group s0 s2");
    EXPECT_EQ(Nesting(At(*page, 2)->TronObject()), "");
    EXPECT_EQ(At(*page, 2)->TronObject().get("IRT").object_number(), At(*page, 0)->TronObject().object_number());
}

// One usable member still gets a list, with just its own name in it, but no RT, as there is no
// other annotation to refer to.
TEST(PdfTronDocumentGrouping, ASingleMemberListsOnlyItself)
{
    auto document = Squares(2);
    const auto page = FirstPage(*document);
    // Entries that are not kit markups are passed over.
    document->GroupElements({At(*page, 1), nullptr});
    EXPECT_EQ(Nesting(At(*page, 1)->TronObject()), "Group s1");
    EXPECT_TRUE(At(*page, 1)->TronObject().get("RT").is_null());
}

// Ungrouping has to clear both roles: the list on the primary at index 0 and the RT and IRT pair
// on the members at 1 and 2. The loop checks the three keys on all three squares, so a leftover of
// either kind is found.
TEST(PdfTronDocumentGrouping, UngroupingErasesTheKeys)
{
    auto document = Squares(3);
    const auto page = FirstPage(*document);
    document->GroupElements({At(*page, 0), At(*page, 1), At(*page, 2)});
    document->UngroupElements({At(*page, 0), At(*page, 1), At(*page, 2)});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(At(*page, i)->IsInGroup());
        for (const char* key : {"RT", "IRT", "GroupNesting"})
            EXPECT_TRUE(At(*page, i)->TronObject().get(key).is_null()) << key;
    }
}

// Records that arrive already marked as grouped are grouped again on the page. They come in the
// order 2, 0, 1 and end at the index they ask for, so i0 stands first in the list.
TEST(PdfTronDocumentGrouping, GroupedRecordsEndGroupedWithTheLowestIndexPrimary)
{
    UseFakeGeometry();
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    QList<std::shared_ptr<Data::DataPageElementBase>> records;
    for (int i : {2, 0, 1}) {
        auto ink = std::make_shared<Data::DataPath>();
        ink->SetPage(page);
        ink->SetIndex(i);
        ink->SetId(QStringLiteral("i%1").arg(i));
        ink->SetBounds(Rectangle2D(0, 0, 10, 10));
        ink->SetInkPaths(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(QStringLiteral("M 1 1 L 9 9")));
        ink->SetIsInGroup(true);
        // All three records name i1 as the primary, i1 itself included. That claim does not
        // survive: i0 has the lowest index and takes over, as the checks below show.
        ink->SetPrimaryGroupMemberId(QStringLiteral("i1"));
        records.append(ink);
    }
    document->AddElements(records);
    EXPECT_EQ(Nesting(At(*page, 0)->TronObject()), "Group i0 i1 i2");
    EXPECT_EQ(At(*page, 1)->PrimaryGroupMemberId(), "i0");
    EXPECT_EQ(At(*page, 2)->TronObject().get("IRT").object_number(), At(*page, 0)->TronObject().object_number());
}

// GroupNesting holds names, so renewing the ids has to rewrite the list too; otherwise it would
// name annotations that no longer exist. IRT refers to an object and does not depend on the name.
TEST(PdfTronDocumentGrouping, RenewedIdsKeepTheGroups)
{
    auto document = Squares(4);
    const auto page = FirstPage(*document);
    document->GroupElements({At(*page, 1), At(*page, 3)});
    int modified = 0;
    auto c = document->DocModified.Subscribe([&] { ++modified; });
    document->CleanUpAnnotationIds();
    // Four ids change, yet the document reports one modification for the whole call.
    EXPECT_EQ(modified, 1);
    QSet<QString> ids;
    for (int i = 0; i < 4; ++i) {
        // The old names run from s0 to s3, so a leading s means an id was not renewed. The check
        // counts on new ids not starting with that letter.
        EXPECT_FALSE(At(*page, i)->Id().startsWith('s'));
        ids.insert(At(*page, i)->Id());
    }
    // A set drops duplicates, so a size of 4 proves the new ids differ from each other.
    EXPECT_EQ(ids.size(), 4);
    EXPECT_EQ(Nesting(At(*page, 1)->TronObject()),
              "Group " + At(*page, 1)->Id().toStdString() + " " + At(*page, 3)->Id().toStdString());
    EXPECT_EQ(At(*page, 3)->PrimaryGroupMemberId(), At(*page, 1)->Id());
    EXPECT_FALSE(At(*page, 0)->IsInGroup());

    // Nothing to rename: nothing to save.
    auto empty = DocumentOf(PageWithAnnotations({}));
    int emptyModified = 0;
    auto c2 = empty->DocModified.Subscribe([&] { ++emptyModified; });
    empty->CleanUpAnnotationIds();
    EXPECT_EQ(emptyModified, 0);
}

} // namespace

} // namespace pdf_tron_document_grouping_test
