// The game's text: at most N single-byte (code-page-437) characters with a
// length. Assigning a longer text cuts it at the capacity, so the rule holds by
// construction. Characters are numbered from 1 where the game says so; the
// operator[] here is 0-based like std::string.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
class ShortString {
  static_assert(N >= 1 && N <= 255, "texts hold at most 255 characters");

 public:
  static constexpr std::size_t Capacity = N;

  constexpr ShortString() = default;
  constexpr ShortString(std::string_view s) { assign(s); }  // NOLINT: cuts, by design
  constexpr ShortString(const char* s) : ShortString(std::string_view(s)) {}
  template <std::size_t M>
  constexpr ShortString(const ShortString<M>& other) { assign(other.view()); }

  constexpr ShortString& operator=(std::string_view s) { assign(s); return *this; }
  constexpr ShortString& operator=(const char* s) { assign(std::string_view(s)); return *this; }
  template <std::size_t M>
  constexpr ShortString& operator=(const ShortString<M>& other) { assign(other.view()); return *this; }

  constexpr void assign(std::string_view s) {
    length_ = static_cast<uint8_t>(std::min(s.size(), N));
    std::copy_n(s.data(), length_, data_.begin());
  }

  constexpr std::size_t size() const { return length_; }
  constexpr std::size_t length() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr char& operator[](std::size_t i) { return data_[i]; }
  constexpr char operator[](std::size_t i) const { return data_[i]; }
  constexpr const char* data() const { return data_.data(); }
  constexpr std::string_view view() const { return {data_.data(), length_}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }

  // Appends what still fits.
  constexpr ShortString& operator+=(std::string_view s) {
    std::size_t n = std::min(s.size(), N - length_);
    std::copy_n(s.data(), n, data_.begin() + length_);
    length_ = static_cast<uint8_t>(length_ + n);
    return *this;
  }
  constexpr ShortString& operator+=(char c) { return *this += std::string_view(&c, 1); }

  friend constexpr bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
  friend constexpr bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N> data_{};
  uint8_t length_ = 0;
};

using Text255 = ShortString<255>;
