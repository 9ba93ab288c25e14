// The mouse in Graf: a click puts the cursor on the cell under it (a click on the symbol box does
// nothing), and a drag marks the block from the cell pressed to the one let go on, its outline
// shown while the pointer moves, as F10 and the arrow keys mark it.
#pragma once

#include "pc/mouse_driver.h"

namespace tarn {

struct GrafEditor;

void graf_mouse_event(GrafEditor& ed, const pc::MouseEvent& event);

} // namespace tarn
