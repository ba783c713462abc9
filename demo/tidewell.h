#ifndef TIDEWELL_TIDEWELL_H
#define TIDEWELL_TIDEWELL_H

#include <QStringList>

namespace tidewell {

/// The whole program after the application object exists: options, splash, main window.
///   --pictures DIR   the folder the picture dialogs open in (default: the sample pictures)
///   --script OUTDIR  run a fixed session without a user, leaving screenshots and a printout
int runProgram(const QStringList& arguments);

/// Shows the splash modally until its timer closes it.
void showSplash();

/// The unattended session: splash, two calendar windows, a selected day with caption and
/// picture, the About box and a printout, each left in outDir. Returns the exit code.
int runScript(const QString& outDir);

} // namespace tidewell

#endif
