// The whole application against the reference cloud service on 127.0.0.1:
// one user kept there, the browser a scripted agent that signs that user in
// and the desktop keyring the fixture's own, so a later start signs in
// silently as the real one does.
#pragma once

#include "Views/Workspace/SignInRoad.h"
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Cloud/ReferenceCloudService.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace Kestrova::App::whole_app_road {

class CloudRoad : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        ASSERT_NO_FATAL_FAILURE(WholeAppRoad::SetUp());
        ASSERT_TRUE(cloud.Start()) << cloud.Error().toStdString();
        adaId = cloud.AddUser(agent.Email, agent.Password, QStringLiteral("Ada"), QStringLiteral("Byron"),
                              QStringLiteral("Engines"), QStringLiteral("Maths"))
                    .value(QStringLiteral("id"))
                    .toString();
        ASSERT_FALSE(adaId.isEmpty());
        saved.emplace_back("KESTROVA_CLOUD_DEPLOYMENT", qgetenv("KESTROVA_CLOUD_DEPLOYMENT"));
        qputenv("KESTROVA_CLOUD_DEPLOYMENT", cloud.WriteDeploymentOverride().toUtf8());
    }

    // The application on these arguments, its browser the scripted agent
    // and its keyring this fixture's.
    void Launch(const QStringList& arguments)
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        sign_in_road::UseScriptedSignIn(*app, secrets, agent);
        if (picker)
            app->Container()->RegisterInstance<Services::IFilePickerFacade>(picker);
        WaitFor(app->DoLaunch(CommandLineActivation::Classify(arguments, root.path())));
        ASSERT_TRUE(app->IsLaunched());
    }

    // The start's own silent sign-in has had its turn.
    bool WaitForStartupTasks() const
    {
        return QuickWindow::WaitUntil(
            [this] { return app->Container()->Resolve<AppData::IAppModelApp>()->IsStartupDeferredTasksComplete(); }, 30000);
    }

    bool SignedIn() const
    {
        return app->MainWindowScope()->Resolve<AppData::User::AppUserState>()->KestrovaAccount().IsLoggedIn();
    }

    // The content the modal frame shows, and its item.
    std::shared_ptr<Services::Modal::IModalContent> Modal() const
    {
        const auto& modal = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView();
        const auto frame = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(modal);
        return frame ? frame->ViewModel()->ActiveControl() : nullptr;
    }
    template <class View>
    QQuickItem* ModalOf() const
    {
        const auto shown = std::dynamic_pointer_cast<View>(Modal());
        return shown && shown->Item() && shown->Item()->isVisible() ? shown->Item() : nullptr;
    }

    // Waits until the named item shows, enabled, under what under() gives,
    // and clicks it.
    void ClickWhenShown(const std::function<QQuickItem*()>& under, const QString& name)
    {
        QQuickItem* found = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (found = Shown(under(), name)) && found->isEnabled(); }, 30000))
            << name.toStdString();
        app->MainWindow()->grabWindow();
        ASSERT_NO_FATAL_FAILURE(Click(found));
    }

    QString Text(QQuickItem* under, const QString& name) const
    {
        auto* item = Shown(under, name);
        return item ? item->property("text").toString() : QString();
    }

    // What the service keeps.
    QJsonObject Stored() { return QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/state")).Body).object(); }

    // The window's picture, kept where a person looks.
    void Keep(const QString& name) const
    {
        QuickWindow::ProcessEvents();
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString taken = folder.filePath(name);
        ASSERT_TRUE(app->MainWindow()->grabWindow().save(taken));
        EXPECT_TRUE(::Kestrova::Testing::KeepArtifact(taken, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }

    ::Kestrova::Testing::Cloud::ReferenceCloudService cloud;
    ::Kestrova::Testing::Cloud::ScriptedSignInAgent agent;
    std::shared_ptr<sign_in_road::RoadKeyring> secrets = std::make_shared<sign_in_road::RoadKeyring>();
    QString adaId;
    // The file dialogs' answers, when a road picks files.
    std::shared_ptr<Services::IFilePickerFacade> picker;
};

} // namespace Kestrova::App::whole_app_road
