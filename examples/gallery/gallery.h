#ifndef GALLERY_H
#define GALLERY_H

#include <QString>
#include <QStringList>

namespace gallery {

/// The program: the options, then the window or an unattended session.
int runGallery(const QStringList& arguments);

/// The form the gallery opens when told no other: gallery.json beside the program.
QString defaultFormPath();

/// One look on every machine for pictures that must not change: the DejaVu Sans font at a fixed
/// pixel size without antialiasing, Qt's Fusion style and its palette.
void pinLook();

/// The unattended session: opens the form, leaves screenshots of it and of each control (at its
/// size on the form and larger) in outDir, saves the form there, reopens the saved file and checks
/// that it looks the same to the pixel. Returns 0 when everything went as expected.
int runScript(const QString& outDir, const QString& formPath);

} // namespace gallery

#endif
