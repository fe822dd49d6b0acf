#pragma once

#include <QObject>

namespace Kestrova::Services::Detail {

// A one-shot signal a clipboard write waits on until its change notification.
class ChangeSignal final : public QObject
{
    Q_OBJECT

public:
    void Complete()
    {
        if (_completed)
            return;
        _completed = true;
        emit Completed();
    }
    bool IsCompleted() const { return _completed; }

signals:
    void Completed();

private:
    bool _completed = false;
};

} // namespace Kestrova::Services::Detail
