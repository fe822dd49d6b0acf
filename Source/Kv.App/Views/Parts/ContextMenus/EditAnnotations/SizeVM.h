#pragma once

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditablePropertyVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelEventSource.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelInterfaces.h"

#include "Kv.Shared.Foundation/NotifyBase.h"

#include <QString>

#include <functional>

namespace Kestrova::Views::Parts::ContextMenus {

// A thickness or font size of the selection. The panel clamps and rounds;
// the view model takes what it reports.
class SizeVM final : public ::Kestrova::Shared::Foundation::NotifyBase, public IEditablePropertyVM
{
public:
    SizeVM() = default;

    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetProperty(_title, value, "Title"); }
    double Size() const { return _size; }
    void SetSize(double value) { SetProperty(_size, value, "Size"); }
    bool IsMultiSizeSelection() const { return _isMultiSizeSelection; }
    void SetIsMultiSizeSelection(bool value) { SetProperty(_isMultiSizeSelection, value, "IsMultiSizeSelection"); }
    double MinSize() const { return _minSize; }
    void SetMinSize(double value) { SetProperty(_minSize, value, "MinSize"); }
    double MaxSize() const { return _maxSize; }
    void SetMaxSize(double value) { SetProperty(_maxSize, value, "MaxSize"); }

    void AttachEventSource(ISizePanel& eventSource);
    void DetachEventSource() override;
    ISizePanel* EventSource() const { return _eventSource.Panel(); }
    // Stores the size, clears the mixed flag and hands the size on; a size
    // that is no finite number is dropped.
    void OnUserInputTriggeredSizeChange(ISizePanel& sender, double size);

    std::function<void(double)> SizeChanged;

private:
    QString _title;
    double _size = 0;
    bool _isMultiSizeSelection = false;
    double _minSize = 0;
    double _maxSize = 0;
    PanelEventSource<ISizePanel> _eventSource;
};

} // namespace Kestrova::Views::Parts::ContextMenus
