/*
 * Runs the modal service inside the application's container, with no window or drawing, and checks
 * what it does to the active screen, to the modal's scope and to the tasks it returns. Showing
 * content either opens a new container view with a fresh modal scope or pushes a level onto the
 * one already shown. The task of the opening call lasts until the modal closes, while a pushed
 * level's task is complete at once. Closing disposes the scope and with it the view models made
 * there. The small views and view models here exist to make those lifetimes visible.
 */
#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/Modal/ModalService.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/IDisposable.h"

#include "AppStrings.h"
#include "KvTesting/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Kestrova::Services::Modal {
namespace modal_service_test {

namespace {

using namespace Shared::Services::DependencyInjection;
using Shared::Types::Async::SharedTask;

// One per modal scope, as the settings view model is.
class SettingsViewModel final : public Shared::Types::IDisposable
{
public:
    // Called when the modal scope that made this object is disposed. The flag stays readable
    // afterwards because the tests hold a shared_ptr of their own.
    void Dispose() override { Disposed = true; }
    bool Disposed = false;
    int Hooked = 0;
};

// Keeps the view model it was built with, which lets a test compare instances between levels and
// modals.
class SettingsView final : public IModalContent
{
public:
    explicit SettingsView(std::shared_ptr<SettingsViewModel> viewModel) : ViewModel(std::move(viewModel)) {}
    std::shared_ptr<SettingsViewModel> ViewModel;
};

// A view model made per request with two leading arguments.
class RenameViewModel final
{
public:
    RenameViewModel(QString name, int page) : Name(std::move(name)), Page(page) {}
    QString Name;
    int Page;
};

class RenameView final : public IModalContent, public IModalHasBackNavigationName
{
public:
    explicit RenameView(std::shared_ptr<RenameViewModel> viewModel) : ViewModel(std::move(viewModel)) {}
    // A caption for a Back button that leads to this content. In the first test this view is
    // itself on top, so "Rename" is not the caption expected there.
    QString BackNavigationName() const override { return QStringLiteral("Rename"); }
    std::shared_ptr<RenameViewModel> ViewModel;
};

class PlainContent final : public IModalContent
{
};

// Left out of the registrations in SetUp on purpose, so that resolving it fails.
class UnregisteredView final : public IModalContent
{
};

// A modal view that is not a ClosableModalView. The service has no levels to push onto here and
// must replace it.
class ForeignModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

class ModalServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        const auto& container = app.Container();
        container->Register<SettingsViewModel>(Lifetime::Scoped(ContainerScope::Modal));
        // The view model arrives as an argument instead of being resolved in the lambda, so the
        // tests see the instance the service chose to pass.
        container->RegisterFactory<SettingsView, SettingsView, std::shared_ptr<SettingsViewModel>>(
            Lifetime::PerRequest(), [](const Resolver&, std::shared_ptr<SettingsViewModel> viewModel) {
                return std::make_shared<SettingsView>(std::move(viewModel));
            });
        // The argument types after the two class names have to agree with those given to
        // ShowModal, here QString and int.
        container->RegisterFactory<RenameViewModel, RenameViewModel, QString, int>(
            Lifetime::PerRequest(),
            [](const Resolver&, QString name, int page) { return std::make_shared<RenameViewModel>(name, page); });
        container->RegisterFactory<RenameView, RenameView, std::shared_ptr<RenameViewModel>>(
            Lifetime::PerRequest(), [](const Resolver&, std::shared_ptr<RenameViewModel> viewModel) {
                return std::make_shared<RenameView>(std::move(viewModel));
            });
        window = container->OpenScope(ContainerScope::Window);
        // Yields null if the container hands out some other IModalService, and the tests would
        // then fail on their first call.
        modals = std::dynamic_pointer_cast<ModalService>(window->Resolve<IModalService>());
        // Resolved from the same window scope as the service, so it is the state the service
        // changes.
        screen = window->Resolve<AppData::UI::ActiveScreenState>();
    }

    void TearDown() override
    {
        // Ends the window scope before the base class takes down its async support.
        window->Dispose();
        AsyncTest::TearDown();
    }

    // Null in two cases: no modal is active, or the active one is of another type, such as
    // ForeignModal.
    std::shared_ptr<ClosableModalView> Container() const
    {
        return std::dynamic_pointer_cast<ClosableModalView>(screen->ActiveModalView());
    }

