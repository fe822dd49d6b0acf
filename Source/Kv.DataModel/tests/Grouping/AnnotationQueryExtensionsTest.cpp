#include "Kv.DataModel/Grouping/AnnotationQueryExtensions.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkup.h"

#include "Kv.Shared.Document/IPage.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace annotation_query_extensions_test {

namespace {

using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Kestrova::Testing::Document::MemoryDocument;
using Kestrova::Testing::Document::MemoryMarkup;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Objects::DocumentObjectType;

struct Page
{
    std::shared_ptr<MemoryDocument> document =
        MemoryDocument::Create(QList<Shared::Types::Geometry::Rectangle2D>(1, Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792)));

    std::shared_ptr<MemoryMarkup> Add(const QString& id, bool inGroup, const QString& primary, const QStringList& members)
    {
        auto markup = std::dynamic_pointer_cast<MemoryMarkup>(CreateMemoryAnnotation(AnnotationType::Path));
        markup->SetId(id);
        markup->SetGroup(inGroup, primary, members);
        document->Seed(1, markup);
        return markup;
    }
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
    page.Add(QStringLiteral("b"), true, QStringLiteral("a"), {});
    page.Add(QStringLiteral("lone"), false, {}, {});
    page.Add(QStringLiteral("a"), true, QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    page.Add(QStringLiteral("c"), true, QStringLiteral("a"), {});
    const auto results = AnnotationQueryExtensions::GroupifyResults(page.Annotations());
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0]->ObjectType(), DocumentObjectType::GroupedObject);
    EXPECT_EQ(std::dynamic_pointer_cast<IDocumentGroupedObject>(results[0])->Objects().size(), 3);
    EXPECT_NE(results[1]->ObjectType(), DocumentObjectType::GroupedObject);
}

TEST(AnnotationQueryExtensionsTest, AMemberWhosePageKnowsNoOtherMembersStaysSingle)
{
    Page page;
    page.Add(QStringLiteral("x"), true, QStringLiteral("x"), {QStringLiteral("x")});
    page.Add(QStringLiteral("y"), true, QStringLiteral("x"), {});
    const auto results = AnnotationQueryExtensions::GroupifyResults(page.Annotations());
    ASSERT_EQ(results.size(), 2); // each looked up again, each single
    for (const auto& result : results)
        EXPECT_NE(result->ObjectType(), DocumentObjectType::GroupedObject);
}

} // namespace

} // namespace annotation_query_extensions_test
} // namespace Kestrova
