#include "Kv.App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlProperty>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

KeyboardShortcutsView::KeyboardShortcutsView(std::shared_ptr<KeyboardShortcutsViewModel> viewModel,
                                             std::shared_ptr<IThemeApplicatorService> themeApplicator)
    : _viewModel(std::move(viewModel)), _themeApplicator(std::move(themeApplicator))
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    if (!_themeApplicator)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("themeApplicator"));
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/KeyboardShortcuts/KeyboardShortcutsView.qml")),
                               Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                               QStringLiteral("keyboard shortcut list"));
    if (!_face)
        return;
    _editor = std::make_unique<EditKeyboardShortcutView>(_viewModel->GetEditKeyboardShortcutViewModel());
    auto* host = QQmlProperty::read(_face, QStringLiteral("editorHost")).value<QQuickItem*>();
    if (_editor->Item() && host)
        _editor->Item()->setParentItem(host);
    _themeApplicator->Register(_face, ThemeSystemElementThemePalette::Light);
    _themeChangeCompleted = _themeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) { NotifyThemeChanged.Raise(); });
}

KeyboardShortcutsView::~KeyboardShortcutsView()
{
    _themeChangeCompleted.Disconnect();
    // The editor's face lives in the screen's: it goes first.
    _editor.reset();
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
