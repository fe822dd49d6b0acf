#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace Kestrova::Services {

// One walkthrough tip; a number of 0 or less means there is none.
struct TipResult
{
    QString Tip;
    int TipNumber = 0;
};

// A source of walkthrough tips; Initialize completes before tips are asked for.
class ITipService
{
public:
    virtual ~ITipService() = default;

    virtual QCoro::Task<void> Initialize() = 0;
    virtual TipResult GetRandomTip() = 0;
};

} // namespace Kestrova::Services
