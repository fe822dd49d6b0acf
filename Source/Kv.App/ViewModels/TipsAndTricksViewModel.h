#pragma once

#include "Kv.App/Services/ITipService.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace Kestrova {

// The tips-and-tricks screen of the walkthrough: one random tip.
class TipsAndTricksViewModel : public Shared::Foundation::ViewModelBase2
{
public:
    explicit TipsAndTricksViewModel(std::shared_ptr<Services::ITipService> onDiskTipService);

    // The announcement before 8 January 2022 (local time), the tips from then on.
    static std::shared_ptr<Services::ITipService> ChooseTipService(const QDateTime& localNow);

    const QString& Tip() const { return _tip; }
    void SetTip(const QString& value) { SetValue(_tip, value, "Tip"); }
    int TipNumber() const { return _tipNumber; }
    void SetTipNumber(int value) { SetValue(_tipNumber, value, "TipNumber"); }
    bool IsTipValid() const { return _isTipValid; }
    void SetIsTipValid(bool value) { SetValue(_isTipValid, value, "IsTipValid"); }
    bool IsTipNumberValid() const { return _isTipNumberValid; }
    void SetIsTipNumberValid(bool value) { SetValue(_isTipNumberValid, value, "IsTipNumberValid"); }

    static const Shared::Foundation::Qml::BindingTable<TipsAndTricksViewModel>& Bindings()
    {
        using M = TipsAndTricksViewModel;
        static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                      .Property("Tip", &M::Tip)
                                      .Property("TipNumber", &M::TipNumber)
                                      .Property("IsTipValid", &M::IsTipValid)
                                      .Property("IsTipNumberValid", &M::IsTipNumberValid);
        return table;
    }

    // Starts loading and returns; a failure of the service is logged.
    void LoadTipsAndTricks();
    // The load itself; the view model must outlive it.
    QCoro::Task<void> LoadTipsAndTricksAsync();

private:
    std::shared_ptr<Services::ITipService> _tipService;
    QString _tip;
    int _tipNumber = 0;
    bool _isTipValid = false;
    bool _isTipNumberValid = false;
};

} // namespace Kestrova
