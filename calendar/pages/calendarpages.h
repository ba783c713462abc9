#ifndef QUORVEX_CALENDARPAGES_H
#define QUORVEX_CALENDARPAGES_H

#include <quorvex/quorvex_export.h>

#include <QString>

namespace quorvex {

/// The folder in which the calendar pages' "Add" file dialogs open, for the whole process.
/// Empty (the default) leaves the choice to the dialog.
QUORVEX_EXPORT QString pictureFolder();
QUORVEX_EXPORT void setPictureFolder(const QString& folder);

} // namespace quorvex

#endif
