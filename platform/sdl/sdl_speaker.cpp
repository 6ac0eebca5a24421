// The PC speaker: a square wave through SDL audio. The main thread keeps the
// speaker's own time line in samples, which only Delay moves on, and stamps
// every frequency change with it; the audio callback applies each change at
// its very sample. So a 1 ms step lasts 48 samples, however late the main
// thread came back from its wait.
// The audio device is open only while the speaker has work: from the first
// tone after a silence until the speaker has been silent for a while. A
// silent stream would wake the audio thread (and the sound server) about a
// hundred times a second for nothing.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/device.h"
#include "platform/sdl/sdl_face.h"

namespace {

constexpr int WantedRate = 48000;
constexpr int WantedBuffer = 512;  // samples per callback
constexpr float Volume = 0.12f;    // the wave's amplitude of full scale
// The harmonics stop below this, so nothing folds back from above half the rate.
constexpr double HighestHarmonic = 20000.0;
// A start and a stop fade over this many seconds instead of clicking.
constexpr double FadeSeconds = 0.00025;
// The speaker's timer: its clock divided by a whole number.
constexpr double TimerClock = 1193182.0;

struct Change {
  int64_t at;        // sample on the stream
  double frequency;  // Hz; 0 silences
};

// Single producer (main thread), single consumer (audio callback).
constexpr uint32_t RingSize = 1024;
std::array<Change, RingSize> ring;
std::atomic<uint32_t> ringWrite{0};
std::atomic<uint32_t> ringRead{0};
// Samples the callback has produced so far: the stream's position.
std::atomic<int64_t> rendered{0};

SDL_AudioDeviceID device = 0;
bool audioSubsystem = false;
bool speakerWanted = false;  // between SpeakerOpen and SpeakerClose
int rate = WantedRate;
int bufferSamples = WantedBuffer;

// After this much silence the device is closed. When it cannot be opened
// the speaker stays silent for the run; the game goes on.
constexpr int64_t CloseAfterSilenceUs = 500000;
int64_t lastChangeUs = 0;
bool noDevice = false;

// Main thread: the speaker's time line, in thousandths of a sample so that
// a millisecond is exact at any rate.
int64_t speakerTime = 0;
double lastFrequency = 0;
int64_t lastChangeAt = 0;

// Audio thread.
struct Voice {
  double phase = 0;  // 0..1 over a period
  double increment = 0;
  int harmonics = 0;  // odd harmonics below the limit
  double gain = 0;    // faded towards target
  double target = 0;
  double fadeStep = 1;
} voice;

void SetVoice(double frequency) {
  if (frequency <= 0) {
    voice.target = 0;  // keep the old frequency while fading out
    return;
  }
  if (voice.gain == 0) voice.phase = 0;  // from silence: start on a rising edge
  voice.increment = frequency / rate;
  const double limit = std::min(HighestHarmonic, 0.45 * rate);
  voice.harmonics = static_cast<int>((limit / frequency + 1) / 2);
  voice.target = voice.harmonics > 0 ? 1 : 0;
}

// The square wave band-limited: the sum of its odd harmonics below the
// limit, sin(k x) / k, by the recurrence sin((k+2)x) = 2 cos 2x sin kx - sin((k-2)x).
double Square(double phase, int harmonics) {
  const double x = 2 * std::numbers::pi * phase;
  const double s1 = std::sin(x);
  const double twoCos2x = 2 * std::cos(2 * x);
  double previous = -s1;  // sin(-x)
  double current = s1;
  double sum = 0;
  for (int n = 0; n < harmonics; ++n) {
    sum += current / (2 * n + 1);
    const double next = twoCos2x * current - previous;
    previous = current;
    current = next;
  }
  return 4 / std::numbers::pi * sum;
}

void Render(void*, Uint8* stream, int length) {
  auto* out = reinterpret_cast<float*>(stream);
  const int count = length / static_cast<int>(sizeof(float));
  int64_t position = rendered.load(std::memory_order_relaxed);
  uint32_t read = ringRead.load(std::memory_order_relaxed);
  for (int i = 0; i < count; ++i, ++position) {
    while (read != ringWrite.load(std::memory_order_acquire) && ring[read % RingSize].at <= position) {
      SetVoice(ring[read % RingSize].frequency);
      ++read;
    }
    if (voice.gain == 0 && voice.target == 0) {
      out[i] = 0;
      continue;
    }
    if (voice.gain < voice.target) voice.gain = std::min(voice.target, voice.gain + voice.fadeStep);
    if (voice.gain > voice.target) voice.gain = std::max(voice.target, voice.gain - voice.fadeStep);
    out[i] = static_cast<float>(Volume * voice.gain * Square(voice.phase, voice.harmonics));
    voice.phase += voice.increment;
    voice.phase -= std::floor(voice.phase);
  }
  ringRead.store(read, std::memory_order_release);
  rendered.store(position, std::memory_order_release);
}

// The frequency the speaker's timer really gives for a wanted one.
double TimerFrequency(int frequency) {
  const double divisor = std::clamp(std::floor(TimerClock / frequency), 1.0, 65535.0);
  return TimerClock / divisor;
}

bool OpenDevice() {
  if (noDevice) return false;
  if (!audioSubsystem) audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_AudioSpec want{};
  want.freq = WantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = WantedBuffer;
  want.callback = Render;
  SDL_AudioSpec have{};
  if (audioSubsystem) {
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  }
  if (!device) {
    noDevice = true;
    return false;
  }
  rate = have.freq;
  bufferSamples = have.samples;
  voice = Voice{};
  voice.fadeStep = 1.0 / std::max(1.0, FadeSeconds * rate);
  rendered.store(0);
  ringRead.store(0);
  ringWrite.store(0);
  speakerTime = 0;
  lastFrequency = 0;
  lastChangeAt = 0;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseDevice() {
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
}

void QueueChange(double frequency) {
  if (!device && (frequency == 0 || !speakerWanted || !OpenDevice())) return;
  const int64_t stream = rendered.load(std::memory_order_acquire);
  const int64_t now = speakerTime / 1000;
  const bool idle = lastFrequency == 0 && lastChangeAt <= stream;
  if (idle && frequency == 0) return;  // silent already
  if (idle || now < stream) {
    // Start the time line just ahead of the stream: one callback's worth
    // and a margin for the work the game does between its waits.
    speakerTime = (stream + bufferSamples + rate / 100) * 1000;
  }
  const int64_t at = speakerTime / 1000;
  const uint32_t write = ringWrite.load(std::memory_order_relaxed);
  if (write - ringRead.load(std::memory_order_acquire) >= RingSize) return;  // full: drop it
  ring[write % RingSize] = {at, frequency};
  ringWrite.store(write + 1, std::memory_order_release);
  lastFrequency = frequency;
  lastChangeAt = at;
  lastChangeUs = sdl_face::MicrosNow();
}

}  // namespace

namespace sdl_face {

void SpeakerOpen() {
  speakerWanted = true;
  noDevice = false;
}

void SpeakerClose() {
  CloseDevice();
  if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioSubsystem = false;
  speakerWanted = false;
}

void SpeakerRest() {
  if (!device || lastFrequency != 0) return;
  if (sdl_face::MicrosNow() - lastChangeUs < CloseAfterSilenceUs) return;
  // Only once the stop itself has been played.
  if (ringRead.load(std::memory_order_acquire) != ringWrite.load(std::memory_order_relaxed)) return;
  CloseDevice();
}

void SpeakerAdvance(unsigned milliseconds) { speakerTime += int64_t{milliseconds} * rate; }

}  // namespace sdl_face

void SpeakerSound(int frequency) {
  if (frequency <= 0) return SpeakerNoSound();
  QueueChange(TimerFrequency(frequency));
}

void SpeakerNoSound() { QueueChange(0); }
