/*
 * Gives popup and frame the same rectangle, rows 1 to 10 and columns 1 to 52; the popup comes
 * first, so the frame lands on it.
 */
#include "core/dialog_window.h"

namespace tarn {

const Popup standard_dialog_popup{attribute::normal, 1, 1, 10, 52, SaveAreaId::Common,
                                  ColourSet::None};
const Frame standard_dialog_frame{attribute::bright, FrameStyle::Menu, 1, 1, 10, 52,
                                  ColourSet::None};
const std::array<Action, 2> standard_dialog_opening = {&standard_dialog_popup,
                                                       &standard_dialog_frame};

} // namespace tarn
