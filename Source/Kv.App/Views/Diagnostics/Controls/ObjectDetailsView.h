#pragma once

#include "Kv.App/Views/Diagnostics/Controls/ObjectDescriptor.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Services::Threading {
class IThreadDispatcher;
}

namespace Kestrova::Views::Diagnostics::Controls {

// Lists an object's properties as name and value rows, kept current while
// the object notifies, and offers a drop-down for each of its setters of
// one enumeration value. Reads only what the object's type registered.
// UI thread.
class ObjectDetailsView final : public QObject
{
    Q_OBJECT

public:
    // One row as it stands.
    struct Row
    {
        int Index = 0;
        QString Label;
        // Empty for a setter row.
        QString ValueName;
        QString ValueText;
        QStringList Choices;
    };

    // Throws ArgumentNullException ("threadDispatcher") and, when the markup
    // does not load, InvalidOperationException.
    ObjectDetailsView(QQmlEngine& engine, std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                      QQuickItem* parentItem = nullptr);
    ~ObjectDetailsView() override;

    QQuickItem* Item() const { return _item; }

    const InspectedObject& Data() const { return _data; }
    void SetData(InspectedObject data);
    template <typename T>
    void SetData(const std::shared_ptr<T>& object)
    {
        SetData(InspectedObject::From(object));
    }

    std::vector<Row> Rows() const;
    bool IsSubscribed() const { return _propertyChanged.IsConnected(); }

    // A drop-down's choice; the same choice again calls nothing.
    void OnSelectionChanged(int row, int choice);

private Q_SLOTS:
    void OnChoiceMade(int row, int choice);

private:
    struct SetterRow
    {
        int Row = 0;
        const ObjectDescriptor::Setter* Setter = nullptr;
        int Current = -1;
    };

    void OnDataChanged(const InspectedObject& oldValue);
    void CreateDynamicContent();
    void OnPropertyChanged(const QString& name);
    void Refresh(const QString& name);

    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    QPointer<QQuickItem> _item;
    InspectedObject _data;
    std::vector<Row> _rows;
    std::vector<SetterRow> _setters;
    Shared::Types::Framework::EventConnection _propertyChanged;
    // Refreshes queued after the view ended do nothing.
    std::shared_ptr<ObjectDetailsView*> _alive;
};

} // namespace Kestrova::Views::Diagnostics::Controls
