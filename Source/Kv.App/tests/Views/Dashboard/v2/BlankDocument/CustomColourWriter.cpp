// Adds custom colours through the template service in a loop, reporting
// each stored count on stdout, until it is killed. Argument: the local folder.
#include "Views/Dashboard/v2/BlankDocument/PageTemplateFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateOperations.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace Kestrova::Testing::PageTemplates;
    using Kestrova::Views::Dashboard::v2::BlankDocument::DocumentTemplateService;
    // The program name counts as one argument, so exactly one folder must follow it.
    if (argc != 2)
        return 2;
    QCoreApplication app(argc, argv);
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    // Only the template cache goes here; the caller's folder is passed to the file system alone.
    QTemporaryDir cacheFolder;
    auto cloud = std::make_shared<TemplateCloud>();
    auto service = DocumentTemplateService::Create(
        std::make_shared<TemplateSettings>(), std::make_shared<Kestrova::AppData::User::AppUserKestrovaAccountSystemState>(),
        std::make_shared<TemplateDownloads>(), std::make_shared<TemplatePdfService>(),
        std::make_shared<Kestrova::Views::Dashboard::v2::BlankDocument::DocumentTemplateOperations>(cloud), cloud,
        std::make_shared<TemplateRepository>(cacheFolder.path()),
        std::make_shared<TemplateFileSystem>(QString::fromLocal8Bit(argv[1])));
    // Adding starts only after the service has finished initializing.
    Kestrova::Testing::WaitFor(service->WaitForInitialization());
    // Each round has a new name and puts the counter in the low bits of an opaque colour: round 1
    // gives 0xFF000001. The alpha bits are already set, so colours repeat after 16,777,216 rounds
    // while names do not.
    for (std::uint32_t i = 0;; ++i) {
        Kestrova::Testing::WaitFor(service->AddCustomColor(Kestrova::Data::ColorOption(
            QStringLiteral("colour %1").arg(i), Kestrova::Shared::Types::Color::ColorComponents(0xFF000000u | i),
            Kestrova::Data::ColorOption::Type::Color)));
        std::printf("wrote %d\n", static_cast<int>(service->CustomColorOptions().size()));
        // Output to a pipe is buffered, and a killed process never flushes it, so each count is
        // pushed out at once.
        std::fflush(stdout);
    }
}
