// Picture bytes come from files and form files: any bytes must end in a picture or error 481.
#include "fuzzapp.h"

#include <quorvex/picture.h>

#include <QByteArray>
#include <QSize>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Icons also take the path that picks the image closest to a requested size.
    const bool iconHeader = size >= 4 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2);
    const QSize sizes[] = {QSize(), QSize(16, 16), QSize(48, 48)};
    for (const QSize requested : sizes) {
        if (requested.isValid() && !iconHeader)
            break;
        try {
            // Success means a picture: an empty one would be handle 0 to a host that was told it worked.
            if (quorvex::Picture::fromData(bytes, requested).isEmpty())
                __builtin_trap();
        } catch (const quorvex::Error&) {
        }
    }
    return 0;
}
