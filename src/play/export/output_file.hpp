#pragma once

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace textshow::play {

// A file that a whole output is written to, opened before any input is read
// so that a path that cannot be written is reported at once. A regular file,
// or a name not taken yet, is written to a temporary file in the same folder
// and renamed into place by commit(), so that an output cut short leaves
// nothing under the name the user gave and a file there stays as it was. A
// symbolic link is followed to the file it names, which is replaced in the
// same way; the file replaced passes on its mode, owner and group, but not
// its hard links. A file there that the caller may not write is refused, as
// the shell refuses it, though the folder would let it be replaced. "-" (standard output), a device, a FIFO or a link of /proc
// such as /dev/stdout is written directly.
class OutputFile {
 public:
  // Throws std::system_error naming `path` if it cannot be written, and
  // std::runtime_error if it is `input_path`, the stream being read, or if
  // it is a terminal ("-" while standard output is one, /dev/tty) and
  // `not_for_terminal` names the output ("a GIF"): as a compressor does, it
  // writes no picture onto a terminal.
  explicit OutputFile(std::string path, const std::optional<std::string>& input_path = std::nullopt,
                      std::string_view not_for_terminal = {});

  // Removes the temporary file unless commit() put it in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& stream() { return *out_; }

  // The output as messages name it.
  std::string name() const;

  // The output is complete: writes out what is buffered and puts the file in
  // place. Throws std::system_error naming the path if anything was not written.
  void commit();

 private:
  std::string path_;
  std::string replaced_path_;   // the file that commit() replaces, links followed
  std::string temporary_path_;  // empty when the path is written directly
  std::ofstream file_;
  std::ostream* out_;
};

}  // namespace textshow::play
