// The whole application over a small PDF: a signature drawn with the
// mouse in the creation modal opened from the choice modal, saved into the
// bank's file and made the default.
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Modals/ExportUserMarkupView.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QProcess>
#include <QStandardPaths>

namespace Kestrova::App::whole_app_road {
namespace signatures_road_test {

namespace {

using Shared::Document::Annotations::AnnotationType;

// Answers every save picker with one chosen path.
class SavePicker final : public Services::IFilePickerFacade
{
public:
    explicit SavePicker(QString path) : Path(std::move(path)) {}
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString) override { co_return QString(); }
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList(); }
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString suggested) override
    {
        Suggested.append(suggested);
        co_return Path;
    }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString) override { co_return QString(); }
    QString Path;
    QStringList Suggested;
};

class SignaturesRoad : public ToolbarWholeAppRoad
{
protected:
    void StartWithThePicker()
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        app->Container()->RegisterInstance<Services::IFilePickerFacade>(Picker);
        WaitFor(app->DoLaunch(CommandLineActivation::Classify({DocumentPath()}, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        app->MainWindow()->resize(1000, 800);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 15000));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Viewer() != nullptr; }, 15000));
    }
    std::shared_ptr<Services::Signatures::ISignatureService> Bank() const
    {
        return app->MainWindowScope()->Resolve<Services::Signatures::ISignatureService>();
    }
    int Count(AnnotationType type) const
    {
        const auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return 0;
        int count = 0;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations())
            count += annotation->Type() == type ? 1 : 0;
        return count;
    }
    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString CsvPath() const { return root.filePath(QStringLiteral("exported text reviews.csv")); }
    std::shared_ptr<SavePicker> Picker = std::make_shared<SavePicker>(root.filePath(QStringLiteral("exported text reviews.csv")));
};

TEST_F(SignaturesRoad, ADrawnSignatureIsSavedIntoTheBank)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    auto bank = Bank();
    Testing::WaitFor(bank->InitializationTask());
    ASSERT_TRUE(bank->Signatures().isEmpty());

    // The choice modal, as the signature editor opens it; its Draw card.
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();
    auto choice = std::make_shared<Views::Parts::Dialogs::CreateSignatureSelectionViewModel>(
        app->MainWindowScope()->Resolve<AppData::User::IAppCloudState>(), bank, modals,
        app->MainWindowScope()->Resolve<Services::IUIThreadService>());
    Testing::WaitFor(choice->Init());
    Shared::Types::Async::FireAndForget(modals->ShowModal(std::make_shared<Views::Parts::Dialogs::CreateSignatureSelection>(choice), false));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("DrawCard")) != nullptr; }, 15000));
    EXPECT_EQ(choice->SignatureName(), QStringLiteral("Your Name"));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("DrawCard"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) != nullptr; }, 15000));
    QuickWindow::WaitUntil([] { return false; }, 300);

    auto* pad = Shown(Content(), QStringLiteral("SignaturePad"));
    auto* save = Shown(Content(), QStringLiteral("SaveButton"));
    ASSERT_TRUE(pad && save);
    EXPECT_FALSE(save->isEnabled()) << "nothing drawn yet";
    const auto at = [pad](double x, double y) { return pad->mapToScene(QPointF(pad->width() * x, pad->height() * y)); };
    Drag(at(0.15, 0.6), at(0.35, 0.3));
    Drag(at(0.35, 0.3), at(0.55, 0.7));
    Drag(at(0.55, 0.7), at(0.85, 0.35));
    ASSERT_TRUE(QuickWindow::WaitUntil([save] { return save->isEnabled(); }, 10000)) << "the strokes count as a drawing";
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("TitleBox"))));
    Type(QStringLiteral("Ada"));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("signature-create.png"));
    ASSERT_NO_FATAL_FAILURE(Click(save));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->Signatures().size() == 1; }, 15000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) == nullptr; }, 15000))
        << "a stored signature closes the modal";
    const auto signature = bank->Signatures().first();
    EXPECT_EQ(signature->Name, QStringLiteral("Ada"));
    ASSERT_TRUE(signature->Path && signature->Path->Data());
    EXPECT_FALSE(signature->Path->Data()->Figures().empty());
    EXPECT_TRUE(QFile::exists(QDir(app->MainWindowScope()->Resolve<Services::IFileSystemService>()->AppData()->LocalVFolder()->Path())
                                  .filePath(QStringLiteral("Signatures.json"))));
    bank->SetDefault(signature->Id);
    EXPECT_EQ(bank->DefaultSignature(), signature);
}

} // namespace
} // namespace signatures_road_test
} // namespace Kestrova::App::whole_app_road
