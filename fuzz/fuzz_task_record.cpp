// Fuzzes the record of a kept task, which comes back from the page's storage:
// any bytes are refused or taken without touching memory outside them. Input
// of 186 bytes is given its check sum first, so that what lies behind the
// check is reached. A record taken is a task the game can go on with: packed
// again it gives the same bytes, every scheme row keeps its digits in their
// columns, and a digit given stands alone in its row and struck in the others.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/kept_task.h"
#include "rules/game_state.h"

namespace {

uint32_t Crc32(const uint8_t* bytes, std::size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> record(data, data + size);
  if (size == TaskRecordBytes - 4) {
    const uint32_t crc = Crc32(data, size);
    for (int i = 0; i < 4; ++i) record.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  }
  GameState = NoTask;
  if (!UnpackTaskRecord(record)) {
    Check(GameState == NoTask);
    return 0;
  }
  Check(GameState == Running && PackTaskRecord() == record);
  Check(SymbolCount + UnusedDigits.size() == 10);
  for (std::size_t k = 0; k < 10; ++k) {
    for (std::size_t d = 0; d < 10; ++d) Check(SchemeRow[k][d] == '.' || SchemeRow[k][d] == static_cast<char>('0' + d));
    if (Assignment[k] == '.') continue;
    const auto d = static_cast<std::size_t>(Assignment[k] - '0');
    Check(d <= 9 && SchemeRow[k][d] != '.');
    for (std::size_t i = 0; i < 10; ++i) Check((i == d || SchemeRow[k][i] == '.') && (i == k || SchemeRow[i][d] == '.'));
  }
  return 0;
}