    // Put back when the fixture ends: later tests in the process read keys.
    Kestrova::Testing::ScopedAppStrings strings;
    AppLaunch::AppContainer app;
    std::shared_ptr<Scope> window;
    std::shared_ptr<ModalService> modals;
    std::shared_ptr<AppData::UI::ActiveScreenState> screen;
};

TEST_F(ModalServiceTest, ASecondModalIsPushedOntoTheShownContainerAndCloseEndsTheFirstWait)
{
    auto first = modals->ShowModal<SettingsView, SettingsViewModel>();
    const auto container = Container();
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(container->ViewModel()->CanGoBack());

    // The first two types name the view and its view model; the rest are the view model's leading
    // constructor arguments.
    auto second = modals->ShowModal<RenameView, RenameViewModel, QString, int>(QStringLiteral("Report.pdf"), 4);
    // Complete although the level is still showing: a caller that waits on a push does not wait
    // for the modal to close.
    EXPECT_TRUE(second.IsCompleted());
    // The same container object as before, now with two levels, which is what tells a push from a
    // replacement.
    EXPECT_EQ(Container(), container);
    EXPECT_EQ(container->ViewModel()->LevelCount(), 2);
    EXPECT_TRUE(container->ViewModel()->CanGoBack());
    // The caption names the content left: the settings give no name of their own.
    EXPECT_EQ(container->ViewModel()->BackText(), "Back");
    const auto rename = std::dynamic_pointer_cast<RenameView>(container->ViewModel()->ActiveControl());
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->ViewModel->Name, "Report.pdf");
    EXPECT_EQ(rename->ViewModel->Page, 4);

    modals->Close();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(screen->ActiveModalView(), nullptr);
}

TEST_F(ModalServiceTest, LevelsOfOneModalShareItsScopedViewModelAndTheNextModalGetsANewOne)
{
    int hooked = 0;
    // The hook is given with this call alone, and the count of 1 checked below shows that the push
    // which follows does not run it again for the shared view model.
    auto first = modals->ShowModal<SettingsView, SettingsViewModel>([&](SettingsViewModel& vm) { ++vm.Hooked; ++hooked; });
    auto pushed = modals->ShowModal<SettingsView, SettingsViewModel>();
    // Held on purpose past the close. While the old object lives, a new one cannot take its
    // address, so the inequality checks at the end are meaningful.
    const auto viewModel = Container()->ViewModel();
    const auto top = std::dynamic_pointer_cast<SettingsView>(viewModel->ActiveControl());
    modals->GoBack();
    const auto bottom = std::dynamic_pointer_cast<SettingsView>(viewModel->ActiveControl());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_NE(top, bottom);
    // Two views, one view model: views are made per request, view models per modal scope.
    EXPECT_EQ(top->ViewModel, bottom->ViewModel);
    EXPECT_EQ(hooked, 1);
    // Fetched before Close(), because ModalScope() is null afterwards.
    const auto scope = modals->ModalScope();
    ASSERT_NE(scope, nullptr);

    modals->Close();
    EXPECT_TRUE(scope->IsDisposed());
    EXPECT_TRUE(bottom->ViewModel->Disposed);
    EXPECT_EQ(modals->ModalScope(), nullptr);

    auto next = modals->ShowModal<SettingsView, SettingsViewModel>();
    const auto fresh = std::dynamic_pointer_cast<SettingsView>(Container()->ViewModel()->ActiveControl());
    EXPECT_NE(fresh->ViewModel, bottom->ViewModel);
    EXPECT_NE(Container()->ViewModel(), viewModel);
    EXPECT_NE(modals->ModalScope(), scope);
    modals->Close();
}

TEST_F(ModalServiceTest, IsViewActiveReportsTheVisibleLevelOnly)
{
    EXPECT_FALSE(modals->IsViewActive<SettingsView>());
    auto first = modals->ShowModal<SettingsView, SettingsViewModel>();
    EXPECT_TRUE(modals->IsViewActive<SettingsView>());
    auto pushed = modals->ShowModal(std::make_shared<PlainContent>(), false);
    EXPECT_FALSE(modals->IsViewActive<SettingsView>());
    EXPECT_TRUE(modals->IsViewActive<PlainContent>());
    EXPECT_EQ(Container()->ViewModel()->BackText(), "Back");
    modals->GoBack();
    EXPECT_TRUE(modals->IsViewActive<SettingsView>());
    modals->Close();
    EXPECT_FALSE(modals->IsViewActive<SettingsView>());
    // Nothing showing: both do nothing.
    modals->GoBack();
    modals->Close();
    EXPECT_EQ(screen->ActiveModalView(), nullptr);
}

