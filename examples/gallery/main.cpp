/*
 * Starts the Qt application and hands its arguments to the gallery.
 */
#include "gallery.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return gallery::runGallery(QApplication::arguments());
}
