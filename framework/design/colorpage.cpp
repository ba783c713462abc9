/*
 * A property page that edits every writable OleColor property of the first selected control.
 * SelectionChanged copies those values into a private map and lists their names. The combo boxes
 * and the colour dialog then change only the map entry for the chosen name. ApplyChanges writes
 * back only the values that differ from the control's own. A flag keeps the page's own refresh of
 * the system-colour box from counting as an edit.
 */
#include <quorvex/colorpage.h>
#include <quorvex/dialogs.h>
#include <quorvex/olecolor.h>

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMap>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>

namespace quorvex {

namespace {

// A set high bit marks a system colour, and the remaining bits index systemColorNames.
constexpr quint32 SystemBit = 0x80000000u;

// The desktop's colours by index, as a system colour names them.
const QStringList& systemColorNames()
{
    // The order matters: name i is system colour i and becomes combo item i + 1, because item 0 is
    // "a color of its own".
    static const QStringList names{
        ColorPage::tr("Scroll Bars"),
        ColorPage::tr("Desktop"),
        ColorPage::tr("Active Title Bar"),
        ColorPage::tr("Inactive Title Bar"),
        ColorPage::tr("Menu Bar"),
        ColorPage::tr("Window Background"),
        ColorPage::tr("Window Frame"),
        ColorPage::tr("Menu Text"),
        ColorPage::tr("Window Text"),
        ColorPage::tr("Active Title Bar Text"),
        ColorPage::tr("Active Border"),
        ColorPage::tr("Inactive Border"),
        ColorPage::tr("Application Workspace"),
        ColorPage::tr("Highlight"),
        ColorPage::tr("Highlight Text"),
        ColorPage::tr("Button Face"),
        ColorPage::tr("Button Shadow"),
        ColorPage::tr("Disabled Text"),
        ColorPage::tr("Button Text"),
        ColorPage::tr("Inactive Title Bar Text"),
        ColorPage::tr("Button Highlight"),
        ColorPage::tr("Button Dark Shadow"),
        ColorPage::tr("Button Light Shadow"),
        ColorPage::tr("ToolTip Text"),
        ColorPage::tr("ToolTip"),
    };
    return names;
}

} // namespace

// Inherited properties are included; the names come in meta-object order, and a null object gives
// an empty list.
QStringList colorPropertyNames(const QObject* object)
{
    QStringList names;
    if (!object)
        return names;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.metaType() == QMetaType::fromType<OleColor>() && property.isWritable())
            names << QString::fromLatin1(property.name());
    }
    return names;
}

struct ColorPage::Private
{
    QComboBox* property = nullptr;
    QComboBox* system = nullptr;
    QPushButton* choose = nullptr;
    QLabel* sample = nullptr;
    QMap<QString, OleColor> colors; // what the page shows, by property
    bool showing = false;           // true while the page itself fills its boxes

    // A name that is not in the map, including an empty current text, gives a default-constructed
    // OleColor.
    OleColor current() const { return colors.value(property->currentText()); }
};

ColorPage::ColorPage(QWidget* parent)
    : PropertyPage(tr("Color"), parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ColorPage"));
    d->property = new QComboBox(this);
    d->property->setObjectName(QStringLiteral("cboProperty"));
    d->system = new QComboBox(this);
    d->system->setObjectName(QStringLiteral("cboSystemColor"));
    d->system->addItem(tr("(a color of its own)"));
    d->system->addItems(systemColorNames());
    d->choose = new QPushButton(tr("Choose…"), this);
    d->choose->setObjectName(QStringLiteral("cmdChoose"));
    d->sample = new QLabel(this);
    d->sample->setObjectName(QStringLiteral("lblSample"));
    d->sample->setMinimumSize(64, 24);
    d->sample->setFrameShape(QFrame::Box);
    d->sample->setAutoFillBackground(true);

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Property:"), d->property);
    layout->addRow(tr("System color:"), d->system);
    layout->addRow(d->sample, d->choose);

    // A system colour with an index in range selects item index + 1, and anything else selects
    // item 0. For example, 0x8000000F selects item 16, "Button Face", and its tooltip reads
    // "&H8000000F&".
    const auto show = [this] {
        // setCurrentIndex below emits currentIndexChanged; the flag stops that signal from being
        // taken as a user's choice.
        d->showing = true;
        const OleColor color = d->current();
        const auto index = color & ~SystemBit;
        d->system->setCurrentIndex(isSystemColor(color) && index < quint32(systemColorNames().size()) ? int(index) + 1
                                                                                                      : 0);
        QPalette palette = d->sample->palette();
        // toQColor resolves a system colour against the page's own palette.
        palette.setColor(QPalette::Window, toQColor(color, this->palette()));
        d->sample->setPalette(palette);
        d->sample->setToolTip(QStringLiteral("&H%1&").arg(color, 8, 16, QLatin1Char('0')).toUpper());
        d->showing = false;
    };
    // Does nothing when no property is chosen or the colour is unchanged, so choosing the same
    // entry again does not mark the page changed.
    const auto set = [this, show](OleColor color) {
        if (d->property->currentIndex() < 0 || color == d->current())
            return;
        d->colors[d->property->currentText()] = color;
        show();
        setChanged(true);
    };
    connect(d->property, &QComboBox::currentIndexChanged, this, show);
    // Item 0 does nothing; a colour of its own is set only through the Choose button.
    connect(d->system, &QComboBox::currentIndexChanged, this, [this, set](int index) {
        if (!d->showing && index > 0)
            set(SystemBit | quint32(index - 1));
    });
    connect(d->choose, &QPushButton::clicked, this, [this, set] {
        if (d->property->currentIndex() < 0)
            return;
        // The dialog opens on the current colour, with the property's name as its title.
        QColorDialog dialog(toQColor(d->current(), palette()), this);
        dialog.setWindowTitle(d->property->currentText());
        // A cancelled dialog or an invalid colour leaves the map unchanged.
        if (dialogs().showModal(&dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
            set(fromQColor(dialog.selectedColor()));
    });
}

ColorPage::~ColorPage() = default;

// Only the first selected control is read; the map is refilled, so edits that were not applied are
// dropped.
void ColorPage::SelectionChanged()
{
    const QList<QObject*> selected = SelectedControls();
    QObject* control = selected.isEmpty() ? nullptr : selected.constFirst();
    d->colors.clear();
    for (const QString& name : colorPropertyNames(control))
        d->colors.insert(name, control->property(name.toLatin1().constData()).value<OleColor>());
    // Refilling the box emits currentIndexChanged, so show runs for the first name; with no names
    // the index is -1.
    d->property->clear(); // the map is sorted; the box keeps the control's own order
    d->property->addItems(colorPropertyNames(control));
    setChanged(false);
}

void ColorPage::ApplyChanges()
{
    const QList<QObject*> selected = SelectedControls();
    // A handler of the control's change notice may delete it.
    const QPointer<QObject> control = selected.isEmpty() ? nullptr : selected.constFirst();
    // The loop stops if the control is deleted partway through. Only values that differ are set,
    // so unchanged properties raise no notice.
    for (auto it = d->colors.cbegin(); control && it != d->colors.cend(); ++it) {
        const QByteArray name = it.key().toLatin1();
        if (control->property(name.constData()).value<OleColor>() != it.value())
            control->setProperty(name.constData(), it.value());
    }
}

} // namespace quorvex
