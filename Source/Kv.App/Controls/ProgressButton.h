/*
 * Declares a button for QML whose texts, colour and loading flag are bindable properties, each
 * with a change signal. Setting the flag picks a visual state, and a left release inside the
 * enabled button runs the command, then emits a click. The command is not a property, so C++ code
 * has to set it.
 */
#pragma once

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QString>

namespace Kestrova::Controls::ProgressButton {

// A button that can show that its action is under way: while IsLoading it
// shows LoadingText instead of its text (states "Loading"/"NotLoading").
class ProgressButton : public ::Kestrova::Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QString loadingText READ LoadingText WRITE SetLoadingText NOTIFY loadingTextChanged)
    Q_PROPERTY(bool isLoading READ IsLoading WRITE SetIsLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QColor loadingTextForeground READ LoadingTextForeground WRITE SetLoadingTextForeground NOTIFY
                   loadingTextForegroundChanged)

public:
    explicit ProgressButton(QQuickItem* parent = nullptr);

    QString Text() const { return _text; }
    void SetText(const QString& value);
    QString LoadingText() const { return _loadingText; }
    void SetLoadingText(const QString& value);
    bool IsLoading() const { return _isLoading; }
    // Goes to "Loading" or "NotLoading", with transitions.
    void SetIsLoading(bool value);
    QColor LoadingTextForeground() const { return _loadingTextForeground; }
    // Emits its signal on each call, also for an equal colour, unlike the text setters.
    void SetLoadingTextForeground(const QColor& value);
    // Not owned; run on a click.
    ::Kestrova::Shared::Foundation::ICommand* Command() const { return _command; }
    // The pointer is kept as given: the command must outlive the button or be replaced by null
    // first.
    void SetCommand(::Kestrova::Shared::Foundation::ICommand* value) { _command = value; }

Q_SIGNALS:
    void textChanged();
    void loadingTextChanged();
    void isLoadingChanged();
    void loadingTextForegroundChanged();
    // Emitted after the command has run, and also when there is none or it refuses.
    void Click();

protected:
    // Enters the current state without transitions, for a flag set before the template was there.
    void OnApplyTemplate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ApplyLoadingState();

    QString _text;
    QString _loadingText;
    bool _isLoading = false;
    QColor _loadingTextForeground;
    ::Kestrova::Shared::Foundation::ICommand* _command = nullptr;
};

} // namespace Kestrova::Controls::ProgressButton
