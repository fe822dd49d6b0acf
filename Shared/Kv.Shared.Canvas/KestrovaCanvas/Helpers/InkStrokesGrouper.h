#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/IGroupSettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// Groups the ink strokes a pen commits in quick succession once the pen has
// rested for GroupInkStrokesTime, so that handwriting written in one go
// moves, selects and undoes as one. Created on the UI thread, where its list
// and timer live; CollectStrokes may be called from any thread: strokes
// wait in a guarded inbox until the UI thread next looks at the list.
class InkStrokesGrouper
{
public:
    using MarkupList = Model::Data::ContextDoc::IDataEditor::MarkupList;
    // Runs work off the UI thread; the default is the application's pool.
    using BackgroundRunner = std::function<void(std::function<void()>)>;

    InkStrokesGrouper(std::shared_ptr<IGroupSettings> appSettings,
                      std::shared_ptr<Model::Data::ContextDoc::IDataEditor> dataEditor,
                      BackgroundRunner runInBackground = {});
    ~InkStrokesGrouper();
    InkStrokesGrouper(const InkStrokesGrouper&) = delete;
    InkStrokesGrouper& operator=(const InkStrokesGrouper&) = delete;

    const std::shared_ptr<Model::Data::ContextDoc::IDataEditor>& DataEditor() const { return _dataEditor; }

    // Kept only while grouping is enabled.
    void CollectStrokes(const MarkupList& strokes);
    // CollectStrokes for work that may outlive the grouper: it holds only
    // the inbox.
    std::function<void(const MarkupList&)> Collector() const;
    void FinishPendingGrouping();
    void ResetTimer();
    void StopInkTriggerTimer();
    void Dispose();

    bool IsTimerActive() const { return _inkGroupTimer->isActive(); }
    int TimerInterval() const { return _inkGroupTimer->interval(); }
    int PendingCount()
    {
        TakeIncoming();
        return static_cast<int>(_inkStrokes.size());
    }
    // What the timer's tick does; callers that drive time themselves call it.
    void OnInkGroupTimerTicked();

private:
    void DoGroupInkStrokes();

    std::shared_ptr<IGroupSettings> _appSettings;
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> _dataEditor;
    BackgroundRunner _runInBackground;
    void TakeIncoming();

    MarkupList _inkStrokes;
    struct Inbox
    {
        std::mutex mutex;
        MarkupList strokes;
        void Add(const MarkupList& added);
    };
    std::shared_ptr<Inbox> _incoming = std::make_shared<Inbox>();
    std::unique_ptr<QTimer> _inkGroupTimer;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
