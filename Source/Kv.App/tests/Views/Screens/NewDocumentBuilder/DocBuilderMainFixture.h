/*
 * Wires the fakes, the PDF kit and a real disk storage into a builder model, and makes the files
 * that tests feed it. The base fixture is set up first, then the UI thread, folders and logger are
 * connected; a test calls MakeModel itself, once it has arranged the fakes. Every model made in
 * one test gets the same service objects, so a second model finds what the first one saved.
 * TearDown goes the opposite way and lets go of the model first.
 */
#pragma once

#include "Views/Screens/NewDocumentBuilder/DocBuilderMainFakes.h"
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "KvTesting/QuickWindow.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>

// The builder screen's model over real PDFs and the PDF kit, with the
// window's services around it faked (DocBuilderMainFakes.h); the password
// prompt answers as a test says.
namespace Kestrova::Services::FileRoad::DocBuilderTesting {

using Kestrova::Views::Screens::NewDocumentBuilder::InfoBarSeverity;

// The password prompt: answered with Password, or cancelled without one.
class PromptModals final : public ILegacyModalService
{
public:
    CurrentObservable& Current() override { return _current; }
    // Answers within the call, so the prompt is already settled when Enqueue returns. Its title is
    // kept in both cases, which lets a test count the prompts and see what they asked.
    void Enqueue(std::shared_ptr<IDialogOperation> operation) override
    {
        auto prompt = std::dynamic_pointer_cast<ViewModels::Dialogs::PasswordPromptFormViewModel>(operation);
        // Other dialogs fail the test here. ASSERT_TRUE also returns from the function, so the
        // null pointer is not used below.
        ASSERT_TRUE(prompt);
        Titles.append(prompt->Title());
        if (Password.isEmpty()) {
            prompt->OnCancel();
            return;
        }
        // The password has to be in place before OnUnlock, which acts on what the prompt holds.
        prompt->SetPassword(Password);
        prompt->OnUnlock();
    }
    QStringList Titles;
    QString Password;

private:
    // Declared before _current because members are initialised in declaration order and _current
    // is constructed from it. It stays null.
    std::shared_ptr<Shared::Foundation::Observable<ILegacyModalService*, std::shared_ptr<IDialogOperation>>> _source;
    CurrentObservable _current{this, _source, nullptr};
};

// Members are built before SetUp runs, but no model exists until a test calls MakeModel, so fakes
// can still be adjusted in between.
class DocBuilderMainFixture : public PagesViewFixture
{
public:
    void SetUp() override
    {
        PagesViewFixture::SetUp();
        // The window's thread: flows that wait come back to it, as in the
        // application (the waits of these tests register it too).
        Shared::Diagnostics::UIThreadRegistry::Register();
        // Both file services then answer with the same application folder, instead of the null one
        // BuilderFiles starts with.
        builderFiles->Application = files->Application;
        Shared::Diagnostics::Logging::Logger::Attach(logs);
        registrar->RegisterDocBuilderPrerequisiteActions([] {});
    }
    void TearDown() override
    {
        // Released while the logger is still attached and the base fixture still stands, so that
        // whatever the model does on destruction finds both.
        model.reset();
        Shared::Diagnostics::Logging::Logger::Detach(logs);
        PagesViewFixture::TearDown();
    }

    DocBuilderMainViewModel::Services MakeServices()
    {
        DocBuilderMainViewModel::Services services;
        services.FileController = fileController;
        services.FileSystem = builderFiles;
        services.AppSettings = settings;
        services.PdfFiles = kit;
        services.UIThread = uiThread;
        services.LegacyModals = prompts;
        services.Modals = extracts;
        services.Dialogs = messages;
        services.Workspace = workspace;
        services.DocBuilder = builds;
        services.WindowRegistrar = registrar;
        // The counting wrapper, not the storage beneath it: a test that writes through storage
        // directly does not change the save count.
        services.Serialization = saves;
        services.Shortcuts = shortcuts;
        services.UseCounts = useCounts;
        return services;
    }

