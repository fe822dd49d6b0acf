#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModelFactory.h"
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document::Testing {
namespace context_doc_viewed_document_test {

namespace {

TEST(ContextDocViewedDocument, ReadsAndFollowsTheContext)
{
    Services::ContextDocs docs;
    auto context = docs.Make(QStringLiteral("Report.pdf"));
    ContextDocViewedDocument doc(context, std::make_shared<Services::AppLaunch::NullServices::DocumentsController>());
    EXPECT_EQ(doc.DocId(), context->DocId());
    EXPECT_EQ(doc.PageCount(), 0u);
    EXPECT_FALSE(doc.IsKestrovaSdk()) << "no document open yet";
    QStringList changes;
    auto connection = doc.PropertyChanged.Subscribe([&](const QString& name) { changes.push_back(name); });
    context->SetSavingState(Shared::Canvas::Model::Data::LoadingState::Loading);
    EXPECT_EQ(doc.SavingState(), Shared::Canvas::Model::Data::LoadingState::Loading);
    EXPECT_TRUE(changes.contains(QStringLiteral("SavingState")));
    // A controller that opens nothing refuses every password.
    EXPECT_FALSE(Kestrova::Testing::WaitFor(doc.Unlock(QStringLiteral("secret"))));
}

TEST(DocumentViewModelFactory, MakesOneViewModelPerContext)
{
    Services::ContextDocs docs;
    DocumentViewRig rig;
    auto services = rig.Services();
    services.Document.reset();
    auto factory =
        MakeDocumentViewModelFactory(services, std::make_shared<Services::AppLaunch::NullServices::DocumentsController>());
    auto context = docs.Make(QStringLiteral("Report.pdf"));
    auto first = factory(context);
    auto second = factory(docs.Make(QStringLiteral("Invoice.pdf")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDocId(), context->DocId());
    EXPECT_NE(first, second);
    first->Dispose();
    second->Dispose();
}

TEST(DocumentViewModelFactory, AddsEachContextsOwnServicesBeforeTheViewModelIsMade)
{
    Services::ContextDocs docs;
    DocumentViewRig rig;
    auto services = rig.Services();
    services.Document.reset();
    QList<QUuid> added;
    auto factory = MakeDocumentViewModelFactory(
        services, std::make_shared<Services::AppLaunch::NullServices::DocumentsController>(),
        [&added](DocumentViewModelServices& own, const std::shared_ptr<IDocumentViewModel::ContextDoc>& context) {
            // The document is already the context's own.
            EXPECT_NE(own.Document, nullptr);
            added.append(context->DocId());
        });
    auto first = docs.Make(QStringLiteral("Report.pdf"));
    auto second = docs.Make(QStringLiteral("Invoice.pdf"));
    auto a = factory(first);
    auto b = factory(second);
    EXPECT_EQ(added, (QList<QUuid>{first->DocId(), second->DocId()}));
    a->Dispose();
    b->Dispose();
}

} // namespace

} // namespace context_doc_viewed_document_test
} // namespace Kestrova::Views::Parts::Document::Testing
