/*
 * Draws a drop shadow behind a control's content. A change of content or template makes the
 * presenter build a new shadow item through TryCreate, give it the current settings and swap it
 * for the old one, while the property setters only adjust the item in place. A single element gets
 * one shadow cut from its own mask; a panel gets a container of items built the same way for its
 * children, so panels nest. Items follow their element's size through connections that capture the
 * item itself, so these must be cut before the item goes.
 */
#include "Kv.DataModel.Win10/Controls/DropShadowPresenter.h"

#include "Kv.Shared.Canvas/Effects/DropShadow.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <cstring>

namespace Kestrova::Controls {

using Shared::Canvas::Effects::DropShadow;
using Shared::Services::Extensions::UIFrameworkExtensions;

namespace {

// The C++ class behind a QML type (QML-declared types derive from it).
const char* NativeClassName(const QQuickItem* element)
{
    const QMetaObject* meta = element->metaObject();
    // Steps over generated names: for "QQuickItem_QML_7" the walk goes up one class and yields
    // "QQuickItem".
    while (meta && std::strstr(meta->className(), "_QML_"))
        meta = meta->superClass();
    return meta ? meta->className() : "";
}

// Panels lay out children: the positioners, layouts and plain items.
bool IsPanel(const QQuickItem* element)
{
    // The last test compares the exact class name, because every visual item inherits QQuickItem
    // and inherits() would make each of them a panel.
    return element->inherits("QQuickBasePositioner") || element->inherits("QQuickLayout")
        || std::strcmp(NativeClassName(element), "QQuickItem") == 0;
}

// One element's shadow: a sprite of the element's size carrying the CPU
// shadow of the element's alpha.
class DropShadowElement final : public DropShadowPresenter::DropShadowItemBase
{
public:
    DropShadowElement(QQuickItem* element) : DropShadowItemBase(element), _visual(new QQuickItem())
    {
        _visual->setSize(element->size());
        _shadow = new DropShadow(_visual);
        _shadow->SetMaskFrom(element);
        // An image still loading grabs clear: its outline comes once it is there.
        const int status = element->metaObject()->indexOfProperty("status");
        // The follower is a child of the element, so the raw element pointer in the callback
        // cannot outlive it. The shadow is captured as a QPointer because it may go first.
        if (status >= 0 && element->metaObject()->property(status).hasNotifySignal())
            _statusFollower = new SignalFollower(element, element->metaObject()->property(status).notifySignal(), [shadow = _shadow, element] {
                if (shadow)
                    shadow->SetMaskFrom(element);
            });
        // Comes last, since a size signal leads straight to OnSizeChanged, which uses the visual
        // and the shadow.
        Subscribe();
    }
    ~DropShadowElement() override
    {
        // After Dispose these pointers are already null and the deletes do nothing; they matter
        // for an item destroyed without it.
        delete _statusFollower;
        delete _visual;
    }

    static std::unique_ptr<DropShadowItemBase> TryCreate(QQuickItem* element)
    {
        // Null tells the caller that this element has no outline of its own and the search should
        // go deeper.
        if (!UIFrameworkExtensions::TryGetMask(element))
            return nullptr;
        return std::make_unique<DropShadowElement>(element);
    }

    QQuickItem* Visual() const override { return _visual; }
    QColor Color() const override { return _shadow ? _shadow->Color() : QColor(); }
    void SetColor(QColor value) override
    {
        if (_shadow)
            _shadow->SetColor(value);
    }
    float Radius() const override { return _shadow ? static_cast<float>(_shadow->BlurRadius()) : 0.0f; }
    void SetRadius(float value) override
    {
        if (_shadow)
            _shadow->SetBlurRadius(value);
    }
    std::vector<DropShadow*> Shadows() const override
    {
        if (_shadow)
            return {_shadow};
        return {};
    }

protected:
    void OnSizeChanged() override
    {
        if (!_visual || !Element())
            return;
        _visual->setSize(Element()->size());
        // A new size is a new outline.
        if (_shadow)
            _shadow->SetMaskFrom(Element());
    }
    void OnDispose() override
    {
        delete _statusFollower;
        delete _visual;
    }

private:
    // QPointers, so that an object deleted elsewhere reads as null here instead of dangling.
    QPointer<QQuickItem> _visual;
    QPointer<DropShadow> _shadow;
    QPointer<SignalFollower> _statusFollower;
};

// A panel's shadows: one item per shadowable child, each at the child's
// place in one container; rebuilt when the panel's size changes.
class DropShadowPanel final : public DropShadowPresenter::DropShadowItemBase
{
public:
    explicit DropShadowPanel(QQuickItem* panel) : DropShadowItemBase(panel), _container(new QQuickItem())
    {
        _container->setSize(panel->size());
        GenerateItems();
        Subscribe();
    }
    ~DropShadowPanel() override
    {
        ClearItems();
        delete _container;
    }

