// The whole application and the project's reference cloud service on
// 127.0.0.1: the signature editor's Add shows a code that carries the
// deployment's signing address with this run's group, the app listens to
// that group on the service's hub, and a signature the phone page submits
// there arrives in the app; closing the modal leaves the group.
#include "Views/Toolbar/ToolbarRoadFixture.h"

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

    // What a phone draws: two strokes, as the cloud writes a signature's ink.
    static QJsonObject PhoneDrawing()
    {
        QPainterPath shape;
        shape.moveTo(10, 40);
        shape.cubicTo(30, 0, 50, 80, 70, 30);
        shape.moveTo(20, 60);
        shape.lineTo(90, 55);
        auto signature = ::Kestrova::Signature::Create(
            QStringLiteral("Phone"), Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape),
            Shared::Types::Color::ColorComponents(0u), Shared::Types::Color::ColorComponents(0xFF1A237Eu), 2);
        const auto dto = UserSignatureExtensions::ToCloudDto(*signature);
        const nlohmann::json annotation = dto.Annotations.first();
        return QJsonDocument::fromJson(QByteArray::fromStdString(annotation.dump())).object();
    }

    Testing::Cloud::ReferenceCloudService cloud;
};

TEST_F(PhoneSignatureRoad, ADrawingSubmittedOnThePhoneArrivesThroughTheService)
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
    const QString group = QUrlQuery(QUrl(address)).queryItemValue(QStringLiteral("groupId"));
    ASSERT_FALSE(group.isEmpty());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return GroupsListening().contains(group); }, 20000))
        << "the app joins the group on the hub";
    Shot(QStringLiteral("phone-signature-code.png"));

    // The phone page greets, then submits its drawing.
    const QJsonObject phone{
        {QStringLiteral("groupId"), group},
        {QStringLiteral("messages"),
         QJsonArray{QJsonObject{{QStringLiteral("status"), QStringLiteral("ready")}},
                    QJsonObject{{QStringLiteral("status"), QStringLiteral("submit")},
                                {QStringLiteral("annotation"), PhoneDrawing()}}}},
    };
    const auto delivered = cloud.Send("POST", QStringLiteral("/__test__/hub/phone"), QJsonDocument(phone).toJson());
    ASSERT_EQ(delivered.Status, 200) << delivered.Body.toStdString();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->WebSignature() != nullptr; }, 20000))
        << "the phone's drawing arrives";
    ASSERT_TRUE(bank->WebSignature()->InkVertices);
    EXPECT_FALSE(bank->WebSignature()->InkVertices->Figures().empty());

    // Escape closes the modal; the app leaves the group.
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !GroupsListening().contains(group); }, 20000))
        << "closing the modal leaves the group";
}

} // namespace
} // namespace phone_signature_road_test
} // namespace Kestrova::App::whole_app_road
