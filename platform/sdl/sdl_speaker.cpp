// The PC speaker: a square wave through SDL audio. The main thread keeps the
// speaker's own time line in samples, which only Delay moves on, and stamps
// every frequency change with it; the audio callback applies each change at
// its very sample. So a 1 ms step lasts 48 samples, however late the main
// thread came back from its wait.
// SDL audio is there only while the speaker has work, and how long it stays
// depends on the driver:
// - Through a sound server (SDL's PulseAudio driver, which PipeWire's
//   PulseAudio service serves as well) opening the device is dear: a
//   connection of its own, a stream, some twenty round trips to the server.
//   So the device stays open for as long as tones keep coming (longer than
//   the 10 s between the points clicks of a running task), but its audio
//   thread sleeps in the callback whenever there is nothing to play, so that
//   the device's period does not wake it while silent (a paused SDL device
//   would still play silence at its period). The server hears of nothing
//   meanwhile and simply plays nothing; the driver's own thread waits on its
//   connection for news of sound cards, which do not come.
// - Elsewhere (ALSA, SDL's dummy driver) the device opens with the first tone
//   after a silence and closes once the game waits and the stop has been
//   played: an open stream wakes the audio thread about a hundred times a
//   second, silent or not. The audio subsystem goes down after a short rest,
//   since a driver may keep a thread of its own while it is up (ALSA looks
//   for new sound cards ten times a second).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <mutex>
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
// Samples the callback has produced so far: the stream's position, and when
// (MicrosNow) the callback last ended.
std::atomic<int64_t> rendered{0};
std::atomic<int64_t> renderedAtUs{0};

// A kept device's callback sleeps while it has nothing to play, until the
// main thread has queued a change (or closes the device). While a tone
// sounds it renders no further than the main thread has told what sounds:
// to the end of the wait the game is in. Woken after a silence, the
// callback is asked at once for all that the server holds, and unpaced it
// would play a tone on past its stop before the game had queued the stop.
std::atomic<bool> callbackMaySleep{false};
std::mutex callbackMutex;
std::condition_variable callbackWake;
uint32_t callbackWakes = 0;  // under callbackMutex
std::atomic<int64_t> toldUntil{0};  // a sample of the stream
std::atomic<bool> toneQueued{false};  // the last change queued is a tone
// The sample up to which a waiting callback needs to be told.
std::atomic<int64_t> callbackNeeds{INT64_MAX};
// A game that says nothing more for this long: the tone goes on as it is.
constexpr auto LongestPacedWait = std::chrono::milliseconds(50);

SDL_AudioDeviceID device = 0;
bool audioSubsystem = false;
bool deviceKept = false;  // the driver talks to a sound server
bool speakerWanted = false;  // between SpeakerOpen and SpeakerClose
int rate = WantedRate;
int bufferSamples = WantedBuffer;

// The audio subsystem stays up this long after the device closed, for the
// next tone that follows closely.
constexpr int64_t RestUs = 250000;
// A kept device stays open this long after the last change of the tone.
constexpr int64_t KeptRestUs = 12000000;
int64_t restEndUs = 0;
// When no device can be opened the speaker stays silent for a while before
// it looks again: a sound card plugged in later is found, but a machine
// without one does not look at every tone.
constexpr int64_t NoDeviceRetryUs = 60000000;
int64_t noDeviceUntilUs = 0;
bool noDeviceKnown = false;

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

// A kept device's callback: waits until something is queued, and while a
// tone sounds until the main thread has told what sounds to the end of this
// buffer.
void PaceCallback(int64_t position, int count, uint32_t read) {
  std::unique_lock lock(callbackMutex);
  while (callbackMaySleep.load(std::memory_order_acquire)) {
    const uint32_t seen = callbackWakes;
    const auto woken = [&] { return callbackWakes != seen; };
    if (read == ringWrite.load(std::memory_order_acquire) && voice.gain == 0 && voice.target == 0) {
      callbackWake.wait(lock, woken);
      continue;
    }
    // Set before toldUntil is read, so that a main thread that tells more
    // meanwhile sees that it is waited for.
    callbackNeeds.store(position + count);
    const bool paced = toneQueued.load() && toldUntil.load() < position + count;
    const bool told = paced && callbackWake.wait_for(lock, LongestPacedWait, woken);
    callbackNeeds.store(INT64_MAX);
    if (!told) return;  // nothing to wait for, or waited in vain
  }
}

void Render(void*, Uint8* stream, int length) {
  auto* out = reinterpret_cast<float*>(stream);
  const int count = length / static_cast<int>(sizeof(float));
  int64_t position = rendered.load(std::memory_order_relaxed);
  uint32_t read = ringRead.load(std::memory_order_relaxed);
  if (callbackMaySleep.load(std::memory_order_acquire)) PaceCallback(position, count, read);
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
  renderedAtUs.store(sdl_face::MicrosNow(), std::memory_order_release);
}

// The frequency the speaker's timer really gives for a wanted one.
double TimerFrequency(int frequency) {
  const double divisor = std::clamp(std::floor(TimerClock / frequency), 1.0, 65535.0);
  return TimerClock / divisor;
}

