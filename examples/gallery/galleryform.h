#ifndef GALLERYFORM_H
#define GALLERYFORM_H

#include <QList>

class QWidget;

namespace quorvex {
class UserControl;
}

namespace gallery {

/// Makes the gallery's form in code: each control created by its class id, named, placed and
/// filled with content (pictures drawn here). The shipped gallery.json is this form saved.
QList<quorvex::UserControl*> buildForm(QWidget* form);

/// What the gallery's program does when its form has loaded: the run-time content its controls
/// do not keep in their property bags (the pick list's entries, the chosen option, the ticked
/// boxes, the pressed toggle button). Controls are found by their names on the form.
void loadForm(const QList<quorvex::UserControl*>& controls);

} // namespace gallery

#endif
