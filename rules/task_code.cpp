// The task as one whole number, in mixed radix from the lowest place up:
// the level (3), the rank of SymbolDigits among the 10! permutations, N1 - 999
// (8002 values: N2 >= 999 keeps N1 at 9000 or below), N2 - 999 (up to
// 9999 - N1), N4 (below N1), and what is left, N5, which must stay below N2.
// Below 2^73.3, so 15 characters of 31 hold it (31^15 > 2^74.3). The check
// character makes the weighted sum of all 16 (weights 1 to 16) a multiple of
// 31; 31 being prime, every single wrong character and every two characters
// swapped change that sum.
#include "rules/task_code.h"

#include "rules/generator.h"
#include "util/format.h"

namespace {

// The code's number, 75 bits at most, as 32-bit places from the lowest up;
// only multiplied by, divided by and added to numbers below 2^32.
struct Whole {
  uint32_t place[3] = {};

  void MultiplyAdd(uint32_t factor, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t& p : place) {
      const uint64_t now = static_cast<uint64_t>(p) * factor + carry;
      p = static_cast<uint32_t>(now);
      carry = now >> 32;
    }
  }
  // Divides by divisor and returns the remainder.
  uint32_t Divide(uint32_t divisor) {
    uint64_t rest = 0;
    for (int i = 2; i >= 0; --i) {
      const uint64_t now = (rest << 32) | place[i];
      place[i] = static_cast<uint32_t>(now / divisor);
      rest = now % divisor;
    }
    return static_cast<uint32_t>(rest);
  }
  bool Below(uint32_t bound) const { return place[2] == 0 && place[1] == 0 && place[0] < bound; }
};

constexpr int Radix = 31;
constexpr int DataLength = 15;
constexpr uint32_t Permutations = 3628800;  // 10!
constexpr int N1Values = 9000 - 999 + 1;

// The value of a code character, upper or lower case; -1 for any other.
int ValueOf(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  const std::size_t at = TaskCodeAlphabet.find(static_cast<char>(c));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int CheckValue(const int (&digits)[DataLength]) {
  int sum = 0;
  for (int i = 0; i < DataLength; ++i) sum += (i + 1) * digits[i];
  // 16 * c + sum = 0 modulo 31, and 16 * 2 = 1 modulo 31.
  return ((Radix - sum % Radix) * 2) % Radix;
}

// The rank of a permutation of "0123456789" (its Lehmer code), 0 .. 10! - 1.
uint32_t PermutationRank(const ShortString<10>& digits) {
  uint32_t rank = 0;
  for (std::size_t k = 0; k < 10; ++k) {
    uint32_t smaller = 0;
    for (std::size_t j = k + 1; j < 10; ++j)
      if (digits[j] < digits[k]) ++smaller;
    rank = rank * static_cast<uint32_t>(10 - k) + smaller;
  }
  return rank;
}

ShortString<10> PermutationOfRank(uint32_t rank) {
  int lehmer[10];
  for (int k = 9; k >= 0; --k) {
    lehmer[k] = static_cast<int>(rank % static_cast<uint32_t>(10 - k));
    rank /= static_cast<uint32_t>(10 - k);
  }
  std::string left = "0123456789";
  ShortString<10> digits;
  for (int k = 0; k < 10; ++k) {
    digits += left[static_cast<std::size_t>(lehmer[k])];
    left.erase(static_cast<std::size_t>(lehmer[k]), 1);
  }
  return digits;
}

// Takes the lowest place of radix off the number.
uint32_t TakePlace(Whole& value, uint32_t radix) { return value.Divide(radix); }

}  // namespace

TaskCodeText TaskCode(const CodedTask& task) {
  Whole value;
  value.MultiplyAdd(0, static_cast<uint16_t>(task.n5));
  value.MultiplyAdd(static_cast<uint32_t>(task.n1), static_cast<uint32_t>(task.n4));
  value.MultiplyAdd(static_cast<uint32_t>(9001 - task.n1), static_cast<uint32_t>(task.n2 - 999));
  value.MultiplyAdd(N1Values, static_cast<uint32_t>(task.n1 - 999));
  value.MultiplyAdd(Permutations, PermutationRank(task.symbolDigits));
  value.MultiplyAdd(3, task.level);

  int digits[DataLength];
  for (int i = DataLength - 1; i >= 0; --i) digits[i] = static_cast<int>(TakePlace(value, Radix));
  TaskCodeText code;
  for (int i = 0; i < DataLength; ++i) {
    if (i > 0 && i % 4 == 0) code += '-';
    code += TaskCodeAlphabet[static_cast<std::size_t>(digits[i])];
  }
  code += TaskCodeAlphabet[static_cast<std::size_t>(CheckValue(digits))];
  return code;
}

CodedTask CurrentTask() {
  return CodedTask{TaskLevel, Grid[1], Grid[2], Grid[4], Grid[5], SymbolDigits};
}