    // The model once its saved build has been looked for.
    std::shared_ptr<DocBuilderMainViewModel> MakeModel()
    {
        // Local copies let the lambda capture shared pointers by value. Naming the members inside
        // it would capture the fixture's this pointer instead, and would keep none of the services
        // alive.
        auto filesService = builderFiles;
        auto pdf = kit;
        auto appSettings = settings;
        auto modals = dialog;
        model = DocBuilderMainViewModel::Create(MakeServices(), [=](std::shared_ptr<DocBuilderBuildModel> build) {
            return std::make_shared<PagesViewBuild>(filesService, pdf, modals, appSettings, std::move(build));
        });
        // Loading finishes asynchronously, so this waits up to 15 seconds. A timeout marks the
        // test failed but still returns the model. The member now holds the new model, so a caller
        // that wants the earlier one must keep its own pointer.
        EXPECT_TRUE(Testing::QuickWindow::WaitUntil([this] { return !model->IsLoading(); }, 15000));
        return model;
    }

    // A PDF of the user's with pages marked "<name>p<n>".
    QString Pdf(const QString& name, int pages)
    {
        const QString path = UserPath(name);
        const std::string bytes = MarkedPdf(name.toStdString(), pages);
        // Built from pointer and length, because PDF data may contain zero bytes that would cut a
        // C string short.
        Put(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return path;
    }
    QString Png(const QString& name)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray encoded;
        // Writes straight into encoded, which therefore has to outlive the buffer.
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QString path = WorkPath("user/" + name + ".png");
        Put(path, encoded);
        return path;
    }
    // A copy of a PDF locked with the password "secret"; empty without qpdf.
    QString Locked(const QString& name, int pages)
    {
        // The plain PDF gets a name of its own, as qpdf reads it while writing the locked copy:
        // "x" is made from "x-plain".
        const QString plain = Pdf(name + "-plain", pages);
        const QString path = UserPath(name);
        QProcess process;
        // qpdf expects the user password, the owner password and the key length in this order,
        // closed by "--" before the input and output paths.
        process.start(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
                                              QStringLiteral("256"), QStringLiteral("--"), plain, path});
        // waitForFinished is also false when the program could not be started, so a missing qpdf,
        // a run over a minute and an error exit all give the empty path. Callers have to check for
        // it before using the file.
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return {};
        return path;
    }

    static std::shared_ptr<IFile> FileAt(const QString& path)
    {
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }

    // "a.pdf:1,2 | b.pdf:3" of the model's build.
    QString BuildRuns() const { return Runs(*model->Build()); }

    std::shared_ptr<BuilderFiles> builderFiles = std::make_shared<BuilderFiles>();
    // Takes kit from the base class, which is already constructed when these initialisers run.
    std::shared_ptr<KitFiles> fileController = std::make_shared<KitFiles>(kit);
    std::shared_ptr<BuilderUIThread> uiThread = std::make_shared<BuilderUIThread>();
    std::shared_ptr<PromptModals> prompts = std::make_shared<PromptModals>();
    std::shared_ptr<MessageDialogs> messages = std::make_shared<MessageDialogs>();
    std::shared_ptr<BuilderWorkspace> workspace = std::make_shared<BuilderWorkspace>();
    std::shared_ptr<HeldBuilds> builds = std::make_shared<HeldBuilds>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> registrar =
        std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    // Has to stay above saves, whose initialiser wraps it.
    std::shared_ptr<DocBuilderSerializationService> storage = MakeStorage();
    std::shared_ptr<CountingStorage> saves = std::make_shared<CountingStorage>(storage);
    std::shared_ptr<ExtractModals> extracts = std::make_shared<ExtractModals>();
    std::shared_ptr<BuilderShortcuts> shortcuts = std::make_shared<BuilderShortcuts>();
    std::shared_ptr<UseCounts> useCounts = std::make_shared<UseCounts>();
    std::shared_ptr<LogTrap> logs = std::make_shared<LogTrap>();
    std::shared_ptr<DocBuilderMainViewModel> model;
};

} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
