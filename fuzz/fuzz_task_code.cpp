// Fuzzes the reading of a task's code. The first byte chooses how the rest is
// taken:
//   0: as typed text, any bytes. A code read as a task is a task of the
//      game's shape that the generator would accept at its level, and its
//      own code is the text typed, up to case, dashes and blanks. Anything
//      else gets two lines of message that fit the message box.
//   1: as 15 characters of the alphabet (each byte modulo 31); of the 31
//      check characters exactly one fits, and the code with it is read as a
//      task or refused as one that is no task, never as a typo.
//   2: as a task (level, N1, N2, N4, N5, the rank of the symbols' digits,
//      each taken into its range): its code is read back as the same task
//      exactly when the generator would accept it at that level.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rules/generator.h"
#include "rules/task_code.h"
#include "platform/cp437.h"

namespace {

#define UNCOUNTED __attribute__((no_sanitize("coverage")))

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_task_code: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

UNCOUNTED bool OfTheGamesShape(const CodedTask& t) {
  if (t.level > Schwer) return false;
  if (t.n1 < 999 || t.n2 < 999 || t.n1 + t.n2 > 9999) return false;
  if (t.n4 < 0 || t.n4 >= t.n1 || t.n5 < 0 || t.n5 >= t.n2) return false;
  if (t.symbolDigits.size() != 10) return false;
  for (char d = '0'; d <= '9'; ++d)
    if (t.symbolDigits.view().find(d) == std::string_view::npos) return false;
  return true;
}

// The typed text as the code is written: capitals, no dashes or blanks.
UNCOUNTED std::string Plain(std::string_view text) {
  std::string plain;
  for (char c : text) {
    if (c == '-' || c == ' ' || c == '\t') continue;
    plain += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return plain;
}

void CheckRead(std::string_view typed, const TaskCodeReading& reading) {
  if (reading.fault == TaskCodeFault::None) {
    Check(OfTheGamesShape(reading.task), "a task read that is not of the game's shape");
    Check(PuzzleSuits(MakePuzzle(reading.task.n1, reading.task.n2, reading.task.n4, reading.task.n5),
                      reading.task.level),
          "a task read that the generator would not make at its level");
    Check(Plain(TaskCode(reading.task).view()) == Plain(typed), "a task read whose code is not the text typed");
    return;
  }
  const auto lines = TaskCodeFaultText(reading);
  Check(!lines[0].empty(), "a fault without a message");
  for (const auto& line : lines) Check(Cp437(line).size() <= 38, "a message line wider than the box");
}

uint32_t Take(const uint8_t*& data, size_t& size, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value = value << 8;
    if (size > 0) {
      value |= *data++;
      --size;
    }
  }
  return value;
}

void TypedText(const uint8_t* data, size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  CheckRead(typed, ReadTaskCode(typed));
}

void WithEveryCheck(const uint8_t* data, size_t size) {
  std::string code;
  for (size_t i = 0; i < 15; ++i) code += TaskCodeAlphabet[i < size ? data[i] % TaskCodeAlphabet.size() : 0];
  int fitting = 0;
  for (char check : TaskCodeAlphabet) {
    const std::string typed = code + check;
    const TaskCodeReading reading = ReadTaskCode(typed);
    CheckRead(typed, reading);
    if (reading.fault == TaskCodeFault::CheckFails) continue;
    ++fitting;
    Check(reading.fault == TaskCodeFault::None || reading.fault == TaskCodeFault::NoTask ||
              reading.fault == TaskCodeFault::OtherLevel || reading.fault == TaskCodeFault::NotUnique,
          "sixteen characters of the alphabet refused as typed wrong");
  }
  Check(fitting == 1, "not exactly one check character fits");
}

void AsTask(const uint8_t* data, size_t size) {
  CodedTask task;
  task.level = static_cast<Difficulty>(Take(data, size, 1) % 3);
  task.n1 = static_cast<int16_t>(999 + Take(data, size, 2) % 8002);
  task.n2 = static_cast<int16_t>(999 + Take(data, size, 2) % static_cast<uint32_t>(9001 - task.n1));
  task.n4 = static_cast<int16_t>(Take(data, size, 2) % static_cast<uint32_t>(task.n1));
  task.n5 = static_cast<int16_t>(Take(data, size, 2) % static_cast<uint32_t>(task.n2));
  uint32_t rank = Take(data, size, 3) % 3628800;
  std::string left = "0123456789";
  for (uint32_t k = 10; k > 0; --k) {
    const uint32_t at = rank % k;
    rank /= k;
    task.symbolDigits += left[at];
    left.erase(at, 1);
  }
  const TaskCodeText code = TaskCode(task);
  const TaskCodeReading reading = ReadTaskCode(code.view());
  CheckRead(code.view(), reading);
  const bool suits = PuzzleSuits(MakePuzzle(task.n1, task.n2, task.n4, task.n5), task.level);
  Check((reading.fault == TaskCodeFault::None) == suits, "a task's code read otherwise than the generator judges it");
  if (suits) Check(reading.task == task, "a task's code read back as another task");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0: TypedText(data + 1, size - 1); break;
    case 1: WithEveryCheck(data + 1, size - 1); break;
    default: AsTask(data + 1, size - 1); break;
  }
  return 0;
}
