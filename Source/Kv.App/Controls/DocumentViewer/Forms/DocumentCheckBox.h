/*
 * Declares a form control that keeps a QML check box and a document's check box record in step,
 * with saving and refreshing plugged into the base class as overrides.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Forms/DocumentFormElementBase.h"

class QQmlEngine;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidgetCheckbox;
}

namespace Kestrova::Controls {

// A check box at the widget's size, saved at each change.
class DocumentCheckBox final : public DocumentFormElementBase
{
public:
    using Record = Shared::Document::Annotations::IDocumentWidgetCheckbox;

    // Use this instead of the constructor: it also calls Start on the finished object.
    static std::shared_ptr<DocumentCheckBox> Create(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                    std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    DocumentCheckBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                     std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    Shared::Types::Async::SharedTask<> SaveData() override;

protected:
    void ShowRecordValue() override;

private:
    // Reads the control if there is one, else the record, so a missing control looks unchanged.
    bool IsControlChecked() const;

    std::shared_ptr<Record> _data;
};

} // namespace Kestrova::Controls
