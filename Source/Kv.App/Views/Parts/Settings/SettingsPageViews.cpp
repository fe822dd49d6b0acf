#include "Kv.App/Views/Parts/Settings/SettingsPageViews.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/Settings/About.h"
#include "Kv.App/Views/Parts/Settings/Account.h"
#include "Kv.App/Views/Parts/Settings/Annotation.h"
#include "Kv.App/Views/Parts/Settings/DiscoverFerntack.h"
#include "Kv.App/Views/Parts/Settings/Help.h"
#include "Kv.App/Views/Parts/Settings/Layout.h"
#include "Kv.App/Views/Parts/Settings/Misc.h"
#include "Kv.App/Views/Parts/Settings/SettingsEmptyPageViewModel.h"
#include "Kv.App/Views/Parts/Settings/Touch.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QHash>
#include <QPointer>

namespace Kestrova::Views::Parts::Settings {

using ::Kestrova::Framework::Views::ViewType;

namespace {

// Owns a face made from markup, for pages without a view class of their own.
struct OwnedSettingsFace
{
    QPointer<QQuickItem> Face;
    ~OwnedSettingsFace() { Shared::Services::Controls::RetireItem(Face); }
};

SettingsPageFace MakeEmptySettingsFace(const SettingsPageViews::PagePtr& page)
{
    auto title = std::dynamic_pointer_cast<SettingsEmptyPageViewModel>(page);
    if (!title)
        title = std::make_shared<SettingsEmptyPageViewModel>(static_cast<ViewType>(page->Id()), QString());
    auto owned = std::make_shared<OwnedSettingsFace>();
    owned->Face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/SettingsEmptyPage.qml")),
                                  Shared::Foundation::Qml::BoundViewModel::From(title), QStringLiteral("empty settings page"));
    return {owned, owned->Face.data()};
}

template <typename TView, typename TViewModel>
SettingsPageViews::Maker SettingsViewMaker()
{
    return [](const SettingsPageViews::PagePtr& page) -> SettingsPageFace {
        auto viewModel = std::dynamic_pointer_cast<TViewModel>(page);
        if (!viewModel)
            return MakeEmptySettingsFace(page);
        auto view = std::make_shared<TView>(std::move(viewModel));
        return {view, view->Item()};
    };
}

QHash<int, SettingsPageViews::Maker>& SettingsPageViewRows()
{
    static QHash<int, SettingsPageViews::Maker> rows = {
        {static_cast<int>(ViewType::About), SettingsViewMaker<About, AboutViewModel>()},
        {static_cast<int>(ViewType::Help), SettingsViewMaker<Help, HelpViewModel>()},
        {static_cast<int>(ViewType::Layout), SettingsViewMaker<Layout, LayoutViewModel>()},
        {static_cast<int>(ViewType::Touch), SettingsViewMaker<Touch, TouchViewModel>()},
        {static_cast<int>(ViewType::Annotation), SettingsViewMaker<Annotation, AnnotationViewModel>()},
        {static_cast<int>(ViewType::Miscellaneous), SettingsViewMaker<Misc, MiscViewModel>()},
        {static_cast<int>(ViewType::Account), SettingsViewMaker<Account, AccountViewModel>()},
        {static_cast<int>(ViewType::DiscoverFerntack), SettingsViewMaker<DiscoverFerntack, DiscoverFerntackViewModel>()},
    };
    return rows;
}

bool IsSettingsPageType(int type)
{
    switch (static_cast<ViewType>(type)) {
    case ViewType::About:
    case ViewType::Account:
    case ViewType::Annotation:
    case ViewType::DiscoverFerntack:
    case ViewType::Help:
    case ViewType::Layout:
    case ViewType::Miscellaneous:
    case ViewType::Touch:
    case ViewType::DocumentTemplate:
        return true;
    default:
        return false;
    }
}

} // namespace

SettingsPageFace SettingsPageViews::Make(const PagePtr& page)
{
    Shared::Diagnostics::Guard::IsNotNull(page, "page");
    const int type = page->Id();
    if (!IsSettingsPageType(type))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), QVariant(type),
                                                               QStringLiteral("Not a settings page."));
    const auto& rows = SettingsPageViewRows();
    const auto found = rows.constFind(type);
    return found != rows.constEnd() ? (*found)(page) : MakeEmptySettingsFace(page);
}

void SettingsPageViews::Register(ViewType type, Maker maker)
{
    Shared::Diagnostics::Guard::IsNotNull(maker, "maker");
    SettingsPageViewRows().insert(static_cast<int>(type), std::move(maker));
}

} // namespace Kestrova::Views::Parts::Settings
