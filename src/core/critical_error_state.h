// The critical-error flag: raised when the user answers N to a device error, so that the
// operation that met it ends quietly; the file layer clears it at the end of every call, the
// other callers of DOS after they have looked at it.
#pragma once

namespace tarn {

struct CriticalErrorState {
    bool flag = false; // the user gave up the operation that met a device error
};

} // namespace tarn
