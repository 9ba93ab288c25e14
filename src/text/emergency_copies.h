// The emergency copies: when the editor is ended from outside its own control (a signal, its
// terminal gone, Esc at a device error), every modified text, main and secondary, is written as
// NAME.save beside its file, or where the host finds room for it (see pc/emergency_copy_files.h;
// TARN.save in the current directory for a text without a name), in the form its file would be
// saved in, readable by its owner alone. Nothing is asked and nothing is drawn; an unmodified
// text writes nothing.
#pragma once

#include <string>
#include <vector>

#include "pc/emergency_copy_writer.h"

namespace tarn {

struct TextEditor;

// The name of the copy of a text that has no file name.
inline constexpr std::string_view unnamed_copy_base = "TARN";

class EmergencyCopies final : public pc::EmergencyCopyWriter {
  public:
    explicit EmergencyCopies(TextEditor& ed) : m_ed(ed) {}

    std::vector<pc::EmergencyCopy> write_emergency_copies() noexcept override;

  private:
    TextEditor& m_ed;
};

} // namespace tarn
