#include "platform/device.h"

ClockDue ClockDueSaid;

void ClockDueAt(int32_t second) {
  ClockDueSaid.second = second;
  ++ClockDueSaid.said;
}
