// Feeds arbitrary bytes to the driver file parser: it must refuse or accept
// them with a one-line reason, never read out of bounds or crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/screen/driver_file.h"
#include "platform/screen/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Driver driver;
    char why[512] = "";
    int code = parse_driver(reinterpret_cast<const char *>(data), size, "fuzz", &driver, why, sizeof why);
    if (code != GR_OK && code != GR_DRIVER_INVALID) abort();
    if (code != GR_OK && (!why[0] || strchr(why, '\n'))) abort();
    return 0;
}
