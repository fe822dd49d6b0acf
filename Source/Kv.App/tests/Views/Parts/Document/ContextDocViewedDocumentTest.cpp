#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Document::Testing {
namespace {

TEST(ContextDocViewedDocument, ReadsAndFollowsTheContext)
{
    Services::ContextDocs docs;
    auto context = docs.Make(QStringLiteral("Report.pdf"));
    ContextDocViewedDocument doc(context, std::make_shared<Services::AppLaunch::NullServices::DocumentsController>());
    EXPECT_EQ(doc.DocId(), context->DocId());
    EXPECT_EQ(doc.PageCount(), 0u);
    QStringList changes;
    auto connection = doc.PropertyChanged.Subscribe([&](const QString& name) { changes.push_back(name); });
    context->SetSavingState(Shared::Canvas::Model::Data::LoadingState::Loading);
    EXPECT_EQ(doc.SavingState(), Shared::Canvas::Model::Data::LoadingState::Loading);
    EXPECT_TRUE(changes.contains(QStringLiteral("SavingState")));
    // A controller that opens nothing refuses every password.
    EXPECT_FALSE(Kestrova::Testing::WaitFor(doc.Unlock(QStringLiteral("secret"))));
}

} // namespace
} // namespace Kestrova::Views::Parts::Document::Testing
