#include "Kv.App/Themes/Controls/ThemedControlTypes.h"

#include "Kv.App/Themes/Behaviours/FauxToolTipBehaviour.h"

#include <QtQml/qqml.h>

namespace Kestrova::Themes::Controls {

void RegisterThemedControlTypes(const char* uri)
{
    qmlRegisterType<Behaviours::FauxToolTipBehaviour>(uri, 1, 0, "FauxToolTipBehaviour");
}

} // namespace Kestrova::Themes::Controls
