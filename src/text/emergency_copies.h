// The emergency copies: when the editor is ended from outside its own control (a signal, its
// terminal gone, Esc at a device error), every modified text, main and secondary, is written as
// NAME.save beside its file (TARN.save in the current directory for a text without a name; an
// existing copy is never replaced: NAME.save.1, .2 ... then), in the form its file would be
// saved in, readable by its owner alone. Nothing is asked and nothing is drawn; an unmodified
// text writes nothing.
#pragma once

#include <string>
#include <vector>

#include "pc/unsaved_work.h"

namespace tarn {

struct TextEditor;

// The name of the copy of a text that has no file name.
inline constexpr std::string_view unnamed_copy_base = "TARN";

class EmergencyCopies final : public pc::UnsavedWork {
  public:
    explicit EmergencyCopies(TextEditor& ed) : m_ed(ed) {}

    // The host paths of the copies written.
    std::vector<std::string> save_unsaved_work() override;

  private:
    TextEditor& m_ed;
};

} // namespace tarn
