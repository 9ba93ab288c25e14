#include "text/line_states.h"

#include <algorithm>

namespace tarn {

void LineStates::text_changed_from(size_t index) {
    if (index + 1 < m_starts.size()) {
        m_starts.resize(index + 1);
    }
}

void LineStates::text_changed_at(uint64_t place) {
    // A line that starts at the place keeps its state but may no longer start there (a line end
    // written at the end of the line above moves it), so it goes too.
    const auto first_gone =
        std::lower_bound(m_starts.begin() + 1, m_starts.end(), place,
                         [](const LineStart& start, uint64_t at) { return start.place < at; });
    m_starts.erase(first_gone, m_starts.end());
}

void LineStates::clear() {
    m_starts.assign(1, LineStart{});
}

} // namespace tarn
