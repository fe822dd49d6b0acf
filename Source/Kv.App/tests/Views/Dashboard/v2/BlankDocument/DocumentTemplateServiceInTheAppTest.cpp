// The page template service as the started application hands it out: over
// the real cloud services and the cloud cache that start-up opened.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/IDocumentTemplateOperations.h"

#include <QDirIterator>

namespace Kestrova::App {
namespace document_template_service_in_the_app_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Document::Enumerations::OverlayCategoryType;

class DocumentTemplateServiceInTheAppTest : public whole_app_road::WholeAppRoad
{
};

TEST_F(DocumentTemplateServiceInTheAppTest, TheStartedAppHasOneServiceWithTheDefaultColoursKeptInItsFolder)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    using Services::CustomTemplate::IDocumentTemplateService;
    const auto service = app->MainWindowScope()->Resolve<IDocumentTemplateService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(app->MainWindowScope()->Resolve<IDocumentTemplateService>(), service);
    EXPECT_NE(app->MainWindowScope()->Resolve<Views::Dashboard::v2::BlankDocument::IDocumentTemplateOperations>(),
              nullptr);
    WaitFor(service->WaitForInitialization());
    // Only a whole initialisation (the cache's template list first) sets
    // the colour lists.
    EXPECT_EQ(service->CustomColorOptions().size(), 14);
    EXPECT_EQ(service->AllColorOptions().size(), 9 + 14);
    EXPECT_EQ(service->StandardTemplates().at(OverlayCategoryType::GridsAndGraphs).size(), 15);
    EXPECT_TRUE(service->DocumentTemplates().isEmpty()) << "nobody is signed in";
    bool kept = false;
    for (QDirIterator files(root.path(), {QStringLiteral("CustomOverlayColors.json")}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        files.next();
        kept = true;
    }
    EXPECT_TRUE(kept) << "under the application's data root";
}

} // namespace

} // namespace document_template_service_in_the_app_test
} // namespace Kestrova::App
