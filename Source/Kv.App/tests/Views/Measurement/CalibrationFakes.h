// Fakes of the calibration form's collaborators over a bench document.
#pragma once

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Measurement/CalibrationViewModel.h"
#include "Kv.App/Views/Measurement/ICalibrationCacheService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/Tools/ToolBench.h"
#include "Services/RecordingDialogs.h"

#include <QStringList>

#include <memory>
#include <stdexcept>

namespace Kestrova::Testing::Calibration {

using Shared::Types::Async::SharedTask;

// Settings held in plain fields. A test that writes a field directly prepares a state silently,
// while the setter announces the change as well.
class FakeCanvasSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    bool IsMetric() const override { return metric; }
    bool EnableAutoApplyCalibration() const override { return autoApply; }
    void SetEnableAutoApplyCalibration(bool value) override
    {
        // Setting the value it already has raises nothing, so a listener hears real changes only.
        if (autoApply == value)
            return;
        autoApply = value;
        _settingChanged.Raise(QStringLiteral("EnableAutoApplyCalibration"));
    }
    bool metric = true;
    bool autoApply = false;
};

// The default kept in memory; a failing one refuses to save.
class FakeCalibrationStore final : public Views::Measurement::ICalibrationCacheService
{
public:
    SharedTask<void> InitializationTask() const override { co_return; }
    SharedTask<std::optional<Cloud::Data::CalibrationDto>> Get() override
    {
        // Counted before the failure check, so a refused read shows up in the count too.
        ++gets;
        // Since this body is a coroutine, the exception goes to the task's promise instead of
        // straight out of the call.
        if (failGet)
            throw std::runtime_error("unreadable");
        co_return stored;
    }
    SharedTask<void> Clear() override
    {
        // Raises no change event, which matches the real service, where clearing announces
        // nothing.
        stored.reset();
        co_return;
    }
    SharedTask<void> Save(Cloud::Data::CalibrationDto calibration) override
    {
        // Checked before anything is touched: a refused save leaves the stored record, the count
        // and the listeners as they were.
        if (failSave)
            throw std::runtime_error("disk full");
        // Stored before the event is raised, so a listener that calls Get in response already sees
        // the new record.
        stored = calibration;
        ++saves;
        _changed.Raise();
        co_return;
    }
    const Shared::Types::Framework::Event<>& Changed() const override { return _changed; }

    // Tests fill this directly to have a default in place before a form is made; that raises no
    // event.
    std::optional<Cloud::Data::CalibrationDto> stored;
    bool failSave = false;
    bool failGet = false;
    int gets = 0;
    int saves = 0;

private:
    Shared::Types::Framework::Event<> _changed;
};

// Keeps the content it is asked to show and puts up no window. The task from ShowModal stays open
// until Close is called, which lets a test see when the form was dismissed.
class FakeModalService final : public Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent> userControl, bool) override
    {
        shown = std::move(userControl);
        // A completed source cannot be used again, so each showing gets a new one.
        done = Shared::Types::Async::TaskCompletionSource<void>();
        return done.Task();
    }
    void Close() override
    {
        // Close may come with nothing shown, because many tests apply a form that never went
        // through ShowModal. The count rises in that case too.
        ++closes;
        shown.reset();
        done.TrySetResult();
    }
    void GoBack() override {}

    std::shared_ptr<Services::Modal::IModalContent> shown;
    Shared::Types::Async::TaskCompletionSource<void> done;
    int closes = 0;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return shown; }
};

using FakeDialogs = ::Kestrova::Testing::RecordingDialogs;

// The window's current document: a bench document whose first page is
// current; the page measure follows that page's first viewport on Refresh.
class FakeCalibrationWorkspace final : public Views::Measurement::ICalibrationWorkspace
{
public:
    // The bench is held by reference and must outlive the workspace and the forms that use it.
    explicit FakeCalibrationWorkspace(Tools::ToolBench& bench) : bench(bench) {}

    std::optional<Shared::Document::Data::DataMeasure> PageDataMeasure() const override { return measure; }
    bool IsWorkspaceDocumentPageReady() const override { return ready; }
    QUuid DocId() const override { return docId; }
    double ViewerScale() const override { return scale; }
    std::uint32_t PageCount() const override { return bench.Document()->PageCount(); }
    std::shared_ptr<Shared::Document::IPage> CurrentPage() const override { return bench.Page(0)->DocumentPage(); }
    std::shared_ptr<Shared::Document::IDocument> Document() const override { return bench.Document(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> Editor() const override
    {
        // The aliasing constructor with an empty owner gives a pointer that owns nothing: the
        // editor belongs to the bench and must not be deleted when the last copy goes.
        return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(std::shared_ptr<void>(),
                                                                                     &bench.Editor());
    }
    const Shared::Types::Framework::Event<const QString&>& PropertyChanged() const override { return changed; }

    // The measure of the current page's first viewport, announced.
    void Refresh()
    {
        // The page is read at this moment only, so after an apply or an undo a test has to call
        // Refresh before the form hears of the new scale.
        const auto viewports = CurrentPage()->SearchViewports();
        measure = viewports.isEmpty() ? std::nullopt : viewports.first()->Measurement();
        changed.Raise(QStringLiteral("PageDataMeasure"));
    }
    // The bench document stays the same; a different id is what makes it count as another
    // document. The id and the flag are set before the event, because listeners read them while
    // handling it. Calling again with the same id announces again.
    void Open(QUuid id)
    {
        docId = id;
        ready = true;
        changed.Raise(QStringLiteral("IsWorkspaceDocumentPageReady"));
    }
    void Zoom(double value)
    {
        scale = value;
        changed.Raise(QStringLiteral("ViewerScale"));
    }

    Tools::ToolBench& bench;
    std::optional<Shared::Document::Data::DataMeasure> measure;
    bool ready = false;
    QUuid docId;
    double scale = 1.0;
    Shared::Types::Framework::Event<const QString&> changed;
};

// A form with every collaborator faked.
struct CalibrationRig
{
    // Only the workspace needs the bench, so the other fakes are built by their member
    // initializers and can be adjusted before Make.
    explicit CalibrationRig(Tools::ToolBench& bench) : workspace(std::make_shared<FakeCalibrationWorkspace>(bench)) {}

    // Forms from one rig share its store, modal and workspace. Without a page the form works on
    // the workspace's current page, and with one it calibrates that page.
    std::shared_ptr<Views::Measurement::CalibrationViewModel> Make(std::shared_ptr<Shared::Document::IPage> page = nullptr,
                                                                   double fromValue = 0,
                                                                   Shared::Types::Numerics::LengthUnit fromUnit =
                                                                       Shared::Types::Numerics::LengthUnit::Millimeters)
    {
        return std::make_shared<Views::Measurement::CalibrationViewModel>(settings, modal, ui, store, workspace, dialogs,
                                                                          std::move(page), fromValue, fromUnit);
    }

    std::shared_ptr<FakeCanvasSettings> settings = std::make_shared<FakeCanvasSettings>();
    std::shared_ptr<FakeModalService> modal = std::make_shared<FakeModalService>();
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(nullptr);
    std::shared_ptr<FakeCalibrationStore> store = std::make_shared<FakeCalibrationStore>();
    std::shared_ptr<FakeCalibrationWorkspace> workspace;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
};

} // namespace Kestrova::Testing::Calibration
