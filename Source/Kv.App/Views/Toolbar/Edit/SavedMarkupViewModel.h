#pragma once

#include "Kv.App/SavedMarkup.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QImage>

#include <memory>

namespace Kestrova::Views::Toolbar::Edit {

// One saved markup of the library editor's grid.
class SavedMarkupViewModel : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("data").
    explicit SavedMarkupViewModel(std::shared_ptr<::Kestrova::SavedMarkup> data);

    const std::shared_ptr<::Kestrova::SavedMarkup>& Data() const { return _data; }
    const QString& Id() const { return _data->Id; }
    // The 1-based position in the grid.
    int Index() const { return _index; }
    void SetIndex(int value) { SetValue(_index, value, "Index"); }
    // Null until the thumbnail has loaded.
    const QImage& Bitmap() const { return _bitmap; }
    void SetBitmap(QImage value);

    static const Shared::Foundation::Qml::BindingTable<SavedMarkupViewModel>& Bindings();

private:
    std::shared_ptr<::Kestrova::SavedMarkup> _data;
    int _index = 0;
    QImage _bitmap;
};

} // namespace Kestrova::Views::Toolbar::Edit
