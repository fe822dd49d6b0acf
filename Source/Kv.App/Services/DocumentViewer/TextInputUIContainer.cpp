/*
 * Asks Qt for the application font's family at each call, so nothing is cached.
 */
#include "Kv.App/Services/DocumentViewer/TextInputUIContainer.h"

#include <QFont>
#include <QGuiApplication>

namespace Kestrova::Services::DocumentViewer {

QString TextInputUIContainer::DefaultFontFamily() const
{
    return QGuiApplication::font().family();
}

} // namespace Kestrova::Services::DocumentViewer
