#include "play/svg/short_id.hpp"

#include <string_view>

namespace textshow::play {

namespace {

constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view LETTERS_AND_DIGITS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

std::string short_id(std::uint64_t n) {
  const std::uint64_t first_count = LETTERS.size();
  const std::uint64_t rest_count = LETTERS_AND_DIGITS.size();
  std::string id(1, LETTERS[static_cast<std::size_t>(n % first_count)]);
  // The rest in bijective numeration, so that no two numbers share a name.
  for (std::uint64_t rest = n / first_count; rest > 0; rest = (rest - 1) / rest_count) {
    id += LETTERS_AND_DIGITS[static_cast<std::size_t>((rest - 1) % rest_count)];
  }
  return id;
}

}  // namespace textshow::play
