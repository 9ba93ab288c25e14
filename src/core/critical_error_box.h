// The critical-error line: the handler that DOS calls for a device error. It asks on row 0 of
// the screen whether to retry; Y retries, N gives the operation up and raises the critical-error
// flag, Esc clears the screen and ends TARN. Row 0 comes back exactly as it was after Y and N.
#pragma once

#include <cstdint>

#include "core/critical_error_state.h"
#include "pc/critical_error.h"
#include "pc/pc.h"

namespace tarn {

class CriticalErrorBox final : public pc::CriticalErrorHandler {
  public:
    CriticalErrorBox(pc::Pc& pc, CriticalErrorState& state) : m_pc(pc), m_state(state) {}

    // Answers End after clearing the screen; the PC then ends the program with exit status 1,
    // since the session did not end through Quit, and the host gives the terminal back.
    pc::CriticalAnswer device_error(uint8_t error_info, uint16_t device_attributes) override;

  private:
    pc::Pc& m_pc;
    CriticalErrorState& m_state;
};

} // namespace tarn
