#pragma once

#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Modal/ModalFactories.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <concepts>
#include <functional>
#include <memory>

#include "Kv.Shared.Types/Numerics/Enums.h"

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Services::Modal {

// Shows a window's modals. Their views and view models are made in a modal
// scope below the window's, opened on the first show and disposed when the
// screen's modal empties, so every level of one modal shares what lives
// once per modal scope and the next modal starts afresh. Which view a modal
// shows is its view area's (factories); this service knows none.
class ModalService final : public IModalService, public Shared::Types::IDisposable
{
public:
    using Scope = Shared::Services::DependencyInjection::Scope;
    template <typename ViewModel>
    using ActionOnCreate = std::function<void(ViewModel&)>;

    // screen: the window's screen state, whose modal view this service sets.
    // Without factories every modal but ShowModal's is unavailable.
    ModalService(std::shared_ptr<AppData::UI::ActiveScreenState> screen, std::weak_ptr<Scope> resolverContext,
                 std::shared_ptr<const ModalFactories> factories = nullptr);
    ~ModalService() override;

    const std::shared_ptr<AppData::UI::ActiveScreenState>& Screen() const { return _screen; }
    // Closes a modal view that is not a closable container, so content made
    // next lives in the scope of the container that shows it; then opens
    // the modal scope when none is open. What a factory makes its modal in.
    Scope& PrepareScope();

    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<IModalContent> userControl,
                                                     bool isDisableClose) override;

    template <typename View>
    Shared::Types::Async::SharedTask<void> ShowModal()
    {
        return EndsTask([&] {
            auto view = PrepareScope().template Resolve<View>();
            return ShowModal(std::move(view), false);
        });
    }

    template <typename View, typename ViewModel>
    Shared::Types::Async::SharedTask<void> ShowModal(ActionOnCreate<ViewModel> actionOnCreate = {},
                                                     bool isDisableClose = false)
    {
        return EndsTask([&] {
            auto viewModel = PrepareScope().template Resolve<ViewModel>();
            return ShowModalWorker<View, ViewModel>(std::move(viewModel), std::move(actionOnCreate), isDisableClose);
        });
    }

    // The view model's leading constructor arguments come first; the
    // container injects the rest. Only the one-argument form may disable
    // closing.
    template <typename View, typename ViewModel, typename T1>
        requires(!std::convertible_to<T1, ActionOnCreate<ViewModel>>)
    Shared::Types::Async::SharedTask<void> ShowModal(T1 t1, ActionOnCreate<ViewModel> actionOnCreate = {},
                                                     bool isDisableClose = false)
    {
        return EndsTask([&] {
            auto viewModel = PrepareScope().template ResolveFactory<ViewModel, T1>()(std::move(t1));
            return ShowModalWorker<View, ViewModel>(std::move(viewModel), std::move(actionOnCreate), isDisableClose);
        });
    }

    template <typename View, typename ViewModel, typename T1, typename T2>
    Shared::Types::Async::SharedTask<void> ShowModal(T1 t1, T2 t2, ActionOnCreate<ViewModel> actionOnCreate = {})
    {
        return EndsTask([&] {
            auto viewModel =
                PrepareScope().template ResolveFactory<ViewModel, T1, T2>()(std::move(t1), std::move(t2));
            return ShowModalWorker<View, ViewModel>(std::move(viewModel), std::move(actionOnCreate), false);
        });
    }

    template <typename View, typename ViewModel, typename T1, typename T2, typename T3>
    Shared::Types::Async::SharedTask<void> ShowModal(T1 t1, T2 t2, T3 t3, ActionOnCreate<ViewModel> actionOnCreate = {})
    {
        return EndsTask([&] {
            auto viewModel = PrepareScope().template ResolveFactory<ViewModel, T1, T2, T3>()(
                std::move(t1), std::move(t2), std::move(t3));
            return ShowModalWorker<View, ViewModel>(std::move(viewModel), std::move(actionOnCreate), false);
        });
    }

    template <typename View, typename ViewModel, typename T1, typename T2, typename T3, typename T4>
    Shared::Types::Async::SharedTask<void> ShowModal(T1 t1, T2 t2, T3 t3, T4 t4,
                                                     ActionOnCreate<ViewModel> actionOnCreate = {})
    {
        return EndsTask([&] {
            auto viewModel = PrepareScope().template ResolveFactory<ViewModel, T1, T2, T3, T4>()(
                std::move(t1), std::move(t2), std::move(t3), std::move(t4));
            return ShowModalWorker<View, ViewModel>(std::move(viewModel), std::move(actionOnCreate), false);
        });
    }

    // The hook runs on the new view model before its view is made.
    template <typename View, typename ViewModel>
    Shared::Types::Async::SharedTask<void> ShowModalWorker(std::shared_ptr<ViewModel> viewModel,
                                                           ActionOnCreate<ViewModel> actionOnCreate,
                                                           bool isDisableClose)
    {
        return EndsTask([&] {
            Scope& scope = PrepareScope();
            if (actionOnCreate)
                actionOnCreate(*viewModel);
            auto view = scope.template ResolveFactory<View, std::shared_ptr<ViewModel>>()(std::move(viewModel));
            return ShowModal(std::move(view), isDisableClose);
        });
    }

    // The calibration form over the page and the length measured on it,
    // made with its view in the modal scope.
    Shared::Types::Async::SharedTask<void> ShowCalibrationView(std::shared_ptr<Shared::Document::IPage> targetPage,
                                                               double fromValue,
                                                               Shared::Types::Numerics::LengthUnit fromUnit);


    Shared::Types::Async::SharedTask<void> ShowBlankDocumentModal() override;
    Shared::Types::Async::SharedTask<void> ShowBlankDocumentModal(
        bool lockSelectedTemplate,
        std::shared_ptr<Views::Dashboard::v2::BlankDocument::OverlayHolder> selectedBackgroundPattern) override;
    Shared::Types::Async::SharedTask<void> ShowNewDocumentModal() override;
    Shared::Types::Async::SharedTask<void> ShowNewDocumentWithTemplateModal() override;
    Shared::Types::Async::SharedTask<void> ShowInsertTemplateView(DoImportTemplatePages importAction,
                                                                  DoAddBlankPages addPage,
                                                                  QList<InsertPageTargetItem> pages,
                                                                  InsertPageTargetItem selectedPage) override;
    Shared::Types::Async::SharedTask<void> ShowKeyboardShortcutModal() override;
    Shared::Types::Async::SharedTask<void> ShowSettingsModal(Views::Screens::SectionType section) override;
    Shared::Types::Async::SharedTask<void> ShowAddBookmarkModal(CreateBookmarkDelegate createUpdateBookmark,
                                                                QString title, std::uint32_t currentPageNumber,
                                                                int maxDocumentPageNumber, QString saveButtonText) override;
    Shared::Types::Async::SharedTask<void> ShowSecurityWarningPromptModal(QString uri) override;
    Shared::Types::Async::SharedTask<void> ShowCreateSignatureV2Modal(QImage qrCode, int generationType) override;
    Shared::Types::Async::SharedTask<void> ShowCreateSignatureFromWebModal() override;
    bool IsCreateSignatureFromWebActive() const override;
    Shared::Types::Async::SharedTask<void> ShowExportUserMarkupModal(
        std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> document) override;
    Shared::Types::Async::SharedTask<void> ShowMakeDefaultAppViewWin10(bool isDefaultAppSet, QString fileType) override;
    Shared::Types::Async::SharedTask<void> ShowMakeDefaultAppViewWin11(bool isDefaultAppSet, QString fileType) override;
    Shared::Types::Async::SharedTask<void> ShowWhatsNewScreen() override;
    Shared::Types::Async::SharedTask<void> ShowTicketDialogView(std::shared_ptr<TicketData> data) override;
    Shared::Types::Async::SharedTask<void> ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document) override;
    Shared::Types::Async::SharedTask<void>
    ShowShareLinkSettingsModal(const Cloud::Data::DocumentMetaDataDto& document) override;
    Shared::Types::Async::SharedTask<void> ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document,
                                                                  QImage thumbnail) override;
    Shared::Types::Async::SharedTask<void>
    ShowUploadAndShareModal(std::shared_ptr<Views::Dashboard::v2::Share::UploadAndShareViewModel> viewModel) override;
    Shared::Types::Async::SharedTask<void> ShowExtractPagesView(
        std::shared_ptr<DocumentBuilder::Views::PagesViewBuild> buildPages) override;
    Shared::Types::Async::SharedTask<void> ShowRenameDocumentModal(const Cloud::Data::DocumentMetaDataDto& document) override;
    Shared::Types::Async::SharedTask<void> ShowUserDetailModal() override;
    Shared::Types::Async::SharedTask<void> ShowEmailModal() override;
    Shared::Types::Async::SharedTask<void>
    ShowAddTagModal(QList<std::shared_ptr<Views::Dashboard::v2::Files::IDashboardFileModel>> files) override;
    void Close() override;
    void GoBack() override;
    void Dispose() override;

    // The open modal scope, or null.
    std::shared_ptr<Scope> ModalScope() const { return _modalScope; }

protected:
    std::shared_ptr<IModalContent> VisibleContent() const override;

private:
    // A view, view model or hook that fails ends the caller's task rather
    // than throwing into whatever event handler asked for the modal;
    // nothing has been set on screen by then.
    template <typename Show>
    static Shared::Types::Async::SharedTask<void> EndsTask(Show&& show)
    {
        try {
            return show();
        } catch (...) {
            Shared::Types::Async::TaskCompletionSource<void> failed;
            failed.TrySetException(std::current_exception());
            return failed.Task();
        }
    }

    Scope& EnsureScope();
    std::shared_ptr<ClosableModalView> ActiveContainer() const;
    void OnScreenPropertyChanged(const QString& propertyName);

    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::weak_ptr<Scope> _resolverContext;
    std::shared_ptr<const ModalFactories> _factories;
    std::shared_ptr<Scope> _modalScope;
    Shared::Types::Framework::EventConnection _screenChanged;
};

} // namespace Kestrova::Services::Modal
