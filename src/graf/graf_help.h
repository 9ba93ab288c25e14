// Graf's help screen (F1): the keys of the designer over the top 21 rows until any key.
#pragma once

namespace tarn {

struct Editor;

void graf_help_screen(Editor& ed);

} // namespace tarn
