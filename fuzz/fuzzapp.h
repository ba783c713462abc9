#ifndef QUORVEX_FUZZAPP_H
#define QUORVEX_FUZZAPP_H

#include <quorvex/errors.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdlib>

namespace fuzz {

inline int reportCount = 0;

inline void quietMessages(QtMsgType type, const QMessageLogContext&, const QString&)
{
    // Decoders warn on every broken input; printing them would drown libFuzzer's own output.
    if (type == QtFatalMsg)
        std::abort();
}

/// One offscreen application for the whole run; error reports are counted instead of shown
/// in the modal box, which would block the fuzzer.
inline void startApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    static int argc = 1;
    static char name[] = "quorvex-fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics (the input devices a shown widget made) may
    // already be gone, and tearing the application down after them crashes.
    static QApplication* const app = new QApplication(argc, argv);
    Q_UNUSED(app);
    quorvex::setErrorReporter([](const quorvex::ErrorReport&) { ++reportCount; });
}

} // namespace fuzz

#endif
