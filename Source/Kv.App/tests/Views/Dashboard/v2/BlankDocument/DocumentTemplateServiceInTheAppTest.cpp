// The page template service as the started application hands it out: over
// the real cloud services and the cloud cache that start-up opened.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/IDocumentTemplateOperations.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageCustomColorViewModel.h"

#include <QDirIterator>
#include <QFile>

#include <algorithm>

namespace Kestrova::App {
namespace document_template_service_in_the_app_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Document::Enumerations::OverlayCategoryType;

// Adds nothing of its own: the class gives these tests their suite name, while Start, app and root
// come from the base.
class DocumentTemplateServiceInTheAppTest : public whole_app_road::WholeAppRoad
{
};

TEST_F(DocumentTemplateServiceInTheAppTest, TheStartedAppHasOneServiceWithTheDefaultColoursKeptInItsFolder)
{
    // A fatal failure inside Start would only leave Start. The macro ends the test as well, before
    // it uses an application that did not start.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    using Services::CustomTemplate::IDocumentTemplateService;
    const auto service = app->MainWindowScope()->Resolve<IDocumentTemplateService>();
    ASSERT_NE(service, nullptr);
    // Resolving twice gives the same object, so everything in the window shares one list of
    // templates and colours.
    EXPECT_EQ(app->MainWindowScope()->Resolve<IDocumentTemplateService>(), service);
    EXPECT_NE(app->MainWindowScope()->Resolve<Views::Dashboard::v2::BlankDocument::IDocumentTemplateOperations>(),
              nullptr);
    WaitFor(service->WaitForInitialization());
    // Only a whole initialisation (the cache's template list first) sets
    // the colour lists.
    EXPECT_EQ(service->CustomColorOptions().size(), 14);
    // The 9 standard colours and the 14 custom ones, 23 in all.
    EXPECT_EQ(service->AllColorOptions().size(), 9 + 14);
    EXPECT_EQ(service->StandardTemplates().at(OverlayCategoryType::GridsAndGraphs).size(), 15);
    EXPECT_TRUE(service->DocumentTemplates().isEmpty()) << "nobody is signed in";
    bool kept = false;
    // The search is recursive because the test knows the data root but not the folder below it.
    for (QDirIterator files(root.path(), {QStringLiteral("CustomOverlayColors.json")}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        files.next();
        kept = true;
    }
    EXPECT_TRUE(kept) << "under the application's data root";
}

// Two default colours are the same red. Removing one tile of it drops every
// custom colour of that value and rewrites the file: the next picker shows
// none of it.
TEST_F(DocumentTemplateServiceInTheAppTest, RemovingACustomColourDropsEveryEqualOne)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    using Services::CustomTemplate::IDocumentTemplateService;
    using Views::Dashboard::v2::BlankDocument::PageCustomColorViewModel;
    const auto service = app->MainWindowScope()->Resolve<IDocumentTemplateService>();
    WaitFor(service->WaitForInitialization());
    // Fatal, because entries 0 and 3 are read next.
    ASSERT_EQ(service->CustomColorOptions().size(), 14);
    // A copy of the value, which is still needed after the removal has taken the entry out of the
    // list.
    const auto red = service->CustomColorOptions()[0].Color();
    ASSERT_EQ(service->CustomColorOptions()[3].Color(), red);
    // Entries that are not colours are passed over before their colour is read.
    const auto reds = [&red](const QList<Data::ColorOption>& options) {
        return std::count_if(options.begin(), options.end(), [&](const Data::ColorOption& option) {
            return option.IsColor() && option.Color() == red;
        });
    };

    const auto picker = app->MainWindowScope()->Resolve<PageCustomColorViewModel>();
    ASSERT_EQ(reds(picker->ColorOptions()), 2);
    // The add tile takes position 0, so the service's entry 3 is the picker's 3 + 1 = 4.
    ASSERT_EQ(picker->ColorOptions()[4].Color(), red) << "after the add tile";
    WaitFor(picker->DoRemoveCustomColor(4));

    EXPECT_EQ(reds(service->CustomColorOptions()), 0);
    // Two of the 14 were red, so 12 are left although a single tile was removed.
    EXPECT_EQ(service->CustomColorOptions().size(), 12);
    QString stored;
    for (QDirIterator files(root.path(), {QStringLiteral("CustomOverlayColors.json")}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        // Opened after the removal was waited for, so this is the rewritten file.
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        stored = QString::fromUtf8(file.readAll());
    }
    const QString hex = red.HexArgb();
    EXPECT_FALSE(stored.contains(hex)) << stored.toStdString();
    // Counts the stored entries by their key. The opening quote keeps "IsColor" and
    // "IsCustomColor" from matching, so 12 entries give 12.
    EXPECT_EQ(stored.count(QStringLiteral("\"Color\"")), 12) << stored.toStdString();
    const auto next = app->MainWindowScope()->Resolve<PageCustomColorViewModel>();
    EXPECT_EQ(reds(next->ColorOptions()), 0) << "the next picker";
    // The add tile and the 12 colours left, 13 in all. A new picker is resolved because the first
    // one was filled before the removal.
    EXPECT_EQ(next->ColorOptions().size(), 1 + 12);
}

} // namespace

} // namespace document_template_service_in_the_app_test
} // namespace Kestrova::App
