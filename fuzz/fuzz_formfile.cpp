// Form files come from disk: any bytes must end in a form or a quorvex::Error, nothing else.
#include "fuzzapp.h"

#include <quorvex/formfile.h>
#include <quorvex/usercontrol.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const quorvex::FormFile form = quorvex::FormFile::fromJson(json);
        QWidget parent;
        parent.resize(400, 300);
        const QList<quorvex::UserControl*> controls = form.createControls(&parent);
        // A loaded form gives every control it names, under that name.
        if (controls.size() != form.controls().size())
            __builtin_trap();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            if (controls.at(i)->objectName() != form.controls().at(i).name)
                __builtin_trap();
        }
        // Deferred work of the new controls runs while they are alive, as in a host.
        QCoreApplication::processEvents();
        // Saving again walks the writers over whatever the readers accepted; what the library
        // saves it must load again.
        quorvex::FormFile saved;
        for (quorvex::UserControl* control : controls)
            saved.addControl(control);
        const QByteArray again = saved.toJson();
        try {
            (void)quorvex::FormFile::fromJson(again);
        } catch (const quorvex::Error& error) {
            std::fprintf(stderr, "A saved form does not load again: %s\n%s\n", error.what(), again.constData());
            std::abort();
        }
    } catch (const quorvex::Error&) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
