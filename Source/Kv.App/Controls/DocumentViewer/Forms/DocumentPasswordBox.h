#pragma once

#include "Kv.App/Controls/DocumentViewer/Forms/DocumentFormElementBase.h"

class QQmlEngine;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidgetTextBox;
}

namespace Kestrova::Controls {

// A password field at the widget's size; the password shows while the eye
// is held. Its value is never logged.
class DocumentPasswordBox final : public DocumentFormElementBase
{
public:
    using Record = Shared::Document::Annotations::IDocumentWidgetTextBox;

    static std::shared_ptr<DocumentPasswordBox> Create(QQmlEngine& engine,
                                                       std::shared_ptr<IThreadDispatcher> threadDispatcher,
                                                       std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    DocumentPasswordBox(QQmlEngine& engine, std::shared_ptr<IThreadDispatcher> threadDispatcher,
                        std::shared_ptr<IDataEditor> editor, std::shared_ptr<Record> data);

    Shared::Types::Async::SharedTask<> SaveData() override;
    void CommitPending() override;

protected:
    void ShowRecordValue() override;

private:
    QString ControlText() const;

    std::shared_ptr<Record> _data;
};

} // namespace Kestrova::Controls
