#include "play/svg/short_id.hpp"

#include <string_view>

namespace textshow::play {

namespace {

constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view LETTERS_AND_DIGITS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

std::string short_id(int n) {
  const auto first_count = static_cast<int>(LETTERS.size());
  const auto rest_count = static_cast<int>(LETTERS_AND_DIGITS.size());
  std::string id(1, LETTERS[static_cast<std::size_t>(n % first_count)]);
  // The rest in bijective numeration, so that no two numbers share a name.
  for (int rest = n / first_count; rest > 0; rest = (rest - 1) / rest_count) {
    id += LETTERS_AND_DIGITS[static_cast<std::size_t>((rest - 1) % rest_count)];
  }
  return id;
}

}  // namespace textshow::play