    QQuickItem* Visual() const override { return _container; }
    QColor Color() const override { return _color; }
    void SetColor(QColor value) override
    {
        // Kept as well as passed on, because a resize throws the items away and GenerateItems
        // gives this value to the new ones.
        _color = value;
        for (const auto& item : _items)
            item->SetColor(value);
    }
    float Radius() const override { return _radius; }
    void SetRadius(float value) override
    {
        _radius = value;
        for (const auto& item : _items)
            item->SetRadius(value);
    }
    std::vector<DropShadow*> Shadows() const override
    {
        std::vector<DropShadow*> all;
        // A child item may itself be a panel, so this recurses and flattens the nested shadows
        // into one list.
        for (const auto& item : _items)
            for (DropShadow* shadow : item->Shadows())
                all.push_back(shadow);
        return all;
    }

protected:
    void OnSizeChanged() override
    {
        if (_container && Element())
            _container->setSize(Element()->size());
        // GenerateItems only appends, so without clearing first each resize would add a second set
        // of shadows.
        ClearItems();
        GenerateItems();
    }
    void OnDispose() override
    {
        ClearItems();
        delete _container;
    }

private:
    void GenerateItems()
    {
        QQuickItem* panel = Element();
        if (!panel || !_container)
            return;
        for (QQuickItem* child : panel->childItems()) {
            std::unique_ptr<DropShadowItemBase> item = DropShadowItemBase::TryCreate(child);
            if (!item)
                continue;
            const std::optional<QRectF> bounds = UIFrameworkExtensions::GetBoundsRelativeTo(child, panel);
            if (!bounds) {
                item->Dispose();
                continue;
            }
            // Sets the visual parent only; the item still owns its visual and deletes it. Offsets
            // add up through nesting: a panel at (10, 20) with a child at (3, 4) puts that child's
            // shadow at (13, 24) in the outer container.
            item->Visual()->setParentItem(_container);
            item->SetOffset({float(bounds->left()), float(bounds->top()), 0});
            item->SetColor(_color);
            item->SetRadius(_radius);
            _items.push_back(std::move(item));
        }
    }

    void ClearItems()
    {
        for (const auto& item : _items)
            item->Dispose();
        _items.clear();
    }

