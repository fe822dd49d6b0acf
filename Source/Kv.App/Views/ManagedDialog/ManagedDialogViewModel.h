#pragma once

#include "Kv.App/Services/IManagedDialogManager.h"
#include "Kv.App/Services/ManagedDialogConfiguration.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Views::ManagedDialog {

// One shown managed dialog: its texts and buttons from the configuration,
// the check box the view ticks, and the answer given once.
class ManagedDialogViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ Title CONSTANT)
    Q_PROPERTY(QString message READ Message CONSTANT)
    Q_PROPERTY(double maxWidthContentColumn READ MaxWidthContentColumn CONSTANT)
    Q_PROPERTY(int theme READ ThemeValue CONSTANT)
    Q_PROPERTY(QString button1Label READ Button1Label CONSTANT)
    Q_PROPERTY(QString button2Label READ Button2Label CONSTANT)
    Q_PROPERTY(QString button3Label READ Button3Label CONSTANT)
    Q_PROPERTY(bool isAvailableButton2 READ IsAvailableButton2 CONSTANT)
    Q_PROPERTY(bool isAvailableButton3 READ IsAvailableButton3 CONSTANT)
    Q_PROPERTY(QString checkboxLabel READ CheckboxLabel CONSTANT)
    Q_PROPERTY(bool checkboxValue READ CheckboxValue WRITE SetCheckboxValue NOTIFY CheckboxValueChanged)
    Q_PROPERTY(QQuickItem* extraContent READ ExtraContent CONSTANT)

public:
    using Answer = Services::ManagedDialogAnswer;
    using CloseView = std::function<void(Services::ManagedDialogResult, bool)>;

    // Throws ArgumentNullException ("configuration").
    explicit ManagedDialogViewModel(std::shared_ptr<Services::ManagedDialogConfiguration> configuration,
                                    QObject* parent = nullptr);

    QString Title() const { return _configuration->Title; }
    QString Message() const { return _configuration->Message; }
    double MaxWidthContentColumn() const { return _configuration->MaxContentColumnWidth; }
    Services::ManagedDialogTheme Theme() const { return _configuration->Theme; }
    int ThemeValue() const { return static_cast<int>(_configuration->Theme); }
    QString Button1Label() const { return _configuration->OptionButton1.Label; }
    QString Button2Label() const;
    QString Button3Label() const;
    bool IsAvailableButton2() const { return _configuration->OptionButton2.has_value(); }
    bool IsAvailableButton3() const { return _configuration->OptionButton3.has_value(); }
    // Empty without a check box.
    QString CheckboxLabel() const { return _checkboxLabel; }
    bool CheckboxValue() const { return _checkboxValue; }
    void SetCheckboxValue(bool value);
    QQuickItem* ExtraContent() const { return _configuration->ExtraContent; }

    // Button 1 to 3: the configuration's Result becomes the button's value,
    // then the view closes with it and the ticked state. Others are ignored.
    Q_INVOKABLE void press(int button);
    // Keyboard or backdrop: the preset Result and the check box as it came.
    Q_INVOKABLE void dismiss();

    // Set by the container: closes the view, then reports through Complete.
    CloseView DoCloseView;
    // The first answer counts; later ones change nothing.
    bool Complete(Services::ManagedDialogResult result, bool checkbox);
    Shared::Types::Async::TaskCompletionSource<Answer>& ShownView() { return _shownView; }
    const std::shared_ptr<Services::ManagedDialogConfiguration>& Configuration() const { return _configuration; }

Q_SIGNALS:
    void CheckboxValueChanged();

private:
    void Close(Services::ManagedDialogResult result, bool checkbox);

    std::shared_ptr<Services::ManagedDialogConfiguration> _configuration;
    QString _checkboxLabel;
    bool _checkboxValue = false;
    bool _initialCheckboxValue = false;
    Shared::Types::Async::TaskCompletionSource<Answer> _shownView;
};

} // namespace Kestrova::Views::ManagedDialog
