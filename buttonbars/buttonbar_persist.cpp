// First-time defaults, the property bag, termination and the About picture of both bars.
#include "buttonbar_p.h"

#include <quorvex/errors.h>
#include <quorvex/private/fileops_p.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/private/worksurface_p.h>
#include <quorvex/propertybag.h>

#include <QPainter>

namespace quorvex {

namespace {

QString indexed(const char* base, qint32 k)
{
    return QString::fromLatin1(base) + QString::number(k) + QLatin1Char(')');
}

// The stored form of "no picture".
const QByteArray noPicture(1, '\0');

// Loads stored picture bytes into a button through a temporary file that goes at once, also
// when the bytes are no picture.
void loadStored(CTBButtonEl& button, const QByteArray& bytes, bool hilite)
{
    const QString path = BytesToTempFile(bytes);
    if (path.isEmpty())
        return;
    try {
        if (hilite)
            CTBInternal::LoadHilitePictureFile(button, path);
        else
            CTBInternal::LoadPictureFile(button, path);
    } catch (...) {
        KillFile(path);
        throw;
    }
    KillFile(path);
}

// As loadStored; a picture the form's budget cannot pay for is noted for the reader of the form
// to report, and the button goes without it.
void loadStoredWithin(CTBButtonEl& button, const PropertyBag& bag, const QString& key, bool hilite)
{
    try {
        loadStored(button, bag.readBytes(key, noPicture), hilite);
    } catch (const PictureOverBudget& refused) {
        PictureBudgetScope::noteRefusal(
            QStringLiteral("Property \"%1\": the picture cannot be decoded (%2); it reads as no picture")
                .arg(key, refused.description()));
    }
}

} // namespace

void ButtonBarPrivate::readButtons(const PropertyBag& bag, qint16 n)
{
    for (qint32 k = 1; k <= n; ++k) {
        const auto button = buttons->add(QString());
        if (!button)
            raiseError(ErrorCode::ObjectNotSet);
        loadStoredWithin(*button, bag, indexed("BPictures(", k), false);
        if (storesHilite())
            loadStoredWithin(*button, bag, indexed("BHilitePictures(", k), true);
        CTBInternal::setCaption(*button, bag.readText(indexed("ButtonCaptions(", k)));
        button->setTag(bag.readText(indexed("ButtonTags(", k)));
        button->setToolTipText(bag.readText(indexed("ButtonToolTip(", k)));
        button->setEnabled(bag.readBool(indexed("ButtonEnabled(", k), true));
        button->setDropDown(bag.readBool(indexed("ButtonDropDown(", k), false));
        button->setIsSeparator(bag.readBool(indexed("ButtonIsSeparator(", k), false));
    }
}

void ButtonBarPrivate::writeButtons(PropertyBag& bag)
{
    bag.writeInt32(countKey(), count(), 0);
    qint32 k = 0;
    for (const auto& button : buttons ? CTBInternal::entries(*buttons) : std::vector<std::shared_ptr<CTBButtonEl>>()) {
        ++k;
        bag.writeBytes(indexed("BPictures(", k), CTBInternal::GetByteArray(*button, false), noPicture);
        if (storesHilite())
            bag.writeBytes(indexed("BHilitePictures(", k), CTBInternal::GetByteArray(*button, true), noPicture);
        bag.writeText(indexed("ButtonCaptions(", k), button->Caption());
        bag.writeText(indexed("ButtonTags(", k), button->Tag());
        bag.writeText(indexed("ButtonToolTip(", k), button->ToolTipText());
        bag.writeBool(indexed("ButtonEnabled(", k), button->Enabled(), true);
        bag.writeBool(indexed("ButtonDropDown(", k), button->DropDown(), false);
        bag.writeBool(indexed("ButtonIsSeparator(", k), button->IsSeparator(), false);
    }
}

Picture ButtonBarPrivate::barIcon() const
{
    // A strip of three raised buttons, the middle one sunken.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(1, 9, 30, 14, QColor(192, 192, 192));
    for (int i = 0; i < 3; ++i) {
        const int x = 2 + i * 10;
        p.setPen(i == 1 ? QColor(128, 128, 128) : Qt::white);
        p.drawLine(x, 10, x + 8, 10);
        p.drawLine(x, 10, x, 21);
        p.setPen(i == 1 ? Qt::white : QColor(128, 128, 128));
        p.drawLine(x + 8, 10, x + 8, 21);
        p.drawLine(x, 21, x + 8, 21);
        p.fillRect(x + 2, 12, 5, 5, QColor(0, 0, 128));
    }
    p.end();
    return Picture::fromImage(image);
}

void ButtonBar::InitProperties()
{
    Q_D(ButtonBar);
    guard(d->module, QStringLiteral("UserControl_InitProperties"), [&] {
        // A bar made by a host draws its disabled pictures as a loaded one does.
        workSurface();
        d->initDefaults();
    });
}

void ButtonBar::ReadProperties(const PropertyBag& bag)
{
    Q_D(ButtonBar);
    const auto alive = d->lifeline();
    // Read on its own, the bag is a form of its own; read for a form file, it pays from the form's.
    PictureBudgetScope pictureBudget;
    const QString module = d->module;
    const bool read = guard(d->module, QStringLiteral("UserControl_ReadProperties"), [&] {
        // The ToolBar starts from an empty collection; the RibbonBar empties it only below.
        if (qobject_cast<ToolBar*>(this))
            d->buttonCol().Clear();
        if (!alive)
            return;
        workSurface();
        d->readBarKeys(bag);
        if (!d->notifyPropertiesChanged({"Enabled", "Font", "MousePointer", "MouseIcon"}))
            return;
        const qint16 n = bag.readInt16(d->countKey(), 0);
        CTBButtonCol& col = d->buttonCol();
        CTBInternal::setSkipUpdate(col, true);
        col.Clear();
        d->readButtons(bag, n);
        CTBInternal::setSkipUpdate(col, false);
        d->refresh();
        d->releaseCapture();
        d->captureTimer->setEnabled(UserMode());
    });
    // A failed read must not leave the bar deaf to its buttons: notifications come back and
    // the bar shows what was read.
    if (!read && alive) {
        tolerate([&] {
            if (d->buttons)
                CTBInternal::setSkipUpdate(*d->buttons, false);
        });
        tolerate([&] { d->refresh(); });
    }
    if (pictureBudget.ownsBudget()) {
        for (const QString& refusal : pictureBudget.takeRefusals())
            ReportError(ErrorCode::InvalidPicture, refusal, module, QStringLiteral("UserControl_ReadProperties"));
    }
}

void ButtonBar::WriteProperties(PropertyBag& bag)
{
    Q_D(ButtonBar);
    guard(d->module, QStringLiteral("UserControl_WriteProperties"), [&] {
        d->writeBarKeys(bag);
        d->writeButtons(bag);
    });
}

} // namespace quorvex