    QPointer<QQuickItem> _container;
    std::vector<std::unique_ptr<DropShadowItemBase>> _items;
    QColor _color{Qt::black};
    float _radius = static_cast<float>(DropShadowPresenter::DefaultShadowRadius);
};

} // namespace

SignalFollower::SignalFollower(QObject* sender, const QMetaMethod& signal, std::function<void()> callback)
    : QObject(sender), _callback(std::move(callback))
{
    // The signal is known only at run time, so the slot is looked up by its text too. Renaming
    // Notify still compiles but leaves the follower unconnected.
    connect(sender, signal, this, metaObject()->method(metaObject()->indexOfSlot("Notify()")));
}

void SignalFollower::Notify()
{
    // Calling an empty std::function would throw.
    if (_callback)
        _callback();
}

// Does not subscribe: the virtual handlers belong to derived classes that are not built yet, so
// their constructors call Subscribe when ready.
DropShadowPresenter::DropShadowItemBase::DropShadowItemBase(QQuickItem* element) : _element(element) {}

DropShadowPresenter::DropShadowItemBase::~DropShadowItemBase()
{
    QObject::disconnect(_widthChanged);
    QObject::disconnect(_heightChanged);
}

void DropShadowPresenter::DropShadowItemBase::Subscribe()
{
    if (!_element)
        return;
    // The element is the context, so its end drops the connection, but the lambda holds this, so
    // the item must disconnect if it goes first. A resize in both directions runs the handler
    // twice.
    _widthChanged = QObject::connect(_element, &QQuickItem::widthChanged, _element, [this] { OnSizeChanged(); });
    _heightChanged = QObject::connect(_element, &QQuickItem::heightChanged, _element, [this] { OnSizeChanged(); });
}

void DropShadowPresenter::DropShadowItemBase::SetOffset(QVector3D value)
{
    _offset = value;
    if (QQuickItem* visual = Visual()) {
        visual->setPosition({value.x(), value.y()});
        visual->setZ(value.z());
    }
}

void DropShadowPresenter::DropShadowItemBase::OnSizeChanged()
{
    if (QQuickItem* visual = Visual(); visual && _element)
        visual->setSize(_element->size());
}

void DropShadowPresenter::DropShadowItemBase::Dispose()
{
    if (_disposed)
        return;
    // Set before the clean-up, so a second or nested call returns at once. The clean-up is virtual
    // and cannot reach the derived class from the base destructor, hence this separate step.
    _disposed = true;
    QObject::disconnect(_widthChanged);
    QObject::disconnect(_heightChanged);
    OnDispose();
}

std::unique_ptr<DropShadowPresenter::DropShadowItemBase> DropShadowPresenter::DropShadowItemBase::TryCreate(QQuickItem* element)
{
    while (element) {
        // Asked before the mask, so a panel gets a panel item even if no child can cast a shadow.
        // Otherwise a control without a mask is replaced by its implementation root until
        // something fits or nothing is left.
        if (IsPanel(element))
            return std::make_unique<DropShadowPanel>(element);
        if (auto item = DropShadowElement::TryCreate(element))
            return item;
        element = UIFrameworkExtensions::GetImplementationRoot(element);
    }
    return nullptr;
}

DropShadowPresenter::DropShadowPresenter(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/DataModel/Win10/Themes/Generic/DropShadowPresenter.qml")), parent)
    , _shadowColor(UIFrameworkExtensions::ToColor(DefaultShadowColorCode))
{
}

DropShadowPresenter::~DropShadowPresenter()
{
    ReplaceItem(nullptr);
}

void DropShadowPresenter::SetContent(QQuickItem* value)
{
    if (_content == value)
        return;
    _content = value;
    UpdateMask();
    // Before the template is applied there is no container yet; OnApplyTemplate then does this for
    // the content already set.
    if (_contentContainer && _content)
        _content->setParentItem(_contentContainer);
    Q_EMIT contentChanged();
}

void DropShadowPresenter::OnApplyTemplate()
{
    _shadowContainer = GetTemplateChild<QQuickItem>(PART_ShadowContainer);
    _contentContainer = GetTemplateChild<QQuickItem>(PART_ContentContainer);
    if (_content && _contentContainer)
        _content->setParentItem(_contentContainer);
    UpdateMask();
}

void DropShadowPresenter::UpdateMask()
{
    if (!_shadowContainer)
        return;
    std::unique_ptr<DropShadowItemBase> item = _content ? DropShadowItemBase::TryCreate(_content) : nullptr;
    if (item) {
        // Items do not store opacity, so each new visual needs it here. All settings are applied
        // before the visual enters the container, so it does not appear with defaults.
        item->Visual()->setOpacity(_shadowOpacity);
        item->SetOffset(_offset);
        item->SetRadius(static_cast<float>(_shadowRadius));
        item->SetColor(_shadowColor);
        item->Visual()->setParentItem(_shadowContainer);
    }
    // Also runs with null, which removes the old shadow when there is no content or nothing in it
    // can cast one.
    ReplaceItem(std::move(item));
}

void DropShadowPresenter::ReplaceItem(std::unique_ptr<DropShadowItemBase> item)
{
    // A replaced item goes with its visuals and subscriptions.
    if (_item)
        _item->Dispose();
    _item = std::move(item);
}

void DropShadowPresenter::SetShadowRadius(double value)
{
    // Stored even without an item, for UpdateMask to hand to the next one.
    _shadowRadius = value;
    if (_item)
        _item->SetRadius(static_cast<float>(value));
    Q_EMIT shadowChanged();
}

void DropShadowPresenter::SetShadowColor(QColor value)
{
    _shadowColor = value;
    if (_item)
        _item->SetColor(value);
    Q_EMIT shadowChanged();
}

void DropShadowPresenter::SetShadowOpacity(double value)
{
    _shadowOpacity = value;
    // Set on the item's top visual, so for a panel one value fades all its shadows together.
    if (_item && _item->Visual())
        _item->Visual()->setOpacity(static_cast<float>(value));
    Q_EMIT shadowChanged();
}

void DropShadowPresenter::SetShadowOffsetX(double value)
{
    SetOffsetComponent(0, value);
}

void DropShadowPresenter::SetShadowOffsetY(double value)
{
    SetOffsetComponent(1, value);
}

void DropShadowPresenter::SetShadowOffsetZ(double value)
{
    SetOffsetComponent(2, value);
}

void DropShadowPresenter::SetOffsetComponent(int index, double value)
{
    _offset[index] = static_cast<float>(value);
    if (_item) {
        // Offset() returns a copy, so the changed vector has to go back through SetOffset to move
        // the visual. From (0, 0, 0), a Y of 4 arrives as index 1 and gives (0, 4, 0), position
        // (0, 4).
        QVector3D offset = _item->Offset();
        offset[index] = static_cast<float>(value);
        _item->SetOffset(offset);
    }
    Q_EMIT shadowChanged();
}

} // namespace Kestrova::Controls
