// The whole application and the project's reference cloud service on
// 127.0.0.1: the signature editor's Add shows a code that carries the
// deployment's signing address with this run's group, the app listens to
// that group on the service's hub, and a signature the phone page submits
// there arrives in the app and opens the phone modal once, whose Accept
// stores it in the bank; closing the modal leaves the group.
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditSignatureViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include "Kv.DataModel/Cloud/Extensions/UserSignatureExtensions.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include "KvTesting/Cloud/ReferenceCloudService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainterPath>
#include <QProcess>
#include <QUrlQuery>

namespace Kestrova::App::whole_app_road {
namespace phone_signature_road_test {

namespace {

class PhoneSignatureRoad : public ToolbarWholeAppRoad
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ToolbarWholeAppRoad::SetUp());
        ASSERT_TRUE(cloud.Start()) << cloud.Error().toStdString();
        saved.emplace_back("KESTROVA_CLOUD_DEPLOYMENT", qgetenv("KESTROVA_CLOUD_DEPLOYMENT"));
        qputenv("KESTROVA_CLOUD_DEPLOYMENT", cloud.WriteDeploymentOverride().toUtf8());
    }

    // The addresses the QR codes on the window's picture carry.
    QStringList CodesShown() const
    {
        const QString picture = root.filePath(QStringLiteral("window.png"));
        if (!app->MainWindow()->grabWindow().save(picture))
            return {};
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), picture});
        if (!zbar.waitForFinished(30000))
            return {};
        return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The groups the service's hub connections listen to.
    QStringList GroupsListening()
    {
        const auto answer = cloud.Send("GET", QStringLiteral("/__test__/hub/connections"));
        QStringList groups;
        for (const auto& connection : QJsonDocument::fromJson(answer.Body).array())
            for (const auto& group : connection.toObject().value(QStringLiteral("groups")).toArray())
                groups.append(group.toString());
        return groups;
    }

    // What a phone draws: two strokes, as the cloud writes a signature's ink;
    // a second drawing further right.
    static QJsonObject PhoneDrawing(qreal right = 0)
    {
        QPainterPath shape;
        shape.moveTo(10 + right, 40);
        shape.cubicTo(30 + right, 0, 50 + right, 80, 70 + right, 30);
        shape.moveTo(20 + right, 60);
        shape.lineTo(90 + right, 55);
        auto signature = ::Kestrova::Signature::Create(
            QStringLiteral("Phone"), Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape),
            Shared::Types::Color::ColorComponents(0u), Shared::Types::Color::ColorComponents(0xFF1A237Eu), 2);
        const auto dto = UserSignatureExtensions::ToCloudDto(*signature);
        const nlohmann::json annotation = dto.Annotations.first();
        return QJsonDocument::fromJson(QByteArray::fromStdString(annotation.dump())).object();
    }

    // The signature tool's editor, as its "+" runs it: the choice modal,
    // its code read off the screen, and the group the app listens to.
    void OpenTheChoice(QString& group)
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        ASSERT_TRUE(WaitForFirstRender());
        auto bank = app->MainWindowScope()->Resolve<Services::Signatures::ISignatureService>();
        Testing::WaitFor(bank->InitializationTask());

        // The signature tool's editor, as its "+" runs it: the choice modal.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Slot(KvPdfToolType::Signature) != nullptr; }, 10000))
            << "the signature is a favourite";
        ASSERT_NO_FATAL_FAILURE(Click(Slot(KvPdfToolType::Signature)));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::Signature; }, 5000));
        auto toolbar = app->MainWindowScope()->Resolve<Views::Toolbar::ToolbarViewModel>();
        toolbar->SetIsEditToolSelected(true);
        std::shared_ptr<Views::Toolbar::Edit::ToolbarEditSignatureViewModel> editor;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                editor = std::dynamic_pointer_cast<Views::Toolbar::Edit::ToolbarEditSignatureViewModel>(
                    toolbar->GetToolbarEditViewModel()->Editor(Views::Toolbar::ToolEditorKind::Signature));
                return editor != nullptr;
            },
            5000));
        editor->AddSignatureCommand.Execute(QVariant());

        // The code on the screen names the deployment's signing page and a group
        // the app listens to on the service's hub.
        QString address;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                for (const auto& code : CodesShown())
                    if (code.contains(QLatin1String("/signature?groupId=")))
                        address = code;
                return !address.isEmpty();
            },
            20000))
            << "the choice shows the phone's code";
        EXPECT_TRUE(address.startsWith(cloud.Url() + QStringLiteral("/signature?groupId="))) << address.toStdString();
        group = QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("groupId"));
        ASSERT_FALSE(group.isEmpty());
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return GroupsListening().contains(group); }, 20000))
            << "the app joins the group on the hub";
        Shot(QStringLiteral("phone-signature-code.png"));
    }

    // The phone page greets, then submits its drawing.
    void Submit(const QString& group, const QJsonObject& annotation)
    {
        const QJsonObject phone{
            {QStringLiteral("groupId"), group},
            {QStringLiteral("messages"),
             QJsonArray{QJsonObject{{QStringLiteral("status"), QStringLiteral("ready")}},
                        QJsonObject{{QStringLiteral("status"), QStringLiteral("submit")},
                                    {QStringLiteral("annotation"), annotation}}}},
        };
        const auto delivered = cloud.Send("POST", QStringLiteral("/__test__/hub/phone"), QJsonDocument(phone).toJson());
        ASSERT_EQ(delivered.Status, 200) << delivered.Body.toStdString();
    }

    Testing::Cloud::ReferenceCloudService cloud;
};

