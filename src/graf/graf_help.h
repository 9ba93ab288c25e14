// Graf's help screen (F1): the keys of the designer over the top 21 rows until any key.
#pragma once

namespace tarn {

struct GrafEditor;

void graf_help_screen(GrafEditor& ed);

} // namespace tarn
