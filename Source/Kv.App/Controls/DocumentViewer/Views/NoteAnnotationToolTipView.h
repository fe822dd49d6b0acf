#pragma once

#include "Kv.App/Controls/DocumentViewer/Views/TrackerTransform.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>

#include <cstdint>
#include <memory>

namespace Kestrova::Patterns {
class MouseTracker;
}

namespace Kestrova::Controls::DocViewer::Layers {

class NoteAnnotationToolTipViewModel;

// The note under the pointer: author, text and date in a box 12 px below
// the pointer, placed once each time it shows, 20 ms after the pointer
// reached the note, and kept inside the view.
class NoteAnnotationToolTipView : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString author READ Author NOTIFY textsChanged)
    Q_PROPERTY(QString noteContents READ NoteContents NOTIFY textsChanged)
    Q_PROPERTY(QString lastUpdated READ LastUpdatedText NOTIFY textsChanged)

public:
    static constexpr double MousePointerOffsetX = 0.0;
    static constexpr double MousePointerOffsetY = 12.0;
    static constexpr int ShowDelayMs = 20;

    explicit NoteAnnotationToolTipView(QQuickItem* parent = nullptr);
    ~NoteAnnotationToolTipView() override;

    static void Register();
    // "dd MMMM, yyyy" in the user's locale; empty for no date.
    static QString FormatDate(const std::optional<QDateTime>& date);

    const std::shared_ptr<NoteAnnotationToolTipViewModel>& ViewModel() const { return _viewModel; }
    // A new view model gets a new tracker, the previous one is disposed;
    // null keeps the current one.
    void SetViewModel(std::shared_ptr<NoteAnnotationToolTipViewModel> value);

    QString Author() const;
    QString NoteContents() const;
    QString LastUpdatedText() const;

    QQuickItem* ToolTipTracker() const { return _toolTipTracker; }
    TrackerTransform* Transform() const { return _trackerTransform; }
    Patterns::MouseTracker* Tracker() const { return _mouseTracker.get(); }

Q_SIGNALS:
    void textsChanged();

protected:
    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;

private:
    void CreateTracker();
    void DisposeTracker();
    void OnViewModelPropertyChanged(const QString& name);
    Shared::Types::Async::SharedTask<void> Show(std::uint64_t generation);
    void Hide();
    QPointF DisplayPoint() const;

    std::shared_ptr<NoteAnnotationToolTipViewModel> _viewModel;
    std::unique_ptr<Patterns::MouseTracker> _mouseTracker;
    Shared::Types::Framework::EventConnection _viewModelSubscription;
    QPointer<QQuickItem> _grid;
    QPointer<QQuickItem> _toolTipTracker;
    QPointer<TrackerTransform> _trackerTransform;
    // Raised by every show and hide: a show whose delay ends after a later
    // hide does not show.
    std::uint64_t _generation = 0;
};

} // namespace Kestrova::Controls::DocViewer::Layers