TEST_F(PhoneSignatureRoad, ADrawingSubmittedOnThePhoneArrivesThroughTheService)
{
    QString group;
    ASSERT_NO_FATAL_FAILURE(OpenTheChoice(group));
    auto bank = app->MainWindowScope()->Resolve<Services::Signatures::ISignatureService>();

    ASSERT_NO_FATAL_FAILURE(Submit(group, PhoneDrawing()));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->WebSignature() != nullptr; }, 20000))
        << "the phone's drawing arrives";
    ASSERT_TRUE(bank->WebSignature()->InkVertices);
    EXPECT_FALSE(bank->WebSignature()->InkVertices->Figures().empty());

    // Back on the phone's page returns to the choice, shown again.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("BackButton")) != nullptr; }, 20000))
        << "the phone's modal opens";
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("BackButton"))));
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("DrawCard")) != nullptr; }, 10000))
        << "the choice shows again";
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();
    EXPECT_FALSE(modals->IsCreateSignatureFromWebActive());

    // Escape closes the modal; the app leaves the group.
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !GroupsListening().contains(group); }, 20000))
        << "closing the modal leaves the group";
}

TEST_F(PhoneSignatureRoad, APhoneDrawingOpensItsModalOnceAndAcceptPutsItInTheBank)
{
    QString group;
    ASSERT_NO_FATAL_FAILURE(OpenTheChoice(group));
    auto bank = app->MainWindowScope()->Resolve<Services::Signatures::ISignatureService>();
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();
    const auto banked = bank->Signatures().size();
    const auto previewPath = [this] {
        auto* view = Shown(Content(), QStringLiteral("CreateSignatureFromWeb"));
        auto* model = view ? view->property("viewModel").value<QObject*>() : nullptr;
        return model ? model->property("SignaturePath").toString() : QString();
    };

    ASSERT_NO_FATAL_FAILURE(Submit(group, PhoneDrawing()));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("AcceptButton")) != nullptr; }, 20000))
        << "the phone's drawing opens its modal";
    EXPECT_TRUE(modals->IsCreateSignatureFromWebActive());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !previewPath().isEmpty(); }, 5000)) << "the drawing is previewed";
    const QString firstPreview = previewPath();
    // Once the frame's page change has settled, only the phone's page shows.
    const auto seen = [this](const QString& name) {
        qreal opacity = 1.0;
        auto* item = Shown(Content(), name);
        for (; item; item = item->parentItem())
            opacity *= item->opacity();
        return Shown(Content(), name) ? opacity : 0.0;
    };
    const auto settled = [&] {
        return seen(QStringLiteral("CreateSignatureFromWeb")) == 1.0 && seen(QStringLiteral("CreateSignatureSelection")) == 0.0;
    };
    EXPECT_TRUE(QuickWindow::WaitUntil(settled, 5000)) << "the choice's page leaves the frame";
    // The choice's cards lie under the phone's page: a press on the page's
    // preview must not reach them.
    auto* card = FindItem(Content(), QStringLiteral("DrawCard"));
    auto* preview = Shown(Content(), QStringLiteral("WebPreview"));
    ASSERT_TRUE(card && preview);
    const QPointF onCard = card->mapToScene(QPointF(card->width() / 2, card->height() / 2));
    ASSERT_TRUE(preview->contains(preview->mapFromScene(onCard))) << "the preview covers the Draw card";
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, onCard.toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) != nullptr; }, 1000))
        << "a press on the phone's page opened the hidden choice's Draw";
    EXPECT_TRUE(modals->IsCreateSignatureFromWebActive());
    Shot(QStringLiteral("phone-signature-received.png"));

    // A second drawing while it shows replaces the preview in the same modal.
    const auto first = bank->WebSignature();
    ASSERT_NO_FATAL_FAILURE(Submit(group, PhoneDrawing(30)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->WebSignature() != first; }, 20000)) << "the second drawing arrives";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return previewPath() != firstPreview; }, 5000)) << "the preview follows it";
    QuickWindow::ProcessEvents();
    EXPECT_EQ(CountShown(Content(), QStringLiteral("CreateSignatureFromWeb")), 1) << "no second modal";

    // Named and accepted, it is in the bank and the modal is gone.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("TitleBox"))));
    Type(QStringLiteral("From my phone"));
    QuickWindow::ProcessEvents();
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("AcceptButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->Signatures().size() == banked + 1; }, 15000)) << "Accept stores it";
    const auto stored = bank->Signatures().last();
    EXPECT_EQ(stored->Name, QStringLiteral("From my phone"));
    ASSERT_TRUE(stored->Path && stored->Path->Data());
    EXPECT_EQ(stored->Path->Data()->Figures().size(), 2u);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("CreateSignatureFromWeb")) == nullptr; }, 15000))
        << "Accept closes the modal";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !GroupsListening().contains(group); }, 20000))
        << "closed, the app leaves the group";
}

} // namespace
} // namespace phone_signature_road_test
} // namespace Kestrova::App::whole_app_road
