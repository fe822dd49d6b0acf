#pragma once

#include "Kv.App/Services/IssueToTicket/ScreenCaptureService.h"

#include <QtGlobal>

#include <functional>

namespace Kestrova::Services::IssueToTicket {

// The desktop's recording of one window of the application: its X window
// read a frame at a time from the display and written as VP9 video in an
// MP4 file, in fragments, so what is written stays playable if the program
// ends before the recording does. It can record only on an X display with
// the media framework's screen, encoder and file elements installed.
class WindowRecordingSource final : public IAppRecordingSource
{
public:
    static constexpr int FramesPerSecond = 10;

    // window gives the X window to record when a recording starts (0: none).
    explicit WindowRecordingSource(std::function<quintptr()> window);

    AppRecordingStatus GetStatus() const override;
    // Ends once the stop is asked for and the file is closed, or the
    // recording failed; a failure is thrown.
    Shared::Types::Async::SharedTask<void> StartRecordingToFile(QString path, std::stop_token stop) override;

    // The window the application shows in front: the focused one, else the
    // first one shown.
    static quintptr FrontWindow();

private:
    std::function<quintptr()> _window;
};

} // namespace Kestrova::Services::IssueToTicket
