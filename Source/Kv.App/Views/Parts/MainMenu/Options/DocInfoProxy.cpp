/*
 * Empties the document-information values and lists them for QML. Both go through the class's own
 * setters and getters, so a change is announced under the same name that the binding table
 * registers.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/DocInfoProxy.h"

namespace Kestrova::Views::Parts::MainMenu::Options {

// Each value changes in its own SetProperty call, so a listener can see some values already empty
// and others still old. Delegate is left as it is.
void DocInfoProxy::Clear()
{
    SetPageCount(0);
    SetFileFolder(QString());
    SetFileSize(0);
    SetDocumentTitle(QString());
    SetDateModified(QDateTime());
    SetDateCreated(QDateTime());
    SetName(QString());
    SetAuthor(QString());
    SetIsPasswordProtected(false);
}

const Shared::Foundation::Qml::BindingTable<DocInfoProxy>& DocInfoProxy::Bindings()
{
    using P = DocInfoProxy;
    // The size goes as a number QML keeps whole: files stay far below 2^53.
    static const auto table = Shared::Foundation::Qml::BindingTable<P>()
                                  .Property("Name", &P::Name)
                                  .Property("FileFolder", &P::FileFolder)
                                  .Property("FileSize", [](const P& p) { return static_cast<double>(p.FileSize()); })
                                  .Property("PageCount", &P::PageCount)
                                  .Property("DocumentTitle", &P::DocumentTitle)
                                  .Property("DocAuthor", &P::DocAuthor)
                                  .Property("DateCreated", &P::DateCreated)
                                  .Property("DateModified", &P::DateModified)
                                  .Property("IsPasswordProtected", &P::IsPasswordProtected);
    // The table is built on the first call and shared by all instances, so its entries take the
    // object as an argument.
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
