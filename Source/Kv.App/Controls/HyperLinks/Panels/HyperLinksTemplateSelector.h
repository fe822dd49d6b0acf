#pragma once

#include <QString>

#include <memory>

namespace Kestrova::Shared::Foundation {
class NotifyBase2;
}

namespace Kestrova::Controls::HyperLinks {

// The view of a link style panel's view model: the markup under the link
// views' folder; none for anything else.
class HyperLinksTemplateSelector
{
public:
    QString BorderPanelDataTemplate = QStringLiteral("Panels/BorderPanel.qml");
    QString ThicknessPanelDataTemplate = QStringLiteral("Panels/ThicknessPanel.qml");
    QString ColourPanelDataTemplate = QStringLiteral("Panels/ColorPanel.qml");

    QString SelectTemplateCore(const std::shared_ptr<Shared::Foundation::NotifyBase2>& item) const;
};

} // namespace Kestrova::Controls::HyperLinks
