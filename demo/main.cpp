/*
 * Builds the application object and returns runProgram's exit code for its arguments.
 */
#include "tidewell.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return tidewell::runProgram(QApplication::arguments());
}
