#pragma once

#include "Kv.App/Controls/DocumentViewer/Forms/DocumentFormElementBase.h"

class QQmlEngine;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidgetComboBox;
}

namespace Kestrova::Controls {

// A combo or list field as a drop-down of its options; a choice the user
// makes is saved (moving through the list is not).
class DocumentComboBox final : public DocumentFormElementBase
{
public:
    using Record = Shared::Document::Annotations::IDocumentWidgetComboBox;

    static std::shared_ptr<DocumentComboBox> Create(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                    std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    DocumentComboBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                     std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    Shared::Types::Async::SharedTask<> SaveData() override;

protected:
    void ShowRecordValue() override;

private:
    // The chosen option's text; null when none is chosen.
    QString ControlValue() const;
    static QString RecordValue(const Record& record);

    std::shared_ptr<Record> _data;
};

} // namespace Kestrova::Controls
