// First-time defaults and the property bag.
#include "calendar_p.h"

#include <quorvex/errors.h>
#include <quorvex/propertybag.h>

namespace quorvex {

namespace {
QString indexed(const char* base, int i)
{
    return QString::fromLatin1(base) + QString::number(i) + QLatin1Char(')');
}
} // namespace

void Calendar::InitProperties()
{
    guard(Module, QStringLiteral("UserControl_InitProperties"), [&] {
        d->backColor = SystemColor::ButtonFace;
        d->foreColor = SystemColor::ButtonText;
        d->enabled = true;
        setFont(ambientFont());
        d->month = January;
        d->year = 1999;
        d->displayPicture = false;
        d->minMonth = January;
        d->maxMonth = December;
        d->minYear = 1980;
        d->maxYear = 2050;
        d->selDay = 0;
        d->hiliteBackColor = SystemColor::ButtonShadow;
        d->hiliteForeColor = SystemColor::HighlightText;
        d->allowSelect = true;
        d->gridInset = false;
        d->hasFooter = true;
        d->appearance = ThreeD;
        d->borderStyle = bdrNone;
        d->allowEdit = true;
        d->mouseTrack = true;
        d->initCtrl();
    });
}

void Calendar::ReadProperties(const PropertyBag& bag)
{
    guard(Module, QStringLiteral("UserControl_ReadProperties"), [&] {
        d->backColor = OleColor(bag.readInt32(QStringLiteral("BackColor"), qint32(SystemColor::ButtonFace)));
        d->foreColor = OleColor(bag.readInt32(QStringLiteral("ForeColor"), qint32(SystemColor::ButtonText)));
        d->enabled = bag.readBool(QStringLiteral("Enabled"), true);
        d->month = bag.readInt32(QStringLiteral("Month"), January);
        d->year = bag.readInt16(QStringLiteral("Year"), 1999);
        d->displayPicture = bag.readBool(QStringLiteral("DisplayPicture"), false);
        d->minMonth = bag.readInt32(QStringLiteral("MinMonth"), January);
        d->maxMonth = bag.readInt32(QStringLiteral("MaxMonth"), December);
        d->minYear = bag.readInt16(QStringLiteral("MinYear"), 1980);
        d->maxYear = bag.readInt16(QStringLiteral("MaxYear"), 2050);
        d->selDay = bag.readInt16(QStringLiteral("SelDay"), 0);
        d->hiliteBackColor = OleColor(bag.readInt32(QStringLiteral("HiliteBackColor"), qint32(SystemColor::ButtonShadow)));
        d->hiliteForeColor = OleColor(bag.readInt32(QStringLiteral("HiliteForeColor"), qint32(SystemColor::HighlightText)));
        d->allowSelect = bag.readBool(QStringLiteral("AllowSelect"), true);
        d->gridInset = bag.readBool(QStringLiteral("GridInset"), false);
        d->picScreen->setFont(bag.readFont(QStringLiteral("Font"), ambientFont()));
        d->hasFooter = bag.readBool(QStringLiteral("HasFooter"), true);
        d->appearance = bag.readInt32(QStringLiteral("Appearance"), ThreeD);
        d->borderStyle = bag.readInt16(QStringLiteral("BorderStyle"), bdrNone);
        d->allowEdit = bag.readBool(QStringLiteral("AllowEdit"), true);
        d->mouseTrack = bag.readBool(QStringLiteral("MouseTrack"), true);
        d->validDateMinMax();
        CDTPictureCol& pictures = d->pictureCol();
        for (int m = 1; m <= 12; ++m)
            pictures.at(qint16(m))->setPicture(bag.readPicture(indexed("MonthPictures(", m)));
        CDTDayCol& days = d->dayCol();
        for (int i = 1; i <= 31; ++i) {
            const auto day = days.at(qint16(i));
            day->setPicture(bag.readPicture(indexed("DayPictures(", i)));
            day->setCaption(bag.readText(indexed("DayCaptions(", i)));
            day->setToolTipText(bag.readText(indexed("DayToolTips(", i)));
        }
        d->Timer1->setEnabled(UserMode());
        d->initCtrl();
    });
}

void Calendar::WriteProperties(PropertyBag& bag)
{
    guard(Module, QStringLiteral("UserControl_WriteProperties"), [&] {
        bag.writeInt32(QStringLiteral("BackColor"), qint32(d->backColor), qint32(SystemColor::ButtonFace));
        bag.writeInt32(QStringLiteral("ForeColor"), qint32(d->foreColor), qint32(SystemColor::ButtonText));
        bag.writeBool(QStringLiteral("Enabled"), d->enabled, true);
        bag.writeFont(QStringLiteral("Font"), d->picScreen->font(), ambientFont());
        bag.writeInt32(QStringLiteral("Month"), d->month, January);
        bag.writeInt16(QStringLiteral("Year"), d->year, 1999);
        bag.writeBool(QStringLiteral("DisplayPicture"), d->displayPicture, false);
        bag.writeInt32(QStringLiteral("MinMonth"), d->minMonth, January);
        bag.writeInt32(QStringLiteral("MaxMonth"), d->maxMonth, December);
        bag.writeInt16(QStringLiteral("MinYear"), d->minYear, 1980);
        bag.writeInt16(QStringLiteral("MaxYear"), d->maxYear, 2050);
        bag.writeInt16(QStringLiteral("SelDay"), d->selDay, 0);
        bag.writeInt32(QStringLiteral("HiliteBackColor"), qint32(d->hiliteBackColor), qint32(SystemColor::ButtonShadow));
        bag.writeInt32(QStringLiteral("HiliteForeColor"), qint32(d->hiliteForeColor), qint32(SystemColor::HighlightText));
        bag.writeBool(QStringLiteral("AllowSelect"), d->allowSelect, true);
        bag.writeBool(QStringLiteral("GridInset"), d->gridInset, false);
        bag.writeBool(QStringLiteral("HasFooter"), d->hasFooter, true);
        bag.writeInt32(QStringLiteral("Appearance"), d->appearance, ThreeD);
        bag.writeInt16(QStringLiteral("BorderStyle"), d->borderStyle, bdrNone);
        bag.writeBool(QStringLiteral("AllowEdit"), d->allowEdit, true);
        bag.writeBool(QStringLiteral("MouseTrack"), d->mouseTrack, true);
        CDTPictureCol& pictures = d->pictureCol();
        for (int m = 1; m <= 12; ++m)
            bag.writePicture(indexed("MonthPictures(", m), pictures.at(qint16(m))->Picture());
        CDTDayCol& days = d->dayCol();
        for (int i = 1; i <= 31; ++i) {
            const auto day = days.at(qint16(i));
            bag.writePicture(indexed("DayPictures(", i), day->Picture());
            bag.writeText(indexed("DayCaptions(", i), day->Caption());
            bag.writeText(indexed("DayToolTips(", i), day->ToolTipText());
        }
    });
}

} // namespace quorvex