bool OpenDevice() {
  const int64_t now = sdl_face::MicrosNow();
  if (noDeviceKnown && now < noDeviceUntilUs) return false;
  noDeviceKnown = false;
  if (!audioSubsystem) audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  const char* driver = audioSubsystem ? SDL_GetCurrentAudioDriver() : nullptr;
  deviceKept = driver && std::strcmp(driver, "pulseaudio") == 0;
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
    noDeviceKnown = true;
    noDeviceUntilUs = now + NoDeviceRetryUs;
    restEndUs = now;  // nothing to rest for: down at the next wait
    return false;
  }
  rate = have.freq;
  bufferSamples = have.samples;
  voice = Voice{};
  voice.fadeStep = 1.0 / std::max(1.0, FadeSeconds * rate);
  rendered.store(0);
  renderedAtUs.store(now);
  toldUntil.store(0);
  toneQueued.store(false);
  ringRead.store(0);
  ringWrite.store(0);
  speakerTime = 0;
  lastFrequency = 0;
  lastChangeAt = 0;
  callbackMaySleep.store(deviceKept, std::memory_order_release);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

// A kept device's callback gets to work on what was queued or told.
void WakeCallback() {
  {
    std::lock_guard lock(callbackMutex);
    ++callbackWakes;
  }
  callbackWake.notify_one();
}

void CloseDevice() {
  if (device) {
    // SDL takes the callback's lock before it ends the audio thread.
    callbackMaySleep.store(false, std::memory_order_release);
    WakeCallback();
    SDL_CloseAudioDevice(device);
  }
  device = 0;
  restEndUs = sdl_face::MicrosNow() + RestUs;
}

void QuitAudio() {
  CloseDevice();
  if (audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioSubsystem = false;
}

// The samples a stop's fade takes.
int64_t FadeSamples() { return static_cast<int64_t>(std::ceil(FadeSeconds * rate)); }

// Whether the callback has played everything queued, the last stop's fade too.
bool StopPlayed() {
  return ringRead.load(std::memory_order_acquire) == ringWrite.load(std::memory_order_relaxed) &&
         rendered.load(std::memory_order_acquire) >= lastChangeAt + FadeSamples();
}

void QueueChange(double frequency) {
  // A kept device that lost its server (a server started anew) is opened anew.
  if (device && deviceKept && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) QuitAudio();
  if (!device && (frequency == 0 || !speakerWanted || !OpenDevice())) return;
  if (deviceKept) restEndUs = sdl_face::MicrosNow() + KeptRestUs;
  const int64_t stream = rendered.load(std::memory_order_acquire);
  const int64_t now = speakerTime / 1000;
  const bool idle = lastFrequency == 0 && lastChangeAt <= stream;
  if (idle && frequency == 0) return;  // silent already
  if (idle || now < stream) {
    // Start the time line just ahead of the stream: one callback's worth
    // and a margin for the work the game does between its waits. (A kept
    // device's callback would not run past it, but a server whose stream
    // starts with less than that in hand runs dry within a long signal.)
    speakerTime = (stream + bufferSamples + rate / 100) * 1000;
  }
  const int64_t at = speakerTime / 1000;
  const uint32_t write = ringWrite.load(std::memory_order_relaxed);
  if (write - ringRead.load(std::memory_order_acquire) >= RingSize) return;  // full: drop it
  ring[write % RingSize] = {at, frequency};
  ringWrite.store(write + 1, std::memory_order_release);
  lastFrequency = frequency;
  lastChangeAt = at;
  if (deviceKept) {
    toneQueued.store(frequency != 0);
    if (at > toldUntil.load()) toldUntil.store(at);
    WakeCallback();
  }
}

}  // namespace

namespace sdl_face {

void SpeakerOpen() {
  speakerWanted = true;
  noDeviceKnown = false;
}

void SpeakerClose() {
  QuitAudio();
  speakerWanted = false;
}

void SpeakerRest() {
  if (device && deviceKept) {
    // Long after the stop: played, or lost with its server.
    if (lastFrequency == 0 && sdl_face::MicrosNow() >= restEndUs) QuitAudio();
    return;
  }
  if (device) {
    if (lastFrequency != 0 || !StopPlayed()) return;
    CloseDevice();
  }
  if (audioSubsystem && sdl_face::MicrosNow() >= restEndUs) QuitAudio();
}

int64_t MicrosUntilSpeakerRest() {
  const int64_t now = sdl_face::MicrosNow();
  if (device) {
    if (lastFrequency != 0) return -1;  // a tone sounds until the game stops it
    if (deviceKept) return std::max<int64_t>(restEndUs - now, 0);
    if (StopPlayed()) return 0;
    // The callback comes once a buffer: the one that plays the stop's end.
    // One that comes late is looked for a buffer later, not at every turn.
    const int64_t period = int64_t{bufferSamples} * 1000000 / rate;
    const int64_t left = lastChangeAt + FadeSamples() - rendered.load(std::memory_order_acquire);
    const int64_t callbacks = std::max<int64_t>(1, (left + bufferSamples - 1) / bufferSamples);
    int64_t at = renderedAtUs.load(std::memory_order_acquire) + callbacks * period;
    if (at < now) at += (now - at) / period * period + period;
    return at - now + 1000;  // the callback's own work
  }
  if (audioSubsystem) return std::max<int64_t>(restEndUs - now, 0);
  return -1;
}

void SpeakerAdvance(unsigned milliseconds) {
  speakerTime += int64_t{milliseconds} * rate;
  if (!device || !deviceKept) return;
  // What sounds now sounds until the wait ends.
  const int64_t told = speakerTime / 1000;
  toldUntil.store(told);
  if (told >= callbackNeeds.load()) WakeCallback();
}

}  // namespace sdl_face

void SpeakerSound(int frequency) {
  if (frequency <= 0) return SpeakerNoSound();
  QueueChange(TimerFrequency(frequency));
}

void SpeakerNoSound() { QueueChange(0); }
