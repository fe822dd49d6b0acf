/*
 * Checks what stands between a context doc and the view that shows it. One test puts a
 * ContextDocViewedDocument over a context and sees reads, change notices and a refused unlock come
 * through it. The others call the function returned by MakeDocumentViewModelFactory, whose shared
 * services are given with Document empty, so each call has to supply the document of the context
 * it was handed. View models are disposed by the test that asked for them.
 */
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
    // Declared before the subscription because the callback holds a reference to it: locals are
    // destroyed in reverse order, so the connection goes first and the list outlives it.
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
    // The third argument is a hook run once per factory call with that call's own services and
    // context. Document was reset above, so a non-null own.Document here means the factory filled
    // it in before calling the hook.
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
    // List equality covers order and count as well, so this also fails if the hook ran twice for
    // one context or not at all for the other.
    EXPECT_EQ(added, (QList<QUuid>{first->DocId(), second->DocId()}));
    a->Dispose();
    b->Dispose();
}

// Regression: the window never said which documents are the cloud's, so a
// cloud document's page menu offered the page edits it cannot make.
TEST(DocumentViewModelFactory, ACloudDocumentsPageMenuOffersNoPageEdits)
{
    Services::ContextDocs docs;
    DocumentViewRig rig;
    auto services = rig.Services();
    services.Document.reset();
    // With no callback of the rig's to ask, the answer to which document is the cloud's has to
    // come from the factory and the context itself.
    services.IsCloudDocument = nullptr;
    auto factory =
        MakeDocumentViewModelFactory(services, std::make_shared<Services::AppLaunch::NullServices::DocumentsController>());
    auto local = factory(docs.Make(QStringLiteral("Report.pdf")));
    // The second argument is what sets this context apart from the local one. Everything else
    // about the two is made the same way, so the differing flags below come down to it.
    auto cloud = factory(docs.Make(QStringLiteral("Shared.pdf"), QStringLiteral("cloud-7")));
    auto* localVm = dynamic_cast<DocumentViewModel*>(local.get());
    auto* cloudVm = dynamic_cast<DocumentViewModel*>(cloud.get());
    ASSERT_TRUE(localVm && cloudVm);
    EXPECT_TRUE(localVm->ContextMenuFlags().AddPageAfter);
    EXPECT_TRUE(localVm->ContextMenuFlags().RotateClockwise);
    EXPECT_FALSE(cloudVm->ContextMenuFlags().AddPageAfter);
    EXPECT_FALSE(cloudVm->ContextMenuFlags().DuplicatePage);
    EXPECT_FALSE(cloudVm->ContextMenuFlags().RotateClockwise);
    // The separator goes too, since the page edits checked above are off and it would otherwise
    // stand in the menu with nothing to divide.
    EXPECT_FALSE(cloudVm->ContextMenuFlags().SeparatorGroup1);
    EXPECT_TRUE(cloudVm->ContextMenuFlags().InsertPicture) << "inserting stays";
    local->Dispose();
    cloud->Dispose();
}

} // namespace

} // namespace context_doc_viewed_document_test
} // namespace Kestrova::Views::Parts::Document::Testing
