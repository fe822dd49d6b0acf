#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Services {
class IDialogOperation;
}

namespace Kestrova::Views::Workspace {

// What a text or bookmark form's view binds: the form's texts, its one
// text field, a bookmark's page box and its buttons. The form itself stays
// the answer's owner.
class LegacyFormBridge final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ Title CONSTANT)
    Q_PROPERTY(QString submitLabel READ SubmitLabel CONSTANT)
    Q_PROPERTY(QString deleteLabel READ DeleteLabel CONSTANT)
    Q_PROPERTY(QString cancelLabel READ CancelLabel CONSTANT)
    Q_PROPERTY(bool canDelete READ CanDelete CONSTANT)
    Q_PROPERTY(bool autoSelect READ AutoSelect CONSTANT)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(bool hasPage READ HasPage CONSTANT)
    Q_PROPERTY(int page READ Page WRITE SetPage NOTIFY pageChanged)

public:
    struct Form
    {
        QString Title;
        QString SubmitLabel;
        QString DeleteLabel;
        QString CancelLabel;
        bool CanDelete = false;
        bool AutoSelect = false;
        std::function<QString()> Text;
        std::function<void(QString)> SetText;
        std::function<void()> Submit;
        std::function<void()> Delete;
        std::function<void()> Cancel;
        // Only a bookmark form has a page; 0 for none typed.
        std::function<std::uint32_t()> Page;
        std::function<void(std::uint32_t)> SetPage;
        std::function<void()> SetCurrentPage;
    };

    explicit LegacyFormBridge(Form form, QObject* parent = nullptr) : QObject(parent), _form(std::move(form)) {}

    QString Title() const { return _form.Title; }
    QString SubmitLabel() const { return _form.SubmitLabel; }
    QString DeleteLabel() const { return _form.DeleteLabel; }
    QString CancelLabel() const { return _form.CancelLabel; }
    bool CanDelete() const { return _form.CanDelete; }
    bool AutoSelect() const { return _form.AutoSelect; }
    QString Text() const { return _form.Text ? _form.Text() : QString(); }
    void SetText(const QString& value);
    bool HasPage() const { return static_cast<bool>(_form.Page); }
    int Page() const;
    // Negative numbers read as none typed.
    void SetPage(int value);

    Q_INVOKABLE void submit();
    Q_INVOKABLE void setCurrentPage();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void textChanged();
    void pageChanged();

private:
    Form _form;
};

// The view of a legacy form (the print and save-as options, the note and
// text entries, the bookmark form), bound to it and placed under parent;
// the view owns its binding. Null for a form that has no view; a markup
// error throws InvalidOperationException.
QQuickItem* CreateLegacyFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                 QQuickItem* parent);

} // namespace Kestrova::Views::Workspace
