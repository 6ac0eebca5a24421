// Time, calendar and the random source.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

#include "platform/device.h"
#include "platform/sdl/sdl_face.h"
#include "platform/wait_deadline.h"

namespace {

std::mt19937 generator;

// The precise wall clock, not the coarse one behind time(): a poll that waits
// for a second of the clock (sdl_events.cpp) reads that second here on waking.
std::tm LocalNow(int64_t* microsIntoSecond = nullptr) {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  const std::time_t now = wall.tv_sec;
  std::tm local{};
  localtime_r(&now, &local);
  if (microsIntoSecond) *microsIntoSecond = wall.tv_nsec / 1000;
  return local;
}

int32_t SecondOfDay(const std::tm& t) {
  // A leap second counts as the last second of its minute.
  return t.tm_hour * 3600 + t.tm_min * 60 + std::min(t.tm_sec, 59);
}

}  // namespace

namespace sdl_face {

int64_t MicrosNow() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t MicrosUntilTimeOfDay(int32_t second, bool wokeForIt) {
  int64_t micros = 0;
  const std::tm t = LocalNow(&micros);
  return wait_deadline::MicrosUntilSecond(SecondOfDay(t), micros, second, wokeForIt);
}

}  // namespace sdl_face

uint64_t Millis() { return SDL_GetTicks64(); }

int32_t TimeOfDaySeconds() { return SecondOfDay(LocalNow()); }

void SystemDate(int& year, int& month, int& day) {
  const std::tm t = LocalNow();
  year = t.tm_year + 1900;
  month = t.tm_mon + 1;
  day = t.tm_mday;
}

void Randomize() {
  std::random_device device;
  const auto wall = static_cast<uint64_t>(std::time(nullptr));
  const auto ticks = static_cast<uint64_t>(sdl_face::MicrosNow());
  std::seed_seq seed{device(), device(), device(), device(),
                     static_cast<uint32_t>(wall), static_cast<uint32_t>(wall >> 32),
                     static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
  generator.seed(seed);
}

uint16_t Random(uint16_t n) {
  if (n == 0) return 0;
  std::uniform_int_distribution<uint32_t> draw(0, n - 1u);
  return static_cast<uint16_t>(draw(generator));
}
