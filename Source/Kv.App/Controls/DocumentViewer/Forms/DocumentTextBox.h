#pragma once

#include "Kv.App/Controls/DocumentViewer/Forms/DocumentFormElementBase.h"

class QQmlEngine;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidgetTextBox;
}

namespace Kestrova::Controls {

// A text field: one line (TextField) or several (TextArea), laid out at
// twice the widget's size and shown at its size. Saved when it loses the
// focus and before its page lets it go.
class DocumentTextBox final : public DocumentFormElementBase
{
public:
    using Record = Shared::Document::Annotations::IDocumentWidgetTextBox;

    static std::shared_ptr<DocumentTextBox> Create(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                   std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    Shared::Types::Async::SharedTask<> SaveData() override;
    void CommitPending() override;

    DocumentTextBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                    std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

protected:
    void ShowRecordValue() override;

private:
    QString ControlText() const;

    std::shared_ptr<Record> _data;
};

} // namespace Kestrova::Controls
