#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QColor>
#include <QString>

#include <functional>

namespace Kestrova::Controls::Toolbar {

// One tool of the strip: its icon, the selection highlight, the more
// button, the lock mark and an optional number under the icon. The strip
// sets its selection, more and dragging state; the host's item template
// binds the tool and its colours. Screen readers hear a toggle named by the
// tool's display name ("Pen"), on while it is the selected tool.
class ToolbarItem : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ IsSelected WRITE SetIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(bool isHorizontal READ IsHorizontal WRITE SetIsHorizontal NOTIFY isHorizontalChanged)
    Q_PROPERTY(bool isMoreSelected READ IsMoreSelected WRITE SetIsMoreSelected NOTIFY isMoreSelectedChanged)
    Q_PROPERTY(bool isDragging READ IsDragging WRITE SetIsDragging NOTIFY isDraggingChanged)
    Q_PROPERTY(bool isToolLocked READ IsToolLocked WRITE SetIsToolLocked NOTIFY isToolLockedChanged)
    Q_PROPERTY(Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType tool READ Tool WRITE SetTool NOTIFY toolChanged)
    Q_PROPERTY(QColor fill READ Fill WRITE SetFill NOTIFY fillChanged)
    Q_PROPERTY(double fillOpacity READ FillOpacity WRITE SetFillOpacity NOTIFY fillOpacityChanged)
    Q_PROPERTY(QColor stroke READ Stroke WRITE SetStroke NOTIFY strokeChanged)
    Q_PROPERTY(QColor strokeBrush READ StrokeBrush NOTIFY strokeChanged)
    Q_PROPERTY(bool toolDataVisible READ ToolDataVisible WRITE SetToolDataVisible NOTIFY visibilitiesChanged)
    Q_PROPERTY(bool toolPropertiesVisible READ ToolPropertiesVisible WRITE SetToolPropertiesVisible NOTIFY
                   visibilitiesChanged)
    Q_PROPERTY(QString displayNumber READ DisplayNumber WRITE SetDisplayNumber NOTIFY displayNumberChanged)
    // The tool's name as screen readers hear it ("Pen").
    Q_PROPERTY(QString toolName READ ToolName NOTIFY toolChanged)

public:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

    explicit ToolbarItem(QQuickItem* parent = nullptr);
    ~ToolbarItem() override;

    static void Register();

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value);
    bool IsHorizontal() const { return _isHorizontal; }
    void SetIsHorizontal(bool value);
    bool IsMoreSelected() const { return _isMoreSelected; }
    void SetIsMoreSelected(bool value);
    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool value);
    bool IsToolLocked() const { return _isToolLocked; }
    void SetIsToolLocked(bool value);
    KvPdfToolType Tool() const { return _tool; }
    void SetTool(KvPdfToolType value);
    QColor Fill() const { return _fill; }
    void SetFill(const QColor& value);
    double FillOpacity() const { return _fillOpacity; }
    void SetFillOpacity(double value);
    QColor Stroke() const { return _stroke; }
    void SetStroke(const QColor& value);
    // The stroke, or white for a transparent one.
    QColor StrokeBrush() const { return _strokeBrush; }
    bool ToolDataVisible() const { return _toolDataVisible; }
    void SetToolDataVisible(bool value);
    bool ToolPropertiesVisible() const { return _toolPropertiesVisible; }
    void SetToolPropertiesVisible(bool value);
    QString DisplayNumber() const { return _displayNumber; }
    void SetDisplayNumber(const QString& value);

    // What the more button runs; set by the strip for the selected item.
    std::function<void()> MoreCommand;
    Q_INVOKABLE void ExecuteMore()
    {
        if (MoreCommand)
            MoreCommand();
    }

    QString ToolName() const;

    // The lock toggle: asks for the other lock state. The strip writes it
    // into the tool, and the tool's binding brings it back here.
    Q_INVOKABLE void ToggleToolLock() { Q_EMIT toolLockToggled(!_isToolLocked); }

    // The state of each group the rules last chose.
    QString SelectionState() const { return _selectionState; }
    QString MoreState() const { return _moreState; }

Q_SIGNALS:
    void isSelectedChanged();
    void isHorizontalChanged();
    void isMoreSelectedChanged();
    void isDraggingChanged();
    void isToolLockedChanged();
    void toolChanged();
    void fillChanged();
    void fillOpacityChanged();
    void strokeChanged();
    void visibilitiesChanged();
    void displayNumberChanged();
    void toolLockToggled(bool locked);

protected:
    void OnApplyTemplate() override;

private:
    void ApplyToolRule();
    void ApplyNumberRule();
    void ApplySelectedState();
    void ApplyMoreState();
    void GoToGroupState(QString& field, const QString& state);

    bool _isSelected = false, _isHorizontal = false, _isMoreSelected = false, _isDragging = false;
    bool _isToolLocked = false;
    KvPdfToolType _tool = KvPdfToolType::Pan;
    QColor _fill{0, 0, 0, 0};
    double _fillOpacity = 1.0;
    QColor _stroke{0, 0, 0, 0};
    QColor _strokeBrush{Qt::white};
    bool _toolDataVisible = true, _toolPropertiesVisible = true;
    QString _displayNumber;
    QString _selectionState, _moreState, _orientationState, _dragState, _lockState;
};

} // namespace Kestrova::Controls::Toolbar
