// Registers the calendar's two property pages with the page host, and keeps the folder their
// picture dialogs open in.
#include "pages_p.h"

#include <quorvex/calendar.h>
#include <quorvex/calendarpages.h>

namespace quorvex {

namespace {

QString& folderSetting()
{
    static QString folder;
    return folder;
}

const bool registered = [] {
    registerPropertyPages(QStringLiteral("Quorvex.Calendar"),
                          {[] { return new pagMonthPictures; }, [] { return new pagDayPictures; }});
    return true;
}();

} // namespace

QString pictureFolder() { return folderSetting(); }

void setPictureFolder(const QString& folder) { folderSetting() = folder; }

namespace calendarpages {

FileDialogOptions pictureDialogOptions()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Open");
    options.defaultExt = QStringLiteral("bmp");
    options.filter = QStringLiteral("Picture Formats (*.bmp;*.ico;*.gif)|*.bmp;*.ico;*.gif|Bitmaps (*.bmp)|*.bmp|"
                                    "Icons (*.ico)|*.ico|Gifs (*.gif)|*.gif");
    // Hide read-only box, path must exist, explorer style.
    options.flags = 0x80804;
    options.cancelError = true;
    options.initialDir = pictureFolder();
    return options;
}

} // namespace calendarpages

} // namespace quorvex
