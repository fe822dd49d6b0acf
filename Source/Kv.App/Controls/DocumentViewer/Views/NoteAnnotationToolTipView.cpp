/*
 * Drives a note tooltip from its view model. A change of Visible is carried to the UI thread under
 * a new generation number; showing then waits, places the tooltip near the pointer and makes it
 * opaque, while hiding has no delay. The mouse tracker that supplies the pointer position needs
 * the view model, the template and the loaded state, which may arrive in any order, so each
 * arrival calls CreateTracker.
 */
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipView.h"

#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"
#include "Kv.App/Controls/ShadowWrapper.h"
#include "Kv.App/Patterns/MouseTracker.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QLocale>
#include <QtQml/qqml.h>

#include <chrono>
#include <mutex>

namespace Kestrova::Controls::DocViewer::Layers {

using Shared::Types::Async::SharedTask;

NoteAnnotationToolTipView::NoteAnnotationToolTipView(QQuickItem* parent)
    : TemplatedControl(
          QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/DocumentViewer/Views/NoteAnnotationToolTipView.qml")), parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // The template's shadow control must be known before it loads.
    Register();
    // Hidden until the first note.
    setVisible(false);
    setOpacity(0.0);
}

NoteAnnotationToolTipView::~NoteAnnotationToolTipView()
{
    DisposeTracker();
}

void NoteAnnotationToolTipView::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ShadowWrapper::Register();
        qmlRegisterType<NoteAnnotationToolTipView>("Kestrova.Controls", 1, 0, "NoteAnnotationToolTipView");
    });
}

QString NoteAnnotationToolTipView::FormatDate(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return {};
    // In an English locale 5 March 2024 becomes "05 March, 2024"; the month name follows the
    // default locale.
    return QLocale().toString(date->date(), QStringLiteral("dd MMMM, yyyy"));
}

void NoteAnnotationToolTipView::SetViewModel(std::shared_ptr<NoteAnnotationToolTipViewModel> value)
{
    if (!value || value == _viewModel)
        return;
    // The old tracker reads the previous view model's window, and CreateTracker does nothing while
    // one exists, so it has to go first.
    DisposeTracker();
    _viewModel = std::move(value);
    _viewModelSubscription =
        _viewModel->PropertyChanged.Subscribe([this](const QString& name) { OnViewModelPropertyChanged(name); });
    Q_EMIT textsChanged();
    CreateTracker();
}

QString NoteAnnotationToolTipView::Author() const
{
    return _viewModel ? _viewModel->Author() : QString();
}

QString NoteAnnotationToolTipView::NoteContents() const
{
    return _viewModel ? _viewModel->NoteContents() : QString();
}

QString NoteAnnotationToolTipView::LastUpdatedText() const
{
    return _viewModel ? FormatDate(_viewModel->LastUpdated()) : QString();
}

void NoteAnnotationToolTipView::OnApplyTemplate()
{
    _grid = GetTemplateChild<QQuickItem>(QStringLiteral("grid"));
    _toolTipTracker = GetTemplateChild<QQuickItem>(QStringLiteral("toolTipTracker"));
    if (_toolTipTracker) {
        // The tooltip never takes the pointer from the document beneath.
        _toolTipTracker->setAcceptHoverEvents(false);
        _trackerTransform = TrackerTransform::AppendTo(_toolTipTracker);
        _trackerTransform->setObjectName(QStringLiteral("trackerTransform"));
    }
    CreateTracker();
}

void NoteAnnotationToolTipView::OnLoaded()
{
    CreateTracker();
}

void NoteAnnotationToolTipView::OnUnloaded()
{
    DisposeTracker();
}

void NoteAnnotationToolTipView::CreateTracker()
{
    // Returns quietly until everything is there and once a tracker exists, so repeated calls do no
    // harm.
    if (_mouseTracker || !_viewModel || !_grid || !IsLoaded())
        return;
    QQuickItem* root = _viewModel->ApplicationWindowFacade()->Content();
    if (!root)
        return;
    // Only read when the tooltip is placed: no subscription.
    _mouseTracker = std::make_unique<Patterns::MouseTracker>(root, _grid);
}

void NoteAnnotationToolTipView::DisposeTracker()
{
    if (_mouseTracker) {
        _mouseTracker->Dispose();
        _mouseTracker.reset();
    }
}

void NoteAnnotationToolTipView::OnViewModelPropertyChanged(const QString& name)
{
    // Any other property only refreshes the texts; it leaves the generation alone, so a pending
    // show goes on.
    if (name != QLatin1String("Visible")) {
        Q_EMIT textsChanged();
        return;
    }
    const bool show = _viewModel->Visible();
    // Makes earlier requests stale. If a show takes 5 and a hide then takes 6, the show wakes from
    // its delay, finds 5 is not 6 and stops.
    const std::uint64_t generation = ++_generation;
    const QPointer<NoteAnnotationToolTipView> self(this);
    _viewModel->UIThreadService()->Invoke(
        [self, show, generation] {
            // The view may have been destroyed, or a newer request made, before this runs.
            if (!self || generation != self->_generation)
                return;
            if (show)
                Shared::Types::Async::FireAndForget(self->Show(generation), QStringLiteral("NoteAnnotationToolTipView.Show"));
            else
                self->Hide();
        },
        true);
}

SharedTask<void> NoteAnnotationToolTipView::Show(std::uint64_t generation)
{
    const QPointer<NoteAnnotationToolTipView> self(this);
    // After a Hide the opacity is still 0, so the tooltip stays unseen during the wait. If it was
    // already up, it keeps its old place until the delay ends.
    setVisible(true);
    co_await Shared::Types::Async::Delay(std::chrono::milliseconds(ShowDelayMs));
    // The view can be destroyed during the wait, so self is tested before any member is touched.
    if (!self || generation != self->_generation)
        co_return;
    // Moved before it turns opaque, so it does not flash at its previous place.
    if (self->_trackerTransform)
        self->_trackerTransform->SetTranslate(self->DisplayPoint());
    self->setOpacity(1.0);
}

void NoteAnnotationToolTipView::Hide()
{
    setVisible(false);
    // Reset so that the next Show starts transparent.
    setOpacity(0.0);
}

QPointF NoteAnnotationToolTipView::DisplayPoint() const
{
    if (!_toolTipTracker || !_mouseTracker)
        return {};
    // The offset is added before clamping, so near an edge the clamp decides the final corner. If
    // it yields no corner, the origin is used.
    const auto corner = ClampIntoLayer(
        _mouseTracker->ContainerCoordinate() + QPointF(MousePointerOffsetX, MousePointerOffsetY), size(),
        _toolTipTracker->size());
    return corner.value_or(QPointF());
}

} // namespace Kestrova::Controls::DocViewer::Layers
