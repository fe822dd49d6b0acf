#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

struct pa_context;
struct pa_threaded_mainloop;

namespace Kestrova::ViewModels::Sound {

// Tells when this process opens a new recording stream at the sound server,
// one not named as the ignored stream. The media backend's capture opens its
// stream only once it has agreed its format with what it feeds, so a stream
// seen here is a capture that has started. Its own connection, on a thread of
// its own; the reports run on the owner's thread, queued, and none runs once
// the watch is gone. Made and destroyed on the owner's thread, which outlives
// it. The reports:
// - Watching: a stream opened from now on is told.
// - Opened: one was.
// - Failed: no watch can be kept (no server); nothing more is told.
// Opened and Failed end the reports; each is told at most once.
class SoundServerRecordWatch final
{
public:
    struct Reports
    {
        std::function<void()> Watching;
        std::function<void()> Opened;
        std::function<void()> Failed;
    };

    SoundServerRecordWatch(QObject* owner, QByteArray ignoredStream, Reports reports);
    ~SoundServerRecordWatch();

    SoundServerRecordWatch(const SoundServerRecordWatch&) = delete;
    SoundServerRecordWatch& operator=(const SoundServerRecordWatch&) = delete;

private:
    enum class Report { Watching, Opened, Failed };
    // The sound server's calls, on the watch's thread.
    struct Calls;
    friend struct Calls;

    // On the watch's thread, or before it runs.
    void Tell(Report report);

    QObject* const _owner;
    const QByteArray _ignoredStream;
    const QByteArray _process;
    const Reports _reports;
    // Read and cleared on the owner's thread only.
    const std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    pa_threaded_mainloop* _loop = nullptr;
    pa_context* _context = nullptr;
    // On the watch's thread only.
    bool _ended = false;
};

} // namespace Kestrova::ViewModels::Sound
