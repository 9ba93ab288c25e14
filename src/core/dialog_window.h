// The standard dialog window: the framed popup in the top-left part of the screen in which the
// key-code viewer and the find and change dialogs are shown. A dialog's opening action list
// toggles the popup and draws the frame before its own texts (standard_dialog_opening does just
// these two); the dialog closes by toggling the popup again.
#pragma once

#include <array>

#include "core/screen_writer.h"

namespace tarn {

extern const Popup standard_dialog_popup;
extern const Frame standard_dialog_frame;
extern const std::array<Action, 2> standard_dialog_opening;

} // namespace tarn