TEST_F(ModalServiceTest, DisabledClosingAppliesToANewContainerOnly)
{
    auto first = modals->ShowModal(std::make_shared<PlainContent>(), true);
    EXPECT_TRUE(Container()->ViewModel()->IsDisableClosing());
    auto pushed = modals->ShowModal(std::make_shared<PlainContent>(), false);
    // The flag belongs to the container and is fixed when it opens. Passing false with a push does
    // not unlock a modal that was opened locked.
    EXPECT_TRUE(Container()->ViewModel()->IsDisableClosing());
    modals->Close();
    // The earlier modal is closed by now, so this call opens a container and its own flag counts.
    auto open = modals->ShowModal(std::make_shared<PlainContent>(), false);
    EXPECT_FALSE(Container()->ViewModel()->IsDisableClosing());
    modals->Close();
}

TEST_F(ModalServiceTest, AnotherModalViewIsClosedBeforeTheContentIsMadeSoItLivesInTheShownScope)
{
    // This task ends when the foreign view leaves the screen, which the next call brings about.
    auto foreign = screen->SetActiveModalView(std::make_shared<ForeignModal>());
    auto shown = modals->ShowModal<SettingsView, SettingsViewModel>();
    EXPECT_TRUE(foreign.IsCompleted());
    const auto view = std::dynamic_pointer_cast<SettingsView>(Container()->ViewModel()->ActiveControl());
    ASSERT_NE(view, nullptr);
    // Shows the order of the steps. Had the view model been made before the foreign modal was
    // closed, that close could have ended the scope it lived in, and it would be disposed here
    // while on screen.
    EXPECT_FALSE(view->ViewModel->Disposed);
    // Resolving again in the current scope gives the same object, which proves the view belongs to
    // this scope and not to an earlier one.
    EXPECT_EQ(modals->ModalScope()->Resolve<SettingsViewModel>(), view->ViewModel);
    modals->Close();
    EXPECT_TRUE(view->ViewModel->Disposed);
}

// A failure thrown out of a show escaped into the event handler that asked
// for the modal; it ends the returned task instead.
TEST_F(ModalServiceTest, AFailureWhileMakingTheModalEndsItsTaskAndLeavesTheScreenUnchanged)
{
    // Throws after the view model has been made, so the failure comes midway, unlike the
    // unregistered view, which cannot be made at all.
    const ModalService::ActionOnCreate<SettingsViewModel> failing = [](SettingsViewModel&) {
        throw std::runtime_error("hook failed");
    };
    // Each show is wrapped in a function so that it runs inside the loop's no-throw check and not
    // while the table is built.
    const std::vector<std::pair<const char*, std::function<SharedTask<void>()>>> cases{
        {"failing hook", [&] { return modals->ShowModal<SettingsView, SettingsViewModel>(failing); }},
        {"unregistered view", [&] { return modals->ShowModal<UnregisteredView>(); }},
    };
    for (const auto& [name, show] : cases) {
        SCOPED_TRACE(name);
        // Declared outside the macro, whose statement has a block of its own, so that the task can
        // be examined afterwards.
        SharedTask<void> shown;
        ASSERT_NO_THROW(shown = show());
        EXPECT_TRUE(shown.IsFaulted());
        // The error is not swallowed: whoever waits on the task still gets it.
        EXPECT_ANY_THROW(Wait(shown));
        EXPECT_EQ(screen->ActiveModalView(), nullptr);
    }
}

TEST_F(ModalServiceTest, DisposeEndsTheOpenModalScopeAndTheSubscription)
{
    auto shown = modals->ShowModal<SettingsView, SettingsViewModel>();
    const auto scope = modals->ModalScope();
    // The modal is still the active view here. Dispose() ends its scope without waiting for the
    // screen to change.
    modals->Dispose();
    EXPECT_TRUE(scope->IsDisposed());
    // Changes the screen after the service has been disposed; the service must take this without
    // trouble and still report no scope.
    screen->CloseActiveModalView();
    EXPECT_EQ(modals->ModalScope(), nullptr);
}

} // namespace

} // namespace modal_service_test
} // namespace Kestrova::Services::Modal
