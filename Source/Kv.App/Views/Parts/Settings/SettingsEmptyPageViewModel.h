#pragma once

#include "Kv.App/Framework/Views/Enums.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <QString>

namespace Kestrova::Views::Parts::Settings {

// The page of a settings section whose own page is not there: only its title.
class SettingsEmptyPageViewModel final : public Shared::Foundation::ViewModelBase
{
public:
    SettingsEmptyPageViewModel(::Kestrova::Framework::Views::ViewType id, QString title)
        : _id(id), _title(std::move(title))
    {
    }

    int Id() const override { return static_cast<int>(_id); }
    const QString& Title() const { return _title; }

    static const Shared::Foundation::Qml::BindingTable<SettingsEmptyPageViewModel>& Bindings()
    {
        using VM = SettingsEmptyPageViewModel;
        static const auto table =
            Shared::Foundation::Qml::BindingTable<VM>().Property("Id", &VM::Id).Property("Title", &VM::Title);
        return table;
    }

private:
    ::Kestrova::Framework::Views::ViewType _id;
    QString _title;
};

} // namespace Kestrova::Views::Parts::Settings
