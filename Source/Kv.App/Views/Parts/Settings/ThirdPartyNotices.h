#pragma once

#include <QList>
#include <QString>

namespace Kestrova::Views::Parts::Settings {

// One library the application links, with the licence it is used under and
// the notice its licence asks to be shown.
struct ThirdPartyNotice
{
    QString Name;
    QString Licence;
    QString Notice;
};

// The application's own licence and the libraries it ships with, for the
// About page.
class ThirdPartyNotices
{
public:
    // The libraries the application and its PDF engine link, by name.
    static QList<ThirdPartyNotice> All();
    // The full text of the application's own licence (the GNU AGPL, version 3).
    static QString LicenceText();
};

} // namespace Kestrova::Views::Parts::Settings
