#include "play/terminal/frame_writer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace textshow::play {

namespace {

// The marks of a synchronized update (private mode 2026): the terminal shows
// nothing of what comes between them until the second.
constexpr std::string_view BEGIN_SYNCHRONIZED = "\x1b[?2026h";
constexpr std::string_view END_SYNCHRONIZED = "\x1b[?2026l";

std::system_error failure(const char* what) { return {errno, std::generic_category(), what}; }

}  // namespace

FrameWriter::FrameWriter(int terminal) : terminal_(terminal) {
  const int drawing = fcntl(terminal, F_DUPFD_CLOEXEC, 0);
  if (drawing < 0) {
    throw failure("cannot take the terminal for drawing");
  }
  drawing_ = fdopen(drawing, "w");
  if (drawing_ == nullptr) {
    close(drawing);
    throw failure("cannot take the terminal for drawing");
  }
  gathered_ = memfd_create("textshow-play frame", MFD_CLOEXEC);
  if (gathered_ < 0) {
    std::fclose(drawing_);
    throw failure("cannot gather a frame in memory");
  }
}

FrameWriter::~FrameWriter() {
  std::fclose(drawing_);
  close(gathered_);
}

void FrameWriter::write_update(const std::function<void()>& update) {
  lead_drawing_to(gathered_);
  update();
  std::fflush(drawing_);
  lead_drawing_to(terminal_);
  take_gathered();
  send();
}

// ncurses sets the terminal's modes and asks its size through the same
// descriptor: it leads to the terminal at any other time.
void FrameWriter::lead_drawing_to(int descriptor) const {
  if (dup3(descriptor, fileno(drawing_), O_CLOEXEC) < 0) {
    throw failure("cannot lead the drawing to the terminal");
  }
}

void FrameWriter::take_gathered() {
  const off_t size = lseek(gathered_, 0, SEEK_CUR);
  update_.assign(synchronized_ ? BEGIN_SYNCHRONIZED : "");
  const std::size_t start = update_.size();
  update_.resize(start + static_cast<std::size_t>(std::max<off_t>(size, 0)));
  for (std::size_t taken = start; taken < update_.size();) {
    const ssize_t read = pread(gathered_, update_.data() + taken, update_.size() - taken,
                               static_cast<off_t>(taken - start));
    if (read <= 0) {
      throw failure("cannot take the frame gathered in memory");
    }
    taken += static_cast<std::size_t>(read);
  }
  lseek(gathered_, 0, SEEK_SET);
  if (synchronized_) {
    update_.append(END_SYNCHRONIZED);
  }
}

// A terminal that has hung up takes nothing more; the hangup is seen on its
// keys, and the play ends there.
void FrameWriter::send() const {
  std::string_view rest = update_;
  while (!rest.empty()) {
    const ssize_t written = write(terminal_, rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd writable = {.fd = terminal_, .events = POLLOUT, .revents = 0};
      poll(&writable, 1, -1);
    } else if (written < 0 && errno != EINTR) {
      return;
    }
  }
}

}  // namespace textshow::play