void SetCodedTask(const CodedTask& task) {
  SetPuzzle(MakePuzzle(task.n1, task.n2, task.n4, task.n5));
  SymbolDigits = task.symbolDigits;
  TaskLevel = task.level;
  GameState = Running;
}

bool TaskHasCode(const CodedTask& t) {
  if (t.level > Schwer || t.n1 < 999 || t.n2 < 999 || t.n1 + t.n2 > 9999) return false;
  if (t.n4 < 0 || t.n4 >= t.n1 || t.n5 < 0 || t.n5 >= t.n2) return false;
  bool seen[10] = {};
  if (t.symbolDigits.size() != 10) return false;
  for (char d : t.symbolDigits.view()) {
    if (d < '0' || d > '9' || seen[d - '0']) return false;
    seen[d - '0'] = true;
  }
  return PuzzleSuits(MakePuzzle(t.n1, t.n2, t.n4, t.n5), t.level);
}

TaskCodeText CodeOfTakenBackTask() {
  CodedTask task = CurrentTask();
  // The cost of a tick is the one the level set when the task began.
  for (Difficulty level : {TickCost == 30 ? Leicht : TickCost == 10 ? Schwer : Normal, Normal}) {
    task.level = level;
    if (TaskHasCode(task)) {
      TaskLevel = level;
      return TaskCode(task);
    }
  }
  return {};
}

TaskCodeReading ReadTaskCode(std::string_view typed) {
  TaskCodeReading reading;
  int values[TaskCodeLength];
  for (unsigned char c : typed) {
    if (c == '-' || c == ' ' || c == '\t') continue;
    const int value = ValueOf(c);
    if (value < 0) {
      reading.fault = TaskCodeFault::BadCharacter;
      reading.bad = c;
      return reading;
    }
    if (reading.length < TaskCodeLength) values[reading.length] = value;
    ++reading.length;
  }
  if (reading.length == 0) {
    reading.fault = TaskCodeFault::Empty;
    return reading;
  }
  if (reading.length != TaskCodeLength) {
    reading.fault = TaskCodeFault::WrongLength;
    return reading;
  }
  int digits[DataLength];
  for (int i = 0; i < DataLength; ++i) digits[i] = values[i];
  if (CheckValue(digits) != values[DataLength]) {
    reading.fault = TaskCodeFault::CheckFails;
    return reading;
  }

  Whole value;
  for (int digit : digits) value.MultiplyAdd(Radix, static_cast<uint32_t>(digit));
  CodedTask& task = reading.task;
  task.level = static_cast<Difficulty>(TakePlace(value, 3));
  task.symbolDigits = PermutationOfRank(TakePlace(value, Permutations));
  task.n1 = static_cast<int16_t>(999 + TakePlace(value, N1Values));
  task.n2 = static_cast<int16_t>(999 + TakePlace(value, static_cast<uint32_t>(9001 - task.n1)));
  task.n4 = static_cast<int16_t>(TakePlace(value, static_cast<uint32_t>(task.n1)));
  if (!value.Below(static_cast<uint32_t>(task.n2))) {
    reading.fault = TaskCodeFault::NoTask;
    return reading;
  }
  task.n5 = static_cast<int16_t>(value.place[0]);

  const Puzzle puzzle = MakePuzzle(task.n1, task.n2, task.n4, task.n5);
  if (!PuzzleSuits(puzzle, Normal)) {
    reading.fault = TaskCodeFault::NotUnique;
  } else if (!PuzzleSuits(puzzle, task.level)) {
    reading.fault = TaskCodeFault::OtherLevel;
  }
  return reading;
}

std::array<std::string, 2> TaskCodeFaultText(const TaskCodeReading& reading) {
  switch (reading.fault) {
    case TaskCodeFault::None: break;
    case TaskCodeFault::Empty: return {"Es wurde kein Code eingegeben.", ""};
    case TaskCodeFault::BadCharacter:
      if (reading.bad > ' ' && reading.bad < 127)
        return {"Zeichen \"" + std::string(1, static_cast<char>(reading.bad)) + "\" kommt in keinem Code vor.",
                "(Codes haben kein 0, O, 1, I und L.)"};
      return {"Ein Zeichen kommt in keinem Code vor.", "Nur Buchstaben und Ziffern zählen."};
    case TaskCodeFault::WrongLength:
      return {"Ein Code hat 16 Zeichen ohne Striche,",
              "dieser hat " + (reading.length > 99 ? std::string("mehr als 99") : IntToText(static_cast<int32_t>(reading.length)).str()) +
                  "."};
    case TaskCodeFault::CheckFails: return {"Der Code ist falsch geschrieben:", "das Prüfzeichen stimmt nicht."};
    case TaskCodeFault::NoTask: return {"Zu diesem Code gibt es keine Aufgabe.", ""};
    case TaskCodeFault::OtherLevel:
      return {"Die Aufgabe des Codes passt nicht", "zum Level " + std::string(LevelName[reading.task.level]) + "."};
    case TaskCodeFault::NotUnique: return {"Die Aufgabe des Codes hat mehr", "als eine Lösung."};
  }
  return {"", ""};
}
